// The run of Plenvik on private copies of the template: the rubric file,
// the month turns since the first admission, the values and flags, the
// identity card's state, the backup and the start check.
#include "plenvik_teste.h"

#include "mensagens.h"
#include "moeda.h"

#include <QProcess>
#include <QSqlError>

using namespace zorv;
using namespace zorv::plenvik;
using namespace zorv::teste;

namespace {

SelecaoAjustes nada() {
    SelecaoAjustes s;
    s.incidencias = s.ferias = s.negativos = s.preliminar = s.ufRg = false;
    return s;
}

const QString kIndique = QStringLiteral("Indique o arquivo de VERBAS.DBF do sistema do DOS");
const QString kIncorreto =
    QStringLiteral("Arquivo incorreto! Indique o caminho do arquivo de VERBAS.DBF do sistema do DOS");

}  // namespace

class Ajustes : public AjustesTeste {
protected:
    // A second company, a copy of the sample one.
    void segundaEmpresa() {
        copiaLinha("EMPRESAS", "ID_EMPRESA", 1, {{"ID_EMPRESA", 2}, {"COD_EMP", 2}, {"NOME", "Segunda Empresa Ltda"}});
    }
    // A model rubric and its copies in companies 1 and 2.
    void rubrica(int id, int codigo, const QString& nome, int raisAntes) {
        const QVariantMap muda = {{"ID_FO_EVENTOS", 90000 + id}, {"PROCOD", codigo},  {"PRONOM", nome},
                                  {"PROIRF", 5},                 {"PROIAP", 5},       {"PROFGT", 5},
                                  {"CODRESCISAO", 99},           {"PROPCT", "1.23"}, {"PRORAI", raisAntes}};
        const int modelo = escalar("SELECT ID_FO_EVENTOS FROM FO_EVENTOS_CAD_MODELO WHERE PROCOD = 899").toInt();
        copiaLinha("FO_EVENTOS_CAD_MODELO", "ID_FO_EVENTOS", modelo, muda);
        const int daEmpresa = escalar("SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE PROCOD = 899 AND ID_EMPRESA = 1").toInt();
        for (int empresa : {1, 2}) {
            QVariantMap m = muda;
            m["ID_FO_EVENTOS"] = 90000 + id + 1000 * empresa;
            m["ID_EMPRESA"] = empresa;
            copiaLinha("FO_EVENTOS", "ID_FO_EVENTOS", daEmpresa, m);
        }
    }
    // An employee of the establishment, copied from the sample's first one.
    int funcionario(int id, int filial, QDate admissao) {
        const int modelo = escalar("SELECT MIN(ID_FUNCIONARIO) FROM FO_FUNCIONARIOS").toInt();
        copiaLinha("FO_FUNCIONARIOS", "ID_FUNCIONARIO", modelo,
                   {{"ID_FUNCIONARIO", id}, {"ID_FILIAL", filial}, {"FUNADM", admissao}, {"FUNMAT", QString::number(id)}});
        return id;
    }
    void filial(int id) {
        copiaLinha("FILIAIS", "ID_FILIAL", 1, {{"ID_FILIAL", id}, {"COD_FILIAL", id}, {"NOME_FILIAL", QStringLiteral("Filial %1").arg(id)}});
    }
    // A calculated amount of the sample's first employee, filed under the
    // company given.
    void calculado(int id, int empresa, const char* valor) {
        exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
             "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR) SELECT ?, MIN(F.ID_FUNCIONARIO), "
             "899, 2017, ?, 1, (SELECT ID_FO_EVENTOS FROM FO_EVENTOS WHERE PROCOD = 899 AND ID_EMPRESA = 1), ?, 1, 0, "
             "30, ? FROM FO_FUNCIONARIOS F",
             {id, id, empresa, valor});
    }
    // Statements with ":" of their own (procedure bodies) go unprepared.
    void ddl(const QString& sql) {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    QString valor(int id) {
        return escalar("SELECT CAST(VALOR AS VARCHAR(20)) FROM FO_EVENTOS_CALCULADOS WHERE ID_EVENTOS_CALCULADOS = ?", {id})
            .toString();
    }
    // FO_SP_VIRADA_MES that records each call in its own transaction (so a
    // call that then fails is recorded too) and fails for May 2016.
    void registraViradas() {
        ddl("CREATE TABLE T_VIRADA (ORDEM INTEGER, ID_FILIAL INTEGER, MES INTEGER, ANO INTEGER)");
        ddl("CREATE SEQUENCE G_VIRADA");
        ddl("CREATE EXCEPTION E_VIRADA 'falha de teste'");
        ddl("CREATE OR ALTER PROCEDURE FO_SP_VIRADA_MES (IN_ID_FILIAL INTEGER, IN_MES INTEGER, IN_ANO INTEGER) AS "
             "BEGIN "
             "  IN AUTONOMOUS TRANSACTION DO "
             "    INSERT INTO T_VIRADA VALUES (NEXT VALUE FOR G_VIRADA, :IN_ID_FILIAL, :IN_MES, :IN_ANO); "
             "  IF (IN_MES = 5 AND IN_ANO = 2016) THEN EXCEPTION E_VIRADA; "
             "END");
    }
    QStringList viradas() {
        QSqlQuery q = executar(db(), "SELECT ID_FILIAL, MES, ANO FROM T_VIRADA ORDER BY ORDEM");
        QStringList r;
        while (q.next()) r << QStringLiteral("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
        return r;
    }
};

TEST_F(Ajustes, IncidenciasDasRubricasPeloArquivoDoDos) {
    segundaEmpresa();
    struct Caso {
        int codigo;
        QString noModelo;  // the model's (and companies') name
        LinhaVerbas dos;
        bool aplica;
        int irf, inss, fgts;
        const char* rescisao;
        const char* pct;
        int rais;
    };
    const std::vector<Caso> casos = {
        {480, "Gratificação", {"GRATIFICAÇÃO", "S", "N", "S", "N", "7", "50,00"}, true, 11, 0, 11, "7", "50.00", 0},
        {481, "D'ÁGUA", {"D'ÁGUA", "N", "S", "N", "S", "", ""}, true, 0, 11, 0, "-", "0.00", 1},
        {750, "Comissão ", {"COMISSÃO", "S", "S", "S", "S", "12", "10"}, true, 11, 11, 11, "12", "10.00", 1},
        {482, "Prêmio", {"PRÊMIO", "S", "S", "S", "S", "3", "1,5", true}, false, 0, 0, 0, "", "", 0},
        // the DOS field is a number: 0 is no field, "07" the field 7
        {483, "Aviso", {"AVISO", "S", "S", "S", "S", "0", "1,5"}, true, 11, 11, 11, "-", "1.50", 1},
        {484, "Ajuda", {"AJUDA", "S", "S", "S", "S", "07", ""}, true, 11, 11, 11, "7", "0.00", 1},
        {201, "Borda 201", {"BORDA 201", "S", "S", "S", "S", "3", "1,5"}, true, 11, 11, 11, "3", "1.50", 1},
        {499, "Borda 499", {"BORDA 499", "S", "S", "S", "S", "3", "1,5"}, true, 11, 11, 11, "3", "1.50", 1},
        {701, "Borda 701", {"BORDA 701", "S", "S", "S", "S", "3", "1,5"}, true, 11, 11, 11, "3", "1.50", 1},
        {898, "Borda 898", {"BORDA 898", "S", "S", "S", "S", "3", "1,5"}, true, 11, 11, 11, "3", "1.50", 1},
        {200, "Borda 200", {"BORDA 200", "S", "S", "S", "S", "3", "1,5"}, false, 0, 0, 0, "", "", 0},
        {500, "Borda 500", {"BORDA 500", "S", "S", "S", "S", "3", "1,5"}, false, 0, 0, 0, "", "", 0},
        {700, "Borda 700", {"BORDA 700", "S", "S", "S", "S", "3", "1,5"}, false, 0, 0, 0, "", "", 0},
        {150, "Fora da Faixa", {"FORA DA FAIXA", "S", "S", "S", "S", "3", "1,5"}, false, 0, 0, 0, "", "", 0},
    };
    std::vector<LinhaVerbas> linhas;
    for (size_t i = 0; i < casos.size(); ++i) {
        rubrica(int(i), casos[i].codigo, casos[i].noModelo, casos[i].aplica ? 1 - casos[i].rais : 0);
        linhas.push_back(casos[i].dos);
    }
    // A DOS rubric that the database does not know is passed over.
    linhas.push_back({"SEM CORRESPONDENTE", "S", "S", "S", "S", "1", "1"});
    const QString arquivo = pasta() + QStringLiteral("/dos/VERBAS.DBF");
    QDir().mkpath(pasta() + QStringLiteral("/dos"));
    EscreveVerbas(arquivo, linhas);

    GravadorDeMensagens g;
    SelecaoAjustes s = nada();
    s.incidencias = true;
    s.arquivoVerbas = arquivo;
    const ResultadoAjustes r = inicia().ajustar(s);
    EXPECT_TRUE(r.feitos[0]);
    EXPECT_TRUE(r.finalizado);
    EXPECT_TRUE(g->registros.empty()) << g->textos().front().toStdString();

    for (const Caso& c : casos) {
        for (const QString& tabela : {QStringLiteral("FO_EVENTOS_CAD_MODELO"), QStringLiteral("FO_EVENTOS")}) {
            QSqlQuery q = executar(db(),
                                   QStringLiteral("SELECT PROIRF, PROIAP, PROFGT, COALESCE(CODRESCISAO, '-'), "
                                                  "CAST(PROPCT AS VARCHAR(20)), PRORAI FROM %1 WHERE PROCOD = ?")
                                       .arg(tabela),
                                   {c.codigo});
            int linhasVistas = 0;
            while (q.next()) {
                ++linhasVistas;
                const std::string onde = tabela.toStdString() + " " + c.noModelo.toStdString();
                if (c.aplica) {
                    EXPECT_EQ(q.value(0).toInt(), c.irf) << onde;
                    EXPECT_EQ(q.value(1).toInt(), c.inss) << onde;
                    EXPECT_EQ(q.value(2).toInt(), c.fgts) << onde;
                    EXPECT_EQ(q.value(3).toString(), QString::fromLatin1(c.rescisao)) << onde;
                    EXPECT_EQ(q.value(4).toString(), QString::fromLatin1(c.pct)) << onde;
                    EXPECT_EQ(q.value(5).toInt(), c.rais) << onde;
                } else {
                    EXPECT_EQ(q.value(0).toInt(), 5) << onde;
                    EXPECT_EQ(q.value(3).toString(), QStringLiteral("99")) << onde;
                    EXPECT_EQ(q.value(4).toString(), QStringLiteral("1.23")) << onde;
                }
            }
            EXPECT_EQ(linhasVistas, tabela == QStringLiteral("FO_EVENTOS") ? 2 : 1) << c.codigo;
        }
    }
}

TEST_F(Ajustes, SemArquivoDeVerbasOAjusteParaDepoisDoBackup) {
    calculado(1, 1, "-50.00");
    QFile naoDbase(pasta() + QStringLiteral("/VERBAS.DBF"));
    ASSERT_TRUE(naoDbase.open(QIODevice::WriteOnly));
    naoDbase.write("isto não é uma tabela dBase\n");
    naoDbase.close();
    struct Caso {
        QString arquivo;
        QString mensagem;
    };
    const std::vector<Caso> casos = {{"", kIndique},
                                     {"   ", kIndique},
                                     {pasta() + "/nao/existe/VERBAS.DBF", kIncorreto},
                                     {naoDbase.fileName(), kIncorreto}};
    inicia();
    int segundo = 0;
    for (const Caso& c : casos) {
        plenvik_->relogio = [&segundo] { return QDateTime(QDate(2017, 6, 20), QTime(10, 0, segundo)); };
        ++segundo;
        GravadorDeMensagens g;
        QStringList status;
        SelecaoAjustes s;  // every box ticked
        s.arquivoVerbas = c.arquivo;
        const ResultadoAjustes r = plenvik_->ajustar(s);
        EXPECT_TRUE(r.backup);
        EXPECT_FALSE(r.finalizado);
        ASSERT_EQ(g->registros.size(), 1u) << c.arquivo.toStdString();
        EXPECT_EQ(g->registros[0].texto, c.mensagem);
        EXPECT_EQ(plenvik_->status(), QStringLiteral("Backup do banco feito!..."));
        EXPECT_TRUE(QFile::exists(plenvik_->arquivoBackup()));
    }
    // Nothing after the rubric file ran.
    EXPECT_EQ(valor(1), QStringLiteral("-50.00"));
}

TEST_F(Ajustes, ViradaDeMesDesdeAPrimeiraAdmissao) {
    registraViradas();
    filial(2);
    filial(3);  // without employees
    funcionario(9101, 2, QDate(2016, 1, 5));
    funcionario(9102, 2, QDate(2015, 3, 10));
    funcionario(9103, 2, QDate(1899, 12, 30));  // the empty date of older versions
    funcionario(9104, 1, QDate(2010, 1, 4));    // establishment 1 is never turned

    GravadorDeMensagens g;
    int mensagensAoFinalizar = -1;
    AvisosPlenvik avisos;
    avisos.status = [&](const QString& t) {
        if (t == QStringLiteral("Ajustes finalizados!")) mensagensAoFinalizar = int(g->registros.size());
    };
    SelecaoAjustes s = nada();
    s.ferias = true;
    const ResultadoAjustes r = inicia(QDateTime(QDate(2017, 6, 20), QTime(9, 0, 0)), avisos).ajustar(s);
    EXPECT_TRUE(r.feitos[1]);
    EXPECT_TRUE(r.finalizado);

    QStringList esperadas;
    for (int ano = 2015; ano <= 2017; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
            if (ano * 100 + mes >= 201503 && ano * 100 + mes <= 201706) esperadas << QStringLiteral("2:%1/%2").arg(mes).arg(ano);
    ASSERT_EQ(esperadas.size(), 28);
    EXPECT_EQ(viradas(), esperadas);
    // The failed month is told once, before the end; the later ones ran.
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(mensagensAoFinalizar, 1);
    EXPECT_TRUE(g->registros[0].texto.contains(QStringLiteral("Filial 2 - ID_FILIAL = 2, MES = 5, ANO = 2016")));
    EXPECT_FALSE(g->registros[0].texto.contains(QStringLiteral("MES = 6, ANO = 2016")));
}

TEST_F(Ajustes, CancelarParaEntreOsMeses) {
    registraViradas();
    filial(2);
    funcionario(9101, 2, QDate(2015, 3, 10));
    calculado(1, 1, "-50.00");
    bool cancelar = false;
    AvisosPlenvik avisos;
    avisos.status = [&](const QString& t) { cancelar = cancelar || t.endsWith(QStringLiteral("MES = 6, ANO = 2015")); };
    avisos.cancelado = [&] { return cancelar; };
    SelecaoAjustes s = nada();
    s.ferias = s.negativos = true;
    const ResultadoAjustes r = inicia(QDateTime(QDate(2017, 6, 20), QTime(9, 0, 0)), avisos).ajustar(s);
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(r.finalizado);
    EXPECT_FALSE(r.feitos[1]);
    EXPECT_EQ(viradas(), (QStringList{"2:3/2015", "2:4/2015", "2:5/2015", "2:6/2015"}));
    EXPECT_EQ(valor(1), QStringLiteral("-50.00"));
    EXPECT_NE(plenvik_->status(), QStringLiteral("Ajustes finalizados!"));
}

TEST_F(Ajustes, ValoresNegativosEFlagsDoESocial) {
    segundaEmpresa();
    calculado(1, 1, "-50.00");
    calculado(2, 2, "-50.00");
    calculado(3, 2, "30.25");
    calculado(4, 1, "-0.01");
    exec("UPDATE FO_FUNCIONARIOS SET ESOCIAL_PRELIMINAR = 1, ESOCIAL_QUALIF_CAD = NULL WHERE ID_FUNCIONARIO = "
         "(SELECT MIN(ID_FUNCIONARIO) FROM FO_FUNCIONARIOS)");
    exec("UPDATE FO_FUNCIONARIOS SET ESOCIAL_QUALIF_CAD = 1 WHERE ID_FUNCIONARIO = "
         "(SELECT MAX(ID_FUNCIONARIO) FROM FO_FUNCIONARIOS)");
    GravadorDeMensagens g;
    SelecaoAjustes s = nada();
    s.negativos = s.preliminar = true;
    const ResultadoAjustes r = inicia().ajustar(s);
    EXPECT_TRUE(r.feitos[2] && r.feitos[3] && r.finalizado);
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(valor(1), QStringLiteral("50.00"));
    EXPECT_EQ(valor(2), QStringLiteral("50.00"));
    EXPECT_EQ(valor(3), QStringLiteral("30.25"));
    EXPECT_EQ(valor(4), QStringLiteral("0.01"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ESOCIAL_PRELIMINAR IS DISTINCT FROM 0 "
                      "OR ESOCIAL_QUALIF_CAD IS DISTINCT FROM 0")
                  .toInt(),
              0);
}

TEST_F(Ajustes, UFDoRG) {
    struct Caso {
        QVariant oem, ufc, est, enc;
        QString esperado;
    };
    const QVariant nulo(QMetaType(QMetaType::QString));
    const std::vector<Caso> casos = {
        {"pr", "SP", "PR", nulo, "SP"},  // lower case is not a state
        {"", "", "RJ", nulo, "RJ"},
        {nulo, nulo, nulo, "BA", "BA"},
        {"XX", "", "", "", "PR"},
        {"P", "sp", "rj", "es", "PR"},
        {"MG", "SP", "RJ", "BA", "MG"},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const int id = funcionario(9200 + int(i), 1, QDate(2016, 1, 1));
        exec("UPDATE FO_FUNCIONARIOS SET FUNOEM = ?, FUNUFC = ?, FUNEST = ?, FUNENC = ? WHERE ID_FUNCIONARIO = ?",
             {casos[i].oem, casos[i].ufc, casos[i].est, casos[i].enc, id});
    }
    SelecaoAjustes s = nada();
    s.ufRg = true;
    EXPECT_TRUE(inicia().ajustar(s).feitos[4]);
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(escalar("SELECT TRIM(FUNOEM) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {9200 + int(i)}).toString(),
                  casos[i].esperado)
            << i;
    // The sample's employees: no issuing state, address in PR.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO < 9200 AND FUNOEM = 'PR'").toInt(), 12);
}

TEST_F(Ajustes, BackupDeCadaExecucao) {
    calculado(1, 1, "-50.00");
    const int antes = escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS").toInt();
    const int calculadosAntes = escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS").toInt();
    GravadorDeMensagens g;
    inicia(QDateTime(QDate(2017, 6, 20), QTime(14, 5, 9)));

    // Every box unticked: the backup and the end.
    ResultadoAjustes r = plenvik_->ajustar(nada());
    EXPECT_TRUE(r.backup && r.finalizado);
    EXPECT_TRUE(g->registros.empty());
    const QString backup = pasta() + QStringLiteral("/corvanta-14-05-09-BackupPlenvik.fbk");
    EXPECT_EQ(plenvik_->arquivoBackup(), backup);
    ASSERT_TRUE(QFile::exists(backup));

    // The same second again: the name is taken, the warning shows, and the
    // adjustments still run.
    SelecaoAjustes s = nada();
    s.negativos = true;
    r = plenvik_->ajustar(s);
    EXPECT_FALSE(r.backup);
    EXPECT_TRUE(r.feitos[2] && r.finalizado);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("#Atenção#\r\rNão foi possível fazer o backup do banco! \r\rAntes de dar ok faça isso para "
                             "garantir\r\rO banco esta localizado em: ") +
                  caminhoBanco());
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(valor(1), QStringLiteral("50.00"));

    // The first backup holds the database as it was before the run.
    const QString restaurado = pasta() + QStringLiteral("/restaurado.fdb");
    QProcess gbak;
    gbak.start(QStringLiteral(ZORV_GBAK), {"-c", "-user", "SYSDBA", "-password", "masterkey", backup, restaurado});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
    abrirBanco(restaurado, QStringLiteral("restaurado"));
    {
        QSqlDatabase r2 = QSqlDatabase::database(QStringLiteral("restaurado"));
        auto umValor = [&r2](const QString& sql) {
            QSqlQuery q = executar(r2, sql);
            return q.next() ? q.value(0).toString() : QString();
        };
        EXPECT_EQ(umValor("SELECT COUNT(*) FROM FO_FUNCIONARIOS").toInt(), antes);
        EXPECT_EQ(umValor("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS").toInt(), calculadosAntes);
        EXPECT_EQ(umValor("SELECT CAST(VALOR AS VARCHAR(20)) FROM FO_EVENTOS_CALCULADOS WHERE ID_EVENTOS_CALCULADOS = 1"),
                  QStringLiteral("-50.00"));
    }
    fecharBanco(QStringLiteral("restaurado"));
}

TEST_F(Ajustes, BackupNaPastaConfigurada) {
    const QString outra = pasta() + QStringLiteral("/copias");
    QDir().mkpath(outra);
    fecharBanco(nomeConexao());
    OpcoesPlenvik o = opcoes();
    o.pastaBackup = outra;
    Plenvik p(o);
    p.relogio = [] { return QDateTime(QDate(2017, 6, 20), QTime(23, 59, 1)); };
    ASSERT_EQ(p.iniciar(), Inicio::Pronto);
    EXPECT_TRUE(p.BackupBanco());
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/corvanta-23-59-01-BackupPlenvik.fbk")));
    EXPECT_EQ(p.status(), QStringLiteral("Backup do banco feito!..."));
}

// ---- Start check ---------------------------------------------------------------

TEST_F(Ajustes, FolhaEmExecucaoPeloNomeDoExecutavel) {
    struct Caso {
        const char* nome;
        bool recusa;
    };
    const std::vector<Caso> casos = {{"folha", true}, {"FOLHA", true}, {"Folha", true}, {"folha2", false}, {"sleep", false}};
    fecharBanco(nomeConexao());
    for (const Caso& c : casos) {
        // A process list holding only the child: what the tests of other
        // suites run meanwhile does not count.
        QTemporaryDir pastaProg, raiz;
        const QString exe = pastaProg.filePath(QString::fromLatin1(c.nome));
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), exe));
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess filho;
        filho.start(exe, {QStringLiteral("60")});
        ASSERT_TRUE(filho.waitForStarted());
        ASSERT_TRUE(QFile::link(QStringLiteral("/proc/%1").arg(filho.processId()),
                                raiz.filePath(QString::number(filho.processId()))));
        EXPECT_EQ(FolhaEmExecucao(raiz.path()), c.recusa) << c.nome;

        GravadorDeMensagens g;
        OpcoesPlenvik o = opcoes();
        o.raizProc = raiz.path();
        {
            Plenvik p(o);
            EXPECT_EQ(p.iniciar(), c.recusa ? Inicio::Recusado : Inicio::Pronto) << c.nome;
            EXPECT_EQ(p.conectado(), !c.recusa);
        }
        EXPECT_EQ(g->textos(), c.recusa ? std::vector<QString>{kFolhaEmExecucao} : std::vector<QString>{}) << c.nome;
        filho.kill();
        filho.waitForFinished();
    }
}

TEST_F(Ajustes, OutraConexaoNoBancoRecusaOInicio) {
    // The fixture's own attachment stands for a desktop elsewhere.
    GravadorDeMensagens g;
    {
        Plenvik p(opcoes());
        EXPECT_EQ(p.iniciar(), Inicio::Recusado);
        EXPECT_FALSE(p.conectado());
    }
    EXPECT_EQ(g->textos(), std::vector<QString>{kFolhaEmExecucao});
    fecharBanco(nomeConexao());

    // Another process holding the file.
    QProcess isql;
    isql.start(QStringLiteral(ZORV_ISQL), {"-user", "SYSDBA", "-password", "masterkey", caminhoBanco()});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select 'ligado' from rdb$database;\n");
    QByteArray saida;
    for (int i = 0; i < 300 && !saida.contains("ligado"); ++i) {
        isql.waitForReadyRead(100);
        saida += isql.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("ligado")) << saida.toStdString() << isql.readAllStandardError().toStdString();
    {
        GravadorDeMensagens g2;
        Plenvik p(opcoes());
        EXPECT_EQ(p.iniciar(), Inicio::Recusado);
        EXPECT_EQ(g2->textos(), std::vector<QString>{kFolhaEmExecucao});
    }
    isql.write("quit;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));

    // Alone again: it starts.
    GravadorDeMensagens g3;
    Plenvik p(opcoes());
    EXPECT_EQ(p.iniciar(), Inicio::Pronto);
    EXPECT_TRUE(g3->registros.empty());
}

TEST_F(Ajustes, BancoInacessivelDeixaAjustarDesligado) {
    fecharBanco(nomeConexao());
    OpcoesPlenvik o = opcoes();
    o.banco = pasta() + QStringLiteral("/outro/corvanta.fdb");
    GravadorDeMensagens g;
    Plenvik p(o);
    EXPECT_EQ(p.iniciar(), Inicio::SemConexao);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_TRUE(g->registros[0].texto.startsWith(
        QStringLiteral("Erro ao conectar no banco corvanta.fdb! \r\rVerifique se ele esta em %1 \r\rOu se por ventura o "
                       "sistema não esta aberto neste ou em outro computador")
            .arg(o.banco)))
        << g->registros[0].texto.toStdString();
}
