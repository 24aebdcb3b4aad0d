// The shared group writers of the event base: ideEvento, ideEmpregador, the
// period, the mode, the worker and bond groups, the accident-insurance rates
// and the process groups, written straight into the event's writer.
#include <gtest/gtest.h>

#include "esocial_comp.h"
#include "evento.h"
#include "excecoes.h"

namespace {

using namespace zorv::esocial;

// An event that only lends its writer to the group writers.
class TEvtGrupos : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    bool GerarXML() override { return false; }
    const std::string& texto() const { return Gerador.ArquivoFormatoXML; }
};

class EsocialGrupos : public ::testing::Test {
protected:
    TeSocialComp comp;
    TEvtGrupos e{comp};

    std::string escrever(const std::function<void()>& f) {
        e.Gerador.Limpar();
        f();
        return e.texto();
    }
};

TEST_F(EsocialGrupos, InscricaoDoEmpregadorPeloTipo) {
    TIdeEmpregador emp;
    emp.NrInsc = "11222333000181";
    EXPECT_EQ(escrever([&] { e.GerarIdeEmpregador(emp); }),
              "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>");
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty());

    comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::teOrgaoPublico;
    EXPECT_EQ(escrever([&] { e.GerarIdeEmpregador(emp); }),
              "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>");

    // An individual: the whole CPF, shorter than the 14 characters of the writer.
    comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaFisica;
    emp.TpInsc = tpTpInsc::tiCPF;
    emp.NrInsc = "52998224725";
    EXPECT_EQ(escrever([&] { e.GerarIdeEmpregador(emp); }),
              "<ideEmpregador><tpInsc>2</tpInsc><nrInsc>52998224725</nrInsc></ideEmpregador>");
    ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1u);
    EXPECT_NE(e.Gerador.ListaDeAlertas[0].find("Tamanho menor que o mínimo permitido [52998224725]"),
              std::string::npos);

    // A federal public body writes its whole 14-digit number.
    comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::teOrgaoPublicoExecutivoFederal;
    emp.TpInsc = tpTpInsc::tiCNPJ;
    emp.NrInsc = "00394460000141";
    EXPECT_EQ(escrever([&] { e.GerarIdeEmpregador(emp); }),
              "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>00394460000141</nrInsc></ideEmpregador>");

    // A CNPJ-type employer with a number that is no CNPJ is refused, never cut.
    comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaJuridica;
    emp.NrInsc = "52998224725";
    try {
        escrever([&] { e.GerarIdeEmpregador(emp); });
        ADD_FAILURE() << "aceitou";
    } catch (const EeSocialException& ex) {
        EXPECT_STREQ(ex.what(), "Inscrição do empregador inválida para o tipo informado: 52998224725");
    }
    EXPECT_EQ(e.texto(), "");
}

TEST_F(EsocialGrupos, IdeEventoComESemRetificacao) {
    TIdeEvento2 ide;
    ide.TpAmb = TpTpAmb::taProducaoRestrita;
    ide.VerProc = "7.2.0";
    ide.NrRecibo = "1.2.0000000000000000001";
    const std::string comum = "<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>7.2.0</verProc>";

    EXPECT_EQ(escrever([&] { e.GerarIdeEvento2(ide); }), "<ideEvento><indRetif>1</indRetif>" + comum + "</ideEvento>");
    ide.indRetif = tpIndRetificacao::ireRetificacao;
    EXPECT_EQ(escrever([&] { e.GerarIdeEvento2(ide); }),
              "<ideEvento><indRetif>2</indRetif><nrRecibo>1.2.0000000000000000001</nrRecibo>" + comum +
                  "</ideEvento>");
    EXPECT_EQ(escrever([&] { e.GerarIdeEvento2(ide, false, false); }),
              "<nrRecibo>1.2.0000000000000000001</nrRecibo>" + comum);
    EXPECT_EQ(escrever([&] { e.GerarIdeEvento(ide); }), "<ideEvento>" + comum + "</ideEvento>");
    ide.VerProc.clear();
    EXPECT_EQ(escrever([&] { e.GerarIdeEvento(ide, false); }), "<tpAmb>2</tpAmb><procEmi>1</procEmi><verProc/>");
}

TEST_F(EsocialGrupos, PeriodoModoTrabalhadorEVinculo) {
    TIdePeriodo p;
    EXPECT_EQ(escrever([&] { e.GerarIdePeriodo(p); }), "<idePeriodo><iniValid/></idePeriodo>");
    p.IniValid = "2018-09";
    p.FimValid = "2019-12";
    EXPECT_EQ(escrever([&] { e.GerarIdePeriodo(p, "novaValidade"); }),
              "<novaValidade><iniValid>2018-09</iniValid><fimValid>2019-12</fimValid></novaValidade>");

    EXPECT_EQ(escrever([&] {
                  for (TModoLancamento m : {TModoLancamento::mlInclusao, TModoLancamento::mlAlteracao,
                                            TModoLancamento::mlExclusao}) {
                      e.GerarModoAbertura(m);
                      e.GerarModoFechamento(m);
                  }
              }),
              "<inclusao></inclusao><alteracao></alteracao><exclusao></exclusao>");

    TideTrabalhador t;
    t.cpfTrab = "52998224725";
    EXPECT_EQ(escrever([&] { e.GerarIdeTrabalhador(t); }),
              "<ideTrabalhador><cpfTrab>52998224725</cpfTrab></ideTrabalhador>");
    EXPECT_EQ(escrever([&] { e.GerarIdeTrabalhador(t, false); }), "<cpfTrab>52998224725</cpfTrab>");

    // nisTrab may be missing only for the categories 901, 903 and 904; the
    // category itself is never written (the contract change has no codCateg).
    const struct {
        int codCateg;
        const char* esperado;
    } vinculos[] = {
        {0, "<ideVinculo><cpfTrab>52998224725</cpfTrab><nisTrab/></ideVinculo>"},
        {101, "<ideVinculo><cpfTrab>52998224725</cpfTrab><nisTrab/></ideVinculo>"},
        {901, "<ideVinculo><cpfTrab>52998224725</cpfTrab></ideVinculo>"},
        {903, "<ideVinculo><cpfTrab>52998224725</cpfTrab></ideVinculo>"},
        {904, "<ideVinculo><cpfTrab>52998224725</cpfTrab></ideVinculo>"},
        {902, "<ideVinculo><cpfTrab>52998224725</cpfTrab><nisTrab/></ideVinculo>"},
    };
    for (const auto& c : vinculos) {
        TIdeVinculo v;
        v.cpfTrab = "52998224725";
        v.codCateg = c.codCateg;
        EXPECT_EQ(escrever([&] { e.GerarIdeVinculo(v); }), c.esperado) << c.codCateg;
    }
    TIdeVinculo v;
    v.cpfTrab = "52998224725";
    v.nisTrab = "12345678901";
    v.matricula = "MAT-0001";
    EXPECT_EQ(escrever([&] { e.GerarIdeVinculo(v); }),
              "<ideVinculo><cpfTrab>52998224725</cpfTrab><nisTrab>12345678901</nisTrab>"
              "<matricula>MAT-0001</matricula></ideVinculo>");
}

TEST_F(EsocialGrupos, AliquotasDoSeguroDeAcidente) {
    TIdeEmpregador cnpj;
    TIdeEmpregador cpf;
    cpf.TpInsc = tpTpInsc::tiCPF;
    TAliqGilRat a;
    a.AliqRat = tpAliqRat::arat3;

    // Zero rates and process groups never read are left out.
    EXPECT_EQ(escrever([&] { e.GerarAliqGilRat(cnpj, a); }), "<aliqGilrat><aliqRat>3</aliqRat></aliqGilrat>");
    EXPECT_FALSE(a.has_ProcAdmJudRat());
    EXPECT_FALSE(a.has_ProcAdmJudFap());

    a.Fap = zorv::Moeda::deBruto(5000);            // 0.5000
    a.AliqRatAjust = zorv::Moeda::deBruto(15000);  // 3% x 0.5 = 1.5000
    EXPECT_EQ(escrever([&] { e.GerarAliqGilRat(cnpj, a); }),
              "<aliqGilrat><aliqRat>3</aliqRat><fap>0.5000</fap><aliqRatAjust>1.5000</aliqRatAjust></aliqGilrat>");
    EXPECT_EQ(escrever([&] { e.GerarAliqGilRat(cpf, a); }), "<aliqGilrat><aliqRat>3</aliqRat></aliqGilrat>");
    TIdeEmpregador caepf;
    caepf.TpInsc = tpTpInsc::tiCAEPF;
    EXPECT_EQ(escrever([&] { e.GerarAliqGilRat(caepf, a); }), "<aliqGilrat><aliqRat>3</aliqRat></aliqGilrat>");

    // Read once, a process group is written; a codSusp of blanks is not.
    a.Fap = zorv::Moeda();
    a.AliqRatAjust = zorv::Moeda();
    a.ProcAdmJudRat().tpProc = tpTpProc::tpJudicial;
    a.ProcAdmJudRat().nrProc = "00012345620184036100";
    a.ProcAdmJudRat().codSusp = "  \t ";
    a.ProcAdmJudFap().nrProc = "123";
    a.ProcAdmJudFap().codSusp = " 77 ";
    EXPECT_EQ(escrever([&] { e.GerarAliqGilRat(cnpj, a, "aliqGilrat"); }),
              "<aliqGilrat><aliqRat>3</aliqRat>"
              "<procAdmJudRat><tpProc>2</tpProc><nrProc>00012345620184036100</nrProc></procAdmJudRat>"
              "<procAdmJudFap><tpProc>1</tpProc><nrProc>123</nrProc><codSusp>77</codSusp></procAdmJudFap>"
              "</aliqGilrat>");
}

TEST_F(EsocialGrupos, ProcessoGenerico) {
    TProcesso p;
    p.nrProc = std::string(21, '9');
    p.codSusp = "   ";
    EXPECT_EQ(escrever([&] { e.GerarProcessoGenerico("ideProcessoIRRF", p); }),
              "<ideProcessoIRRF><nrProc>" + std::string(21, '9') + "</nrProc></ideProcessoIRRF>");
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.empty());
    p.codSusp = "5";
    EXPECT_EQ(escrever([&] { e.GerarProcessoGenerico("ideProcessoIRRF", p); }),
              "<ideProcessoIRRF><nrProc>" + std::string(21, '9') + "</nrProc><codSusp>5</codSusp></ideProcessoIRRF>");
    EXPECT_EQ(escrever([&] { e.GerarProcessoGenerico("ideProcessoFGTS", p, false); }),
              "<ideProcessoFGTS><nrProc>" + std::string(21, '9') + "</nrProc></ideProcessoFGTS>");
}

TEST(EsocialGruposModelo, GruposNovosEOpcionais) {
    TAliqGilRat a;
    const TAliqGilRat& leitura = a;
    EXPECT_EQ(leitura.lerProcAdmJudRat(), nullptr);  // a const read creates nothing
    EXPECT_FALSE(a.has_ProcAdmJudRat());
    TProcAdmJudRat& p = a.ProcAdmJudRat();
    EXPECT_TRUE(a.has_ProcAdmJudRat());
    EXPECT_EQ(&a.ProcAdmJudRat(), &p);
    EXPECT_EQ(p.tpProc, tpTpProc::tpAdministrativo);
    EXPECT_EQ(p.nrProc, "");
    EXPECT_TRUE(a.Fap == zorv::Moeda());

    TIdeEvento2 ide;
    EXPECT_EQ(ide.TpAmb, TpTpAmb::taProducao);
    EXPECT_EQ(ide.indRetif, tpIndRetificacao::ireOriginal);
    TIdeEmpregador emp;
    EXPECT_FALSE(emp.OrgaoPublico);
    EXPECT_EQ(emp.TpInsc, tpTpInsc::tiCNPJ);

    THorarioIntervaloCollection lista;
    THorarioIntervaloCollectionItem& primeiro = lista.Add();
    primeiro.durInterv = 60;
    for (int i = 0; i < 200; ++i) lista.Add();
    EXPECT_EQ(lista.Count(), 201u);
    EXPECT_EQ(&lista[0], &primeiro);
    EXPECT_EQ(lista.Items(0).durInterv, 60);
    EXPECT_EQ(lista[1].tpInterv, tpTpIntervalo::tinHorarioFixo);
}

}  // namespace
