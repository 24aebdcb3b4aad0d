// The work-accident communications of an employee: the defaults of a new
// one, the place type's text and the employee stored with it, the search
// limited to the employee, the municipality look-up and the printed
// communication.
#include "apoio_registros.h"

#include "cad_cat.h"
#include "dm_conexao_sql.h"
#include "frm_cad_cat.h"
#include "relatorios.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class Cat : public zorv::teste::FixtureRegistros {
protected:
    CadCat* abre(int id) {
        auto* r = regras.emplace_back(std::make_unique<CadCat>(&dados)).get();
        r->pIdFuncionario = id;
        r->Configura();
        EXPECT_TRUE(r->Abre());
        return r;
    }
    // A communication of the accident on `data`, stored.
    bool comunica(QDate data, int tipoLocal = 4) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("DTACID", data);
        dados.DefineValor("TPACID", "1.0.01");
        dados.DefineValor("TPLOCAL", tipoLocal);
        return dados.Gravar();
    }
    std::vector<std::unique_ptr<CadCat>> regras;
};

TEST_F(Cat, NovaComunicacaoPadroesEGravacao) {
    const int f = admite();
    abre(f);
    ASSERT_TRUE(dados.Incluir());
    // Initial, by the company, not rectifying, no death, police report,
    // hospitalisation or leave.
    EXPECT_EQ(dados.valor("TPCAT").toInt(), 1);
    EXPECT_EQ(dados.valor("INICIATCAT").toInt(), 1);
    EXPECT_EQ(dados.valor("INDRETIF").toInt(), 1);
    for (const char* c : {"INDCATOBITO", "INDCOMUNPOLICIA", "INDINTERNACAO", "INDAFAST"})
        EXPECT_EQ(dados.valor(c).toString(), "N") << c;
    msgs->respostas = {true};
    dados.Cancelar();
    msgs->registros.clear();

    const int chave = proximo("GEN_ID_FO_CAT");
    ASSERT_TRUE(comunica(QDate(2024, 3, 15), 4));
    EXPECT_EQ(escalar("SELECT ID_FUNCIONARIO || ';' || TPLOCAL || ';' || TPLOCAL_DESC || ';' || DTACID FROM FO_CAT "
                      "WHERE ID_CAT = ?",
                      {chave})
                  .toString(),
              QStringLiteral("%1;4;Via pública;2024-03-15").arg(f));
    // Another type changes the text; a type left empty stores none.
    ASSERT_TRUE(dados.Edita());
    dados.DefineValor("TPLOCAL", 9);
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT TPLOCAL_DESC FROM FO_CAT WHERE ID_CAT = ?", {chave}).toString(), "Outros");
    ASSERT_TRUE(dados.Edita());
    dados.DefineValor("TPLOCAL", QVariant());
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(escalar("SELECT TPLOCAL_DESC FROM FO_CAT WHERE ID_CAT = ?", {chave}).isNull());
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(Cat, BuscaSoDoFuncionarioESemFuncionarioNaoGrava) {
    const int ana = admite(), bruno = admite();
    abre(bruno);
    ASSERT_TRUE(comunica(QDate(2024, 1, 10)));
    auto* r = abre(ana);
    ASSERT_TRUE(comunica(QDate(2024, 2, 20)));
    ASSERT_TRUE(comunica(QDate(2024, 5, 2)));
    const QStringList datas = busca(DeclaracaoCat(), *r);
    ASSERT_EQ(datas.size(), 2);
    EXPECT_FALSE(datas.join(';').contains("2024-01-10"));

    abre(-1);
    msgs->registros.clear();
    EXPECT_FALSE(comunica(QDate(2024, 6, 1)));
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Atenção");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CAT WHERE DTACID = '2024-06-01'").toInt(), 0);
}

TEST_F(Cat, MunicipioPeloEstado) {
    const int f = admite();
    auto* r = abre(f);
    ASSERT_TRUE(dados.Incluir());
    QString pedido;
    const auto dialogo = [&](const QString& uf) {
        pedido = uf;
        return escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS WHERE UF = ? AND NOME = 'Curitiba'", {uf}).toInt();
    };
    // No state: the notice and nothing chosen.
    EXPECT_FALSE(r->PesquisaMunicipio(dialogo));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", "Informe o estado"}}));
    EXPECT_TRUE(pedido.isEmpty());
    dados.DefineValor("UF", "pr");
    ASSERT_TRUE(r->PesquisaMunicipio(dialogo));
    EXPECT_EQ(pedido, "PR");
    EXPECT_EQ(r->NomeDoMunicipio(), "Curitiba");
    // A dialog closed without a town changes nothing.
    msgs->registros.clear();
    EXPECT_FALSE(r->PesquisaMunicipio([](const QString&) { return 0; }));
    EXPECT_EQ(r->NomeDoMunicipio(), "Curitiba");
    EXPECT_EQ(msgs->registros.size(), 1u);
}

class CatImpressa : public Cat {
protected:
    void SetUp() override {
        Cat::SetUp();
        if (HasFatalFailure()) return;
        const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco());
        ASSERT_FALSE(ini.isEmpty());
        dm_ = std::make_unique<TDmConexaoSql>(ini, nomeConexao() + "_dm");
        ASSERT_FALSE(dm_->ErroConexao);
        host_ = std::make_unique<TRelatorios>(*dm_);
    }
    void TearDown() override {
        TRelatorios::GanchoPreview = nullptr;
        host_.reset();
        dm_.reset();
        Cat::TearDown();
    }
    QString textos() {
        QString t;
        for (const auto& p : host_->Paginas().paginas)
            for (const auto& o : p.itens) t += o.texto + QLatin1Char('\n');
        return t;
    }
    std::unique_ptr<TDmConexaoSql> dm_;
    std::unique_ptr<TRelatorios> host_;
};

TEST_F(CatImpressa, VariaveisEComunicacaoSemModeloAvisa) {
    teste::FixtureCalculo::Admissao a;
    a.nome = "JOANA ACIDENTADA";
    const int f = admite(a);
    auto* r = abre(f);
    const int chave = proximo("GEN_ID_FO_CAT");
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("DTACID", QDate(2024, 3, 15));
    dados.DefineValor("TPACID", "1.0.01");
    dados.DefineValor("TPLOCAL", 3);
    dados.DefineValor("T1_NOME", "PEDRO TESTEMUNHA");
    dados.DefineValor("CODSITGERADORA", "200004300");
    ASSERT_TRUE(dados.Gravar());
    QVariantMap vistas;
    int mostrados = 0;
    TRelatorios::GanchoPreview = [&](TRelatorios& rel) {
        ++mostrados;
        for (const char* v : {"Titulo1", "in_id_cat", "in_dt_ref"}) vistas[v] = rel.Variavel(v);
    };
    ASSERT_TRUE(r->Imprime(*host_)) << (msgs->registros.empty() ? std::string() : msgs->registros[0].texto.toStdString());
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(vistas["Titulo1"].toString(), "Comunicação de Acidente de Trabalho - CAT");
    EXPECT_EQ(vistas["in_id_cat"].toInt(), chave);
    EXPECT_EQ(vistas["in_dt_ref"].toString(), "15/03/2024");
    const QString t = textos();
    for (const char* s : {"JOANA ACIDENTADA", "15/03/2024", "Estabelecimento de terceiro", "PEDRO TESTEMUNHA",
                          "Impacto de pessoa contra objeto parado", "Inicial", "Iniciativa da empresa"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    EXPECT_TRUE(msgs->registros.empty());

    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_cat.fr3'");
    EXPECT_FALSE(r->Imprime(*host_));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Relatório não encontrado."}}));
}

TEST_F(Cat, TelaAbreVaziaComAsTresPaginasEAListaDeSituacoes) {
    const int f = admite();
    TFrmCadCat tela;
    tela.pCon = db();
    tela.cdsDados->DefineConexao(db());
    tela.pIdFuncionario = f;
    tela.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(tela.pagDados->count(), 3);
    EXPECT_EQ(tela.pagDados->tabText(0), "Dados da CAT");
    EXPECT_EQ(tela.pagDados->tabText(1), "Atestado médico");
    EXPECT_EQ(tela.pagDados->tabText(2), "Testemunhas");
    EXPECT_TRUE(tela.BtLocalizar->isVisible());
    EXPECT_TRUE(tela.BtRelatorios->isVisible());
    EXPECT_FALSE(tela.cdsDados->temRegistro());
    EXPECT_EQ(tela.cbSituacao->count(), 59);
    // Choosing a situation in the list writes its code.
    tela.BtIncluirClick();
    ASSERT_TRUE(tela.cdsDados->editando());
    const int i = tela.cbSituacao->findData(QStringLiteral("200004300"));
    ASSERT_GE(i, 0);
    tela.cbSituacao->setCurrentIndex(i);
    emit tela.cbSituacao->activated(i);
    EXPECT_EQ(tela.cdsDados->valor("CODSITGERADORA").toString(), "200004300");
    // The municipality button, with the state typed, shows the town's name.
    tela.cdsDados->DefineValor("UF", "PR");
    tela.dialogoMunicipio = [&](const QString& uf) {
        return escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS WHERE UF = ? AND NOME = 'Curitiba'", {uf}).toInt();
    };
    tela.btnMunicipioClick();
    EXPECT_EQ(tela.lblMunicipio->text(), "Curitiba");
    tela.BtCancelarClick();
    tela.close();
}

}  // namespace
