#include "campo_valor.h"

#include "formato_exibicao.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QLineEdit>

namespace zorv {

bool LeValorDoCampo(QLineEdit* e, const QString& campo, Moeda& valor, int casas) {
    const auto v = ValorDigitado(e->text(), casas);
    if (!v) {
        MostraAviso(TextoValorInvalido(campo));
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        return false;
    }
    valor = *v;
    return true;
}

}  // namespace zorv
