// The pending-data check on a private template copy: the seeded rules on
// the real column types, the employee's department, function and schedule,
// the invisible run of the send pass, a check that cannot complete, the
// colour bands, and the active employees over several establishments.
#include "banco.h"
#include "configuracao_envio.h"
#include "linhas_log_esocial.h"
#include "pendencias_esocial.h"
#include "teste_base.h"

#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class Pendencias : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        exec("update empresas set emp_ativa_esocial = 1 where id_empresa = 1");
        // A schema folder in place, so that no test fills the user's own.
        QDir().mkpath(schemas.path() + "/v2_04_02");
    }

    AnalisePendencias analise() {
        AnalisePendencias a(db());
        a.hoje = [] { return QDate(2026, 11, 4); };
        a.pastaSchemas = (schemas.path() + "/v2_04_02/").toStdString();
        a.origemSchemas = (schemas.path() + "/sem_origem/").toStdString();
        return a;
    }
    QList<EmpresaPendencia> empresas() {
        QList<EmpresaPendencia> r = CarregarEmpresasPendencia(db(), -1, true);
        for (EmpresaPendencia& e : r) e.selecionado = true;
        return r;
    }
    static QStringList descricoes(const ResultadoPendencias& r, const QString& tabela = {}) {
        QStringList d;
        for (const LinhaPendencia& l : r.linhas)
            if (tabela.isEmpty() || l.tabela == tabela) d << l.Descricao;
        return d;
    }
    static QStringList tabelas(const ResultadoPendencias& r) {
        QStringList t;
        for (const LinhaPendencia& l : r.linhas)
            if (!t.contains(l.tabela)) t << l.tabela;
        return t;
    }

    QTemporaryDir schemas;
};

// The shipped rules on the columns' real types: each value is written to its
// row, read back, and judged by the rule text the template holds for it.
TEST_F(Pendencias, RegrasDosCamposObrigatorios) {
    struct Caso {
        const char* tabela;
        const char* campo;
        const char* onde;
        const char* valor;  // SQL literal
        bool falha;
    } casos[] = {
        {"EMPRESAS", "ESOCIAL_IND_COOP", "id_empresa = 1", "4", true},  // "=0,1,2,3" has no 4
        {"EMPRESAS", "ESOCIAL_IND_COOP", "id_empresa = 1", "1", false},
        {"EMPRESAS", "ESOCIAL_IND_COOP", "id_empresa = 1", "12", true},  // "12" is not in the list
        // The check boxes: unticked, stored empty or 0, is data.
        {"EMPRESAS", "ESOCIAL_IND_CONST", "id_empresa = 1", "null", false},
        {"EMPRESAS", "ESOCIAL_IND_DES_FOLHA", "id_empresa = 1", "null", false},
        {"EMPRESAS", "ESOCIAL_IND_OPT_REG_ELETRON", "id_empresa = 1", "0", false},
        {"EMPRESAS", "ESOCIAL_IND_OPT_REG_ELETRON", "id_empresa = 1", "2", true},
        // The codes of a list, exactly: "=S,N".
        {"EMPRESAS", "ESOCIAL_INT_ENT_ED", "id_empresa = 1", "''", true},
        {"EMPRESAS", "ESOCIAL_INT_ENT_ED", "id_empresa = 1", "null", true},
        {"EMPRESAS", "ESOCIAL_INT_ENT_ED", "id_empresa = 1", "'X'", true},
        {"EMPRESAS", "ESOCIAL_INT_ENT_ED", "id_empresa = 1", "'N'", false},
        {"EMPRESAS", "ESOCIAL_IND_ETT", "id_empresa = 1", "'S'", false},
        {"FILIAIS", "PERC_FAP", "id_filial = 1", "0", false},            // ">=0"
        {"FILIAIS", "PERC_FAP", "id_filial = 1", "null", true},
        {"FO_FUNCIONARIOS", "FUNCMUCOD", "id_funcionario = 1", "0", true},  // ">0"
        {"FO_FUNCIONARIOS", "FUNCMUCOD", "id_funcionario = 1", "1", false},
        {"FO_FUNCIONARIOS", "FUNBAI", "id_funcionario = 1", "null", false},  // "Nulo pode"
        {"FO_FUNCIONARIOS", "FUNBAI", "id_funcionario = 1", "''", false},
        {"FO_FUNCIONARIOS", "FUNNOM", "id_funcionario = 1", "''", true},
        {"FO_FUNCIONARIOS", "FUNNOM", "id_funcionario = 1", "'   '", true},
        {"FO_FUNCIONARIOS", "FUNNCT", "id_funcionario = 1", "date '1899-12-31'", true},
        {"FO_FUNCIONARIOS", "FUNNCT", "id_funcionario = 1", "date '1900-01-01'", false},
        {"FO_FUNCIONARIOS", "FUNNCT", "id_funcionario = 1", "null", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(c.tabela, c.campo, c.valor).toStdString());
        exec(QStringLiteral("update %1 set %2 = %3 where %4").arg(c.tabela, c.campo, c.valor, c.onde));
        QSqlQuery q = executar(db(), QStringLiteral("select %1 from %2 where %3").arg(c.campo, c.tabela, c.onde));
        ASSERT_TRUE(q.next());
        const QVariant regra = escalar(
            "select c.validacao from log_es_campos c "
            "join log_es_tabelas t on t.id_log_es_tabelas = c.id_log_es_tabelas "
            "where c.obrigatorio = 1 and t.tabela = ? and c.campo = ?",
            {c.tabela, c.campo});
        EXPECT_EQ(CampoFalha(q.value(0), TipoCampo(q.record().field(0)), regra.toString()), c.falha);
    }
}

// What the shipped rules do not exercise: an unreadable bound reads as 0,
// and columns of other kinds fail only when null.
TEST_F(Pendencias, RegrasSemCampoNoModelo) {
    EXPECT_TRUE(CampoFalha(QVariant(-1), TipoCampoPendencia::Inteiro, QStringLiteral(">=x")));
    EXPECT_FALSE(CampoFalha(QVariant(0), TipoCampoPendencia::Inteiro, QStringLiteral(">=x")));
    EXPECT_FALSE(CampoFalha(QVariant(0), TipoCampoPendencia::Inteiro, QStringLiteral("Nulo pode")));
    EXPECT_TRUE(CampoFalha(QVariant(0), TipoCampoPendencia::Inteiro, QString()));
    EXPECT_FALSE(CampoFalha(QVariant(QDateTime(QDate(1800, 1, 1), QTime())), TipoCampoPendencia::Outro, QString()));
    EXPECT_TRUE(CampoFalha(QVariant(QMetaType::fromType<QDateTime>()), TipoCampoPendencia::Outro, QString()));
    QSqlQuery q = executar(db(), "select cast(1 as bigint), cast(1.5 as double precision), current_timestamp, "
                                 "cast(1.5 as numeric(9, 2)), cast(1 as smallint) from rdb$database");
    const QSqlRecord r = q.record();
    EXPECT_EQ(TipoCampo(r.field(0)), TipoCampoPendencia::Outro);
    EXPECT_EQ(TipoCampo(r.field(1)), TipoCampoPendencia::Outro);
    EXPECT_EQ(TipoCampo(r.field(2)), TipoCampoPendencia::Outro);
    EXPECT_EQ(TipoCampo(r.field(3)), TipoCampoPendencia::Decimal);
    EXPECT_EQ(TipoCampo(r.field(4)), TipoCampoPendencia::Inteiro);
}

// The whole check on the template's company runs every table's query; a
// failing field becomes a line with its place and the record's code.
TEST_F(Pendencias, LinhaDeCampoComLocalECodigo) {
    exec("update empresas set esocial_ind_coop = 4 where id_empresa = 1");
    exec("update fo_funcionarios set funcmucod = 0, funmat = '0042' where id_funcionario = 2");
    AnalisePendencias a = analise();
    QStringList progresso;
    a.aoAnalisar = [&](const QString& t) { progresso << t; };
    const ResultadoPendencias r = a.Analisar(empresas());
    ASSERT_TRUE(r.completa) << r.motivo.toStdString();
    const auto coop = std::find_if(r.linhas.begin(), r.linhas.end(), [](const LinhaPendencia& l) {
        return l.Descricao == QStringLiteral(" (1) Cooperativa");
    });
    ASSERT_NE(coop, r.linhas.end());
    EXPECT_EQ(coop->tabela, "EMPRESAS");
    EXPECT_EQ(coop->id, 1);
    EXPECT_EQ(coop->Local, " Empresa->Dados");
    EXPECT_EQ(coop->Empresa, escalar("select cod_emp || ' - ' || nome from empresas where id_empresa = 1").toString());
    // The employee by matrícula and name, never by his internal key; the
    // line keeps the failing column for the screen to open on.
    const QString nome = escalar("select trim(funnom) from fo_funcionarios where id_funcionario = 2").toString();
    EXPECT_TRUE(descricoes(r, "FO_FUNCIONARIOS").contains(" Matrícula 0042 - " + nome + ": Cidade"))
        << descricoes(r, "FO_FUNCIONARIOS").join('|').toStdString();
    for (const LinhaPendencia& l : r.linhas) {
        EXPECT_FALSE(l.Descricao.startsWith(" (2) ")) << l.Descricao.toStdString();
        if (l.tabela == "FO_FUNCIONARIOS" && l.Descricao.endsWith(": Cidade")) {
            EXPECT_EQ(l.campo, "FUNCMUCOD");
        }
    }
    for (int i = 0; i < r.linhas.size(); ++i) EXPECT_EQ(r.linhas[i].ordem, i + 1);
    EXPECT_TRUE(progresso.contains("Aguarde analisando...Funcionários"));
    EXPECT_TRUE(progresso.contains("Aguarde analisando...Funcionários(2)"));
}

// An employee without department, function and schedule at the company's
// start gets three lines on the employee registry; the others get none.
TEST_F(Pendencias, FuncionarioSemDepartamentoFuncaoEHorario) {
    exec("update fo_funcionarios set funmat = '0007' where id_funcionario = 1");
    exec("delete from fo_f_departamento where id_funcionario = 1");
    exec("delete from fo_f_funcao where id_funcionario = 1");
    exec("delete from fo_f_horario_grade where id_funcionario = 1");
    const ResultadoPendencias r = analise().Analisar(empresas());
    ASSERT_TRUE(r.completa) << r.motivo.toStdString();
    QStringList extras;
    for (const LinhaPendencia& l : r.linhas)
        if (l.Local == " Cadastro Funcionário") {
            extras << l.Descricao;
            EXPECT_EQ(l.tabela, "FO_FUNCIONARIOS");
            EXPECT_EQ(l.id, 1);
        }
    const QString quem = " Matrícula 0007 - " + escalar("select trim(funnom) from fo_funcionarios where id_funcionario = 1").toString();
    EXPECT_EQ(extras, (QStringList{quem + ": Departamento", quem + ": Função", quem + ": Turno/Horário"}));
}

// A dependant's failing field names the employee he belongs to (without a
// matrícula, by name alone), with the column kept.
TEST_F(Pendencias, DependenteNomeiaOFuncionario) {
    exec("update fo_funcionarios set funmat = null where id_funcionario = 1");
    exec("update fo_funcionarios_dep set fdpcon = 9 where id_funcionario = 1");
    exec("insert into fo_funcionarios_dep (id_funcionario, fdpnum, fdpnom, fdpsex, fdpnct, fdppar, fdpcon, fdpins, fdpirf) "
         "values (1, 99, 'FILHA', 'F', date '2015-06-01', 3, 9, 0, 0)");
    const ResultadoPendencias r = analise().Analisar(empresas());
    ASSERT_TRUE(r.completa) << r.motivo.toStdString();
    const QString nome = escalar("select trim(funnom) from fo_funcionarios where id_funcionario = 1").toString();
    const QStringList deps = descricoes(r, "FO_FUNCIONARIOS_DEP");
    EXPECT_TRUE(deps.contains(" " + nome + " (sem matrícula): Condição")) << deps.join('|').toStdString();
    for (const QString& d : deps) EXPECT_FALSE(d.startsWith(" (1) ")) << d.toStdString();
    int condicoes = 0;
    for (const LinhaPendencia& l : r.linhas)
        if (l.tabela == "FO_FUNCIONARIOS_DEP" && l.campo == "FDPCON") {
            EXPECT_EQ(l.id, 1);
            ++condicoes;
        }
    EXPECT_GE(condicoes, 1);
}

// The send pass's run stops at the first table with issues: a failing
// company row leaves the establishments unread and the stage reports ER.
TEST_F(Pendencias, ExecucaoInvisivelParaNaPrimeiraTabela) {
    exec("update empresas set esocial_ind_coop = 4 where id_empresa = 1");
    exec("update filiais set perc_fap = null where id_filial = 1");

    const ResultadoPendencias visivel = analise().Analisar(empresas());
    ASSERT_TRUE(tabelas(visivel).contains("FILIAIS"));

    AnalisePendencias a = analise();
    a.externo = true;
    const ResultadoPendencias invisivel = a.Analisar(empresas());
    EXPECT_TRUE(invisivel.completa);
    EXPECT_EQ(tabelas(invisivel), QStringList{"EMPRESAS"});

    AnalisePendencias envio = analise();
    // The S0000 row says why the company is held back: where, what, and how
    // many more.
    QString motivo;
    EXPECT_EQ(StatusPendenciasEnvio(envio, 1, &motivo), std::optional<QString>("ER"));
    const LinhaPendencia& primeira = invisivel.linhas.first();
    EXPECT_TRUE(motivo.startsWith("Cadastro incompleto para o e-Social: " + primeira.Local.trimmed() + ": " +
                                  primeira.Descricao.trimmed()))
        << motivo.toStdString();
    if (invisivel.linhas.size() > 1) {
        EXPECT_TRUE(motivo.contains(QStringLiteral("(e mais %1 pend").arg(invisivel.linhas.size() - 1)))
            << motivo.toStdString();
    }
    EXPECT_TRUE(motivo.endsWith("baixe este registro para enviar a empresa.")) << motivo.toStdString();
    // A company switched off meanwhile was not checked: no status at all.
    exec("update empresas set emp_ativa_esocial = 0 where id_empresa = 1");
    EXPECT_EQ(StatusPendenciasEnvio(envio, 1), std::nullopt);
}

// The active employees are those of the injected day: one admitted in
// December is checked in December, not in November.
TEST_F(Pendencias, DiaDoRelogioInjetado) {
    exec("update fo_funcionarios set funadm = date '2026-12-15', funcmucod = 0, funmat = '0042' "
         "where id_funcionario = 2");
    const QString linha =
        " Matrícula 0042 - " + escalar("select trim(funnom) from fo_funcionarios where id_funcionario = 2").toString() +
        ": Cidade";
    const auto cidade = [&](QDate dia) {
        AnalisePendencias a = analise();
        a.hoje = [dia] { return dia; };
        return descricoes(a.Analisar(empresas()), "FO_FUNCIONARIOS").contains(linha);
    };
    EXPECT_FALSE(cidade(QDate(2026, 11, 4)));
    EXPECT_TRUE(cidade(QDate(2026, 12, 4)));
}

// A check that cannot complete never reads as "nothing pending": the schema
// folder missing where it cannot be created, or a rule naming a table that
// is not a plain identifier. The send pass writes no status then.
TEST_F(Pendencias, VerificacaoIncompleta) {
    // The parent of the folder is a file: not even root creates it.
    QFile bloqueio(schemas.path() + "/arquivo");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    QDir().mkpath(schemas.path() + "/origem");
    QFile xsd(schemas.path() + "/origem/evtAdmissao.xsd");
    ASSERT_TRUE(xsd.open(QIODevice::WriteOnly));
    xsd.write("<schema/>");
    xsd.close();

    AnalisePendencias semPasta = analise();
    semPasta.pastaSchemas = (schemas.path() + "/arquivo/Schemas/v2_04_02/").toStdString();
    semPasta.origemSchemas = (schemas.path() + "/origem/").toStdString();
    const ResultadoPendencias r = semPasta.Analisar(empresas());
    EXPECT_FALSE(r.completa);
    EXPECT_TRUE(r.linhas.isEmpty());
    EXPECT_FALSE(r.semPendencias());
    EXPECT_FALSE(r.motivo.isEmpty());
    gLinhas.clear();
    gAnterior = qInstallMessageHandler(guardaLinha);
    EXPECT_EQ(StatusPendenciasEnvio(semPasta, 1), std::nullopt);
    qInstallMessageHandler(gAnterior);
    ASSERT_EQ(gLinhas.size(), 1);
    EXPECT_TRUE(gLinhas[0].startsWith("Empresa 1, pendências: Verificação de pendências incompleta; a empresa fica "
                                      "para a próxima passagem: "))
        << gLinhas[0].toStdString();

    // A missing folder that can be created is filled from the copy.
    AnalisePendencias criada = analise();
    criada.pastaSchemas = (schemas.path() + "/nova/v2_04_02/").toStdString();
    criada.origemSchemas = semPasta.origemSchemas;
    EXPECT_TRUE(criada.Analisar(empresas()).completa);
    EXPECT_TRUE(QFile::exists(schemas.path() + "/nova/v2_04_02/evtAdmissao-v02_04_02.xsd"));

    exec("insert into log_es_tabelas (id_log_es_tabelas, tabela, log, campo_id, campo_key) "
         "values (900, 'AAA; DELETE', 0, 'ID', 'ID')");
    exec("insert into log_es_campos (id_log_es_campos, id_log_es_tabelas, campo, nome_usuario, local, obrigatorio, "
         "log) values (9000, 900, 'X', 'X', 'X', 1, 0)");
    const ResultadoPendencias nome = analise().Analisar(empresas());
    EXPECT_FALSE(nome.completa);
    EXPECT_TRUE(nome.motivo.contains("AAA; DELETE"));
}

// The colour band follows the count of companies with a failing field:
// the first and third get 1, the second 0; a company without issues does
// not move it. The line numbers run across the companies.
TEST_F(Pendencias, FaixasDeCorPorEmpresa) {
    exec("update empresas set esocial_ind_coop = 4 where id_empresa = 1");
    QList<EmpresaPendencia> lista;
    const EmpresaPendencia modelo = empresas().value(0);
    for (const char* nome : {"A", "sem registros", "B", "C"}) {
        EmpresaPendencia e = modelo;
        e.nome = QString::fromLatin1(nome);
        if (e.nome == "sem registros") e.id = 999;
        lista << e;
    }
    AnalisePendencias a = analise();
    a.externo = true;  // one table each keeps the fixture small
    const ResultadoPendencias r = a.Analisar(lista);
    ASSERT_TRUE(r.completa) << r.motivo.toStdString();
    QMap<QString, QSet<int>> cores;
    for (const LinhaPendencia& l : r.linhas) cores[l.Empresa].insert(l.Cor);
    EXPECT_EQ(cores.value("A"), QSet<int>{1});
    EXPECT_FALSE(cores.contains("sem registros"));
    EXPECT_EQ(cores.value("B"), QSet<int>{0});
    EXPECT_EQ(cores.value("C"), QSet<int>{1});
    for (int i = 0; i < r.linhas.size(); ++i) EXPECT_EQ(r.linhas[i].ordem, i + 1);
}

// The check's list of active employees walks every establishment of the
// company and leaves out a self-employed worker (category 701) inactivated
// by a leave of reason 99 that covers the month's first day.
TEST_F(Pendencias, AtivosDaEmpresaEmDoisEstabelecimentos) {
    const auto ativos = [&] {
        QSqlQuery q =
            executar(db(), "select out_id_funcionario from fo_funcionarios_ativos_emp(1, date '2026-11-04', 0, 1)");
        QList<int> ids;
        while (q.next()) ids << q.value(0).toInt();
        return ids;
    };
    const qsizetype antes = ativos().size();
    ASSERT_GE(antes, 5);
    exec("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf, ativa) "
         "values (2, 1, 2, 'Filial dois', 1, '11.222.333/0001-81', 1)");
    exec("update fo_funcionarios set id_filial = 2 where id_funcionario in (3, 4)");
    exec("update fo_funcionarios set funcat = '701' where id_funcionario in (4, 5)");
    // Employee 4's leave covers 01/11/2026; employee 5's began after it.
    exec("insert into fo_funcionarios_afast (id_funcionario, afaini, afafim, afamot) "
         "values (4, date '2026-10-20', null, 99)");
    exec("insert into fo_funcionarios_afast (id_funcionario, afaini, afafim, afamot) "
         "values (5, date '2026-11-02', null, 99)");
    const QList<int> ids = ativos();
    EXPECT_TRUE(ids.contains(3));   // the second establishment is read
    EXPECT_FALSE(ids.contains(4));  // 701 on leave 99 at the first day
    EXPECT_TRUE(ids.contains(5));
    EXPECT_EQ(ids.size(), antes - 1);
}

}  // namespace
