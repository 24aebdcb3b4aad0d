#include "cadaux.h"

#include "mensagens.h"

namespace zorv {

bool AcoesCadAux::Incluir() {
    if (!dados_) return false;
    dados_->vIncluir = true;
    const bool ok = dados_->Insere();
    dados_->vIncluir = false;
    return ok;
}

bool AcoesCadAux::Alterar() {
    if (!dados_ || dados_->editando()) return false;
    if (!dados_->temRegistro()) {
        MostraInformacao(QStringLiteral("Selecione o registro a ser alterado."));
        return false;
    }
    return dados_->Edita();
}

bool AcoesCadAux::Gravar() {
    if (!dados_ || !dados_->editando()) return false;
    if (!dados_->VerificaCamposBranco()) return false;
    return dados_->Posta();
}

bool AcoesCadAux::Cancelar() {
    if (!dados_ || !dados_->editando()) return false;
    const QString pergunta = dados_->estado() == EstadoRegistro::Alterando
                                 ? QStringLiteral("Cancela a alteração dos dados?")
                                 : QStringLiteral("Cancela a inclusão dos dados?");
    if (!Confirma(pergunta, false)) return false;
    dados_->CancelaEdicao();
    emit dados_->focoEmIncluir();
    return true;
}

bool AcoesCadAux::Excluir() {
    if (!dados_ || dados_->editando()) return false;
    if (!dados_->temRegistro()) {
        MostraInformacao(QStringLiteral("Selecione o registro a ser excluído."));
        return false;
    }
    if (!Confirma(QStringLiteral("Deseja realmente excluir este registro?"), false)) return false;
    return dados_->Exclui();
}

ControladorRegistro::Botoes AcoesCadAux::botoes() const {
    const bool edita = dados_ && dados_->editando();
    return ControladorRegistro::Botoes{!edita, !edita, edita, edita, !edita, !edita, !edita, !edita};
}

}  // namespace zorv
