#include "arquivos_rescisao_aba.h"

#include "controle_rescisao.h"
#include "frm_calculo_data_grrf.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

namespace zorv {

namespace {

template <class T>
const T* controle(const QWidget* tela, const char* nome) {
    return tela ? tela->findChild<const T*>(QString::fromLatin1(nome)) : nullptr;
}

QDate data(const QWidget* tela, const char* nome) {
    const auto* e = controle<QLineEdit>(tela, nome);
    return e ? QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

// "1.234,56" as typed in the tab (0 when it is not an amount: the button
// refuses it before the request is made).
Moeda valor(const QWidget* tela, const char* nome) {
    const auto* e = controle<QLineEdit>(tela, nome);
    return e ? rescisao::ValorDoCampo(e->text()).value_or(Moeda{}) : Moeda{};
}

int dias(const QWidget* tela, const char* nome) {
    const auto* s = controle<QSpinBox>(tela, nome);
    return s ? s->value() : 0;
}

// The hourglass while a file is made.
void ampulheta(bool ligada) {
    if (ligada) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

}  // namespace

grrf::Pedido PedidoGrrfDaAba(const QWidget* tela, int idFuncionario, int ano, int mes) {
    grrf::Pedido p;
    p.idFuncionario = idFuncionario;
    p.ano = ano;
    p.mes = mes;
    // The reason's item begins with its two-digit code.
    if (const auto* m = controle<QComboBox>(tela, "JvCBMotivo")) p.motivo = m->currentText().left(2).trimmed().toInt();
    if (const auto* t = controle<QComboBox>(tela, "jvCBTipoAviso"))
        p.aviso = static_cast<TipoAviso>(std::max(0, t->currentIndex()));
    p.dataAviso = data(tela, "jvDTAviso");
    p.afastamento = data(tela, "jvDTAfasta");
    p.pagamento = data(tela, "jvDTPagto");
    p.saldoFgts = valor(tela, "jvVlrFgts");
    return p;
}

void BtnGRRFClick(QWidget* tela, QSqlDatabase db, int idFuncionario, int ano, int mes) {
    if (idFuncionario <= 0) return;
    if (auto* e = tela ? tela->findChild<QLineEdit*>(QStringLiteral("jvVlrFgts")) : nullptr;
        e && !rescisao::ValorDoCampo(e->text())) {
        MostraAviso(rescisao::SaldoFgtsInvalido());
        e->setFocus();
        return;
    }
    grrf::Executa(
        db, PedidoGrrfDaAba(tela, idFuncionario, ano, mes), PastaArquivosFolha(),
        [tela](const QDate& proposta) { return TFrmCalculo_DataGrrf::Pergunta(tela, proposta); }, ampulheta);
}

void SEGUROClick(QWidget* tela, QSqlDatabase db, int idFuncionario, int ano, int mes) {
    if (idFuncionario <= 0) return;
    seguro::Executa(db, {idFuncionario, ano, mes, dias(tela, "jvDiasAvisoInden")}, PastaArquivosFolha(), ampulheta);
}

}  // namespace zorv
