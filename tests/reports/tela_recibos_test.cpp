// The screen "Folha e recibo de pagamento" as the program wires it: the
// main window's action finds it registered, and the calculation screen's
// "&Relatório" opens it on the working month and company; the slip printed
// from there reaches the (replaced) preview.
#include "fixture_telas_programa.h"

#include "frm_calculo.h"
#include "ui/frm_rel_lista_pessoal.h"
#include "ui/frm_rel_rec_pagto.h"
#include "registra_telas.h"
#include "registro_telas.h"
#include "servicos.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

using TelaRecibos = zorv::teste::FixtureTelasPrograma;

TEST_F(TelaRecibos, RelatorioDaTelaDeCalculoAbreRecibosNoMesEEmpresa) {
    EXPECT_TRUE(zorv::RegistroTelas::Registrada("TFrmRelRecPagto"));
    const int f = admite();
    calculaMensal({f}, 2024, 3);

    const zorv::ParametrosTela p = parametrosMarco();
    zorv::TFrmCalculo calculo(sessaoDoMes(2024, 3), p);

    int ano = 0, mes = 0, emp = 0, linhas = -1;
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* tela = qobject_cast<zorv::TFrmRelRecPagto*>(QApplication::activeModalWidget());
        if (!tela) return;
        ano = tela->sessao.ano();
        mes = tela->sessao.mes();
        emp = tela->sessao.empresa;
        titulo = tela->windowTitle();
        linhas = tela->lista->grid->model()->rowCount();
        tela->btnRelatorio->click();
        tela->btnSair->click();
    });
    calculo.btnRelatorio->click();

    EXPECT_EQ(titulo, "Folha e recibo de pagamento");
    EXPECT_EQ(ano, 2024);
    EXPECT_EQ(mes, 3);
    EXPECT_EQ(emp, empresa);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fo_recibo_pagamento.fr3");
    ASSERT_FALSE(paginas_.isEmpty());
    // the net 3000.00 - 258.82 (INSS) - 36.15 (IRRF)
    EXPECT_TRUE(paginas_[0].contains("2.705,03"));
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

// The main window's actions of the employee document runs open their
// screens on the working month, with the pick list loaded.
TEST_F(TelaRecibos, AcoesDosDocumentosPessoaisAbremSuasTelas) {
    admite();
    const std::pair<const char*, const char*> telas[] = {
        {"TFrmRelMediasSalariais", "Relatório Médias Salariais"},
        {"TFrmRelSalarioContrib", "Relatórios salários contribuição AAS e PPP"},
        {"TFrmRelReciboVale", "Recibos de vale refeição e cesta básica"},
        {"TFrmRelVT", "Relatórios de Vale Transporte"},
    };
    for (const auto& [nome, titulo] : telas) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(zorv::RegistroTelas::Registrada(nome));
        int linhas = -1;
        const QString visto = abreEFecha(nome, [&](QDialog&) {
            linhas = zorv::FrmRelFolha ? zorv::FrmRelFolha->cdsFuncionarios().rowCount() : -1;
        });
        EXPECT_EQ(visto, QString::fromUtf8(titulo));
        EXPECT_EQ(linhas, 1);
        // Closing the screen closes the pick list.
        EXPECT_FALSE(zorv::FrmRelFolha->cdsFuncionarios().Aberto());
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

// The main window's actions "INSS", "IRRF", "PIS" and "Provisão/previsão de
// férias e 13º" open their screens on the working month; closing a DARF
// screen closes the shared pick list another screen left open.
TEST_F(TelaRecibos, AcoesDasGuiasEProvisoesAbremSuasTelas) {
    admite();
    const std::pair<const char*, const char*> telas[] = {
        {"TFrmRelInss", "INSS movimento 03/2024"},
        {"TFrmRelDarfIrrf", "Impressão do DARF do IRRF"},
        {"TFrmRelDarfPis", "Impressão do DARF do PIS"},
        {"TFrmRelProvisaoFerDec", "Relatórios Provisões de Férias e 13º "},
    };
    for (const auto& [nome, titulo] : telas) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(zorv::RegistroTelas::Registrada(nome));
        const bool darf = QByteArray(nome).startsWith("TFrmRelDarf");
        if (darf) {
            zorv::FrmRelFolha->cdsFuncionarios().Carrega(db(), filial, QDate(2024, 3, 1), 1);
            ASSERT_TRUE(zorv::FrmRelFolha->cdsFuncionarios().Aberto());
        }
        EXPECT_EQ(abreEFecha(nome), QString::fromUtf8(titulo));
        if (darf) { EXPECT_FALSE(zorv::FrmRelFolha->cdsFuncionarios().Aberto()); }
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{});
}

}  // namespace
