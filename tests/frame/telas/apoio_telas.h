// Helpers of the screen-part tests: a widget application on the offscreen
// platform, and a message recorder that also keeps which button each
// question had as default.
#pragma once

#include "mensagens.h"

#include <QApplication>

#include <memory>
#include <vector>

#include "teste_widgets.h"

namespace zorv::teste {

class GravadorComPadrao : public MensageiroGravador {
public:
    bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) override {
        padroes.push_back(padraoSim);
        return MensageiroGravador::pergunta(titulo, texto, padraoSim);
    }
    std::vector<bool> padroes;  // the default answer of each question
};

// Installs a GravadorComPadrao for a scope.
class Mensagens {
public:
    Mensagens() : g_(std::make_shared<GravadorComPadrao>()), anterior_(InstalaMensageiro(g_)) {}
    ~Mensagens() { InstalaMensageiro(anterior_); }
    GravadorComPadrao* operator->() { return g_.get(); }
    GravadorComPadrao& operator*() { return *g_; }

private:
    std::shared_ptr<GravadorComPadrao> g_;
    std::shared_ptr<Mensageiro> anterior_;
};

}  // namespace zorv::teste
