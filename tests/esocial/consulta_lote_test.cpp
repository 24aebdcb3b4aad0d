// The query pass: what the rows of a batch keep for each kind of answer,
// the consumption of the changes an accepted event carried, the removal of
// the employer from restricted production, the order of the queries and the
// summaries of two companies kept apart.
#include "apoio_lotes.h"
#include "excecoes.h"
#include "gerenciador_esocial.h"

#include <functional>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

struct EventoFixo {
    std::string id;
    int codigo;
    std::string descricao;
    std::string recibo;
    std::vector<std::pair<int, std::string>> ocorrencias = {};  // code, text (type 2)
    bool duplicado = false;
};

// A query answer as the web service writes it: the batch processed (201)
// with the events given.
std::string RespostaConsulta(const std::string& protocolo, const std::vector<EventoFixo>& eventos) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><ConsultarLoteEventosResponse xmlns=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/"
        "consulta/retornoProcessamento/v1_1_0\"><ConsultarLoteEventosResult><eSocial xmlns=\"http://www.esocial.gov.br/"
        "schema/lote/eventos/envio/retornoProcessamento/v1_3_0\"><retornoProcessamentoLoteEventos>"
        "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
        "<ideTransmissor><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc></ideTransmissor>"
        "<status><cdResposta>201</cdResposta><descResposta>Lote processado com sucesso.</descResposta></status>"
        "<dadosRecepcaoLote><dhRecepcao>2026-11-02T10:00:00</dhRecepcao><versaoAplicativoRecepcao>1.5.0"
        "</versaoAplicativoRecepcao><protocoloEnvio>" +
        protocolo +
        "</protocoloEnvio></dadosRecepcaoLote><dadosProcessamentoLote><versaoAplicativoProcessamentoLote>2.4.0"
        "</versaoAplicativoProcessamentoLote></dadosProcessamentoLote><retornoEventos>";
    for (const EventoFixo& e : eventos) {
        s += "<evento Id=\"" + e.id + (e.duplicado ? "\" evtDupl=\"true" : "") +
             "\"><retornoEvento><eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/retornoEvento/v1_2_0\">"
             "<retornoEvento Id=\"ID1112223330000002026110210000500001\"><processamento><cdResposta>" +
             std::to_string(e.codigo) + "</cdResposta><descResposta>" + e.descricao +
             "</descResposta><versaoAppProcessamento>2.4.0</versaoAppProcessamento>"
             "<dhProcessamento>2026-11-02T10:00:05</dhProcessamento>";
        if (!e.ocorrencias.empty()) {
            s += "<ocorrencias>";
            for (const auto& [codigo, texto] : e.ocorrencias)
                s += "<ocorrencia><tipo>2</tipo><codigo>" + std::to_string(codigo) + "</codigo><descricao>" + texto +
                     "</descricao></ocorrencia>";
            s += "</ocorrencias>";
        }
        s += "</processamento>";
        if (!e.recibo.empty()) s += "<recibo><nrRecibo>" + e.recibo + "</nrRecibo><hash>aGFzaA==</hash></recibo>";
        s += "</retornoEvento></eSocial></retornoEvento></evento>";
    }
    return s + "</retornoEventos></retornoProcessamentoLoteEventos></eSocial></ConsultarLoteEventosResult>"
               "</ConsultarLoteEventosResponse></s:Body></s:Envelope>";
}

// Makes the queries of the pass's component answer `resposta`.
std::function<void(PassagemESocial&, const EmpresaPassagem&)> Responde(std::function<std::string()> resposta) {
    return [resposta](PassagemESocial& p, const EmpresaPassagem&) {
        p.componente().OnTransmit = [resposta](const std::string&, const std::string&, const std::string&,
                                               const std::string&, std::string& r, int& http, int&) {
            r = resposta();
            http = 200;
        };
    };
}

class ConsultaLote : public LotesESocial {
protected:
    // The batches are the send tests' own; their answers are what counts here.
    imitacao_esocial::Opcoes opcoesImitacao() const override {
        imitacao_esocial::Opcoes o;
        o.oraculo = false;
        return o;
    }
    void SetUp() override {
        LotesESocial::SetUp();
        if (HasFatalFailure()) return;
        QSqlQuery q = executar(db(), "select first 2 id_fo_eventos from fo_eventos order by 1");
        while (q.next()) rubricas << q.value(0).toInt();
        ASSERT_EQ(rubricas.size(), 2);
    }
    // The newest change of a rubric, made now.
    qint64 alteraRubrica(int rubrica) {
        exec("update fo_eventos set pronom = pronom || 'X' where id_fo_eventos = ?", {rubrica});
        return escalar("select max(id) from log_es_tables").toLongLong();
    }
    QVariant statusLog(qint64 id) { return escalar("select status from log_es_tables where id = ?", {id}); }
    // One batch sent under the scenario: the S-1000, the rubric "R01" and
    // the rubric "R02", each rubric with a pending change. The rows, in order.
    QList<int> loteEnviado(const std::string& cenario) {
        roteiro(cenario);
        TeSocialComp comp;
        configura(comp);
        const int lote = novoLote();
        alteracoes = {alteraRubrica(rubricas[0]), alteraRubrica(rubricas[1])};
        QList<int> r{s1000(comp, lote, 1), s1010(comp, lote, 2, "R01", 1000, rubricas[0]),
                     s1010(comp, lote, 3, "R02", 1000, rubricas[1])};
        EXPECT_TRUE(envia(comp, lote));
        protocolo = colLote(lote, "protocolo_envio").toString().toStdString();
        EXPECT_FALSE(protocolo.empty());
        return r;
    }
    void ambienteProducao() { exec("update empresas set esocial_ambiente = 0 where id_empresa = 1"); }

    QList<int> rubricas;
    QList<qint64> alteracoes;
    std::string protocolo;
};

// One batch per case: the S-1000 (row 0), rubric R01 (row 1) and rubric R02
// (row 2), each rubric carrying a pending change; then the query passes.
TEST_F(ConsultaLote, RespostasDaConsulta) {
    using Linhas = QList<int>;
    // The rubric R01 answered alone.
    const auto rubricaProcessada = [this](int codigo, const char* descricao, bool duplicado = false) {
        return Responde([this, codigo, descricao, duplicado] {
            const int linha = escalar("select id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno where sequencia = 2")
                                  .toInt();
            return RespostaConsulta(protocolo, {{col(linha, "id_evento").toStdString(), codigo, descricao,
                                                 "1.2.0000000000000000077", {}, duplicado}});
        });
    };
    struct Caso {
        const char* nome;
        std::string cenario;
        int passagens;
        std::function<void(PassagemESocial&, const EmpresaPassagem&)> naEmpresa;
        std::function<void(const Linhas&)> confere;
    };
    const std::vector<Caso> casos = {
        {"aguardando (101)", R"({"aguardar": 1})", 1, {},
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[0], "codigo"), "101");
             EXPECT_EQ(col(l[0], "descricao"), "Lote Aguardando Processamento");
             EXPECT_TRUE(col(l[0], "xml_retorno").startsWith(
                 "Código Retorno: 101\r\nMensagem: Lote Aguardando Processamento\r\n"));
             for (int i : {1, 2}) EXPECT_EQ(col(l[i], "codigo").toInt(), 0);
             for (int i : {0, 1, 2}) EXPECT_EQ(col(l[i], "status"), "EN");
         }},
        {"processados 201, 201 e 401 (ocorrência 120)",
         R"({"aguardar": 0, "recusar": [{"codigo": "R02|FOLHA", "ocorrencia": 120, "descricao": "Rubrica recusada."}]})",
         1, {},
         [&](const Linhas& l) {
             for (int i : {0, 1}) {
                 EXPECT_EQ(col(l[i], "status"), "OK");
                 EXPECT_EQ(col(l[i], "codigo"), "201");
                 EXPECT_TRUE(col(l[i], "recibo").startsWith("1.2."));
             }
             EXPECT_EQ(statusLog(alteracoes[0]).toInt(), l[1]);  // consumed by the accepted rubric
             EXPECT_EQ(col(l[2], "status"), "ER");
             EXPECT_EQ(col(l[2], "codigo"), "401");
             EXPECT_EQ(col(l[2], "cod_ocorrencia"), "120");
             EXPECT_EQ(col(l[2], "desc_ocorrencia"), "Rubrica recusada.");
             EXPECT_TRUE(col(l[2], "recibo").isEmpty());
             EXPECT_TRUE(statusLog(alteracoes[1]).isNull());
             const QString resumo = col(l[2], "xml_retorno");
             EXPECT_TRUE(resumo.contains("Ocorrencias do Processamento\r\n Ocorrencia 0\r\n   Código.....: 120\r\n"
                                         "   Descrição..: Rubrica recusada.\r\n   Tipo.......: 1\r\n"))
                 << resumo.toStdString();
             // Every row of the batch keeps the head of this query's
             // summary and its own event's lines.
             const QString outro = col(l[0], "xml_retorno");
             const qsizetype cabeca = resumo.indexOf("\r\nProcessamento\r\n");
             ASSERT_GT(cabeca, 0);
             EXPECT_EQ(outro.left(cabeca), resumo.left(cabeca));
             EXPECT_TRUE(outro.contains(" - nrRecibo: " + col(l[0], "recibo") + "\r\n")) << outro.toStdString();
             EXPECT_FALSE(outro.contains("Rubrica recusada.")) << outro.toStdString();
             EXPECT_EQ(outro.count("\r\nProcessamento\r\n"), 1);
             EXPECT_EQ(resumo.count("\r\nProcessamento\r\n"), 1);
         }},
        {"processado 401 com a ocorrência 537",
         R"({"aguardar": 0, "recusar": [{"codigo": "R02|FOLHA", "ocorrencia": 537}]})", 1, {},
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[2], "status"), "OK");
             EXPECT_EQ(col(l[2], "codigo"), "401");
             EXPECT_EQ(col(l[2], "cod_ocorrencia"), "537");
         }},
        {"processado 202 com advertência", R"({"aguardar": 0, "advertir": [{"codigo": "R01|FOLHA", "modo": "202"}]})",
         1, {},
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[1], "status"), "OK");
             EXPECT_EQ(col(l[1], "codigo"), "202");
             EXPECT_EQ(col(l[1], "cod_ocorrencia"), "9041");
             EXPECT_FALSE(col(l[1], "recibo").isEmpty());
             EXPECT_EQ(statusLog(alteracoes[0]).toInt(), l[1]);
         }},
        // Only codes decide: "sucesso" in a refusal's text never makes it OK.
        {"processado 301 com \"sucesso\" em minúsculas", R"({"aguardar": 0})", 1,
         rubricaProcessada(301, "Evento processado com sucesso parcial."),
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[1], "status"), "ER");
             EXPECT_EQ(col(l[1], "codigo"), "301");
             EXPECT_TRUE(statusLog(alteracoes[0]).isNull());
             for (int i : {0, 2}) EXPECT_EQ(col(l[i], "status"), "EN");
         }},
        {"processado 401, \"sucesso\" na ocorrência",
         R"({"aguardar": 0, "recusar": [{"codigo": "R02|FOLHA", "ocorrencia": 120,
             "descricao": "Validado com SUCESSO, exceto a natureza da rubrica."}]})",
         1, {},
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[2], "status"), "ER");
             EXPECT_EQ(col(l[2], "codigo"), "401");
             EXPECT_TRUE(col(l[2], "recibo").isEmpty());
             EXPECT_TRUE(statusLog(alteracoes[1]).isNull());
             EXPECT_EQ(col(l[1], "status"), "OK");
         }},
        {"lote 402, \"sucesso\" na ocorrência",
         R"({"consulta_lote": {"codigo": 402, "ocorrencias": [{"codigo": 9051,
             "descricao": "Recebido com sucesso; schema inválido."}]}})",
         1, {},
         [&](const Linhas& l) {
             for (int i : {0, 1, 2}) {
                 EXPECT_EQ(col(l[i], "status"), "ER");
                 EXPECT_EQ(col(l[i], "codigo"), "402");
             }
         }},
        {"processado 301 sem a palavra", R"({"aguardar": 0})", 1, rubricaProcessada(301, "Erro interno no processamento."),
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[1], "status"), "ER");
             EXPECT_TRUE(statusLog(alteracoes[0]).isNull());
         }},
        {"duplicado com recibo", R"({"aguardar": 0})", 1, rubricaProcessada(401, "Evento duplicado.", true),
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[1], "status"), "OK");
             EXPECT_EQ(col(l[1], "recibo"), "1.2.0000000000000000077");
         }},
        {"resposta ilegível", R"({"aguardar": 0})", 1,
         Responde([] {
             return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas."
                                "xmlsoap.org/soap/envelope/\"><s:Body><ConsultarLoteEventosResponse><ConsultarLote"
                                "EventosResult><retorno>sem status</retorno></ConsultarLoteEventosResult>"
                                "</ConsultarLoteEventosResponse></s:Body></s:Envelope>");
         }),
         [&](const Linhas& l) {
             for (int i : {0, 1, 2}) {
                 EXPECT_EQ(col(l[i], "status"), "EN");
                 EXPECT_EQ(col(l[i], "codigo").toInt(), 0);
                 EXPECT_TRUE(col(l[i], "xml_retorno").isEmpty());
             }
         }},
        {"lote 301", R"({"consulta_lote": 301})", 1, {},
         [&](const Linhas& l) {
             EXPECT_EQ(col(l[0], "codigo"), "301");
             EXPECT_EQ(col(l[0], "descricao"), "Erro no servidor do eSocial.");
             EXPECT_TRUE(col(l[0], "xml_retorno").contains(" Ocorrencia 0\r\n   Código.....: 9051\r\n"));
             EXPECT_EQ(col(l[1], "codigo").toInt(), 0);
             for (int i : {0, 1, 2}) EXPECT_EQ(col(l[i], "status"), "EN");
         }},
        {"lote 402", R"({"consulta_lote": 402})", 1, {},
         [&](const Linhas& l) {
             for (int i : {0, 1, 2}) {
                 EXPECT_EQ(col(l[i], "status"), "ER");
                 EXPECT_EQ(col(l[i], "codigo"), "402");
                 EXPECT_EQ(col(l[i], "cod_ocorrencia"), "9051");
                 EXPECT_TRUE(col(l[i], "recibo").isEmpty());
             }
         }},
        {"HTTP 500 na consulta, aceito na passagem seguinte",
         R"({"aguardar": 0, "http500": {"vezes": 1, "em": "consulta"}})", 2, {},
         [&](const Linhas& l) {
             EXPECT_EQ(capturas("consulta").size(), 2u);
             for (int i : {0, 1, 2}) EXPECT_EQ(col(l[i], "status"), "OK");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("delete from fo_es_ret_lote");
        novaImitacao();
        const Linhas linhas = loteEnviado(c.cenario);
        for (int p = 0; p < c.passagens; ++p) {
            consulta(c.naEmpresa);
            if (p + 1 < c.passagens) {
                // The failed query stored nothing.
                for (int l : linhas) {
                    EXPECT_EQ(col(l, "status"), "EN");
                    EXPECT_TRUE(col(l, "xml_retorno").isEmpty());
                    EXPECT_EQ(col(l, "codigo").toInt(), 0);
                }
            }
        }
        c.confere(linhas);
        // The identifier the row was signed with stays.
        for (int l : linhas) EXPECT_EQ(col(l, "id_evento").size(), 36);
    }
}

TEST_F(ConsultaLote, RemocaoDoEmpregadorSoNaProducaoRestrita) {
    exec("update empresas set esocial_carga_inicial = 1 where id_empresa = 1");
    const std::string remocao = "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita";
    auto enviaRemocao = [&](int seq) {
        roteiro(R"({"aguardar": 0})");
        TeSocialComp comp;
        configura(comp);
        const int lote = novoLote();
        const int l = s1000(comp, lote, seq, remocao);
        EXPECT_TRUE(envia(comp, lote));
        return std::make_pair(lote, l);
    };

    // Production: the same answer resets nothing.
    {
        const auto [lote, linha] = enviaRemocao(1);
        const std::string prot = colLote(lote, "protocolo_envio").toString().toStdString();
        ambienteProducao();
        consulta(Responde([&, linha = linha] {
            return RespostaConsulta(prot, {{col(linha, "id_evento").toStdString(), 201, "Sucesso.",
                                            "1.1.0000000000000000001",
                                            {{9030, "Empregador removido da base de dados da produção restrita."}}}});
        }));
        EXPECT_EQ(col(linha, "status"), "OK");
        EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 1);
        EXPECT_EQ(escalar("select status from fo_es_envio where id_empresa = 1").toString(), "AB");
        EXPECT_EQ(escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(), 1);
    }

    // Restricted production, the removal queried after a call of the same
    // pass failed: a failed call leaves the rest of the company's calls
    // unable to reset it.
    exec("update empresas set esocial_ambiente = 1 where id_empresa = 1");
    exec("delete from fo_es_ret_lote");
    novaImitacao();
    {
        roteiro(R"({"aguardar": 0})");
        TeSocialComp comp;
        configura(comp);
        const int antes = novoLote();
        s1010(comp, antes, 1, "R01");
        ASSERT_TRUE(envia(comp, antes));
    }
    const auto [lote, linha] = enviaRemocao(2);
    roteiro(R"({"aguardar": 0, "http500": {"vezes": 1, "em": "consulta"}})");
    consulta();
    EXPECT_EQ(col(linha, "status"), "OK");
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 2);
    EXPECT_EQ(escalar("select status from fo_es_envio where id_empresa = 1").toString(), "AB");

    // Alone in its pass, the removal confirmed resets the company.
    exec("delete from fo_es_ret_lote");
    novaImitacao();
    enviaRemocao(3);
    consulta();
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote where id_empresa = 1").toInt(), 0);
    EXPECT_EQ(escalar("select status from fo_es_envio where id_empresa = 1").toString(), "ST");
    EXPECT_EQ(escalar("select evento from fo_es_envio where id_empresa = 1").toString(), "S0000");
    EXPECT_EQ(escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(), 0);
}

// Rows of protocols A, A, B, A in row order: A is queried, then B, then A
// again; two rows of one protocol side by side make one query.
TEST_F(ConsultaLote, UmaConsultaACadaTrocaDeProtocolo) {
    roteiro(R"({"aguardar": 5})");
    const int loteA = novoLote();
    const int loteB = novoLote();
    TeSocialComp comp;
    configura(comp);
    s1000(comp, loteA, 1);
    s1010(comp, loteA, 2, "R01");
    linha(loteB, "S1010", "FO_EVENTOS", 3, 3);
    s1010(comp, loteA, 4, "R03");
    ASSERT_TRUE(envia(comp, loteA));
    configura(comp);
    s1010Evento(comp, 3, "R02");
    ASSERT_TRUE(envia(comp, loteB));
    const std::string a = colLote(loteA, "protocolo_envio").toString().toStdString();
    const std::string b = colLote(loteB, "protocolo_envio").toString().toStdString();

    consulta();
    std::vector<std::string> consultados;
    for (const std::string& pedido : capturas("consulta"))
        consultados.push_back(imitacao_esocial::valor(pedido, "protocoloEnvio"));
    EXPECT_EQ(consultados, (std::vector<std::string>{a, b, a}));
}

TEST_F(ConsultaLote, ResumosDeDuasEmpresasNaoSeMisturam) {
    exec("insert into empresas (id_empresa, cod_emp, nome, emp_ativa_folha, emp_ativa_contabil, emp_ativa_fiscal, "
         "emp_ativa_gerenciador, pat, p_rural, fat_lim_max, rtir, rtpis, rtcssl, rtcofins, rtinss, contribuinteipi, "
         "venc_mes_seguinte, emp_ativa_esocial, esocial_carga_inicial, esocial_ambiente, esocial_prefixo, "
         "id_empresa_matriz, esocial_id_certificado, esocial_data_inicial) "
         "values (2, 902, 'OUTRA', 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 'S', 2, 1, '2018-01-01')");
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
         "values (2, 2, 1, 'Outra', '1', '11.222.333/0001-81')");
    exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, certificado, status) "
         "values (2, 2, 2, 0, 'AB')");
    roteiro(R"({"aguardar": 0})");
    const int lote1 = novoLote(1);
    const int lote2 = novoLote(2);
    int da1 = 0, da2 = 0;
    {
        TeSocialComp comp;
        configura(comp, 1);
        s1000(comp, lote1, 1);
        da1 = s1010(comp, lote1, 2, "R01");
        ASSERT_TRUE(envia(comp, lote1));
    }
    {
        TeSocialComp comp;
        configura(comp, 2);
        da2 = s1010(comp, lote2, 3, "R02");
        ASSERT_TRUE(EnvioLoteESocial(db(), comp, 2, lote2, espera(), parar_).pEnviarLote(1));
    }

    consulta();
    ASSERT_EQ(col(da1, "status"), "OK");
    ASSERT_EQ(col(da2, "status"), "OK");
    const QString resumo1 = col(da1, "xml_retorno");
    const QString resumo2 = col(da2, "xml_retorno");
    const auto protocolo = [&](int lote) { return " - protocoloEnvio: " + colLote(lote, "protocolo_envio").toString(); };
    const auto recibo = [&](int linha) { return " - nrRecibo: " + col(linha, "recibo") + "\r\n"; };
    EXPECT_TRUE(resumo2.startsWith("Código Retorno: 201\r\n"));
    EXPECT_TRUE(resumo2.contains(protocolo(lote2)));
    EXPECT_TRUE(resumo2.contains(recibo(da2)));
    EXPECT_FALSE(resumo2.contains(protocolo(lote1)));
    EXPECT_FALSE(resumo2.contains(recibo(da1)));
    EXPECT_TRUE(resumo1.contains(recibo(da1)));
    EXPECT_FALSE(resumo1.contains(protocolo(lote2)));
}

}  // namespace

namespace {

// A query that gets no answer (the service's time runs out) says so on the
// rows still waiting and on the manager's line; the next answer clears it.
TEST_F(ConsultaLote, ConsultaSemRespostaApareceNaLinha) {
    const QList<int> l = loteEnviado(R"({"aguardar": 5})");
    consulta([](PassagemESocial& p, const EmpresaPassagem&) {
        p.componente().OnTransmit = [](const std::string&, const std::string& url, const std::string&,
                                       const std::string&, std::string&, int&, int&) {
            throw EDFeTransporteException("Tempo de espera esgotado (20000 ms) na comunicação com: " + url,
                                          TTipoFalhaTransporte::TempoEsgotado);
        };
    });
    for (int linha : l) {
        EXPECT_EQ(col(linha, "status"), "EN");
        const QString d = col(linha, "descricao");
        EXPECT_TRUE(d.startsWith("Falha na consulta: sem resposta do eSocial em ")) << d.toStdString();
        EXPECT_TRUE(d.contains("Tempo de espera esgotado")) << d.toStdString();
        EXPECT_EQ(DescricaoStatus("EN", QString::fromStdString(protocolo), d), "Falha na consulta do retorno");
        EXPECT_EQ(IconeDaLinha("EN", QString::fromStdString(protocolo), d), IconeLote::Erro);
    }
    // The service answers again: the failure is over.
    consulta(Responde([this] { return RespostaConsulta(protocolo, {}); }));
    for (int linha : l) EXPECT_FALSE(col(linha, "descricao").startsWith("Falha na consulta")) << linha;
}

}  // namespace
