// The generators' frame: the header, the recording and scheduling of an
// event row, the re-send without a new row, the high-water mark of the
// change log, a data error that fails only its event, a recording that fails,
// and the pending-data pseudo-event.
#include "apoio_geradores.h"
#include "linhas_log_esocial.h"

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

// A generator of S-1010 from a rubric row with fixed data, with switches for
// the frame's cases.
class GeradorTeste : public TGeradorEvento {
public:
    GeradorTeste() : TGeradorEvento(QStringLiteral("S1010")) {}

    QString incidencia = QStringLiteral("11");     // PROIAP as read
    std::function<void()> durante;                 // runs after the row is read
    bool erroBanco = false;
    TEvtTabRubrica* evento = nullptr;

protected:
    bool Monta() override {
        ConsultaPreparada q = Consulta(QStringLiteral("select id_fo_eventos, procod, pronom from fo_eventos "
                                              "where id_empresa = :empresa and id_fo_eventos = :id"),
                               {{QStringLiteral("empresa"), fIdEmpresa}, {QStringLiteral("id"), fidretRegistro}});
        if (!q.next()) return false;
        if (durante) durante();
        auto& item = Componente().Eventos().Tabelas.S1010.Add();
        TEvtTabRubrica& e = item.EvtTabRubrica;
        evento = &e;
        Prepara(e);
        Linha() = {QStringLiteral("FO_EVENTOS"), QStringLiteral("ID_FO_EVENTOS"), q.value(0).toInt(),
                   q.value(1).toInt(), AgendaEvento::DesdeFase3, {}};
        e.InfoRubrica.ideRubrica.CodRubr = CabecalhoSocial.Codigo(q.value(1));
        e.InfoRubrica.ideRubrica.ideTabRubr = std::to_string(fIdEmpresa);
        e.InfoRubrica.ideRubrica.iniValid = Mes(fMovInicial);
        TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
        d.dscRubr = Texto(q.value(2));
        d.natRubr = 1000;
        d.codIncCP = Codigo(CodigoParaCodIncCP, incidencia, QStringLiteral("FO_EVENTOS"), QStringLiteral("PROIAP"));
        bool ok = false;
        d.codIncIRRF = CodigoParaCodIncIRRF("11", ok);
        d.codIncFGTS = CodigoParaCodIncFGTS("11", ok);
        d.codIncSIND = CodigoParaCodIncSIND("11", ok);
        if (fStatusLancamento == TModoLancamento::mlAlteracao)
            e.InfoRubrica.novaValidade().IniValid = Mes(fMovimento);
        if (erroBanco) Consulta(QStringLiteral("select * from tabela_que_nao_existe"), {});
        return true;
    }
};

class GeradorEvento : public GeradoresTeste {
protected:
    void SetUp() override {
        GeradoresTeste::SetUp();
        if (HasFatalFailure()) return;
        rubrica = escalar("select first 1 id_fo_eventos from fo_eventos where id_empresa = ? order by procod",
                          {empresa})
                      .toInt();
        procod = escalar("select procod from fo_eventos where id_fo_eventos = ?", {rubrica}).toInt();
        gLinhas.clear();
        gAnterior = qInstallMessageHandler(guardaLinha);
    }
    void TearDown() override {
        qInstallMessageHandler(gAnterior);
        GeradoresTeste::TearDown();
    }
    // The rubric table's deadline in days.
    void prazo(int dias) { exec("update fo_es_tabela_prazo set prazo_qtde = ? where eventos_cod = 'S1010'", {dias}); }
    std::size_t eventos() { return comp.Eventos().Tabelas.S1010.Count(); }

    int rubrica = 0;
    int procod = 0;
};

TEST_F(GeradorEvento, CabecalhoDaMatrizEInscricao) {
    // A second establishment at a lower id than the head office.
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (-5, ?, 9, 'Filial', '1', '11.222.333/0001-81')",
         {empresa});
    struct Caso {
        const char* tipo;
        tpTpInsc esperado;
    } casos[] = {{"1", tpTpInsc::tiCNPJ}, {"2", tpTpInsc::tiCPF}, {"3", tpTpInsc::tiCPF}};
    for (const Caso& c : casos) {
        exec("update filiais set tipo_inscricao = ? where id_filial = ?", {c.tipo, matriz});
        TCabecalhoSocial cab;
        cab.fConexao = db();
        cab.fIdEmpresa = empresa;
        cab.fAmbiente = TpTpAmb::taProducao;
        ASSERT_TRUE(cab.GeraRegistro());
        EXPECT_EQ(cab.fIdeEmpregador.NrInsc, "27384615000115") << c.tipo;
        EXPECT_EQ(cab.fIdeEmpregador.TpInsc, c.esperado) << c.tipo;
        EXPECT_EQ(cab.fIdeEvento.TpAmb, TpTpAmb::taProducao);
        EXPECT_EQ(cab.fIdeEvento.ProcEmi, TpProcEmi::peAplicEmpregador);
        EXPECT_EQ(cab.fIdeEvento.VerProc, "7");
        EXPECT_EQ(cab.Codigo(QVariant(" 25 ")), "Zorv25");
    }

    // Without a head office named, the lowest establishment id.
    exec("update empresas set id_empresa_matriz = null, esocial_prefixo = '' where id_empresa = ?", {empresa});
    TCabecalhoSocial cab;
    cab.fConexao = db();
    cab.fIdEmpresa = empresa;
    ASSERT_TRUE(cab.GeraRegistro());
    EXPECT_EQ(cab.fIdeEmpregador.NrInsc, "11222333000181");
    EXPECT_EQ(cab.Codigo(QVariant(25)), "25");  // no prefix: the bare code

    cab.fIdEmpresa = 999999;
    EXPECT_FALSE(cab.GeraRegistro());
}

// The row recorded and whether the event stays in the batch, by phase,
// deadline and mode.
TEST_F(GeradorEvento, RegistroEAgendamento) {
    struct Caso {
        const char* nome;
        int fase;
        int prazo;
        TModoLancamento modo;
        bool resultado;
        ResultadoGeracao como;
        const char* status;
        QDate agenda;
    } casos[] = {
        {"fase 2: enviado já", 2, 1, TModoLancamento::mlInclusao, true, ResultadoGeracao::Gerado, "EN", hoje()},
        {"fase 3, vence hoje", 3, 0, TModoLancamento::mlInclusao, true, ResultadoGeracao::Gerado, "EN", hoje()},
        {"fase 3, vence amanhã", 3, 1, TModoLancamento::mlInclusao, false, ResultadoGeracao::Agendado, "GI",
         hoje().addDays(1)},
        {"fase 4, alteração amanhã", 4, 1, TModoLancamento::mlAlteracao, false, ResultadoGeracao::Agendado, "GA",
         hoje().addDays(1)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        comp.Eventos().Clear();
        prazo(c.prazo);
        GeradorTeste g;
        prepara(g, rubrica, c.modo);
        g.fTpProcesso = c.fase;
        EXPECT_EQ(g.GeraRegistro(), c.resultado);
        EXPECT_EQ(g.resultado(), c.como);
        EXPECT_EQ(eventos(), c.resultado ? 1u : 0u);
        const Linha l = linha(g.idRetorno());
        EXPECT_EQ(l.status, c.status);
        EXPECT_EQ(l.agenda, c.agenda);
        EXPECT_EQ(l.classe, "S1010");
        EXPECT_EQ(l.tabela, "FO_EVENTOS");
        EXPECT_EQ(l.campo, "ID_FO_EVENTOS");
        EXPECT_EQ(l.idCampo, rubrica);
        EXPECT_EQ(l.idItem, procod);
        EXPECT_EQ(l.sequencia, g.fSequencia);
        if (c.resultado) {
            EXPECT_EQ(comp.Eventos().Tabelas.S1010[0].EvtTabRubrica.Sequencial, g.fSequencia);
        }
    }
}

TEST_F(GeradorEvento, ReenvioDeAgendadoNaoGravaLinhaEAssina) {
    const int antes = linhas();
    GeradorTeste g;
    prepara(g, rubrica, TModoLancamento::mlAlteracao);
    g.fTpProcesso = 4;
    g.fEHAgendamento = true;
    prazo(5);
    EXPECT_TRUE(g.GeraRegistro());
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Gerado);
    EXPECT_EQ(linhas(), antes);
    ASSERT_EQ(eventos(), 1u);
    conferirOraculos(*g.evento, "evtTabRubrica");
}

TEST_F(GeradorEvento, LimiteDoLogLidoAntesDosDados) {
    exec("insert into log_es_tables (id, table_name, operation, date_time, user_name) "
         "values (500, 'FO_EVENTOS', 'U', current_timestamp, 'SYSDBA')");
    GeradorTeste g;
    prepara(g, rubrica);
    // A change saved while the event is being built: it is not carried.
    g.durante = [this] {
        exec("insert into log_es_tables (id, table_name, operation, date_time, user_name) "
             "values (501, 'FO_EVENTOS', 'U', current_timestamp, 'SYSDBA')");
    };
    ASSERT_TRUE(g.GeraRegistro());
    EXPECT_EQ(linha(g.idRetorno()).limite, 500);
}

TEST_F(GeradorEvento, DadoInvalidoFalhaSoOEvento) {
    GeradorTeste bom;
    prepara(bom, rubrica);
    ASSERT_TRUE(bom.GeraRegistro());

    GeradorTeste g;
    prepara(g, rubrica);
    g.incidencia = QStringLiteral("77");
    EXPECT_FALSE(g.GeraRegistro());
    EXPECT_EQ(g.resultado(), ResultadoGeracao::Falhou);
    EXPECT_FALSE(g.falhaDeBanco());
    const QString mensagem = QStringLiteral(
        "Dado inválido para o evento S-1010: FO_EVENTOS.PROIAP = '77' - Cadastro de rubrica/eventos: "
        "Forma base para INSS");
    EXPECT_EQ(g.erro(), mensagem);
    // The other event stays; the failed one is not posted.
    ASSERT_EQ(eventos(), 1u);
    EXPECT_EQ(&comp.Eventos().Tabelas.S1010[0].EvtTabRubrica, bom.evento);
    const Linha l = linha(g.idRetorno());
    EXPECT_EQ(l.status, "ER");
    EXPECT_EQ(l.codigo, 401);
    EXPECT_EQ(l.idCampo, rubrica);
    EXPECT_EQ(l.envioRetorno, "401 - Erro ao enviar\r\n" + mensagem);
    EXPECT_TRUE(gLinhas.join('\n').contains(mensagem)) << gLinhas.join('\n').toStdString();

    // A scheduled row re-sent with a data error is the row that turns ER.
    prazo(3);
    GeradorTeste agendado;
    prepara(agendado, rubrica);
    agendado.fTpProcesso = 3;
    ASSERT_FALSE(agendado.GeraRegistro());
    ASSERT_EQ(linha(agendado.idRetorno()).status, "GI");
    const int antes = linhas();
    GeradorTeste reenvio;
    prepara(reenvio, rubrica);
    reenvio.fTpProcesso = 3;
    reenvio.fEHAgendamento = true;
    reenvio.incidencia = QString();
    EXPECT_FALSE(reenvio.GeraRegistro());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(reenvio.idRetorno(), agendado.idRetorno());
    EXPECT_EQ(linha(agendado.idRetorno()).status, "ER");
    EXPECT_TRUE(linha(agendado.idRetorno()).envioRetorno.contains("FO_EVENTOS.PROIAP = ''"));
}

TEST_F(GeradorEvento, FalhasDeBancoNaoMarcamLinha) {
    const int antes = linhas();
    GeradorTeste g;
    prepara(g, rubrica);
    g.erroBanco = true;
    EXPECT_FALSE(g.GeraRegistro());
    EXPECT_TRUE(g.falhaDeBanco());
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(eventos(), 0u);
    EXPECT_FALSE(gLinhas.isEmpty());

    // The row cannot be recorded: the event does not travel either.
    exec("create exception e_teste_gerador 'sem linha'");
    exec("create trigger t_teste_gerador for fo_es_ret_lote_retorno before insert as "
         "begin if (new.classe = 'S1010') then exception e_teste_gerador; end");
    GeradorTeste sem;
    prepara(sem, rubrica);
    EXPECT_FALSE(sem.GeraRegistro());
    EXPECT_EQ(sem.resultado(), ResultadoGeracao::Falhou);
    EXPECT_EQ(sem.idRetorno(), 0);
    EXPECT_EQ(eventos(), 0u);

    GeradorTeste nenhum;
    prepara(nenhum, 987654);
    EXPECT_FALSE(nenhum.GeraRegistro());
    EXPECT_EQ(nenhum.resultado(), ResultadoGeracao::NaoEncontrado);
}

TEST_F(GeradorEvento, PendenciasComoPseudoEvento) {
    struct Caso {
        const char* status;
        const char* gravado;
        int codigo;
        const char* descricao;
        const char* ocorrencia;
    } casos[] = {{"OK", "OK", 201, "Pendência processada com Sucesso", "Sucesso"},
                 {"ER", "ER", 401, "Erro pendências", "Erro"}};
    for (const Caso& c : casos) {
        TGeraS0000 g;
        g.fIdEmpresa = empresa;
        g.fidretLote = lote;
        g.fidretRegistro = lote;
        g.fStatus = QString::fromLatin1(c.status);
        g.fConexao = db();
        const int id = g.GeraRegistro();
        ASSERT_GT(id, 0);
        QSqlQuery q = executar(db(),
                               "select id_evento, tabela, campo, id_campo, id_item, status, codigo, descricao, "
                               "cod_ocorrencia, desc_ocorrencia, sequencia, classe from fo_es_ret_lote_retorno "
                               "where id_fo_es_ret_lote_retorno = ?",
                               {id});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), "ID" + QString::number(empresa));
        EXPECT_EQ(q.value(1).toString(), "PENDENCIAS");
        EXPECT_EQ(q.value(2).toString(), "ID_EMPRESA");
        EXPECT_EQ(q.value(3).toInt(), empresa);
        EXPECT_EQ(q.value(4).toInt(), empresa);
        EXPECT_EQ(q.value(5).toString(), c.gravado);
        EXPECT_EQ(q.value(6).toInt(), c.codigo);
        EXPECT_EQ(q.value(7).toString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(q.value(8).toInt(), c.codigo);
        EXPECT_EQ(q.value(9).toString(), c.ocorrencia);
        EXPECT_EQ(q.value(10).toInt(), 0);
        EXPECT_EQ(q.value(11).toString(), "S0000");
    }
}

}  // namespace
