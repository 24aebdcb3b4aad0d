// The employee document runs of the pick list: the salary averages (the
// procedure's rows, the cross table and the two averages, the checks of the
// months, the page orientation and the stored choices), the contribution
// salaries and the PPP form, the meal-voucher and basket receipts and the
// transport-voucher documents.
#include "fixture_recibos.h"

#include "banco.h"
#include "contexto.h"
#include "ui/frm_rel_documentos_pessoais.h"
#include "rel_documentos_pessoais.h"
#include "rel_medias.h"
#include "ui/frm_rel_lista_pessoal.h"
#include "ui/frm_rel_medias.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

using zorv::RelMediasSalariais;
using zorv::RelReciboVale;
using zorv::RelSalarioContrib;
using zorv::RelVT;
using zorv::teste::FixtureRecibos;
using zorv::teste::M;

class DocumentosPessoais : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        TRelatoriosHook();
    }
    // Keeps, besides what the fixture keeps, whether the pages were laid
    // out in landscape.
    void TRelatoriosHook() {
        auto anterior = zorv::TRelatorios::GanchoPreview;
        zorv::TRelatorios::GanchoPreview = [this, anterior](zorv::TRelatorios& r) {
            paisagem_ = r.PaginaAtual().largura > r.PaginaAtual().altura;
            anterior(r);
        };
    }
    // Rubric 19 enters the averages in hours, 20 by value (13th salary and
    // vacation alike); 1 enters none.
    void rubricasDeMedia() {
        exec("UPDATE FO_EVENTOS SET PRODEC = 'H', PROFER = 'H' WHERE ID_EMPRESA = ? AND PROCOD = 19", {empresa});
        exec("UPDATE FO_EVENTOS SET PRODEC = 'V', PROFER = 'N' WHERE ID_EMPRESA = ? AND PROCOD = 20", {empresa});
    }
    void mediaManual(int f, const QDate& mes, const char* tipo, const char* horas, const char* valor) {
        exec("INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIOS_MEDIA, DT_MOVIMENTO, VALOR, HORAS, ID_FUNCIONARIO, "
             "TIPO_MOVIMENTO) VALUES (GEN_ID(GEN_ID_FO_FUNCIONARIOS_MEDIA_ID, 1), ?, ?, ?, ?, ?)",
             {mes, QString::fromLatin1(valor), QString::fromLatin1(horas), f, QString::fromLatin1(tipo)});
    }
    std::unique_ptr<RelMediasSalariais> medias(const QString& inicio, const QString& fim) {
        auto t = std::make_unique<RelMediasSalariais>(*folha_);
        t->pEmpresa = empresa;
        t->pAno = 2024;
        t->pMes = 3;
        EXPECT_TRUE(t->Mostra());
        t->inicio = inicio;
        t->fim = fim;
        return t;
    }
    QString tudo() const { return todasPaginas().simplified(); }

    // A document screen's logic on the working month, list loaded.
    template <class T>
    std::unique_ptr<T> tela(int ano = 2024, int mes = 3) {
        auto t = std::make_unique<T>(*folha_);
        t->pEmpresa = empresa;
        t->pAno = ano;
        t->pMes = mes;
        t->hoje = QDate(2024, 3, 20);
        EXPECT_TRUE(t->Mostra());
        return t;
    }
    zorv::teste::FixtureCalculo::Admissao pessoa(const char* nome) {
        Admissao a;
        a.nome = QString::fromUtf8(nome);
        return a;
    }
    // A transport line and the vouchers computed for an employee in a month.
    void linhaTransporte(int codigo, const char* nome, const char* itinerario, const char* preco) {
        exec("INSERT INTO FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRITI, ETRLIN, ETRVPA) VALUES (?, ?, ?, '1', ?)",
             {codigo, QString::fromUtf8(nome), QString::fromUtf8(itinerario), QString::fromLatin1(preco)});
    }
    void valeCalculado(int f, const QDate& mes, int linha, int qtd, const char* valor) {
        exec("INSERT INTO FO_VT_CALCULADO (ID_VT_CALCULADO, MOVIMENTO, ID_FUNCIONARIO, QTD_TOTAL, VALOR_TOTAL, ID_LINHA, "
             "QTD_DIA) VALUES ((SELECT COALESCE(MAX(ID_VT_CALCULADO), 0) + 1 FROM FO_VT_CALCULADO), ?, ?, ?, ?, ?, 2)",
             {mes, f, qtd, QString::fromLatin1(valor), linha});
    }
    // Ticks only `ids` in the pick list.
    void marcaSo(std::initializer_list<int> ids) {
        auto& l = folha_->cdsFuncionarios();
        for (int i = 0; i < l.rowCount(); ++i) {
            const bool quer = std::find(ids.begin(), ids.end(), l.linha(i).OUT_ID_FUNCIONARIO) != ids.end();
            if (l.linha(i).Selecionado != quer) l.AlternaSelecao(i);
        }
    }

    bool paisagem_ = false;
};

// ---- averages -------------------------------------------------------------

TEST_F(DocumentosPessoais, LinhasDaMediaPorMesComMesVazioELancamentoManual) {
    rubricasDeMedia();
    const int f = admite();
    calculado(f, 20, "1000.00", 1, "0", 0, 2024, 1);
    calculado(f, 1, "3000.00", 1, "0", 0, 2024, 1);  // not averaged
    mediaManual(f, QDate(2024, 2, 1), "D", "120.00", "0");
    mediaManual(f, QDate(2024, 2, 1), "F", "50.00", "70.00");  // the vacation's
    calculado(f, 20, "2000.00", 1, "0", 0, 2024, 3);
    calculado(f, 19, "440.00", 1, "0", 0, 2024, 3);
    const QString horas19 =
        escalar("SELECT CAST(CAST(VALORHRS AS NUMERIC(15,2)) AS VARCHAR(20)) FROM FO_EVENTOS_CALCULADOS "
                "WHERE ID_FUNCIONARIO = ? AND PROCOD = 19",
                {f})
            .toString();

    auto linhas = [&](int tipo) {
        QSqlQuery q = zorv::executar(db(),
                                     "SELECT OUT_EVENTO, OUT_MOVIMENTO, CAST(OUT_VALOR AS VARCHAR(20)), "
                                     "CAST(OUT_REFERENCIA AS INTEGER) FROM FO_SP_REL_MEDIA(?, ?, ?, ?)",
                                     {QDate(2024, 1, 15), QDate(2024, 3, 1), f, tipo});
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + "|" + q.value(1).toDate().toString("MM/yyyy") + "|" + q.value(2).toString() +
                     "|" + q.value(3).toString();
        return r;
    };
    const QString v20 = QStringLiteral("020(V) - CRED. AFAST. COND. 4");
    const QString h19 = QStringLiteral("019(H) - 13º SALÁRIO RESCISÃO");
    EXPECT_EQ(linhas(0), QStringList({v20 + "|01/2024|1000.00|1", v20 + "|02/2024|0.00|0",
                                      "Lançamento manual (H)|02/2024|120.00|0", h19 + "|03/2024|" + horas19 + "|0",
                                      v20 + "|03/2024|2000.00|1"}));
    // The vacation: 20 does not enter it; February has the vacation's
    // manual hours and value, January no rubric yet (empty text).
    EXPECT_EQ(linhas(1), QStringList({"|01/2024|0.00|0", "|02/2024|0.00|0", "Lançamento manual (H)|02/2024|50.00|0",
                                      "Lançamento manual (V)|02/2024|70.00|1", h19 + "|03/2024|" + horas19 + "|0"}));
}

TEST_F(DocumentosPessoais, MediasDivididasPelosMesesDoPeriodo) {
    rubricasDeMedia();
    const int f = admite();
    // 120 hours typed in April and 3,000.00 over two months.
    mediaManual(f, QDate(2024, 4, 1), "D", "120.00", "0");
    calculado(f, 20, "1000.00", 1, "0", 0, 2024, 2);
    calculado(f, 20, "2000.00", 1, "0", 0, 2024, 6);

    auto t = medias("11/2023", "10/2024");
    t->orientacao = RelMediasSalariais::Retrato;
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
    EXPECT_EQ(modelo_, "fo_medias_salariais.fr3");
    EXPECT_FALSE(paisagem_);
    QString texto = tudo();
    EXPECT_TRUE(texto.contains("Média de horas: 10,00 Hrs")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Média de valores: R$ 250,00"));
    // Every month has its column, the empty ones with zeros.
    for (const char* mes : {"11/2023", "12/2023", "01/2024", "07/2024", "10/2024"}) EXPECT_TRUE(texto.contains(mes)) << mes;
    EXPECT_TRUE(texto.contains("020(V) - CRED. AFAST. COND. 4"));
    EXPECT_TRUE(texto.contains("Lançamento manual (H)"));
    EXPECT_TRUE(texto.contains("0,00 1.000,00"));

    // One month divides by 1; landscape by default.
    auto u = medias("02/2024", "02/2024");
    u->Relatorio();
    ASSERT_EQ(previews_, 2);
    EXPECT_TRUE(paisagem_);
    texto = tudo();
    EXPECT_TRUE(texto.contains("Média de horas: 0,00 Hrs")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Média de valores: R$ 1000,00"));
}

TEST_F(DocumentosPessoais, MediasRecusamMesesInvalidosESemSelecao) {
    admite();
    struct Caso {
        const char *inicio, *fim, *mensagem;
        RelMediasSalariais::Campo campo;
    };
    const Caso casos[] = {
        {"13/2024", "03/2024", "Movimento inicial inválido", RelMediasSalariais::CampoInicio},
        {"  /    ", "03/2024", "Movimento inicial inválido", RelMediasSalariais::CampoInicio},
        {"01/2024", "00/2024", "Movimento final inválido", RelMediasSalariais::CampoFim},
        {"04/2024", "03/2024", "Movimento inicial posterior ao final", RelMediasSalariais::CampoInicio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio + std::string(" - ") + c.fim);
        msgs_->registros.clear();
        auto t = medias(c.inicio, c.fim);
        t->Relatorio();
        EXPECT_EQ(msgs_->textos(), std::vector<QString>({QString::fromUtf8(c.mensagem)}));
        EXPECT_EQ(t->campoComErro(), c.campo);
    }
    msgs_->registros.clear();
    auto t = medias("01/2024", "03/2024");
    folha_->SelecionaF(false);
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Não há funcionários selecionados."}));
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(contaNoHost("SELECT COUNT(*) FROM FO_CALCULAR"), 0);

    msgs_->registros.clear();
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_medias_salariais.fr3'");
    auto u = medias("01/2024", "03/2024");
    u->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Relatório não encontrado."}));
}

TEST_F(DocumentosPessoais, MediasGuardamMesesEOrientacaoPorUsuarioEEmpresa) {
    admite();
    {
        auto t = medias("01/2024", "03/2024");
        EXPECT_EQ(RelMediasSalariais::Meses(QDate(2024, 1, 1), QDate(2024, 3, 1)), 3);
        t->inicio = "05/2023";
        t->fim = "04/2024";
        t->orientacao = RelMediasSalariais::Retrato;
        t->Fecha();
    }
    auto t = std::make_unique<RelMediasSalariais>(*folha_);
    t->pEmpresa = empresa;
    t->pAno = 2024;
    t->pMes = 3;
    ASSERT_TRUE(t->Mostra());
    EXPECT_EQ(t->inicio, "05/2023");
    EXPECT_EQ(t->fim, "04/2024");
    EXPECT_EQ(t->orientacao, RelMediasSalariais::Retrato);
    // Another company starts on the working month.
    folha_->sessao.idUsuario = 2;
    auto u = std::make_unique<RelMediasSalariais>(*folha_);
    u->pEmpresa = empresa;
    u->pAno = 2024;
    u->pMes = 3;
    ASSERT_TRUE(u->Mostra());
    EXPECT_EQ(u->inicio, "03/2024");
    EXPECT_EQ(u->orientacao, RelMediasSalariais::Paisagem);
}

// ---- contribution salaries and PPP -------------------------------------------------

TEST_F(DocumentosPessoais, SalariosDeContribuicaoUmaLinhaPorMes) {
    const int f = admite();
    calculado(f, 923, "2000.00", 1, "0", 0, 2024, 1);
    calculado(f, 923, "500.00", 5, "0", 0, 2024, 1);  // movement 5 stays out
    calculado(f, 501, "150.00", 1, "0", 0, 2024, 1);
    calculado(f, 923, "100.00", 2, "0", 0, 2024, 3);  // two movements are summed
    calculado(f, 923, "2000.00", 1, "0", 0, 2024, 3);
    calculado(f, 501, "160.00", 1, "0", 0, 2024, 3);

    QSqlQuery q = zorv::executar(db(),
                                 "SELECT OUT_MOVIMENTO, CAST(OUT_CONTRIBUICAO AS VARCHAR(20)), "
                                 "CAST(OUT_RECOLHIMENTO AS VARCHAR(20)), OUT_DT_RECOLHIMENTO "
                                 "FROM FO_SP_REL_SAL_CONTRIBUICAO(?, ?, ?)",
                                 {f, QDate(2024, 1, 15), QDate(2024, 3, 1)});
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toDate().toString("dd/MM/yyyy") + "|" +
                      (q.value(1).isNull() ? "null" : q.value(1).toString()) + "|" +
                      (q.value(2).isNull() ? "null" : q.value(2).toString()) + "|" +
                      q.value(3).toDate().toString("dd/MM/yyyy");
    EXPECT_EQ(linhas, QStringList({"01/01/2024|2000.00|150.00|01/02/2024", "01/02/2024|null|null|01/03/2024",
                                   "01/03/2024|2100.00|160.00|01/04/2024"}));

    auto t = tela<RelSalarioContrib>();
    t->inicio = QDate(2024, 1, 1);
    t->fim = QDate(2024, 3, 31);
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
    EXPECT_EQ(modelo_, "fo_salario_contribuicao.fr3");
    const QString texto = tudo();
    EXPECT_TRUE(texto.contains("RELAÇÃO DOS SALÁRIOS DE CONTRIBUIÇÃO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("01/2024 2.000,00 150,00 01/02/2024"));
    EXPECT_TRUE(texto.contains("03/2024 2.100,00 160,00 01/04/2024"));
    EXPECT_TRUE(texto.contains("Demissão: -"));
}

TEST_F(DocumentosPessoais, PppPorFuncionarioComOSexoPorExtenso) {
    const int a = admite(pessoa("ANA PEREIRA"));
    const int b = admite(pessoa("BRUNO COSTA"));
    alteraFuncionario(a, "FUNSEX", "F");
    alteraFuncionario(b, "FUNPIS", "12345678901");
    exec("UPDATE FILIAIS SET COD_CNAE = '4711302' WHERE ID_FILIAL = ?", {filial});
    auto t = tela<RelSalarioContrib>();
    t->imprimir = RelSalarioContrib::PPP;
    EXPECT_FALSE(t->periodoVisivel());
    t->inicio = QDate();  // the period does not matter for the PPP
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
    EXPECT_EQ(modelo_, "fo_salario_cont_PPP.fr3");
    ASSERT_EQ(paginas_.size(), 2);  // one document each, in list order
    EXPECT_TRUE(paginas_[0].contains("ANA PEREIRA"));
    EXPECT_TRUE(paginas_[0].contains("FEMININO"));
    EXPECT_TRUE(paginas_[1].contains("MASCULINO"));
    EXPECT_TRUE(paginas_[1].contains("12345678901"));
    EXPECT_TRUE(paginas_[1].contains("4711302"));
    EXPECT_TRUE(paginas_[1].contains("SALÁRIO CONTRIBUIÇÃO - PPP"));
}

TEST_F(DocumentosPessoais, SalariosDeContribuicaoRecusamPeriodoESemNadaConstruido) {
    admite();
    auto t = tela<RelSalarioContrib>();
    t->inicio = QDate(2024, 4, 1);
    t->fim = QDate(2024, 3, 1);
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"A data inicial do período é posterior à data final."}));
    EXPECT_EQ(previews_, 0);

    msgs_->registros.clear();
    t->inicio = QDate(2024, 1, 1);
    folha_->SelecionaF(false);
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Nenhum relatório selecionado."}));

    msgs_->registros.clear();
    folha_->SelecionaF(true);
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_salario_contribuicao.fr3'");
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Relatório não encontrado."}));
    EXPECT_EQ(previews_, 0);
}

// ---- meal-voucher and basket receipts ----------------------------------------------------

TEST_F(DocumentosPessoais, ValorDoValeComoODigitadorEscreve) {
    struct Caso {
        const char* texto;
        const char* valor;  // nullptr: refused
    };
    const Caso casos[] = {{"1.234,5", "1234.50"}, {"1234,50", "1234.50"}, {" 80 ", "80.00"},  {"1234.5", "1234.50"},
                          {"R$ 0,99", "0.99"},     {"1,234", nullptr},    {"12,345", nullptr}, {"abc", nullptr},
                          {"", nullptr},           {"-5,00", nullptr},    {"1.23.4", nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const auto v = RelReciboVale::LeValor(QString::fromUtf8(c.texto));
        if (!c.valor) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->texto(2), c.valor);
    }
    EXPECT_EQ(RelReciboVale::MesAno(2024, 12, true), "Janeiro/2025");
    EXPECT_EQ(RelReciboVale::MesAno(2024, 3, false), "Março/2024");
}

TEST_F(DocumentosPessoais, ReciboDeValeRefeicaoPorExtensoNoMesSeguinte) {
    const int f = admite();
    alteraFuncionario(f, "FUNMAT", "A-77");
    auto t = tela<RelReciboVale>(2024, 12);
    EXPECT_EQ(t->data, QDate(2024, 3, 20));
    t->valorRefeicoes = "1.234,5";
    t->mesSubsequente = true;
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
    EXPECT_EQ(modelo_, "fo_recibo_vr.fr3");
    const QString texto = tudo();
    EXPECT_TRUE(texto.contains("RECIBO DE VALE REFEIÇÃO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R$ 1.234,50 (MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS)"));
    EXPECT_TRUE(texto.contains("Janeiro/2025"));
    EXPECT_TRUE(texto.contains("Matrícula: A-77"));
    EXPECT_TRUE(texto.contains("20 de março de 2024"));

    // A value that is not an amount stops before anything is built.
    msgs_->registros.clear();
    t->valorRefeicoes = "12,345";
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(),
              std::vector<QString>({"Informe um valor válido em \"Valor Refeições\" (por exemplo 1.234,50)."}));
    EXPECT_EQ(previews_, 1);
}

TEST_F(DocumentosPessoais, CestaBasicaSoParaQuemARecebe) {
    const int a = admite(pessoa("ANA PEREIRA"));
    const int b = admite(pessoa("BRUNO COSTA"));
    alteraFuncionario(a, "FUNCEB", 1);
    alteraFuncionario(b, "FUNCEB", 0);
    auto t = tela<RelReciboVale>();
    t->recibo = RelReciboVale::CestaBasica;
    t->valorRefeicoes = "x";  // the meal value is not read for the basket
    t->valorCestaBasica = "150";
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
    EXPECT_EQ(modelo_, "fo_recibo_cb.fr3");
    const QString texto = tudo();
    EXPECT_TRUE(texto.contains("ANA PEREIRA"));
    EXPECT_FALSE(texto.contains("BRUNO COSTA"));
    EXPECT_TRUE(texto.contains("CENTO E CINQUENTA REAIS"));
    EXPECT_TRUE(texto.contains("Março/2024"));

    // Only employees without the basket ticked: nothing is built.
    msgs_->registros.clear();
    marcaSo({b});
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Nenhum relatório selecionado."}));
    EXPECT_EQ(previews_, 1);
}

// ---- transport vouchers -----------------------------------------------------------------

TEST_F(DocumentosPessoais, ReciboDeValeTransporteLeOMesEscolhido) {
    const int f = admite();
    exec("UPDATE FO_FUNCIONARIOS SET FUNEND = 'RUA DAS FLORES 12', FUNCID = 'CAMPINAS', FUNEST = 'SP' "
         "WHERE ID_FUNCIONARIO = ?",
         {f});
    linhaTransporte(71, "VIACAO CENTRAL", "CENTRO - BAIRRO", "4.40");
    linhaTransporte(72, "EXPRESSO NORTE", "TERMINAL NORTE", "5.00");
    valeCalculado(f, QDate(2024, 3, 1), 71, 44, "193.60");
    valeCalculado(f, QDate(2024, 4, 1), 72, 40, "200.00");

    auto t = tela<RelVT>();
    EXPECT_EQ(t->rotuloData(), "Data do recibo");
    t->Relatorio();
    ASSERT_EQ(previews_, 1) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
    EXPECT_EQ(modelo_, "fo_recibo_vt.fr3");
    QString texto = tudo();
    EXPECT_TRUE(texto.contains("RECIBO DE VALE TRANSPORTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RUA DAS FLORES 12 - CAMPINAS/SP"));
    EXPECT_TRUE(texto.contains("VIACAO CENTRAL CENTRO - BAIRRO 4,40 44 193,60"));
    EXPECT_TRUE(texto.contains("Total 44 193,60"));
    EXPECT_FALSE(texto.contains("EXPRESSO NORTE"));
    EXPECT_TRUE(texto.contains("03/2024"));

    // "Mês Subsequente": April's lines.
    t->mesSubsequente = true;
    t->Relatorio();
    ASSERT_EQ(previews_, 2);
    texto = tudo();
    EXPECT_TRUE(texto.contains("EXPRESSO NORTE TERMINAL NORTE 5,00 40 200,00")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("VIACAO CENTRAL"));
    EXPECT_TRUE(texto.contains("04/2024"));
}

TEST_F(DocumentosPessoais, PedidoEDeclaracaoDeValeTransporte) {
    const int f = admite(pessoa("ANA PEREIRA"));
    exec("UPDATE FO_FUNCIONARIOS SET FUNCPF = '52998224725', FUNCEP = '13010-000', FUNCID = 'CAMPINAS' "
         "WHERE ID_FUNCIONARIO = ?",
         {f});
    struct Caso {
        int documento;
        const char *modelo, *titulo, *rotulo, *dado;
    };
    const Caso casos[] = {
        {RelVT::Concessao, "fo_pedido_vt.fr3", "Pedido de Concessão de Vale Transporte", "Data de assinatura",
         "CEP 13010-000"},
        {RelVT::NaoBeneficiario, "fo_nao_beneficiario_vt.fr3", "Declaração de Não Beneficiário de Vale Transporte",
         "Data de assinatura", "CPF 52998224725"},
    };
    int previas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        auto t = tela<RelVT>();
        t->documento = c.documento;
        EXPECT_EQ(t->rotuloData(), QString::fromUtf8(c.rotulo));
        EXPECT_FALSE(t->mesVisivel());
        t->data = QDate(2024, 3, 5);
        t->Relatorio();
        ASSERT_EQ(previews_, ++previas) << (msgs_->textos().empty() ? "" : msgs_->textos().front().toStdString());
        EXPECT_EQ(modelo_, c.modelo);
        const QString texto = tudo();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("ANA PEREIRA"));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.dado)));
        EXPECT_TRUE(texto.contains("5 de março de 2024"));
    }
    // Nothing ticked: nothing built.
    auto t = tela<RelVT>();
    folha_->SelecionaF(false);
    t->Relatorio();
    EXPECT_EQ(msgs_->textos(), std::vector<QString>({"Nenhum relatório selecionado."}));
    EXPECT_EQ(previews_, previas);
}

// ---- the windows ------------------------------------------------------------------------

TEST_F(DocumentosPessoais, TelasMostramOsCamposDaEscolha) {
    admite();
    zorv::TFrmRelSalarioContrib contrib(*folha_);
    contrib.sessao.empresa = empresa;
    contrib.sessao.movimento = QDate(2024, 3, 1);
    ASSERT_TRUE(contrib.Prepara());
    EXPECT_EQ(contrib.logica().inicio, QDate(2024, 1, 1));
    EXPECT_EQ(contrib.logica().fim, QDate(2024, 3, 31));
    EXPECT_FALSE(contrib.gPeriodo->isHidden());
    contrib.rgImprimir->button(RelSalarioContrib::PPP)->click();
    EXPECT_TRUE(contrib.gPeriodo->isHidden());

    zorv::TFrmRelVT vt(*folha_);
    vt.sessao.empresa = empresa;
    vt.sessao.movimento = QDate(2024, 3, 1);
    ASSERT_TRUE(vt.Prepara());
    EXPECT_EQ(vt.lblData->text(), "Data do recibo");
    EXPECT_FALSE(vt.gMes->isHidden());
    vt.rgDocumento->button(RelVT::NaoBeneficiario)->click();
    EXPECT_EQ(vt.lblData->text(), "Data de assinatura");
    EXPECT_TRUE(vt.gMes->isHidden());
    EXPECT_EQ(folha_->cdsFuncionarios().Selecionados().size(), 1u);
}

// The search box of the averages and contribution screens, like the voucher
// screens': the first employee whose name begins with the text, whatever
// the case; a text that begins no name leaves the row where it was, and
// entering the box empties it.
TEST_F(DocumentosPessoais, PesquisaPosicionaNoPrimeiroNomeQueComecaComOTexto) {
    admite(pessoa("ANA PEREIRA"));
    admite(pessoa("BRUNO COSTA"));
    admite(pessoa("BRUNA LIMA"));
    zorv::TFrmRelMediasSalariais medias(*folha_);
    zorv::TFrmRelSalarioContrib contrib(*folha_);
    struct Tela {
        QDialog* janela;
        zorv::PainelFuncionarios* lista;
        std::function<bool()> prepara;
    };
    const Tela telas[] = {
        {&medias, medias.lista, [&] {
             medias.sessao.empresa = empresa, medias.sessao.movimento = QDate(2024, 3, 1);
             return medias.Prepara();
         }},
        {&contrib, contrib.lista, [&] {
             contrib.sessao.empresa = empresa, contrib.sessao.movimento = QDate(2024, 3, 1);
             return contrib.Prepara();
         }},
    };
    for (const Tela& t : telas) {
        SCOPED_TRACE(t.janela->windowTitle().toStdString());
        ASSERT_TRUE(t.prepara());
        const auto& l = folha_->cdsFuncionarios();
        auto nomeAtual = [&] { return t.lista->posicao() < 0 ? QString() : l.linha(t.lista->posicao()).OUT_NOME; };
        t.lista->edtPesquisa->setText("bru");
        EXPECT_EQ(nomeAtual(), "BRUNA LIMA");  // the list is in name order
        t.lista->edtPesquisa->setText("BRUNO");
        EXPECT_EQ(nomeAtual(), "BRUNO COSTA");
        t.lista->edtPesquisa->setText("CARLA");
        EXPECT_EQ(nomeAtual(), "BRUNO COSTA");
        QFocusEvent entrada(QEvent::FocusIn);
        QCoreApplication::sendEvent(t.lista->edtPesquisa, &entrada);
        EXPECT_TRUE(t.lista->edtPesquisa->text().isEmpty());
        t.janela->reject();
    }
}

}  // namespace
