// TDmConexaoSql: the program's one connection to the payroll database and
// the helpers every screen uses on it (keys, next codes, the helper query,
// the working company and month of each user, backups, attachments, working
// days, per-user window settings).
//
// Created once at start-up; it connects in its constructor, showing through
// the message layer why it could not (ErroConexao is then true). Used from
// the user-interface thread only; worker threads open their own attachment
// with AbreConexaoAuxiliar.
#pragma once

#include "config_conexao.h"
#include "contexto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

namespace zorv {

class TDmConexaoSql {
public:
    explicit TDmConexaoSql(const QString& arquivoConfig = CaminhoFbCon(), const QString& nomeConexao = kNomeConexao);
    ~TDmConexaoSql();
    TDmConexaoSql(const TDmConexaoSql&) = delete;
    TDmConexaoSql& operator=(const TDmConexaoSql&) = delete;

    bool ErroConexao = false;
    // The embedded engine did not answer the first attachment within its
    // limit (MotorLocalResponde): the clerk was told; the program can only
    // end, without waiting for the engine (ErroConexao is true as well).
    bool MotorTravado = false;
    QString vBanco;   // the Database line as read from the file
    QString vServer;  // its server part (empty for a local path)

    QSqlDatabase conexao() const;
    const QString& nomeConexao() const { return nome_; }
    const ParametrosConexao& parametros() const { return parametros_; }
    // The connection file it was made from.
    const QString& arquivoConfig() const { return arquivoConfig_; }

    // Next value of a generator (the name is checked before it enters the
    // statement). Throws ErroBanco.
    int GeraCodigo(const QString& gerador);
    // max(campo) + 1 over the table (over the rows of `condicao` when it is
    // not blank; its values go as "?" parameters in `valores`); 1 for an
    // empty table. Field and table names are checked. Throws ErroBanco.
    int MaxCodigo(const QString& campo, const QString& tabela, const QString& condicao = QString(),
                  const QVariantList& valores = {});

    // The helper query: closes what sql_aux held; "close" (any case, blanks
    // around) only closes. Otherwise runs the statement with the values bound
    // by position; when it returns rows, sql_aux stays on them (on the first
    // row when `retornaCampo`, whose first column is the result as text).
    // After execute procedure or a change with returning, sql_aux holds
    // that one row only (and takes no new command: call "close" first).
    // Never throws: a failure gives an empty result and goes to the log.
    QString xSqlAuxiliar(const QString& comando, const QVariantList& valores = {}, bool retornaCampo = false);
    // The shared helper dataset (valid after xSqlAuxiliar; its errors are the
    // caller's).
    QSqlQuery& sql_aux();
    // A new query owned by the caller, prepared with the values bound; run
    // when `ativo` and the command contains SELECT. On error: "Atenção" box
    // with the error and no query.
    std::unique_ptr<QSqlQuery> xSqlQuery(const QString& comando, const QVariantList& valores, bool ativo);

    // FO_SP_CRIA_INDICES for the month (creates its FO_INDICES row).
    void CriaIndices(int ano, int mes);
    void GravaEmpresa(int idUsuario, int idSistema, int idEmpresa);
    void GravaMovimento(int idUsuario, int idEmpresa, int idSistema, const QDate& movimento);
    // The user's last company (0 without a row).
    int LeEmpresa(int idUsuario, int idSistema);
    // The first day of the user's last working month; without one, of the
    // newest month of the indices table (today's when that is empty).
    // Creates that month's index row when missing.
    QDate LeMovimento(int idUsuario, int idEmpresa, int idSistema);
    // "Último backup realizado ... ." or "Nenhum backup efetuado."
    QString InformaUltimoBkp();
    // True when the newest backup is dated today or later.
    bool VerificaBackup();
    // User attachments open on the database, the program's own worker
    // attachments (AbreConexaoAuxiliar) and the engine's own left out.
    int xConexoesBanco();
    // False, after "Nenhuma empresa selecionada.", for -1.
    bool EmpSelecionada(int idEmpresa);
    // Moves a date off weekends and holidays: type "A" to the previous
    // working day, anything else to the next.
    QDate xDiaUtil(const QString& tipo, const QDate& data);
    // SI_VERIFICA_USER_CONEXAO: logged-user rows of the application and user.
    int VerificaUserConexao(const QString& aplicacao, int idUsuario);

    // The establishments of a company: "CNPJ - name" and id.
    struct Filial {
        int id = 0;
        QString nome;
    };
    QList<Filial> Filiais(int idEmpresa);

    // Per-user settings (SI_INI_FORM): section = storage path, control =
    // item, value = text of at most 20 characters. Written at once.
    static QString CaminhoIniForm(const QString& nomeForm, int idUsuario,
                                  const QString& prefixo = QStringLiteral("FO"));
    QString LeIniForm(const QString& secao, const QString& controle, const QString& padrao = QString());
    bool LeIniFormBool(const QString& secao, const QString& controle, bool padrao);
    int LeIniFormInt(const QString& secao, const QString& controle, int padrao);
    // Throws ErroBanco for a value longer than 20 characters.
    void GravaIniForm(const QString& secao, const QString& controle, const QString& valor);
    void GravaIniFormBool(const QString& secao, const QString& controle, bool valor);
    void ApagaIniForm(const QString& secao, const QString& controle);

    // A further attachment with the same settings, for a worker thread (call
    // it on that thread and close it there). Throws ErroBanco.
    QSqlDatabase AbreConexaoAuxiliar(const QString& nome);
    void FechaConexaoAuxiliar(const QString& nome);

private:
    void fechaAux();

    QString nome_;
    QString arquivoConfig_;
    ParametrosConexao parametros_;
    std::unique_ptr<QSqlQuery> sqlAux_;
};

// The instance created at start-up (null before and after).
extern TDmConexaoSql* DmConexaoSql;

// Whether FERIADO holds the day and month of `dia` ("dd/MM", whatever the
// locale) as a holiday of its year (ANO_INICIO), on the given connection.
// Throws ErroBanco.
bool ehFeriado(QSqlDatabase db, const QDate& dia);
// TDmConexaoSql::xDiaUtil on any connection (the screens that hold only a
// connection name use it).
QDate DiaUtil(QSqlDatabase db, const QString& tipo, const QDate& data);
// A legal due date: `dia` when the banks open on it, else the last working
// day before it. When the holidays cannot be read, only a weekend moves it.
QDate VencimentoAntecipado(QSqlDatabase db, const QDate& dia);

}  // namespace zorv
