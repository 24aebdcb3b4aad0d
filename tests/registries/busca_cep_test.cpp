// The postal-code look-up with a fixed service (no network): the address a
// record takes, the municipality matched within its state, and what happens
// when nothing is found or the service fails. Then the municipality search
// by state and the service's JSON.
#include "teste_base.h"

#include "busca_cep.h"
#include "controlador_registro.h"
#include "mensagens.h"
#include "municipios.h"
#include "servico_cep_web.h"

namespace {

using zorv::CamposEndereco;
using zorv::EnderecoCep;
using zorv::teste::BancoTeste;

EnderecoCep paulista() {
    return {"Avenida", "Paulista", "de 612 a 1510 - lado par", "Bela Vista", "São Paulo", "SP", "01310100"};
}

class BuscaCep : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        servico.enderecos["01310100"] = {paulista()};
        servico.enderecos["88955000"] = {{"Rua", "Central", "", "Centro", "BOM JESUS", "SC", "88955000"}};
        servico.enderecos["11111111"] = {{"", "Rua Sem Tipo", "", "Centro", "Cidade Inexistente", "SP", "11111111"}};
    }
    // An accountant of Bom Jesus (PI) with an address of his own.
    void abreContador(zorv::ControladorRegistro& r, const QString& cep) {
        exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF, ENDERECO, BAIRRO, CEP) "
             "VALUES (7, 'JOANA', '111.444.777-35', 698, 'PI', 'RUA ANTIGA', 'VELHO', ?)",
             {cep});
        r.DefineConexao(db());
        r.DefineSql("select * \r\nfrom CONTABILISTAS\r\nwhere id_contabilista = :id_contabilista");
        r.DefineTabela("CONTABILISTAS");
        r.DefineChave({"ID_CONTABILISTA"});
        r.DefineParametro("id_contabilista", 7);
        ASSERT_TRUE(r.Abrir());
        ASSERT_TRUE(r.temRegistro());
    }
    zorv::ServicoCepFixo servico;
};

TEST_F(BuscaCep, EnderecoEncontradoPreencheOsCamposDeCadaTela) {
    struct Caso {
        const char* tela;
        CamposEndereco campos;
        QVariantMap esperado;
    };
    const Caso casos[] = {
        {"contador", CamposEndereco::Contador(),
         {{"ENDERECO", "Avenida Paulista"}, {"COMPLEMENTO", "de 612 a 1"}, {"BAIRRO", "Bela Vista"}, {"UF", "SP"},
          {"CEP", "01310-100"}, {"COD_MUNICIPIO", 3830}}},
        {"responsável", CamposEndereco::Responsavel(),
         {{"ENDERECO", "Avenida Paulista"}, {"BAIRRO", "Bela Vista"}, {"UF", "SP"}, {"CEP", "01310-100"},
          {"COD_MUNICIPIO", 3830}}},
        {"responsável pelo arquivo", CamposEndereco::RespArquivos(),
         {{"LOGRADOURO", "Avenida Paulista"}, {"COMPLEMENTO", "de 612 a 1510 - lado"}, {"BAIRRO", "Bela Vista"},
          {"UF", "SP"}, {"CEP", "01310-100"}, {"CMUCOD", 3830}}},
        {"sindicato", CamposEndereco::Sindicato(),
         {{"SINEND", "Avenida Paulista"}, {"SINBAI", "Bela Vista"}, {"SINCID", "São Paulo"}, {"SINEST", "SP"},
          {"SINCEP", "01310-100"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        zorv::GravadorDeMensagens gravador;
        const auto p = zorv::BuscaEnderecoPorCep(servico, db(), "01310-100", c.campos);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->valores, c.esperado);
        EXPECT_TRUE(gravador->registros.empty());
    }
    EXPECT_EQ(servico.consultas.first(), "01310100") << "the digits are asked for";
}

TEST_F(BuscaCep, MunicipioCasadoPelaUfENomeEmMaiusculas) {
    // "BOM JESUS" exists in PI, RN, PB, SC and RS: the address's state picks it.
    const auto p = zorv::BuscaEnderecoPorCep(servico, db(), "88955000", CamposEndereco::Responsavel());
    ASSERT_TRUE(p && p->municipio);
    EXPECT_EQ(p->municipio->codigo, 4352);
    EXPECT_EQ(p->municipio->nome, "Bom Jesus");
    EXPECT_EQ(p->valores.value("COD_MUNICIPIO"), 4352);
    EXPECT_EQ(p->valores.value("ENDERECO"), "Rua Central");

    // A town not in MUNICIPIOS fills the address but no code; a street
    // without type keeps its own name.
    const auto q = zorv::BuscaEnderecoPorCep(servico, db(), "11111-111", CamposEndereco::Responsavel());
    ASSERT_TRUE(q);
    EXPECT_FALSE(q->municipio);
    EXPECT_FALSE(q->valores.contains("COD_MUNICIPIO"));
    EXPECT_EQ(q->valores.value("ENDERECO"), "Rua Sem Tipo");
}

TEST_F(BuscaCep, RegistroRecebeOEnderecoOuFicaComoEstava) {
    zorv::ControladorRegistro r;
    abreContador(r, "01310-100");
    if (HasFatalFailure()) return;
    {
        zorv::GravadorDeMensagens gravador;
        ASSERT_TRUE(zorv::PreencheEnderecoPorCep(servico, r, CamposEndereco::Contador()));
        EXPECT_TRUE(r.editando());
        EXPECT_EQ(r.valor("ENDERECO").toString(), "Avenida Paulista");
        EXPECT_EQ(r.valor("COD_MUNICIPIO").toInt(), 3830);
        ASSERT_TRUE(r.Gravar());
        EXPECT_TRUE(gravador->registros.empty());
    }
    EXPECT_EQ(escalar("SELECT ENDERECO FROM CONTABILISTAS WHERE ID_CONTABILISTA = 7").toString(), "Avenida Paulista");
    EXPECT_EQ(escalar("SELECT UF FROM CONTABILISTAS WHERE ID_CONTABILISTA = 7").toString().trimmed(), "SP");
}

TEST_F(BuscaCep, SemResultadoAvisaEFalhaDoServicoDizPorque) {
    for (bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "service fails" : "nothing found");
        zorv::ServicoCepFixo vazio;
        vazio.falha = falha;
        zorv::ControladorRegistro r;
        abreContador(r, "99999-999");
        if (HasFatalFailure()) return;
        zorv::GravadorDeMensagens gravador;
        EXPECT_FALSE(zorv::PreencheEnderecoPorCep(vazio, r, CamposEndereco::Contador()));
        EXPECT_FALSE(r.editando());
        EXPECT_EQ(r.valor("ENDERECO").toString(), "RUA ANTIGA");
        EXPECT_EQ(r.valor("COD_MUNICIPIO").toInt(), 698);
        if (falha) {
            ASSERT_EQ(gravador->registros.size(), 1u);
            EXPECT_EQ(gravador->registros[0].texto, "Não foi possível consultar o CEP: Serviço de CEP indisponível.");
        } else {
            ASSERT_EQ(gravador->registros.size(), 1u);
            EXPECT_EQ(gravador->registros[0].titulo, "Informação");
            EXPECT_EQ(gravador->registros[0].texto, "Endereço não encontrado.");
        }
        r.Fechar();
        exec("DELETE FROM CONTABILISTAS WHERE ID_CONTABILISTA = 7");
    }
}

TEST_F(BuscaCep, MunicipiosDaUfEPosicaoAoDigitar) {
    {
        zorv::GravadorDeMensagens gravador;
        EXPECT_FALSE(zorv::MunicipiosDaUf(db(), "  "));
        ASSERT_EQ(gravador->registros.size(), 1u);
        EXPECT_EQ(gravador->registros[0].titulo, "Atenção");
        EXPECT_EQ(gravador->registros[0].texto, "Informe o estado");
    }
    // A quote in the typed state is a value, not SQL.
    const auto nenhum = zorv::MunicipiosDaUf(db(), "S'");
    ASSERT_TRUE(nenhum);
    EXPECT_TRUE(nenhum->empty());

    const auto sc = zorv::MunicipiosDaUf(db(), "sc");
    ASSERT_TRUE(sc);
    ASSERT_FALSE(sc->empty());
    EXPECT_EQ(sc->size(), size_t(escalar("SELECT COUNT(*) FROM MUNICIPIOS WHERE UF = 'SC'").toInt()));
    for (size_t i = 1; i < sc->size(); ++i) EXPECT_LE((*sc)[i - 1].nome, (*sc)[i].nome);
    const int bom = zorv::PosicaoPorInicio(*sc, "bom je");
    ASSERT_GE(bom, 0);
    EXPECT_EQ((*sc)[size_t(bom)].codigo, 4352);

    const auto sp = zorv::MunicipiosDaUf(db(), "SP");
    ASSERT_TRUE(sp);
    const int sao = zorv::PosicaoPorInicio(*sp, "SÃO PAULO");
    ASSERT_GE(sao, 0);
    EXPECT_TRUE((*sp)[size_t(sao)].nome.startsWith("São Paulo"));
    // Neither case nor accents matter, either way round.
    EXPECT_EQ(zorv::PosicaoPorInicio(*sp, "sao paulo"), sao);
    EXPECT_EQ(zorv::PosicaoPorInicio(*sp, "SAO PAULO"), sao);
    EXPECT_EQ(zorv::PosicaoPorInicio(*sp, "são paulo"), sao);
    EXPECT_EQ(zorv::PosicaoPorInicio(*sp, "sao paulx"), -1);
    EXPECT_EQ(zorv::NomeMunicipio(db(), 3830), "São Paulo");
}

TEST(ServicoCepWeb, LeARespostaDoServico) {
    const auto um = zorv::ServicoCepWeb::LeResposta(
        R"({"cep": "01310-100", "logradouro": "Avenida Paulista", "complemento": "de 612 a 1510 - lado par",
            "bairro": "Bela Vista", "localidade": "São Paulo", "uf": "SP", "ibge": "3550308"})");
    ASSERT_EQ(um.size(), 1u);
    EXPECT_EQ(um[0].logradouro, "Avenida Paulista");
    EXPECT_EQ(um[0].municipio, "São Paulo");
    EXPECT_EQ(um[0].cep, "01310100");
    EXPECT_TRUE(zorv::ServicoCepWeb::LeResposta(R"({"erro": true})").empty());
    EXPECT_TRUE(zorv::ServicoCepWeb::LeResposta(R"({"erro": "true"})").empty());
    EXPECT_THROW(zorv::ServicoCepWeb::LeResposta("<html>503</html>"), zorv::ErroServicoCep);
    // An address that does not answer is a failure, never "not found".
    zorv::ServicoCepWeb morto("http://127.0.0.1:1/%1", 2);
    EXPECT_THROW(morto.Busca("01310100"), zorv::ErroServicoCep);
    // ... whose reason is told in Portuguese.
    try {
        morto.Busca("01310100");
    } catch (const zorv::ErroServicoCep& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  "o serviço não aceitou a conexão; verifique a conexão com a internet.");
    }
}

}  // namespace
