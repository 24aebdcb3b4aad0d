// Screenshot helper of the lists: on a copy of the template database, the
// sample company's February to April 2024 written as finished months
// (salary, INSS, totals), the documents of the screens written to PDF
// through the screens' own runs (financial record, net pays, jobs and
// salaries, salary evolution, time sheet, time-card labels, working-hours
// board, admission anniversaries, the eSocial conference sheet), then one
// screen shown as the program shows it until the ready file is removed
// (the merge screen after merging the document named by the environment's
// ZORV_MALA_DOCUMENTO, when set).
// Run under Xvfb by scripts/screenshot_listas.sh:
//   reports_captura_listas <ready file> <ficha|evolucao|ponto|quadro|aniversarios|mala|filtro> <output folder>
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
#include "ui/frm_rel_ficha_finan.h"
#include "ui/frm_rel_listas.h"
#include "ui/frm_rel_word.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QLabel>
#include <QSqlQuery>
#include <QTimer>


namespace {

using zorv::teste::falha;

// Salary, 10 % INSS and the totals of each employee in each month.
void gravaMeses(QSqlDatabase db, int empresa) {
    for (int mes = 2; mes <= 4; ++mes) {
        zorv::executar(db,
                       "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
                       "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO) "
                       "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), F.ID_FUNCIONARIO, E.PROCOD, 2024, ?, 1, E.ID_FO_EVENTOS, "
                       "E.ID_EMPRESA, F.ID_FILIAL, 0, 0, "
                       "CASE E.PROCOD WHEN 1 THEN S.OUT_SALARIO WHEN 903 THEN S.OUT_SALARIO "
                       "  WHEN 501 THEN CAST(S.OUT_SALARIO / 10 AS NUMERIC(15,2)) WHEN 904 THEN CAST(S.OUT_SALARIO / 10 AS NUMERIC(15,2)) "
                       "  ELSE S.OUT_SALARIO - CAST(S.OUT_SALARIO / 10 AS NUMERIC(15,2)) END, 0 "
                       "FROM FO_FUNCIONARIOS F JOIN FO_SALARIO(2024, ?, F.ID_FUNCIONARIO) S ON S.OUT_SALARIO > 0 "
                       "JOIN FO_EVENTOS E ON E.ID_EMPRESA = F.ID_EMPRESA AND E.PROCOD IN (1, 501, 903, 904, 905) "
                       "WHERE F.ID_EMPRESA = ?",
                       {mes, mes, empresa});
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return falha("uso: reports_captura_listas <arquivo pronto> <ficha|evolucao|ponto|quadro|aniversarios|mala|filtro> <pasta de saída>");
    const QString pronto = args[1];
    const QString qual = args[2];
    const QDir saida(args[3]);
    zorv::InstalaTraducoesQt();

    zorv::teste::BancoDeCaptura base;
    if (!base.erro.isEmpty()) return falha(base.erro);
    zorv::GravadorDeMensagens& msgs = base.mensagens;
    zorv::TDmConexaoSql& dm = base.dm();
    zorv::TFrmRelFolha host(dm);
    if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
    zorv::vDataMovimento = QDate(2024, 4, 1);
    host.sessao = zorv::SessaoDaJanela();  // as the main window hands it
    try {
        zorv::emTransacao(dm.conexao(), [&] { gravaMeses(dm.conexao(), zorv::vIdEmpresa); });
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
    QString proximo;
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        zorv::rel::ExportaPdf(r.Paginas(), saida.filePath(proximo));
    };

    auto mostra = [&](QDialog& tela) {
        QTimer::singleShot(500, [&] { zorv::teste::MarcaPronto(pronto, {}, [&] { tela.reject(); }); });
        tela.exec();
        return 0;
    };

    if (qual == QLatin1String("ficha")) {
        zorv::TFrmRelFichaFinan tela(host);
        tela.sessao.empresa = zorv::vIdEmpresa;
        tela.sessao.movimento = QDate(2024, 4, 1);
        if (!tela.Prepara()) return falha("lista de funcionários");
        auto& l = tela.logica();
        l.inicio = "02/2024";
        l.fim = "04/2024";
        const std::vector<std::pair<int, QString>> documentos{{zorv::RelFichaFinan::FichaFinanceira, "ficha_financeira.pdf"},
                                                              {zorv::RelFichaFinan::Liquidos, "liquidos.pdf"},
                                                              {zorv::RelFichaFinan::CargosSalarios, "cargos_salarios.pdf"}};
        for (const auto& [modelo, arquivo] : documentos) {
            proximo = arquivo;
            l.modelo = modelo;
            l.classificarDepartamento = true;
            l.Relatorio();
        }
        l.modelo = zorv::RelFichaFinan::FichaFinanceira;
        // The conference sheet of the eSocial page, which has no screen.
        proximo = "ficha_conferencia.pdf";
        zorv::FichaConferencia(host, zorv::vIdFilial);
        if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());
        return mostra(tela);
    }
    if (qual == QLatin1String("evolucao")) {
        zorv::TFrmRelEvolucaoSal tela(host);
        tela.sessao.empresa = zorv::vIdEmpresa;
        tela.sessao.movimento = QDate(2024, 4, 1);
        if (!tela.Prepara()) return falha("lista de funcionários");
        proximo = "evolucao_salarial.pdf";
        tela.logica().Relatorio();
        if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());
        return mostra(tela);
    }
    if (qual == QLatin1String("quadro")) {
        zorv::TFrmRelQuadroHorario tela(host);
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pAno = 2024;
        tela.pMes = 4;
        zorv::executar(dm.conexao(), "INSERT INTO FO_TURNOS (TURCOD, TURGER) VALUES (1, '08:00 12:00 13:00 17:48')");
        zorv::executar(dm.conexao(), "UPDATE FO_FUNCIONARIOS SET FUNTUR = 1 WHERE FUNTUR IS NULL");
        tela.EdData->setDate(QDate(2024, 4, 5));
        tela.memoObs->setPlainText(QStringLiteral("Intervalo para refeição de uma hora.\n Sábados e domingos: descanso semanal."));
        proximo = "quadro_horario.pdf";
        tela.Relatorio();
        if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());
        return mostra(tela);
    }
    if (qual == QLatin1String("aniversarios")) {
        zorv::TFrmRelAniversariantes tela(host);
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pAno = 2024;
        tela.pMes = 4;
        tela.Prepara();
        tela.edtMovimento->setDate(QDate(2024, 3, 1));
        proximo = "aniversariantes.pdf";
        tela.rgAniversario->button(1)->setChecked(true);
        tela.Relatorio();
        tela.rgAniversario->button(0)->setChecked(true);
        if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());
        return mostra(tela);
    }
    if (qual == QLatin1String("mala")) {
        // The merge of the first employee, on the document the script wrote.
        QSqlQuery q = zorv::executar(dm.conexao(), "SELECT FIRST 1 ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE ID_FILIAL = ? "
                                                   "ORDER BY FUNNOM", {zorv::vIdFilial});
        zorv::TFrmRelWord tela(dm.conexao());
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pFuncionario = q.next() ? q.value(0).toInt() : 0;
        tela.pData = QDateTime(QDate(2024, 4, 5), QTime(9, 0));
        if (!tela.Prepara()) return falha("SI_SP_REL_EMPRESA");
        const QString documento = qEnvironmentVariable("ZORV_MALA_DOCUMENTO");
        if (!documento.isEmpty()) tela.Gera(documento);
        return mostra(tela);
    }
    if (qual == QLatin1String("filtro")) {
        zorv::TFrmFiltroRelPer tela;
        tela.pConexao = dm.conexao();
        tela.pFilial = zorv::vIdFilial;
        QTimer::singleShot(0, [&] {
            tela.logica().pConexao = dm.conexao();
            QSqlQuery q = zorv::executar(dm.conexao(), "SELECT FIRST 1 ID_FUNCIONARIO FROM FO_FUNCIONARIOS WHERE ID_FILIAL = ? "
                                                       "ORDER BY FUNNOM", {zorv::vIdFilial});
            if (q.next()) tela.logica().Escolhe(q.value(0).toInt());
            tela.lblNome->setText(tela.logica().nomeFuncionario);
        });
        QTimer::singleShot(500, [&] { zorv::teste::MarcaPronto(pronto, {}, [&] { tela.reject(); }); });
        tela.Executar();
        return 0;
    }
    zorv::TFrmRelFolhaPonto tela(host);
    tela.sessao.empresa = zorv::vIdEmpresa;
    tela.sessao.movimento = QDate(2024, 4, 1);
    if (!tela.Prepara()) return falha("lista de funcionários");
    // Every employee of the sample on one shift, for the sheet and the labels.
    zorv::executar(dm.conexao(), "INSERT INTO FO_TURNOS (TURCOD, TURGER) VALUES (1, '08:00 12:00 13:00 17:48')");
    zorv::executar(dm.conexao(), "UPDATE FO_FUNCIONARIOS SET FUNTUR = 1 WHERE FUNTUR IS NULL");
    proximo = "folha_ponto.pdf";
    tela.logica().inicio = QDate(2024, 3, 20);
    tela.logica().fim = QDate(2024, 4, 10);
    tela.logica().Relatorio();
    proximo = "etiqueta_cartao.pdf";
    tela.logica().opcao = zorv::RelFolhaPonto::Etiqueta;
    tela.logica().Relatorio();
    tela.logica().opcao = zorv::RelFolhaPonto::FolhaPonto;
    tela.edtInicio->setDate(QDate(2024, 4, 1));
    if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());
    return mostra(tela);
}
