// Start-up of folha, the connection file and the configurator's buttons.
#include "config_conexao.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "encerramento.h"
#include "frm_config_conexao.h"
#include "inicio_folha.h"
#include "janela_provisoria.h"
#include "largura_titulo.h"
#include "mensageiro_qt.h"
#include "mensagens.h"
#include "servicos.h"
#include "sessao.h"
#include "teste_base.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>
#include <unistd.h>

#include "teste_widgets.h"

using namespace zorv;
using zorv::teste::garanteAplicacaoWidgets;
using Registro = MensageiroGravador::Registro;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

const Registro kErroArquivo{IconeMensagem::Erro, "Erro",
                            "Erro ao carregar o arquivo de configuração fb_con.ini.\r\nNão será possível iniciar o sistema."};
const Registro kErroConexao{IconeMensagem::Atencao, "Atenção",
                            "Erro de conexão com o banco de dados, verifique as configurações."};

// The program's name in the title bar for one case, the one before given
// back after it (the program's later cases run in the same process).
struct NomeNaBarra {
    QString antes = QGuiApplication::applicationDisplayName();
    NomeNaBarra() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta")); }
    ~NomeNaBarra() { QGuiApplication::setApplicationDisplayName(antes); }
};

class InicioTeste : public teste::BancoTeste {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        ini_ = pasta() + "/fb_con.ini";
    }
    QByteArray iniValido() const {
        return ("; gerado pelo instalador\r\n[ZEDERARE_CORVANTA]\r\nDriverName=Firebird\r\nDatabase=" + caminhoBanco() +
                "\r\nUser_Name=sysdba\r\n")
            .toUtf8();
    }
    GravadorDeMensagens msgs_;
    QString ini_;
};

// ---- Start-up -------------------------------------------------------------

TEST_F(InicioTeste, ConfigAbreSoOConfigurador) {
    // No file at all: with "/config" nothing connects, so nothing complains.
    int fechados = 0;
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            EXPECT_TRUE(qobject_cast<TFrmConfigConexao*>(w));
            w->close();
            ++fechados;
        }
    });
    fecha.start(10);
    InicioFolha inicio({"folha", "/at", "/config"}, {}, ini_);
    EXPECT_EQ(inicio.executar(), 0);
    EXPECT_TRUE(inicio.configuradorMostrado());
    EXPECT_EQ(fechados, 1);
    EXPECT_EQ(inicio.dm(), nullptr);
    EXPECT_EQ(inicio.janelaPrincipal(), nullptr);
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(InicioTeste, SemArquivoMostraAsDuasMensagensETerminaComErro) {
    // The file's message names the file and what it lacks; the connection's
    // adds the cause.
    auto arquivo = [](const QString& linha) {
        return Registro{kErroArquivo.icone, kErroArquivo.titulo, kErroArquivo.texto + "\r\n" + linha};
    };
    auto conexao = [](const QString& motivo) {
        return Registro{kErroConexao.icone, kErroConexao.titulo, kErroConexao.texto + "\n" + motivo};
    };
    const Registro semBanco = conexao("O arquivo de configuração não indica o banco de dados (linha Database).");
    struct Caso {
        const char* nome;
        QByteArray conteudo;  // empty: no file
        std::vector<Registro> esperado;
    } casos[] = {
        {"arquivo ausente", {}, {arquivo("Arquivo procurado: " + ini_), semBanco}},
        {"sem a seção", "[OUTRA]\nDatabase=/tmp/x.fdb\n",
         {arquivo("Arquivo sem a seção [ZEDERARE_CORVANTA]: " + ini_), semBanco}},
        {"seção sem Database", "[ZEDERARE_CORVANTA]\nUser_Name=sysdba\n",
         {arquivo("Arquivo sem a linha Database: " + ini_), semBanco}},
        {"banco inexistente", "[ZEDERARE_CORVANTA]\nDatabase=/nao/existe/corvanta.fdb\n",
         {conexao("O arquivo do banco de dados não foi encontrado.")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(ini_);
        if (!c.conteudo.isEmpty()) grava(ini_, c.conteudo);
        msgs_->registros.clear();
        InicioFolha inicio({"folha", "/CONFIG"}, {}, ini_);
        EXPECT_EQ(inicio.executar(false), 1);
        EXPECT_FALSE(inicio.configuradorMostrado());
        EXPECT_EQ(inicio.janelaPrincipal(), nullptr);
        EXPECT_EQ(msgs_->textos(), [&] {
            std::vector<QString> t;
            for (const Registro& r : c.esperado) t.push_back(r.texto);
            return t;
        }());
        EXPECT_EQ(msgs_->registros, c.esperado);
    }
}

TEST_F(InicioTeste, ComOBancoChegaNaJanelaPrincipal) {
    grava(ini_, iniValido());
    vIdFilial = 0;
    {
        InicioFolha inicio({"folha"}, {}, ini_);
        EXPECT_EQ(inicio.executar(false), 0);
        ASSERT_NE(inicio.dm(), nullptr);
        EXPECT_FALSE(inicio.dm()->ErroConexao);
        EXPECT_EQ(DmConexaoSql, inicio.dm());
        EXPECT_TRUE(qobject_cast<JanelaPrincipalProvisoria*>(inicio.janelaPrincipal()));
        EXPECT_EQ(vConexaoSql, kNomeConexao);
        EXPECT_TRUE(ConexaoSql().isOpen());
        EXPECT_EQ(vIdFilial, -1);  // the report host's creation
        EXPECT_EQ(inicio.dm()->vBanco, "Database=" + caminhoBanco());
        EXPECT_EQ(inicio.dm()->vServer, "");
    }
    EXPECT_EQ(DmConexaoSql, nullptr);
    EXPECT_TRUE(vConexaoSql.isEmpty());
    EXPECT_TRUE(msgs_->registros.empty());
}

TEST_F(InicioTeste, LacoTerminaAoFecharAJanelaOuPorSinal) {
    grava(ini_, iniValido());
    for (const bool porSinal : {false, true}) {
        SCOPED_TRACE(porSinal ? "SIGTERM" : "janela fechada");
        InicioFolha inicio({"folha"}, {}, ini_);
        QTimer::singleShot(100, [&] {
            if (porSinal) ::kill(::getpid(), SIGTERM);
            else inicio.janelaPrincipal()->close();
        });
        EXPECT_EQ(inicio.executar(), 0);
    }
}

// The title bar writes the title and " — Folha Corvanta" after it: a small
// dialog (the month's choice) is widened to take both whole as it shows,
// before it centres itself; a wide one keeps its width, and message boxes
// and windows without a title bar are left alone.
TEST(LarguraTitulos, CadaJanelaMostradaCabeComOTituloNaBarra) {
    garanteAplicacaoWidgets();
    const NomeNaBarra nome;
    InstalaLarguraTitulos();
    InstalaLarguraTitulos();  // once only
    const QString titulo = QStringLiteral("Seleção de mês e ano de trabalho");
    const QFont fonte = QApplication::font();
    // The program's name is counted once.
    EXPECT_EQ(LarguraTitulo(titulo, fonte), LarguraTitulo(titulo + QStringLiteral(" — Folha Corvanta"), fonte));
    QApplication::setApplicationDisplayName(QString());
    const int semNome = LarguraTitulo(titulo, fonte);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    EXPECT_GT(LarguraTitulo(titulo, fonte), semNome + 50);
    const int largura = LarguraTitulo(titulo, fonte);

    struct Caso {
        const char* nome;
        std::function<QWidget*()> cria;
        bool alarga;
    };
    const auto pequeno = [&](QWidget* w) {
        w->setWindowTitle(titulo);
        (new QVBoxLayout(w))->addWidget(new QLabel(QStringLiteral("Mês"), w));
        return w;
    };
    const std::vector<Caso> casos = {
        {"diálogo", [&] { return pequeno(new QDialog); }, true},
        {"janela", [&] { return pequeno(new QWidget); }, true},
        {"diálogo de tamanho fixo", [&] { QWidget* w = pequeno(new QDialog); w->setFixedSize(120, 60); return w; }, true},
        {"sem barra de título", [&] { QWidget* w = pequeno(new QDialog); w->setWindowFlag(Qt::FramelessWindowHint); return w; }, false},
        {"mensagem", [&] { return new QMessageBox(QMessageBox::Information, titulo, QStringLiteral("Ok.")); }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> w(c.cria());
        const int antes = w->sizeHint().width();
        ASSERT_LT(antes, largura);  // else the case shows nothing
        w->show();
        if (c.alarga) {
            EXPECT_EQ(w->width(), largura);
            EXPECT_GE(w->minimumWidth(), largura);
        } else {
            EXPECT_LT(w->width(), largura);
        }
    }
    // Wide enough already: as it was.
    QDialog largo;
    largo.setWindowTitle(titulo);
    largo.resize(largura + 50, 80);
    largo.show();
    EXPECT_EQ(largo.width(), largura + 50);
}

// A message box of the program takes its title whole too ("Confirmação"
// was cut to "Confirmaç… a Corvanta" by the title bar): a box, a question
// and a choice, each with a one-word text.
TEST(LarguraTitulos, MensagemCabeComOTituloNaBarra) {
    garanteAplicacaoWidgets();
    const NomeNaBarra nome;
    const QString titulo = QStringLiteral("Confirmação de exclusão");
    const int largura = LarguraTitulo(titulo, QApplication::font());
    MensageiroQt m;
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"mensagem", [&] { m.mensagem(IconeMensagem::Informacao, titulo, QStringLiteral("Ok.")); }},
        {"pergunta", [&] { m.pergunta(IconeMensagem::Pergunta, titulo, QStringLiteral("Excluir?"), false); }},
        {"escolha", [&] { m.escolha(IconeMensagem::Pergunta, titulo, QString(), QStringLiteral("Qual?"),
                                    {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A")); }},
    };
    for (const auto& [nome, mostra] : casos) {
        SCOPED_TRACE(nome);
        int vista = -1;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                vista = w->width();
                w->done(0);
            }
        });
        mostra();
        EXPECT_GE(vista, largura);
    }
}

// A signal while a start-up dialog runs (before the main loop): the dialog's
// loop ends, the windows are hidden without a question, and the main loop
// is not entered at all.
TEST(EncerramentoPorSinal, SinalAntesDoLacoPrincipal) {
    garanteAplicacaoWidgets();
    InstalaEncerramentoPorSinal();
    QWidget janela;
    janela.show();
    QEventLoop dialogo;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &dialogo, &QEventLoop::quit);
    limite.start(10000);
    QTimer::singleShot(50, [] { ::raise(SIGTERM); });
    dialogo.exec();
    EXPECT_TRUE(limite.isActive()) << "o laço do diálogo não terminou com o sinal";
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(SinalDeEncerramento(), SIGTERM);
    // Entering the main loop would wait for this (status 7).
    QTimer sete;
    sete.setSingleShot(true);
    QObject::connect(&sete, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    sete.start(3000);
    EXPECT_EQ(ExecutaLacoPrincipal(), 0);
    // The next loops of this process run again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST(ServicosProvisorios, DizemQueAFuncaoNaoExisteAinda) {
    GravadorDeMensagens msgs;
    Sessao().abre("TFrmRelInss", {}, nullptr);
    Sessao().abre("TFrmESocial_Pendencia", {}, nullptr);
    EXPECT_FALSE(ServicoRelatorios().AbreRelatorio("fo_cat.fr3"));
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", "Em construção"},
                                     {IconeMensagem::Informacao, "Aviso", "Em construção"}}));

    // A subsystem puts its own in place; the placeholder comes back with null.
    struct Relatorios : ServicosRelatorios {
        bool AbreRelatorio(const QString& nome) override { return nome == "fo_cat.fr3"; }
    };
    InstalaServicosRelatorios(std::make_unique<Relatorios>());
    EXPECT_TRUE(ServicoRelatorios().AbreRelatorio("fo_cat.fr3"));
    InstalaServicosRelatorios(nullptr);
    EXPECT_FALSE(ServicoRelatorios().AbreRelatorio("fo_cat.fr3"));

    // Questions are answered in order, then by the default answer.
    msgs->respostas = {true, false};
    msgs->respostaPadrao = true;
    EXPECT_TRUE(Confirma("Deseja finalizar o sistema?", false));
    EXPECT_FALSE(Confirma("Deseja finalizar o sistema?"));
    EXPECT_TRUE(Confirma("Deseja finalizar o sistema?"));
    EXPECT_EQ(msgs->registros.back(), (Registro{IconeMensagem::Pergunta, "Confirmação", "Deseja finalizar o sistema?"}));
}

// ---- Connection file ------------------------------------------------------

TEST(ArquivoConexao, LinhasEServidor) {
    EXPECT_EQ(LinhaDatabase("", "3025", "/dados/c.fdb"), "Database= /3025:/dados/c.fdb");
    EXPECT_EQ(ServidorDaLinha("Database= 192.168.0.10/3050:C:\\dados\\c.fdb"), "192.168.0.10");
    EXPECT_EQ(ServidorDaLinha("Database=/srv/c.fdb"), "");  // a local path starting at the root has no server
    EXPECT_EQ(ServidorDaLinha("Database=c.fdb"), "");
    EXPECT_TRUE(EhLinhaDatabase(" database = x"));
    EXPECT_FALSE(EhLinhaDatabase(";Database=x"));
    EXPECT_FALSE(EhLinhaDatabase("Password=database123"));
    EXPECT_FALSE(EhLinhaDatabase("DatabaseOld=x"));

    const ParametrosConexao p = InterpretaParametros(
        {"DriverName=Firebird", "Database=a.fdb", "user_name=ANA", "Password=segredo", "DATABASE= srv/3050:/b.fdb"});
    EXPECT_EQ(p.banco, "srv/3050:/b.fdb");  // the last line wins
    EXPECT_EQ(p.linhaBanco, "DATABASE= srv/3050:/b.fdb");
    EXPECT_EQ(p.servidor, "srv");
    EXPECT_EQ(p.usuario, "ANA");
    EXPECT_EQ(p.senha, "segredo");

    qputenv("ZORV_FB_CON", "/etc/zorv/fb_con.ini");
    EXPECT_EQ(CaminhoFbCon(), "/etc/zorv/fb_con.ini");
    qunsetenv("ZORV_FB_CON");
    EXPECT_EQ(CaminhoFbCon(), "../fb_con.ini");
}

// ---- Configurator -----------------------------------------------------------

TEST_F(InicioTeste, SalvarTrocaSoAsLinhasDatabaseDaSecao) {
    const QByteArray cabeca = "; Database=comentario do instalador\r\n[OUTRO_SISTEMA]\r\nDatabase=outro.fdb\r\n\r\n";
    struct Caso {
        const char* nome;
        QByteArray antes;
        QString servidor, porta, banco;
        QByteArray depois;
    } casos[] = {
        {"duas linhas e um comentario",
         cabeca + "[ZEDERARE_CORVANTA]\r\n;Database=antigo\r\nDatabase=a.fdb\r\nPassword=mydatabase\r\ndatabase = b.fdb\r\n",
         "srv", "3050", "/dados/c.fdb",
         cabeca + "[ZEDERARE_CORVANTA]\r\n;Database=antigo\r\nDatabase= srv/3050:/dados/c.fdb\r\nPassword=mydatabase\r\n"
                  "Database= srv/3050:/dados/c.fdb\r\n"},
        {"servidor vazio", "[ZEDERARE_CORVANTA]\nDatabase=a.fdb\n", "", "3025", "C:\\x.fdb",
         "[ZEDERARE_CORVANTA]\nDatabase= /3025:C:\\x.fdb\n"},
        {"sem linha Database", cabeca + "[ZEDERARE_CORVANTA]\r\nUser_Name=sysdba\r\n\r\n[FIM]\r\n", "h", "1", "p",
         cabeca + "[ZEDERARE_CORVANTA]\r\nUser_Name=sysdba\r\nDatabase= h/1:p\r\n\r\n[FIM]\r\n"},
        {"sem a secao", cabeca, "h", "1", "p", cabeca + "[ZEDERARE_CORVANTA]\r\nDatabase= h/1:p\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        grava(ini_, c.antes);
        msgs_->registros.clear();
        ConfigConexao cfg(ini_);
        cfg.carregar();
        EXPECT_TRUE(cfg.fbcon());
        cfg.servidor = c.servidor;
        cfg.porta = c.porta;
        cfg.banco = c.banco;
        EXPECT_TRUE(cfg.salvar());
        EXPECT_EQ(le(ini_), c.depois);
        EXPECT_EQ(msgs_->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Configurações salvas."}}));
        EXPECT_TRUE(cfg.memo().contains(LinhaDatabase(c.servidor, c.porta, c.banco)));
        EXPECT_EQ(QFile::permissions(ini_) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    }
}

TEST_F(InicioTeste, TestarUsaOArquivoENaoOsCampos) {
    grava(ini_, iniValido());
    ConfigConexao cfg(ini_);
    cfg.carregar();
    EXPECT_EQ(cfg.memo(), QStringList{"Database=" + caminhoBanco()});
    cfg.servidor = "nao-existe";
    cfg.banco = "/nada.fdb";
    EXPECT_TRUE(cfg.testar());
    EXPECT_EQ(msgs_->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Conexão bem sucedida !"}}));

    grava(ini_, "[ZEDERARE_CORVANTA]\nDatabase=/nao/existe.fdb\n");
    msgs_->registros.clear();
    cfg.carregar();
    EXPECT_FALSE(cfg.testar());
    EXPECT_EQ(msgs_->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Aviso", "Erro de conexão."}}));
    ASSERT_GE(cfg.memo().size(), 4);
    EXPECT_EQ(cfg.memo()[1], "Erro ao tentar conexão conexão >>>");
    EXPECT_EQ(cfg.memo()[2], "");
}

TEST_F(InicioTeste, TestarLeSoASecaoDoPrograma) {
    // Comments and another system's section never reach the connection; of
    // two Database lines the last one counts, as for vBanco.
    const QByteArray bom = caminhoBanco().toUtf8(), ruim = "/nao/existe.fdb";
    struct Caso {
        const char* nome;
        QByteArray texto;
        bool conecta;
    } casos[] = {
        {"comentario e outra secao", "; Database=" + ruim + "\r\n[OUTRO_SISTEMA]\r\nDatabase=" + ruim +
                                         "\r\n\r\n[ZEDERARE_CORVANTA]\r\n;Database=" + ruim + "\r\nDatabase=" + bom +
                                         "\r\n\r\n[FIM]\r\nDatabase=" + ruim + "\r\n",
         true},
        {"duas linhas, a ultima boa", "[ZEDERARE_CORVANTA]\nDatabase=" + ruim + "\ndatabase = " + bom + "\n", true},
        {"duas linhas, a ultima ruim", "[ZEDERARE_CORVANTA]\nDatabase=" + bom + "\nDATABASE=" + ruim + "\n", false},
        {"so outra secao", "[OUTRO_SISTEMA]\nDatabase=" + bom + "\n", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        grava(ini_, c.texto);
        msgs_->registros.clear();
        ConfigConexao cfg(ini_);
        cfg.carregar();
        EXPECT_EQ(cfg.testar(), c.conecta);
        ASSERT_EQ(msgs_->registros.size(), 1u);
        EXPECT_EQ(msgs_->registros[0].texto, c.conecta ? "Conexão bem sucedida !" : "Erro de conexão.");
        EXPECT_EQ(le(ini_), c.texto);  // testing never writes
    }
}

TEST_F(InicioTeste, SemArquivoOConfiguradorNaoGrava) {
    ConfigConexao cfg(ini_);
    cfg.carregar();
    EXPECT_FALSE(cfg.fbcon());
    ASSERT_EQ(cfg.memo().size(), 3);
    EXPECT_EQ(cfg.memo()[0], "Erro ao carregar parâmetros de conexão >>>");
    EXPECT_EQ(cfg.memo()[1], "");
    EXPECT_FALSE(cfg.testar());
    EXPECT_FALSE(cfg.salvar());
    EXPECT_FALSE(QFile::exists(ini_));
    EXPECT_EQ(msgs_->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Aviso", "Erro de conexão."},
                                     {IconeMensagem::Atencao, "Atenção",
                                      "O arquivo de configuração não foi encontrado, impossível gravar parâmetros."}}));
}

TEST_F(InicioTeste, JanelaDoConfiguradorLigaOsBotoes) {
    grava(ini_, "[ZEDERARE_CORVANTA]\nDatabase=a.fdb\n");
    TFrmConfigConexao frm(ini_);
    frm.show();
    EXPECT_EQ(frm.windowTitle(), "Configurador de conexão");
    EXPECT_EQ(frm.edt_porta->text(), "3025");
    EXPECT_TRUE(frm.edt_server->text().isEmpty());
    EXPECT_EQ(frm.mmo_aux->toPlainText(), "Database=a.fdb");
    frm.edt_server->setText("srv");
    frm.edt_banco->setText("/b.fdb");
    frm.btn_salvar->click();
    EXPECT_EQ(le(ini_), "[ZEDERARE_CORVANTA]\nDatabase= srv/3025:/b.fdb\n");
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(frm.mmo_aux->toPlainText(), "Database= srv/3025:/b.fdb");
}

}  // namespace
