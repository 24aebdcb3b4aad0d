// A scheduler of the eSocial passes (servicos.h) that only answers what the
// test tells it: while it lives it is the program's (AgendaESocial::Atual),
// so the pauses, the requests and the labels of the screens and actions
// reach it. What is not set answers as a scheduler with no pass running.
#pragma once

#include "servicos.h"

#include <functional>

namespace zorv::teste {

class AgendaFalsa : public AgendaESocial {
public:
    std::function<bool(int limiteMs)> aoPausar;
    std::function<void()> aoRetomar;
    std::function<void(TipoPassagemESocial tipo, int intervaloMs)> aoArmar;
    std::function<void()> aoDesarmar;
    std::function<int(TipoPassagemESocial tipo)> aoEtiqueta;
    std::function<bool(int versao)> aoIniciar;

    bool Inicia(int versao) override { return aoIniciar ? aoIniciar(versao) : false; }
    bool Encerra(int) override {
        encerrada_ = true;
        return true;
    }
    bool encerrada() const override { return encerrada_; }
    bool pausarEAguardar(int limiteMs) override {
        ++pausas_;
        return aoPausar ? aoPausar(limiteMs) : true;
    }
    void retomar() override {
        if (pausas_ > 0) --pausas_;
        if (aoRetomar) aoRetomar();
    }
    bool pausada() const override { return pausas_ > 0; }
    void arma(TipoPassagemESocial tipo, int intervaloMs) override {
        if (aoArmar) aoArmar(tipo, intervaloMs);
    }
    void desarma() override {
        if (aoDesarmar) aoDesarmar();
    }
    int etiqueta(TipoPassagemESocial tipo) const override { return aoEtiqueta ? aoEtiqueta(tipo) : 0; }

private:
    bool encerrada_ = false;
    int pausas_ = 0;
};

}  // namespace zorv::teste
