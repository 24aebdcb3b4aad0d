// The employee document runs of the pick list: the salary averages (the
// procedure's rows, the cross table and the two averages, the checks of the
// months, the page orientation and the stored choices).
#include "fixture_recibos.h"

#include "banco.h"
#include "contexto.h"
#include "rel_medias.h"

#include <QSqlQuery>

namespace {

using zorv::RelMediasSalariais;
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
    zorv::vIdUsuario = 2;
    auto u = std::make_unique<RelMediasSalariais>(*folha_);
    u->pEmpresa = empresa;
    u->pAno = 2024;
    u->pMes = 3;
    ASSERT_TRUE(u->Mostra());
    EXPECT_EQ(u->inicio, "03/2024");
    EXPECT_EQ(u->orientacao, RelMediasSalariais::Paisagem);
}

}  // namespace
