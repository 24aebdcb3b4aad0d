// Averages of variable earnings: the twelfths of a period, the average of
// typed and calculated months (FO_SP_MEDIA), the indemnified notice's
// average, the monthly figures listed on the averages screen, and the id of
// a typed average.
#include "fixture_calculo.h"

#include "banco.h"

#include <QSqlQuery>

namespace {

using zorv::Moeda;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;
using zorv::teste::texto;

struct Media {
    Moeda med;
    int div = -1;
    Moeda rep;
};

class Medias : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        // overtime at 100 %, so that the amount written is the amount stored
        alteraRubrica(50, "PROPCT", texto(M("100")));
    }
    // salary 2200.00 over 220 hours: an hour of 10.00
    int admiteCom(QDate admissao) {
        Admissao a;
        a.admissao = admissao;
        a.salario = M("2200");
        return admite(a);
    }
    void digita(int f, QDate mes, char tipo, const char* valor, const char* horas = "0", const char* ultimo = "0") {
        exec(QStringLiteral("INSERT INTO FO_FUNCIONARIOS_MEDIA (ID_FUNCIONARIO, DT_MOVIMENTO, TIPO_MOVIMENTO, VALOR, HORAS, "
                            "FALTAS, VLRULTIMO) VALUES (?, ?, ?, %1, %1, 0, %1)")
                 .arg(QString::fromLatin1(zorv::teste::kNum)),
             {f, mes, QString(QChar::fromLatin1(tipo)), texto(M(valor)), texto(M(horas)), texto(M(ultimo))});
    }
    Media media(int f, int evento, QDate base, QDate final, const char* hora, char filtro) {
        QSqlQuery q = zorv::executar(
            db(),
            QStringLiteral("SELECT OUT_MED, OUT_DIV, OUT_REP FROM FO_SP_MEDIA(?, ?, ?, ?, %1, ?)")
                .arg(QString::fromLatin1(zorv::teste::kNum)),
            {f, evento, base, final, texto(M(hora)), QString(QChar::fromLatin1(filtro))});
        Media m;
        if (q.next()) {
            m.med = zorv::lerMoedaOuZero(q, "OUT_MED");
            m.div = q.value("OUT_DIV").toInt();
            m.rep = zorv::lerMoedaOuZero(q, "OUT_REP");
        }
        return m;
    }
};

TEST_F(Medias, AvosDoPeriodo) {
    struct Caso {
        QDate inicio, data;
        int avos;
    } casos[] = {
        {QDate(2023, 3, 10), QDate(2024, 3, 9), 12},  // a full year
        {QDate(2024, 2, 1), QDate(2024, 6, 10), 4},   // 9 days past 1 June
        {QDate(2024, 2, 1), QDate(2024, 6, 14), 4},   // 13 days past it
        {QDate(2024, 2, 1), QDate(2024, 7, 16), 6},   // 15 days past 1 July: one more
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(escalar("SELECT OUT_MAVOS FROM FO_SP_CALCULO_FERIAS_AVOS(?, ?)", {c.inicio, c.data}).toInt(), c.avos);
    }
}

TEST_F(Medias, MediaDeDigitadosECalculados) {
    const QDate dez(2024, 12, 1), fimDez(2024, 12, 31);
    // The 13th's average of December (purpose 41) counts January to November
    // 2024: 11 months.
    {
        SCOPED_TRACE("horas pelo valor-hora informado");
        const int f = admiteCom(QDate(2020, 1, 2));
        // overtime (averaged in hours) of 125.00 at an hour of 10.00: 12.5 hours
        grava(1, f, 50, 2024, 3, M("0"), M("125"));
        QSqlQuery q = zorv::executar(db(), "SELECT VALORHRS FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 50",
                                     {f});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "VALORHRS"), M("12.5"));
        // 12.5 h x 16.00 = 200.00; / 11 = 18.1818
        const Media m = media(f, 41, dez, fimDez, "16", 'D');
        EXPECT_EQ(m.med, M("18.1818"));
        EXPECT_EQ(m.div, 11);
    }
    {
        SCOPED_TRACE("digitados e calculados somam");
        const int f = admiteCom(QDate(2020, 1, 2));
        digita(f, QDate(2024, 2, 1), 'D', "330");
        grava(1, f, 18, 2024, 3, M("0"), M("220"));  // commission, averaged by value
        digita(f, QDate(2024, 2, 1), 'F', "999");    // the other kind: not counted
        // (330.00 + 220.00) / 11 = 50.00
        const Media m = media(f, 41, dez, fimDez, "10", 'D');
        EXPECT_EQ(m.med, M("50"));
        EXPECT_EQ(m.div, 11);
    }
    {
        SCOPED_TRACE("calculado antes do corte de 2014");
        // admitted in May: calculated rows before 1 May 2014 are never read
        const int f = admiteCom(QDate(2010, 5, 3));
        grava(1, f, 18, 2014, 4, M("0"), M("500"));
        grava(1, f, 18, 2014, 6, M("0"), M("1100"));
        // January to November 2014: 1100.00 / 11 = 100.00
        const Media m = media(f, 41, QDate(2014, 12, 1), QDate(2014, 12, 31), "10", 'D');
        EXPECT_EQ(m.med, M("100"));
        EXPECT_EQ(m.div, 11);
    }
    {
        SCOPED_TRACE("aviso divide por 12");
        // admitted 1 July 2024: 7 months of service to 31 December, the
        // divisor given back, but the notice average divides by 12
        const int f = admiteCom(QDate(2024, 7, 1));
        grava(1, f, 18, 2024, 8, M("0"), M("600"));
        const Media m = media(f, 26, QDate(2024, 1, 1), fimDez, "10", 'D');
        EXPECT_EQ(m.med, M("50"));
        EXPECT_EQ(m.div, 7);
    }
    {
        SCOPED_TRACE("ferias com cinco meses de servico");
        // admitted 1 March 2024, proportional vacation to 1 August: March to
        // July, 5 months of 100.00 each
        const int f = admiteCom(QDate(2024, 3, 1));
        for (int mes = 3; mes <= 7; ++mes) grava(1, f, 18, 2024, mes, M("0"), M("100"));
        const Media m = media(f, 28, QDate(2024, 3, 1), QDate(2024, 8, 1), "10", 'F');
        EXPECT_EQ(m.div, 5);
        EXPECT_EQ(m.med, M("100"));
    }
    {
        SCOPED_TRACE("divisor zero");
        // the 13th's average of January counts no month before it
        const int f = admiteCom(QDate(2020, 1, 2));
        digita(f, QDate(2024, 1, 1), 'D', "100");
        const Media m = media(f, 41, QDate(2024, 1, 1), QDate(2024, 1, 31), "10", 'D');
        EXPECT_EQ(m.div, 0);
        EXPECT_EQ(m.med, M("0"));
    }
}

TEST_F(Medias, ValorRepetidoDoUltimoMes) {
    const int f = admiteCom(QDate(2020, 1, 2));
    // the last typed repeated value, and the calculated insalubrity (repeated
    // kind) of the window's last month, November, when it differs
    digita(f, QDate(2024, 2, 1), 'D', "0", "0", "80");
    grava(1, f, 7, 2024, 11, M("0"), M("282.4"));
    grava(1, f, 7, 2024, 10, M("0"), M("999"));  // not the last month
    const Media m = media(f, 41, QDate(2024, 12, 1), QDate(2024, 12, 31), "10", 'D');
    EXPECT_EQ(m.rep, M("362.4"));
    EXPECT_EQ(m.med, M("0"));
}

TEST_F(Medias, AvisoIndenizado) {
    const int f = admiteCom(QDate(2020, 1, 2));
    // termination in June 2024: June 2023 to May 2024
    digita(f, QDate(2024, 1, 1), 'D', "600");
    grava(1, f, 18, 2024, 5, M("0"), M("300"));
    grava(1, f, 50, 2023, 6, M("0"), M("30"));  // 3 hours at 10.00 x 20.00 = 60.00
    grava(1, f, 18, 2024, 6, M("0"), M("5000"));  // the termination month: out
    grava(1, f, 18, 2023, 5, M("0"), M("5000"));  // before the window
    QSqlQuery q = zorv::executar(
        db(),
        QStringLiteral("SELECT OUT_MED, OUT_DIV, OUT_OBS FROM FO_SP_MEDIA_AP_INDENIZADO(?, ?, %1)")
            .arg(QString::fromLatin1(zorv::teste::kNum)),
        {f, QDate(2024, 6, 15), texto(M("20"))});
    ASSERT_TRUE(q.next());
    // (600.00 + 300.00 + 60.00) / 12 = 80.00
    EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_MED"), M("80"));
    EXPECT_EQ(q.value("OUT_DIV").toInt(), 12);
    EXPECT_EQ(q.value("OUT_OBS").toString(), QStringLiteral("06/2023 a 05/2024"));

    // admitted in February 2024: the window starts there, 4 months of service
    const int g = admiteCom(QDate(2024, 2, 10));
    grava(1, g, 18, 2024, 3, M("0"), M("120"));
    QSqlQuery r = zorv::executar(db(), "SELECT OUT_MED, OUT_DIV, OUT_OBS FROM FO_SP_MEDIA_AP_INDENIZADO(?, ?, 0)",
                                 {g, QDate(2024, 6, 15)});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(zorv::lerMoedaOuZero(r, "OUT_MED"), M("10"));
    EXPECT_EQ(r.value("OUT_DIV").toInt(), 4);
    EXPECT_EQ(r.value("OUT_OBS").toString(), QStringLiteral("02/2024 a 05/2024"));
}

TEST_F(Medias, FigurasMensaisDaTela) {
    const int f = admiteCom(QDate(2024, 1, 2));
    exec("DELETE FROM FO_FUNCIONARIOS_FERIAS WHERE ID_FUNCIONARIO = ?", {f});
    // no acquisition period: nothing at all
    grava(1, f, 18, 2024, 2, M("0"), M("150"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_SP_MEDIA_MOSTRAR(?, 4, 2024)", {f}).toInt(), 0);

    exec("INSERT INTO FO_FUNCIONARIOS_FERIAS (ID_FUNC_FERIAS, ID_FUNCIONARIO, INICIO_PER_AQUIS, SITUACAO) "
         "VALUES ((SELECT COALESCE(MAX(ID_FUNC_FERIAS), 0) + 1 FROM FO_FUNCIONARIOS_FERIAS), ?, ?, 0)",
         {f, QDate(2024, 1, 2)});
    grava(1, f, 50, 2024, 3, M("0"), M("40"));  // 4 hours
    grava(1, f, 50, 2024, 4, M("0"), M("99"));  // the working month: not listed
    QSqlQuery q = zorv::executar(db(),
                                 "SELECT OUT_PER, OUT_TIP, OUT_VLR, OUT_HRS FROM FO_SP_MEDIA_MOSTRAR(?, 4, 2024)", {f});
    struct Esperado {
        QDate per;
        const char* tip;
        const char* vlr;
        const char* hrs;
    } esperado[] = {
        {QDate(2024, 2, 1), "F", "150", "0"},
        {QDate(2024, 3, 1), "F", "0", "4"},
        {QDate(2024, 2, 1), "D", "150", "0"},
        {QDate(2024, 3, 1), "D", "0", "4"},
    };
    for (const auto& e : esperado) {
        ASSERT_TRUE(q.next()) << e.per.toString(Qt::ISODate).toStdString() << e.tip;
        EXPECT_EQ(q.value("OUT_PER").toDate(), e.per);
        EXPECT_EQ(q.value("OUT_TIP").toString(), QString::fromLatin1(e.tip));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_VLR"), M(e.vlr));
        EXPECT_EQ(zorv::lerMoedaOuZero(q, "OUT_HRS"), M(e.hrs));
    }
    EXPECT_FALSE(q.next());
}

TEST_F(Medias, ProvisaoDoDecimoLevaAMedia) {
    Admissao a;
    a.salario = M("3000");
    const int f = admite(a);
    // March's 13th average counts the calculated months up to January (the
    // first day of the window's last month is before the 15th) and divides
    // by December, January and February: 600.00 / 3 = 200.00
    grava(1, f, 18, 2024, 1, M("0"), M("600"));
    calculaMensal({f}, 2024, 3);
    // (3000.00 + 200.00) x (1 + 8 % FGTS + 27.8 % employer INSS) / 12
    //   = 4345.60 / 12 = 362.13
    auto l = linha(1, f, 950, 2024, 3);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->valor, M("362.13"));
    const QString hist = escalar("SELECT HISTORICO FROM FO_EVENTOS_CALCULADOS WHERE ID_FUNCIONARIO = ? AND PROCOD = 950 "
                                 "AND MOVIMENTO = 1 AND ANO = 2024 AND MES = 3",
                                 {f})
                             .toString();
    EXPECT_TRUE(hist.startsWith(QStringLiteral("Salario: 3000.00 | Média: 200.00 | INSS(27.8"))) << hist.toStdString();
}

TEST_F(Medias, MediaDigitadaSemIdRecebeUmDoGerador) {
    const int f = admiteCom(QDate(2020, 1, 2));
    digita(f, QDate(2024, 1, 1), 'D', "10");
    digita(f, QDate(2024, 2, 1), 'D', "10");
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT ID_FUNCIONARIOS_MEDIA) FROM FO_FUNCIONARIOS_MEDIA WHERE ID_FUNCIONARIO = ?", {f})
                  .toInt(),
              2);
}

}  // namespace
