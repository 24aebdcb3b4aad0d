// The event base: identifier, header and footer.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "apoio_esocial.h"

namespace {

using namespace teste_esocial;

// An event that writes nothing of its own; enough to reach the base.
class TEventoVazio : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    bool GerarXML() override { return false; }
};

const DataHora kEmissao = DataHora::dataHora(2018, 9, 15, 14, 30, 5);

TEST(EsocialIdentificador, Tabela) {
    struct Caso {
        TEmpregador tipo;
        const char* inscricao;
        int sequencial;
        const char* esperado;
    } casos[] = {
        // CNPJ root, six zeros, date-time, sequence
        {TEmpregador::tePessoaJuridica, "11222333000181", 1, "ID1112223330000002018091514300500001"},
        {TEmpregador::teOrgaoPublico, "11222333000181", 2, "ID1112223330000002018091514300500002"},
        // natural person: the CPF and three zeros, type digit 2
        {TEmpregador::tePessoaFisica, "52998224725", 1, "ID2529982247250002018091514300500001"},
        // federal bodies: the whole CNPJ
        {TEmpregador::teOrgaoPublicoExecutivoFederal, "11222333000181", 1, "ID1112223330001812018091514300500001"},
        {TEmpregador::teOrgaoPublicoAutonomoFederal, "11222333000181", 7, "ID1112223330001812018091514300500007"},
        // only the last five digits of a longer sequence
        {TEmpregador::tePessoaJuridica, "11222333000181", 123456, "ID1112223330000002018091514300523456"},
        // an 11-digit number of a legal person: type 2 and its first 8 digits
        {TEmpregador::tePessoaJuridica, "52998224725", 1, "ID2529982240000002018091514300500001"},
        // the length counts the text as given: a formatted CNPJ is type 2
        {TEmpregador::tePessoaJuridica, "11.222.333/0001-81", 1, "ID2112223000000002018091514300500001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        TeSocialComp comp;
        comp.Configuracoes().Geral().TipoEmpregador = c.tipo;
        TEventoVazio e(comp);
        const std::string id = e.GerarChaveEsocial(kEmissao, c.inscricao, c.sequencial);
        EXPECT_EQ(id, c.esperado);
        EXPECT_EQ(id.size(), 36u);
    }
}

TEST(EsocialIdentificador, PredefinidoESorteado) {
    TeSocialComp comp;
    comp.SorteioSequencial = [] { return 4321; };
    TEventoVazio e(comp);
    e.Id = "ID1999999990000002000010100000099999";  // 36 characters: kept
    EXPECT_EQ(e.GerarChaveEsocial(kEmissao, "11222333000181", 1), e.Id);
    e.Id = "ID123";  // shorter: a new one, with the drawn sequence
    EXPECT_EQ(e.GerarChaveEsocial(kEmissao, "11222333000181", 0), "ID1112223330000002018091514300504321");
}

// 10,000 events of one company in one second all get different identifiers
// with the layout ID, type, 14 inscription digits, 14 date-time digits and 5
// sequence digits.
TEST(EsocialIdentificador, UnicosEmUmSegundo) {
    TeSocialComp comp;
    const std::regex forma("ID1" "11222333000000" "20180915143005" "[0-9]{5}");
    std::set<std::string> vistos;
    for (int i = 0; i < 10000; ++i) {
        TEventoVazio e(comp);
        const std::string id = e.GerarChaveEsocial(kEmissao, "11222333000181", 0);
        ASSERT_TRUE(std::regex_match(id, forma)) << id;
        ASSERT_TRUE(vistos.insert(id).second) << "repetido: " << id;
    }
}

// Whatever the random source gives, two events never share an identifier:
// a constant source and a repeated explicit sequence still give new ones.
TEST(EsocialIdentificador, ColisaoSorteiaDeNovo) {
    TeSocialComp comp;
    comp.SorteioSequencial = [] { return 7; };
    std::set<std::string> vistos;
    for (int i = 0; i < 5; ++i) {
        TEventoVazio sorteado(comp), fixo(comp);
        EXPECT_TRUE(vistos.insert(sorteado.GerarChaveEsocial(kEmissao, "11222333000181", 0)).second);
        EXPECT_TRUE(vistos.insert(fixo.GerarChaveEsocial(kEmissao, "11222333000181", 3)).second);
    }
    EXPECT_TRUE(vistos.count("ID1112223330000002018091514300500007"));
    EXPECT_TRUE(vistos.count("ID1112223330000002018091514300500003"));
    // Another second is another identifier space; a cleared component too.
    TEventoVazio outroSegundo(comp);
    EXPECT_EQ(outroSegundo.GerarChaveEsocial(DataHora::dataHora(2018, 9, 15, 14, 30, 6), "11222333000181", 3),
              "ID1112223330000002018091514300600003");
    comp.LimparIdentificadores();
    TEventoVazio limpo(comp);
    EXPECT_EQ(limpo.GerarChaveEsocial(kEmissao, "11222333000181", 3), "ID1112223330000002018091514300500003");
}

TEST(EsocialEventoBase, CabecalhoERodape) {
    TeSocialComp comp;
    TEventoVazio e(comp);
    e.VersaoDF = TVersaoeSocial::ve02_04_02;
    e.GerarCabecalho("evtAdmissao");
    e.GerarRodape();
    const std::string ns = "http://www.esocial.gov.br/schema/evt/evtAdmissao/v02_04_02";
    EXPECT_EQ(e.Gerador.ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><eSocial xmlns=\"" + ns + "\"></eSocial>");
    EXPECT_EQ(comp.SSL().NameSpaceURI, ns);
    EXPECT_EQ(e.Gerador.Opcoes.NivelIdentacao, 0);
}

// Writing an event twice keeps its identifier and writes one document.
TEST(EsocialEventoBase, GerarDuasVezes) {
    PastaSchemas schemas;
    PastaTemporaria salvar;
    TeSocialComp comp;
    configurar(comp, fixture("pki/empregador.pfx"), schemas.str(), salvar.str());
    comp.Configuracoes().Arquivos().Salvar = false;
    TEvtRubricaTeste e(comp);
    e.Sequencial = 1;
    ASSERT_TRUE(e.GerarXML());
    EXPECT_EQ(e.Id, kIdFixo);
    const std::string primeiro = e.XML();
    comp.Relogio = [] { return DataHora::dataHora(2019, 1, 1, 0, 0, 0); };
    ASSERT_TRUE(e.GerarXML());
    EXPECT_EQ(e.Id, kIdFixo);
    EXPECT_EQ(e.XML(), primeiro);
    EXPECT_EQ(contar(e.XML(), "<eSocial"), 1u);
}

}  // namespace
