// "Backup": the window over TBackupBanco. Page "Efetuar backup e restaurar"
// with the log, the option group, the status label and the bottom panel;
// page "Backups efetuados" with the SI_BACKUP grid; the hidden warning
// panel that asks for CONTINUAR before a restore over the database (a
// restore into a new file needs none: it overwrites nothing). The service
// work runs on a worker thread while the bar moves in marquee style.
#pragma once

#include "backup_banco.h"

#include <QDialog>
#include <QDateTime>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTabWidget;
class QTableView;

namespace zorv {

class TFrmBackup : public QDialog {
    Q_OBJECT
public:
    // `executor`: empty for a worker thread per job.
    explicit TFrmBackup(TDmConexaoSql& dm, QWidget* parent = nullptr, Executor executor = {});
    ~TFrmBackup() override;

    QString v_LoginUsuario;

    // The file dialogs (replaceable in tests): the chosen file, empty when
    // cancelled.
    std::function<QString(const QString& sugestao)> escolheArquivoBackup;
    std::function<QString()> escolheArquivoRestauracao;
    // The new database file of "RESTAURAR em novo arquivo".
    std::function<QString(const QString& sugestao)> escolheNovoBanco;
    // The clock of the default file name.
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    TBackupBanco& logica() { return *logica_; }

    // The controls, by their names.
    QTabWidget* Paginas = nullptr;
    QPlainTextEdit* mmo_bk = nullptr;
    QRadioButton* RdgGerar = nullptr;
    QRadioButton* RdgRestaurar = nullptr;
    QRadioButton* RdgRestaurarNovo = nullptr;
    QLabel* lbl_status = nullptr;
    QPushButton* BtSair = nullptr;
    QPushButton* BtnBackup = nullptr;
    QProgressBar* PB = nullptr;
    QCheckBox* ChkLog = nullptr;
    QTableView* GrdBackups = nullptr;
    QFrame* PnlAviso = nullptr;
    QLineEdit* edt_comando = nullptr;
    QPushButton* BtnSairC = nullptr;
    QPushButton* BtnConfirmar = nullptr;

    // "Gerar Backup" / "Restaurar Backup" pressed.
    void BtnBackupClick();
    void BtnConfirmarClick();
    // The name offered for a new database file.
    QString SugestaoNovoBanco() const;
    // The backup's proposed file: "Backup_Corvanta_..." in the user's
    // documents folder (the name alone for a database on a server).
    QString SugestaoBackup() const;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void atualiza();
    void abreGrade();
    void fechaGrade();

    TDmConexaoSql& dm_;
    std::unique_ptr<TBackupBanco> logica_;
    QSqlQueryModel* modelo_ = nullptr;
    QString arquivoRestauracao_;
    bool mostrado_ = false;
    bool ocupadoAntes_ = false;
};

}  // namespace zorv
