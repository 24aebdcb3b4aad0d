// The salary evolution, the time sheets and the time-card labels, the
// working-hours board and the birthday lists, read back from the PDF: the
// percentages against the previous and the first salary, the time sheet's
// pages split by month with their titles, the refused range, the labels of
// employees with a shift, the board's date and observations, and which
// anniversaries a month lists.
#include "fixture_recibos.h"

#include "banco.h"
#include "rel_listas.h"

#include <QRegularExpression>

namespace {

using zorv::RelAniversariantes;
using zorv::RelEvolucaoSal;
using zorv::RelQuadroHorario;
using zorv::RelFolhaPonto;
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

// The lines of a page that begin with a date.
QStringList linhasDeDia(const QString& pagina) {
    QStringList r;
    for (const QString& l : pagina.split(QLatin1Char('\n'))) {
        const QString s = l.simplified();
        // (the page header's date and time are not a day's line)
        if (s.contains(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}( |$)")) &&
            !s.contains(QRegularExpression("^\\S+ \\d\\d:\\d\\d:\\d\\d$")))
            r << s;
    }
    return r;
}

class ListasPonto : public FixtureRecibos {
protected:
    int admiteNome(const char* nome, const char* salario = "3000.00", const char* pagamento = "1") {
        Admissao a;
        a.nome = nome;
        a.salario = M(salario);
        a.pagamento = pagamento;
        return admite(a);
    }
    void salario(int funcionario, const char* data, const char* valor, const char* motivo) {
        exec(QStringLiteral("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO, MOTIVO_ALT) "
                            "VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, ?, %1, ?)")
                 .arg(QString::fromLatin1(zorv::teste::kNum)),
             {funcionario, QDate::fromString(data, "yyyy-MM-dd"), zorv::teste::texto(M(valor)), motivo});
    }
    int lotes() { return contaNoHost("SELECT COUNT(*) FROM FO_CALCULAR"); }
    std::string mensagens() {
        QStringList l;
        for (const auto& r : msgs_->registros) l << r.titulo + ": " + r.texto;
        return l.join(" | ").toStdString();
    }
};

TEST_F(ListasPonto, EvolucaoSalarialPercentuaisSobreAnteriorEInicial) {
    const int ana = admiteNome("ANA", "2000.00");
    salario(ana, "2021-01-01", "2200.00", "MERITO");
    salario(ana, "2022-01-01", "2420.00", "DISSIDIO");
    admiteNome("BRUNO", "1500.00", "5");
    RelEvolucaoSal t(*folha_);
    t.pEmpresa = empresa;
    t.pAno = 2024;
    t.pMes = 4;
    ASSERT_TRUE(t.Mostra());
    t.Relatorio();
    ASSERT_EQ(previews_, 1) << mensagens();
    EXPECT_EQ(modelo_, "fo_evolucao_sal.fr3");
    const QString p = todasPaginas();
    EXPECT_EQ(linhaCom(p, "Evolução Salarial"), "Evolução Salarial");
    EXPECT_EQ(linhaCom(p, "Funcionário: ANA"), "Funcionário: ANA Admissão: 02/01/2020 Mensalista");
    EXPECT_EQ(linhaCom(p, "Funcionário: BRUNO"), "Funcionário: BRUNO Admissão: 02/01/2020 Horista");
    const QStringList dias = linhasDeDia(p);
    // 2,000.00 -> 2,200.00: +10 % on both; 2,420.00: +10 % on the previous,
    // +21 % on the first. A single row: 0 and 0.
    EXPECT_EQ(dias, QStringList({"02/01/2020 2.000,00 0,00 0,00", "01/01/2021 2.200,00 MERITO 10,00 10,00",
                                 "01/01/2022 2.420,00 DISSIDIO 10,00 21,00", "02/01/2020 1.500,00 0,00 0,00"}));
    EXPECT_EQ(lotes(), 0);
}

TEST_F(ListasPonto, FolhaDePontoNovaPaginaACadaMesComTituloDoMes) {
    admiteNome("ANA");
    admiteNome("BRUNO");
    RelFolhaPonto t(*folha_);
    t.pEmpresa = empresa;
    t.pAno = 2024;
    t.pMes = 3;
    ASSERT_TRUE(t.Mostra());
    EXPECT_EQ(t.inicio, QDate(2024, 3, 1));
    EXPECT_EQ(t.fim, QDate(2024, 3, 31));
    t.inicio = QDate(2024, 3, 20);
    t.fim = QDate(2024, 4, 10);
    t.Relatorio();
    ASSERT_EQ(previews_, 1) << mensagens();
    EXPECT_EQ(modelo_, "fo_folha_ponto.fr3");
    ASSERT_EQ(paginas_.size(), 4);
    for (int e = 0; e < 2; ++e) {
        SCOPED_TRACE(e);
        const QString nome = e == 0 ? "ANA" : "BRUNO";
        const QString p1 = paginas_[2 * e], p2 = paginas_[2 * e + 1];
        EXPECT_EQ(linhaCom(p1, "Folha de Ponto"), "Folha de Ponto - 20/03/2024 a 19/04/2024");
        EXPECT_EQ(linhaCom(p2, "Folha de Ponto"), "Folha de Ponto - 01/04/2024 a 30/04/2024");
        EXPECT_EQ(linhaCom(p1, "Funcionário:").section(' ', 0, 1), "Funcionário: " + nome);
        const QStringList d1 = linhasDeDia(p1), d2 = linhasDeDia(p2);
        ASSERT_EQ(d1.size(), 12);
        EXPECT_EQ(d1.front(), "20/03/2024 Quarta");
        EXPECT_EQ(d1.back(), "31/03/2024 Domingo");
        ASSERT_EQ(d2.size(), 10);
        EXPECT_EQ(d2.front(), "01/04/2024 Segunda");
        EXPECT_EQ(d2.back(), "10/04/2024 Quarta");
        EXPECT_EQ(linhaCom(p1, "Assinatura"), "Assinatura Funcionário");
        EXPECT_EQ(linhaCom(p2, "Assinatura"), "Assinatura Funcionário");
    }
    EXPECT_EQ(lotes(), 0);
}

TEST_F(ListasPonto, FolhaDePontoComFimAntesDoInicioNaoImprimeNemGravaLote) {
    admiteNome("ANA");
    RelFolhaPonto t(*folha_);
    t.pEmpresa = empresa;
    t.pAno = 2024;
    t.pMes = 3;
    ASSERT_TRUE(t.Mostra());
    const int geradorAntes = escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 0) FROM RDB$DATABASE").toInt();
    t.inicio = QDate(2024, 3, 20);
    t.fim = QDate(2024, 3, 19);
    t.Relatorio();
    EXPECT_EQ(previews_, 0);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_EQ(msgs_->registros[0].titulo, "Atenção");
    EXPECT_EQ(msgs_->registros[0].texto, "Movimento inicial posterior ao final");
    EXPECT_EQ(t.campoComErro(), RelFolhaPonto::CampoInicio);
    EXPECT_EQ(escalar("SELECT GEN_ID(GEN_ID_FO_CALCULAR, 0) FROM RDB$DATABASE").toInt(), geradorAntes);
}

TEST_F(ListasPonto, EtiquetaSoParaQuemTemTurno) {
    const int ana = admiteNome("ANA");
    admiteNome("BRUNO");
    exec("INSERT INTO FO_TURNOS (TURCOD, TURGER) VALUES (77, '08:00 12:00 13:00 17:00')");
    exec("UPDATE FO_FUNCIONARIOS SET FUNTUR = 77, FUNCRT = 'CRT-55' WHERE ID_FUNCIONARIO = ?", {ana});
    RelFolhaPonto t(*folha_);
    t.pEmpresa = empresa;
    t.pAno = 2024;
    t.pMes = 4;
    ASSERT_TRUE(t.Mostra());
    t.opcao = RelFolhaPonto::Etiqueta;
    t.Relatorio();
    ASSERT_EQ(previews_, 1) << mensagens();
    EXPECT_EQ(modelo_, "fo_etiqueta_cartao.fr3");
    ASSERT_EQ(paginas_.size(), 1);
    const QString p = paginas_[0];
    EXPECT_EQ(linhaCom(p, "ANA"), "ANA");
    EXPECT_FALSE(p.contains("BRUNO"));
    EXPECT_EQ(linhaCom(p, "11.222.333"), "11.222.333/0001-81 - EMPRESA DO TESTE");
    EXPECT_EQ(linhaCom(p, "AUXILIAR"), "AUXILIAR / 411005");
    EXPECT_EQ(linhaCom(p, "CRT-55"), "CRT-55");
    EXPECT_EQ(linhaCom(p, "08:00"), "08:00 12:00 13:00 17:00");
    EXPECT_EQ(linhaCom(p, "abril"), "abril/2024");
    EXPECT_EQ(lotes(), 0);
}

TEST_F(ListasPonto, QuadroDeHorarioDataPorExtensoEObservacoesNumaSoLinha) {
    EXPECT_EQ(RelQuadroHorario::DataAssinatura(QDate(2024, 3, 5)), "05 de março de 2024");
    const int ana = admiteNome("ANA");
    exec("INSERT INTO FO_TURNOS (TURCOD, TURGER) VALUES (77, '08:00 12:00 13:00 17:00')");
    exec("UPDATE FO_FUNCIONARIOS SET FUNTUR = 77, FUNMAT = '0042', FUNCTP = '1234567', FUNSER = '00012' "
         "WHERE ID_FUNCIONARIO = ?",
         {ana});
    RelQuadroHorario t(*folha_);
    t.pEmpresa = empresa;
    t.pAno = 2024;
    t.pMes = 3;
    t.data = QDate(2024, 3, 5);
    t.observacoes = {"Intervalo de uma hora.", " Sábados livres.", " Domingos livres."};
    t.Relatorio();
    ASSERT_EQ(previews_, 1) << mensagens();
    const QString p = todasPaginas();
    EXPECT_EQ(linhaCom(p, "Quadro de Horário"), "Quadro de Horário");
    EXPECT_EQ(linhaCom(p, "0042"), "0042 ANA 1234567 / 00012 AUXILIAR 08:00 12:00 13:00 17:00");
    EXPECT_EQ(linhaCom(p, "Intervalo"), "Intervalo de uma hora. Sábados livres. Domingos livres.");
    EXPECT_EQ(linhaCom(p, "05 de"), "05 de março de 2024");
}

TEST_F(ListasPonto, AniversariantesDeAdmissaoENascimento) {
    auto admiteEm = [&](const char* nome, QDate admissao) {
        Admissao a;
        a.nome = nome;
        a.admissao = admissao;
        return admite(a);
    };
    admiteEm("ANA", QDate(2024, 3, 10));
    admiteEm("BRUNO", QDate(2023, 3, 15));
    admiteEm("CARLA", QDate(2020, 4, 1));
    const int davi = admiteEm("DAVI", QDate(2020, 1, 6));
    exec("UPDATE FO_FUNCIONARIOS SET FUNNCT = '2000-02-29' WHERE ID_FUNCIONARIO = ?", {davi});
    exec("UPDATE FO_FUNCIONARIOS SET FUNNCT = '1990-07-01' WHERE ID_FUNCIONARIO <> ?", {davi});

    RelAniversariantes t(*folha_);
    t.pEmpresa = empresa;
    t.pAno = 2024;
    t.pMes = 3;
    t.Mostra();
    EXPECT_EQ(t.movimento, QDate(2024, 3, 1));
    t.tipo = RelAniversariantes::Admissao;
    t.Relatorio();
    ASSERT_EQ(previews_, 1) << mensagens();
    QString p = todasPaginas();
    EXPECT_EQ(linhaCom(p, "Aniversários"), "Aniversários de Admissão de março/2024");
    EXPECT_EQ(linhaCom(p, "BRUNO"), "BRUNO 15/03/2023 1");
    EXPECT_FALSE(p.contains("ANA"));
    EXPECT_FALSE(p.contains("CARLA"));

    // Born on 29 February: in every February, leap year or not.
    t.tipo = RelAniversariantes::Nascimento;
    for (int ano : {2024, 2025}) {
        SCOPED_TRACE(ano);
        t.movimento = QDate(ano, 2, 1);
        t.Relatorio();
        p = todasPaginas();
        EXPECT_EQ(linhaCom(p, "Aniversariantes"), QString("Aniversariantes de fevereiro/%1").arg(ano));
        EXPECT_EQ(linhaCom(p, "DAVI"), "DAVI 29/02/2000");
        EXPECT_FALSE(p.contains("BRUNO"));
    }
    // The month chosen last is kept for the user and company.
    RelAniversariantes outra(*folha_);
    outra.pEmpresa = empresa;
    outra.pAno = 2024;
    outra.pMes = 3;
    outra.Mostra();
    EXPECT_EQ(outra.movimento, QDate(2025, 2, 1));
}

}  // namespace
