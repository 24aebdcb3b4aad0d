#include "satisfacao.h"

#include "arquivo_ini.h"
#include "mensagens.h"

#include <QFile>

namespace zorv {

namespace {

const QString kSecao = QStringLiteral("SATISFACAO");
const QString kSuporteWeb = QStringLiteral("https://www.corvanta.com.br/suporte/");

ArquivoIni leConfig(const QString& pasta, bool* lido) {
    ArquivoIni ini;
    const QString caminho = pasta + QStringLiteral("Config.ini");
    *lido = QFile::exists(caminho) && ini.carregar(caminho);
    return ini;
}

}  // namespace

ConfiguracaoSatisfacao LeConfiguracaoSatisfacao(const QString& pasta) {
    ConfiguracaoSatisfacao c;
    bool lido = false;
    const ArquivoIni ini = leConfig(pasta, &lido);
    if (!lido) return c;
    const auto le = [&](const char* chave, QString& destino) {
        const QString v = ini.valor(kSecao, QString::fromLatin1(chave)).trimmed();
        if (!v.isEmpty()) destino = v;
    };
    le("SERVIDOR", c.servidor);
    le("LOGIN", c.login);
    le("SENHA", c.senha);
    le("REMETENTE", c.remetente);
    le("SUPORTE", c.suporte);
    le("SUPORTE_REVENDA1", c.suporteRevenda1);
    le("SUPORTE_REVENDA2", c.suporteRevenda2);
    bool ok = false;
    const int porta = ini.valor(kSecao, QStringLiteral("PORTA")).trimmed().toInt(&ok);
    if (ok && porta > 0 && porta < 65536) c.porta = porta;
    return c;
}

QString EnderecoSuporteWeb(const QString& pasta) {
    bool lido = false;
    const ArquivoIni ini = leConfig(pasta, &lido);
    const QString v = lido ? ini.valor(QStringLiteral("ENDERECOS"), QStringLiteral("SUPORTE_WEB")).trimmed() : QString();
    return v.isEmpty() ? kSuporteWeb : v;
}

Satisfacao::Satisfacao() : envia([](const rel::ContaEmail& c, const rel::MensagemEmail& m) { rel::EnviaEmail(c, m); }) {}

QString Satisfacao::Titulo() const {
    return vTipo == 1 ? QStringLiteral("Tenho uma sugestão") : QStringLiteral("Tenho uma dúvida");
}

QString Satisfacao::Convite() const {
    return vTipo == 1
               ? QStringLiteral("Suas sugestões são bem vindas, essa é a forma de fazer um sistema cada vez melhor.")
               : QStringLiteral("Nós queremos ajudá-lo. Nos envie informações sobre sua dúvida que entraremos em contato.");
}

QStringList Satisfacao::Destinatarios() const {
    QStringList r{configuracao.suporte};
    const QString revenda = vRevenda.trimmed();
    if (revenda == QStringLiteral("1")) r << configuracao.suporteRevenda1;
    else if (revenda == QStringLiteral("2")) r << configuracao.suporteRevenda2;
    return r;
}

QString Satisfacao::Assunto() const { return QStringLiteral("Formulário de satisfação - ") + Titulo(); }

QString Satisfacao::Corpo(const Dados& d) const {
    QStringList l;
    l << QStringLiteral("Nome: ") + d.nome << QStringLiteral("Empresa: ") + d.empresa
      << QStringLiteral("Telefone: ") + d.telefone << QStringLiteral("Email: ") + d.email << QString()
      << QStringLiteral("Mensagem:") << QString() << d.texto;
    return l.join(QLatin1Char('\n'));
}

Satisfacao::Resultado Satisfacao::Envia(const Dados& d) {
    if (d.texto.trimmed().isEmpty()) {
        MostraAtencao(QStringLiteral("Informe os dados necessários \r\npara que possamos analisar sua solicitação."));
        return Resultado::SemTexto;
    }
    rel::ContaEmail conta;
    conta.servidor = configuracao.servidor;
    conta.porta = configuracao.porta;
    conta.login = configuracao.login;
    conta.senha = configuracao.senha;
    conta.remetente = configuracao.remetente;
    conta.tempoLimite = 30;
    rel::MensagemEmail m;
    m.destinatarios = Destinatarios();
    m.assunto = Assunto();
    m.texto = Corpo(d);
    try {
        envia(conta, m);
    } catch (const rel::ErroEmail& e) {
        MostraErro(e.mensagem());
        return Resultado::Falhou;
    }
    MostraAviso(QStringLiteral("Mensagem enviada, entraremos em contato !"));
    return Resultado::Enviada;
}

}  // namespace zorv
