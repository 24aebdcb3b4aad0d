// Work schedules with their paid duration, schedule grades with their day
// rows, the in-use checks before a delete, and the legacy shifts' time
// editors. Minute counts are worked out by hand in the comments.
#include "fixture_calculo.h"

#include "cad_horario.h"
#include "cad_turnos.h"
#include "contexto.h"
#include "mensagens.h"

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

IntervaloHorario fixo(int h, int m, int duracao) { return {1, duracao, QTime(h, m)}; }

TEST(DuracaoHorario, JanelaNoturnaPadrao) {
    struct Caso {
        const char* nome;
        QTime entrada, saida;
        std::vector<IntervaloHorario> intervalos;
        DuracaoHorario esperado;
    };
    const Caso casos[] = {
        // 540 minutes, none at night, a 60-minute break.
        {"comercial", QTime(8, 0), QTime(17, 0), {fixo(12, 0, 60)}, {480, 0}},
        // 420 minutes; 22:00 itself is not night: 22:01-23:59 (119) and
        // 00:00-04:59 (300) = 419; 1 + trunc(419 × 1.1429 = 478.87) = 479.
        {"noturno", QTime(22, 0), QTime(5, 0), {}, {479, 419}},
        // 480 minutes; 22:01-01:59 = 239; 241 + trunc(273.15) = 514.
        {"cruza meia-noite", QTime(18, 0), QTime(2, 0), {}, {514, 239}},
        // 514 - trunc(60 × 1.1429 = 68.57) = 446 for a fixed break at 23:00.
        {"intervalo fixo noturno", QTime(18, 0), QTime(2, 0), {fixo(23, 0, 60)}, {446, 239}},
        // A variable break weighs its own minutes wherever it lies.
        {"intervalo variável", QTime(18, 0), QTime(2, 0), {{2, 60, QTime(23, 0)}}, {454, 239}},
        // A break starting at 22:00 is not inside the window (strict).
        {"intervalo na borda", QTime(18, 0), QTime(2, 0), {fixo(22, 0, 60)}, {454, 239}},
        // Exit equal to entry: 1440 minutes, each time of day once, 419 of
        // them at night: 1021 + 478 = 1499.
        {"vinte e quatro horas", QTime(8, 0), QTime(8, 0), {}, {1499, 419}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CalculaDuracao(c.entrada, c.saida, QTime(22, 0), QTime(5, 0), c.intervalos), c.esperado);
    }
}

TEST(DuracaoHorario, JanelaComMinutosEDentroDoDia) {
    // Window 22:30-05:30 reads 22:29-05:29: 22:00-23:00 counts 22:30-22:59 = 30;
    // 30 + trunc(34.28) = 64.
    EXPECT_EQ(CalculaDuracao(QTime(22, 0), QTime(23, 0), QTime(22, 30), QTime(5, 30), {}), (DuracaoHorario{64, 30}));
    // A window within one day (13:00-15:00): 13:01-14:59 = 119 of 12:00-16:00
    // (240): 121 + trunc(136.0051) = 257.
    EXPECT_EQ(CalculaDuracao(QTime(12, 0), QTime(16, 0), QTime(13, 0), QTime(15, 0), {}), (DuracaoHorario{257, 119}));
}

class Horarios : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.DefineConexao(db());
        grade.DefineConexao(db());
    }
    // A schedule saved through the screen's rules.
    int novoHorario(CadHorario& r, QTime entrada, QTime saida, const char* flexivel = "N", int duracao = 0) {
        EXPECT_TRUE(dados.Incluir());
        dados.DefineValor("ENTRADA", entrada);
        dados.DefineValor("SAIDA", saida);
        dados.DefineValor("FLEXIVEL", flexivel);
        dados.DefineValor("DURACAO", duracao);
        EXPECT_TRUE(dados.Gravar());
        (void)r;
        return dados.valor("ID_FO_HORARIO").toInt();
    }
    QVariant duracao(int id) { return escalar("SELECT DURACAO FROM FO_HORARIO WHERE ID_FO_HORARIO = ?", {id}); }
    QVariant noturna(int id) { return escalar("SELECT DURACAO_NOTURNO FROM FO_HORARIO WHERE ID_FO_HORARIO = ?", {id}); }
    int intervalos(int id) {
        return escalar("SELECT COUNT(*) FROM FO_HORARIO_INTV WHERE ID_FO_HORARIO = ?", {id}).toInt();
    }

    GravadorDeMensagens msgs;
    ControladorRegistro dados;
    ControladorRegistro grade;
};

TEST_F(Horarios, DuracaoGravadaComOHorarioEComCadaIntervalo) {
    CadHorario r(&dados);
    r.pEmpresa = empresa;
    r.Configura();
    ASSERT_TRUE(r.Abre());
    const int id = novoHorario(r, QTime(8, 0), QTime(17, 0));
    EXPECT_EQ(duracao(id).toInt(), 540);
    EXPECT_EQ(dados.valor("DURACAO").toInt(), 540);  // read back on the screen
    EXPECT_EQ(dados.valor("INICIO_NOTURNO").toTime(), QTime(22, 0));

    // A break without minutes is refused and dropped.
    ASSERT_TRUE(r.IncluirIntervalo());
    EXPECT_FALSE(r.GravarIntervalo());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Informar Duração!"}}));
    EXPECT_FALSE(r.intervalos()->editando());
    EXPECT_EQ(intervalos(id), 0);

    msgs->registros.clear();
    ASSERT_TRUE(r.IncluirIntervalo());
    r.intervalos()->DefineValor("INICIO", QTime(12, 0));
    r.intervalos()->DefineValor("DURACAO", 60);
    ASSERT_TRUE(r.GravarIntervalo());
    EXPECT_EQ(r.intervalos()->valor("TERMINO").toTime(), QTime(13, 0));
    EXPECT_EQ(intervalos(id), 1);
    EXPECT_EQ(duracao(id).toInt(), 480);
    EXPECT_EQ(dados.valor("DURACAO").toInt(), 480);
    EXPECT_EQ(noturna(id).toInt(), 0);

    // Deleting the break is stored at once with the day's full duration.
    ASSERT_EQ(r.intervalos()->quantidade(), 1);
    ASSERT_TRUE(r.ExcluirIntervalo());
    EXPECT_EQ(intervalos(id), 0);
    EXPECT_EQ(duracao(id).toInt(), 540);
    EXPECT_EQ(dados.valor("DURACAO").toInt(), 540);

    // A night schedule stores its night minutes.
    ASSERT_TRUE(dados.Alterar());
    dados.DefineValor("ENTRADA", QTime(22, 0));
    dados.DefineValor("SAIDA", QTime(5, 0));
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(duracao(id).toInt(), 479);
    EXPECT_EQ(noturna(id).toInt(), 419);
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(Horarios, FlexivelGuardaADuracaoDigitada) {
    CadHorario r(&dados);
    r.pEmpresa = empresa;
    r.Configura();
    ASSERT_TRUE(r.Abre());
    const int id = novoHorario(r, QTime(8, 0), QTime(17, 0), "S", 400);
    EXPECT_FALSE(r.horasEditaveis());
    ASSERT_TRUE(r.IncluirIntervalo());
    r.intervalos()->DefineValor("INICIO", QTime(12, 0));
    r.intervalos()->DefineValor("DURACAO", 60);
    ASSERT_TRUE(r.GravarIntervalo());
    EXPECT_EQ(duracao(id).toInt(), 400);
}

TEST_F(Horarios, GradeSemanalDiasResumoEExclusoes) {
    CadHorario rh(&dados);
    rh.pEmpresa = empresa;
    rh.Configura();
    ASSERT_TRUE(rh.Abre());
    const int horario = novoHorario(rh, QTime(8, 0), QTime(17, 0));
    ASSERT_TRUE(rh.IncluirIntervalo());
    rh.intervalos()->DefineValor("INICIO", QTime(12, 0));
    rh.intervalos()->DefineValor("DURACAO", 60);
    ASSERT_TRUE(rh.GravarIntervalo());

    CadHorarioGrade rg(&grade);
    rg.pEmpresa = empresa;
    rg.Configura();
    ASSERT_TRUE(rg.Abre());
    ASSERT_EQ(rg.Horarios().size(), 1u);
    EXPECT_EQ(rg.Horarios()[0].resumo, "De 08:00 às 17:00, duração 480 min");
    ASSERT_TRUE(grade.Incluir());
    grade.DefineValor("TIPO_JND", 1);
    grade.DefineValor("RESUMO_HORARIO", "COMERCIAL");
    rg.EntraDescricao();
    EXPECT_EQ(grade.valor("DESCRICAO").toString(), "COMERCIAL");
    ASSERT_TRUE(grade.Gravar());
    const int id = grade.valor("ID_FO_HORARIO_GRADE").toInt();

    EXPECT_TRUE(rg.painelSemanal());
    const std::array<bool, 7> semana = {true, true, true, true, true, false, false};
    EXPECT_FALSE(rg.GravaSemana(semana, QVariant()));
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Informe um horário válido!"}}));
    ASSERT_TRUE(rg.GravaSemana(semana, horario));
    EXPECT_EQ(escalar("SELECT LIST(DIA, ',') FROM (SELECT DIA FROM FO_HORARIO_DIAS WHERE ID_FO_HORARIO_GRADE = ? "
                      "AND ID_FO_HORARIO = ? ORDER BY DIA)",
                      {id, horario})
                  .toString(),
              "1,2,3,4,5");
    ASSERT_EQ(rg.dias()->quantidade(), 5);
    EXPECT_FALSE(rg.painelSemanal());
    EXPECT_EQ(rg.resumoDoDia(0), "De 08:00 às 17:00, duração 480 min");
    EXPECT_EQ(CadHorarioGrade::DiaSemana(rg.dias()->valorNaLinha(4, "DIA").toInt()), "Sexta");

    msgs->registros.clear();
    EXPECT_FALSE(rg.GravaDia(true, 6, QVariant()));
    EXPECT_FALSE(rg.GravaDia(true, QVariant(), horario));
    EXPECT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros.back().texto, "Informar Dia e Horário válidos!");
    ASSERT_TRUE(rg.GravaDia(true, 6, horario));
    EXPECT_EQ(rg.dias()->quantidade(), 6);

    // Days added while the grade is in edit (so it is not read again) show
    // their schedule at once.
    ASSERT_TRUE(grade.Alterar());
    ASSERT_TRUE(rg.GravaDia(true, 7, horario));
    const std::array<bool, 7> sabado = {false, false, false, false, false, true, false};
    ASSERT_TRUE(rg.GravaSemana(sabado, horario));
    ASSERT_EQ(rg.dias()->quantidade(), 8);
    for (int linha = 0; linha < rg.dias()->quantidade(); ++linha)
        EXPECT_EQ(rg.resumoDoDia(linha), "De 08:00 às 17:00, duração 480 min") << linha;
    grade.CancelaEdicao();

    // The schedule is in use by the grade.
    msgs->registros.clear();
    EXPECT_FALSE(dados.Exclui());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                      QStringLiteral("Este horário não pode ser excluído pois está sendo utilizado!\r\n"
                                                     "Grade: (id:%1) - Resumo:COMERCIAL")
                                          .arg(id)}}));

    // The grade is in use by an employee.
    const int f = admite();
    exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
         "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, '2024-01-01')",
         {f, id});
    msgs->registros.clear();
    EXPECT_FALSE(grade.Exclui());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto,
              QStringLiteral("Este turno de horário não pode ser excluída pois está sendo utilizada!\r\nFuncionário: "
                             "(id:%1) - Nome:FUNCIONARIO TESTE")
                  .arg(f));

    // Free again, the grade goes with its day rows, then the schedule.
    exec("DELETE FROM FO_F_HORARIO_GRADE WHERE ID_HORARIO_GRADE = ?", {id});
    msgs->registros.clear();
    EXPECT_TRUE(grade.Exclui());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_HORARIO_DIAS WHERE ID_FO_HORARIO_GRADE = ?", {id}).toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_HORARIO_GRADE WHERE ID_FO_HORARIO_GRADE = ?", {id}).toInt(), 0);
    ASSERT_TRUE(rh.AbreChave(horario));
    EXPECT_TRUE(dados.Exclui());
    EXPECT_EQ(intervalos(horario), 0);
    EXPECT_TRUE(msgs->registros.empty());
}

TEST(ResumoHorario, FlexivelSemPesquisa) {
    EXPECT_EQ(CadHorarioGrade::ResumoHorario("S", QTime(8, 0), QTime(17, 0), 400), "Flexível, , duração 400 min");
    EXPECT_EQ(CadHorarioGrade::ResumoHorario("S", QTime(8, 0), QTime(17, 0), 400, "LIVRE"), "LIVRE");
    EXPECT_EQ(CadHorarioGrade::DiaSemana(8), "");
}

TEST(Turnos, NormalizaHora) {
    struct Caso {
        const char* digitado;
        std::optional<QString> esperado;
    };
    const Caso casos[] = {
        {"8:5", QStringLiteral("08:50")},
        {"08:30", QStringLiteral("08:30")},
        {"7:", QStringLiteral("07:00")},
        {"0830", QStringLiteral("08:30")},
        {"8", QStringLiteral("8")},
        {"", QStringLiteral("")},
        {"25:00", std::nullopt},
        {"12:75", std::nullopt},
        {"ab:cd", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(CadTurnos::NormalizaHora(QString::fromLatin1(c.digitado)), c.esperado);
    }
}

class TurnosBanco : public zorv::teste::BancoTeste {};

TEST_F(TurnosBanco, GravaResumoEHoraInvalidaFicaNoCampo) {
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
    dados.DefineConexao(db());
    CadTurnos r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(dados.Incluir());
    EXPECT_TRUE(r.SaiDoHorario("TURMAN", "8:0"));
    EXPECT_TRUE(r.SaiDoHorario("TURALM", "12:00"));
    EXPECT_TRUE(r.SaiDoHorario("TURTDE", "13"));
    EXPECT_TRUE(r.SaiDoHorario("TURSDA", "17:00"));
    EXPECT_FALSE(r.SaiDoHorario("SEGENT", "25:00"));
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Não é uma hora válida!"}}));
    EXPECT_TRUE(dados.valor("SEGENT").isNull());
    // A wrong time left in the record is refused by the save.
    msgs->registros.clear();
    dados.DefineValor("SEGSDA", "25:00");
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Não é uma hora válida!"}}));
    dados.DefineValor("SEGSDA", "18:0");
    ASSERT_TRUE(dados.Gravar());
    const int cod = dados.valor("TURCOD").toInt();
    EXPECT_GT(cod, 0);
    EXPECT_EQ(escalar("SELECT TURGER FROM FO_TURNOS WHERE TURCOD = ?", {cod}).toString(),
              "08:00 - 12:00 - 13:00 - 17:00");
    EXPECT_EQ(escalar("SELECT TRIM(SEGSDA) FROM FO_TURNOS WHERE TURCOD = ?", {cod}).toString(), "18:00");
}

}  // namespace
