// The maintenance subsystem as the frame sees it: the ServicosManutencao
// that checks for updates and, at start-up, finishes (or undoes) a schema
// update that did not end, applies the program's procedures where the
// database's differ and runs the one-time shift conversion when the
// database still needs it.
#pragma once

#include "dm_mysql.h"
#include "objetos_banco.h"
#include "servicos.h"

#include <memory>

class QWidget;

namespace zorv {

class ServicosManutencaoZorv : public ServicosManutencao {
public:
    bool Inicia(TDmConexaoSql& dm) override;
    bool AntesDeAbrir(const QString& arquivoConfig) override;
    void Finaliza() override;
    // The update check of the first paint: the version server's settings
    // deciphered with the key of "Config.ini" beside the program, whose
    // section [ATUALIZACAO] also gives the server's CA and the scripts'
    // public key; the program updater it offers opens on `sessao`.
    void VerificaAtualizacao(bool forcado, const Sessao& sessao) override;

    // dmMySql (null before Inicia).
    TdmMySql* mysql() { return mysql_.get(); }
    // The folder of "Config.ini" (the program's own when empty).
    QString pastaConfig;
    // The objects and scripts the program carries (objetos_banco.h).
    QString pastaObjetos = kPastaObjetosDoPrograma;
    QString pastaScripts = kPastaScriptsDoPrograma;

private:
    TDmConexaoSql* dm_ = nullptr;
    std::unique_ptr<TdmMySql> mysql_;
};

// Installs ServicosManutencaoZorv.
void InstalaManutencao();

// Opens "TFrmBackup", "TFrmExecuteScript", "TFrmAtualizadorExe",
// "TFrmAtualizaRelatoriosZip" or "TFrmAtualizaESocialSchema" modally over
// `dono`; false for another name.
// Returns when the screen has closed.
bool AbreTelaManutencao(const QString& tela, const ParametrosTela& p, TDmConexaoSql* dm, QWidget* dono);

// The schema updater over `dono`: the database's and the server's schema
// versions, and the maker's public key (DER) of the scripts' signatures.
void AtualizaBase(TDmConexaoSql& dm, TdmMySql& mysql, int versaoBanco, int versaoServidor,
                  const QByteArray& chavePublica, QWidget* dono);

// The conversion at start-up: runs it when pending; a failure is shown
// (the data stay as they were) and the program goes on.
void ConverteTurnosNaAbertura(TDmConexaoSql& dm);

}  // namespace zorv
