#include "config_conexao.h"

#include "arquivo_ini.h"
#include "banco.h"
#include "mensagens.h"
#include "motivo_conexao.h"

#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace zorv {

QString CaminhoFbCon() {
    const QString env = qEnvironmentVariable("ZORV_FB_CON");
    return env.isEmpty() ? QStringLiteral("../fb_con.ini") : env;
}

ConfigLida CarregaConfigConexao(const QString& arquivo) {
    ConfigLida r;
    ArquivoIni ini;
    QString erro;
    if (!ini.carregar(arquivo, &erro)) {
        r.erro = erro;
        return r;
    }
    r.arquivoLido = true;
    if (!ini.temSecao(kSecaoConexao)) {
        r.erro = QStringLiteral("A seção [%1] não existe em \"%2\".").arg(kSecaoConexao, arquivo);
        return r;
    }
    r.secaoEncontrada = true;
    r.parametros = ini.linhasSecao(kSecaoConexao);
    return r;
}

namespace {
QString chave(const QString& linha) {
    const int i = linha.indexOf(QLatin1Char('='));
    return i < 0 ? QString() : linha.left(i).trimmed();
}
QString valor(const QString& linha) {
    const int i = linha.indexOf(QLatin1Char('='));
    return i < 0 ? QString() : linha.mid(i + 1).trimmed();
}
}  // namespace

bool EhLinhaDatabase(const QString& linha) {
    return !linha.trimmed().startsWith(QLatin1Char(';')) &&
           chave(linha).compare(QStringLiteral("Database"), Qt::CaseInsensitive) == 0;
}

QString ServidorDaLinha(const QString& linha) {
    const int igual = linha.indexOf(QLatin1Char('='));
    const int barra = linha.indexOf(QLatin1Char('/'));
    if (barra < 0) return QString();
    return linha.mid(igual + 1, barra - igual - 1).trimmed();
}

QString LinhaDatabase(const QString& servidor, const QString& porta, const QString& caminho) {
    return QStringLiteral("Database= %1/%2:%3").arg(servidor, porta, caminho);
}

ParametrosConexao InterpretaParametros(const QStringList& linhas) {
    ParametrosConexao p;
    for (const QString& l : linhas) {
        const QString k = chave(l);
        if (EhLinhaDatabase(l)) {
            p.linhaBanco = l;
            p.banco = valor(l);
            p.servidor = ServidorDaLinha(l);
        } else if (k.compare(QStringLiteral("User_Name"), Qt::CaseInsensitive) == 0) {
            p.usuario = valor(l);
        } else if (k.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0) {
            p.senha = valor(l);
        }
    }
    return p;
}

QSqlDatabase AbreConexao(const ParametrosConexao& p, const QString& nomeConexao) {
    if (p.banco.isEmpty())
        throw ErroBanco(QStringLiteral("O arquivo de configuração não indica o banco de dados (Database)."));
    return abrirBanco(p.banco, nomeConexao, p.usuario.isEmpty() ? QStringLiteral("SYSDBA") : p.usuario, p.senha);
}

namespace {
std::atomic<qint64> gLimiteMotorLocalMs{30000};

// What the attaching thread and the start share; it outlives the start
// when the thread never comes back.
struct TentativaMotor {
    std::mutex trava;
    std::condition_variable fim;
    bool voltou = false;
};
// An attempt that had not come back when its wait ended: while it stays in
// the engine, a later attempt would only wait as long again.
std::mutex gTravaPresa;
std::shared_ptr<TentativaMotor> gPresa;
}  // namespace

std::chrono::milliseconds LimiteMotorLocal() { return std::chrono::milliseconds(gLimiteMotorLocalMs.load()); }
void DefineLimiteMotorLocal(std::chrono::milliseconds limite) { gLimiteMotorLocalMs = limite.count(); }

bool MotorLocalResponde(const ParametrosConexao& p) {
    if (p.banco.isEmpty() || !p.servidor.isEmpty()) return true;
    {
        std::lock_guard<std::mutex> g(gTravaPresa);
        if (gPresa) {
            std::lock_guard<std::mutex> gt(gPresa->trava);
            if (!gPresa->voltou) return false;
            gPresa.reset();
        }
    }
    auto t = std::make_shared<TentativaMotor>();
    std::thread([t, p] {
        const QString nome = QStringLiteral("ZORV_PRIMEIRA_CONEXAO");
        try {
            AbreConexao(p, nome);
        } catch (const ErroBanco&) {
            // The real attachment says why.
        }
        fecharBanco(nome);
        std::lock_guard<std::mutex> g(t->trava);
        t->voltou = true;
        t->fim.notify_all();
    }).detach();
    std::unique_lock<std::mutex> g(t->trava);
    if (t->fim.wait_for(g, LimiteMotorLocal(), [&] { return t->voltou; })) return true;
    g.unlock();
    std::lock_guard<std::mutex> gp(gTravaPresa);
    gPresa = t;
    return false;
}

bool GravaLinhaDatabase(const QString& arquivo, const QString& servidor, const QString& porta,
                        const QString& caminho, QString* erro) {
    ArquivoIni ini;
    if (!ini.carregar(arquivo, erro)) return false;
    const QString linha = LinhaDatabase(servidor, porta, caminho);
    const int n = ini.substituiLinhas(
        kSecaoConexao, [](const QString& k) { return k.compare(QStringLiteral("Database"), Qt::CaseInsensitive) == 0; },
        linha);
    if (n == 0) ini.acrescentaLinha(kSecaoConexao, linha);
    return ini.gravar(arquivo, erro);
}

// ---- ConfigConexao --------------------------------------------------------

namespace {
const QString kConexaoTeste = QStringLiteral("ZEDERARE_CORVANTA_CONFIGURADOR");
}

ConfigConexao::ConfigConexao(QString arquivo) : arquivo_(std::move(arquivo)) {}

ConfigConexao::~ConfigConexao() { fecharBanco(kConexaoTeste); }

void ConfigConexao::carregar() {
    fbcon_ = true;
    memo_.clear();
    parametros_.clear();
    const ConfigLida c = CarregaConfigConexao(arquivo_);
    if (!c.arquivoLido) {
        memo_ << QStringLiteral("Erro ao carregar parâmetros de conexão >>>") << QString() << c.erro;
        fbcon_ = false;
        return;
    }
    if (!c.secaoEncontrada) memo_ << QStringLiteral("Erro ao carregar parâmetros de conexão >>>") << QString() << c.erro;
    parametros_ = c.parametros;
    for (const QString& l : parametros_)
        if (EhLinhaDatabase(l)) memo_ << l;
}

bool ConfigConexao::testar() {
    bool ok = false;
    QString erro;
    try {
        AbreConexao(InterpretaParametros(parametros_), kConexaoTeste);
        ok = true;
    } catch (const ErroBanco& e) {
        erro = e.mensagem();
    }
    fecharBanco(kConexaoTeste);
    if (ok) {
        Mensagem(IconeMensagem::Informacao, QStringLiteral("Informação"), QStringLiteral("Conexão bem sucedida !"));
    } else {
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Aviso"), QStringLiteral("Erro de conexão."));
        memo_ << QStringLiteral("Erro ao tentar conexão conexão >>>") << QString() << erro;
        const QString banco = InterpretaParametros(parametros_).banco;
        const QString motivo = TextoMotivoConexao(banco.isEmpty() ? MotivoConexao::SemBancoNaConfiguracao
                                                                  : MotivoDaFalha(banco, erro));
        if (!motivo.isEmpty()) memo_ << motivo;
    }
    return ok;
}

bool ConfigConexao::salvar() {
    if (!fbcon_) {
        MostraAtencao(QStringLiteral("O arquivo de configuração não foi encontrado, impossível gravar parâmetros."));
        return false;
    }
    QString erro;
    if (!GravaLinhaDatabase(arquivo_, servidor, porta, banco, &erro)) {
        MostraErro(erro);
        return false;
    }
    carregar();
    MostraInformacao(QStringLiteral("Configurações salvas."));
    return true;
}

}  // namespace zorv
