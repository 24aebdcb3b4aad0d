// The termination tab's rules that stand apart from its widgets: the
// reasons by category, the proportional notice and its note, the payment
// proposals, the union base date, the checks in their order, the
// procedure's inputs, the documents' choices and the FGTS movement code.
#include "fixture_calculo.h"

#include "banco.h"
#include "controle_rescisao.h"

#include <QSqlQuery>

using namespace zorv;
using namespace zorv::rescisao;
using zorv::teste::M;

namespace {

QDate D(int d, int m, int a) { return QDate(a, m, d); }

// The rules of the reasons as the template database holds them.
class RescisaoRegrasBanco : public zorv::teste::FixtureCalculo {
protected:
    int admiteCategoria(const char* categoria) {
        Admissao a;
        a.categoria = QString::fromLatin1(categoria);
        return admite(a);
    }
    // The rules of a reason; those of no reason chosen for 0.
    RegrasMotivo regra(int motivo) {
        if (regras_.empty()) regras_ = LeRegrasMotivos(db());
        if (motivo == 0) return {};
        EXPECT_TRUE(regras_.count(motivo)) << motivo;
        return regras_[motivo];
    }
    std::map<int, RegrasMotivo> regras_;
};

TEST_F(RescisaoRegrasBanco, AvisoProporcional) {
    const QString notaDez =
        "  - A cada 1 ano trabalhado tem direito a um adicional de 3 dias, nesse caso trabalhou 10 ano(s) adicional "
        "de 30 dias, totalizando 60 dias a ser indenizado.";
    const QString notaVinteCinco =
        "  - A cada 1 ano trabalhado tem direito a um adicional de 3 dias, nesse caso trabalhou 25 ano(s) adicional "
        "de 60 dias, totalizando 90 dias a ser indenizado.";
    struct Caso {
        QDate admissao, afastamento;
        int motivo, diasTrabalhados;
        int anos, adicionais;
        QString linhaAdicional;  // empty: no line of extra days
        bool temDireito;         // the 30 days' line
    } casos[] = {
        {D(15, 3, 2014), D(10, 6, 2024), 2, 0, 10, 30, notaDez, true},
        {D(15, 3, 1999), D(10, 6, 2024), 2, 0, 25, 60, notaVinteCinco, true},  // 75 capped at 60
        {D(15, 3, 2014), D(10, 6, 2024), 0, 0, 10, 30, notaDez, true},        // no reason chosen yet
        // Dismissal for cause and the employee's own terminations: no note.
        {D(15, 3, 2014), D(10, 6, 2024), 1, 0, 0, 0, {}, false},
        {D(15, 3, 2014), D(10, 6, 2024), 7, 0, 0, 0, {}, false},
        {D(15, 3, 2014), D(10, 6, 2024), 8, 0, 0, 0, {}, false},
        {D(15, 3, 2014), D(10, 6, 2024), 2, 60, 0, 0, {}, false},  // 60 worked days
        {D(15, 3, 2014), QDate(), 2, 0, 0, 0, {}, false},          // no departure yet
        // Years of 365.25 days: 365 days are not a year, 366 are.
        {D(14, 6, 2023), D(13, 6, 2024), 2, 0, 0, 0, {}, true},
        {D(14, 6, 2023), D(14, 6, 2024), 2, 0, 1, 3,
         "  - A cada 1 ano trabalhado tem direito a um adicional de 3 dias, nesse caso trabalhou 1 ano(s) adicional "
         "de 3 dias, totalizando 33 dias a ser indenizado.",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.admissao.toString("dd/MM/yyyy").toStdString() + " motivo " + std::to_string(c.motivo));
        const AvisoProporcional a =
            CalculaAvisoProporcional(c.admissao, c.afastamento, regra(c.motivo), c.diasTrabalhados);
        EXPECT_EQ(a.anos, c.anos);
        EXPECT_EQ(a.diasAdicionais, c.adicionais);
        QStringList esperada{"Data de Admissão: " + c.admissao.toString("dd/MM/yyyy")};
        if (c.temDireito) esperada << "" << "Direito ao aviso prévio indenizado: 30 dias";
        if (!c.linhaAdicional.isEmpty()) esperada << c.linhaAdicional;
        EXPECT_EQ(a.nota, esperada);
    }
    // The agreement (CLT art. 484-A I a) and culpa recíproca (TST Súmula 14)
    // pay half the indemnified notice, and the note says so by law.
    const QString metade = "  - Por lei, neste motivo o aviso prévio indenizado é pago pela metade.";
    for (int motivo : {33, 5})
        EXPECT_EQ(CalculaAvisoProporcional(D(15, 3, 2014), D(10, 6, 2024), regra(motivo), 0).nota.last(), metade)
            << motivo;
    EXPECT_FALSE(CalculaAvisoProporcional(D(15, 3, 2014), D(10, 6, 2024), regra(2), 0).nota.contains(metade));
}

TEST_F(RescisaoRegrasBanco, PropostaDePagamentoEProjecao) {
    struct Caso {
        QDate afastamento, aviso;
        int motivo;
        QDate pagamento;
    } casos[] = {
        {D(12, 6, 2024), D(12, 6, 2024), 2, D(21, 6, 2024)},  // Wednesday, notice that day: + 9, a Friday
        {D(14, 6, 2024), D(15, 5, 2024), 7, D(17, 6, 2024)},  // Friday, earlier notice: Monday
        {D(15, 6, 2024), D(15, 5, 2024), 7, D(17, 6, 2024)},  // Saturday: Monday
        {D(11, 6, 2024), D(15, 5, 2024), 2, D(12, 6, 2024)},  // Tuesday: the next day
        {D(13, 6, 2024), D(13, 6, 2024), 2, D(21, 6, 2024)},  // + 9 a Saturday: back to Friday
        {D(7, 6, 2024), D(7, 6, 2024), 2, D(14, 6, 2024)},    // + 9 a Sunday: back to Friday
        {D(12, 6, 2024), D(12, 6, 2024), 13, D(13, 6, 2024)}, // reason 13: the next day only
        {D(12, 6, 2024), QDate(), 2, D(13, 6, 2024)},         // no notice date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.afastamento.toString("dd/MM/yyyy").toStdString() + " motivo " + std::to_string(c.motivo));
        EXPECT_EQ(ProponhaPagamento(c.afastamento, c.aviso, regra(c.motivo)), c.pagamento);
    }
    EXPECT_EQ(ProjecaoDoAviso(D(14, 6, 2024), 45, regra(2)), D(29, 7, 2024));
    EXPECT_EQ(ProjecaoDoAviso(D(14, 6, 2024), 45, regra(4)), D(29, 7, 2024));
    EXPECT_EQ(ProjecaoDoAviso(D(14, 6, 2024), 45, regra(6)), D(14, 6, 2024));
    EXPECT_EQ(ProjecaoDoAviso(D(14, 6, 2024), 45, regra(7)), D(14, 6, 2024));
}

TEST_F(RescisaoRegrasBanco, DataBaseDoSindicato) {
    struct Caso {
        int mesBase, ano;
        QDate projecao;
        bool recai;
    } casos[] = {
        {7, 2024, D(1, 6, 2024), true},     // 30 days before 01/07
        {7, 2024, D(30, 6, 2024), true},    // the day before
        {7, 2024, D(31, 5, 2024), false},   // 31 days before
        {7, 2024, D(1, 7, 2024), false},    // the base date itself
        {1, 2024, D(15, 12, 2024), true},   // a January base falls in the next year
        {1, 2024, D(15, 12, 2023), false},
        {0, 2024, D(15, 6, 2024), false},   // no base month: no warning, no indemnity
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.mesBase) + " " + c.projecao.toString("dd/MM/yyyy").toStdString());
        EXPECT_EQ(RecaiAntesDaDataBase(c.mesBase, c.ano, c.projecao), c.recai);
    }
    EntradaRescisao e;
    e.projecao = D(20, 6, 2024);
    for (int motivo : {2, 3, 4, 7, 33}) {
        e.motivo = motivo;
        e.regras = regra(motivo);
        EXPECT_EQ(CalculaDissidio(e, 7, 2024), motivo == 2 || motivo == 3) << motivo;
    }
    e.motivo = 2;
    e.regras = regra(2);
    e.pagarArtigoNono = false;
    EXPECT_FALSE(CalculaDissidio(e, 7, 2024));
}

// A complete entry: resignation with worked notice, departure in June 2024.
EntradaRescisao completa() {
    EntradaRescisao e;
    e.idFuncionario = 12;
    e.motivo = 7;
    e.tipoAviso = TipoAviso::Trabalhado;
    e.aviso = D(15, 5, 2024);
    e.diasTrabalhados = 30;
    e.afastamento = D(14, 6, 2024);
    e.projecao = D(14, 6, 2024);
    e.pagamento = D(17, 6, 2024);
    e.saldoFgts = M("3000.00");
    return e;
}

TEST(RescisaoRegras, VerificacoesEmOrdem) {
    const QDate mes = D(1, 6, 2024);
    EXPECT_FALSE(Verifica(completa(), mes));
    struct Caso {
        const char* nome;
        std::function<void(EntradaRescisao&)> muda;
        const char* mensagem;  // nullptr: accepted
        const char* campo;
    } casos[] = {
        {"sem afastamento", [](auto& e) { e.afastamento = {}; e.motivo = 0; },
         "Informe a data de afastamento (último dia de trabalho).", "jvDTAfasta"},
        {"afastamento no mês seguinte", [](auto& e) { e.afastamento = D(1, 7, 2024); },
         "A data de afastamento deve estar dentro do mês aberto.", "jvDTAfasta"},
        {"afastamento no mês anterior", [](auto& e) { e.afastamento = D(31, 5, 2024); },
         "A data de afastamento deve estar dentro do mês aberto.", "jvDTAfasta"},
        {"último dia do mês", [](auto& e) { e.afastamento = e.projecao = D(30, 6, 2024); }, nullptr, nullptr},
        {"sem aviso", [](auto& e) { e.aviso = {}; e.motivo = 0; }, "Informe a data do aviso prévio.", "jvDTAviso"},
        {"aviso depois do afastamento", [](auto& e) { e.aviso = D(15, 6, 2024); },
         "A data do aviso prévio deve ser menor ou igual a do afastamento.", "jvDTAviso"},
        {"ausência sem aviso", [](auto& e) { e.tipoAviso = TipoAviso::AusenciaDispensa; e.aviso = {}; }, nullptr,
         nullptr},
        {"trabalhado sem dias", [](auto& e) { e.diasTrabalhados = 0; e.motivo = 0; },
         "Informe quantidade de dias para aviso prévio trabalhado.", "jvDiasAvisoTrab"},
        {"indenizado sem dias trabalhados",
         [](auto& e) { e.tipoAviso = TipoAviso::Indenizado; e.diasTrabalhados = 0; }, nullptr, nullptr},
        {"sem motivo", [](auto& e) { e.motivo = 0; e.pagamento = {}; }, "Informe o motivo de demissão.", "JvCBMotivo"},
        {"sem pagamento", [](auto& e) { e.pagamento = {}; e.projecao = {}; }, "Informe a data do pagamento.",
         "jvDTPagto"},
        {"sem projeção", [](auto& e) { e.projecao = {}; }, "Informe a data de projeção.", "jvDTProjecao"},
        // a worked notice ends the contract at the departure, never before
        {"projeção antes do afastamento", [](auto& e) { e.projecao = D(15, 5, 2024); },
         "A data de projeção não pode ser anterior à data do afastamento.", "jvDTProjecao"},
        // A bond cannot end before it began; ending on its first day can.
        {"afastamento antes da admissão", [](auto& e) { e.admissao = D(20, 6, 2024); },
         "A data de afastamento (14/06/2024) é anterior à data de admissão do funcionário (20/06/2024).", "jvDTAfasta"},
        {"afastamento no dia da admissão", [](auto& e) { e.admissao = D(14, 6, 2024); }, nullptr, nullptr},
        {"pensão negativa", [](auto& e) { e.pensaoFgts = M("-10.00"); },
         "O percentual de \"Pensão alim (%) (Saque FGTS) Campo 29.\" vai de 0 a 100: informe-o como 12,50.",
         "EdtPensaoFgts"},
        {"pensão de 100 %", [](auto& e) { e.pensaoFgts = M("100.00"); }, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaRescisao e = completa();
        c.muda(e);
        const auto f = Verifica(e, mes);
        if (!c.mensagem) {
            EXPECT_FALSE(f) << f->mensagem.toStdString();
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(f->campo, QString::fromLatin1(c.campo));
    }
}

TEST_F(RescisaoRegrasBanco, ParametrosDoCalculo) {
    const QDate mes = D(1, 6, 2024);
    EntradaRescisao e = completa();
    e.idRescisao = 40123;
    e.pensaoFgts = M("12.5");
    QVariantMap p = Parametros(e, mes, false);
    EXPECT_EQ(p.size(), 19);
    EXPECT_EQ(p["IN_ID_FUNCIONARIO"].toInt(), 12);
    EXPECT_EQ(p["IN_MOTIVO"].toInt(), 7);
    EXPECT_EQ(p["IN_DT_AVISO"].toDate(), D(15, 5, 2024));
    EXPECT_EQ(p["IN_DIAS_AVISO_TRAB"].toInt(), 30);
    EXPECT_EQ(p["IN_DT_AFASTAMENTO"].toDate(), D(14, 6, 2024));
    EXPECT_EQ(p["IN_DT_PAGAMENTO"].toDate(), D(17, 6, 2024));
    EXPECT_EQ(p["IN_SALDO_FGTS"].toString(), "3000.00");
    EXPECT_EQ(p["IN_PENSAO_SAQUE_FGTS"].toString(), "12.50");
    EXPECT_EQ(p["IN_VENC_CONTRATO"].toString(), "X");
    EXPECT_EQ(p["IN_DT_MOVIMENTO"].toDate(), mes);
    EXPECT_EQ(p["IN_ID_RESCISAO"].toInt(), 40123);
    EXPECT_EQ(p["IN_CALC_DISSIDIO"].toInt(), 0);
    EXPECT_EQ(p["IN_TIPOAVISO"].toInt(), 1);
    EXPECT_EQ(Parametros(e, mes, true)["IN_CALC_DISSIDIO"].toInt(), 1);

    // "Ausência/Dispensa": no notice date, no notice days.
    e.tipoAviso = TipoAviso::AusenciaDispensa;
    p = Parametros(e, mes, false);
    EXPECT_TRUE(p["IN_DT_AVISO"].isNull());
    EXPECT_EQ(p["IN_DIAS_AVISO_TRAB"].toInt(), 0);
    EXPECT_EQ(p["IN_TIPOAVISO"].toInt(), 2);

    // The article only for reasons 3 and 4, by the ticked box.
    struct Caso {
        int motivo;
        bool a479, a481;
        int artigo;
    } casos[] = {{3, true, false, 479}, {4, false, true, 481}, {4, false, false, 0},
                 {2, true, false, 0},   {7, false, true, 0}};
    for (const Caso& c : casos) {
        e.motivo = c.motivo;
        e.regras = regra(c.motivo);
        e.artigo479 = c.a479;
        e.artigo481 = c.a481;
        EXPECT_EQ(Parametros(e, mes, false)["IN_ARTIGO_479_481"].toInt(), c.artigo) << c.motivo;
    }
}

TEST(RescisaoRegras, DocumentosEGuia) {
    EXPECT_EQ(AvisoDaGuia(TipoAviso::Indenizado), 2);
    EXPECT_EQ(AvisoDaGuia(TipoAviso::Trabalhado), 1);
    EXPECT_EQ(AvisoDaGuia(TipoAviso::AusenciaDispensa), 3);
    // Service counted to the day after the departure, against 365.25 days.
    EXPECT_EQ(TermoDeQuitacao(D(1, 4, 2024), D(14, 6, 2024), false), 1);
    EXPECT_EQ(TermoDeQuitacao(D(1, 4, 2024), D(14, 6, 2024), true), 0);
    EXPECT_EQ(TermoDeQuitacao(D(16, 6, 2023), D(14, 6, 2024), false), 1);  // 365 days
    EXPECT_EQ(TermoDeQuitacao(D(15, 6, 2023), D(14, 6, 2024), false), 0);  // 366 days

    struct Caso {
        int categoria, motivo;
        const char* codigo;
    } casos[] = {{-1, 2, "  "}, {1, 2, "I1"}, {1, 3, "I1"}, {6, 2, "I4"}, {6, 3, "I4"}, {1, 5, "I2"},
                 {1, 6, "I3"},  {1, 33, "I5"}, {6, 33, "I5"}, {1, 7, "L "}, {1, 16, "L "}, {1, 0, "L "}};
    for (const Caso& c : casos)
        EXPECT_EQ(CodigoMovimentacao(c.categoria, c.motivo), c.codigo) << c.categoria << " " << c.motivo;
}

TEST_F(RescisaoRegrasBanco, MotivosPorCategoria) {
    const auto codigos = [&](const char* categoria) {
        std::vector<int> r;
        for (const auto& m : Motivos(db(), QString::fromLatin1(categoria))) r.push_back(m.first);
        return r;
    };
    EXPECT_EQ(codigos("301"), (std::vector<int>{18, 19, 20, 21, 22, 23, 24, 25}));
    const std::vector<int> comum = codigos("101");
    EXPECT_EQ(comum.size(), 26u);
    for (int c : comum) EXPECT_TRUE(c < 18 || c > 25) << c;
    EXPECT_EQ(comum.front(), 1);
    EXPECT_EQ(codigos("104"), comum);
    EXPECT_EQ(TextoMotivo(7, Motivos(db(), "101")[6].second),
              "07 - Rescisão do contrato de trabalho por iniciativa do empregado");
}

TEST_F(RescisaoRegrasBanco, MovimentacaoDoFuncionario) {
    const int comum = admiteCategoria("101");
    const int aprendiz = admiteCategoria("104");
    const int diretor = admiteCategoria("721");
    struct Caso {
        int funcionario, motivo;
        const char* categoria;
        const char* codigo;
    } casos[] = {
        {comum, 2, "01", "I1"},    {comum, 3, "01", "I1"},    {aprendiz, 2, "06", "I4"}, {comum, 5, "01", "I2"},
        {comum, 6, "01", "I3"},    {comum, 33, "01", "I5"},   {comum, 7, "01", "L "},    {comum, 1, "01", "L "},
        {comum, 17, "01", "L "},   {diretor, 2, "05", "I1"},  {comum, 40, "01", "L "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.funcionario) + " motivo " + std::to_string(c.motivo));
        const MovimentacaoFgts m = Movimentacao(db(), c.funcionario, c.motivo);
        EXPECT_EQ(m.categoria, c.categoria);
        EXPECT_EQ(m.codigo, c.codigo);
    }
    const MovimentacaoFgts ninguem = Movimentacao(db(), 999999, 2);
    EXPECT_EQ(ninguem.categoria, "");
    EXPECT_EQ(ninguem.codigo, "  ");
}

}  // namespace

namespace {

// The official codes of the reasons: the FGTS documents' reason and
// withdrawal code, and the RAIS code. The employee's death is reason 10
// (9 is the employer's), the indirect termination 17 (16 is nullity).
TEST_F(RescisaoRegrasBanco, MotivoOficial) {
    struct Caso {
        const char* entrada;
        const char* motivo;  // nullptr: no row
        const char* codigo;
        const char* descricao;
        const char* rais;
    } casos[] = {
        {"1", "01", "JC2", "Despedida por justa causa, pelo empregador", "10"},
        {"02", "02", "SJ2", "Despedida sem justa causa, pelo empregador", "11"},
        {"3", "03", "RA2", "Rescisão antecipada, pelo empregador, do contrato de trabalho por prazo determinado", "11"},
        {"4", "04", "RA1", "Rescisão antecipada, pelo empregado, do contrato de trabalho por prazo indeterminado", "21"},
        {"5", "05", "CR0", "Rescisão por culpa recíproca", ""},
        {"6", "06", "PD0", "Extinção normal do contrato de trabalho por prazo determinado", "12"},
        {"07", "07", "SJ1", "Rescisão contratual a pedido do empregado", "21"},
        {"10", "09", "FT1", "Rescisão do contrato de trabalho por falecimento do empregado", "60"},
        {"17", "16", "RI2", "Rescisão indireta", "20"},
        {"33", "33", "I5", "Rescisão por acordo entre as partes (art. 484-A da CLT)", "90"},
        {"8", nullptr, nullptr, nullptr, nullptr},
        {"9", nullptr, nullptr, nullptr, nullptr},
        {"16", nullptr, nullptr, nullptr, nullptr},
        {"40", nullptr, nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr, nullptr},
        {"X", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        QSqlQuery q = executar(db(),
                               "SELECT OUT_MOTIVO, OUT_CODIGO, OUT_DESCRICAO, OUT_RAIS FROM FO_SP_RETORNA_MOTIVO(?)",
                               {QString::fromLatin1(c.entrada)});
        if (!c.motivo) {
            EXPECT_FALSE(q.next());
            continue;
        }
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.motivo);
        EXPECT_EQ(q.value(1).toString(), c.codigo);
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(c.descricao));
        EXPECT_EQ(q.value(3).toString(), c.rais);
        EXPECT_FALSE(q.next());
    }
}

// Every reason of the list has its rules; the tab reads the same table as
// the procedure, so a rule changed there changes the tab's proposals.
TEST_F(RescisaoRegrasBanco, RegrasDeCadaMotivo) {
    const auto regras = LeRegrasMotivos(db());
    EXPECT_EQ(regras.size(), size_t(escalar("SELECT COUNT(*) FROM FO_MOTIVOS_DESLIGAMENTO").toInt()));
    exec("UPDATE FO_MOTIVOS_REGRAS SET PAGAMENTO_NOVE_DIAS = 0, PROJECAO_NO_AFASTAMENTO = 1 WHERE CODIGO = 2");
    const RegrasMotivo dois = LeRegrasMotivos(db())[2];
    EXPECT_EQ(ProponhaPagamento(D(12, 6, 2024), D(12, 6, 2024), dois), D(13, 6, 2024));
    EXPECT_EQ(ProjecaoDoAviso(D(14, 6, 2024), 45, dois), D(14, 6, 2024));
}

}  // namespace
