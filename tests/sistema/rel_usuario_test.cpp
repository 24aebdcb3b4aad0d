// User-designed reports: the name and base template of a new report, the
// employee work table, the designer's template (columns, grouping, schema
// check) read back from the printed PDF, and the text tab's refusal of a
// template that breaks the schema.
#include "desenho_relatorio.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "fixture_modulo_dados.h"
#include "frm_rel_usu.h"
#include "mensagens.h"
#include "rel_usuario.h"
#include "relatorios.h"
#include "teste_relatorios.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

using namespace zorv;
using namespace zorv::teste;

namespace {

class RelUsuTeste : public FixtureModuloDados {
protected:
    void SetUp() override {
        FixtureModuloDados::SetUp();
        if (HasFatalFailure()) return;
        host_ = std::make_unique<TFrmRelFolha>(*dm_);
        // The screen's own working context; the window's is left unset.
        sessao_.conexao = nomeConexao();
        sessao_.idUsuario = 1;
        sessao_.empresa = empresa;
        sessao_.filial = filial;
        sessao_.movimento = QDate(2024, 3, 1);
        TRelatorios::GanchoPreview = [](TRelatorios&) {};
    }
    void TearDown() override {
        host_.reset();
        FixtureModuloDados::TearDown();
    }
    // A screen on the test's database, shown (its record set open).
    std::unique_ptr<TFrmRelUsu> tela() {
        auto f = std::make_unique<TFrmRelUsu>();
        f->cdsDados->DefineConexao(db());
        f->cdsDados->sessao = sessao_;  // as Executar hands it over
        f->host = host_.get();
        f->show();
        return f;
    }
    // A new report saved through the screen under `nome`.
    bool novo(TFrmRelUsu& f, const QString& nome) {
        if (!f.cdsDados->Incluir()) return false;
        f.cdsDados->DefineValor("NOME", nome);
        f.BtGravarClick();
        return !f.cdsDados->editando();
    }
    QStringList impresso() {
        const QString arquivo = pasta() + "/usuario.pdf";
        rel::ExportaPdf(host_->Paginas(), arquivo);
        return paginasPdf(arquivo);
    }
    QByteArray base() { return escalar("select STREAM from SI_RELATORIOS where NOME = 'fo_funcionarios.fr3'").toByteArray(); }

    GravadorDeMensagens msgs;
    Sessao sessao_;
    std::unique_ptr<TFrmRelFolha> host_;
};

TEST_F(RelUsuTeste, NewReportTakesTheExtensionAndTheBaseTemplate) {
    struct Caso {
        QString digitado, gravado;
    } casos[] = {{"Lista", "Lista.fr3"}, {"xfr3y", "xfr3y"}, {"Outra.fr3", "Outra.fr3"}};
    auto f = tela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        ASSERT_TRUE(novo(*f, c.digitado));
        EXPECT_EQ(escalar("select count(*) from SI_RELATORIOS where NOME = ? and USUARIO = 1 and MODELO = 0",
                          {c.gravado})
                      .toInt(),
                  1);
        EXPECT_EQ(escalar("select STREAM from SI_RELATORIOS where NOME = ?", {c.gravado}).toByteArray(), base());
    }
    // Saving opens the design: the base template's columns.
    EXPECT_EQ(f->pagDados->currentIndex(), 1);
    const DesenhoRelatorio d = f->DesenhoDaTela();
    ASSERT_EQ(d.colunas.size(), 4u);
    EXPECT_EQ(d.colunas[0].campo, "NOME");
    EXPECT_EQ(d.colunas[3].campo, "DATA_ADMISSAO");

    // A name in use is refused.
    ASSERT_TRUE(f->cdsDados->Incluir());
    f->cdsDados->DefineValor("NOME", "Lista");
    f->BtGravarClick();
    EXPECT_TRUE(f->cdsDados->editando());
    EXPECT_EQ(msgs->textos().back(), "Já existe um relatório com este nome.");
    f->cdsDados->CancelaEdicao();

    // Without the base template nothing is saved, and the user is told.
    exec("delete from SI_RELATORIOS where NOME = 'fo_funcionarios.fr3'");
    msgs->registros.clear();
    ASSERT_TRUE(f->cdsDados->Incluir());
    f->cdsDados->DefineValor("NOME", "Sem base");
    f->BtGravarClick();
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Relatório não encontrado."});
    EXPECT_EQ(escalar("select count(*) from SI_RELATORIOS where NOME = 'Sem base.fr3'").toInt(), 0);
    f->close();
}

TEST_F(RelUsuTeste, WorkTableHoldsTheWorkingCompanysEmployees) {
    admite({.nome = "ANA LIMA", .admissao = QDate(2020, 3, 5)});
    admite({.nome = "BRUNO HORISTA", .admissao = QDate(2021, 11, 12), .pagamento = "5"});
    const int outra = 902;
    exec("update FO_FUNCIONARIOS set ID_EMPRESA = ? where FUNNOM = 'BRUNO HORISTA'", {outra});
    admite({.nome = "CARLA HORISTA", .admissao = QDate(2021, 11, 12), .pagamento = "5"});
    exec("execute procedure FO_SP_REL_FUNCIONARIOS (?, ?, 0, 0, 0, ?, 0)", {empresa, filial, QDate(2024, 3, 1)});
    EXPECT_EQ(escalar("select list(trim(NOME), ',') from (select NOME from FO_REL_FUNCIONARIOS order by NOME)").toString(),
              "ANA LIMA,CARLA HORISTA");
    EXPECT_EQ(escalar("select DATA_ADMISSAO || '|' || FORMA_PAGAMENTO || '|' || SALARIO from FO_REL_FUNCIONARIOS "
                      "where NOME = 'ANA LIMA'")
                  .toString(),
              "5/3/2020|Mensalista|3000.00");
    EXPECT_EQ(escalar("select FORMA_PAGAMENTO from FO_REL_FUNCIONARIOS where NOME = 'CARLA HORISTA'").toString(), "Horista");
    // Run again: the table starts over.
    exec("execute procedure FO_SP_REL_FUNCIONARIOS (?, ?, 0, 0, 0, ?, 0)", {empresa, filial, QDate(2024, 3, 1)});
    EXPECT_EQ(escalar("select count(*) from FO_REL_FUNCIONARIOS").toInt(), 2);
    EXPECT_EQ(escalar("select OUT_DATA_STRING from SI_DATE_TO_STRING('2024-12-01')").toString(), "1/12/2024");
}

TEST_F(RelUsuTeste, DesignedColumnsPrintGroupedByDepartment) {
    const int vendas = escalar("select gen_id(GEN_ID_FO_DEPARTAMENTOS, 1) from RDB$DATABASE").toInt();
    exec("insert into FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) "
         "values (?, ?, 2, 'VENDAS', 1)",
         {vendas, empresa});
    const int zeca = admite({.nome = "ZECA VENDAS", .admissao = QDate(2022, 7, 4)});
    admite({.nome = "ANA LIMA", .admissao = QDate(2020, 3, 5)});
    exec("update FO_F_DEPARTAMENTO set ID_DEPARTAMENTO = ? where ID_FUNCIONARIO = ?", {vendas, zeca});

    auto f = tela();
    ASSERT_TRUE(novo(*f, "Por departamento"));
    DesenhoRelatorio d;
    d.titulo = "Funcionários por departamento";
    d.agrupamento = "DEPARTAMENTO";
    d.colunas = {{"NOME", 80, rel::Alinhamento::Esquerda},
                 {"DATA_ADMISSAO", 30, rel::Alinhamento::Centro},
                 {"FORMA_PAGAMENTO", 40, rel::Alinhamento::Esquerda}};
    f->MostraDesenho(d);
    EXPECT_EQ(f->DesenhoDaTela().colunas.size(), 3u);
    f->btVisualizarClick();
    ASSERT_TRUE(msgs->registros.empty()) << msgs->textos().front().toStdString();

    // What was saved is the designer's template, and it reads back as the
    // same choices.
    const QByteArray xml = escalar("select STREAM from SI_RELATORIOS where NOME = 'Por departamento.fr3'").toByteArray();
    EXPECT_FALSE(ConfereModelo(xml).has_value());
    const std::optional<DesenhoRelatorio> lido = DesenhoRelatorio::DoModelo(xml);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->agrupamento, "DEPARTAMENTO");
    EXPECT_EQ(lido->titulo, "Funcionários por departamento");
    ASSERT_EQ(lido->colunas.size(), 3u);
    EXPECT_EQ(lido->colunas[1].campo, "DATA_ADMISSAO");
    EXPECT_EQ(lido->colunas[1].alinhamento, rel::Alinhamento::Centro);

    const QString texto = impresso().join('\n');
    EXPECT_TRUE(texto.contains("Funcionários por departamento")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Admissão"));
    EXPECT_TRUE(texto.contains("Forma de pagamento"));
    EXPECT_FALSE(texto.contains("Função"));
    // Each group heads its employees; the groups in department order.
    const int vendasGrupo = texto.indexOf("Departamento: VENDAS");
    const int zecaLinha = texto.indexOf("ZECA VENDAS");
    const int anaLinha = texto.indexOf("ANA LIMA");
    ASSERT_GE(vendasGrupo, 0);
    ASSERT_GE(anaLinha, 0);
    EXPECT_GT(zecaLinha, vendasGrupo);
    EXPECT_EQ(texto.count("Departamento: "), 2);
    EXPECT_TRUE(texto.contains("4/7/2022"));
    EXPECT_TRUE(texto.contains("Mensalista"));
}

TEST_F(RelUsuTeste, TextTabRefusesASchemaFaultWithItsLine) {
    auto f = tela();
    ASSERT_TRUE(novo(*f, "Texto"));
    const QByteArray antes = escalar("select STREAM from SI_RELATORIOS where NOME = 'Texto.fr3'").toByteArray();
    QString xml = QString::fromUtf8(antes);
    const int linha = int(xml.left(xml.indexOf("<dados ")).count('\n')) + 1;
    xml.replace("<dados conjunto=\"F\" altura=\"5\">", "<dados conjunto=\"F\" altura=\"cinco\">");
    f->mmoModelo->setPlainText(xml);
    f->btGravarTextoClick();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].titulo, "Erro");
    EXPECT_TRUE(msgs->registros[0].texto.startsWith(QStringLiteral("Modelo inválido na linha %1:").arg(linha)))
        << msgs->registros[0].texto.toStdString();
    EXPECT_EQ(escalar("select STREAM from SI_RELATORIOS where NOME = 'Texto.fr3'").toByteArray(), antes);

    // A valid edit is saved and shown back in the designer.
    xml = QString::fromUtf8(antes).replace("Rela&#231;&#227;o de funcion&#225;rios\"/>", "Lista editada\"/>");
    f->mmoModelo->setPlainText(xml);
    f->btGravarTextoClick();
    EXPECT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(f->edTitulo->text(), "Lista editada");
    EXPECT_EQ(escalar("select STREAM from SI_RELATORIOS where NOME = 'Texto.fr3'").toByteArray(), xml.toUtf8());
}

}  // namespace
