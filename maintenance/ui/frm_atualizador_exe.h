// "Atualizador de sistema": the instructions, "Baixar versão da internet"
// (a second press while connected stops the download), the bar and the
// status bar of three panels (remaining time, speed, the connection's
// state), over AtualizadorPrograma.
#pragma once

#include "atualizador_exe.h"
#include "servicos.h"
#include "transferencia_ftp.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace zorv {

class TFrmAtualizadorExe : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAtualizadorExe(TDmConexaoSql& dm, QWidget* parent = nullptr);

    // Set by the caller before Execute.
    QString pHost, pUserName, pPassword, pDirFtp, pArquivo, vVersao;

    // Turns pArquivo into lower case, shows the window modally and returns
    // its result.
    int Execute();

    AtualizadorPrograma& logica() { return logica_; }

    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnBaixar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* Sb = nullptr;
    QLabel* Painel[3] = {nullptr, nullptr, nullptr};

    // The button's press (what a click runs).
    AtualizadorPrograma::Resultado Baixar();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void passaCampos();

    TransferenciaFtp ftp_;
    AtualizadorPrograma logica_;
};

// Opens "TFrmAtualizadorExe", "TFrmAtualizaRelatoriosZip" or
// "TFrmAtualizaESocialSchema" over `dono` with the download server's
// settings of SI_PARAMETROS (deciphered with the key of "Config.ini"); false
// for another name. The program updater takes the new version from
// `p.descricao` (set by the update check, which also fixes the server folder
// "../downloads/zederare"; the main window's action uses Ftp_Dir when it is
// set). The report and schema updaters run without their window when
// `p.mostraForm` is unset.
bool AbreTelaAtualizador(const QString& tela, const ParametrosTela& p, TDmConexaoSql* dm, QWidget* dono);

}  // namespace zorv
