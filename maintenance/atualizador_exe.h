// The program updater: downloads the newer program from the download
// server beside the running one ("novo_" + name), fetches "dev pt-br.ini"
// and "Cidades.ini", swaps the program keeping the previous one as
// "anterior_" + name, records the installed version, refreshes the report
// templates and ends the program. The window (frm_atualizador_exe.h) is a
// thin layer over AtualizadorPrograma.
//
// The program is swapped only after a complete download (the size the
// server gave) whose signature "<name>.sig" verifies under the public key
// of the installation as the signature of the announced version (vVersao),
// a line feed and the file's bytes (assinatura.h); without an announced
// version nothing is downloaded; it gets mode 0755, and a swap that
// fails half-way is undone. A cut, cancelled, altered or unsigned download
// changes nothing: the companion files are not fetched either and no
// version is recorded.
#pragma once

#include "transferencia_ftp.h"

#include <QString>

#include <functional>

namespace zorv {

class TDmConexaoSql;

namespace textos_atualizador_exe {
inline const QString kTitulo = QStringLiteral("Atualizador de sistema");
inline const QString kAtualizandoRelatorios = QStringLiteral("Atualizando relatórios... aguarde");
inline const QString kConcluida = QStringLiteral("Atualização concluída, o sistema será fechado.");
// The server folder of the programs, as the update check passes it.
inline const QString kPastaProgramas = QStringLiteral("../downloads/zederare");
inline const QString kIniIdioma = QStringLiteral("dev pt-br.ini");
inline const QString kIniCidades = QStringLiteral("Cidades.ini");
inline const QString kSemVersao = QStringLiteral(
    "Nenhuma versão nova foi anunciada pelo servidor de versões; nada foi baixado.");
}  // namespace textos_atualizador_exe

// The SI_PARAMETROS key of a system's installed version, by the version's
// first character: "1" Versao_Gerenciador, "4" Versao_Fiscal, "6"
// Versao_Contabil, "7" Versao_Folha; empty for any other.
QString ChaveVersaoSistema(const QString& versao);

// Puts "novo_" + `arquivo` in place of `arquivo` in `pasta`, keeping the
// replaced one as "anterior_" + `arquivo` (an older "anterior_" is
// dropped). When a step fails, what was moved goes back and the reason is
// in `erro`.
bool TrocaPrograma(const QString& pasta, const QString& arquivo, QString* erro);

class AtualizadorPrograma {
public:
    AtualizadorPrograma(TDmConexaoSql& dm, TransferenciaFtp& ftp);

    // Set by the caller.
    QString pHost, pUserName, pPassword, pDirFtp;
    QString pArquivo;  // the running program's file name (lower case)
    QString vVersao;   // the new version, dotted
    // The running program's folder (PastaPrograma() when empty).
    QString pasta;
    // The maker's public key ([ATUALIZACAO] CHAVE_PUBLICA of Config.ini);
    // without a valid one nothing is downloaded.
    QByteArray chavePublica;

    ProgressoTransferencia progresso;
    // Status panels 0 to 2.
    std::function<void(int painel, const QString& texto)> painel;
    // The button (enabled or not).
    std::function<void(bool)> botao;
    // The report updater without its window.
    std::function<void()> atualizaRelatorios;
    // Ends the program after a good update.
    std::function<void()> encerra;

    enum class Resultado {
        Cancelado,      // a second press stopped the download; nothing changed
        SemPermissao,   // the program's folder cannot be written
        SemConexao,
        FalhaPrograma,  // the program could not be downloaded, verified or swapped
        Concluido,
    };
    // "Baixar versão da internet": while connected, stops the download and
    // disconnects (the button stays enabled during the downloads for that);
    // otherwise connects and runs the update. Once the downloads are over
    // the button is disabled; after a failed program download it stays so.
    Resultado BotaoBaixar();
    // Closing the window.
    void Fecha();

    TransferenciaFtp& ftp() { return ftp_; }

private:
    Resultado atualiza();
    bool baixa(const QString& arquivo, const QString& destino);
    bool confereAssinatura(const QString& novo);
    void gravaVersao();
    QString pastaPrograma() const;

    TDmConexaoSql& dm_;
    TransferenciaFtp& ftp_;
    bool rodando_ = false;
};

}  // namespace zorv
