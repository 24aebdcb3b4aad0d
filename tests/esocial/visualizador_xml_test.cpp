// The eSocial manager's XML viewer and its printed return list on a private
// template copy: the XML of a row indented, the sent XML recovered from the
// file the component saved (and stored once), the failures in an "Erro"
// box, and the list's rows by status and period read back from the PDF.
#include "dlg_visualiza_xml.h"
#include "relatorio_retorno.h"
#include "teste_relatorios.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

// A sent event as the component writes it: one line, no blanks between tags.
const QByteArray kXmlUmaLinha = "<eSocial><evtTabRubrica Id=\"ID1\"><ideEvento><tpAmb>2</tpAmb></ideEvento>"
                                "<infoRubrica/></evtTabRubrica></eSocial>";
const QString kXmlIndentado = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<eSocial>\n"
    "  <evtTabRubrica Id=\"ID1\">\n"
    "    <ideEvento>\n"
    "      <tpAmb>2</tpAmb>\n"
    "    </ideEvento>\n"
    "    <infoRubrica/>\n"
    "  </evtTabRubrica>\n"
    "</eSocial>\n");

const QString kIdEvento = QStringLiteral("ID1112223330001812026120109000000001");

class VisualizadorXml : public RelatorioTeste {
protected:
    void SetUp() override {
        RelatorioTeste::SetUp();
        if (HasFatalFailure()) return;
        qputenv("XDG_DOCUMENTS_DIR", documentos_.path().toUtf8());
        exec("update empresas set id_empresa_matriz = ? where id_empresa = ?", {idFilial_, idEmpresa_});
        exec("update filiais set nome_filial = 'Corvanta Ind. e Com. (Matriz)' where id_filial = ?", {idFilial_});
        exec("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial) values (1, ?, ?)",
             {idEmpresa_, idFilial_});
        ExibicaoVisualizaXml() = [this](TDlgVisualizaXml& d) {
            mostrados_.push_back(d.memXml->toPlainText());
            EXPECT_TRUE(d.memXml->isReadOnly());
        };
    }
    void TearDown() override {
        ExibicaoVisualizaXml() = [](TDlgVisualizaXml& d) { d.exec(); };
        qunsetenv("XDG_DOCUMENTS_DIR");
        RelatorioTeste::TearDown();
    }
    void evento(int id, const QVariant& envio, const QVariant& resposta = {}, const QVariant& retorno = {}) {
        exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, id_evento, classe, "
             "status, xml_envio, xml_envio_retorno, xml_retorno) values (?, 1, ?, 'S1010', 'EN', ?, ?, ?)",
             {id, kIdEvento, envio, resposta, retorno});
    }
    // The company's save folder: Documents + "Arquivos Zorv/Folha/ESocial/"
    // + the head office's name without . ( ) and with no double blank.
    QString pastaSalvos() const {
        return documentos_.path() + "/Arquivos Zorv/Folha/ESocial/Corvanta Ind e Com Matriz/";
    }
    void salva(const QString& nome, const QByteArray& conteudo) {
        QDir().mkpath(pastaSalvos());
        QFile f(pastaSalvos() + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QVariant xmlEnvio(int id) {
        return escalar("select xml_envio from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?", {id});
    }

    QTemporaryDir documentos_;
    QStringList mostrados_;
};

TEST_F(VisualizadorXml, CadaTipoMostraSuaColunaIndentada) {
    evento(10, kXmlUmaLinha, QByteArray("<retornoEnvio><cd>201</cd></retornoEnvio>"),
           QByteArray("<retornoEventos><cd>202</cd></retornoEventos>"));
    const struct {
        TipoXmlEvento tipo;
        QString esperado;
    } casos[] = {
        {TipoXmlEvento::Envio, kXmlIndentado},
        {TipoXmlEvento::Resposta,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<retornoEnvio>\n  <cd>201</cd>\n</retornoEnvio>\n"},
        {TipoXmlEvento::Retorno,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<retornoEventos>\n  <cd>202</cd>\n</retornoEventos>\n"},
    };
    for (const auto& c : casos) {
        mostrados_.clear();
        EXPECT_TRUE(MostraXmlEvento(db(), 10, c.tipo));
        EXPECT_EQ(mostrados_, QStringList{c.esperado}) << int(c.tipo);
    }
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(VisualizadorXml, TextoQueNaoEXmlBemFormadoApareceComoEsta) {
    EXPECT_EQ(IndentaXml("<a><b>sem fim</a>"), QStringLiteral("<a><b>sem fim</a>"));
    EXPECT_EQ(IndentaXml("Falha de comunicação"), QStringLiteral("Falha de comunicação"));
}

TEST_F(VisualizadorXml, EnvioEmBrancoLeOArquivoSalvoEGravaUmaVez) {
    evento(11, QByteArray("  \r\n"));
    // Another event's file and another class's file do not count; the
    // counter is tried from 0 upwards.
    salva("1112223330001812026120109000000002-S-1010-0.xml", "<outro/>");
    salva("1112223330001812026120109000000001-S-1020-0.xml", "<outro/>");
    salva("1112223330001812026120109000000001-S-1010-3.xml", kXmlUmaLinha);
    salva("1112223330001812026120109000000001-S-1010-7.xml", "<depois/>");

    EXPECT_TRUE(MostraXmlEvento(db(), 11, TipoXmlEvento::Envio));
    EXPECT_EQ(mostrados_, QStringList{kXmlIndentado});
    EXPECT_EQ(xmlEnvio(11).toByteArray(), kXmlUmaLinha);

    // From then on the row holds it: the file is no longer needed.
    ASSERT_TRUE(QDir(pastaSalvos()).removeRecursively());
    EXPECT_TRUE(MostraXmlEvento(db(), 11, TipoXmlEvento::Envio));
    EXPECT_EQ(mostrados_, (QStringList{kXmlIndentado, kXmlIndentado}));
}

TEST_F(VisualizadorXml, SemXmlNemArquivoNadaEMostradoNemGravado) {
    evento(12, QVariant());
    salva("1112223330001812026120109000000001-S-1010-100.xml", kXmlUmaLinha);  // past the last counter
    EXPECT_FALSE(MostraXmlEvento(db(), 12, TipoXmlEvento::Envio));
    EXPECT_FALSE(MostraXmlEvento(db(), 12, TipoXmlEvento::Resposta));
    EXPECT_FALSE(MostraXmlEvento(db(), 999, TipoXmlEvento::Envio));
    EXPECT_TRUE(mostrados_.isEmpty());
    EXPECT_TRUE(xmlEnvio(12).isNull());
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(VisualizadorXml, FalhaAoGravarMostraErroEDeixaALinhaComoEstava) {
    evento(13, QVariant());
    salva("1112223330001812026120109000000001-S-1010-0.xml", kXmlUmaLinha);
    exec("create exception e_teste_bloqueio 'Linha bloqueada para alteração.'");
    exec("create trigger t_teste_bloqueio for fo_es_ret_lote_retorno before update as "
         "begin exception e_teste_bloqueio; end");
    EXPECT_FALSE(MostraXmlEvento(db(), 13, TipoXmlEvento::Envio));
    EXPECT_TRUE(mostrados_.isEmpty());
    EXPECT_TRUE(xmlEnvio(13).isNull());
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(msgs_->registros[0].texto.contains(QStringLiteral("Linha bloqueada para alteração.")))
        << msgs_->registros[0].texto.toStdString();
}

TEST_F(VisualizadorXml, ArquivoSalvoIlegivelMostraErro) {
    evento(14, QVariant());
    // A folder under the file's name cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(pastaSalvos() + "1112223330001812026120109000000001-S-1010-0.xml"));
    salva("1112223330001812026120109000000001-S-1010-1.xml", kXmlUmaLinha);
    EXPECT_FALSE(MostraXmlEvento(db(), 14, TipoXmlEvento::Envio));
    EXPECT_TRUE(mostrados_.isEmpty());
    EXPECT_TRUE(xmlEnvio(14).isNull());
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(msgs_->registros[0].texto.startsWith(QStringLiteral("Não foi possível ler o arquivo do evento ")));
}

TEST_F(VisualizadorXml, NomeDoArquivoSalvo) {
    EXPECT_EQ(NomeArquivoEventoSalvo(kIdEvento, "S1010", 3),
              QStringLiteral("1112223330001812026120109000000001-S-1010-3.xml"));
    EXPECT_EQ(NomeArquivoEventoSalvo("ID99 ", "S2200", 0), QStringLiteral("99-S-2200-0.xml"));
}

// ---- the printed return list ----------------------------------------------------------

class RelatorioRetorno : public RelatorioTeste {
protected:
    void lote(int id, const QString& recepcao, const QString& protocolo) {
        exec("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, dh_recepcao, protocolo_envio, "
             "desc_resposta) values (?, ?, ?, ?, ?, 'Lote processado')",
             {id, idEmpresa_, idFilial_, QDateTime::fromString(recepcao, Qt::ISODate), protocolo});
    }
    void linha(int id, int lote, const QString& classe, int item, const QString& status, const QString& descricao) {
        exec("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, classe, id_item, "
             "status, descricao) values (?, ?, ?, ?, ?, ?)",
             {id, lote, classe, item, status, descricao});
    }
};

TEST_F(RelatorioRetorno, VariaveisDoHost) {
    ASSERT_TRUE(PreparaRelatorioRetornoESocial(folha_.get(), idEmpresa_, true, QDate(2026, 12, 13)));
    EXPECT_EQ(folha_->Variavel("Titulo1").toString(), QStringLiteral("Relatório e-Social - Retorno"));
    EXPECT_EQ(folha_->Variavel("id_empresa").toInt(), idEmpresa_);
    EXPECT_EQ(folha_->Variavel("id_filial").toInt(), -1);
    EXPECT_EQ(folha_->Variavel("status").toString(), QStringLiteral("1"));
    // 13/12/2026 - 3650 days: ten years back is 3652 days (29/02 of 2020 and
    // 2024), so two days after 13/12/2016. + 365 days: 2027 has no 29/02.
    EXPECT_EQ(folha_->Variavel("dtInicial").toDate(), QDate(2016, 12, 15));
    EXPECT_EQ(folha_->Variavel("dtFinal").toDate(), QDate(2027, 12, 13));
    ASSERT_TRUE(PreparaRelatorioRetornoESocial(folha_.get(), idEmpresa_, false, QDate(2026, 12, 13)));
    EXPECT_EQ(folha_->Variavel("status").toString(), QStringLiteral("0"));
}

TEST_F(RelatorioRetorno, TodosImprimeOsProcessadosEOsOutrosOsRejeitados) {
    lote(1, "2026-11-10T09:00:00", "1.2.202611.0000001");
    lote(2, "2026-12-01T14:30:00", "1.2.202612.0000002");
    lote(3, "2016-12-14T10:00:00", "1.2.201612.0000003");  // a day before the period
    linha(11, 1, "S1000", 7, "OK", "Sucesso empregador");
    linha(12, 1, "S1010", 55, "ER", "Rubrica recusada");
    linha(21, 2, "S1005", 8, "OK", "Sucesso estabelecimento");
    linha(22, 2, "S1030", 9, "BX", "Baixado");
    linha(31, 3, "S1050", 4, "OK", "Sucesso antigo");

    ASSERT_TRUE(PreparaRelatorioRetornoESocial(folha_.get(), idEmpresa_, true, QDate(2026, 12, 13)));
    ASSERT_TRUE(folha_->PrepareReport());
    QString texto = paginas().join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório e-Social - Retorno")));
    const qsizetype novo = texto.indexOf("Sucesso estabelecimento"), antigo = texto.indexOf("Sucesso empregador");
    EXPECT_GE(novo, 0);
    EXPECT_GT(antigo, novo) << "the newest batch comes first";
    EXPECT_TRUE(texto.contains("1.2.202612.0000002"));
    EXPECT_TRUE(texto.contains("01/12/2026 14:30"));
    for (const char* fora : {"Rubrica recusada", "Baixado", "Sucesso antigo"}) EXPECT_FALSE(texto.contains(fora)) << fora;

    ASSERT_TRUE(PreparaRelatorioRetornoESocial(folha_.get(), idEmpresa_, false, QDate(2026, 12, 13)));
    ASSERT_TRUE(folha_->PrepareReport());
    texto = paginas().join('\n');
    EXPECT_TRUE(texto.contains("Rubrica recusada"));
    EXPECT_TRUE(texto.contains("S1010"));
    for (const char* fora : {"Sucesso", "Baixado"}) EXPECT_FALSE(texto.contains(fora)) << fora;
}

TEST_F(RelatorioRetorno, SemModeloAvisaENaoPrepara) {
    exec("delete from si_relatorios where nome = 'fo_esocial_retorno.fr3'");
    EXPECT_FALSE(PreparaRelatorioRetornoESocial(folha_.get(), idEmpresa_, true, QDate(2026, 12, 13)));
    EXPECT_FALSE(PreparaRelatorioRetornoESocial(nullptr, idEmpresa_, true, QDate(2026, 12, 13)));
    const MensageiroGravador::Registro aviso{IconeMensagem::Atencao, QStringLiteral("Atenção"),
                                             QStringLiteral("Relatório não encontrado.")};
    EXPECT_EQ(msgs_->registros, (std::vector<MensageiroGravador::Registro>{aviso, aviso}));
}

}  // namespace
