/*
 * Fills a document's placeholders from the database in two stages. FiltroRelPer sets up the
 * employee search and keeps the id and name chosen. RelWord then works in a fixed order: Abre
 * loads the field values and the company name into memory, and Gera writes them into a copy of the
 * document without querying again. A Gera not preceded by a successful Abre would lack those
 * values.
 */
#include "rel_word.h"

#include "banco.h"
#include "erros_banco.h"
#include "localizador.h"
#include "mensagens.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zorv {

QString FiltroRelPer::SqlLocalizar() {
    return QStringLiteral("select id_funcionario as Cod, funnom as Nome, funcpf as CPF, funcat as Categoria, funadm "
                          "from fo_funcionarios where id_filial = ?");
}

// Same order as the columns of SqlLocalizar; the fifth title heads funadm, which has no alias
// there.
QStringList FiltroRelPer::TitulosLocalizar() {
    return {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("Categoria"),
            QStringLiteral("Admissão")};
}

void FiltroRelPer::ConfiguraLocalizar(Localizador& l) const {
    l.vConexao = pConexao;
    l.vInstrucaoSQL = SqlLocalizar();
    l.vValores = {pFilial};
    l.vTitulos = TitulosLocalizar();
    l.vCampo = QStringLiteral("Nome");
}

void FiltroRelPer::Escolhe(int idFuncionario) {
    QSqlQuery q = executar(pConexao, QStringLiteral("select funnom from fo_funcionarios where id_funcionario = ?"),
                           {idFuncionario});
    // An id without a row leaves the previous choice, id and name, untouched.
    if (!q.next()) return;
    vIdFuncionario = idFuncionario;
    nomeFuncionario = q.value(0).toString();
}

RelWord::RelWord(QSqlDatabase db) : db_(std::move(db)) {}

bool RelWord::Abre() {
    resultado_.clear();
    campos_.clear();
    // Both forms of "none" reach the procedure as -1: 0 becomes -1, while 57 stays 57.
    const int funcionario = pFuncionario == 0 ? -1 : pFuncionario;
    try {
        emTransacao(db_, [&] {
            executar(db_, QStringLiteral("execute procedure SI_SP_REL_EMPRESA(?, ?, ?)"),
                     {pEmpresa, pData.date(), funcionario});
        });
        QSqlQuery q = executar(db_, QStringLiteral("select * from SI_REL_EMPRESA"));
        const QSqlRecord r = q.record();
        // The column names come from the record, not from a row, so an empty table still lists
        // every field, with empty text as for a null.
        const bool temLinha = q.next();
        for (int i = 0; i < r.count(); ++i)
            campos_.push_back({r.fieldName(i), temLinha && !q.isNull(i) ? q.value(i).toString().trimmed() : QString()});
        QSqlQuery e = executar(db_, QStringLiteral("select NOME from EMPRESAS where ID_EMPRESA = ?"), {pEmpresa});
        nomeEmpresa_ = e.next() ? e.value(0).toString().trimmed() : QString();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    return true;
}

QString RelWord::Gera(const QString& arquivo) {
    // Cleared first, so a refused or failed run does not keep the previous success message.
    resultado_.clear();
    if (!rel::FormatoSuportado(arquivo)) {
        MostraAtencao(QStringLiteral("O arquivo \"%1\" não pode ser lido sem um processador de texto. Abra-o no "
                                     "processador de texto, salve-o como .docx ou .odt e selecione o arquivo salvo.")
                          .arg(QFileInfo(arquivo).fileName()));
        return {};
    }
    const QString destino = rel::NomeCopia(arquivo, nomeEmpresa_);
    // Override cursors need a QApplication; under a plain QCoreApplication the cast gives null and
    // they are skipped.
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        rel::MesclaDocumento(arquivo, destino, campos_);
    } catch (const rel::ErroMalaDireta& e) {
        // Restored before the box opens, so the user does not answer it under the wait cursor.
        if (cursor) QApplication::restoreOverrideCursor();
        MostraErro(e.mensagem());
        return {};
    }
    if (cursor) QApplication::restoreOverrideCursor();
    resultado_ = QStringLiteral("O documento modificado foi salvo como ") + destino;
    MostraAviso(resultado_);
    return destino;
}

}  // namespace zorv
