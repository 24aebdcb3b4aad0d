#include "dialogo_execucao.h"

#include "execucao_thread.h"

#include <QCloseEvent>

namespace zorv {

bool DialogoComExecucao::emExecucao() const { return execucao_ && execucao_->executando(); }

void DialogoComExecucao::reject() {
    if (emExecucao()) return;
    QDialog::reject();
}

void DialogoComExecucao::closeEvent(QCloseEvent* e) {
    if (emExecucao()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

}  // namespace zorv
