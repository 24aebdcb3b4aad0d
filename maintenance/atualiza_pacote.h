// What the package updaters share (the report templates, the eSocial
// schemas): the download server's account read from SI_PARAMETROS, the
// transfer's progress wired to the window's hooks, the working folder and
// the disconnection on closing. Each updater derives and brings its own
// Atualizar.
#pragma once

#include "transferencia_ftp.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zorv {

class TDmConexaoSql;

class AtualizadorPacote {
public:
    enum class Resultado { Cancelado, SemConexao, Erro, Atualizado };

    bool pMostraForm = true;
    QString pHost, pUserName, pPassword;
    QString pDirFtp;
    // Where the package is downloaded and extracted (PastaTemporaria() +
    // "corvanta/" + the updater's sub-folder when empty).
    QString pastaTrabalho;
    // The maker's public key ([ATUALIZACAO] CHAVE_PUBLICA of Config.ini);
    // without a valid one nothing is downloaded, and a package is
    // extracted only when its signature "<package>.sig" verifies under it.
    QByteArray chavePublica;

    // The download server's account from SI_PARAMETROS (Ftp_Host, Ftp_User,
    // Ftp_Pass, deciphered with `chaveCifra`). Ftp_Dir is not read: the
    // package always lies in the updater's folder.
    void LeConfiguracao(const QByteArray& chaveCifra);

    ProgressoTransferencia progresso;
    // The log list: a line added, or cleared.
    std::function<void(const QString&)> registra;
    std::function<void()> limpaLog;
    // Status panels 0 to 2.
    std::function<void(int painel, const QString& texto)> painel;
    // The bar.
    std::function<void(qint64 maximo, qint64 posicao)> barra;
    // Hourglass cursor on and off.
    std::function<void(bool)> espera;

    bool rodando() const { return rodando_; }
    // Closing the window.
    void Fecha();
    QString pastaDeTrabalho() const;

protected:
    AtualizadorPacote(TDmConexaoSql& dm, TransferenciaFtp& ftp, QString pastaPacote, QString subpastaTrabalho);
    void log(const QString& s) {
        if (registra) registra(s);
    }
    // False, after the reason in the log and kSemChave in an "Erro" box,
    // when chavePublica holds no valid key.
    bool confereChave(const char* quem);
    // Downloads `nome` + ".sig" from the server's current folder beside
    // `pacote` (the downloaded package) and checks it (with `versao`, as a
    // signature of the package's name and version with its bytes); throws
    // ErroAssinaturaRelatorios (kInvalida) when it is missing or does not
    // verify, ErroAtualizaRelatorios when the download was stopped.
    void confereAssinatura(const QString& pacote, const QString& nome, const char* quem, const QString& versao = {});

    TDmConexaoSql& dm_;
    TransferenciaFtp& ftp_;
    bool rodando_ = false;

private:
    QString pastaPacote_;
    QString subpastaTrabalho_;
};

}  // namespace zorv
