// A dialog with a run on a worker thread: Esc and the window's close do
// nothing while the run goes on, so the screen never goes away under it.
#pragma once

#include <QDialog>

class QCloseEvent;

namespace zorv {

class ExecucaoThread;

class DialogoComExecucao : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool emExecucao() const;

    ExecucaoThread* execucao_ = nullptr;  // the screen's run, when it has one
};

}  // namespace zorv
