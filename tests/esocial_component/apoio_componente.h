// A component configured with the test PKI of scripts/pki_teste.sh (whose
// authority the local imitation of the web services trusts), its clock fixed
// at 15/09/2018 14:30:05, and the event fillers of fixed data.
#pragma once

#include "apoio_esocial.h"
#include "esocial_comp.h"
#include "eventos_fixos.h"
#include "eventos_trabalhador.h"

#include <functional>
#include <string>

namespace teste_esocial {

class ComponenteTeste : public ::testing::Test {
protected:
    void SetUp() override {
        configurar(comp, pki("empregador.pfx"), schemas.str(), salvar.str());
        comp.Configuracoes().Arquivos().Salvar = false;
        comp.Configuracoes().Geral().IdTransmissor = "11222333000181";
    }

    TS1000CollectionItem& s1000() {
        auto& i = comp.Eventos().Iniciais.S1000.Add();
        preencher(i.evtInfoEmpregador);
        return i;
    }
    TS2200CollectionItem& s2200(const std::string& cpf = "") {
        auto& i = comp.Eventos().NaoPeriodicos.S2200.Add();
        preencherAdmissaoCLT(i.EvtAdmissao);
        if (!cpf.empty()) i.EvtAdmissao.Trabalhador.CpfTrab = cpf;
        return i;
    }
    TS1010CollectionItem& s1010(const std::string& codigo) {
        auto& i = comp.Eventos().Tabelas.S1010.Add();
        preencher(i.EvtTabRubrica);
        i.EvtTabRubrica.InfoRubrica.ideRubrica.CodRubr = codigo;
        return i;
    }

    // The message of what `f` throws; "" when it throws nothing.
    static std::string erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    // A file's name in the save folder, or "" when absent.
    std::vector<std::string> arquivosSalvos() const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(salvar.caminho())) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    PastaSchemas schemas;
    PastaTemporaria salvar;
    TeSocialComp comp;
};

}  // namespace teste_esocial
