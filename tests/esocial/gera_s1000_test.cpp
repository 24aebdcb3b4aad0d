// The employer event: the company's registration in inclusion, alteration
// and exclusion modes, the exemption group of class 80, the contact from the
// person responsible for eSocial, the maker's group, the situation from the
// first establishment by inscription, and the registry values that fail the
// event instead of reaching the government.
#include "apoio_geradores.h"
#include "excecoes.h"
#include "gera_s1000.h"
#include "pendencias_esocial.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class GeraS1000 : public GeradoresTeste {
protected:
    void SetUp() override {
        GeradoresTeste::SetUp();
        if (HasFatalFailure()) return;
        casaOriginal = SoftwareHouseESocial();
        SoftwareHouseESocial() = {"11222333000181", "Casa de Sistemas Teste Ltda", "Beatriz Lima", "4130304040",
                                  "suporte@casateste.com.br"};
    }
    void TearDown() override {
        SoftwareHouseESocial() = casaOriginal;
        GeradoresTeste::TearDown();
    }

    bool gera(TGeraS1000& g, TModoLancamento modo = TModoLancamento::mlInclusao) {
        prepara(g, empresa, modo);
        return g.GeraRegistro();
    }
    std::size_t eventos() { return comp.Eventos().Iniciais.S1000.Count(); }
    TevtInfoEmpregador& evento() { return comp.Eventos().Iniciais.S1000[0].evtInfoEmpregador; }
    void isenta() {
        exec("update empresas set esocial_class_trib = '80', esocial_ise_lei = 'Portaria MDS 123/2024', "
             "esocial_ise_numero = 'CEBAS-2024-0042', esocial_ise_dtemis = '2024-03-10', "
             "esocial_ise_dtvenc = '2027-03-09' where id_empresa = ?",
             {empresa});
    }

    DadosSoftwareHouse casaOriginal;
};

TEST_F(GeraS1000, InclusaoEAlteracaoValidamERegistramLinha) {
    // Never scheduled: a deadline and a late phase change nothing.
    exec("update fo_es_tabela_prazo set prazo_qtde = 5 where eventos_cod = 'S1000'");
    exec("insert into log_es_tables (id, table_name, operation, date_time, user_name) "
         "values (700, 'EMPRESAS', 'U', current_timestamp, 'SYSDBA')");
    for (TModoLancamento modo : {TModoLancamento::mlInclusao, TModoLancamento::mlAlteracao}) {
        const bool alteracao = modo == TModoLancamento::mlAlteracao;
        SCOPED_TRACE(alteracao ? "alteração" : "inclusão");
        comp.Eventos().Clear();
        TGeraS1000 g;
        g.fTpProcesso = 4;
        ASSERT_TRUE(gera(g, modo)) << g.erro().toStdString();
        ASSERT_EQ(eventos(), 1u);
        TevtInfoEmpregador& e = evento();
        EXPECT_EQ(e.ModoLancamento, modo);
        EXPECT_EQ(e.Sequencial, g.fSequencia);
        EXPECT_EQ(e.ideEvento.TpAmb, TpTpAmb::taProducaoRestrita);
        EXPECT_EQ(e.ideEmpregador.NrInsc, "27384615000115");
        EXPECT_EQ(e.infoEmpregador.idePeriodo.IniValid, "2018-01");
        const TInfoCadastro& c = e.infoEmpregador.infoCadastro();
        EXPECT_EQ(c.NmRazao, "Exemplo Comércio de Informática Ltda");
        EXPECT_EQ(c.ClassTrib, TpClassTrib::ct99);
        EXPECT_EQ(c.NatJurid, "2062");
        EXPECT_EQ(c.IndEntEd, tpSimNao::tpNao);
        EXPECT_EQ(c.IndEtt, tpSimNao::tpNao);
        EXPECT_FALSE(c.has_DadosIsencao());
        EXPECT_EQ(c.Contato.NmCtt, "Ana Responsável");
        EXPECT_EQ(c.Contato.CpfCtt, "52601815906");
        EXPECT_EQ(c.Contato.FoneFixo, "4133221100");
        EXPECT_EQ(c.Contato.Email, "ana@exemplo.com.br");
        ASSERT_EQ(c.SoftwareHouse.Count(), 1u);
        EXPECT_EQ(c.SoftwareHouse[0].CnpjSoftHouse, "11222333000181");
        EXPECT_EQ(c.SoftwareHouse[0].NmRazao, "Casa de Sistemas Teste Ltda");
        EXPECT_EQ(c.SoftwareHouse[0].NmCont, "Beatriz Lima");
        EXPECT_EQ(c.SoftwareHouse[0].Telefone, "4130304040");
        EXPECT_EQ(c.SoftwareHouse[0].email, "suporte@casateste.com.br");
        EXPECT_TRUE(c.InfoComplementares.has_SituacaoPJ());
        EXPECT_FALSE(c.InfoComplementares.has_SituacaoPF());
        EXPECT_EQ(e.infoEmpregador.has_novaValidade(), alteracao);
        if (alteracao) {
            EXPECT_EQ(e.infoEmpregador.novaValidade().IniValid, "2026-11");
        }

        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.classe, "S1000");
        EXPECT_EQ(l.tabela, "EMPRESAS");
        EXPECT_EQ(l.campo, "ID_EMPRESA");
        EXPECT_EQ(l.idCampo, empresa);
        EXPECT_EQ(l.idItem, 1);  // COD_EMP
        EXPECT_EQ(l.status, "EN");
        EXPECT_EQ(l.sequencia, g.fSequencia);
        EXPECT_EQ(l.limite, 700);
        conferirOraculos(e, "evtInfoEmpregador");
    }
}

// The removal from restricted production goes as an inclusion in that
// environment, whatever the company's own; the stored class 80 still sends
// its exemption.
TEST_F(GeraS1000, ExclusaoVaiComoInclusaoNaProducaoRestrita) {
    isenta();
    TGeraS1000 g;
    prepara(g, empresa, TModoLancamento::mlExclusao);
    g.ftipoAmbiente = TpTpAmb::taProducao;
    ASSERT_TRUE(g.GeraRegistro()) << g.erro().toStdString();
    ASSERT_EQ(eventos(), 1u);
    TevtInfoEmpregador& e = evento();
    EXPECT_EQ(e.ModoLancamento, TModoLancamento::mlInclusao);
    EXPECT_EQ(e.ideEvento.TpAmb, TpTpAmb::taProducaoRestrita);
    EXPECT_EQ(e.infoEmpregador.infoCadastro().NmRazao, "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita");
    EXPECT_EQ(e.infoEmpregador.infoCadastro().ClassTrib, TpClassTrib::ct00);
    EXPECT_TRUE(e.infoEmpregador.infoCadastro().has_DadosIsencao());
    EXPECT_FALSE(e.infoEmpregador.has_novaValidade());
    EXPECT_EQ(linha(g.idRetorno()).status, "EN");
    conferirOraculos(e, "evtInfoEmpregador");
    const std::string xml = e.XML();
    EXPECT_NE(xml.find("<tpAmb>2</tpAmb>"), std::string::npos);
    EXPECT_NE(xml.find("<inclusao>"), std::string::npos);
    EXPECT_NE(xml.find("<classTrib>00</classTrib>"), std::string::npos);
}

TEST_F(GeraS1000, IsencaoDaClasse80) {
    isenta();
    TGeraS1000 g;
    ASSERT_TRUE(gera(g)) << g.erro().toStdString();
    const TInfoCadastro& c = evento().infoEmpregador.infoCadastro();
    EXPECT_EQ(c.ClassTrib, TpClassTrib::ct80);
    ASSERT_TRUE(c.has_DadosIsencao());
    const TDadosIsencao* d = c.lerDadosIsencao();
    EXPECT_EQ(d->IdeMinLei, "Portaria MDS 123/2024");
    EXPECT_EQ(d->NrCertif, "CEBAS-2024-0042");
    EXPECT_EQ(d->DtEmisCertif, DataHora::data(2024, 3, 10));
    EXPECT_EQ(d->DtVencCertif, DataHora::data(2027, 3, 9));
    conferirOraculos(evento(), "evtInfoEmpregador");
}

// Without a responsible person the contact goes empty, and the schema
// refuses it at signing: the clerk sees the refusal in the batch.
TEST_F(GeraS1000, SemResponsavelContatoVazio) {
    exec("update empresas set id_responsavel_esocial = null where id_empresa = ?", {empresa});
    TGeraS1000 g;
    ASSERT_TRUE(gera(g));
    const TContato& c = evento().infoEmpregador.infoCadastro().Contato;
    EXPECT_EQ(c.NmCtt, "");
    EXPECT_EQ(c.CpfCtt, "");
    EXPECT_EQ(c.FoneFixo, "");
    EXPECT_EQ(c.Email, "");
    try {
        evento().GerarXML();
        ADD_FAILURE() << "o schema aceitou o contato vazio";
    } catch (const EeSocialEventoException& e) {
        EXPECT_NE(std::string(e.what()).find("cpfCtt"), std::string::npos) << e.what();
    }
}

// The situation comes from the first establishment by inscription number,
// the employer from the head office. An employer who is a person sends no
// cooperative, builder or educational-entity indicator, so empty ones do not
// hold it back.
TEST_F(GeraS1000, SituacaoPelaPrimeiraInscricaoEEmpregadorPessoaFisica) {
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (-7, ?, 9, 'Produtor', 3, '012.345.678-90')",
         {empresa});
    {
        TGeraS1000 g;
        ASSERT_TRUE(gera(g));
        TevtInfoEmpregador& e = evento();
        EXPECT_EQ(e.ideEmpregador.TpInsc, tpTpInsc::tiCNPJ);
        EXPECT_EQ(e.ideEmpregador.NrInsc, "27384615000115");
        EXPECT_TRUE(e.infoEmpregador.infoCadastro().InfoComplementares.has_SituacaoPF());
        EXPECT_FALSE(e.infoEmpregador.infoCadastro().InfoComplementares.has_SituacaoPJ());
    }

    comp.Eventos().Clear();
    exec("update empresas set id_empresa_matriz = -7, esocial_ind_coop = null, esocial_ind_const = null, "
         "esocial_int_ent_ed = null where id_empresa = ?",
         {empresa});
    comp.Configuracoes().Geral().TipoEmpregador = TEmpregador::tePessoaFisica;
    TGeraS1000 g;
    ASSERT_TRUE(gera(g)) << g.erro().toStdString();
    EXPECT_EQ(evento().ideEmpregador.TpInsc, tpTpInsc::tiCPF);
    EXPECT_EQ(evento().ideEmpregador.NrInsc, "01234567890");
    conferirOraculos(evento(), "evtInfoEmpregador");
}

// A value the event cannot carry fails the event alone: nothing is posted,
// the row goes ER with the column to fix and, where the registry names it,
// the screen and field.
TEST_F(GeraS1000, DadoInvalidoFalhaOEvento) {
    const QString prefixo = QStringLiteral("Dado inválido para o evento S-1000: EMPRESAS.");
    struct Caso {
        const char* ajuste;
        bool isenta;
        QString mensagem;
    } casos[] = {
        {"esocial_ise_dtvenc = null", true, prefixo + "ESOCIAL_ISE_DTVENC = ''"},
        {"esocial_ise_dtemis = null", true, prefixo + "ESOCIAL_ISE_DTEMIS = ''"},
        {"esocial_ind_ett = ''", false,
         prefixo + "ESOCIAL_IND_ETT = '' - Empresa->Dados: Trabalho temporário (lei 6019/1974)"},
        {"esocial_int_ent_ed = null", false,
         prefixo + "ESOCIAL_INT_ENT_ED = '' - Empresa->Dados: Entidade educativa (art 430, II, CLT)"},
        {"esocial_int_ent_ed = 'X'", false,
         prefixo + "ESOCIAL_INT_ENT_ED = 'X' - Empresa->Dados: Entidade educativa (art 430, II, CLT)"},
        {"esocial_class_trib = '55'", false,
         prefixo + "ESOCIAL_CLASS_TRIB = '55' - Empresa->Dados: Classificação tributária"},
        {"esocial_ind_coop = 7", false, prefixo + "ESOCIAL_IND_COOP = '7' - Empresa->Dados: Cooperativa"},
        {"esocial_ind_des_folha = 5", false,
         prefixo + "ESOCIAL_IND_DES_FOLHA = '5' - Empresa->Dados: Desoneração da folha (lei 12546/2011)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        exec("update empresas set esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_des_folha = 0, "
             "esocial_int_ent_ed = 'N', esocial_ind_ett = 'N' where id_empresa = ?",
             {empresa});
        if (c.isenta) isenta();
        exec(QStringLiteral("update empresas set %1 where id_empresa = ?").arg(QLatin1String(c.ajuste)), {empresa});
        TGeraS1000 g;
        EXPECT_FALSE(gera(g));
        EXPECT_EQ(g.resultado(), ResultadoGeracao::Falhou);
        EXPECT_EQ(g.erro(), c.mensagem);
        EXPECT_EQ(eventos(), 0u);
        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.status, "ER");
        EXPECT_EQ(l.classe, "S1000");
        EXPECT_EQ(l.tabela, "EMPRESAS");
        EXPECT_EQ(l.idCampo, empresa);
        EXPECT_EQ(l.envioRetorno, "401 - Erro ao enviar\r\n" + c.mensagem);
    }
}

}  // namespace

namespace {

// The pending-data check and the event read one list: whatever the check
// passes, the S-1000 takes, and whatever the S-1000 refuses for a missing or
// unknown code, the check names on the company's line.
TEST_F(GeraS1000, VerificacaoEEventoConcordam) {
    const char* casos[] = {
        "esocial_int_ent_ed = ''",          "esocial_int_ent_ed = null",   "esocial_int_ent_ed = 'X'",
        "esocial_ind_ett = null",           "esocial_class_trib = null",   "esocial_ind_coop = 7",
        "esocial_ind_const = null",         "esocial_ind_des_folha = null", "esocial_ind_opt_reg_eletron = null",
        "esocial_ind_opt_reg_eletron = 3",  "esocial_ind_coop = 0",
    };
    QTemporaryDir pasta;
    QDir().mkpath(pasta.path() + "/v2_04_02");
    exec("update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1 where id_empresa = ?", {empresa});
    for (const char* ajuste : casos) {
        SCOPED_TRACE(ajuste);
        exec("update empresas set esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_const = 0, "
             "esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_int_ent_ed = 'N', "
             "esocial_ind_ett = 'N' where id_empresa = ?",
             {empresa});
        exec(QStringLiteral("update empresas set %1 where id_empresa = ?").arg(QLatin1String(ajuste)), {empresa});
        const QString coluna = QString::fromLatin1(ajuste).section(' ', 0, 0).toUpper();

        AnalisePendencias a(db());
        a.hoje = [] { return hoje(); };
        a.pastaSchemas = (pasta.path() + "/v2_04_02/").toStdString();
        const ResultadoPendencias r = a.Analisar(CarregarEmpresasPendencia(db(), empresa, true), false);
        ASSERT_TRUE(r.completa) << r.motivo.toStdString();
        const bool verificacaoRecusa = std::any_of(r.linhas.begin(), r.linhas.end(), [&](const LinhaPendencia& l) {
            return l.tabela == "EMPRESAS" && l.campo == coluna;
        });

        comp.Eventos().Clear();
        TGeraS1000 g;
        const bool gerou = gera(g);
        const bool eventoRecusa = !gerou && g.erro().contains("EMPRESAS." + coluna + " = ");
        EXPECT_EQ(verificacaoRecusa, eventoRecusa) << g.erro().toStdString();
        if (gerou) {
            conferirOraculos(evento(), "evtInfoEmpregador");
        }
    }
}

}  // namespace
