// Screenshot helper of "Relatórios de admissão, demissão e declarações": on
// a copy of the template database, the sample company's first employee
// with 45 + 45 experience days and a Monday-to-Friday schedule in place of
// his own; his
// experience contract, NIS registration form, work-card label and register
// sheet written to PDF through the screen's own run, then the screen shown
// as the program shows it until the ready file is removed. Run under Xvfb
// by scripts/screenshot_documentos.sh:
//   reports_captura_documentos <ready file> <output folder>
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
#include "ui/frm_rel_adm_dem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QSqlQuery>
#include <QTimer>


namespace {

using zorv::teste::falha;

// The employee's experience days and a schedule grade 08:00-12:00 /
// 13:00-17:00 from Monday to Friday, assigned from the admission.
void preparaFuncionario(QSqlDatabase db, int empresa, int f) {
    zorv::executar(db, "UPDATE FO_FUNCIONARIOS SET FUNEXP1 = 45, FUNEXP2 = 45 WHERE ID_FUNCIONARIO = ?", {f});
    zorv::executar(db, "INSERT INTO FO_HORARIO (ID_FO_HORARIO, ENTRADA, SAIDA, DURACAO, FLEXIVEL, ID_EMPRESA, "
                       "INICIO_NOTURNO, FIM_NOTURNO, DURACAO_NOTURNO) VALUES (9901, '08:00', '17:00', 480, 'N', ?, "
                       "'22:00', '05:00', 0)",
                   {empresa});
    zorv::executar(db, "INSERT INTO FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
                       "VALUES (9901, 9901, 1, 60, '12:00', '13:00')");
    zorv::executar(db, "INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
                       "VALUES (9901, ?, 1, 'SEG A SEX', 'COMERCIAL')",
                   {empresa});
    for (int dia = 1; dia <= 5; ++dia)
        zorv::executar(db, "INSERT INTO FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, ID_FO_HORARIO) "
                           "VALUES (?, 9901, ?, 9901)",
                       {99010 + dia, dia});
    zorv::executar(db, "DELETE FROM FO_F_HORARIO_GRADE WHERE ID_FUNCIONARIO = ?", {f});
    zorv::executar(db, "INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
                       "SELECT 9901, ID_FUNCIONARIO, 9901, FUNADM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?",
                   {f});
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return falha("uso: reports_captura_documentos <arquivo pronto> <pasta de saída>");
    const QString pronto = args[1];
    const QDir saida(args[2]);
    zorv::InstalaTraducoesQt();

    zorv::teste::BancoDeCaptura base;
    if (!base.erro.isEmpty()) return falha(base.erro);
    zorv::GravadorDeMensagens& msgs = base.mensagens;
    zorv::TDmConexaoSql& dm = base.dm();
    zorv::TFrmRelFolha host(dm);
    if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
    zorv::vDataMovimento = QDate(2024, 3, 1);
    host.sessao = zorv::SessaoDaJanela();  // as the main window hands it

    zorv::TFrmRelAdmDem tela(host);
    tela.sessao.empresa = zorv::vIdEmpresa;
    tela.sessao.movimento = QDate(2024, 3, 1);
    if (!tela.Prepara()) return falha("lista de funcionários");
    auto& lista = host.cdsFuncionarios();
    if (lista.rowCount() == 0) return falha("nenhum funcionário");
    const int primeiro = lista.linha(0).OUT_ID_FUNCIONARIO;
    try {
        zorv::emTransacao(dm.conexao(), [&] { preparaFuncionario(dm.conexao(), zorv::vIdEmpresa, primeiro); });
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
    host.SelecionaF(false);
    lista.AlternaSelecao(0);

    // Each document goes to a PDF of its own.
    QString proximo;
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        zorv::rel::ExportaPdf(r.Paginas(), saida.filePath(proximo));
    };
    auto& l = tela.logica();
    const std::vector<std::pair<bool zorv::RelAdmDem::Escolhas::*, QString>> documentos{
        {&zorv::RelAdmDem::Escolhas::contratoExperiencia, "contrato_experiencia.pdf"},
        {&zorv::RelAdmDem::Escolhas::dcn, "dcn.pdf"},
        {&zorv::RelAdmDem::Escolhas::etiquetaCtps, "etiqueta_ctps.pdf"},
        {&zorv::RelAdmDem::Escolhas::fichaFrente, "ficha_frente.pdf"}};
    for (const auto& [campo, arquivo] : documentos) {
        l.e = zorv::RelAdmDem::Escolhas{};
        l.e.dataAssinatura = QDate(2024, 3, 5);
        l.e.*campo = true;
        proximo = arquivo;
        l.Relatorio();
    }
    if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());

    // The screen with a contract, the rotation text and the lists ticked.
    host.SelecionaF(true);
    tela.chkContratoExp->click();
    tela.chkRevezamento->setChecked(true);
    tela.chkAvisoEmpregador->setChecked(true);
    tela.chkFrente->setChecked(true);
    tela.chkAdmitidos->setChecked(true);
    QTimer::singleShot(500, [&] { zorv::teste::MarcaPronto(pronto, {}, [&] { tela.reject(); }); });
    tela.exec();
    return 0;
}
