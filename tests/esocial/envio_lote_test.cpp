// The send of a batch: what the batch and its posted rows keep for each kind
// of answer, the tries of a post without an answer, an event the schema
// refuses, and a re-send after a lost answer that the government recognises.
#include "apoio_lotes.h"
#include "envio_lote.h"

#include <QRegularExpression>

#include <functional>
#include <set>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;
using imitacao_esocial::pki;

namespace {

// The event identifiers of a posted batch, in order.
QStringList IdsPostados(const std::string& corpo) {
    QStringList r;
    static const QRegularExpression id(QStringLiteral("<evento Id=\"(ID\\d{34})\""));
    for (auto m = id.globalMatch(QString::fromStdString(corpo)); m.hasNext();) r << m.next().captured(1);
    return r;
}

// A row's XML_ENVIO after a post: the posted batch's head and tail around
// that row's event alone, each piece as it was posted.
void ConfereLoteDaLinha(const std::string& postado, const QString& xml, const QString& idEvento) {
    const std::string x = xml.toStdString();
    const size_t eventos = x.find("<eventos>");
    const size_t inicio = x.find("<evento Id=\"" + idEvento.toStdString() + "\">");
    const size_t fim = x.find("</evento>");
    ASSERT_TRUE(eventos != std::string::npos && inicio != std::string::npos && fim != std::string::npos)
        << x.substr(0, 400);
    EXPECT_EQ(x.rfind("<evento "), inicio);  // no other event
    EXPECT_TRUE(x.starts_with("<eSocial"));
    EXPECT_TRUE(x.ends_with("</evento></eventos></envioLoteEventos></eSocial>")) << x.substr(x.size() - 200);
    EXPECT_NE(postado.find(x.substr(0, eventos + 9)), std::string::npos);
    EXPECT_NE(postado.find(x.substr(inicio, fim + 9 - inicio)), std::string::npos);
}

// The send service's SOAP answer around `resultado`.
std::string EnvelopeEnvio(const std::string& resultado) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<s:Body><EnviarLoteEventosResponse xmlns=\"http://www.esocial.gov.br/servicos/empregador/lote/eventos/"
           "envio/v1_1_0\"><EnviarLoteEventosResult>" +
           resultado + "</EnviarLoteEventosResult></EnviarLoteEventosResponse></s:Body></s:Envelope>";
}

// A send answer as the web service writes it, with one occurrence.
std::string RespostaEnvio(int codigo, const std::string& descricao, const std::string& ocorrencia) {
    return EnvelopeEnvio("<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0\">"
                         "<retornoEnvioLoteEventos><status><cdResposta>" +
                         std::to_string(codigo) + "</cdResposta><descResposta>" + descricao +
                         "</descResposta><ocorrencias><ocorrencia><codigo>9999</codigo><descricao>" + ocorrencia +
                         "</descricao><tipo>1</tipo></ocorrencia></ocorrencias></status></retornoEnvioLoteEventos>"
                         "</eSocial>");
}

class EnvioLote : public LotesESocial {};

// One batch per case: an S-1000 and a rubric collected and recorded EN, and
// a scheduled (GI) row of the same batch that is not part of the send.
TEST_F(EnvioLote, RespostasDoEnvio) {
    // 21 characters of "Código Retorno: 401" + CR LF and 10 of "Mensagem: "
    // before 88 more: the failure sign starts at the 120th character.
    const std::string antesDoSinal(88, 'x');
    struct Caso {
        const char* nome;
        std::string roteiro;
        const char* pfx;
        std::string respostaFixa;  // through the component's post hook
        bool resultado;
        size_t postagens;
        std::vector<int> esperas;
        QString status;       // of the posted rows
        bool gravaLote;       // the batch holds the answer's code
        // With the bodies posted in the case.
        std::function<void(int lote, int linha, const std::vector<std::string>& postados)> confere;
    };
    const std::vector<Caso> casos = {
        {"recebido (201)", "{}", "empregador.pfx", "", true, 1, {kPausaEntreLotesMs}, "EN", true,
         [&](int lote, int linha, const std::vector<std::string>& postados) {
             EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().startsWith("1.2."));
             EXPECT_EQ(colLote(lote, "cod_resposta").toInt(), 201);
             EXPECT_EQ(colLote(lote, "sequencia").toInt(), 12);  // the highest sequence posted
             ConfereLoteDaLinha(postados.back(), col(linha, "xml_envio"), col(linha, "id_evento"));
             const QString ret = col(linha, "xml_envio_retorno");
             EXPECT_TRUE(ret.startsWith("Código Retorno: 201\r\nMensagem: Lote recebido com sucesso.\r\n<eSocial"))
                 << ret.left(120).toStdString();
             EXPECT_TRUE(ret.contains(colLote(lote, "protocolo_envio").toString()));
         }},
        {"recusado (401) com duas ocorrências", R"({"ocorrencias_lote": 2})", "empregador.pfx", "", false, 1,
         {kPausaEntreLotesMs}, "ER",
         true,
         [&](int lote, int linha, const std::vector<std::string>& postados) {
             EXPECT_EQ(colLote(lote, "cod_resposta").toInt(), 401);
             EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().isEmpty());
             ConfereLoteDaLinha(postados.back(), col(linha, "xml_envio"), col(linha, "id_evento"));
             const QString ret = col(linha, "xml_envio_retorno");
             EXPECT_TRUE(ret.startsWith("<eSocial")) << ret.left(80).toStdString();
             EXPECT_TRUE(ret.endsWith("\r\nCódigo Retorno: 401\r\nMensagem: Lote incorreto.\r\n"
                                      "Ocorrencias\r\n Ocorrencia 0\r\n   Código:9060\r\n"
                                      "   Descrição: Ocorrência 1 do lote recusado pelo roteiro.\r\n   Tipo: 1\r\n"
                                      "   Localização:/eSocial/envioLoteEventos\r\n"
                                      "Ocorrencias\r\n Ocorrencia 1\r\n   Código:9061\r\n"
                                      "   Descrição: Ocorrência 2 do lote recusado pelo roteiro.\r\n   Tipo: 1\r\n"
                                      "   Localização:/eSocial/envioLoteEventos\r\n"))
                 << ret.right(400).toStdString();
         }},
        {"outro código (301): as linhas esperam o próximo envio", "{}", "empregador.pfx",
         RespostaEnvio(301, "Erro no servidor.", "Tente mais tarde."), true, 0, {kPausaEntreLotesMs}, "EN", true,
         [&](int lote, int linha, const std::vector<std::string>&) {
             EXPECT_EQ(colLote(lote, "cod_resposta").toInt(), 301);
             EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().isEmpty());
             const QString ret = col(linha, "xml_envio_retorno");
             EXPECT_TRUE(ret.startsWith("<eSocial")) << ret.left(80).toStdString();
             EXPECT_TRUE(ret.endsWith("</eSocial>\r\nCódigo Retorno: 301\r\nMensagem: Erro no servidor.\r\n"
                                      "Ocorrencias\r\n Ocorrencia 0\r\n   Código:9999\r\n"
                                      "   Descrição: Tente mais tarde.\r\n   Tipo: 1\r\n   Localização:\r\n"))
                 << ret.toStdString();
         }},
        {"sinal de falha na posição 120", "{}", "empregador.pfx",
         RespostaEnvio(401, antesDoSinal + "&lt;!--Falha de comunicação--&gt;", "Detalhe."), false, 0,
         {kPausaEntreLotesMs}, "ER", true,
         [&](int, int linha, const std::vector<std::string>&) {
             const QString antes = "Código Retorno: 401\r\nMensagem: " + QString::fromStdString(antesDoSinal);
             EXPECT_EQ(antes.size(), 119);
             EXPECT_EQ(col(linha, "xml_envio"), antes);
             EXPECT_EQ(col(linha, "xml_envio_retorno"),
                       "<!--Falha de comunicação-->\r\nOcorrencias\r\n Ocorrencia 0\r\n   Código:9999\r\n"
                       "   Descrição: Detalhe.\r\n   Tipo: 1\r\n   Localização:\r\n");
         }},
        {"HTTP 500 nas quatro tentativas", R"({"http500": 4})", "empregador.pfx", "", true, 4,
         {kPausaAposFalhaMs, kPausaAposFalhaMs, kPausaAposFalhaMs}, "EN", false,
         [&](int lote, int linha, const std::vector<std::string>& postados) {
             EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().isEmpty());
             EXPECT_TRUE(col(linha, "xml_envio").isEmpty());
             EXPECT_TRUE(col(linha, "xml_envio_retorno").isEmpty());
             for (const std::string& c : postados) EXPECT_EQ(c, postados[0]);  // the same bytes every time
             // The manager's "Retorno" box and message line: the tries and
             // the reason, in Portuguese.
             const QString d = col(linha, "descricao");
             EXPECT_TRUE(d.startsWith("Falha no envio: 4 tentativas sem resposta do eSocial, a última em "))
                 << d.toStdString();
             EXPECT_TRUE(d.contains("HTTP 500")) << d.toStdString();
             EXPECT_TRUE(d.endsWith("O evento será enviado de novo na próxima passagem.")) << d.toStdString();
             EXPECT_EQ(TentativasDaFalha(d), 4);
         }},
        {"resposta ilegível nas quatro tentativas", "{}", "empregador.pfx",
         EnvelopeEnvio("<retorno>sem status</retorno>"), true, 0,
         {kPausaAposFalhaMs, kPausaAposFalhaMs, kPausaAposFalhaMs}, "EN", false,
         [&](int lote, int linha, const std::vector<std::string>&) {
             EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().isEmpty());
             EXPECT_TRUE(col(linha, "xml_envio").isEmpty());
         }},
        {"certificado vencido", "{}", "vencido.pfx", "", false, 0, {}, "ER", false,
         [&](int, int linha, const std::vector<std::string>&) {
             const QString ret = col(linha, "xml_envio_retorno");
             EXPECT_TRUE(ret.startsWith("401 - Erro ao enviar\r\nWebService: ")) << ret.toStdString();
             EXPECT_TRUE(ret.contains("- Inativo ou Inoperante tente novamente.\r\n"
                                      "Data de Validade do Certificado já expirou: "))
                 << ret.toStdString();
             EXPECT_TRUE(col(linha, "xml_envio").contains("Data de Validade do Certificado já expirou: "));
         }},
    };
    int sequencia = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        roteiro(c.roteiro);
        const size_t postadasAntes = capturas("envio").size();
        esperas_.clear();
        exec("update fo_certificados set certificado_caminho = ?", {QString::fromStdString(pki(c.pfx))});
        TeSocialComp comp;
        configura(comp);
        if (!c.respostaFixa.empty())
            comp.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&,
                                  std::string& resposta, int& http, int&) {
                resposta = c.respostaFixa;
                http = 200;
            };
        sequencia = 10 * (sequencia / 10 + 1);
        const int lote = novoLote();
        const int empregador = s1000(comp, lote, sequencia + 1);
        const int rubrica = s1010(comp, lote, sequencia + 2, "C" + std::to_string(sequencia));
        const int agendada = linha(lote, "S1010", "FO_EVENTOS", 99, sequencia + 3, "GI");
        const QString limite = col(rubrica, "id_log_limite");
        // A change saved after the event read its data: it is not the event's.
        exec("update fo_eventos set pronom = pronom || 'X' where id_fo_eventos = "
             "(select min(id_fo_eventos) from fo_eventos)");
        ASSERT_NE(escalar("select max(id) from log_es_tables").toString(), limite);

        EXPECT_EQ(envia(comp, lote), c.resultado);
        EXPECT_EQ(comp.Eventos().Count(), 0u);
        auto corpos = capturas("envio");
        corpos.erase(corpos.begin(), corpos.begin() + static_cast<std::ptrdiff_t>(postadasAntes));
        EXPECT_EQ(corpos.size(), c.postagens);
        EXPECT_EQ(esperas_, c.esperas);
        for (int l : {empregador, rubrica}) {
            EXPECT_EQ(col(l, "status"), c.status) << l;
            // Signed, the row keeps the identifier it was posted with.
            const QString id = col(l, "id_evento");
            EXPECT_EQ(id.size(), 36) << l;
            EXPECT_EQ(id.right(5).toInt(), col(l, "sequencia").toInt());
            if (c.postagens > 0) {
                EXPECT_TRUE(IdsPostados(corpos.back()).contains(id));
            }
        }
        EXPECT_EQ(col(rubrica, "id_log_limite"), limite);
        EXPECT_EQ(colLote(lote, "cod_resposta").isNull(), !c.gravaLote);
        for (const char* coluna : {"xml_envio", "xml_envio_retorno", "id_evento", "dh_retorno"})
            EXPECT_TRUE(col(agendada, coluna).isEmpty()) << coluna;
        EXPECT_EQ(col(agendada, "status"), "GI");
        c.confere(lote, rubrica, corpos);
        // The answer is the same on every posted row; what was sent is each
        // row's own event.
        EXPECT_EQ(col(empregador, "xml_envio_retorno"), col(rubrica, "xml_envio_retorno"));
        if (c.postagens > 0 && col(rubrica, "xml_envio").endsWith("</eSocial>"))
            ConfereLoteDaLinha(corpos.back(), col(empregador, "xml_envio"), col(empregador, "id_evento"));
    }
}

// A rubric with nature 0 fails the schema: its row alone becomes ER with the
// signed event and the validator's report, and the other two go and are
// accepted.
TEST_F(EnvioLote, EventoRecusadoPeloSchemaNaoDerrubaOLote) {
    roteiro(R"({"aguardar": 0})");
    TeSocialComp comp;
    configura(comp);
    const int lote = novoLote();
    const int empregador = s1000(comp, lote, 1);
    const int boa = s1010(comp, lote, 2, "R01");
    const int ruim = s1010(comp, lote, 3, "R02", 0);
    const int outra = s1010(comp, lote, 4, "R03");

    EXPECT_FALSE(envia(comp, lote));
    EXPECT_EQ(col(ruim, "status"), "ER");
    const QString xml = col(ruim, "xml_envio");
    EXPECT_TRUE(xml.contains("<evtTabRubrica Id=\"" + col(ruim, "id_evento") + "\"")) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<Signature"));
    EXPECT_TRUE(xml.contains("\r\n<!--Falha na validação dos dados do evento: evtTabRubrica"))
        << xml.right(600).toStdString();
    EXPECT_TRUE(xml.contains("natRubr")) << xml.right(600).toStdString();
    EXPECT_TRUE(xml.endsWith("-->"));
    // The same text as the report the component left in its save folder.
    const std::string relatorio = comp.Configuracoes().Arquivos().PathSalvar() + "evtTabRubrica-v02_04_02_error.xml";
    ASSERT_TRUE(std::filesystem::exists(relatorio)) << relatorio;
    EXPECT_EQ(xml, QString::fromStdString(imitacao_esocial::lerTexto(relatorio)));
    // The clerk reads the refusal in Portuguese, with the rubric and the
    // field of its screen; the validator's English stays in the XML above.
    const QString recusa = col(ruim, "xml_envio_retorno");
    EXPECT_TRUE(recusa.startsWith("401 - Erro ao enviar\r\nO evento S-1010 ")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(": Natureza e-Social (Cadastro de rubrica/eventos) - o valor '0' não é aceito pelo "
                                "e-Social. Corrija o cadastro"))
        << recusa.toStdString();
    for (const char* ingles : {"Element", "facet", "accepted", "pattern"})
        EXPECT_FALSE(recusa.contains(QLatin1String(ingles))) << recusa.toStdString();

    const auto corpos = capturas("envio");
    ASSERT_EQ(corpos.size(), 1u);
    const QStringList ids = IdsPostados(corpos[0]);
    EXPECT_EQ(ids, (QStringList{col(empregador, "id_evento"), col(boa, "id_evento"), col(outra, "id_evento")}));
    for (int l : {empregador, boa, outra}) {
        EXPECT_EQ(col(l, "status"), "EN");
        EXPECT_FALSE(col(l, "xml_envio_retorno").isEmpty());
    }

    consulta();
    for (int l : {empregador, boa, outra}) {
        EXPECT_EQ(col(l, "status"), "OK") << col(l, "xml_retorno").toStdString();
        EXPECT_FALSE(col(l, "recibo").isEmpty());
    }
    EXPECT_EQ(col(ruim, "status"), "ER");
}

// The first post is processed but its answer is lost; a stop arrives in
// the wait. The rows keep their identifiers, and the next send posts them
// again: the government answers them as duplicates with their first
// receipts, and holds each event once.
TEST_F(EnvioLote, RespostaPerdidaEReenvioComOsMesmosIdentificadores) {
    roteiro(R"({"fechar": 1, "aguardar": 0})");
    continuaNaEspera_ = false;
    const int lote = novoLote();
    int empregador = 0, rubrica = 0;
    {
        TeSocialComp comp;
        configura(comp);
        comp.Relogio = [] { return DataHora::dataHora(2026, 11, 2, 10, 0, 0); };
        empregador = s1000(comp, lote, 1);
        rubrica = s1010(comp, lote, 2, "R01");
        EXPECT_TRUE(envia(comp, lote));
    }
    EXPECT_EQ(esperas_, std::vector<int>{kPausaAposFalhaMs});
    EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().isEmpty());
    for (int l : {empregador, rubrica}) {
        EXPECT_EQ(col(l, "status"), "EN");
        EXPECT_TRUE(col(l, "xml_envio").isEmpty());
        // The one try of the stopped pass is on the row.
        EXPECT_TRUE(col(l, "descricao").startsWith("Falha no envio: 1 tentativa sem resposta do eSocial"))
            << col(l, "descricao").toStdString();
    }
    const QStringList primeiros = IdsPostados(capturas("envio").at(0));
    EXPECT_EQ(primeiros, (QStringList{col(empregador, "id_evento"), col(rubrica, "id_evento")}));

    // The next pass collects the same events anew, minutes later.
    continuaNaEspera_ = true;
    {
        TeSocialComp comp;
        configura(comp);
        comp.Relogio = [] { return DataHora::dataHora(2026, 11, 2, 10, 5, 0); };
        s1000Evento(comp, 1);
        s1010Evento(comp, 2, "R01");
        EXPECT_TRUE(envia(comp, lote));
    }
    const auto corpos = capturas("envio");
    ASSERT_EQ(corpos.size(), 2u);
    EXPECT_EQ(IdsPostados(corpos[1]), primeiros);
    EXPECT_FALSE(colLote(lote, "protocolo_envio").toString().isEmpty());
    // Received at last: the failure is over.
    for (int l : {empregador, rubrica}) EXPECT_TRUE(col(l, "descricao").isEmpty()) << col(l, "descricao").toStdString();

    consulta();
    const auto respostas = capturas("consulta", "resposta");
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_EQ(imitacao_esocial::contar(respostas[0], "evtDupl=\"true\""), 2u);
    std::set<QString> recibos;
    for (int l : {empregador, rubrica}) {
        EXPECT_EQ(col(l, "status"), "OK") << col(l, "xml_retorno").toStdString();
        const QString recibo = col(l, "recibo");
        EXPECT_FALSE(recibo.isEmpty());
        EXPECT_NE(respostas[0].find("<nrRecibo>" + recibo.toStdString() + "</nrRecibo>"), std::string::npos);
        recibos.insert(recibo);
    }
    EXPECT_EQ(recibos.size(), 2u);
}

// Two passes that reach no one: the rows count the tries of both.
TEST_F(EnvioLote, FalhasDeEnvioSomamAsTentativasDasPassagens) {
    roteiro(R"({"http500": 8})");
    const int lote = novoLote();
    int rubrica = 0;
    for (int passagem = 1; passagem <= 2; ++passagem) {
        TeSocialComp comp;
        configura(comp);
        if (passagem == 1)
            rubrica = s1010(comp, lote, 2, "R08");
        else
            s1010Evento(comp, 2, "R08");
        EXPECT_TRUE(envia(comp, lote));
        EXPECT_EQ(TentativasDaFalha(col(rubrica, "descricao")), 4 * passagem) << col(rubrica, "descricao").toStdString();
        EXPECT_EQ(col(rubrica, "status"), "EN");
    }
}

// The send pass hands its own component, attachment and waits to the send:
// a post that failed once is tried again after the pass's wait.
// The government's servers present a chain the system's authorities lack:
// a server whose certificate comes from an authority only the certificates
// screen's file names is refused, in plain Portuguese naming the server,
// until that file is given; then the batch goes.
TEST_F(EnvioLote, AutoridadeDoServidorPeloArquivoDaTela) {
    roteiro(R"({"aguardar": 0})");
    ContextoConfiguracao semAutoridades = contexto();
    semAutoridades.opcoes.caBundle.clear();  // the system's authorities only
    const QString servidor = QStringLiteral("127.0.0.1");
    for (const bool comArquivo : {false, true}) {
        SCOPED_TRACE(comArquivo ? "com o arquivo da tela" : "sem o arquivo");
        exec("update fo_certificados set arquivo_autoridades = ?",
             {comArquivo ? QVariant(QString::fromStdString(imitacao_esocial::pki("ca.pem"))) : QVariant()});
        TeSocialComp comp;
        ASSERT_TRUE(pConfigurarEnvio(nomeConexao(), comp, 1, semAutoridades)) << gLinhas.join('\n').toStdString();
        const int lote = novoLote();
        const int linha = s1010(comp, lote, 1, "R01");
        const size_t antes = capturas("envio").size();
        envia(comp, lote);
        if (comArquivo) {
            EXPECT_EQ(capturas("envio").size(), antes + 1);
            EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().startsWith("1.2."));
            EXPECT_EQ(col(linha, "status"), "EN");
        } else {
            EXPECT_EQ(capturas("envio").size(), antes);
            const QString d = col(linha, "descricao");
            EXPECT_TRUE(d.contains("O certificado do servidor " + servidor + " não é confiável")) << d.toStdString();
            EXPECT_TRUE(d.contains("\"Arquivo de autoridades\" na tela de certificados do e-Social")) << d.toStdString();
            EXPECT_FALSE(d.contains("Inativo ou Inoperante")) << d.toStdString();
            EXPECT_FALSE(d.contains("código 60")) << d.toStdString();
        }
    }
}

TEST_F(EnvioLote, PassagemDeEnvioEnviaComSeuComponenteESuasEsperas) {
    roteiro(R"({"http500": 1})");
    AmbientePassagens a;
    a.configuracao = contexto();
    a.espera = espera();
    a.enviaEventos = false;  // only the batch this test collects
    int lote = 0, rubrica = 0;
    bool resultado = false;
    a.naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem& e) {
        lote = novoLote(e.id);
        s1000(p.componente(), lote, 1);
        rubrica = s1010(p.componente(), lote, 2, "R01");
        resultado = p.pEnviarLote(e.id, lote, 1);
    };
    PassagemESocial(TipoPassagemESocial::Envio, nomeConexao(), parar_, Sessao{}, a).Executa();
    EXPECT_TRUE(resultado);
    EXPECT_EQ(esperas_, (std::vector<int>{kPausaAposFalhaMs, kPausaEntreLotesMs}));
    EXPECT_EQ(capturas("envio").size(), 2u);
    EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().startsWith("1.2."));
    EXPECT_EQ(col(rubrica, "status"), "EN");
}

}  // namespace

// The part of a batch a row keeps: its event between the batch's head and
// tail; the whole batch when the event is not in it.
TEST(LoteDaLinha, SoOEventoDaLinhaOuOLoteInteiro) {
    const QString cabeca = "<eSocial xmlns=\"l\"><envioLoteEventos grupo=\"1\"><ideEmpregador/><eventos>";
    const QString pe = "</eventos></envioLoteEventos></eSocial>";
    const auto evento = [](const QString& id) { return "<evento Id=\"" + id + "\"> <eSocial><evt>" + id + "</evt></eSocial></evento>"; };
    const QString lote = cabeca + evento("ID1") + evento("ID2") + evento("ID3") + pe;
    EXPECT_EQ(LoteSoComOEvento(lote, "ID2"), cabeca + evento("ID2") + pe);
    EXPECT_EQ(LoteSoComOEvento(lote, " ID3 "), cabeca + evento("ID3") + pe);
    for (const QString& ausente : {QString("ID9"), QString(), QString("ID")})
        EXPECT_EQ(LoteSoComOEvento(lote, ausente), lote) << ausente.toStdString();
    EXPECT_EQ(LoteSoComOEvento("texto qualquer", "ID1"), "texto qualquer");
}
