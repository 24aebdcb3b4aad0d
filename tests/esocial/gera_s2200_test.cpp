// S-2200 from the sample company's employees: a full admission checked by the
// official schema and the signature, the initial-registration rule, the
// mapping rules of the worker groups, the employee without a union, the
// salary of an admission after the company's start, the phone, the working
// hours and the data errors that fail one employee's event alone.
#include "apoio_geradores.h"
#include "envio_lote.h"
#include "excecoes.h"
#include "gera_s2200.h"

#include <memory>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class GeraS2200 : public GeradoresTeste {
protected:
    void SetUp() override {
        GeradoresTeste::SetUp();
        if (HasFatalFailure()) return;
        ana = funcionario("1");
        carlos = funcionario("2");
        ASSERT_GT(ana, 0);
        ASSERT_GT(carlos, 0);
    }

    int funcionario(const char* matricula) {
        return escalar("select id_funcionario from fo_funcionarios where id_empresa = ? and funmat = ?",
                       {empresa, matricula})
            .toInt();
    }

    // Runs the generator for an employee; production with the company's
    // start on 01/01/2018 unless told otherwise.
    std::unique_ptr<TGeraS2200> gera(int id, TpTpAmb ambiente = TpTpAmb::taProducao,
                                     QDate movimento = QDate(2018, 1, 1)) {
        auto g = std::make_unique<TGeraS2200>();
        prepara(*g, id);
        g->ftipoAmbiente = ambiente;
        g->fMovimento = movimento;
        g->GeraRegistro();
        return g;
    }

    // The signed text of an event the schema accepts.
    static std::string xml(TEvtAdmissao& e) {
        try {
            e.GerarXML();
        } catch (const std::exception& ex) {
            ADD_FAILURE() << ex.what();
        }
        return e.XML();
    }

    int ana = 0;
    int carlos = 0;
};

// Ana Paula (registration 1) with a dependant, a driving licence and, since
// 01/06/2017, a works department registered by its CEI.
TEST_F(GeraS2200, AdmissaoCompletaValidaEAssina) {
    const int municipio = escalar("select cmucod from municipios where cod_ibge = '4106902'").toInt();
    exec("update fo_funcionarios set funcmo = '0123.4567.890', cnh_uf = 'PR', funvcm = '2027-05-10', "
         "funccm = 'AB', cnh_dt_exp = '2022-05-10', cnh_dt_primeira = '1998-03-02', funrge = '12.345.678-9', "
         "rg_oem2 = 'SSP', funoem = 'PR', rg_dt_exp = '1996-01-15', funfon = '(41) 3322-1100', "
         "email = 'ana@exemplo.com.br', funenc = 'PR', funnasc_cmucod = ?, funmae = 'Maria Ferreira', "
         "funend_num = '1850-B2' where id_funcionario = ?",
         {municipio, ana});
    exec("insert into fo_departamentos (id_departamentos, id_empresa, depcod, depnom, deptip, deppri, depmat) "
         "values (901, ?, 901, 'Obra Batel', 2, 155, '51.201.00123/74')",
         {empresa});
    exec("insert into fo_f_departamento (id_fo_f_departamento, id_funcionario, id_departamento, data) "
         "values (9001, ?, 901, '2017-06-01')",
         {ana});
    const QString gerente = escalar("select carcod from fo_f_funcao where id_funcionario = ?", {ana}).toString();
    const QString semana =
        escalar("select first 1 id_fo_horario from fo_horario where duracao = 480 and id_empresa = ?", {empresa})
            .toString();
    const QString sabado =
        escalar("select first 1 id_fo_horario from fo_horario where duracao = 240 and id_empresa = ?", {empresa})
            .toString();

    auto g = gera(ana);
    ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    TEvtAdmissao& e = *g->Evento();
    EXPECT_EQ(e.IdeEvento.TpAmb, TpTpAmb::taProducao);
    EXPECT_EQ(g->idMes, 1);
    EXPECT_EQ(g->idAno, 2018);

    const std::string texto = xml(e);
    const std::string dia = "<codHorContrat>Zorv";
    const std::string esperados[] = {
        "<cpfTrab>18609139034</cpfTrab><nisTrab>19960308246</nisTrab><nmTrab>Ana Paula Ferreira</nmTrab>"
        "<sexo>F</sexo><racaCor>3</racaCor><estCiv>2</estCiv><grauInstr>09</grauInstr><indPriEmpr>N</indPriEmpr>",
        "<nascimento><dtNascto>1978-09-23</dtNascto><codMunic>4106902</codMunic><uf>PR</uf>"
        "<paisNascto>105</paisNascto><paisNac>105</paisNac><nmMae>Maria Ferreira</nmMae></nascimento>",
        "<CTPS><nrCtps>2345678</nrCtps><serieCtps>00001</serieCtps><ufCtps>PR</ufCtps></CTPS>",
        "<RG><nrRg>123456789</nrRg><orgaoEmissor>SSP PR</orgaoEmissor><dtExped>1996-01-15</dtExped></RG>",
        "<CNH><nrRegCnh>01234567890</nrRegCnh><dtExped>2022-05-10</dtExped><ufCnh>PR</ufCnh>"
        "<dtValid>2027-05-10</dtValid><dtPriHab>1998-03-02</dtPriHab><categoriaCnh>AB</categoriaCnh></CNH>",
        "<brasil><tpLograd>R</tpLograd><dscLograd>Rua Padre Anchieta</dscLograd><nrLograd>1850-B2</nrLograd>"
        "<bairro>Bigorrilho</bairro><cep>80730000</cep><codMunic>4106902</codMunic><uf>PR</uf></brasil>",
        "<dependente><tpDep>03</tpDep><nmDep>Gabriel Ferreira Campos</nmDep><dtNascto>2002-05-10</dtNascto>"
        "<cpfDep>62819482112</cpfDep><depIRRF>S</depIRRF><depSF>S</depSF><incTrab>N</incTrab></dependente>",
        "<contato><fonePrinc>4133221100</fonePrinc><emailPrinc>ana@exemplo.com.br</emailPrinc></contato>",
        // Admitted 01/03/2012, before 01/09/2018: a bond of the initial load.
        "<matricula>1</matricula><tpRegTrab>1</tpRegTrab><tpRegPrev>1</tpRegPrev><cadIni>S</cadIni>",
        "<infoCeletista><dtAdm>2012-03-01</dtAdm><tpAdmissao>1</tpAdmissao><indAdmissao>1</indAdmissao>"
        "<tpRegJor>1</tpRegJor><natAtividade>1</natAtividade><dtBase>5</dtBase>"
        "<cnpjSindCategProf>19345728000183</cnpjSindCategProf><FGTS><opcFGTS>1</opcFGTS>"
        "<dtOpcFGTS>2012-03-01</dtOpcFGTS></FGTS></infoCeletista>",
        "<codCargo>Zorv" + gerente.toStdString() + "</codCargo><codCateg>101</codCateg>",
        // The raise of 01/05/2017 is in force on 31/01/2018.
        "<remuneracao><vrSalFx>6800.00</vrSalFx><undSalFixo>5</undSalFixo></remuneracao>",
        "<duracao><tpContr>1</tpContr></duracao>",
        "<localTrabGeral><tpInsc>4</tpInsc><nrInsc>512010012374</nrInsc></localTrabGeral>",
        // 5 x 480 + 240 = 2,640 minutes = 44 hours.
        "<horContratual><qtdHrsSem>44.00</qtdHrsSem><tpJornada>1</tpJornada><tmpParc>0</tmpParc>"
        "<horario><dia>1</dia>" + dia + semana.toStdString() + "</codHorContrat></horario>",
        "<horario><dia>5</dia>" + dia + semana.toStdString() + "</codHorContrat></horario><horario><dia>6</dia>" +
            dia + sabado.toStdString() + "</codHorContrat></horario></horContratual>",
    };
    for (const std::string& s : esperados) EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
    for (const char* ausente : {"<infoDeficiencia>", "<aposentadoria>", "<trabTemporario>", "<nrRecInfPrelim>"})
        EXPECT_EQ(texto.find(ausente), std::string::npos) << ausente;
    conferirOraculos(e, "evtAdmissao");

    const Linha l = linha(g->idRetorno());
    EXPECT_EQ(l.status, "EN");
    EXPECT_EQ(l.classe, "S2200");
    EXPECT_EQ(l.tabela, "FO_FUNCIONARIOS");
    EXPECT_EQ(l.campo, "ID_FUNCIONARIO");
    EXPECT_EQ(l.idCampo, ana);
    EXPECT_EQ(l.idItem, 1);
}

// Sent at once below phase 3; from phase 3 on through the schedule, as an
// inclusion or, in the alteration mode, as an alteration. The admission is due
// by the day before the work starts (eSocial orientation manual, S-2200: "até
// o dia imediatamente anterior ao início da prestação dos serviços"), counted
// from the admission, not from the day the event is built.
TEST_F(GeraS2200, AgendadoDesdeAFase3) {
    struct Caso {
        const char* nome;
        int fase;
        TModoLancamento modo;
        QDate admissao;
        int prazo;  // the table's days for S2200
        ResultadoGeracao resultado;
        const char* status;
        QDate agenda;
    } casos[] = {
        {"fase 2: na hora", 2, TModoLancamento::mlInclusao, hoje().addDays(5), -1, ResultadoGeracao::Gerado, "EN",
         hoje()},
        // Admitted Monday 09/11/2026: -1 day is Sunday 08/11, back to Friday 06/11.
        {"fase 3, admissão em 5 dias", 3, TModoLancamento::mlInclusao, hoje().addDays(5), -1,
         ResultadoGeracao::Agendado, "GI", QDate(2026, 11, 6)},
        {"fase 4, alteração", 4, TModoLancamento::mlAlteracao, hoje().addDays(5), -1, ResultadoGeracao::Agendado,
         "GA", QDate(2026, 11, 6)},
        // A table that still says 5 days (09/11 + 5 = 14/11) never passes the
        // day before the start: Sunday 08/11, back to Friday 06/11.
        {"prazo antigo de 5 dias", 3, TModoLancamento::mlInclusao, hoje().addDays(5), 5, ResultadoGeracao::Agendado,
         "GI", QDate(2026, 11, 6)},
        // Admitted today: already late, sent at once (it was today + 5).
        {"admissão hoje", 3, TModoLancamento::mlInclusao, hoje(), 5, ResultadoGeracao::Gerado, "EN", hoje()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update fo_es_tabela_prazo set prazo_qtde = ? where eventos_cod = 'S2200'", {c.prazo});
        exec("update fo_funcionarios set funadm = ? where id_funcionario = ?", {c.admissao, carlos});
        comp.Eventos().Clear();
        TGeraS2200 g;
        prepara(g, carlos, c.modo);
        g.fTpProcesso = c.fase;
        g.GeraRegistro();
        EXPECT_EQ(g.resultado(), c.resultado) << g.erro().toStdString();
        EXPECT_EQ(comp.Eventos().NaoPeriodicos.S2200.Count(), c.resultado == ResultadoGeracao::Gerado ? 1u : 0u);
        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.status, c.status);
        EXPECT_EQ(l.agenda, c.agenda);
    }

    // An id that names no employee: nothing is built or recorded.
    const int antes = linhas();
    EXPECT_EQ(gera(987654)->resultado(), ResultadoGeracao::NaoEncontrado);
    EXPECT_EQ(linhas(), antes);
}

TEST_F(GeraS2200, CadastroInicial) {
    struct Caso {
        const char* nome;
        TpTpAmb ambiente;
        QDate movimento;
        QDate admissao;
        QDate dtAdm;  // also dtOpcFGTS
        tpSimNao cadIni;
    } casos[] = {
        {"restrita, admitido antes do início", TpTpAmb::taProducaoRestrita, QDate(2018, 1, 1), QDate(2012, 3, 1),
         QDate(2018, 1, 1), tpSimNao::tpNao},
        {"restrita, admitido depois do início", TpTpAmb::taProducaoRestrita, QDate(2018, 1, 1), QDate(2020, 5, 4),
         QDate(2020, 5, 4), tpSimNao::tpNao},
        {"produção out/2018, admitido 15/09/2018", TpTpAmb::taProducao, QDate(2018, 10, 1), QDate(2018, 9, 15),
         QDate(2018, 9, 15), tpSimNao::tpNao},
        {"produção out/2018, admitido 31/08/2018", TpTpAmb::taProducao, QDate(2018, 10, 1), QDate(2018, 8, 31),
         QDate(2018, 8, 31), tpSimNao::tpSim},
        {"produção dez/2018, admitido 01/11/2018", TpTpAmb::taProducao, QDate(2018, 12, 1), QDate(2018, 11, 1),
         QDate(2018, 11, 1), tpSimNao::tpNao},
        {"produção dez/2018, admitido 31/10/2018", TpTpAmb::taProducao, QDate(2018, 12, 1), QDate(2018, 10, 31),
         QDate(2018, 10, 31), tpSimNao::tpSim},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update fo_funcionarios set funadm = ? where id_funcionario = ?", {c.admissao, carlos});
        auto g = gera(carlos, c.ambiente, c.movimento);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
        const TVinculo& v = g->Evento()->Vinculo;
        const DataHora esperada = DataHora::data(c.dtAdm.year(), c.dtAdm.month(), c.dtAdm.day());
        EXPECT_EQ(v.cadIni, c.cadIni);
        EXPECT_EQ(v.InfoRegimeTrab.InfoCeletista.DtAdm, esperada);
        EXPECT_EQ(v.InfoRegimeTrab.InfoCeletista.FGTS.DtOpcFGTS, esperada);
    }
}

TEST_F(GeraS2200, RacaCorEEstadoCivil) {
    const std::pair<const char*, int> cores[] = {{"1", 5}, {"2", 1}, {"4", 2}, {"6", 4}, {"8", 3},
                                                 {"3", 6}, {"9", 6}, {"", 6}, {"X", 6}};
    for (const auto& [funcor, racaCor] : cores)
        EXPECT_EQ(TGruposTrabalhador::fRacaCor(QString::fromLatin1(funcor)), racaCor) << funcor;
    const std::pair<const char*, int> estados[] = {{"01", 1}, {"02", 2}, {"03", 5}, {"04", 3}, {"06", 4},
                                                   {"05", 1}, {"", 1},   {"7", 1}};
    for (const auto& [funciv, estCiv] : estados)
        EXPECT_EQ(TGruposTrabalhador::fEstadoCivil(QString::fromLatin1(funciv)), estCiv) << funciv;

    // Read from the employee's row: Maria das Graças (11) is widowed ("04").
    exec("update fo_funcionarios set funcor = '2' where id_funcionario = ?", {funcionario("11")});
    auto g = gera(funcionario("11"));
    ASSERT_NE(g->Evento(), nullptr) << g->erro().toStdString();
    EXPECT_EQ(g->Evento()->Trabalhador.RacaCor, 1);
    EXPECT_EQ(g->Evento()->Trabalhador.EstCiv, 3);
}

// Born in Brazil: the birth town's IBGE code, the state and Brazil (105) as
// country of birth and nationality; born abroad ("EX"): the stored country
// for both, in its three digits, without town or state.
TEST_F(GeraS2200, Nascimento) {
    const int municipio = escalar("select cmucod from municipios where cod_ibge = '4106902'").toInt();
    struct Caso {
        const char* funenc;
        QVariant pais;
        const char* nascimento;
    } casos[] = {
        {"PR", QVariant(), "<dtNascto>1985-01-30</dtNascto><codMunic>4106902</codMunic><uf>PR</uf>"
                           "<paisNascto>105</paisNascto><paisNac>105</paisNac></nascimento>"},
        {"EX", QVariant(63), "<dtNascto>1985-01-30</dtNascto><paisNascto>063</paisNascto><paisNac>063</paisNac>"
                             "</nascimento>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funenc);
        exec("update fo_funcionarios set funenc = ?, funnasc_cmucod = ?, dtnasc_cod_pais = ? where id_funcionario = ?",
             {c.funenc, municipio, c.pais, carlos});
        auto g = gera(carlos);
        ASSERT_NE(g->Evento(), nullptr) << g->erro().toStdString();
        const std::string texto = xml(*g->Evento());
        EXPECT_NE(texto.find(c.nascimento), std::string::npos) << texto;
    }
}

// One code, FUNDEF, decides every disability flag; infoCota is never "S".
TEST_F(GeraS2200, DeficienciaPorUmCodigo) {
    using S = tpSimNao;
    constexpr S s = S::tpSim, n = S::tpNao;
    struct Caso {
        const char* fundef;
        S fisica, visual, auditiva, mental, intelectual, reab;
    } casos[] = {
        {"2", n, n, s, n, n, n}, {"1", s, n, n, n, n, n}, {"3", n, s, n, n, n, n}, {"4", n, n, n, s, n, n},
        {"7", n, n, n, n, s, n}, {"6", n, n, n, n, n, s}, {"0", n, n, n, n, n, n}, {"5", n, n, n, n, n, n},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fundef);
        exec("update fo_funcionarios set fundef = ? where id_funcionario = ?", {c.fundef, carlos});
        auto g = gera(carlos);
        ASSERT_NE(g->Evento(), nullptr) << g->erro().toStdString();
        const TInfoDeficiencia& d = g->Evento()->Trabalhador.InfoDeficiencia;
        EXPECT_EQ(d.DefFisica, c.fisica);
        EXPECT_EQ(d.DefVisual, c.visual);
        EXPECT_EQ(d.DefAuditiva, c.auditiva);
        EXPECT_EQ(d.DefMental, c.mental);
        EXPECT_EQ(d.DefIntelectual, c.intelectual);
        EXPECT_EQ(d.ReabReadap, c.reab);
        EXPECT_EQ(d.DefMotora, n);
        EXPECT_EQ(d.infoCota, n);
    }
    exec("update fo_funcionarios set fundef = '2' where id_funcionario = ?", {carlos});
    auto g = gera(carlos);
    ASSERT_NE(g->Evento(), nullptr);
    EXPECT_NE(xml(*g->Evento())
                  .find("<infoDeficiencia><defFisica>N</defFisica><defVisual>N</defVisual><defAuditiva>S</defAuditiva>"
                        "<defMental>N</defMental><defIntelectual>N</defIntelectual><reabReadap>N</reabReadap>"
                        "<infoCota>N</infoCota></infoDeficiencia>"),
              std::string::npos);
}

TEST_F(GeraS2200, CategoriaELocalDaMatriz) {
    struct Caso {
        const char* funcat;
        int codCateg;
    } casos[] = {{"", 101}, {"ABC", 101}, {"103", 103}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funcat);
        exec("update fo_funcionarios set funcat = ? where id_funcionario = ?", {c.funcat, carlos});
        auto g = gera(carlos);
        ASSERT_NE(g->Evento(), nullptr) << g->erro().toStdString();
        const TInfoContrato& contrato = g->Evento()->Vinculo.InfoContrato;
        EXPECT_EQ(contrato.CodCateg, c.codCateg);
        // Administration collects at the establishment (DEPPRI 115): the head
        // office's CNPJ, not the department's blank inscription.
        EXPECT_EQ(contrato.LocalTrabalho.LocalTrabGeral.TpInsc, tpTpInsc::tiCNPJ);
        EXPECT_EQ(contrato.LocalTrabalho.LocalTrabGeral.NrInsc, "27384615000115");
    }
}

// Weekly hours in whole hours, the days in day order whatever order they were
// saved in, and no hours without a grade.
TEST_F(GeraS2200, HorarioContratual) {
    const int sabado =
        escalar("select first 1 id_fo_horario from fo_horario where duracao = 240 and id_empresa = ?", {empresa})
            .toInt();
    auto horario = [&]() {
        auto g = gera(carlos);
        EXPECT_NE(g->Evento(), nullptr) << g->erro().toStdString();
        return g->Evento() ? g->Evento()->Vinculo.InfoContrato.HorContratual : THorContratual();
    };
    auto dias = [](const THorContratual& h) {
        std::string r;
        for (const THorarioCollectionItem& i : h.horario) r += DiaSemanaParaCodigo(i.Dia);
        return r;
    };

    // 5 x 480 + 240 = 2,640 minutes: 44 hours.
    THorContratual h = horario();
    EXPECT_EQ(h.QtdHrsSem, Moeda::deInteiro(44));
    EXPECT_EQ(dias(h), "123456");
    // 5 x 480 + 250 = 2,650 minutes: 44 hours and 10 minutes, sent as 44.
    exec("update fo_horario set duracao = 250 where id_fo_horario = ?", {sabado});
    EXPECT_EQ(horario().QtdHrsSem, Moeda::deInteiro(44));

    // A grade whose days were saved Saturday, Wednesday, Monday, in force
    // from 01/12/2017: 3 x 250 = 750 minutes, 12 hours 30, sent as 12.
    exec("insert into fo_horario_grade (id_fo_horario_grade, id_empresa, tipo_jnd, resumo_horario, descricao) "
         "values (7001, ?, 2, '12x36', 'Plantão')",
         {empresa});
    int id = 7101;
    for (int d : {6, 3, 1})
        exec("insert into fo_horario_dias (id_fo_horario_dias, id_fo_horario_grade, dia, id_fo_horario) "
             "values (?, 7001, ?, ?)",
             {id++, d, sabado});
    exec("insert into fo_f_horario_grade (id_fo_f_horario_grade, id_funcionario, id_horario_grade, data) "
         "values (7201, ?, 7001, '2017-12-01')",
         {carlos});
    h = horario();
    EXPECT_EQ(h.QtdHrsSem, Moeda::deInteiro(12));
    EXPECT_EQ(h.TpJornada, tpTpJornada::tjJornada12x36);
    EXPECT_EQ(h.DscTpJorn, "Plantão");
    EXPECT_EQ(dias(h), "136");

    exec("delete from fo_f_horario_grade where id_funcionario = ?", {carlos});
    h = horario();
    EXPECT_TRUE(h.QtdHrsSem.zero());
    EXPECT_EQ(h.horario.Count(), 0u);
}

// An employee without a union, or with a code no union has: dtBase 1 and no
// union CNPJ, so the writer leaves infoCeletista out and the schema refuses
// the event; the other employee's event is unharmed.
TEST_F(GeraS2200, SemSindicatoOSchemaRecusa) {
    for (const QVariant& sindicato : {QVariant(), QVariant(999)}) {
        SCOPED_TRACE(sindicato.toString().toStdString());
        comp.Eventos().Clear();
        exec("update fo_funcionarios set funsin = ? where id_funcionario = ?", {sindicato, carlos});
        auto bom = gera(ana);
        auto g = gera(carlos);
        ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
        const TInfoCeletista& c = g->Evento()->Vinculo.InfoRegimeTrab.InfoCeletista;
        EXPECT_EQ(c.dtBase, 1);
        EXPECT_EQ(c.cnpjSindCategProf, "");
        try {
            g->Evento()->GerarXML();
            ADD_FAILURE() << "o schema aceitou o evento sem infoCeletista";
        } catch (const EeSocialEventoException& e) {
            EXPECT_NE(std::string(e.what()).find("Falha na validação dos dados do evento"), std::string::npos)
                << e.what();
            EXPECT_NE(e.ErroValidacaoCompleto.find("infoRegimeTrab"), std::string::npos) << e.ErroValidacaoCompleto;
        }
        ASSERT_NE(bom->Evento(), nullptr);
        EXPECT_NE(xml(*bom->Evento()).find("<cnpjSindCategProf>19345728000183</cnpjSindCategProf>"),
                  std::string::npos);
    }
}

// Sent, the union-less employee's event alone goes ER with the validator's
// text, nothing is posted for it, and the company's other rows are untouched.
TEST_F(GeraS2200, SemSindicatoViraErroNoEnvio) {
    exec("update fo_funcionarios set funsin = null where id_funcionario = ?", {carlos});
    auto g = gera(carlos);
    ASSERT_EQ(g->resultado(), ResultadoGeracao::Gerado) << g->erro().toStdString();
    const std::atomic_bool parar{false};
    int esperas = 0;
    EnvioLoteESocial envio(db(), comp, empresa, lote,
                           [&](int, const std::atomic_bool&) {
                               ++esperas;
                               return true;
                           },
                           parar);
    EXPECT_FALSE(envio.pEnviarLote(2));
    EXPECT_EQ(comp.Eventos().Count(), 0u);
    EXPECT_EQ(esperas, 0);  // nothing was posted, so nothing was retried
    const Linha l = linha(g->idRetorno());
    EXPECT_EQ(l.status, "ER");
    EXPECT_TRUE(l.envioRetorno.startsWith("401 - Erro ao enviar\r\n")) << l.envioRetorno.toStdString();
    // the clerk reads the group the validator missed, in Portuguese
    EXPECT_TRUE(l.envioRetorno.contains("campo \"infoCeletista\"")) << l.envioRetorno.toStdString();
}

// The salary in force at the end of the reference month, and never before
// the admission month.
TEST_F(GeraS2200, SalarioDoMesDeReferencia) {
    // Ana: 5,800.00 from 01/03/2012, 6,800.00 from 01/05/2017; add
    // 7,500.00 from 01/02/2018 and 9,000.00 from 01/12/2026.
    exec("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario) values (8001, ?, '2018-02-01', 7500)",
         {ana});
    exec("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario) values (8002, ?, '2026-12-01', 9000)",
         {ana});
    // Admitted 01/03/2024 at 2,500.00, long after the company's start.
    exec("update fo_funcionarios set funadm = '2024-03-01' where id_funcionario = ?", {carlos});
    exec("delete from fo_f_salario where id_funcionario = ?", {carlos});
    exec("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario) values (8003, ?, '2024-03-01', 2500)",
         {carlos});

    struct Caso {
        const char* nome;
        int funcionario;
        TpTpAmb ambiente;
        QDate movimento;
        const char* salario;
    } casos[] = {
        {"produção jan/2018", ana, TpTpAmb::taProducao, QDate(2018, 1, 1), "6800.00"},
        {"produção fev/2018", ana, TpTpAmb::taProducao, QDate(2018, 2, 1), "7500.00"},
        // Today is 04/11/2026: the December raise is not in force yet.
        {"restrita, mês de hoje", ana, TpTpAmb::taProducaoRestrita, QDate(2018, 1, 1), "7500.00"},
        {"admitido depois do início", carlos, TpTpAmb::taProducao, QDate(2018, 7, 1), "2500.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto g = gera(c.funcionario, c.ambiente, c.movimento);
        ASSERT_NE(g->Evento(), nullptr) << g->erro().toStdString();
        EXPECT_EQ(g->Evento()->Vinculo.InfoContrato.Remuneracao.VrSalFx.texto(2), c.salario);
    }
}

// fonePrinc: the digits when there are 8 to 13 of them, else left out while
// the contact group is still written.
TEST_F(GeraS2200, TelefonePrincipal) {
    struct Caso {
        const char* funfon;
        const char* fonePrinc;  // empty: left out
    } casos[] = {{"(41) 99876-5432", "41998765432"}, {"(41)99876-5432", "41998765432"},
                 {"3333-4444", "33334444"},          {"", ""},
                 {"123", ""},                        {"+55 41 99876-5432", "5541998765432"},
                 {"55041998765432", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.funfon);
        EXPECT_EQ(TGruposTrabalhador::FonePrincipal(QString::fromLatin1(c.funfon)), c.fonePrinc);
        // FUNFON holds 14 characters: the others are typed only elsewhere.
        if (std::string_view(c.funfon).size() > 14) continue;
        exec("update fo_funcionarios set funfon = ?, email = null where id_funcionario = ?", {c.funfon, carlos});
        auto g = gera(carlos);
        ASSERT_NE(g->Evento(), nullptr) << g->erro().toStdString();
        const std::string texto = xml(*g->Evento());
        const std::string contato = *c.fonePrinc
                                        ? "<contato><fonePrinc>" + std::string(c.fonePrinc) + "</fonePrinc></contato>"
                                        : "<contato></contato>";
        EXPECT_NE(texto.find(contato), std::string::npos) << texto;
    }
}

// A value the event cannot carry fails this employee's event alone, with the
// column and where the clerk fixes it; once fixed the event is built.
TEST_F(GeraS2200, DadoInvalidoFalhaSoOFuncionario) {
    struct Caso {
        const char* estraga;
        const char* conserta;
        const char* mensagem;
    } casos[] = {
        {"update fo_funcionarios set tpregjor = null where id_funcionario = ?",
         "update fo_funcionarios set tpregjor = 1 where id_funcionario = ?",
         "Dado inválido para o evento S-2200: FO_FUNCIONARIOS.TPREGJOR = '' - "
         "Cadastro funcionário -> Dados principais: Regime de jornada"},
        {"update fo_funcionarios set tpcontr = 0 where id_funcionario = ?",
         "update fo_funcionarios set tpcontr = 1 where id_funcionario = ?",
         "Dado inválido para o evento S-2200: FO_FUNCIONARIOS.TPCONTR = '0' - "
         "Cadastro funcionário -> Dados principais: Prazo do contrato"},
        // A null code is empty, not the "0" a null number prints as (part
        // time "0" is a valid code).
        {"update fo_funcionarios set tmpparc = null where id_funcionario = ?",
         "update fo_funcionarios set tmpparc = 0 where id_funcionario = ?",
         "Dado inválido para o evento S-2200: FO_FUNCIONARIOS.TMPPARC = '' - "
         "Cadastro funcionário -> Dados principais: Tipo de contrato (tempo)"},
        {"update fo_funcionarios set funest = '' where id_funcionario = ?",
         "update fo_funcionarios set funest = 'PR' where id_funcionario = ?",
         "Dado inválido para o evento S-2200: FO_FUNCIONARIOS.FUNEST = '' - "
         "Cadastro funcionário -> Dados pessoais: UF"},
        {"update fo_funcionarios_dep set fdppar = 5 where id_funcionario = ?",
         "update fo_funcionarios_dep set fdppar = 1 where id_funcionario = ?",
         "Dado inválido para o evento S-2200: FO_FUNCIONARIOS_DEP.FDPPAR = '5' - "
         "Cadastro funcionários -> Dependente: Parentesco"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        comp.Eventos().Clear();
        exec(c.estraga, {carlos});
        const QString antes = escalar("select funnom || coalesce(tpregjor, '') || coalesce(funest, '') "
                                      "from fo_funcionarios where id_funcionario = ?",
                                      {carlos})
                                  .toString();
        auto g = gera(carlos);
        auto bom = gera(ana);
        EXPECT_EQ(g->resultado(), ResultadoGeracao::Falhou);
        EXPECT_FALSE(g->falhaDeBanco());
        EXPECT_EQ(g->erro(), QString::fromUtf8(c.mensagem));
        const Linha l = linha(g->idRetorno());
        EXPECT_EQ(l.status, "ER");
        EXPECT_EQ(l.idCampo, carlos);
        EXPECT_EQ(l.idItem, 2);
        EXPECT_EQ(l.envioRetorno, "401 - Erro ao enviar\r\n" + QString::fromUtf8(c.mensagem));
        // Only the sound employee's event is in the batch; the registry is untouched.
        EXPECT_EQ(bom->resultado(), ResultadoGeracao::Gerado);
        ASSERT_EQ(comp.Eventos().NaoPeriodicos.S2200.Count(), 1u);
        EXPECT_EQ(&comp.Eventos().NaoPeriodicos.S2200[0].EvtAdmissao, bom->Evento());
        EXPECT_EQ(escalar("select funnom || coalesce(tpregjor, '') || coalesce(funest, '') "
                          "from fo_funcionarios where id_funcionario = ?",
                          {carlos})
                      .toString(),
                  antes);

        exec(c.conserta, {carlos});
        EXPECT_EQ(gera(carlos)->resultado(), ResultadoGeracao::Gerado);
    }
}

}  // namespace
