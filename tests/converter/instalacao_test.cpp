// The run as "Importar" does it: connections, the template install behind
// the replace-or-import question, and the staging database's forms.
#include "backup_firebird.h"
#include "conversor.h"
#include "qx_teste.h"

#include "banco.h"
#include "mensagens.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zorv;
using namespace zorv::mudalor;
using namespace zorv::teste;

namespace {

// The company that establishment A becomes. Finding it in the payroll database shows that the
// import itself ran, whatever happened to the file before.
const QString kAlfa = QStringLiteral("Alfa Comércio de Materiais de Construção Ltda");
// Written over the name of company 1, it tells the old database from a freshly restored template,
// which is otherwise alike.
const QString kMarca = QStringLiteral("BANCO ANTIGO");

// The converter is driven from outside, through opcoes_ alone: a connection file, the staging
// database and the template backup. Helpers that open the payroll database close it again, because
// a connection left open changes how a run ends.
class InstalacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        garanteAplicacao();
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("dados")));
        // Just the folder and the path exist after this; the payroll database is absent until a
        // test calls criaBancoAntigo().
        banco_ = dir_.filePath(QStringLiteral("dados/corvanta.fdb"));
        opcoes_ = {gravaFbCon(dir_.path(), banco_), dir_.filePath(QStringLiteral("QX_IMPORTACAO.FDB")),
                   caminhoModeloFbk()};
    }

    // A payroll database with a mark the template does not hold.
    void criaBancoAntigo() {
        ASSERT_FALSE(copiaTemplate(dir_.filePath(QStringLiteral("dados"))).isEmpty());
        abrirBanco(banco_, QStringLiteral("antigo"));
        executar(QSqlDatabase::database(QStringLiteral("antigo"), false),
                 QStringLiteral("update EMPRESAS set NOME = ? where COD_EMP = 1"), {kMarca});
        // Must be closed before the run, since replacing is refused while another connection is
        // open.
        fecharBanco(QStringLiteral("antigo"));
    }

    bool roda(bool resposta) {
        GravadorDeMensagens g;
        // The prepared answer to the replace-or-import question: true is "Sim", replace, and false
        // is "Não", import into what is there.
        g->respostas = {resposta};
        AvisosImportacao a;
        a.rotulo = [this](const QString& t) { rotulo_ = t; };
        a.erro = [this](const QString& t) { erros_ << t; };
        const bool ok = ConversorMudalor(opcoes_, a).executar();
        // Copied out while the recorder still exists; g ends with this function.
        mensagens_ = g->registros;
        return ok;
    }

    // A value of the payroll database, opened after the run.
    QVariant valor(const QString& banco, const QString& sql) {
        abrirBanco(banco, QStringLiteral("conferencia"));
        QVariant v;
        {
            // The inner block destroys the query before the connection is closed. Qt warns about,
            // and may break, queries that outlive their connection.
            QSqlQuery q = executar(QSqlDatabase::database(QStringLiteral("conferencia"), false), sql);
            if (q.next()) v = q.value(0);
        }
        fecharBanco(QStringLiteral("conferencia"));
        return v;
    }
    // The asterisk stands for the date part of the name, so the tests can count copies without
    // knowing when the run took place.
    QStringList copias() const {
        return QDir(dir_.filePath(QStringLiteral("dados"))).entryList({QStringLiteral("corvanta-*-antes-Mudalor.fbk")});
    }
    bool perguntou() const {
        for (const auto& m : mensagens_)
            if (m.titulo == QStringLiteral("IMPORTAÇÃO...")) return true;
        return false;
    }

    QTemporaryDir dir_;
    QString banco_;
    OpcoesMudalor opcoes_;
    QString rotulo_;
    QStringList erros_;
    std::vector<MensageiroGravador::Registro> mensagens_;
};

TEST_F(InstalacaoTest, SimOuNaoComOBancoPresenteOuAusente) {
    struct Caso {
        // copia says whether a dated backup must appear, marcaFica whether the old mark must
        // survive.
        bool sim, existe, copia, marcaFica;
    };
    // Only "Sim" with a database present makes a copy and loses the mark. With no database, both
    // answers install the template, so there is nothing to copy and no mark to keep.
    const Caso casos[] = {
        {true, true, true, false},
        {false, true, false, true},
        {true, false, false, false},
        {false, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << "sim=" << c.sim << " existe=" << c.existe);
        // The four cases share one folder, so the database and the dated copy of the previous case
        // are removed; a leftover copy would be counted again.
        for (const QString& f : QDir(dir_.filePath(QStringLiteral("dados"))).entryList(QDir::Files))
            QFile::remove(dir_.filePath(QStringLiteral("dados/") + f));
        QFile::remove(opcoes_.bancoQx);
        criaBancoQx(opcoes_.bancoQx, QStringLiteral("A"));
        if (c.existe) criaBancoAntigo();

        EXPECT_TRUE(roda(c.sim)) << rotulo_.toStdString() << erros_.join('\n').toStdString();
        EXPECT_EQ(rotulo_, QStringLiteral("Sucesso ao importar !"));
        ASSERT_FALSE(mensagens_.empty());
        EXPECT_EQ(mensagens_[0].titulo, QStringLiteral("IMPORTAÇÃO..."));
        EXPECT_EQ(mensagens_[0].texto, QStringLiteral("SIM - SUBSTITUIR BANCO ORIGINAL \r\r OU \r\rNÃO - IMPORTAR POR CIMA"));
        EXPECT_EQ(mensagens_[0].icone, IconeMensagem::Atencao);
        // The question is the single message, even with no database to replace; success is
        // reported through the label alone.
        EXPECT_EQ(mensagens_.size(), 1u);
        EXPECT_EQ(copias().size(), c.copia ? 1 : 0);
        // Compares two booleans, so the mark is checked both ways: it must be there when marcaFica
        // is true and gone when it is false.
        EXPECT_EQ(valor(banco_, QStringLiteral("select NOME from EMPRESAS where COD_EMP = 1")).toString() == kMarca,
                  c.marcaFica);
        EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from EMPRESAS where NOME = '%1'").arg(kAlfa)).toInt(), 1);
    }
}

TEST_F(InstalacaoTest, SubstituirGuardaOBancoAntigoNumaCopiaDatada) {
    criaBancoQx(opcoes_.bancoQx, QStringLiteral(""));
    criaBancoAntigo();
    // Read before the run, because afterwards banco_ holds the template and the old numbers can be
    // found only in the copy.
    const int empresasAntigas = valor(banco_, QStringLiteral("select count(*) from EMPRESAS")).toInt();
    const int rubricasAntigas = valor(banco_, QStringLiteral("select count(*) from FO_EVENTOS")).toInt();
    ASSERT_TRUE(roda(true)) << erros_.join('\n').toStdString();

    const QStringList c = copias();
    ASSERT_EQ(c.size(), 1);
    // The copy comes back with gbak, holding the old rows.
    const QString restaurado = dir_.filePath(QStringLiteral("restaurado.fdb"));
    QProcess gbak;
    // With -c, gbak builds a new database from the backup. It goes to a separate path, so the old
    // and the new database can be compared side by side.
    gbak.start(QStringLiteral(ZORV_GBAK),
               {QStringLiteral("-c"), dir_.filePath(QStringLiteral("dados/") + c[0]), restaurado, QStringLiteral("-user"),
                QStringLiteral("SYSDBA"), QStringLiteral("-password"), QStringLiteral("masterkey")});
    // Waits up to two minutes; a timeout returns false and stops the test before the exit code is
    // read.
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
    EXPECT_EQ(valor(restaurado, QStringLiteral("select count(*) from EMPRESAS")).toInt(), empresasAntigas);
    EXPECT_EQ(valor(restaurado, QStringLiteral("select count(*) from FO_EVENTOS")).toInt(), rubricasAntigas);
    EXPECT_EQ(valor(restaurado, QStringLiteral("select NOME from EMPRESAS where COD_EMP = 1")).toString(), kMarca);
    // The new database is the template: the sample company, no old mark.
    EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from FILIAIS where CNPJ_CPF = '27.384.615/0001-15'")).toInt(), 1);
    EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from EMPRESAS where NOME = 'BANCO ANTIGO'")).toInt(), 0);
}

TEST_F(InstalacaoTest, SubstituirComOutraConexaoAbertaERecusado) {
    criaBancoQx(opcoes_.bancoQx, QStringLiteral("A"));
    criaBancoAntigo();
    // A second connection from this same process is enough to count as another user. It stays open
    // during the run and is closed before the checks.
    abrirBanco(banco_, QStringLiteral("outro_usuario"));
    EXPECT_FALSE(roda(true));
    fecharBanco(QStringLiteral("outro_usuario"));

    // The question comes first and the refusal second, so the connections are counted after "Sim".
    // The refusal comes before any copy is made, and it ends the run instead of falling back to an
    // import over the old data.
    ASSERT_EQ(mensagens_.size(), 2u);
    EXPECT_EQ(mensagens_[1].icone, IconeMensagem::Atencao);
    EXPECT_TRUE(mensagens_[1].texto.contains(QStringLiteral("1 outra(s) conexão(ões)"))) << mensagens_[1].texto.toStdString();
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(valor(banco_, QStringLiteral("select NOME from EMPRESAS where COD_EMP = 1")).toString(), kMarca);
    EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from EMPRESAS where NOME = '%1'").arg(kAlfa)).toInt(), 0);
}

TEST_F(InstalacaoTest, BancoPresoPorOutroProcessoNaoRodaNada) {
    criaBancoQx(opcoes_.bancoQx, QStringLiteral("A"));
    criaBancoAntigo();
    QProcess isql;
    // Here the file is held by another process, not by a second connection of this one, and the
    // run must stop earlier, before asking anything.
    isql.start(QStringLiteral(ZORV_ISQL),
               {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-password"), QStringLiteral("masterkey"),
                banco_});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("select 'pronto' from rdb$database;\n");
    QByteArray saida;
    // A started process has not necessarily opened the database yet. The query's answer proves
    // that it has, so the loop waits for it, at most 300 times 100 ms, about 30 seconds.
    for (int i = 0; i < 300 && !saida.contains("pronto"); ++i) {
        isql.waitForReadyRead(100);
        saida += isql.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("pronto")) << saida.toStdString() << isql.readAllStandardError().toStdString();

    EXPECT_FALSE(roda(true));
    // isql is ended only after the run, which needs the file held throughout, and before valor()
    // opens the same file below.
    isql.write("quit;\n");
    isql.closeWriteChannel();
    isql.waitForFinished(10000);

    EXPECT_FALSE(perguntou());
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].icone, IconeMensagem::Erro);
    EXPECT_TRUE(mensagens_[0].texto.contains(QStringLiteral("em uso"))) << mensagens_[0].texto.toStdString();
    EXPECT_TRUE(copias().isEmpty());
    EXPECT_EQ(valor(banco_, QStringLiteral("select NOME from EMPRESAS where COD_EMP = 1")).toString(), kMarca);
    EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from EMPRESAS where NOME = '%1'").arg(kAlfa)).toInt(), 0);
}

TEST_F(InstalacaoTest, BancoQxEntregueComoBackupImportaIgual) {
    const QString fdb = dir_.filePath(QStringLiteral("qx_original.fdb"));
    criaBancoQx(fdb, QStringLiteral("AB"));
    const QString fbk = dir_.filePath(QStringLiteral("QX_IMPORTACAO.fbk"));
    BackupFirebird(ParametrosBanco{fdb.toStdString()}).backup(fbk.toStdString());
    // With the original gone, the backup is the only source left, so a successful run must have
    // read the .fbk.
    QFile::remove(fdb);
    criaBancoAntigo();
    opcoes_.bancoQx = fbk;
    ASSERT_TRUE(roda(false)) << erros_.join('\n').toStdString();
    EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from EMPRESAS where NOME = '%1'").arg(kAlfa)).toInt(), 1);
    EXPECT_EQ(valor(banco_, QStringLiteral("select count(*) from FILIAIS where CNPJ_CPF = '123.456.789-09'")).toInt(), 1);
}

TEST_F(InstalacaoTest, SemOBancoQxNadaAcontece) {
    criaBancoAntigo();
    // "Sim" is prepared but never used: the staging database is checked before the question, so
    // the old database is still intact afterwards.
    EXPECT_FALSE(roda(true));
    EXPECT_FALSE(perguntou());
    ASSERT_EQ(mensagens_.size(), 1u);
    EXPECT_EQ(mensagens_[0].texto, QStringLiteral("Erro ao conectar no banco QX_IMPORTACAO.FDB! Verifique se ele esta na "
                                                  "mesma pasta onde esta executando o conversor."));
    EXPECT_EQ(valor(banco_, QStringLiteral("select NOME from EMPRESAS where COD_EMP = 1")).toString(), kMarca);
    EXPECT_NE(rotulo_, QStringLiteral("Sucesso ao importar !"));
}

TEST_F(InstalacaoTest, PastaDoBancoInexistenteNaoCriaNada) {
    // The database's folder does not exist: the template cannot be
    // restored there, and nothing is imported.
    criaBancoQx(opcoes_.bancoQx, QStringLiteral("A"));
    banco_ = dir_.filePath(QStringLiteral("nao_existe/corvanta.fdb"));
    // SetUp wrote the earlier path into the connection file, so changing banco_ is not enough; the
    // file has to be written again for the converter to see the new path.
    opcoes_.arquivoConexao = gravaFbCon(dir_.path(), banco_);
    EXPECT_FALSE(roda(false));
    // The question still comes first; the second message is the failed installation, and it must
    // name the path that could not be created.
    ASSERT_EQ(mensagens_.size(), 2u);
    EXPECT_EQ(mensagens_[1].icone, IconeMensagem::Erro);
    EXPECT_TRUE(mensagens_[1].texto.contains(banco_)) << mensagens_[1].texto.toStdString();
    EXPECT_FALSE(QFile::exists(banco_));
}

}  // namespace
