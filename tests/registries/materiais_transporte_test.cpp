// Materials and transport lines: keys from their generators, the company
// of a material, the searches, the printed materials list and the in-use
// guards before a delete; the materials screen driven offscreen.
#include "apoio_registros.h"

#include "cad_materiais.h"
#include "cad_transporte.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_cad_materiais.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_widgets.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class MateriaisTransporte : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.filial = filial;
    }
};

TEST_F(MateriaisTransporte, MaterialNovoTemOGeradorEAEmpresaEABuscaSoADaEmpresa) {
    CadMateriais regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    EXPECT_EQ(dados.quantidade(), 0);  // opened on no row

    ASSERT_TRUE(dados.Incluir());
    EXPECT_FALSE(dados.Gravar());  // description and kind are required
    const int codigo = proximo("GEN_MATCOD");
    dados.DefineValor("MATNOM", "LUVA DE RASPA");
    dados.DefineValor("MATESP", "E");
    dados.DefineValor("MATCA", "12345");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(dados.valor("MATCOD").toInt(), codigo);
    EXPECT_EQ(escalar("SELECT ID_EMPRESA FROM FO_MATERIAL WHERE MATCOD = ?", {codigo}).toInt(), empresa);
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                      "O preenchimento dos seguintes campos é obrigatório:\r\rTipo\rDescrição\r"}}));

    dados.sessao.empresa = outra;
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("MATNOM", "BOTA");
    dados.DefineValor("MATESP", "E");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(busca(DeclaracaoMateriais(), regras), QStringList{"BOTA"});
    dados.sessao.empresa = empresa;
    EXPECT_EQ(busca(DeclaracaoMateriais(), regras), QStringList{"LUVA DE RASPA"});

    // The chosen search result opens that material; -1 changes nothing.
    EXPECT_FALSE(regras.AplicaLocalizar(-1));
    EXPECT_EQ(dados.valor("MATNOM").toString(), "BOTA");
    ASSERT_TRUE(regras.AplicaLocalizar(codigo));
    EXPECT_EQ(dados.valor("MATNOM").toString(), "LUVA DE RASPA");
}

TEST_F(MateriaisTransporte, LinhaDeTransporteServeATodasAsEmpresas) {
    CadTransporte regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(dados.Incluir());
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->textos(),
              std::vector<QString>{"O preenchimento dos seguintes campos é obrigatório:\r\rEmpresa\rValor passagem\r"});
    const int codigo = proximo("GEN_ETRCOD");
    dados.DefineValor("ETRNOM", "VIACAO NORTE");
    dados.DefineValor("ETRLIN", "L-101");
    dados.DefineTexto("ETRVPA", "4,75");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(dados.valor("ETRCOD").toInt(), codigo);
    EXPECT_EQ(escalar("SELECT CAST(ETRVPA AS VARCHAR(20)) FROM FO_EMPRESAS_TRANSPORTE WHERE ETRCOD = ?", {codigo}).toString(),
              "4.75");
    dados.sessao.empresa = outra;
    EXPECT_TRUE(busca(DeclaracaoTransporte(), regras).contains("VIACAO NORTE"));
}

TEST_F(MateriaisTransporte, ExclusaoRecusadaEnquantoUmFuncionarioUsa) {
    const int bia = admite({.nome = "BIA SOUZA"});
    const int material = proximo("GEN_MATCOD");
    exec("INSERT INTO FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) VALUES (GEN_ID(GEN_MATCOD, 1), ?, 'LUVA', 'E')",
         {empresa});
    const int linha = proximo("GEN_ETRCOD");
    exec("INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRVPA) VALUES (GEN_ID(GEN_ETRCOD, 1), 'VIACAO SUL', 5)");
    exec("INSERT INTO FO_F_MATERIAL (ID_FO_F_MATERIAL, ID_FUNCIONARIO, MATCOD, DATA, QTD) "
         "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, '2024-03-01', 2)",
         {bia, material});
    exec("INSERT INTO FO_FUNCIONARIOS_VT (ID_FUNCIONARIOS_VT, ID_FUNCIONARIO, ID_EMPRESA_TRANSPORTE, QUANTIDADE) "
         "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, 2)",
         {bia, linha});
    const QString deBia = QStringLiteral("(id:%1) - Nome:BIA SOUZA").arg(bia);

    struct Caso {
        std::function<std::unique_ptr<RegrasCadastro>(ControladorRegistro*)> cria;
        int chave;
        const char* tabela;
        const char* coluna;
        const char* uso;
        QString recusa;
    } casos[] = {
        {DeclaracaoMateriais().criaRegras, material, "FO_MATERIAL", "MATCOD", "DELETE FROM FO_F_MATERIAL WHERE MATCOD = ?",
         "Este material não pode ser excluído pois está sendo utilizado!\r\nFuncionário: " + deBia},
        {DeclaracaoTransporte().criaRegras, linha, "FO_EMPRESAS_TRANSPORTE", "ETRCOD",
         "DELETE FROM FO_FUNCIONARIOS_VT WHERE ID_EMPRESA_TRANSPORTE = ?",
         "Esta linha não pode ser excluída pois está sendo utilizada!\r\nFuncionário: " + deBia},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tabela);
        ControladorRegistro c;
        c.DefineConexao(db());
        auto regras = k.cria(&c);
        regras->Configura();
        ASSERT_TRUE(regras->AbreChave(k.chave));
        ASSERT_EQ(c.quantidade(), 1);
        msgs->registros.clear();
        msgs->respostas = {true, true};
        EXPECT_FALSE(c.Excluir());
        const QString conta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(k.tabela, k.coluna);
        EXPECT_EQ(escalar(conta, {k.chave}).toInt(), 1);
        ASSERT_EQ(msgs->registros.size(), 2u);
        EXPECT_EQ(msgs->registros[1], (Registro{IconeMensagem::Atencao, "Atenção", k.recusa}));
        exec(k.uso, {k.chave});
        EXPECT_TRUE(c.Excluir());
        EXPECT_EQ(escalar(conta, {k.chave}).toInt(), 0);
    }
}

// ---- Printing and the screen ---------------------------------------------------

class ListaMateriais : public MateriaisTransporte {
protected:
    void SetUp() override {
        MateriaisTransporte::SetUp();
        if (HasFatalFailure()) return;
        const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco());
        ASSERT_FALSE(ini.isEmpty());
        dm_ = std::make_unique<TDmConexaoSql>(ini, nomeConexao() + "_dm");
        ASSERT_FALSE(dm_->ErroConexao);
        host_ = std::make_unique<TRelatorios>(*dm_);
        for (const char* m : {"'LUVA', 'E'", "'CAMISA', 'M'", "'CAPACETE', 'E'"})
            exec(QStringLiteral("INSERT INTO FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) "
                                "VALUES (GEN_ID(GEN_MATCOD, 1), ?, %1)").arg(QLatin1String(m)),
                 {empresa});
        exec("INSERT INTO FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) VALUES (GEN_ID(GEN_MATCOD, 1), ?, 'ESCUDO', 'E')",
             {outra});
    }
    void TearDown() override {
        TRelatorios::GanchoPreview = nullptr;
        host_.reset();
        dm_.reset();
        MateriaisTransporte::TearDown();
    }
    // The texts of the prepared pages.
    QString textos() {
        QString t;
        for (const auto& p : host_->Paginas().paginas)
            for (const auto& o : p.itens) t += o.texto + QLatin1Char('\n');
        return t;
    }
    std::unique_ptr<TDmConexaoSql> dm_;
    std::unique_ptr<TRelatorios> host_;
};

TEST_F(ListaMateriais, EpiPassaOFiltroEOTituloEListaSoOsEpiDaEmpresa) {
    struct Caso {
        CadMateriais::Lista lista;
        const char* filtro;
        const char* titulo;
        QStringList aparecem, faltam;
    } casos[] = {
        {CadMateriais::Lista::Epi, "E", "Lista de EPI", {"LUVA", "CAPACETE"}, {"CAMISA", "ESCUDO"}},
        {CadMateriais::Lista::Materiais, "M", "Lista de Materiais e uniformes", {"CAMISA"}, {"LUVA", "ESCUDO"}},
        {CadMateriais::Lista::Ambos, "A", "Lista de Materiais, uniformes e EPI", {"LUVA", "CAMISA", "CAPACETE"},
         {"ESCUDO"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.filtro);
        QVariantMap vistas;
        int mostrados = 0;
        TRelatorios::GanchoPreview = [&](TRelatorios& r) {
            ++mostrados;
            for (const char* v : {"Titulo1", "in_filtro", "in_id_empresa", "in_id_filial"}) vistas[v] = r.Variavel(v);
        };
        ASSERT_TRUE(CadMateriais::Imprime(*host_, k.lista, dados.sessao));
        EXPECT_EQ(mostrados, 1);
        EXPECT_EQ(vistas["Titulo1"].toString(), k.titulo);
        EXPECT_EQ(vistas["in_filtro"].toString(), k.filtro);
        EXPECT_EQ(vistas["in_id_empresa"].toInt(), empresa);
        EXPECT_EQ(vistas["in_id_filial"].toInt(), filial);
        const QString t = textos();
        EXPECT_TRUE(t.contains(k.titulo)) << t.toStdString();
        for (const QString& m : k.aparecem) EXPECT_TRUE(t.contains(m)) << m.toStdString();
        for (const QString& m : k.faltam) EXPECT_FALSE(t.contains(m)) << m.toStdString();
    }
    EXPECT_TRUE(msgs->registros.empty());

    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_materiais_epi.fr3'");
    EXPECT_FALSE(CadMateriais::Imprime(*host_, CadMateriais::Lista::Epi, dados.sessao));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Relatório não encontrado."}}));
}

TEST_F(MateriaisTransporte, TelaDeMateriaisGravaOTipoEscolhidoEMostraORelatorio) {
    TFrmCadMateriais f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    entregaSessao(f);
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), "Materiais, uniformes e epi");
    EXPECT_EQ(f.pagDados->tabText(0), "Dados");
    EXPECT_EQ(f.pagDados->tabText(1), "Relatório");
    EXPECT_TRUE(f.BtRelatorios->isVisibleTo(&f));

    f.BtRelatorios->click();
    EXPECT_EQ(f.pagDados->currentWidget(), f.tabRelatorio);
    f.BtIncluir->click();
    EXPECT_EQ(f.pagDados->currentIndex(), 0);
    auto* descricao = qobject_cast<QLineEdit*>(f.editor("MATNOM"));
    ASSERT_NE(descricao, nullptr);
    // Nothing is cut while typing or pasting: the save refuses a text
    // longer than the column's 50 characters, naming the field.
    EXPECT_GT(descricao->maxLength(), 50);
    QTest::keyClicks(descricao, "PROTETOR AURICULAR");
    f.opcao("MATESP", "E")->click();
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
    const int codigo = f.cdsDados->valor("MATCOD").toInt();
    EXPECT_EQ(escalar("SELECT TRIM(MATESP) FROM FO_MATERIAL WHERE MATCOD = ?", {codigo}).toString(), "E");

    // Another material opened by the search shows its own kind; choosing
    // an option of a saved record puts it into edit.
    exec("INSERT INTO FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) VALUES (GEN_ID(GEN_MATCOD, 1), ?, 'CAMISA', 'M')",
         {empresa});
    ASSERT_TRUE(f.regras.AplicaLocalizar(codigo + 1));
    EXPECT_EQ(descricao->text(), "CAMISA");
    EXPECT_TRUE(f.opcao("MATESP", "M")->isChecked());
    EXPECT_FALSE(f.opcao("MATESP", "E")->isChecked());
    f.opcao("MATESP", "E")->click();
    EXPECT_EQ(f.cdsDados->estado(), EstadoRegistro::Alterando);
    f.BtGravar->click();
    EXPECT_EQ(escalar("SELECT TRIM(MATESP) FROM FO_MATERIAL WHERE MATCOD = ?", {codigo + 1}).toString(), "E");
    f.BtSair->click();
}

}  // namespace
