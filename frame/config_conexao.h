// The connection file "fb_con.ini": where the payroll database lies.
//
// Location: "../fb_con.ini" relative to the working folder, or the file
// named by the environment variable ZORV_FB_CON. Section ZEDERARE_CORVANTA;
// its key=value lines are the connection's parameters. The program reads
// "Database" (a plain local path opens the file with the embedded engine,
// "host/port:path" goes to a Firebird server), "User_Name" and "Password";
// the other lines of an installer's list are kept but not needed here.
#pragma once

#include <chrono>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zorv {

inline const QString kSecaoConexao = QStringLiteral("ZEDERARE_CORVANTA");

// ZORV_FB_CON when set, else "../fb_con.ini" (relative on purpose).
QString CaminhoFbCon();

struct ConfigLida {
    bool arquivoLido = false;      // the file could be read
    bool secaoEncontrada = false;  // it has the section
    QStringList parametros;        // the section's key=value lines, in order
    QString erro;                  // why loading failed, empty when it did not
    bool ok() const { return arquivoLido && secaoEncontrada; }
};
ConfigLida CarregaConfigConexao(const QString& arquivo);

// A key=value line whose key is "Database" (any case). A value that merely
// mentions the word (a password, another key) is not one.
bool EhLinhaDatabase(const QString& linha);
// The server part of a database line: between the first "=" and the first
// "/", trimmed; empty without "/".
QString ServidorDaLinha(const QString& linha);
// "Database= %1/%2:%3" with the texts as typed.
QString LinhaDatabase(const QString& servidor, const QString& porta, const QString& caminho);

struct ParametrosConexao {
    QString linhaBanco;  // the whole Database line (the last one wins)
    QString banco;       // its value: a path or host/port:path
    QString servidor;
    QString usuario;
    QString senha;
};
ParametrosConexao InterpretaParametros(const QStringList& linhas);

// Opens the named QIBASE connection over UTF8. Throws ErroBanco.
QSqlDatabase AbreConexao(const ParametrosConexao& p, const QString& nomeConexao);

// A program ended by force inside the embedded engine can leave one of the
// engine's locks shared by the computer's programs held for good while
// another program keeps the engine open: every later attachment then waits
// forever. The start tries its first attachment to a local database on a
// thread of its own and waits for it at most LimiteMotorLocal(): false when
// it had not come back by then (that thread stays stuck in the engine, and
// the program can only end). A failed attachment did come back: true, and
// AbreConexao says why it failed. Always true for a database on a server.
// While an earlier attempt is still stuck, false at once: a start checks
// the engine before its own attachments and the data module checks again.
bool MotorLocalResponde(const ParametrosConexao& p);
std::chrono::milliseconds LimiteMotorLocal();
void DefineLimiteMotorLocal(std::chrono::milliseconds limite);
inline const QString kMensagemMotorTravado = QStringLiteral(
    "O motor de banco de dados deste computador está bloqueado por um programa que foi encerrado à força.\n"
    "Feche todos os programas do sistema Folha Corvanta abertos neste computador e abra o programa de novo.");

// Rewrites the Database line(s) of the section, adding one when the section
// (or the file's section) has none; every other line stays as it was. The
// file keeps owner-only permissions. False with `erro` on failure.
bool GravaLinhaDatabase(const QString& arquivo, const QString& servidor, const QString& porta,
                        const QString& caminho, QString* erro);

// What the connection configurator does, without its window.
class ConfigConexao {
public:
    explicit ConfigConexao(QString arquivo = CaminhoFbCon());
    ~ConfigConexao();

    // Loads the current settings into the memo (on show and after saving).
    void carregar();
    // "Testar conexão": opens a connection with the file's settings (not the
    // edits). True when it opened.
    bool testar();
    // "Salvar": true when written (the configurator then closes).
    bool salvar();

    bool fbcon() const { return fbcon_; }
    const QStringList& memo() const { return memo_; }
    const QString& arquivo() const { return arquivo_; }

    // The edits; they never come from the file.
    QString servidor;
    QString porta = QStringLiteral("3025");
    QString banco;

private:
    QString arquivo_;
    bool fbcon_ = false;
    QStringList memo_;
    QStringList parametros_;
};

}  // namespace zorv
