// The program updater, the report package updater and the eSocial schema
// updater against a private FTP server (tests/maintenance/servidor_ftp.py)
// and each test's copy of the template: the progress texts as pure
// functions, then the program swap in a temporary folder holding a copy of a
// small executable (never the test's own binary), the failures that must
// change nothing, the maker's signature (a test key), the package loaded
// into SI_RELATORIOS, and the schema package installed into a Documents
// folder of the test's own.
#include "assinatura.h"
#include "assinatura_teste.h"
#include "atualiza_relatorios.h"
#include "atualiza_schemas.h"
#include "atualizacao.h"
#include "atualizador_exe.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "fixture_servidor.h"
#include "frm_atualiza_esocial_schema.h"
#include "frm_atualiza_relatorios.h"
#include "frm_atualizador_exe.h"
#include "mensagens.h"
#include "parametros_cifrados.h"
#include "relatorios.h"
#include "servicos_manutencao_zorv.h"
#include "servidor_ftp.h"
#include "teste_base.h"
#include "teste_widgets.h"
#include "texto_ansi.h"
#include "transferencia_ftp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTimer>

#include <sys/stat.h>
#include <zip.h>

#include <list>
#include <optional>

using namespace zorv;
namespace te = zorv::textos_atualizador_exe;
namespace tr = zorv::textos_atualiza_relatorios;

namespace {

const QByteArray kChave = QByteArrayLiteral("k3y.atualiza");

QByteArray aleatorio(int n, char marca) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    b[0] = marca;
    return b;
}

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void grava(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// A zip of (name, content) entries.
QByteArray zipDe(const QList<QPair<QString, QByteArray>>& entradas) {
    QTemporaryDir d;
    const QByteArray caminho = QFile::encodeName(d.filePath("p.zip"));
    int erro = 0;
    zip_t* z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    std::list<QByteArray> guardados;
    for (const auto& [nome, conteudo] : entradas) {
        guardados.push_back(conteudo);
        zip_source_t* s = zip_source_buffer(z, guardados.back().constData(), guardados.back().size(), 0);
        zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    return le(d.filePath("p.zip"));
}

// A valid template (the XML the report host reads), told apart by its title.
QByteArray modelo(const QString& titulo) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<relatorio>\n  <bandas>\n    <titulo>\n"
            "      <texto largura=\"80\" altura=\"6\">" +
            titulo.toHtmlEscaped() + "</texto>\n    </titulo>\n  </bandas>\n</relatorio>\n")
        .toUtf8();
}

// The maker's key of these tests; installations trust its public half.
const teste::ChaveTeste& chaveTeste() {
    static const teste::ChaveTeste k;
    return k;
}

}  // namespace

// ---- Pure functions ---------------------------------------------------------

TEST(ProgressoTransferencia, TempoRestanteEVelocidade) {
    struct Caso {
        qint64 maximo, bytes;
        double velocidade;
        const char* tempo;
    } casos[] = {
        // 100 KB left at 5 KB/s: 20 s.
        {110 * 1024, 10 * 1024, 5.0, "Tempo restante:  0: 0:20"},
        // 3 725 KB left at 1 KB/s: 1 h 2 min 5 s.
        {3726 * 1024, 1024, 1.0, "Tempo restante:  1: 2: 5"},
        // 1 KB left at 3 KB/s: a third of a second, truncated.
        {2048, 1024, 3.0, "Tempo restante:  0: 0: 0"},
        // No speed yet: nothing.
        {2048, 0, 0.0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoTempoRestante(c.maximo, c.bytes, c.velocidade), QString::fromUtf8(c.tempo)) << c.tempo;
    EXPECT_EQ(TextoVelocidade(0), "0,00 KB/s");
    EXPECT_EQ(TextoVelocidade(1234.567), "1234,57 KB/s");

    ProgressoTransferencia p;
    QStringList paineis[2];
    qint64 maximo = -1, posicao = -1;
    p.painel = [&](int i, const QString& s) { paineis[i] << s; };
    p.barra = [&](qint64 m, qint64 b) {
        maximo = m;
        posicao = b;
    };
    // No size announced: the size query's answer is the maximum.
    p.bytesATransferir = 110 * 1024;
    p.Inicio(0);
    EXPECT_EQ(maximo, 110 * 1024);
    // 10 KB in 2 s: 5 KB/s, 20 s left.
    p.Progresso(10 * 1024, 2000);
    EXPECT_EQ(paineis[0].last(), "Tempo restante:  0: 0:20");
    EXPECT_EQ(paineis[1].last(), "5,00 KB/s");
    EXPECT_EQ(posicao, 10 * 1024);
    p.Fim();
    EXPECT_EQ(paineis[0].last(), "");
    EXPECT_EQ(paineis[1].last(), "");
    EXPECT_EQ(posicao, 0);
    EXPECT_EQ(p.bytesATransferir, 0);
    // An announced size wins over the size query.
    p.bytesATransferir = 10;
    p.Inicio(4096);
    EXPECT_EQ(maximo, 4096);
}

TEST(AtualizadorPrograma, ChaveDaVersaoPeloPrimeiroCaractere) {
    const QList<QPair<QString, QString>> casos{{"7.2.0", "Versao_Folha"},      {"1.0.3", "Versao_Gerenciador"},
                                               {"4.1.12", "Versao_Fiscal"},    {"6.1.3", "Versao_Contabil"},
                                               {"2.0.1", ""},                  {"", ""},
                                               {"v7.2", ""}};
    for (const auto& [versao, chave] : casos) EXPECT_EQ(ChaveVersaoSistema(versao), chave) << versao.toStdString();
}

// The maker signs with scripts/assina_pacote.sh (a key it makes with
// "openssl genpkey"); the updaters accept exactly that file's bytes under
// the public key line it prints, and nothing else.
TEST(Assinatura, ScriptAssinaEAInstalacaoConfere) {
    QTemporaryDir d;
    auto roda = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(d.path());
        p.start("bash", QStringList{ZORV_SCRIPT_ASSINA} + args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    };
    const QByteArray linha = roda({"--gera-chave", "maker.pem"}).trimmed();
    ASSERT_TRUE(linha.startsWith("CHAVE_PUBLICA=")) << linha.toStdString();
    // The line goes into Config.ini as it is.
    grava(d.filePath("Config.ini"), "[SUPORTE]\r\nCOMANDO=x\r\n[ATUALIZACAO]\r\nCHAVE=k\r\n" + linha + "\r\n");
    const QByteArray chave = ChavePublicaAtualizacao(d.path());
    ASSERT_EQ("CHAVE_PUBLICA=" + chave, linha);
    EXPECT_TRUE(ChavePublicaValida(chave));

    const QByteArray dados = aleatorio(5000, 'z');
    grava(d.filePath("relatorios.zip"), dados);
    EXPECT_EQ(roda({"maker.pem", "relatorios.zip"}).trimmed(), "relatorios.zip.sig");
    const QByteArray sig = le(d.filePath("relatorios.zip.sig"));
    ASSERT_EQ(sig.size(), kTamanhoAssinatura);
    EXPECT_TRUE(VerificaAssinaturaArquivo(d.filePath("relatorios.zip"), sig, chave));
    // The PEM text itself is accepted as the key.
    QProcess pem;
    pem.start("openssl", {"pkey", "-in", d.filePath("maker.pem"), "-pubout"});
    ASSERT_TRUE(pem.waitForFinished(30000));
    const QByteArray chavePem = pem.readAllStandardOutput();

    QByteArray alterado = dados;
    alterado[2500] = static_cast<char>(alterado[2500] ^ 1);
    const teste::ChaveTeste outra;
    const struct Caso {
        const char* nome;
        QByteArray dados, sig, chave;
        bool aceito;
    } casos[] = {
        {"assinado", dados, sig, chave, true},
        {"chave em PEM", dados, sig, chavePem, true},
        {"cortado", dados.left(4000), sig, chave, false},
        {"alterado", alterado, sig, chave, false},
        {"sem assinatura", dados, QByteArray(), chave, false},
        {"assinatura cortada", dados, sig.left(63), chave, false},
        {"assinado por outra chave", dados, outra.assina(dados), chave, false},
        {"outra chave instalada", dados, sig, outra.publica(), false},
        {"sem chave", dados, sig, QByteArray(), false},
        {"chave que não é chave", dados, sig, "MCowBQYDK2VwAyEA", false},
    };
    for (const Caso& c : casos) {
        QString motivo;
        EXPECT_EQ(VerificaAssinatura(c.dados, c.sig, c.chave, &motivo), c.aceito) << c.nome;
        EXPECT_EQ(motivo.isEmpty(), c.aceito) << c.nome;
    }
    EXPECT_FALSE(ChavePublicaValida("MCowBQYDK2VwAyEA"));
    EXPECT_TRUE(ChavePublicaAtualizacao(d.filePath("nao_existe")).isEmpty());

    // The program signed with its version: it verifies as that version
    // only.
    grava(d.filePath("folha"), dados);
    EXPECT_EQ(roda({"--versao", "7.4.1", "maker.pem", "folha"}).trimmed(), "folha.sig");
    const QByteArray sigPrograma = le(d.filePath("folha.sig"));
    EXPECT_TRUE(VerificaAssinaturaVersao("7.4.1", d.filePath("folha"), sigPrograma, chave));
    EXPECT_FALSE(VerificaAssinaturaVersao("7.4.0", d.filePath("folha"), sigPrograma, chave));
    EXPECT_FALSE(VerificaAssinaturaVersao("", d.filePath("folha"), sigPrograma, chave));
    EXPECT_FALSE(VerificaAssinaturaArquivo(d.filePath("folha"), sigPrograma, chave));

    // The schema package signed with its name and version, the version
    // written beside it.
    grava(d.filePath("v2_04_02.zip"), dados);
    EXPECT_EQ(roda({"--pacote", "2.4.10", "maker.pem", "v2_04_02.zip"}).trimmed(), "v2_04_02.zip.versao\nv2_04_02.zip.sig");
    EXPECT_EQ(le(d.filePath("v2_04_02.zip.versao")), "2.4.10\n");
    const QByteArray sigPacote = le(d.filePath("v2_04_02.zip.sig"));
    EXPECT_TRUE(VerificaAssinaturaPacote("v2_04_02.zip", "2.4.10", d.filePath("v2_04_02.zip"), sigPacote, chave));
    EXPECT_FALSE(VerificaAssinaturaPacote("v2_04_02.zip", "2.4.9", d.filePath("v2_04_02.zip"), sigPacote, chave));
    EXPECT_FALSE(VerificaAssinaturaPacote("relatorios.zip", "2.4.10", d.filePath("v2_04_02.zip"), sigPacote, chave));
    EXPECT_FALSE(VerificaAssinaturaArquivo(d.filePath("v2_04_02.zip"), sigPacote, chave));
}

// ---- Against the download server --------------------------------------------

class AtualizadoresTest : public teste::FixtureServidor<teste::ServidorFtp> {
protected:
    void SetUp() override {
        ExigeServidor();
        if (IsSkipped() || HasFatalFailure()) return;
        servidor_->normal();
        BancoTeste::SetUp();
        ASSERT_TRUE(programa_.isValid());
        ASSERT_TRUE(trabalho_.isValid());
    }

    // The download server's account, enciphered byte by byte as a
    // deployment writes it.
    // A file of the download server with its signature beside it.
    void gravaAssinado(const QString& relativo, const QByteArray& conteudo) {
        servidor_->grava(relativo, conteudo);
        servidor_->grava(relativo + ".sig", chaveTeste().assina(conteudo));
    }

    // The program as the maker publishes it: signed with the version the
    // version server announces for it.
    void gravaPrograma(const QByteArray& conteudo, const QString& versao) {
        servidor_->grava("downloads/zederare/folha", conteudo);
        servidor_->grava("downloads/zederare/folha.sig", chaveTeste().assina(MensagemVersao(versao, conteudo)));
    }

    void configura(const QString& host) {
        const QList<QPair<QString, QString>> valores{
            {"Ftp_Host", host}, {"Ftp_User", servidor_->usuario()}, {"Ftp_Pass", servidor_->senha()}, {"Ftp_Dir", "x"}};
        teste::GravaParametrosCifrados(dm().conexao(), kChave, valores);
    }

    // ---- the program updater ----
    QString local(const QString& nome) const { return programa_.path() + "/" + nome; }
    // The running program: a copy of a small executable.
    QByteArray instalaPrograma() {
        const QByteArray b = le("/bin/true");
        grava(local("folha"), b);
        QFile::setPermissions(local("folha"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return b;
    }
    struct Execucao {
        AtualizadorPrograma::Resultado resultado;
        int relatorios = 0, encerrou = 0;
        QString painelNosRelatorios;
    };
    void preparaPrograma(AtualizadorPrograma& a, Execucao& ex, const QString& versao, const QString& host) {
        a.pHost = host;
        a.pUserName = servidor_->usuario();
        a.pPassword = servidor_->senha();
        a.pDirFtp = te::kPastaProgramas;
        a.pArquivo = "folha";
        a.vVersao = versao;
        a.pasta = programa_.path();
        a.chavePublica = chaveTeste().publica();
        auto* painel0 = new QString;
        a.painel = [painel0](int p, const QString& s) {
            if (p == 0) *painel0 = s;
        };
        a.atualizaRelatorios = [&ex, painel0] {
            ++ex.relatorios;
            ex.painelNosRelatorios = *painel0;
        };
        a.encerra = [&ex] { ++ex.encerrou; };
        paineis_.reset(painel0);
    }
    Execucao atualizaPrograma(const QString& versao, const QString& host = {}) {
        TransferenciaFtp ftp;
        AtualizadorPrograma a(dm(), ftp);
        Execucao ex;
        preparaPrograma(a, ex, versao, host.isEmpty() ? servidor_->host() : host);
        ex.resultado = a.BotaoBaixar();
        EXPECT_FALSE(ftp.conectado());
        return ex;
    }
    QVariant versaoFolha() { return escalarDm("select VALOR from SI_PARAMETROS where PARAMETRO = 'Versao_Folha'"); }

    // ---- the report updater ----
    AtualizadorRelatorios::Resultado atualizaRelatorios(QStringList* log = nullptr,
                                                        const QByteArray& chavePublica = chaveTeste().publica()) {
        TransferenciaFtp ftp;
        AtualizadorRelatorios a(dm(), ftp);
        a.LeConfiguracao(kChave);
        a.pMostraForm = false;
        a.pastaTrabalho = pastaRelatorios();
        a.chavePublica = chavePublica;
        if (log) {
            a.registra = [log](const QString& s) { *log << s; };
            a.limpaLog = [log] { log->clear(); };
        }
        const auto r = a.Atualizar();
        EXPECT_FALSE(ftp.conectado());
        return r;
    }
    QString pastaRelatorios() const { return trabalho_.path() + "/corvanta/relatorios"; }
    // Every template row, in key order, to compare before and after.
    QStringList relatorios() {
        QStringList r;
        QSqlQuery q = executar(dm().conexao(), "select ID_RELATORIOS, NOME, MODELO, USUARIO, STREAM from SI_RELATORIOS "
                                               "order by ID_RELATORIOS");
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          QString::fromLatin1(q.value(4).toByteArray().toHex()));
        return r;
    }
    int linhas(const QString& nome) {
        return escalarDm("select count(*) from SI_RELATORIOS where NOME = ?", {nome}).toInt();
    }
    QByteArray corpo(const QString& nome) {
        return escalarDm("select STREAM from SI_RELATORIOS where NOME = ?", {nome}).toByteArray();
    }

    QTemporaryDir programa_, trabalho_;
    std::unique_ptr<QString> paineis_;
};

TEST_F(AtualizadoresTest, ProgramaTrocadoGuardandoOAnterior) {
    const QByteArray original = instalaPrograma();
    const QByteArray v1 = aleatorio(150000, '1'), v2 = aleatorio(120000, '2');
    gravaPrograma(v1, "7.2.0");
    servidor_->grava("downloads/zederare/dev pt-br.ini", "[Idioma]\r\nX=1\r\n");
    servidor_->remove("downloads/zederare/Cidades.ini");
    grava(local("Cidades.ini"), "cidades antigas");

    GravadorDeMensagens g;
    Execucao ex = atualizaPrograma("7.2.0");
    EXPECT_EQ(ex.resultado, AtualizadorPrograma::Resultado::Concluido);
    EXPECT_EQ(le(local("folha")), v1);
    EXPECT_EQ(le(local("anterior_folha")), original);
    EXPECT_FALSE(QFileInfo::exists(local("novo_folha")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(local("folha")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(le(local("dev pt-br.ini")), "[Idioma]\r\nX=1\r\n");
    // The missing "Cidades.ini" is reported, the one there stays, and the
    // update goes on.
    EXPECT_EQ(le(local("Cidades.ini")), "cidades antigas");
    ASSERT_EQ(g->registros.size(), 2u);
    EXPECT_EQ(g->registros[0].titulo, "Erro");
    EXPECT_TRUE(g->registros[0].texto.contains("\"Cidades.ini\"")) << g->registros[0].texto.toStdString();
    EXPECT_TRUE(g->registros[0].texto.contains("550")) << g->registros[0].texto.toStdString();
    EXPECT_EQ(g->registros[1], (MensageiroGravador::Registro{IconeMensagem::Informacao, "Aviso", te::kConcluida}));
    EXPECT_EQ(versaoFolha().toString(), "7.2.0");
    EXPECT_EQ(ex.relatorios, 1);
    EXPECT_EQ(ex.painelNosRelatorios, te::kAtualizandoRelatorios);
    EXPECT_EQ(*paineis_, "");
    EXPECT_EQ(ex.encerrou, 1);

    // A second update replaces the previous copy; a version of another
    // system ("2") records nothing.
    gravaPrograma(v2, "2.0.1");
    ex = atualizaPrograma("2.0.1");
    EXPECT_EQ(ex.resultado, AtualizadorPrograma::Resultado::Concluido);
    EXPECT_EQ(le(local("folha")), v2);
    EXPECT_EQ(le(local("anterior_folha")), v1);
    EXPECT_EQ(versaoFolha().toString(), "7.2.0");
    EXPECT_EQ(escalarDm("select count(*) from SI_PARAMETROS where PARAMETRO starting 'Versao_' and VALOR is not null "
                        "and PARAMETRO <> 'Versao_Folha' and PARAMETRO <> 'Versao_Banco'")
                  .toInt(),
              0);
}

TEST_F(AtualizadoresTest, ProgramaAusenteNoServidorNaoMexeEmNada) {
    const QByteArray original = instalaPrograma();
    servidor_->remove("downloads/zederare/folha");
    servidor_->grava("downloads/zederare/dev pt-br.ini", "a");
    servidor_->grava("downloads/zederare/Cidades.ini", "b");
    GravadorDeMensagens g;
    const Execucao ex = atualizaPrograma("7.3.0");
    EXPECT_EQ(ex.resultado, AtualizadorPrograma::Resultado::FalhaPrograma);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, "Erro");
    EXPECT_TRUE(g->registros[0].texto.contains("\"folha\"") && g->registros[0].texto.contains("550"))
        << g->registros[0].texto.toStdString();
    EXPECT_EQ(le(local("folha")), original);
    EXPECT_FALSE(QFileInfo::exists(local("anterior_folha")));
    EXPECT_FALSE(QFileInfo::exists(local("novo_folha")));
    EXPECT_EQ(versaoFolha().toString(), "7.1.14");
    EXPECT_EQ(ex.relatorios + ex.encerrou, 0);
}

// A cut transfer, a second press during a slowed one and a refused
// connection leave the program, its previous copy and the version alone.
TEST_F(AtualizadoresTest, FalhasNaoTrocamOPrograma) {
    enum class Caso { Cortado, SegundoClique, Recusado };
    for (const Caso caso : {Caso::Cortado, Caso::SegundoClique, Caso::Recusado}) {
        SCOPED_TRACE(static_cast<int>(caso));
        const QByteArray original = instalaPrograma();
        grava(local("anterior_folha"), "anterior");
        gravaPrograma(aleatorio(300000, 'n'), "7.3.0");
        servidor_->grava("downloads/zederare/dev pt-br.ini", "a");
        servidor_->grava("downloads/zederare/Cidades.ini", "b");
        servidor_->normal();
        GravadorDeMensagens g;
        if (caso == Caso::Cortado) {
            servidor_->corta(150000);
            const Execucao ex = atualizaPrograma("7.3.0");
            EXPECT_EQ(ex.resultado, AtualizadorPrograma::Resultado::FalhaPrograma);
            ASSERT_FALSE(g->registros.empty());
            EXPECT_EQ(g->registros[0].titulo, "Erro");
            EXPECT_TRUE(g->registros[0].texto.contains("\"folha\"")) << g->registros[0].texto.toStdString();
        } else if (caso == Caso::SegundoClique) {
            servidor_->lento(60000);
            TFrmAtualizadorExe f(dm());
            Execucao ex;
            preparaPrograma(f.logica(), ex, "7.3.0", servidor_->host());
            f.pHost = servidor_->host();
            f.pUserName = servidor_->usuario();
            f.pPassword = servidor_->senha();
            f.pDirFtp = te::kPastaProgramas;
            f.pArquivo = "folha";
            f.vVersao = "7.3.0";
            f.show();
            // The second press comes once the program's bytes are flowing.
            std::optional<AtualizadorPrograma::Resultado> segundo;
            QTimer vigia;
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (!segundo && f.ProgressBar1->value() > 0) segundo = f.Baixar();
            });
            vigia.start(20);
            EXPECT_EQ(f.Baixar(), AtualizadorPrograma::Resultado::Cancelado);
            vigia.stop();
            EXPECT_EQ(segundo, AtualizadorPrograma::Resultado::Cancelado);
            EXPECT_FALSE(f.logica().ftp().conectado());
            EXPECT_TRUE(f.BtnBaixar->isEnabled());
            EXPECT_TRUE(g->registros.empty()) << g->textos().front().toStdString();
            EXPECT_EQ(ex.relatorios + ex.encerrou, 0);
        } else {
            const Execucao ex = atualizaPrograma("7.3.0", QStringLiteral("127.0.0.1:%1").arg(teste::portaLivre()));
            EXPECT_EQ(ex.resultado, AtualizadorPrograma::Resultado::SemConexao);
            ASSERT_EQ(g->registros.size(), 1u);
            EXPECT_EQ(g->registros[0],
                      (MensageiroGravador::Registro{IconeMensagem::Atencao, "Aviso", textos_ftp::kNaoConectou}));
        }
        EXPECT_EQ(le(local("folha")), original);
        EXPECT_EQ(le(local("anterior_folha")), "anterior");
        EXPECT_FALSE(QFileInfo::exists(local("novo_folha")));
        EXPECT_EQ(versaoFolha().toString(), "7.1.14");
    }
}

// A program cut at the source (the server's size matches), altered, signed
// by another key or without its signature is refused before anything is
// moved: the program, its previous copy, the companion files and the
// version stay as they were.
TEST_F(AtualizadoresTest, ProgramaSemAssinaturaValidaNaoEInstalado) {
    const QByteArray novo = aleatorio(200000, 'v');
    QByteArray alterado = novo;
    alterado[100000] = static_cast<char>(alterado[100000] ^ 0x20);
    const teste::ChaveTeste outra;
    const struct Caso {
        const char* nome;
        QByteArray programa, sig;  // an empty signature: none on the server
    } casos[] = {
        {"cortado na origem", novo.left(120000), chaveTeste().assina(MensagemVersao("7.3.0", novo))},
        {"alterado", alterado, chaveTeste().assina(MensagemVersao("7.3.0", novo))},
        {"outra chave", novo, outra.assina(MensagemVersao("7.3.0", novo))},
        {"sem assinatura", novo, QByteArray()},
        // An older program with its own valid signature, offered as the
        // announced 7.3.0; and one signed without its version.
        {"assinado para outra versão", novo, chaveTeste().assina(MensagemVersao("7.2.9", novo))},
        {"assinado sem a versão", novo, chaveTeste().assina(novo)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray original = instalaPrograma();
        grava(local("anterior_folha"), "anterior");
        grava(local("dev pt-br.ini"), "idioma antigo");
        grava(local("Cidades.ini"), "cidades antigas");
        servidor_->grava("downloads/zederare/folha", c.programa);
        if (c.sig.isEmpty()) servidor_->remove("downloads/zederare/folha.sig");
        else servidor_->grava("downloads/zederare/folha.sig", c.sig);
        servidor_->grava("downloads/zederare/dev pt-br.ini", "idioma novo");
        servidor_->grava("downloads/zederare/Cidades.ini", "cidades novas");
        GravadorDeMensagens g;
        const Execucao ex = atualizaPrograma("7.3.0");
        EXPECT_EQ(ex.resultado, AtualizadorPrograma::Resultado::FalhaPrograma);
        EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                    {IconeMensagem::Erro, "Erro", textos_assinatura::kInvalida}}));
        EXPECT_EQ(le(local("folha")), original);
        EXPECT_EQ(le(local("anterior_folha")), "anterior");
        EXPECT_EQ(le(local("dev pt-br.ini")), "idioma antigo");
        EXPECT_EQ(le(local("Cidades.ini")), "cidades antigas");
        EXPECT_EQ(QDir(programa_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({"Cidades.ini", "anterior_folha", "dev pt-br.ini", "folha"}));
        EXPECT_EQ(versaoFolha().toString(), "7.1.14");
        EXPECT_EQ(ex.relatorios + ex.encerrou, 0);
    }
}

// Without an announced version there is nothing the signature could be
// checked against: nothing is downloaded.
TEST_F(AtualizadoresTest, ProgramaSemVersaoAnunciadaNadaEBaixado) {
    const QByteArray original = instalaPrograma();
    gravaPrograma(aleatorio(1000, 'p'), "7.3.0");
    GravadorDeMensagens g;
    TransferenciaFtp ftp;
    AtualizadorPrograma a(dm(), ftp);
    Execucao ex;
    preparaPrograma(a, ex, "", servidor_->host());
    int conexoes = 0;
    ftp.eventos.status = [&](const QString&) { ++conexoes; };
    EXPECT_EQ(a.BotaoBaixar(), AtualizadorPrograma::Resultado::FalhaPrograma);
    EXPECT_EQ(conexoes, 0);
    EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                {IconeMensagem::Atencao, "Atenção", te::kSemVersao}}));
    EXPECT_EQ(le(local("folha")), original);
    EXPECT_EQ(versaoFolha().toString(), "7.1.14");
}

// Without the maker's public key in Config.ini (or with one that is not a
// key) neither updater downloads anything.
TEST_F(AtualizadoresTest, SemChavePublicaNadaEBaixado) {
    configura(servidor_->host());
    gravaPrograma(aleatorio(1000, 'p'), "7.3.0");
    gravaAssinado("downloads/relatorios.zip", zipDe({{"a.fr3", modelo("a novo")}}));
    const QByteArray original = instalaPrograma();
    for (const QByteArray& chave : {QByteArray(), QByteArray("isto não é uma chave")}) {
        SCOPED_TRACE(chave.toStdString());
        const std::vector<MensageiroGravador::Registro> esperado{
            {IconeMensagem::Erro, "Erro", textos_assinatura::kSemChave}};
        {
            GravadorDeMensagens g;
            TransferenciaFtp ftp;
            AtualizadorPrograma a(dm(), ftp);
            Execucao ex;
            preparaPrograma(a, ex, "7.3.0", servidor_->host());
            a.chavePublica = chave;
            int conexoes = 0;
            ftp.eventos.status = [&](const QString&) { ++conexoes; };
            EXPECT_EQ(a.BotaoBaixar(), AtualizadorPrograma::Resultado::FalhaPrograma);
            EXPECT_EQ(conexoes, 0);
            EXPECT_EQ(g->registros, esperado);
            EXPECT_EQ(le(local("folha")), original);
            EXPECT_EQ(QDir(programa_.path()).entryList(QDir::Files), QStringList{"folha"});
            EXPECT_EQ(versaoFolha().toString(), "7.1.14");
        }
        {
            const QStringList antes = relatorios();
            GravadorDeMensagens g;
            EXPECT_EQ(atualizaRelatorios(nullptr, chave), AtualizadorRelatorios::Resultado::Erro);
            EXPECT_EQ(g->registros, esperado);
            EXPECT_EQ(relatorios(), antes);
            EXPECT_FALSE(QFileInfo::exists(pastaRelatorios()));
        }
    }
}

TEST_F(AtualizadoresTest, PastaSemGravacaoAvisaSemBaixar) {
    GravadorDeMensagens g;
    TransferenciaFtp ftp;
    AtualizadorPrograma a(dm(), ftp);
    Execucao ex;
    preparaPrograma(a, ex, "7.3.0", servidor_->host());
    a.pasta = programa_.path() + "/nao_existe";
    EXPECT_EQ(a.BotaoBaixar(), AtualizadorPrograma::Resultado::SemPermissao);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, "Atenção");
    EXPECT_FALSE(ftp.conectado());
}

// ---- The report package ------------------------------------------------------

TEST_F(AtualizadoresTest, PacoteCarregadoPeloNomeDeBase) {
    configura(servidor_->host());
    execDm("update SI_RELATORIOS set MODELO = 0");
    execDm("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) values "
           "(gen_id(GEN_ID_RELATORIOS, 1), 'meu.fr3', ?, 0, 1)",
           {modelo("do usuário")});
    gravaAssinado("downloads/relatorios.zip", zipDe({{"pasta/sub/a.fr3", modelo("a")},
                                                        {"readme.txt", "leia"},
                                                        {"x.fr3.bak", modelo("bak")},
                                                        {"../../fuga.fr3", modelo("fuga")},
                                                        {"Modelo Zorv.fr3", modelo("pai")},
                                                        {"fo_materiais_epi.fr3", modelo("materiais")}}));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        GravadorDeMensagens g;
        QStringList log;
        EXPECT_EQ(atualizaRelatorios(&log), AtualizadorRelatorios::Resultado::Atualizado);
        EXPECT_EQ(g->textos(), std::vector<QString>{tr::kAtualizados});
        const QString pasta = trabalho_.path() + "/corvanta/relatorios/";
        EXPECT_EQ(log, QStringList({tr::kBuscando, tr::kLimpando + pasta, tr::kAtualizando, "", "Modelo Zorv.fr3", "a.fr3",
                                    "fo_materiais_epi.fr3", "fuga.fr3"}));
        EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
                  QStringList({"Modelo Zorv.fr3", "a.fr3", "fo_materiais_epi.fr3", "fuga.fr3", "relatorios.zip",
                               "x.fr3.bak"}));
        EXPECT_FALSE(QFileInfo::exists(trabalho_.path() + "/fuga.fr3"));
        for (const char* nome : {"a.fr3", "fuga.fr3", "Modelo Zorv.fr3", "fo_materiais_epi.fr3", "meu.fr3"})
            EXPECT_EQ(linhas(nome), 1) << nome;
        EXPECT_EQ(linhas("x.fr3.bak"), 0);
        EXPECT_EQ(linhas("readme.txt"), 0);
        EXPECT_EQ(corpo("a.fr3"), modelo("a"));
        EXPECT_EQ(corpo("fo_materiais_epi.fr3"), modelo("materiais"));
        EXPECT_EQ(corpo("meu.fr3"), modelo("do usuário"));
        EXPECT_EQ(escalarDm("select USUARIO from SI_RELATORIOS where NOME = 'meu.fr3'").toInt(), 1);
        EXPECT_EQ(escalarDm("select USUARIO from SI_RELATORIOS where NOME = 'a.fr3'").toInt(), 0);
        EXPECT_EQ(escalarDm("select list(NOME) from SI_RELATORIOS where MODELO = 1").toString(), "Modelo Zorv.fr3");
    }
}

// A package that cannot be loaded shows "Erro ao atualizar." and leaves
// every template as it was, byte for byte.
TEST_F(AtualizadoresTest, PacoteRecusadoNaoMexeNosModelos) {
    configura(servidor_->host());
    execDm("create exception E_TESTE_RELATORIO 'recusado pelo teste'");
    execDm("create trigger T_TESTE_RECUSA for SI_RELATORIOS before insert as begin if (new.NOME = 'b.fr3') then "
           "exception E_TESTE_RELATORIO; end");
    const QByteArray vazio = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    const QList<QPair<const char*, QByteArray>> casos{
        {"sem entradas", vazio},
        {"não é zip", "isto não é um pacote"},
        {"modelo recusado", zipDe({{"Modelo Zorv.fr3", modelo("pai novo")}, {"a.fr3", modelo("a")},
                                    {"b.fr3", modelo("b")}})},
        {"nome longo", zipDe({{"Modelo Zorv.fr3", modelo("pai novo")},
                              {QString(60, QLatin1Char('n')) + ".fr3", modelo("longo")}})},
        {"ausente no servidor", QByteArray()},
    };
    for (const auto& [caso, pacote] : casos) {
        SCOPED_TRACE(caso);
        if (pacote.isEmpty()) servidor_->remove("downloads/relatorios.zip");
        else gravaAssinado("downloads/relatorios.zip", pacote);
        const QStringList antes = relatorios();
        GravadorDeMensagens g;
        QStringList log;
        EXPECT_EQ(atualizaRelatorios(&log), AtualizadorRelatorios::Resultado::Erro);
        EXPECT_EQ(g->registros,
                  (std::vector<MensageiroGravador::Registro>{{IconeMensagem::Informacao, "Aviso", tr::kErro}}));
        EXPECT_EQ(relatorios(), antes);
        if (QByteArray(caso) == "sem entradas" || QByteArray(caso) == "não é zip") {
            EXPECT_TRUE(log.last().startsWith(tr::kDanificado)) << log.last().toStdString();
        }
    }
}

// A package without a valid signature is not even extracted.
TEST_F(AtualizadoresTest, PacoteSemAssinaturaValidaNaoEExtraido) {
    configura(servidor_->host());
    const QByteArray pacote = zipDe({{"Modelo Zorv.fr3", modelo("pai novo")}, {"a.fr3", modelo("a")}});
    const QByteArray outro = zipDe({{"a.fr3", modelo("outro")}});
    const teste::ChaveTeste outra;
    const struct Caso {
        const char* nome;
        QByteArray pacote, sig;  // an empty signature: none on the server
    } casos[] = {
        {"sem assinatura", pacote, QByteArray()},
        {"assinatura de outro pacote", pacote, chaveTeste().assina(outro)},
        {"outra chave", pacote, outra.assina(pacote)},
        {"cortado na origem", pacote.left(pacote.size() - 30), chaveTeste().assina(pacote)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor_->grava("downloads/relatorios.zip", c.pacote);
        if (c.sig.isEmpty()) servidor_->remove("downloads/relatorios.zip.sig");
        else servidor_->grava("downloads/relatorios.zip.sig", c.sig);
        const QStringList antes = relatorios();
        GravadorDeMensagens g;
        QStringList log;
        EXPECT_EQ(atualizaRelatorios(&log), AtualizadorRelatorios::Resultado::Erro);
        EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                    {IconeMensagem::Erro, "Erro", textos_assinatura::kInvalida}}));
        EXPECT_EQ(log.last(), textos_assinatura::kInvalida);
        EXPECT_EQ(relatorios(), antes);
        EXPECT_EQ(QDir(pastaRelatorios()).entryList({"*.fr3"}, QDir::Files), QStringList());
    }
}

// A template the report host cannot load, or an entry larger than the
// limit (a small package may expand to gigabytes), is skipped and named,
// its stored row kept; the sound templates of the package still load.
TEST_F(AtualizadoresTest, ModelosDanificadosFicamComoEstavam) {
    configura(servidor_->host());
    for (const char* nome : {"b.fr3", "c.fr3", "d.fr3"})
        execDm("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) values "
               "(gen_id(GEN_ID_RELATORIOS, 1), ?, ?, 0, 0)",
               {QString::fromLatin1(nome), modelo(QStringLiteral("%1 antigo").arg(nome))});
    // One byte over the limit, as a valid template padded with blanks.
    QByteArray grande = modelo("d grande");
    grande.append(QByteArray(kTamanhoMaximoModelo + 1 - grande.size(), ' '));
    gravaAssinado("downloads/relatorios.zip",
                  zipDe({{"a.fr3", modelo("a novo")},
                         {"b.fr3", "<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n</relatorio>"},
                         {"c.fr3", "<?xml version=\"1.0\"?>\n<relatorio>\n  <bandas>\n    <coisa/>\n  </bandas>\n"
                                   "</relatorio>"},
                         {"d.fr3", grande}}));
    const QByteArray b = corpo("b.fr3"), c = corpo("c.fr3"), d = corpo("d.fr3");

    GravadorDeMensagens g;
    QStringList log;
    EXPECT_EQ(atualizaRelatorios(&log), AtualizadorRelatorios::Resultado::Atualizado);
    EXPECT_EQ(corpo("a.fr3"), modelo("a novo"));
    EXPECT_EQ(corpo("b.fr3"), b);
    EXPECT_EQ(corpo("c.fr3"), c);
    EXPECT_EQ(corpo("d.fr3"), d);
    for (const char* nome : {"a.fr3", "b.fr3", "c.fr3", "d.fr3"}) EXPECT_EQ(linhas(nome), 1) << nome;
    EXPECT_FALSE(QFileInfo::exists(pastaRelatorios() + "/d.fr3"));

    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].icone, IconeMensagem::Atencao);
    const QStringList texto = g->registros[0].texto.split('\n');
    ASSERT_EQ(texto.size(), 4) << g->registros[0].texto.toStdString();
    EXPECT_EQ(texto[0], textos_atualiza_relatorios::kAtualizadosExceto);
    EXPECT_EQ(texto[1], "d.fr3 (maior que o limite de 8 MB)");
    EXPECT_TRUE(texto[2].startsWith("b.fr3 (linha 4: ")) << texto[2].toStdString();
    EXPECT_TRUE(texto[3].startsWith("c.fr3 (linha 4: ")) << texto[3].toStdString();
    EXPECT_TRUE(texto[3].contains("coisa")) << texto[3].toStdString();
    EXPECT_EQ(log.mid(log.size() - 3, 1), QStringList{"d.fr3: não atualizado (maior que o limite de 8 MB)"});
}

TEST_F(AtualizadoresTest, SemServidorConfiguradoAvisaAConexao) {
    const QStringList antes = relatorios();
    GravadorDeMensagens g;
    // The template ships no download server.
    EXPECT_EQ(atualizaRelatorios(), AtualizadorRelatorios::Resultado::SemConexao);
    EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                {IconeMensagem::Atencao, "Aviso", textos_ftp::kNaoConectou}}));
    EXPECT_EQ(relatorios(), antes);
}

// The window: "Atualizar" logs into the list; without the window the same
// update runs at once.
TEST_F(AtualizadoresTest, JanelaDosRelatorios) {
    configura(servidor_->host());
    gravaAssinado("downloads/relatorios.zip", zipDe({{"a.fr3", modelo("a")}}));
    GravadorDeMensagens g;
    {
        TFrmAtualizaRelatoriosZip f(dm(), kChave);
        f.logica().pastaTrabalho = trabalho_.path() + "/r";
        f.logica().chavePublica = chaveTeste().publica();
        f.logica().LeConfiguracao(kChave);
        EXPECT_EQ(f.Atualizar(), AtualizadorRelatorios::Resultado::Atualizado);
        EXPECT_EQ(f.ListArquivos->count(), 5);
        EXPECT_EQ(f.ListArquivos->item(4)->text(), "a.fr3");
        EXPECT_EQ(f.pb->value(), f.pb->maximum());
    }
    // Without the window, opened by its class name as the program updater
    // does, with the keys of the installation's "Config.ini" and the work
    // folder under the temporary folder.
    gravaAssinado("downloads/relatorios.zip", zipDe({{"a.fr3", modelo("a2")}}));
    grava(trabalho_.path() + "/Config.ini",
          "[ATUALIZACAO]\r\nCHAVE=" + kChave + "\r\nCHAVE_PUBLICA=" + chaveTeste().publica() + "\r\n");
    auto servicos = std::make_unique<ServicosManutencaoZorv>();
    servicos->pastaConfig = trabalho_.path();
    auto anterior = InstalaServicosManutencao(std::move(servicos));
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", trabalho_.path().toUtf8());
    ParametrosTela p;
    p.mostraForm = false;
    EXPECT_TRUE(AbreTelaManutencao("TFrmAtualizaRelatoriosZip", p, &dm(), nullptr));
    if (tmp.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmp);
    InstalaServicosManutencao(std::move(anterior));
    EXPECT_EQ(corpo("a.fr3"), modelo("a2"));
    EXPECT_TRUE(QFileInfo::exists(trabalho_.path() + "/corvanta/relatorios/a.fr3"));
    EXPECT_EQ(g->textos(), (std::vector<QString>{tr::kAtualizados, tr::kAtualizados}));
}

// ---- The eSocial schema package ----------------------------------------------

namespace {

// A schema file told apart by its origin ("pacote", "programa", "antigo").
QByteArray schema(const QString& nome, const char* origem) {
    return QStringLiteral("<?xml version=\"1.0\"?>\n<!-- %1 %2 -->\n<xs:schema "
                          "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>\n")
        .arg(nome, QString::fromLatin1(origem))
        .toUtf8();
}

// Every schema a package must hold, under `prefixo` + the government's name
// (the event schemas with the layout's suffix when `sufixados`).
QList<QPair<QString, QByteArray>> pacoteCompleto(const QString& prefixo, bool sufixados = false) {
    QList<QPair<QString, QByteArray>> l;
    for (QString nome : SchemasObrigatorios()) {
        if (sufixados && nome.startsWith("evt")) nome.replace(".xsd", "-v02_04_02.xsd");
        l.append({prefixo + nome, schema(NomeSchemaGoverno(nome), "pacote")});
    }
    return l;
}

}  // namespace

class SchemasTest : public AtualizadoresTest {
protected:
    void SetUp() override {
        AtualizadoresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        documentos_ = qgetenv("XDG_DOCUMENTS_DIR");
        qputenv("XDG_DOCUMENTS_DIR", (trabalho_.path() + "/Documentos").toUtf8());
        // The copy beside the program: the signature schema the packages of
        // these tests leave out, and an older event schema.
        QDir().mkpath(programaSchemas());
        grava(programaSchemas() + "/xmldsig-core-schema.xsd", schema("xmldsig-core-schema.xsd", "programa"));
        grava(programaSchemas() + "/evtAdmissao.xsd", schema("evtAdmissao.xsd", "programa"));
        configura(servidor_->host());
    }
    void TearDown() override {
        if (documentos_.isNull()) qunsetenv("XDG_DOCUMENTS_DIR");
        else qputenv("XDG_DOCUMENTS_DIR", documentos_);
        AtualizadoresTest::TearDown();
    }

    QString programaSchemas() const { return trabalho_.path() + "/programa/Schemas/v02_04_02"; }
    QString pastaSchemas() const {
        return trabalho_.path() + "/Documentos/Arquivos Zorv/Folha/ESocial/Schemas/v2_04_02";
    }
    // The package as the maker publishes it: its version beside it and the
    // signature of its name, version and bytes (each publication a newer
    // version unless one is given).
    QString publica(const QByteArray& pacote, QString versao = {}) {
        if (versao.isEmpty()) versao = QStringLiteral("1.%1").arg(++publicadas_);
        const QString zip = "downloads/esocial/schemas/v2_04_02.zip";
        servidor_->grava(zip, pacote);
        servidor_->grava(zip + ".versao", versao.toUtf8() + "\r\n");
        servidor_->grava(zip + ".sig", assinaPacote(pacote, versao));
        return versao;
    }
    static QByteArray assinaPacote(const QByteArray& pacote, const QString& versao) {
        return chaveTeste().assina(MensagemVersao("v2_04_02.zip\n" + versao, pacote));
    }

    AtualizadorSchemas::Resultado atualizaSchemas(QStringList* log = nullptr,
                                                  const QByteArray& chavePublica = chaveTeste().publica()) {
        TransferenciaFtp ftp;
        AtualizadorSchemas a(dm(), ftp);
        a.LeConfiguracao(kChave);
        a.chavePublica = chavePublica;
        a.pMostraForm = false;
        a.pastaTrabalho = trabalho_.path() + "/trabalho";
        a.pastaPrograma = programaSchemas();
        if (log) {
            a.registra = [log](const QString& s) { *log << s; };
            a.limpaLog = [log] { log->clear(); };
        }
        const auto r = a.Atualizar();
        EXPECT_FALSE(ftp.conectado());
        return r;
    }
    // The schema folder's files and bytes, to compare before and after.
    QMap<QString, QByteArray> conteudo(const QString& pasta) const {
        QMap<QString, QByteArray> m;
        for (const QString& n : QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            m.insert(n, le(pasta + "/" + n));
        return m;
    }
    QStringList nomes(const QString& pasta) const { return QDir(pasta).entryList(QDir::Files, QDir::Name); }

    QByteArray documentos_;
    int publicadas_ = 0;
};

// The package's schemas, wherever they lie in it, go flat into the
// companies' folder under the names the component opens; what the package
// lacks comes from the copy beside the program; the new folder takes the
// old one's place, so a schema the package no longer holds is gone.
TEST_F(SchemasTest, PacoteComSubpastasInstaladoPlano) {
    QDir().mkpath(pastaSchemas());
    grava(pastaSchemas() + "/evtAdmissao-v02_04_02.xsd", schema("evtAdmissao", "antigo"));
    grava(pastaSchemas() + "/evtVelho-v02_04_02.xsd", schema("evtVelho", "antigo"));
    auto entradas = pacoteCompleto("v02_04_02/schemas/");
    entradas.append({"../fora.xsd", schema("fora.xsd", "pacote")});
    entradas.append({"leia.txt", QByteArray("texto")});
    entradas.append({"modelo.fr3", modelo("não é schema")});
    publica(zipDe(entradas));

    GravadorDeMensagens g;
    QStringList log;
    EXPECT_EQ(atualizaSchemas(&log), AtualizadorSchemas::Resultado::Atualizado);
    EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                {IconeMensagem::Informacao, "Aviso", "E-Social Schemas atualizados."}}));
    const QStringList esperados{"EnvioLoteEventos-v1_1_1.xsd", "evtAdmPrelim-v02_04_02.xsd",
                                "evtAdmissao-v02_04_02.xsd", "evtAltCadastral-v02_04_02.xsd",
                                "evtAltContratual-v02_04_02.xsd",
                                "evtInfoEmpregador-v02_04_02.xsd", "evtTabCargo-v02_04_02.xsd",
                                "evtTabEstab-v02_04_02.xsd", "evtTabHorTur-v02_04_02.xsd",
                                "evtTabLotacao-v02_04_02.xsd", "evtTabRubrica-v02_04_02.xsd", "fora.xsd",
                                "xmldsig-core-schema.xsd"};
    EXPECT_EQ(nomes(pastaSchemas()), esperados);
    EXPECT_EQ(QString(le(pastaSchemas() + "/evtAdmissao-v02_04_02.xsd")),
              QString(schema("evtAdmissao.xsd", "pacote")));
    EXPECT_EQ(QString(le(pastaSchemas() + "/xmldsig-core-schema.xsd")),
              QString(schema("xmldsig-core-schema.xsd", "programa")));
    // Only the schemas were taken from the package.
    EXPECT_EQ(nomes(trabalho_.path() + "/trabalho/extraidos").filter(".fr3"), QStringList());
    // "../fora.xsd" stayed inside, and nothing is left beside the folder.
    EXPECT_EQ(QDir(pastaSchemas() + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"v2_04_02"});
    EXPECT_EQ(log.mid(0, 3), QStringList({"Buscando arquivo atualizado na web", "Atualizando Schema", ""}));
    EXPECT_EQ(log.mid(3), esperados);
}

// A package whose event schemas already carry the layout's suffix, or that
// holds both names of one, installs each schema once.
TEST_F(SchemasTest, NomesJaSufixadosInstaladosUmaVez) {
    auto entradas = pacoteCompleto("", true);
    entradas.append({"evtAdmissao.xsd", schema("evtAdmissao.xsd", "pacote")});
    publica(zipDe(entradas));
    GravadorDeMensagens g;
    EXPECT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Atualizado);
    const QStringList instalados = nomes(pastaSchemas());
    // The ten events, the batch envelope and the signature schema.
    EXPECT_EQ(instalados.size(), 12) << instalados.join(' ').toStdString();
    EXPECT_EQ(instalados.filter("evtAdmissao").size(), 1) << instalados.join(' ').toStdString();
    EXPECT_TRUE(instalados.filter("v02_04_02-v02_04_02").isEmpty()) << instalados.join(' ').toStdString();
    for (const QString& s : SchemasObrigatorios()) {
        const QString nome = s.startsWith("evt") ? QString(s).replace(".xsd", "-v02_04_02.xsd") : s;
        EXPECT_EQ(QString(le(pastaSchemas() + "/" + nome)), QString(schema(s, "pacote"))) << s.toStdString();
    }
}

// Whatever goes wrong, the schemas in use stay byte for byte and the clerk
// reads "Erro ao atualizar." with the reason.
TEST_F(SchemasTest, FalhaMantemOsSchemas) {
    QDir().mkpath(pastaSchemas());
    grava(pastaSchemas() + "/evtAdmissao-v02_04_02.xsd", schema("evtAdmissao", "antigo"));
    grava(pastaSchemas() + "/xmldsig-core-schema.xsd", schema("xmldsig", "antigo"));
    const auto antes = conteudo(pastaSchemas() + "/..");
    const auto schemasAntes = conteudo(pastaSchemas());
    ASSERT_EQ(schemasAntes.size(), 2);

    auto semLote = pacoteCompleto("");
    semLote.removeIf([](const auto& e) { return e.first == "EnvioLoteEventos-v1_1_1.xsd"; });
    auto semEvento = pacoteCompleto("", true);
    semEvento.removeIf([](const auto& e) { return e.first == "evtTabCargo-v02_04_02.xsd"; });
    const QByteArray completo = zipDe(pacoteCompleto(""));
    const struct Caso {
        const char* nome;
        QByteArray pacote;  // empty: none on the server
        QString motivo;     // the start of the reason
        bool corta = false;
    } casos[] = {
        {"zip vazio", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'),
         "Arquivo de relatórios danificado, contacte o suporte: "},
        {"não é zip", "isto não é um pacote", "Arquivo de relatórios danificado, contacte o suporte: "},
        {"sem schemas", zipDe({{"leia.txt", "nada"}}), textos_atualiza_schemas::kFaltamSchemas},
        {"sem o envelope do lote", zipDe(semLote),
         textos_atualiza_schemas::kFaltamSchemas + "EnvioLoteEventos-v1_1_1.xsd"},
        {"sem um evento", zipDe(semEvento), textos_atualiza_schemas::kFaltamSchemas + "evtTabCargo.xsd"},
        {"ausente no servidor", QByteArray(), "Não foi possível baixar \"v2_04_02.zip\""},
        {"transferência cortada", completo, "Não foi possível baixar \"v2_04_02.zip\"", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.pacote.isEmpty()) servidor_->remove("downloads/esocial/schemas/v2_04_02.zip");
        else publica(c.pacote);
        if (c.corta) servidor_->corta(100);
        GravadorDeMensagens g;
        QStringList log;
        EXPECT_EQ(atualizaSchemas(&log), AtualizadorSchemas::Resultado::Erro);
        servidor_->normal();
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].icone, IconeMensagem::Informacao);
        EXPECT_EQ(g->registros[0].titulo, "Aviso");
        EXPECT_TRUE(g->registros[0].texto.startsWith("Erro ao atualizar.\n" + c.motivo))
            << g->registros[0].texto.toStdString();
        EXPECT_EQ(conteudo(pastaSchemas() + "/.."), antes);
        EXPECT_EQ(conteudo(pastaSchemas()), schemasAntes);
    }

    // No server: the connection's warning, and nothing changes.
    teste::GravaParametrosCifrados(dm().conexao(), kChave, {{"Ftp_Host", "127.0.0.1:1"}});
    GravadorDeMensagens g;
    EXPECT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::SemConexao);
    EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                {IconeMensagem::Atencao, "Aviso",
                                 "Não foi possível conectar, verifique sua conexão com a internet."}}));
    EXPECT_EQ(conteudo(pastaSchemas() + "/.."), antes);
    EXPECT_EQ(conteudo(pastaSchemas()), schemasAntes);
}

// The schema package is extracted only under the maker's signature: a
// missing, wrong or other key's signature, or a package altered after it
// was signed, says kInvalida and leaves the schemas in use; without the
// key nothing is downloaded.
TEST_F(SchemasTest, PacoteSemAssinaturaValidaNaoEInstalado) {
    QDir().mkpath(pastaSchemas());
    grava(pastaSchemas() + "/evtAdmissao-v02_04_02.xsd", schema("evtAdmissao", "antigo"));
    const auto antes = conteudo(pastaSchemas() + "/..");
    const QByteArray pacote = zipDe(pacoteCompleto(""));
    const QByteArray outro = zipDe(pacoteCompleto("outra/"));
    const teste::ChaveTeste outra;
    const struct Caso {
        const char* nome;
        QByteArray sig;  // empty: none on the server
    } casos[] = {
        {"sem assinatura", QByteArray()},
        {"assinatura de outro pacote", assinaPacote(outro, "1.0")},
        {"outra chave", outra.assina(MensagemVersao("v2_04_02.zip\n1.0", pacote))},
        // The bytes alone, without the name and version.
        {"assinatura só dos bytes", chaveTeste().assina(pacote)},
        {"assinado como outra versão", assinaPacote(pacote, "0.9")},
        {"assinado como outro pacote",
         chaveTeste().assina(MensagemVersao("relatorios.zip\n1.0", pacote))},
    };
    const QString zip = "downloads/esocial/schemas/v2_04_02.zip";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor_->grava(zip, pacote);
        servidor_->grava(zip + ".versao", "1.0");
        if (c.sig.isEmpty()) servidor_->remove(zip + ".sig");
        else servidor_->grava(zip + ".sig", c.sig);
        GravadorDeMensagens g;
        QStringList log;
        EXPECT_EQ(atualizaSchemas(&log), AtualizadorSchemas::Resultado::Erro);
        EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                    {IconeMensagem::Erro, "Erro", textos_assinatura::kInvalida}}));
        EXPECT_EQ(conteudo(pastaSchemas() + "/.."), antes);
        // Nothing was extracted.
        EXPECT_TRUE(nomes(trabalho_.path() + "/trabalho/extraidos").isEmpty());
    }
    // No key: nothing is even downloaded.
    QDir(trabalho_.path() + "/trabalho").removeRecursively();
    publica(pacote);
    GravadorDeMensagens g;
    EXPECT_EQ(atualizaSchemas(nullptr, QByteArray()), AtualizadorSchemas::Resultado::Erro);
    EXPECT_EQ(g->registros, (std::vector<MensageiroGravador::Registro>{
                                {IconeMensagem::Erro, "Erro", textos_assinatura::kSemChave}}));
    EXPECT_FALSE(QFileInfo::exists(trabalho_.path() + "/trabalho/v2_04_02.zip"));
    EXPECT_EQ(conteudo(pastaSchemas() + "/.."), antes);
}

// A signed package older than the installed one, or of the same version,
// never replaces it (the old package and its signature replayed on the
// server, or another package announced under the installed version): it is
// refused before it is downloaded, and the schemas stay byte for byte. A
// package whose announced version is not the one it was signed as is no
// signed package. A newer one installs, and its version is kept.
TEST_F(SchemasTest, PacoteMaisAntigoOuDeMesmaVersaoRecusado) {
    const auto pacoteDe = [](const char* texto) {
        auto entradas = pacoteCompleto("");
        for (auto& e : entradas) e.second = schema(e.first, texto);
        return zipDe(entradas);
    };
    const QByteArray antigo = pacoteDe("antigo"), novo = pacoteDe("novo");
    const QString zip = "downloads/esocial/schemas/v2_04_02.zip";
    ASSERT_EQ(publica(antigo, "2.4.9"), "2.4.9");
    const QByteArray sigAntiga = le(servidor_->caminho(zip + ".sig"));
    {
        GravadorDeMensagens g;
        ASSERT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Atualizado);
    }
    EXPECT_EQ(VersaoSchemasInstalada(pastaSchemas()), "2.4.9");
    publica(novo, "2.4.10");
    {
        GravadorDeMensagens g;
        ASSERT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Atualizado);
    }
    EXPECT_EQ(VersaoSchemasInstalada(pastaSchemas()), "2.4.10");
    const auto instalados = conteudo(pastaSchemas());
    EXPECT_EQ(QString(instalados.value("evtTabCargo-v02_04_02.xsd")), QString(schema("evtTabCargo.xsd", "novo")));

    const struct Caso {
        const char* nome;
        QByteArray pacote, sig;
        QString versao;
        QString mensagem;
    } casos[] = {
        {"pacote antigo com a sua assinatura", antigo, sigAntiga, "2.4.9",
         "Erro ao atualizar.\n" + textos_atualiza_schemas::kNaoMaisNovo.arg("2.4.9", "2.4.10")},
        {"outro pacote na versão instalada", antigo, assinaPacote(antigo, "2.4.10"), "2.4.10",
         "Erro ao atualizar.\n" + textos_atualiza_schemas::kNaoMaisNovo.arg("2.4.10", "2.4.10")},
        {"pacote antigo anunciado como mais novo", antigo, sigAntiga, "2.5", textos_assinatura::kInvalida},
        {"sem versão no servidor", antigo, assinaPacote(antigo, "2.5"), "", textos_assinatura::kInvalida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor_->grava(zip, c.pacote);
        servidor_->grava(zip + ".sig", c.sig);
        if (c.versao.isEmpty()) servidor_->remove(zip + ".versao");
        else servidor_->grava(zip + ".versao", c.versao.toUtf8());
        GravadorDeMensagens g;
        EXPECT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Erro);
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].texto, c.mensagem);
        EXPECT_EQ(conteudo(pastaSchemas()), instalados);
        EXPECT_EQ(VersaoSchemasInstalada(pastaSchemas()), "2.4.10");
    }
}

// A schema folder without a version (filled from the program's copy) holds
// the program's own schemas at least: it counts as the version the
// program's copy carries, so a signed package older than that is refused
// and the folder stays byte for byte. One whose mark is there but damaged
// takes no package at all. A newer one installs over a folder without a
// mark, its version with it.
TEST_F(SchemasTest, SemVersaoLegivelContaComoACopiaDoPrograma) {
    // The copy the build puts beside the program carries one.
    const QString copiaDoPrograma = QCoreApplication::applicationDirPath() + "/Schemas/v02_04_02";
    EXPECT_FALSE(VersaoSchemasInstalada(trabalho_.path() + "/nenhuma", copiaDoPrograma).isEmpty());
    grava(programaSchemas() + "/.versao_pacote", "2.0\n");
    const QByteArray pacote = zipDe(pacoteCompleto(""));
    const struct Caso {
        const char* nome;
        QByteArray marca;  // null: no mark
    } casos[] = {
        {"sem a marca", QByteArray()},
        {"marca ilegível", "dois ponto zero"},
        {"marca vazia", ""},
        {"marca longa demais", QByteArray(100, '9')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QDir(pastaSchemas()).removeRecursively();
        QDir().mkpath(pastaSchemas());
        grava(pastaSchemas() + "/evtAdmissao-v02_04_02.xsd", schema("evtAdmissao", "do programa"));
        if (!c.marca.isNull()) grava(pastaSchemas() + "/.versao_pacote", c.marca);
        const auto antes = conteudo(pastaSchemas());
        // A mark that does not read may stand for any version: no package
        // goes over it, however new.
        for (const char* versao : {"1.5", "9.0"}) {
            if (c.marca.isNull() && QByteArray(versao) == "9.0") continue;
            publica(pacote, versao);
            GravadorDeMensagens g;
            EXPECT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Erro);
            ASSERT_EQ(g->registros.size(), 1u);
            EXPECT_EQ(g->registros[0].texto,
                      "Erro ao atualizar.\n" +
                          (c.marca.isNull() ? textos_atualiza_schemas::kNaoMaisNovo.arg("1.5", "2.0")
                                            : textos_atualiza_schemas::kMarcaIlegivel.arg(pastaSchemas() +
                                                                                          "/.versao_pacote")));
            EXPECT_EQ(conteudo(pastaSchemas()), antes);
        }
    }
    QFile::remove(pastaSchemas() + "/.versao_pacote");
    publica(pacote, "2.1");
    GravadorDeMensagens g;
    ASSERT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Atualizado);
    EXPECT_EQ(le(pastaSchemas() + "/.versao_pacote"), "2.1");
}

// A schema folder that cannot be written (its Documents folder is a file)
// is named, and nothing is left half-made.
TEST_F(SchemasTest, PastaQueNaoPodeSerGravada) {
    publica(zipDe(pacoteCompleto("")));
    grava(trabalho_.path() + "/Documentos", "não é pasta");
    GravadorDeMensagens g;
    EXPECT_EQ(atualizaSchemas(), AtualizadorSchemas::Resultado::Erro);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_TRUE(g->registros[0].texto.startsWith("Erro ao atualizar.\nNão foi possível substituir a pasta de schemas " +
                                                 pastaSchemas() + ";"))
        << g->registros[0].texto.toStdString();
    EXPECT_EQ(le(trabalho_.path() + "/Documentos"), "não é pasta");
}

// The window logs the steps and the files; opened by its class name
// without the window (the keys of the installation's "Config.ini"), the
// same update runs at once into the Documents folder, filled from the copy
// the build puts beside the program.
TEST_F(SchemasTest, JanelaEAberturaPeloNome) {
    publica(zipDe(pacoteCompleto("schemas/")));
    GravadorDeMensagens g;
    {
        TFrmAtualizaESocialSchema f(dm(), kChave);
        EXPECT_EQ(f.windowTitle(), "Atualizador de schema do E-Social");
        f.logica().pastaTrabalho = trabalho_.path() + "/s";
        f.logica().pastaPrograma = programaSchemas();
        f.logica().chavePublica = chaveTeste().publica();
        f.logica().LeConfiguracao(kChave);
        EXPECT_EQ(f.Atualizar(), AtualizadorSchemas::Resultado::Atualizado);
        EXPECT_EQ(f.ListArquivos->count(), 3 + 12);
        EXPECT_EQ(f.ListArquivos->item(3)->text(), "EnvioLoteEventos-v1_1_1.xsd");
        EXPECT_EQ(f.pb->value(), f.pb->maximum());
    }
    // A newer package for the run without the window.
    publica(zipDe(pacoteCompleto("schemas/")));
    grava(trabalho_.path() + "/Config.ini",
          "[ATUALIZACAO]\r\nCHAVE=" + kChave + "\r\nCHAVE_PUBLICA=" + chaveTeste().publica() + "\r\n");
    auto servicos = std::make_unique<ServicosManutencaoZorv>();
    servicos->pastaConfig = trabalho_.path();
    auto anterior = InstalaServicosManutencao(std::move(servicos));
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", trabalho_.path().toUtf8());
    ParametrosTela p;
    p.mostraForm = false;
    EXPECT_TRUE(AbreTelaManutencao("TFrmAtualizaESocialSchema", p, &dm(), nullptr));
    if (tmp.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmp);
    InstalaServicosManutencao(std::move(anterior));
    EXPECT_EQ(g->textos(), (std::vector<QString>{"E-Social Schemas atualizados.", "E-Social Schemas atualizados."}));
    EXPECT_TRUE(QFileInfo::exists(trabalho_.path() + "/corvanta/schemas/v2_04_02.zip"));
    // The event schemas the package lacks, and the signature schema, from
    // the program's copy.
    const QStringList instalados = nomes(pastaSchemas());
    EXPECT_TRUE(instalados.contains("evtCAT-v02_04_02.xsd")) << instalados.join(' ').toStdString();
    EXPECT_TRUE(instalados.contains("xmldsig-core-schema.xsd"));
    EXPECT_EQ(QString(le(pastaSchemas() + "/evtTabRubrica-v02_04_02.xsd")),
              QString(schema("evtTabRubrica.xsd", "pacote")));
}

// The package the build makes from the template's templates loads into an
// empty SI_RELATORIOS, and every template opens by its name in the report
// host (which checks it against the schema).
TEST(PacoteDaBuild, CarregaEAbreTodosOsModelos) {
    teste::garanteAplicacaoWidgets();
    QTemporaryDir d;
    const QString banco = d.filePath("vazio.fdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZORV_TEMPLATE_VAZIO), banco));
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    {
        TDmConexaoSql dm(teste::gravaIniConexao(d.path(), banco, QStringLiteral("masterkey")), "dm_pacote");
        ASSERT_FALSE(dm.ErroConexao);
        QStringList esperados;
        {
            QSqlQuery q = executar(dm.conexao(), "select NOME from SI_RELATORIOS order by NOME");
            while (q.next()) esperados << q.value(0).toString();
        }
        ASSERT_FALSE(esperados.isEmpty());
        executar(dm.conexao(), "delete from SI_RELATORIOS");

        const QString pasta = d.filePath("r");
        QDir().mkpath(pasta);
        const QStringList extraidos = ExtraiPacoteRelatorios(QStringLiteral(ZORV_PACOTE_RELATORIOS), pasta);
        QStringList ordenados = extraidos;
        ordenados.sort();
        EXPECT_EQ(ordenados, esperados);
        EXPECT_EQ(CarregaRelatorios(dm.conexao(), pasta), esperados);
        MarcaModeloPai(dm.conexao());
        QSqlQuery q = executar(dm.conexao(), "select count(*) from SI_RELATORIOS where MODELO = 1 and NOME = ?",
                               {tr::kModelo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);

        GravadorDeMensagens g;
        TRelatorios host(dm);
        for (const QString& nome : esperados) EXPECT_TRUE(host.AbreRelatorio(nome)) << nome.toStdString();
        EXPECT_TRUE(g->registros.empty()) << g->textos().front().toStdString();
    }
}
