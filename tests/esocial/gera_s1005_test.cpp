// The establishment and works event: an establishment of FILIAIS or a works
// site of FO_DEPARTAMENTOS, its inscription, the accident-insurance rate
// and its FAP adjustment, the apprentice settings with their entity list,
// the disability quota on the head office alone, one event per works site,
// and the registry values that fail the event.
#include "apoio_geradores.h"
#include "gera_s1005.h"

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

// A works site of the sample company (DEPPRI 155), inscribed by its CEI.
constexpr int kObra = -50;

class GeraS1005 : public GeradoresTeste {
protected:
    void SetUp() override {
        GeradoresTeste::SetUp();
        if (HasFatalFailure()) return;
        exec("update filiais set esocial_livrop = 1, esocial_apr_id = 2, esocial_apr_fluc = 0, "
             "esocial_apr_entid = '12345678000195;' where id_filial = ?",
             {matriz});
        exec("update empresas set esocial_pcd_id = 1, esocial_pcd_processo = '00012345620245090001' "
             "where id_empresa = ?",
             {empresa});
        exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, depmat, deppri, "
             "perc_rat, perc_fap, indicativo_pat, cod_cnae) "
             "values (?, ?, 950, 'Obra Rua das Flores', 2, '51.012.34567/80', 155, 3.00, 0.50, 1, '4120400')",
             {kObra, empresa});
    }

    bool gera(TGeraS1005& g, int registro, bool obra = false, TModoLancamento modo = TModoLancamento::mlInclusao) {
        prepara(g, registro, modo);
        g.fTipoObra = obra;
        return g.GeraRegistro();
    }
    std::size_t eventos() { return comp.Eventos().Iniciais.S1005.Count(); }
    TEvtTabEstab& evento() { return comp.Eventos().Iniciais.S1005[0].evtTabEstab; }
    // A fresh event of the row; fails the test when it is not built.
    TEvtTabEstab& geraUm(int registro, bool obra = false) {
        comp.Eventos().Clear();
        TGeraS1005 g;
        EXPECT_TRUE(gera(g, registro, obra)) << g.erro().toStdString();
        EXPECT_EQ(eventos(), 1u);
        return evento();
    }
};

TEST_F(GeraS1005, EstabelecimentoInclusaoEAlteracao) {
    // Never scheduled: a deadline and a late phase change nothing.
    exec("update fo_es_tabela_prazo set prazo_qtde = 5 where eventos_cod = 'S1005'");
    exec("insert into log_es_tables (id, table_name, operation, date_time, user_name) "
         "values (710, 'FILIAIS', 'U', current_timestamp, 'SYSDBA')");
    for (TModoLancamento modo : {TModoLancamento::mlInclusao, TModoLancamento::mlAlteracao}) {
        const bool alteracao = modo == TModoLancamento::mlAlteracao;
        SCOPED_TRACE(alteracao ? "alteração" : "inclusão");
        comp.Eventos().Clear();
        TGeraS1005 g;
        g.fTpProcesso = 4;
        ASSERT_TRUE(gera(g, matriz, false, modo)) << g.erro().toStdString();
        ASSERT_EQ(eventos(), 1u);
        TEvtTabEstab& e = evento();
        EXPECT_EQ(e.ModoLancamento, modo);
        EXPECT_EQ(e.Sequencial, g.fSequencia);
        const TIdeEstab& ide = e.infoEstab.IdeEstab;
        EXPECT_EQ(ide.tpInsc, tpTpInsc::tiCNPJ);
        EXPECT_EQ(ide.nrInsc, "27384615000115");
        EXPECT_EQ(ide.iniValid, "2018-01");
        TDadosEstab& d = e.infoEstab.DadosEstab();
        EXPECT_EQ(d.cnaePrep, "4751201");
        // RAT 2.00% gives code 2; FAP 1.00 x 2 = 2.0000.
        EXPECT_EQ(d.aliqGilrat.AliqRat, tpAliqRat::arat2);
        EXPECT_EQ(d.aliqGilrat.Fap, Moeda::deBruto(10000));
        EXPECT_EQ(d.aliqGilrat.AliqRatAjust, Moeda::deBruto(20000));
        EXPECT_FALSE(d.has_infoObra());
        EXPECT_EQ(d.infoTrab.regPt, tpRegPt::rpManual);
        EXPECT_EQ(d.infoTrab.infoApr.contApr, tpContApr::caObrigado);
        ASSERT_EQ(d.infoTrab.infoApr.infoEntEduc.Count(), 1u);
        EXPECT_EQ(d.infoTrab.infoApr.infoEntEduc[0].nrInsc, "12345678000195");
        ASSERT_TRUE(d.infoTrab.has_infoPCD());
        EXPECT_EQ(d.infoTrab.infoPCD().contPCD, tpContPCD::cpcdDispensadoParcialmente);
        EXPECT_EQ(d.infoTrab.infoPCD().nrProcJud, "00012345620245090001");
        EXPECT_EQ(e.infoEstab.has_NovaValidade(), alteracao);
        if (alteracao) {
            EXPECT_EQ(e.infoEstab.NovaValidade().IniValid, "2026-11");
        }

        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.classe, "S1005");
        EXPECT_EQ(l.tabela, "FILIAIS");
        EXPECT_EQ(l.campo, "ID_FILIAL");
        EXPECT_EQ(l.idCampo, matriz);
        EXPECT_EQ(l.idItem, 1);  // COD_FILIAL
        EXPECT_EQ(l.status, "EN");
        EXPECT_EQ(l.sequencia, g.fSequencia);
        EXPECT_EQ(l.limite, 710);
        conferirOraculos(e, "evtTabEstab");
    }
}

// The rate code is the integer part of the stored percentage, 1 for
// anything but 2 or 3; the adjusted rate is FAP x code at four places.
TEST_F(GeraS1005, AliquotaRatEAjustada) {
    struct Caso {
        const char* rat;  // PERC_ACIDENTE_TRABALHO
        tpAliqRat codigo;
        int64_t ajustada;  // ten-thousandths
    } casos[] = {
        {"2.50", tpAliqRat::arat2, 24000},  // 1.20 x 2 = 2.4000
        {"2.99", tpAliqRat::arat2, 24000},  // cut, not rounded: still 2
        {"3.00", tpAliqRat::arat3, 36000},  // 1.20 x 3 = 3.6000
        {"1.00", tpAliqRat::arat1, 12000},  // 1.20 x 1 = 1.2000
        {"0", tpAliqRat::arat1, 12000},
        {nullptr, tpAliqRat::arat1, 12000},
        {"4.00", tpAliqRat::arat1, 12000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rat ? c.rat : "nulo");
        exec("update filiais set perc_fap = 1.20, perc_acidente_trabalho = ? where id_filial = ?",
             {c.rat ? QVariant(QString::fromLatin1(c.rat)) : QVariant(), matriz});
        const TAliqGilRat& a = geraUm(matriz).infoEstab.DadosEstab().aliqGilrat;
        EXPECT_EQ(a.AliqRat, c.codigo);
        EXPECT_EQ(a.Fap, Moeda::deBruto(12000));
        EXPECT_EQ(a.AliqRatAjust, Moeda::deBruto(c.ajustada));
    }
    EXPECT_EQ(evento().infoEstab.DadosEstab().aliqGilrat.AliqRatAjust.texto(4), "1.2000");
}

// The FAP is published and applied with four decimals (Decreto 3.048/1999
// art. 202-A): the event declares it as stored, and the adjusted rate is it
// times the rate code: 1.2345 x 3 = 3.7035; a works site's 0.5001 x 3 =
// 1.5003.
TEST_F(GeraS1005, FapComQuatroCasas) {
    exec("update filiais set perc_fap = 1.2345, perc_acidente_trabalho = 3 where id_filial = ?", {matriz});
    const TAliqGilRat& a = geraUm(matriz).infoEstab.DadosEstab().aliqGilrat;
    EXPECT_EQ(a.Fap.texto(4), "1.2345");
    EXPECT_EQ(a.AliqRatAjust.texto(4), "3.7035");
    exec("update fo_departamentos set perc_fap = 0.5001 where id_departamentos = ?", {kObra});
    const TAliqGilRat& o = geraUm(kObra, true).infoEstab.DadosEstab().aliqGilrat;
    EXPECT_EQ(o.Fap.texto(4), "0.5001");
    EXPECT_EQ(o.AliqRatAjust.texto(4), "1.5003");
}

TEST_F(GeraS1005, TipoDeInscricao) {
    // Stored 1 CNPJ, 2 CEI, 3 CPF; sent as CNPJ "1", CNO "4", CPF "2".
    const std::pair<int, const char*> casos[] = {{1, "1"}, {2, "4"}, {3, "2"}, {7, "1"}};
    for (const auto& [tipo, codigo] : casos) {
        SCOPED_TRACE(tipo);
        exec("update filiais set tipo_inscricao = ? where id_filial = ?", {tipo, matriz});
        EXPECT_EQ(TpInscParaCodigo(geraUm(matriz).infoEstab.IdeEstab.tpInsc), codigo);
    }
}

// The apprentice group: filled only when the quota is stated, the process
// only for a quota lifted by a court, the entity list cut at ";".
TEST_F(GeraS1005, AprendizesEEntidadesEducativas) {
    struct Caso {
        QVariant id, processo, flutuante, entidades;
        tpContApr contApr;
        const char* nrProcJud;
        tpSimNao contEntEd;
        std::vector<std::string> itens;
    } casos[] = {
        // "Contrato sem fins lucrativos" 1 ("Sim") hires through an entity:
        // contEntEd "S"; 0 and empty "N".
        {2, QVariant(), 0, "12345678000195;11222333000181", tpContApr::caObrigado, "", tpSimNao::tpNao,
         {"12345678000195", "11222333000181"}},
        {2, QVariant(), QVariant(), " 12345678000195;11222333000181; ", tpContApr::caObrigado, "", tpSimNao::tpNao,
         {"12345678000195", "11222333000181"}},
        {2, QVariant(), 1, "", tpContApr::caObrigado, "", tpSimNao::tpSim, {}},
        {1, "12345678901234567890", 0, QVariant(), tpContApr::caDispensadoParcialmente, "12345678901234567890",
         tpSimNao::tpNao, {}},
        {0, "999", 0, "12345678000195", tpContApr::caDispensado, "", tpSimNao::tpNao, {"12345678000195"}},
        // Typed with its punctuation: the digits go.
        {2, QVariant(), 1, "12.345.678/0001-95; 11.222.333/0001-81", tpContApr::caObrigado, "", tpSimNao::tpSim,
         {"12345678000195", "11222333000181"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidades.toString().toStdString() + " / id " + c.id.toString().toStdString());
        exec("update filiais set esocial_apr_id = ?, esocial_apr_processo = ?, esocial_apr_fluc = ?, "
             "esocial_apr_entid = ? where id_filial = ?",
             {c.id, c.processo, c.flutuante, c.entidades, matriz});
        const TInfoApr& apr = geraUm(matriz).infoEstab.DadosEstab().infoTrab.infoApr;
        EXPECT_EQ(apr.contApr, c.contApr);
        EXPECT_EQ(apr.nrProcJud, c.nrProcJud);
        EXPECT_EQ(apr.contEntEd, c.contEntEd);
        std::vector<std::string> itens;
        for (const TInfoEntEduc& i : apr.infoEntEduc) itens.push_back(i.nrInsc);
        EXPECT_EQ(itens, c.itens);
    }
}

TEST_F(GeraS1005, DeficientesSoNaMatriz) {
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf, cod_cnae, "
         "esocial_livrop, esocial_apr_id) values (-5, ?, 9, 'Filial', 1, '11.222.333/0001-81', '4751201', 3, 0)",
         {empresa});
    struct Caso {
        const char* nome;
        int registro;
        bool obra;
        QVariant id, processo;
        bool grupo;
        const char* nrProcJud;
    } casos[] = {
        {"matriz", matriz, false, 9, "00012345620245090001", true, "00012345620245090001"},
        {"matriz sem processo", matriz, false, 0, "   ", true, ""},
        {"matriz sem cota", matriz, false, QVariant(), "00012345620245090001", false, ""},
        {"outro estabelecimento", -5, false, 9, "00012345620245090001", false, ""},
        {"obra", kObra, true, 9, "00012345620245090001", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update empresas set esocial_pcd_id = ?, esocial_pcd_processo = ? where id_empresa = ?",
             {c.id, c.processo, empresa});
        TInfoTrab& trab = geraUm(c.registro, c.obra).infoEstab.DadosEstab().infoTrab;
        ASSERT_EQ(trab.has_infoPCD(), c.grupo);
        if (c.grupo) {
            EXPECT_EQ(trab.infoPCD().nrProcJud, c.nrProcJud);
        }
    }
    EXPECT_EQ(comp.Eventos().Iniciais.S1005.Count(), 1u);
}

// A works site of a company with two establishments is one event and one
// row, with the apprentice settings of the head office.
TEST_F(GeraS1005, ObraUmEventoPorSitio) {
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf, "
         "esocial_apr_id, esocial_apr_entid) values (-5, ?, 9, 'Filial', 1, '11.222.333/0001-81', 0, "
         "'11222333000181;12345678000195')",
         {empresa});
    const int antes = linhas();
    TGeraS1005 g;
    ASSERT_TRUE(gera(g, kObra, true)) << g.erro().toStdString();
    ASSERT_EQ(eventos(), 1u);
    EXPECT_EQ(linhas(), antes + 1);
    const Linha l = linha(g.idRetorno());
    EXPECT_EQ(l.classe, "S1005");
    EXPECT_EQ(l.tabela, "FO_DEPARTAMENTOS");
    EXPECT_EQ(l.campo, "ID_DEPARTAMENTO");
    EXPECT_EQ(l.idCampo, kObra);
    EXPECT_EQ(l.idItem, 950);  // DEPCOD
    EXPECT_EQ(l.status, "EN");

    TEvtTabEstab& e = evento();
    EXPECT_EQ(e.infoEstab.IdeEstab.tpInsc, tpTpInsc::tiCNO);
    EXPECT_EQ(e.infoEstab.IdeEstab.nrInsc, "510123456780");
    TDadosEstab& d = e.infoEstab.DadosEstab();
    EXPECT_EQ(d.cnaePrep, "4120400");
    // RAT 3.00% gives code 3; FAP 0.50 x 3 = 1.5000.
    EXPECT_EQ(d.aliqGilrat.AliqRat, tpAliqRat::arat3);
    EXPECT_EQ(d.aliqGilrat.AliqRatAjust, Moeda::deBruto(15000));
    ASSERT_TRUE(d.has_infoObra());
    EXPECT_EQ(d.infoObra().indSubstPatrObra, tpIndSubstPatronalObra::ispPatronalSubstituida);
    EXPECT_EQ(d.infoTrab.infoApr.contApr, tpContApr::caObrigado);
    ASSERT_EQ(d.infoTrab.infoApr.infoEntEduc.Count(), 1u);
    EXPECT_EQ(d.infoTrab.infoApr.infoEntEduc[0].nrInsc, "12345678000195");
    EXPECT_FALSE(d.infoTrab.has_infoPCD());
    conferirOraculos(e, "evtTabEstab");

    // A site inscribed by CNPJ sends no substitution indicator.
    exec("update fo_departamentos set deptip = 1, depmat = '11.222.333/0001-81' where id_departamentos = ?", {kObra});
    EXPECT_FALSE(geraUm(kObra, true).infoEstab.DadosEstab().has_infoObra());

    // Another company's site is not found.
    exec("insert into empresas (id_empresa, cod_emp, nome) values (901, 901, 'Outra Empresa Ltda')");
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (-9, 901, 1, 'Outra Empresa Ltda', 1, '12.345.678/0001-95')");
    exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, depmat, deppri) "
         "values (-51, 901, 951, 'Obra de outra empresa', 2, '51.012.34567/80', 155)");
    comp.Eventos().Clear();
    const int depois = linhas();
    TGeraS1005 outra;
    EXPECT_FALSE(gera(outra, -51, true));
    EXPECT_EQ(outra.resultado(), ResultadoGeracao::NaoEncontrado);
    EXPECT_EQ(eventos(), 0u);
    EXPECT_EQ(linhas(), depois);
}

TEST_F(GeraS1005, DadoInvalidoFalhaOEvento) {
    const QString prefixo = QStringLiteral("Dado inválido para o evento S-1005: ");
    // Where the clerk fills the establishment's time record and quota.
    const QString livro = QStringLiteral(" - Estabelecimento->3 - Folha->Dados: Controle livro ponto");
    const QString aprendiz = QStringLiteral(" - Estabelecimento->3 - Folha->Contratação aprendiz: Indicativo de aprendiz");
    struct Caso {
        const char* ajuste;
        int chave;
        bool obra;
        QString mensagem;
    } casos[] = {
        {"update filiais set esocial_livrop = 8 where id_filial = ?", matriz, false,
         prefixo + "FILIAIS.ESOCIAL_LIVROP = '8'" + livro},
        {"update filiais set esocial_apr_id = 5 where id_filial = ?", matriz, false,
         prefixo + "FILIAIS.ESOCIAL_APR_ID = '5'" + aprendiz},
        // Nobody said how time is recorded or whether apprentices are due:
        // the event never declares it for them.
        {"update filiais set esocial_livrop = null where id_filial = ?", matriz, false,
         prefixo + "FILIAIS.ESOCIAL_LIVROP = ''" + livro},
        {"update filiais set esocial_apr_id = null where id_filial = ?", matriz, false,
         prefixo + "FILIAIS.ESOCIAL_APR_ID = ''" + aprendiz},
        {"update empresas set esocial_pcd_id = 4 where id_empresa = ?", empresa, false,
         prefixo + "EMPRESAS.ESOCIAL_PCD_ID = '4'"},
        {"update fo_departamentos set indicativo_pat = 3 where id_departamentos = ?", kObra, true,
         prefixo + "FO_DEPARTAMENTOS.INDICATIVO_PAT = '3'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        exec("update filiais set esocial_livrop = 1, esocial_apr_id = 2 where id_filial = ?", {matriz});
        exec("update empresas set esocial_pcd_id = 1 where id_empresa = ?", {empresa});
        exec("update fo_departamentos set indicativo_pat = 1 where id_departamentos = ?", {kObra});
        exec(QString::fromLatin1(c.ajuste), {c.chave});
        comp.Eventos().Clear();
        TGeraS1005 g;
        EXPECT_FALSE(gera(g, c.obra ? kObra : matriz, c.obra));
        EXPECT_EQ(g.resultado(), ResultadoGeracao::Falhou);
        EXPECT_EQ(g.erro(), c.mensagem);
        EXPECT_EQ(eventos(), 0u);
        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.status, "ER");
        EXPECT_EQ(l.tabela, c.obra ? "FO_DEPARTAMENTOS" : "FILIAIS");
        EXPECT_EQ(l.idCampo, c.obra ? kObra : matriz);
        EXPECT_EQ(l.envioRetorno, "401 - Erro ao enviar\r\n" + c.mensagem);
    }
}

}  // namespace
