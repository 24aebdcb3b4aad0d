// Message boxes of the desktop program: topmost, brought to the front,
// owned by the active window, Portuguese buttons.
#pragma once

#include "mensagens.h"

namespace zorv {

class MensageiroQt : public Mensageiro {
public:
    void mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) override;
    bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) override;
    bool pergunta(IconeMensagem icone, const QString& titulo, const QString& texto, bool padraoSim) override;
    QString escolha(IconeMensagem icone, const QString& titulo, const QString& instrucao, const QString& texto,
                    const QStringList& botoes, const QString& padrao) override;
    bool aguarde(const QString& texto, const std::function<bool()>& espera) override;
};

}  // namespace zorv
