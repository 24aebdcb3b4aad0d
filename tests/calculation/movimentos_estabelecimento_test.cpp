// The establishment box of the screens that list the establishment's
// employees (time sheet, salary correction, transport vouchers, notices of
// dismissal, calculation): an employee transferred to another
// establishment of the company is listed once that establishment is chosen
// on the screen, and what the screen then saves or calculates is his, in
// his new establishment, while the main window stays on the first one.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "estabelecimentos.h"
#include "frm_aviso_previo.h"
#include "frm_banco_hrs.h"
#include "frm_calculo.h"
#include "frm_controle_vale_transp.h"
#include "frm_correcao_salario.h"
#include "mensagens.h"
#include "seletor_estabelecimento.h"
#include "servicos.h"
#include "teste_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>

#include <functional>
#include <string>
#include <memory>

namespace {

using zorv::GravadorDeMensagens;
using zorv::SeletorEstabelecimento;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

constexpr int kFilial2 = 902;

class Estabelecimentos : public FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        // The second establishment's CNPJ sorts before the first's: the box
        // still starts on the main window's.
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF, BH_PROV1) "
             "VALUES (?, ?, 2, 'FILIAL NORTE', 1, '11.222.333/0000-00', 51)",
             {kFilial2, empresa});
        ana = admite({.nome = "ANA"});
        transferido = admite({.nome = "TRANSFERIDO"});
        // The transfer moves the employee's row to the other establishment.
        alteraFuncionario(transferido, "ID_FILIAL", kFilial2);
        for (int f : {ana, transferido}) alteraFuncionario(f, "FUNVAT", 1);
        exec("INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRITI, ETRLIN, ETRVPA) "
             "VALUES (9901, 'VIACAO TESTE', 'CENTRO', '101', 4.40)");
        exec("UPDATE EMPRESAS SET FOLHA_DIA_MENSAL = 5 WHERE ID_EMPRESA = ?", {empresa});
        // The main window's establishment, which no screen changes.
        zorv::vIdFilial = filial;
    }
    void TearDown() override {
        zorv::LimpaContexto();
        FixtureCalculo::TearDown();
    }

    int ana = 0, transferido = 0;
};

// Hands a screen the session as the screen registry does.
template <class T>
void entregaSessao(T& f, const zorv::Sessao& s) {
    zorv::ContextoTela c;
    c.sessao = s;
    zorv::EntregaContexto(f, c);
}

// One screen as the test drives it.
struct Tela {
    virtual ~Tela() = default;
    virtual SeletorEstabelecimento* seletor() = 0;
    // The names listed, joined by ", ".
    virtual std::string nomes() = 0;
    // The screen's own action on the one employee listed.
    virtual void age() = 0;
};

struct Ponto : Tela {
    zorv::TFrmBancoHrs f;
    explicit Ponto(const zorv::Sessao& s) {
        entregaSessao(f, s);
        f.Prepara();
    }
    SeletorEstabelecimento* seletor() override { return f.seletor; }
    std::string nomes() override {
        QStringList r;
        for (const auto& x : f.regras->funcionarios) r << x.nome;
        return r.join(", ").toStdString();
    }
    void age() override {
        // 05/03/2024, 08:00 to 12:00 with no shift: four hours of overtime.
        f.edtDias[0]->setValue(5);
        f.edtDias[1]->setValue(5);
        f.edtHoras[0]->setText("08:00");
        f.edtHoras[1]->setText("12:00");
        f.btnGravarDia->click();
    }
};

struct Correcao : Tela {
    zorv::TFrmCorrecaoSalario f;
    explicit Correcao(const zorv::Sessao& s) {
        entregaSessao(f, s);
        f.Prepara();
    }
    SeletorEstabelecimento* seletor() override { return f.seletor; }
    std::string nomes() override {
        QStringList r;
        for (const auto& x : f.regras->Linhas()) r << x.nome;
        return r.join(", ").toStdString();
    }
    void age() override {
        f.edtPercentual->setText("10");
        f.btnCalcular->click();
        f.btnGravar->click();
    }
};

struct Vale : Tela {
    zorv::TFrmControleValeTransp f;
    explicit Vale(const zorv::Sessao& s) {
        entregaSessao(f, s);
        f.Prepara();
    }
    SeletorEstabelecimento* seletor() override { return f.seletor; }
    std::string nomes() override {
        QStringList r;
        for (const auto& x : f.regras->Funcionarios()) r << x.nome;
        return r.join(", ").toStdString();
    }
    void age() override {
        f.cbLinha->setCurrentIndex(f.cbLinha->findData(9901));
        f.edtPorDia->setValue(2);
        f.edtPorMes->setValue(44);
        f.btnGravar->click();
    }
};

struct Aviso : Tela {
    zorv::TFrmAvisoPrevio f;
    explicit Aviso(const zorv::Sessao& s) {
        entregaSessao(f, s);
        f.Prepara();
    }
    SeletorEstabelecimento* seletor() override { return f.seletor; }
    std::string nomes() override {
        QStringList r;
        for (const auto& x : f.regras->Linhas()) r << x.nome;
        return r.join(", ").toStdString();
    }
    void age() override {
        f.edtDataAviso->setText("11/03/2024");
        f.cbMotivo->setCurrentIndex(1);
        f.btnGravar->click();
    }
};

struct Calculo : Tela {
    std::unique_ptr<zorv::TFrmCalculo> f;
    explicit Calculo(const zorv::Sessao& s) {
        zorv::ParametrosTela p;
        p.conexao = s.conexao;
        p.empresa = s.empresa;
        p.ano = 2024;
        p.mes = 3;
        f = std::make_unique<zorv::TFrmCalculo>(s, p);
        f->show();
        QApplication::processEvents();
    }
    SeletorEstabelecimento* seletor() override { return f->seletor; }
    std::string nomes() override {
        QStringList r;
        for (const auto& x : f->controle().dm.cdsFuncionarios) r << x.OUT_NOME;
        return r.join(", ").toStdString();
    }
    void age() override { f->TeclaF10(); }
};

// The screens in a table: each lists only the main window's establishment
// at first, the transferred employee alone once his new establishment is
// chosen, and what it saves is his.
TEST_F(Estabelecimentos, FuncionarioTransferidoListadoNoEstabelecimentoEscolhido) {
    GravadorDeMensagens g;
    g->respostaPadrao = true;  // "Gravar Alterações?"
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<Tela>()> abre;
        std::function<void()> confere;
    } casos[] = {
        {"ponto",
         [&] { return std::make_unique<Ponto>(sessaoDoMes(2024, 3)); },
         [&] {
             // The layout of the chosen establishment's time clock, and the
             // overtime with its rubric (51), not the default 50.
             EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CONFIG_RELOGIO_PONTO WHERE ID_FILIAL = ?", {kFilial2}).toInt(), 1);
             EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_BP WHERE ID_FUNCIONARIO = ?", {transferido}).toInt(), 1);
             EXPECT_EQ(escalar("SELECT PROCOD FROM FO_EVENTOS_LANCADOS WHERE ID_FUNCIONARIO = ?", {transferido}).toInt(), 51);
         }},
        {"correcao salarial",
         [&] { return std::make_unique<Correcao>(sessaoDoMes(2024, 3)); },
         [&] {
             // 3000.00 + 10 % = 3300.00, from the month's first day.
             QSqlQuery q = zorv::executar(db(), "SELECT SALARIO FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ? AND DATA = ?",
                                          {transferido, QDate(2024, 3, 1)});
             ASSERT_TRUE(q.next());
             EXPECT_EQ(zorv::lerMoedaOuZero(q, "SALARIO"), M("3300.00"));
         }},
        {"vale transporte",
         [&] { return std::make_unique<Vale>(sessaoDoMes(2024, 3)); },
         [&] {
             // 44 vouchers x 4.40 = 193.60.
             QSqlQuery q = zorv::executar(db(),
                                          "SELECT QTD_TOTAL, VALOR_TOTAL FROM FO_VT_CALCULADO "
                                          "WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = ?",
                                          {transferido, QDate(2024, 3, 1)});
             ASSERT_TRUE(q.next());
             EXPECT_EQ(q.value(0).toInt(), 44);
             EXPECT_EQ(zorv::lerMoedaOuZero(q, "VALOR_TOTAL"), M("193.60"));
         }},
        {"aviso previo",
         [&] { return std::make_unique<Aviso>(sessaoDoMes(2024, 3)); },
         [&] {
             EXPECT_EQ(escalar("SELECT DATA_AVISO FROM FO_FUNCIONARIOS_AVISO WHERE ID_FUNCIONARIO = ?", {transferido}).toDate(),
                       QDate(2024, 3, 11));
         }},
        {"calculo",
         [&] { return std::make_unique<Calculo>(sessaoDoMes(2024, 3)); },
         [&] {
             // The monthly payroll of the transferred employee, written in
             // his new establishment.
             EXPECT_GT(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND MOVIMENTO = 1 "
                               "AND ANO = 2024 AND MES = 3 AND ID_FILIAL = ?",
                               {transferido, kFilial2})
                           .toInt(),
                       0);
             EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FILIAL <> ?", {kFilial2}).toInt(), 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<Tela> t = c.abre();
        QComboBox* cb = t->seletor()->cbEstabelecimento;
        ASSERT_EQ(cb->count(), 2);
        EXPECT_EQ(cb->itemText(0), "11.222.333/0000-00 - FILIAL NORTE");
        EXPECT_EQ(t->seletor()->filial(), filial);
        EXPECT_EQ(t->nomes(), "ANA");

        t->seletor()->Escolhe(kFilial2);
        EXPECT_EQ(t->nomes(), "TRANSFERIDO");
        EXPECT_EQ(zorv::vIdFilial, filial);
        g->registros.clear();
        t->age();
        for (const auto& r : g->registros)
            EXPECT_NE(r.titulo, QStringLiteral("Erro")) << r.texto.toStdString();
        c.confere();
        // Nothing of ANA's, who stayed.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_LANCADOS WHERE ID_FUNCIONARIO = ?", {ana}).toInt(), 0);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {ana}).toInt(), 1);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_VT_CALCULADO WHERE ID_FUNCIONARIO = ?", {ana}).toInt(), 0);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_AVISO WHERE ID_FUNCIONARIO = ?", {ana}).toInt(), 0);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ?", {ana}).toInt(), 0);
    }
}

// Opened from an employee's record, the voucher screen starts on his
// establishment and on him; the box offers only the company's
// establishments.
TEST_F(Estabelecimentos, ValeDoCadastroComecaNoEstabelecimentoDoFuncionario) {
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (903, 903, 'OUTRA EMPRESA')");
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (903, 903, 1, 'DE OUTRA EMPRESA', 1, '99.888.777/0001-00')");
    const auto lista = zorv::EstabelecimentosDaEmpresa(db(), empresa);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].id, kFilial2);
    EXPECT_EQ(lista[1].id, filial);

    zorv::TFrmControleValeTransp f;
    entregaSessao(f, sessaoDoMes(2024, 3));
    f.pIdFuncionario = transferido;
    f.Prepara();
    EXPECT_EQ(f.seletor->filial(), kFilial2);
    EXPECT_EQ(f.funcionarioAtual(), transferido);
}

}  // namespace
