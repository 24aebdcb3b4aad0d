// The report host: loading templates (schema check, parent template, exact
// names), the establishment helpers, the preview defaults, the selection
// batch and the multi-document run.
#include "teste_relatorios.h"

#include "avaliador.h"
#include "contexto.h"
#include "modelo_relatorio.h"
#include "motor_layout.h"
#include "servicos.h"

#include <QSqlQuery>

using namespace zorv;
using namespace zorv::teste;

namespace {

const char* kMinimo = R"(<?xml version="1.0" encoding="UTF-8"?>
<relatorio>
  <bandas>
    <titulo altura="10"><texto largura="100" altura="6">Documento [Nome]</texto></titulo>
  </bandas>
</relatorio>)";

// ---------------------------------------------------------------------------
// Template loader

struct CasoInvalido {
    const char* xml;
    int linha;
    const char* trecho;
};

TEST(RelatorioModelo, ModeloInvalidoERecusadoComALinhaDoErro) {
    garanteAplicacaoWidgets();
    const CasoInvalido casos[] = {
        // unknown element
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n    <coisa/>\n  </bandas>\n</relatorio>", 4, "coisa"},
        // required attribute missing
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n    <titulo altura=\"5\">\n"
         "      <texto largura=\"10\">x</texto>\n    </titulo>\n  </bandas>\n</relatorio>",
         5, "altura"},
        // colour that is not #RRGGBB
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n    <titulo>\n"
         "      <texto largura=\"1\" altura=\"1\" cor=\"red\">x</texto>\n    </titulo>\n  </bandas>\n</relatorio>",
         5, "cor"},
        // not XML at all
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n  </banda>\n</relatorio>", 4, ""},
        // a style that is not defined
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n    <titulo>\n"
         "      <texto largura=\"1\" altura=\"1\" estilo=\"Grande\">x</texto>\n    </titulo>\n  </bandas>\n</relatorio>",
         5, "Grande"},
        // a detail band outside its master's band
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <conjuntos>\n"
         "    <consulta nome=\"M\"><sql>select 1 as A from rdb$database</sql></consulta>\n"
         "    <consulta nome=\"D\" mestre=\"M\"><sql>select 1 as B from rdb$database</sql></consulta>\n"
         "  </conjuntos>\n  <bandas>\n    <dados conjunto=\"D\"/>\n  </bandas>\n</relatorio>",
         8, "detalhe de M"},
        // a key (a detail read once) on a query without master
        {"<?xml version=\"1.0\"?>\n<relatorio>\n  <conjuntos>\n"
         "    <consulta nome=\"M\" chave=\"A\"><sql>select 1 as A from rdb$database</sql></consulta>\n"
         "  </conjuntos>\n  <bandas/>\n</relatorio>",
         4, "chave e não tem mestre"},
    };
    for (const auto& c : casos) {
        try {
            rel::CarregaModelo(QByteArray(c.xml));
            ADD_FAILURE() << "aceito: " << c.xml;
        } catch (const rel::ErroModelo& e) {
            EXPECT_EQ(e.linha(), c.linha) << e.what();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.what();
        }
    }
}

TEST(RelatorioModelo, ParametrosNomeadosViramPosicionaisForaDeTextosEComentarios) {
    const auto r = rel::ConverteParametros(
        "select ':nao' as \"A:b\", x from t -- :comentario\n where a = :in_a and b = :B and c = :in_a /* :x */");
    EXPECT_EQ(r.sql, "select ':nao' as \"A:b\", x from t -- :comentario\n where a = ? and b = ? and c = ? /* :x */");
    EXPECT_EQ(r.nomes, QStringList({"in_a", "B", "in_a"}));
}

class RelatorioHost : public RelatorioTeste {};

TEST_F(RelatorioHost, AbreRelatorioPeloNomeExatoENuncaComNomeVazio) {
    gravaModelo("fo_teste.fr3", kMinimo);
    const int antes = folha_->ConsultasExecutadas();
    EXPECT_FALSE(folha_->AbreRelatorio(""));
    EXPECT_EQ(folha_->ConsultasExecutadas(), antes);  // no query at all
    EXPECT_FALSE(folha_->AbreRelatorio("FO_TESTE.fr3"));
    EXPECT_EQ(folha_->Modelo(), nullptr);
    ASSERT_TRUE(folha_->AbreRelatorio("fo_teste.fr3"));
    const rel::ModeloRelatorio* carregado = folha_->Modelo();
    // A name not found keeps what was loaded.
    EXPECT_FALSE(folha_->AbreRelatorio("nao_existe.fr3"));
    EXPECT_EQ(folha_->Modelo(), carregado);
    EXPECT_EQ(folha_->NomeRelatorio(), "fo_teste.fr3");
    EXPECT_TRUE(msgs_->registros.empty());  // the caller shows "Relatório não encontrado."
}

TEST_F(RelatorioHost, InstaladoNoFrameCriaOsDoisHostsEAtendeAsChamadas) {
    gravaModelo("fo_teste.fr3", kMinimo);
    InstalaRelatorios();
    ServicoRelatorios().Inicia(*dm_);
    ASSERT_NE(Relatorios, nullptr);
    ASSERT_NE(FrmRelFolha, nullptr);
    // All establishments until the login chooses one, then the window's
    // session.
    EXPECT_EQ(Relatorios->sessao.filial, -1);
    EXPECT_EQ(FrmRelFolha->sessao.filial, -1);
    ServicoRelatorios().DefineSessao(folha_->sessao);
    EXPECT_EQ(Relatorios->sessao, folha_->sessao);
    EXPECT_EQ(FrmRelFolha->sessao, folha_->sessao);
    EXPECT_TRUE(ServicoRelatorios().AbreRelatorio("fo_teste.fr3"));
    EXPECT_EQ(FrmRelFolha->NomeRelatorio(), "fo_teste.fr3");
    EXPECT_FALSE(ServicoRelatorios().AbreRelatorio(""));
    EXPECT_EQ(ServicoRelatorios().fRetornaIDFilial("1"), idFilial_);
    ServicoRelatorios().Finaliza();
    EXPECT_EQ(Relatorios, nullptr);
    EXPECT_EQ(FrmRelFolha, nullptr);
    InstalaServicosRelatorios(nullptr);
    EXPECT_FALSE(ServicoRelatorios().AbreRelatorio("fo_teste.fr3"));
}

TEST_F(RelatorioHost, ModeloGravadoInvalidoERecusadoComMensagemDaLinha) {
    gravaModelo("quebrado.fr3", "<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n    <sumario altura=\"x\"/>\n  </bandas>\n</relatorio>");
    EXPECT_FALSE(folha_->AbreRelatorio("quebrado.fr3"));
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs_->registros[0].texto.contains("quebrado.fr3")) << msgs_->registros[0].texto.toStdString();
    EXPECT_TRUE(msgs_->registros[0].texto.contains("linha 4")) << msgs_->registros[0].texto.toStdString();
}

TEST_F(RelatorioHost, ModeloPaiEOSempreOMarcadoComoModeloEFaltaDeleNaoImpede) {
    gravaModelo("filho.fr3", R"(<?xml version="1.0"?>
<relatorio pai="Outro pai qualquer.fr3">
  <bandas><sumario altura="5"><texto largura="50" altura="5">Corpo</texto></sumario></bandas>
</relatorio>)");
    ASSERT_TRUE(folha_->AbreRelatorio("filho.fr3"));
    const rel::ModeloRelatorio* m = folha_->Modelo();
    ASSERT_TRUE(m->titulo && m->cabecalhoPagina && m->rodapePagina);
    EXPECT_TRUE(m->variavel("NrFolhaInicial"));
    EXPECT_EQ(m->pagina.fonte, "Arial");
    EXPECT_DOUBLE_EQ(m->pagina.margemEsquerda, 10);

    exec("update SI_RELATORIOS set MODELO = 0");
    ASSERT_TRUE(folha_->AbreRelatorio("filho.fr3"));
    EXPECT_FALSE(folha_->Modelo()->titulo);
    EXPECT_FALSE(folha_->Modelo()->rodapePagina);
    ASSERT_TRUE(folha_->PrepareReport());
    EXPECT_EQ(folha_->Paginas().paginas.size(), 1u);
}

TEST_F(RelatorioHost, EstabelecimentoPeloCodigoLigadoComoParametro) {
    const int segunda = escalar("select gen_id(GEN_ID_FILIAL, 1) from rdb$database").toInt();
    exec("insert into FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "values (?, ?, 7, 'Filial Sul', 1, '01.234.567/0001-00')",
         {segunda, idEmpresa_});
    struct Caso {
        const char* codigo;
        int esperado;
    };
    const Caso casos[] = {
        {"1", idFilial_},
        {"7", segunda},
        {"-1", segunda},  // the first by CNPJ/CPF
        {"99", -1},
        {"1 or 1=1", -1},
        {"", -1},
    };
    for (const auto& c : casos) EXPECT_EQ(folha_->fRetornaIDFilial(c.codigo), c.esperado) << c.codigo;
    folha_->sessao.empresa = 999;
    EXPECT_EQ(folha_->fRetornaIDFilial("1"), -1);
    folha_->sessao.empresa = idEmpresa_;

    EXPECT_EQ(folha_->fRetornaNomeEmpresaFilial(segunda, false), "Filial Sul - 01.234.567/0001-00");
    EXPECT_EQ(folha_->fRetornaNomeEmpresaFilial(-1, true), "Exemplo Comércio de Informática Ltda - 01.234.567/0001-00");
    EXPECT_EQ(folha_->fRetornaNomeEmpresaFilial(idFilial_, false),
              "Exemplo Comércio de Informática Ltda - 27.384.615/0001-15");
}

TEST_F(RelatorioHost, ConjuntoEmpresaEConjuntosDaTela) {
    auto qualif = std::make_shared<rel::Conjunto>();
    qualif->defineCampos({"NOME", "CPF"});
    qualif->adiciona({QStringLiteral("Ana"), QStringLiteral("111")});
    qualif->adiciona({QStringLiteral("Bruno"), QStringLiteral("222")});
    folha_->DefineConjunto("Qualificacao", qualif);
    gravaModelo("empresa.fr3", R"(<?xml version="1.0"?>
<relatorio>
  <conjuntos><host nome="Empresa"/></conjuntos>
  <bandas>
    <titulo altura="12">
      <texto largura="190" altura="6">[Empresa.NOME_CPF]</texto>
      <texto y="6" largura="190" altura="6">[Empresa.CIDADE]/[Empresa.UF] resp. [Empresa.RESP_NOME]</texto>
    </titulo>
    <dados conjunto="Qualificacao" altura="5"><texto largura="100" altura="5">[Qualificacao.NOME] [Qualificacao.CPF]</texto></dados>
  </bandas>
</relatorio>)");
    ASSERT_TRUE(folha_->AbreRelatorio("empresa.fr3"));
    ASSERT_TRUE(folha_->PrepareReport());
    const auto& itens = folha_->Paginas().paginas.at(0).itens;
    ASSERT_EQ(itens.size(), 4u);
    EXPECT_EQ(itens[0].texto, "Exemplo Comércio de Informática Ltda - 27.384.615/0001-15");
    EXPECT_EQ(itens[1].texto, "Curitiba/PR resp. Marcos Vinícius Albuquerque");
    EXPECT_EQ(itens[2].texto, "Ana 111");
    EXPECT_EQ(itens[3].texto, "Bruno 222");

    // The company-name field is not offered to templates.
    gravaModelo("razao.fr3", R"(<?xml version="1.0"?>
<relatorio><bandas><titulo altura="6"><texto largura="190" altura="6">[Empresa.RAZAO_SOCIAL_CNPJ]</texto></titulo></bandas></relatorio>)");
    ASSERT_TRUE(folha_->AbreRelatorio("razao.fr3"));
    EXPECT_THROW(folha_->PrepareReport(), rel::ErroRelatorio);
}

TEST_F(RelatorioHost, PadroesDaVisualizacaoNomeDoPdfRemetenteEDestinatarios) {
    gravaModelo("fo_teste.fr3", kMinimo);
    ASSERT_TRUE(folha_->AbreRelatorio("fo_teste.fr3"));
    folha_->PreparaPadroesPreview();
    EXPECT_EQ(folha_->NomeArquivoPdf, "Lista.pdf");  // no Titulo1 at all
    EXPECT_TRUE(folha_->EnderecosEmail.isEmpty());

    exec("insert into SI_CONTAS_EMAIL (ID_USUARIO, FROMNAME, FROMMAIL, LOGIN, PASSWORD, SMTPHOST, SMTPPORT) "
         "values (1, 'Depto Pessoal', 'dp@exemplo.com.br', 'dp', 'segredo', 'smtp.exemplo.com.br', 587)");
    int id = 1;
    for (const char* e : {"joana@cliente.com.br", "ana@cliente.com.br", "joana@cliente.com.br", "", "rui@cliente.com.br"})
        exec("insert into SI_AGENDA_EMAIL (ID_AGENDA_EMAIL, EMAIL, ID_EMPRESA) values (?, ?, ?)", {id++, e, idEmpresa_});
    exec("insert into SI_AGENDA_EMAIL (ID_AGENDA_EMAIL, EMAIL, ID_EMPRESA) values (?, ?, null)", {id++, "outra@empresa.com"});

    folha_->Variavel("Titulo1", QStringLiteral("Folha Sintética 01/2024"));
    folha_->PreparaPadroesPreview();
    EXPECT_EQ(folha_->NomeArquivoPdf, "Folha Sintetica 01-2024.pdf");
    EXPECT_EQ(folha_->ContaEmail.servidor, "smtp.exemplo.com.br");
    EXPECT_EQ(folha_->ContaEmail.porta, 587);
    EXPECT_EQ(folha_->ContaEmail.remetente, "dp@exemplo.com.br");
    EXPECT_EQ(folha_->ContaEmail.login, "dp");
    EXPECT_EQ(folha_->AssuntoEmail, "Folha Sintética 01/2024");
    EXPECT_EQ(folha_->TextoEmail, "Segue Folha Sintética 01/2024 em anexo.\n\n\nAtenciosamente,\nDepto Pessoal");
    // Each address once; "ana@..." is another person even inside "joana@...".
    EXPECT_EQ(folha_->EnderecosEmail, "joana@cliente.com.br;ana@cliente.com.br;rui@cliente.com.br;");

    folha_->Variavel("Titulo1", QStringLiteral("Recibo d'água"));
    folha_->PreparaPadroesPreview();
    EXPECT_EQ(folha_->NomeArquivoPdf, "Recibo d'agua.pdf");
    EXPECT_EQ(folha_->AssuntoEmail, "Recibo dágua");

    // Without an account the sender keeps what it had.
    exec("delete from SI_CONTAS_EMAIL");
    folha_->Variavel("Titulo1", QStringLiteral("Outro"));
    folha_->PreparaPadroesPreview();
    EXPECT_EQ(folha_->AssuntoEmail, "Recibo dágua");
    EXPECT_EQ(folha_->ContaEmail.servidor, "smtp.exemplo.com.br");
}

TEST_F(RelatorioHost, ListaDeFuncionariosLoteDeSelecaoELimpezaDoQueARodadaGravou) {
    folha_->CarregaFuncionarios(QDate(2018, 1, 15), 1);
    ModeloFuncionarios& lista = folha_->cdsFuncionarios();
    ASSERT_EQ(lista.rowCount(), 12);
    // The pay-slip screen leaves out employees registered only as preliminary.
    const int preliminar = lista.linha(5).OUT_ID_FUNCIONARIO;
    exec("update FO_FUNCIONARIOS set ESOCIAL_PRELIMINAR = 1 where ID_FUNCIONARIO = ?", {preliminar});
    folha_->CarregaFuncionarios(QDate(2018, 1, 15), 1, true);
    ASSERT_EQ(lista.rowCount(), 11);
    for (int i = 0; i < lista.rowCount(); ++i) {
        EXPECT_NE(lista.linha(i).OUT_ID_FUNCIONARIO, preliminar);
        if (i > 0) {
            EXPECT_LE(lista.linha(i - 1).OUT_NOME, lista.linha(i).OUT_NOME);
        }
    }
    folha_->CarregaFuncionarios(QDate(2018, 1, 15), 1);
    ASSERT_EQ(lista.rowCount(), 12);
    const QString terceiro = lista.linha(2).OUT_NOME;
    EXPECT_EQ(lista.Localiza(terceiro.left(4).toLower()), lista.Localiza(terceiro.left(4)));
    EXPECT_EQ(lista.Localiza("zzzz"), -1);

    {
        LoteSelecao vazio(*dm_, lista);
        EXPECT_FALSE(vazio.Confere());
        EXPECT_EQ(msgs_->textos().back(), "Não há funcionários selecionados.");
    }
    folha_->SelecionaF(true);
    lista.AlternaSelecao(0);
    // A category filter hides rows; only shown ticked rows go into the batch.
    lista.Filtra([](const FuncionarioLista& f) { return f.OUT_NOME != QLatin1String("___"); });
    const std::vector<int> ids = lista.Selecionados();
    ASSERT_EQ(ids.size(), 11u);

    gravaModelo("lote.fr3", R"(<?xml version="1.0"?>
<relatorio>
  <conjuntos><consulta nome="L"><sql>select count(*) as N from FO_CALCULAR where ID_FO_CALCULAR = :in_fo_calcular</sql></consulta>
  <consulta nome="T"><sql>select count(*) as N from FO_TEMP_CHEQUE where ID_TEMP = :id_temp</sql></consulta></conjuntos>
  <bandas><titulo altura="5"><texto largura="100" altura="5">[L.N] e [T.N]</texto></titulo></bandas>
</relatorio>)");
    int idLote = 0;
    try {
        LoteSelecao lote(*dm_, lista, true);
        idLote = lote.id();
        ASSERT_TRUE(lote.Confere());
        EXPECT_EQ(lote.quantidade(), 11);
        EXPECT_GT(lote.idTemp(), 0);
        // A work table of the connection's own (global temporary).
        executar(dm_->conexao(), "insert into FO_TEMP_CHEQUE (ID_TEMP, VALOR) values (?, 10)", QVariantList{lote.idTemp()});
        lote.LimpaAoFinal("FO_TEMP_CHEQUE", "ID_TEMP", lote.idTemp());
        ASSERT_TRUE(folha_->AbreRelatorio("lote.fr3"));
        folha_->Variavel("in_fo_calcular", lote.id());
        folha_->Variavel("id_temp", lote.idTemp());
        ASSERT_TRUE(folha_->PrepareReport());
        EXPECT_EQ(folha_->Paginas().paginas.at(0).itens.at(0).texto, "11 e 1");
        throw std::runtime_error("a rodada falhou depois de ler os dados");
    } catch (const std::runtime_error&) {
    }
    // The report keeps its pages; the batch and the work rows are gone.
    EXPECT_EQ(folha_->Paginas().paginas.size(), 1u);
    EXPECT_EQ(escalar("select count(*) from FO_CALCULAR where ID_FO_CALCULAR = ?", {idLote}).toInt(), 0);
    QSqlQuery q = executar(dm_->conexao(), "select count(*) from FO_TEMP_CHEQUE");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_THROW(LoteSelecao(*dm_, lista).LimpaAoFinal("FO_TEMP; drop table X", "ID", 1), ErroBanco);
}

TEST_F(RelatorioHost, ExecucaoMultiplaAnexaDocumentosEMostraSoOQueDeve) {
    gravaModelo("doc.fr3", R"(<?xml version="1.0"?>
<relatorio pai="Modelo Zorv.fr3">
  <conjuntos><consulta nome="D"><sql>with recursive n(i) as (select 1 from rdb$database union all select i + 1 from n where i &lt; :qtd) select i as I from n</sql></consulta></conjuntos>
  <bandas><dados conjunto="D" altura="5" novaPagina="true"><texto largura="100" altura="5">[Nome] [D.I]</texto></dados></bandas>
</relatorio>)");
    int mostrados = 0;
    TRelatorios::GanchoPreview = [&](TRelatorios&) { ++mostrados; };

    {  // Two documents appended into one preview, each numbered on its own.
        ExecucaoMultipla run(*folha_);
        for (int k : {2, 3})
            ASSERT_TRUE(run.Documento("doc.fr3", [&](TRelatorios& r) {
                r.Variavel("Nome", QStringLiteral("Documento %1").arg(k));
                r.Variavel("qtd", k);
            }));
        EXPECT_FALSE(run.Prepare());
        run.Finaliza();
    }
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(msgs_->registros.empty());
    const QStringList p = paginas();
    ASSERT_EQ(p.size(), 5);
    EXPECT_TRUE(p[1].contains("Documento 2 2"));
    EXPECT_TRUE(p[1].contains("Folha 2 de 2"));
    EXPECT_TRUE(p[2].contains("Documento 3 1"));
    EXPECT_TRUE(p[2].contains("Folha 1 de 3"));
    EXPECT_TRUE(p[4].contains("Folha 3 de 3"));

    {  // Every template missing: only "Relatório não encontrado.".
        ExecucaoMultipla run(*folha_);
        EXPECT_FALSE(run.Documento("falta1.fr3", nullptr));
        EXPECT_FALSE(run.Documento("falta2.fr3", nullptr));
        run.Finaliza();
    }
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Relatório não encontrado."}));
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");

    msgs_->registros.clear();
    {  // Nothing ticked: no document built.
        ExecucaoMultipla run(*folha_);
        run.Finaliza();
    }
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Nenhum relatório para imprimir."}));

    msgs_->registros.clear();
    gravaModelo("erro.fr3", R"(<?xml version="1.0"?>
<relatorio><conjuntos><consulta nome="X"><sql>select * from TABELA_INEXISTENTE</sql></consulta></conjuntos>
<bandas><dados conjunto="X" altura="5"/></bandas></relatorio>)");
    {  // An error after a document was built ends the run silently.
        ExecucaoMultipla run(*folha_);
        ASSERT_TRUE(run.Documento("doc.fr3", [](TRelatorios& r) {
            r.Variavel("Nome", QStringLiteral("Um"));
            r.Variavel("qtd", 1);
        }));
        EXPECT_FALSE(run.Documento("erro.fr3", nullptr));
        run.Finaliza();
    }
    EXPECT_TRUE(msgs_->registros.empty());
    {  // ... and is shown while nothing was built.
        ExecucaoMultipla run(*folha_);
        EXPECT_FALSE(run.Documento("erro.fr3", nullptr));
        run.Finaliza();
    }
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs_->registros[0].texto.contains("TABELA_INEXISTENTE"));
    EXPECT_EQ(mostrados, 1);
}

}  // namespace
