// Screenshot helper of the employee document screens ("Relatório Médias
// Salariais", "Relatórios salários contribuição AAS e PPP", "Recibos de vale
// refeição e cesta básica", "Relatórios de Vale Transporte"): on a copy of
// the template database, the sample company's March 2024; the chosen
// screen's document for the first employee written to PDF through the
// screen's own run, then the screen shown as the program shows it until
// the ready file is removed. Run under Xvfb by scripts/screenshot_pessoais.sh:
//   reports_captura_pessoais <medias|contribuicao|vale|vt> <ready file> <output folder>
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "sessao.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "inicio_folha.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_base.h"
#include "ui/frm_rel_documentos_pessoais.h"
#include "ui/frm_rel_medias.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTimer>

#include <memory>

namespace {

using zorv::teste::falha;

// A transport line and the first employee's vouchers of March 2024.
void preparaVales(QSqlDatabase db, int f) {
    zorv::executar(db, "UPDATE OR INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRITI, ETRLIN, ETRVPA) "
                       "VALUES (9901, 'VIACAO CENTRAL', 'CENTRO - JARDIM AMERICA', '101', 4.40) MATCHING (ETRCOD)");
    zorv::executar(db, "INSERT INTO FO_VT_CALCULADO (ID_VT_CALCULADO, MOVIMENTO, ID_FUNCIONARIO, QTD_TOTAL, VALOR_TOTAL, "
                       "ID_LINHA, QTD_DIA) VALUES ((SELECT COALESCE(MAX(ID_VT_CALCULADO), 0) + 1 FROM FO_VT_CALCULADO), "
                       "DATE '2024-03-01', ?, 44, 193.60, 9901, 2)",
                   {f});
}

// A calculated row of the employee (the trigger completes it).
void calculado(QSqlDatabase db, int f, int rubrica, int ano, int mes, const char* referencia, const char* valor) {
    zorv::executar(db,
                   QStringLiteral("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, "
                                  "MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, "
                                  "LANCAMENTO) SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), F.ID_FUNCIONARIO, E.PROCOD, "
                                  "?, ?, 1, E.ID_FO_EVENTOS, E.ID_EMPRESA, F.ID_FILIAL, 0, CAST(? AS NUMERIC(15,2)), "
                                  "CAST(? AS NUMERIC(15,2)), 0 FROM FO_FUNCIONARIOS F JOIN FO_EVENTOS E ON "
                                  "E.ID_EMPRESA = F.ID_EMPRESA AND E.PROCOD = ? WHERE F.ID_FUNCIONARIO = ?"),
                   {ano, mes, QString::fromLatin1(referencia), QString::fromLatin1(valor), rubrica, f});
}

// The first employee's overtime (averaged in hours) and commissions (by
// value) from April 2023 to March 2024, with two months without either and
// an average typed by hand, for the averages; the contribution salaries and
// the INSS of January to March 2024.
void preparaCalculados(QSqlDatabase db, int f) {
    for (int i = 0; i < 12; ++i) {
        const QDate m = QDate(2023, 4, 1).addMonths(i);
        if (m.month() == 7 || m.month() == 12) continue;
        calculado(db, f, 50, m.year(), m.month(), "10.00", i % 2 ? "395.45" : "527.27");
        if (i % 3 == 0) calculado(db, f, 18, m.year(), m.month(), "0", "850.00");
    }
    zorv::executar(db, "INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIOS_MEDIA, DT_MOVIMENTO, VALOR, HORAS, "
                       "ID_FUNCIONARIO, TIPO_MOVIMENTO) VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_MEDIA_ID, 1), "
                       "DATE '2023-12-01', 0, 12, ?, 'D')",
                   {f});
    for (int mes = 1; mes <= 3; ++mes) {
        calculado(db, f, 923, 2024, mes, "0", "5800.00");
        calculado(db, f, 501, 2024, mes, "0", "638.82");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return falha("uso: reports_captura_pessoais <medias|contribuicao|vale|vt> <arquivo pronto> <pasta de saída>");
    const QString qual = args[1];
    const QString pronto = args[2];
    const QDir saida(args[3]);
    zorv::InstalaTraducoesQt();

    zorv::teste::BancoDeCaptura base;
    if (!base.erro.isEmpty()) return falha(base.erro);
    zorv::GravadorDeMensagens& msgs = base.mensagens;
    zorv::TDmConexaoSql& dm = base.dm();
    zorv::TFrmRelFolha host(dm);
    if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
    zorv::vDataMovimento = QDate(2024, 3, 1);
    host.sessao = zorv::SessaoDaJanela();  // as the main window hands it

    std::unique_ptr<QDialog> janela;
    std::function<bool()> prepara;
    std::function<void()> relatorio;
    if (qual == QLatin1String("medias")) {
        auto* t = new zorv::TFrmRelMediasSalariais(host);
        janela.reset(t);
        t->sessao.empresa = zorv::vIdEmpresa, t->sessao.movimento = QDate(2024, 3, 1);
        prepara = [t] { return t->Prepara(); };
        relatorio = [t] {
            t->edtInicio->setText(QStringLiteral("04/2023"));
            t->edtFim->setText(QStringLiteral("03/2024"));
            t->Relatorio();
        };
    } else if (qual == QLatin1String("contribuicao")) {
        auto* t = new zorv::TFrmRelSalarioContrib(host);
        janela.reset(t);
        t->sessao.empresa = zorv::vIdEmpresa, t->sessao.movimento = QDate(2024, 3, 1);
        prepara = [t] { return t->Prepara(); };
        relatorio = [t] { t->Relatorio(); };
    } else if (qual == QLatin1String("vale")) {
        auto* t = new zorv::TFrmRelReciboVale(host);
        janela.reset(t);
        t->sessao.empresa = zorv::vIdEmpresa, t->sessao.movimento = QDate(2024, 3, 1);
        prepara = [t] { return t->Prepara(); };
        relatorio = [t] {
            t->edtValorRefeicoes->setText(QStringLiteral("1.234,50"));
            t->edtValorCesta->setText(QStringLiteral("150,00"));
            t->Relatorio();
        };
    } else if (qual == QLatin1String("vt")) {
        auto* t = new zorv::TFrmRelVT(host);
        janela.reset(t);
        t->sessao.empresa = zorv::vIdEmpresa, t->sessao.movimento = QDate(2024, 3, 1);
        prepara = [t] { return t->Prepara(); };
        relatorio = [t] { t->Relatorio(); };
    } else {
        return falha("tela desconhecida: " + qual);
    }

    if (!prepara()) return falha("lista de funcionários");
    auto& lista = host.cdsFuncionarios();
    if (lista.rowCount() == 0) return falha("nenhum funcionário");
    if (qual == QLatin1String("medias") || qual == QLatin1String("contribuicao")) {
        try {
            zorv::emTransacao(dm.conexao(), [&] { preparaCalculados(dm.conexao(), lista.linha(0).OUT_ID_FUNCIONARIO); });
        } catch (const std::exception& e) {
            return falha(QString::fromUtf8(e.what()));
        }
    }
    if (qual == QLatin1String("vt")) {
        try {
            zorv::emTransacao(dm.conexao(), [&] { preparaVales(dm.conexao(), lista.linha(0).OUT_ID_FUNCIONARIO); });
        } catch (const std::exception& e) {
            return falha(QString::fromUtf8(e.what()));
        }
    }

    // The first employee's document as PDF.
    host.SelecionaF(false);
    lista.AlternaSelecao(0);
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        zorv::rel::ExportaPdf(r.Paginas(), saida.filePath("pessoais_" + qual + ".pdf"));
    };
    relatorio();
    // The other documents of the screen, each to a PDF of its own.
    auto outro = [&](const QString& arquivo, const std::function<void()>& run) {
        zorv::TRelatorios::GanchoPreview = [&, arquivo](zorv::TRelatorios& r) {
            zorv::rel::ExportaPdf(r.Paginas(), saida.filePath(arquivo));
        };
        run();
    };
    if (auto* t = qobject_cast<zorv::TFrmRelSalarioContrib*>(janela.get())) {
        outro("pessoais_ppp.pdf", [t] {
            t->rgImprimir->button(zorv::RelSalarioContrib::PPP)->click();
            t->Relatorio();
            t->rgImprimir->button(zorv::RelSalarioContrib::SalariosAAS)->click();
        });
    } else if (auto* t = qobject_cast<zorv::TFrmRelVT*>(janela.get())) {
        outro("pessoais_pedido_vt.pdf", [t] {
            t->rgDocumento->button(zorv::RelVT::Concessao)->click();
            t->Relatorio();
        });
        outro("pessoais_nao_beneficiario_vt.pdf", [t] {
            t->rgDocumento->button(zorv::RelVT::NaoBeneficiario)->click();
            t->Relatorio();
            t->rgDocumento->button(zorv::RelVT::ReciboEntrega)->click();
        });
    }
    if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());

    host.SelecionaF(true);
    QTimer::singleShot(500, [&] { zorv::teste::MarcaPronto(pronto, {}, [&] { janela->reject(); }); });
    janela->exec();
    return 0;
}
