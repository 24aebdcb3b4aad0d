// The program updater and the report package updater against a private FTP
// server (tests/maintenance/servidor_ftp.py) and each test's copy of the
// template: the progress texts as pure functions, then the program swap in a
// temporary folder holding a copy of a small executable (never the test's
// own binary), the failures that must change nothing, and the package
// loaded into SI_RELATORIOS.
#include "atualiza_relatorios.h"
#include "atualizacao.h"
#include "atualizador_exe.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "fixture_servidor.h"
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
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " + titulo + " -->\n").toUtf8();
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
    AtualizadorRelatorios::Resultado atualizaRelatorios(QStringList* log = nullptr) {
        TransferenciaFtp ftp;
        AtualizadorRelatorios a(dm(), ftp);
        a.LeConfiguracao(kChave);
        a.pMostraForm = false;
        a.pastaTrabalho = trabalho_.path() + "/corvanta/relatorios";
        if (log) {
            a.registra = [log](const QString& s) { *log << s; };
            a.limpaLog = [log] { log->clear(); };
        }
        const auto r = a.Atualizar();
        EXPECT_FALSE(ftp.conectado());
        return r;
    }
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
    servidor_->grava("downloads/zederare/folha", v1);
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
    servidor_->grava("downloads/zederare/folha", v2);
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
        servidor_->grava("downloads/zederare/folha", aleatorio(300000, 'n'));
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
    servidor_->grava("downloads/relatorios.zip", zipDe({{"pasta/sub/a.fr3", modelo("a")},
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
        else servidor_->grava("downloads/relatorios.zip", pacote);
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
    servidor_->grava("downloads/relatorios.zip", zipDe({{"a.fr3", modelo("a")}}));
    GravadorDeMensagens g;
    {
        TFrmAtualizaRelatoriosZip f(dm(), kChave);
        f.logica().pastaTrabalho = trabalho_.path() + "/r";
        f.logica().LeConfiguracao(kChave);
        EXPECT_EQ(f.Atualizar(), AtualizadorRelatorios::Resultado::Atualizado);
        EXPECT_EQ(f.ListArquivos->count(), 5);
        EXPECT_EQ(f.ListArquivos->item(4)->text(), "a.fr3");
        EXPECT_EQ(f.pb->value(), f.pb->maximum());
    }
    // Without the window, opened by its class name as the program updater
    // does, with the key of the installation's "Config.ini" and the work
    // folder under the temporary folder.
    servidor_->grava("downloads/relatorios.zip", zipDe({{"a.fr3", modelo("a2")}}));
    grava(trabalho_.path() + "/Config.ini", "[ATUALIZACAO]\r\nCHAVE=" + kChave + "\r\n");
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
