// Writes the FGTS termination guide ("fo_guia_grfc.fr3") to PDF for
// scripts/screenshot_grfc.sh: on a copy of the template database, the sample
// company's first two employees admitted before 2019 dismissed without cause
// on the last day of a month with 20,000.00 on their FGTS account, one in
// November 2019 (the employer's LC 110/2001 contribution still apart from
// the fine), the other in June 2024 (the fine alone):
//   calculation_captura_grfc <output folder>
// Writes grfc_2019.pdf and grfc_2024.pdf.
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "controle_rescisao.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "relatorios.h"
#include "sessao.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>

namespace {

using zorv::teste::falha;

// Calculates the dismissal and writes the guide of its month to `arquivo`.
QString guia(zorv::TRelatorios& host, QSqlDatabase db, int f, const QDate& afastamento, const QString& arquivo) {
    zorv::rescisao::EntradaRescisao e;
    e.idFuncionario = f;
    e.motivo = 2;
        e.aviso = e.afastamento = e.projecao = afastamento;
    e.pagamento = afastamento.addDays(5);
    e.saldoFgts = *zorv::Moeda::deTexto("20000.00", 2);
    const QDate mes(afastamento.year(), afastamento.month(), 1);
    try {
        zorv::rescisao::Calcula(db, e, mes, false);
    } catch (const std::exception& erro) {
        return QString::fromUtf8(erro.what());
    }
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) { zorv::rel::ExportaPdf(r.Paginas(), arquivo); };
    zorv::ExecucaoMultipla run(host);
    if (!run.Documento(QStringLiteral("fo_guia_grfc.fr3"), [&](zorv::TRelatorios& r) {
            r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("GRFC"));
            r.Variavel(QStringLiteral("id_funcionario"), f);
            r.Variavel(QStringLiteral("in_mes"), mes.month());
            r.Variavel(QStringLiteral("in_ano"), mes.year());
            r.Variavel(QStringLiteral("datamov"), afastamento.toString(QStringLiteral("dd/MM/yyyy")));
            r.Variavel(QStringLiteral("datarel"), e.pagamento.toString(QStringLiteral("dd/MM/yyyy")));
            r.Variavel(QStringLiteral("aviso"), 2);
            r.Variavel(QStringLiteral("codigo"), QStringLiteral("I1"));
            r.Variavel(QStringLiteral("categoria"), QStringLiteral("01"));
        }))
        return QStringLiteral("modelo fo_guia_grfc.fr3");
    run.Finaliza();
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return falha("uso: calculation_captura_grfc <pasta de saída>");
    const QDir saida(args[1]);

    zorv::teste::BancoDeCaptura base;
    if (!base.erro.isEmpty()) return falha(base.erro);
    zorv::TDmConexaoSql& dm = base.dm();
    zorv::TRelatorios host(dm);
    if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
    zorv::vDataMovimento = QDate(2019, 11, 1);
    host.sessao = zorv::SessaoDaJanela();

    QSqlQuery q = zorv::executar(dm.conexao(),
                                 QStringLiteral("select first 2 ID_FUNCIONARIO from FO_FUNCIONARIOS where ID_EMPRESA = ? "
                                                "and FUNADM < '2019-01-01' order by ID_FUNCIONARIO"),
                                 {zorv::vIdEmpresa});
    for (const auto& [data, arquivo] : {std::pair{QDate(2019, 11, 30), QStringLiteral("grfc_2019.pdf")},
                                        std::pair{QDate(2024, 6, 30), QStringLiteral("grfc_2024.pdf")}}) {
        if (!q.next()) return falha("faltam funcionários admitidos antes de 2019");
        const QString erro = guia(host, dm.conexao(), q.value(0).toInt(), data, saida.filePath(arquivo));
        if (!erro.isEmpty()) return falha(erro);
    }
    if (!base.mensagens->textos().empty()) return falha("mensagem: " + base.mensagens->textos().back());
    return 0;
}
