// "Ficha financeira e líquidos": the financial record (months as columns,
// the empty month, the vacation movement, the rubric filter, the refused
// ranges, the orientation and the columns paged across), the net-pay list
// and the jobs-and-salaries list, read back from the PDF; and the page of a
// run, which the next report opened does not inherit.
#include "fixture_recibos.h"

#include "banco.h"
#include "exportacao.h"
#include "rel_ficha_finan.h"
#include "ui/frm_rel_ficha_finan.h"

#include <QCheckBox>
#include <QLineEdit>

#include <QRegularExpression>

namespace {

using zorv::RelFichaFinan;
using zorv::teste::FixtureRecibos;
using zorv::teste::M;

// The line of a page that begins with `inicio` (blanks collapsed).
QString linhaCom(const QString& pagina, const QString& inicio) {
    for (const QString& l : pagina.split(QLatin1Char('\n'))) {
        const QString s = l.simplified();
        if (s.startsWith(inicio)) return s;
    }
    return {};
}

class FichaFinanceira : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        TRelatoriosGancho();
    }
    // Keeps the page size of the preview's PDF too.
    void TRelatoriosGancho() {
        zorv::TRelatorios::GanchoPreview = [this](zorv::TRelatorios& r) {
            ++previews_;
            modelo_ = r.NomeRelatorio();
            const QString pdf = pasta() + "/previa.pdf";
            zorv::rel::ExportaPdf(r.Paginas(), pdf);
            paginas_ = zorv::teste::paginasPdf(pdf);
            info_ = zorv::teste::executaPrograma("pdfinfo", {pdf});
            titulo_ = r.Variavel("Titulo1").toString();
            nomePdf_ = r.NomeArquivoPdf;
            if (durante_) durante_(r);
        };
    }
    std::unique_ptr<RelFichaFinan> tela(int mes = 4) {
        auto t = std::make_unique<RelFichaFinan>(*folha_);
        t->pEmpresa = empresa;
        t->pAno = 2024;
        t->pMes = mes;
        EXPECT_TRUE(t->Mostra());
        return t;
    }
    int lotes() { return contaNoHost("SELECT COUNT(*) FROM FO_CALCULAR"); }
    std::string mensagens() {
        QStringList l;
        for (const auto& r : msgs_->registros) l << r.titulo + ": " + r.texto;
        return l.join(" | ").toStdString();
    }

    QString info_, titulo_, nomePdf_;
};

TEST_F(FichaFinanceira, MesSemEventosTemColunaDeZerosEFeriasFicamDeFora) {
    const int f = admite();
    calculado(f, 1, "3000.00", 1, "30", 0, 2024, 2);
    calculado(f, 50, "150.00", 1, "10", 0, 2024, 2);
    calculado(f, 1, "3100.00", 1, "30", 0, 2024, 4);
    // The vacation movement's row: the monthly payroll carries its amounts.
    calculado(f, 1, "999.00", 5, "30", 0, 2024, 4);
    auto t = tela();
    t->inicio = "02/2024";
    t->fim = "04/2024";
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << mensagens();
    EXPECT_EQ(modelo_, "fo_ficha_finan.fr3");
    ASSERT_EQ(paginas_.size(), 1);
    const QString p = paginas_[0];
    EXPECT_EQ(linhaCom(p, "Ficha Financeira"), "Ficha Financeira");
    EXPECT_EQ(titulo_, "Ficha Financeira");
    EXPECT_EQ(nomePdf_, "Ficha Financeira.pdf");
    EXPECT_EQ(linhaCom(p, "Evento"), "Evento 02/2024 03/2024 04/2024");
    EXPECT_EQ(linhaCom(p, "001 - SALARIO MENSAL"), "001 - SALARIO MENSAL 3.000,00 0,00 3.100,00");
    EXPECT_EQ(linhaCom(p, "050 - HORAS EXTRAS 50%"), "050 - HORAS EXTRAS 50% 150,00 0,00 0,00");
    EXPECT_FALSE(p.contains("999,00"));
    // Landscape A4 by default.
    EXPECT_TRUE(info_.contains(QRegularExpression("Page size:\\s+842 x 595 pts"))) << info_.toStdString();
    EXPECT_EQ(lotes(), 0);
}

TEST_F(FichaFinanceira, FiltroDeEventoEOrientacao) {
    const int f = admite();
    calculado(f, 1, "3000.00", 1, "30", 0, 2024, 2);
    calculado(f, 50, "150.00", 1, "10", 0, 2024, 3);
    struct Caso {
        const char* evento;
        bool retrato;
        bool salario, extras;
    };
    // "abc" filters on -1: only the months' placeholders are printed.
    for (const Caso c : {Caso{"50", true, false, true}, Caso{"abc", false, false, false}}) {
        SCOPED_TRACE(c.evento);
        auto t = tela();
        t->inicio = "02/2024";
        t->fim = "03/2024";
        t->filtrarEvento = true;
        t->evento = c.evento;
        t->orientacao = c.retrato ? RelFichaFinan::Retrato : RelFichaFinan::Paisagem;
        previews_ = 0;
        t->Relatorio();
        ASSERT_EQ(previews_, 1);
        const QString p = paginas_.join('\f');
        EXPECT_EQ(p.contains("SALARIO MENSAL"), c.salario);
        EXPECT_EQ(p.contains("HORAS EXTRAS"), c.extras);
        EXPECT_EQ(linhaCom(p, "Evento"), "Evento 02/2024 03/2024");
        if (c.extras) EXPECT_EQ(linhaCom(p, "050 -"), "050 - HORAS EXTRAS 50% 0,00 150,00");
        else EXPECT_TRUE(linhaCom(p, "0,00 0,00").startsWith("0,00 0,00")) << p.toStdString();
        EXPECT_TRUE(info_.contains(QRegularExpression(c.retrato ? "Page size:\\s+595 x 842 pts" : "Page size:\\s+842 x 595 pts")))
            << info_.toStdString();
    }
}

TEST_F(FichaFinanceira, PeriodoInvalidoNaoImprimeENaoDeixaLote) {
    admite();
    struct Caso {
        const char *inicio, *fim, *mensagem;
        RelFichaFinan::Campo campo;
    };
    for (const Caso c : {Caso{"04/2024", "02/2024", "Movimento inicial posterior ao final", RelFichaFinan::CampoInicio},
                         Caso{"13/2024", "02/2024", "Movimento inicial inválido", RelFichaFinan::CampoInicio},
                         Caso{"__/____", "02/2024", "Movimento inicial inválido", RelFichaFinan::CampoInicio},
                         Caso{"02/2024", "00/2024", "Movimento final inválido", RelFichaFinan::CampoFim}}) {
        SCOPED_TRACE(c.inicio + std::string(" ") + c.fim);
        auto t = tela();
        t->inicio = c.inicio;
        t->fim = c.fim;
        msgs_->registros.clear();
        t->Relatorio();
        EXPECT_EQ(previews_, 0);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].texto, c.mensagem);
        EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
        EXPECT_EQ(t->campoComErro(), c.campo);
        EXPECT_EQ(lotes(), 0);
    }
}

TEST_F(FichaFinanceira, QuatorzeMesesPaginamAsColunas) {
    const int f = admite();
    for (int m = 1; m <= 14; ++m) calculado(f, 1, "3000.00", 1, "30", 0, 2024 + (m - 1) / 12, (m - 1) % 12 + 1);
    auto t = tela();
    t->inicio = "01/2024";
    t->fim = "02/2025";
    t->orientacao = RelFichaFinan::Retrato;
    t->Relatorio();
    ASSERT_EQ(previews_, 1);
    // Portrait: 190 mm less the 62 of the rubric column hold 6 months of 21.
    ASSERT_EQ(paginas_.size(), 3);
    EXPECT_EQ(linhaCom(paginas_[0], "Evento"), "Evento 01/2024 02/2024 03/2024 04/2024 05/2024 06/2024");
    EXPECT_EQ(linhaCom(paginas_[2], "Evento"), "Evento 01/2025 02/2025");
    EXPECT_EQ(linhaCom(paginas_[2], "001 -"), "001 - SALARIO MENSAL 3.000,00 3.000,00");
}

TEST_F(FichaFinanceira, LiquidosSomamMovimentosDoMesEOmitemLiquidoNaoPositivo) {
    auto funcionario = [&](const char* nome) {
        Admissao a;
        a.nome = nome;
        return admite(a);
    };
    const int a = funcionario("ANA"), b = funcionario("BRUNO"), c = funcionario("CARLA");
    calculado(a, 903, "3000.00", 1, "0", 0, 2024, 4);
    calculado(a, 904, "1588.56", 1, "0", 0, 2024, 4);
    calculado(a, 905, "1411.44", 1, "0", 0, 2024, 4);
    calculado(a, 903, "1200.00", 2, "0", 0, 2024, 4);
    calculado(a, 905, "1200.00", 2, "0", 0, 2024, 4);
    calculado(b, 903, "100.00", 1, "0", 0, 2024, 4);
    calculado(b, 904, "100.00", 1, "0", 0, 2024, 4);
    calculado(b, 905, "0.00", 1, "0", 0, 2024, 4);
    calculado(c, 903, "1000.00", 1, "0", 0, 2024, 4);
    calculado(c, 904, "200.00", 1, "0", 0, 2024, 4);
    calculado(c, 905, "800.00", 1, "0", 0, 2024, 4);
    // Another month does not count.
    calculado(c, 905, "500.00", 1, "0", 0, 2024, 3);
    auto t = tela();
    t->modelo = RelFichaFinan::Liquidos;
    t->Relatorio();
    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, "fo_liquidos.fr3");
    EXPECT_EQ(titulo_, "Relação de Líquidos");
    const QString p = paginas_.join('\f');
    EXPECT_EQ(linhaCom(p, "ANA"), "ANA 4.200,00 1.588,56 2.611,44");
    EXPECT_EQ(linhaCom(p, "CARLA"), "CARLA 1.000,00 200,00 800,00");
    EXPECT_FALSE(p.contains("BRUNO"));
    EXPECT_EQ(linhaCom(p, "Totais"), "Totais 5.200,00 1.788,56 3.411,44");
    EXPECT_EQ(linhaCom(p, "MATRIZ"), "MATRIZ CNPJ: 11.222.333/0001-81");
    EXPECT_EQ(lotes(), 0);
}

TEST_F(FichaFinanceira, CargosESalariosAgrupamSemClassificacaoOuPorDepartamento) {
    Admissao x;
    x.nome = "ANA";
    x.salario = M("3000.00");
    const int a = admite(x);
    x.nome = "BRUNO";
    x.salario = M("1500.50");
    x.pagamento = "5";
    const int b = admite(x);
    (void)a;
    const int vendas = escalar("SELECT GEN_ID(GEN_ID_FO_DEPARTAMENTOS, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) VALUES (?, ?, 2, 'VENDAS', 1)",
         {vendas, empresa});
    exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
         "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, '2024-02-01')",
         {b, vendas});

    auto t = tela();
    t->modelo = RelFichaFinan::CargosSalarios;
    t->Relatorio();
    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(titulo_, "Cargos e Salários abril de 2024");
    QString p = paginas_.join('\f');
    EXPECT_EQ(linhaCom(p, "Sem classificação"), "Sem classificação");
    EXPECT_EQ(linhaCom(p, "ANA"), "ANA 02/01/2020 AUXILIAR PRODUCAO 3.000,00 M");
    EXPECT_EQ(linhaCom(p, "BRUNO"), "BRUNO 02/01/2020 AUXILIAR VENDAS 1.500,50 5");
    EXPECT_EQ(linhaCom(p, "Quantidade:"), "Quantidade: 2 Total: 4.500,50");

    t->classificarDepartamento = true;
    t->Relatorio();
    ASSERT_EQ(previews_, 2);
    p = paginas_.join('\f');
    EXPECT_FALSE(p.contains("Sem classificação"));
    const QStringList linhas = p.split('\n');
    QStringList grupos;
    for (const QString& l : linhas) {
        const QString s = l.simplified();
        if (s == "PRODUCAO" || s == "VENDAS" || s.startsWith("Quantidade:")) grupos << s;
    }
    EXPECT_EQ(grupos, QStringList({"PRODUCAO", "Quantidade: 1 Total: 3.000,00", "VENDAS", "Quantidade: 1 Total: 1.500,50"}));
    EXPECT_EQ(lotes(), 0);
}

TEST_F(FichaFinanceira, PaginaDaExecucaoNaoPassaAoProximoRelatorio) {
    admite();
    auto t = tela();
    t->inicio = "04/2024";
    t->fim = "04/2024";
    t->orientacao = RelFichaFinan::Retrato;
    t->Relatorio();
    ASSERT_EQ(previews_, 1);
    EXPECT_TRUE(info_.contains(QRegularExpression("Page size:\\s+595 x 842 pts"))) << info_.toStdString();
    // The financial record's template is landscape: opened again, it starts there.
    ASSERT_TRUE(folha_->AbreRelatorio("fo_ficha_finan.fr3"));
    EXPECT_GT(folha_->PaginaAtual().largura, folha_->PaginaAtual().altura);
    // A landscape run, then the net-pay list: back on its portrait template page.
    t->orientacao = RelFichaFinan::Paisagem;
    t->Relatorio();
    EXPECT_TRUE(info_.contains(QRegularExpression("Page size:\\s+842 x 595 pts"))) << info_.toStdString();
    t->modelo = RelFichaFinan::Liquidos;
    t->Relatorio();
    ASSERT_EQ(previews_, 3);
    EXPECT_TRUE(info_.contains(QRegularExpression("Page size:\\s+595 x 842 pts"))) << info_.toStdString();
}

TEST_F(FichaFinanceira, TelaGuardaPosicaoPorUsuarioEEmpresaEFocaOCampoRecusado) {
    admite();
    {
        zorv::TFrmRelFichaFinan f(*folha_);
        f.sessao.empresa = empresa;
        f.sessao.movimento = QDate(2024, 4, 1);
        ASSERT_TRUE(f.Prepara());
        EXPECT_EQ(f.edtInicio->text(), "04/2024");
        EXPECT_FALSE(f.edtEvento->isEnabled());
        f.chkFiltrarEvento->setChecked(true);
        EXPECT_TRUE(f.edtEvento->isEnabled());
        f.show();
        f.resize(930, 610);
        f.edtInicio->setText("05/2024");
        f.Relatorio();
        EXPECT_EQ(msgs_->textos().back(), "Movimento inicial posterior ao final");
        EXPECT_EQ(previews_, 0);
        f.reject();
    }
    const QString secao = zorv::RelFichaFinan::SecaoIni(folha_->sessao.idUsuario, empresa);
    EXPECT_TRUE(secao.endsWith("\\E" + QString::number(empresa))) << secao.toStdString();
    EXPECT_EQ(dm_->LeIniFormInt(secao, "Width", -1), 930);
    EXPECT_EQ(dm_->LeIniFormInt(secao, "Height", -1), 610);
    // Another company keeps its own placement.
    EXPECT_EQ(dm_->LeIniFormInt(zorv::RelFichaFinan::SecaoIni(folha_->sessao.idUsuario, empresa + 1), "Width", -1), -1);
    zorv::TFrmRelFichaFinan outra(*folha_);
    outra.sessao.empresa = empresa;
    outra.sessao.movimento = QDate(2024, 4, 1);
    ASSERT_TRUE(outra.Prepara());
    EXPECT_EQ(outra.size(), QSize(930, 610));
}

}  // namespace
