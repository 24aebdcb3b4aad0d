#include "email_login.h"

#include "banco.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "login.h"
#include "mensagens.h"
#include "revenda.h"
#include "senha.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace zorv {

namespace {

const QString kAvisoAutomatico = QStringLiteral("\n\nEsta é uma mensagem automática; não é preciso respondê-la.");

// Each ":nome" of the template by its value, in one pass (a value that
// holds a placeholder is left as it is); unknown names stay.
QString preenche(const QString& modelo, const QHash<QString, QString>& valores) {
    static const QRegularExpression re(QStringLiteral(":([a-z]+)"));
    QString r;
    qsizetype ultimo = 0;
    auto it = re.globalMatch(modelo);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto v = valores.constFind(m.captured(1));
        if (v == valores.constEnd()) continue;
        r += modelo.mid(ultimo, m.capturedStart() - ultimo) + *v;
        ultimo = m.capturedEnd();
    }
    return r + modelo.mid(ultimo);
}

QString textoQuando(const QDateTime& quando) { return quando.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")); }

QString pecaNovoCodigo() { return QStringLiteral("Clique em \"Enviar código\" para receber um novo código."); }

}  // namespace

TEmailLogin::TEmailLogin(TControleUsuarios& controle) : envia(EnvioEmailLoginInstalado()), controle_(controle) {}

// ---- Texts ------------------------------------------------------------------

QString TEmailLogin::Assunto(AvisoLogin aviso) {
    switch (aviso) {
    case AvisoLogin::NovoUsuario: return QStringLiteral("Inclusão de usuário");
    case AvisoLogin::TrocaForcada: return QStringLiteral("Troca de senha forçada");
    case AvisoLogin::SenhaAlterada: return QStringLiteral("Alteração de senha");
    }
    return {};
}

QString TEmailLogin::TextoAviso(AvisoLogin aviso, const UsuarioUC& u, const QString& perfil, const QDateTime& quando) {
    QString modelo;
    switch (aviso) {
    case AvisoLogin::NovoUsuario:
        modelo = QStringLiteral(
            "Olá, :nome.\n\n"
            "Foi criado o seu acesso ao sistema Folha de Pagamento.\n\n"
            "Login: :login\n"
            "E-mail: :email\n"
            "Perfil: :perfil\n\n"
            "A senha inicial é informada pelo administrador do sistema; por segurança, nenhuma senha é enviada "
            "por e-mail. No primeiro acesso o sistema pedirá que você defina a sua própria senha.");
        break;
    case AvisoLogin::TrocaForcada:
        modelo = QStringLiteral(
            "Olá, :nome.\n\n"
            "A senha do seu login \":login\" no sistema Folha de Pagamento foi redefinida pelo administrador "
            "em :quando. A senha provisória é informada pelo administrador; por segurança, nenhuma senha é "
            "enviada por e-mail. No próximo acesso o sistema pedirá que você defina uma nova senha.\n\n"
            "Se você não esperava esta alteração, procure o administrador do sistema.");
        break;
    case AvisoLogin::SenhaAlterada:
        modelo = QStringLiteral(
            "Olá, :nome.\n\n"
            "A senha do seu login \":login\" no sistema Folha de Pagamento foi alterada em :quando.\n\n"
            "Se não foi você quem alterou a senha, procure imediatamente o administrador do sistema.");
        break;
    }
    return preenche(modelo + kAvisoAutomatico, {{QStringLiteral("nome"), u.nome},
                                                {QStringLiteral("login"), u.login},
                                                {QStringLiteral("email"), u.email},
                                                {QStringLiteral("perfil"), perfil.isEmpty() ? QStringLiteral("(nenhum)") : perfil},
                                                {QStringLiteral("quando"), textoQuando(quando)}});
}

QString TEmailLogin::TextoCodigo(const UsuarioUC& u, const QString& codigo) {
    return preenche(QStringLiteral("Olá, :nome.\n\n"
                                   "Foi pedida uma nova senha para o seu login \":login\" no sistema Folha de Pagamento.\n\n"
                                   "Código: :codigo\n\n"
                                   "Na tela \"Esqueci a senha\", digite este código e a nova senha. O código vale por "
                                   ":minutos minutos e uma única vez.\n\n"
                                   "Se você não pediu uma nova senha, ignore esta mensagem: a sua senha continua a mesma.") +
                        kAvisoAutomatico,
                    {{QStringLiteral("nome"), u.nome},
                     {QStringLiteral("login"), u.login},
                     {QStringLiteral("codigo"), codigo},
                     {QStringLiteral("minutos"), QString::number(kValidadeCodigoMinutos)}});
}

QString TEmailLogin::MensagemSemConta() {
    return QStringLiteral("Nenhuma conta de e-mail está configurada para o envio. Configure a conta (servidor SMTP e "
                          "e-mail do remetente) em Ferramentas > Conta de email.");
}

QString TEmailLogin::MensagemSemEmail() {
    return QStringLiteral("Este usuário não tem e-mail cadastrado, por isso o código não pode ser enviado. Peça ao "
                          "administrador que informe o seu e-mail no cadastro de usuários ou que redefina a sua senha.");
}

QString TEmailLogin::MensagemCodigoEnviado() {
    return QStringLiteral("Se o usuário existir e tiver e-mail cadastrado, o código foi enviado.");
}

// ---- Sending ----------------------------------------------------------------

QString TEmailLogin::nomeRemetente() const {
    const QString revenda = RevendaAtual().vNomeRevenda.trimmed();
    return QStringLiteral("Sistema ") + (revenda.isEmpty() ? QStringLiteral("Corvanta") : revenda);
}

ContaEnvioEmail TEmailLogin::ContaDeEnvio(int idPreferido) {
    QSqlQuery q = executar(
        QSqlDatabase::database(controle_.conexao(), false),
        QStringLiteral("select first 1 c.FROMMAIL, c.LOGIN, c.PASSWORD, c.SMTPHOST, c.SMTPPORT "
                       "  from SI_CONTAS_EMAIL c left join UCTABUSERS u on u.UCIDUSER = c.ID_USUARIO "
                       " where trim(coalesce(c.SMTPHOST, '')) <> '' and trim(coalesce(c.FROMMAIL, '')) <> '' "
                       " order by iif(c.ID_USUARIO = ?, 0, 1), iif(u.UCPRIVILEGED = 1, 0, 1), c.ID_USUARIO"),
        {idPreferido});
    if (!q.next()) throw ErroUsuarios(MensagemSemConta());
    ContaEnvioEmail c;
    c.remetente = q.value(0).toString().trimmed();
    c.login = q.value(1).toString().trimmed();
    c.senha = q.value(2).toString();
    c.servidor = q.value(3).toString().trimmed();
    c.porta = q.value(4).isNull() ? 25 : q.value(4).toInt();
    c.nomeRemetente = nomeRemetente();
    return c;
}

void TEmailLogin::envia_(const ContaEnvioEmail& conta, const MensagemLogin& m) {
    if (!envia) throw ErroUsuarios(QStringLiteral("O envio de e-mail não está disponível neste programa."));
    try {
        envia(conta, m);
    } catch (const ErroUsuarios&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroUsuarios(QString::fromUtf8(e.what()));
    }
}

ResultadoAviso TEmailLogin::Avisa(AvisoLogin aviso, int idUsuario, int idRemetente) {
    ResultadoAviso r;
    try {
        const UsuarioUC u = controle_.Usuario(idUsuario);
        if (u.id == 0 || u.perfil || u.email.isEmpty()) {
            r.situacao = ResultadoAviso::SemEmail;
            return r;
        }
        const QString perfil = u.idPerfil > 0 ? controle_.Usuario(u.idPerfil).nome : QString();
        const ContaEnvioEmail conta = ContaDeEnvio(idRemetente > 0 ? idRemetente : idUsuario);
        envia_(conta, {u.email, Assunto(aviso), TextoAviso(aviso, u, perfil, controle_.agora())});
        r.situacao = ResultadoAviso::Enviado;
    } catch (const ErroUsuarios& e) {
        r.motivo = e.mensagem();
    } catch (const ErroBanco& e) {
        r.motivo = TextoErroBanco(e);
    }
    return r;
}

void TEmailLogin::AvisaMostrando(AvisoLogin aviso, int idUsuario, int idRemetente) {
    const ResultadoAviso r = Avisa(aviso, idUsuario, idRemetente);
    if (r.situacao == ResultadoAviso::Falhou) MostraAviso(TextoFalhaAviso(aviso, r));
}

QString TEmailLogin::TextoFalhaAviso(AvisoLogin aviso, const ResultadoAviso& r) {
    return QStringLiteral("O aviso \"%1\" não foi enviado por e-mail ao usuário.\n%2").arg(Assunto(aviso), r.motivo);
}

// ---- "Esqueci a senha" ------------------------------------------------------

UsuarioUC TEmailLogin::usuarioDoLogin(const QString& login) {
    if (login.trimmed().isEmpty()) throw ErroUsuarios(QStringLiteral("Informe o usuário."));
    return controle_.UsuarioDoLogin(login);
}

void TEmailLogin::EnviaCodigo(const QString& login) {
    // Every login gets the same work and the same answer, in no less than
    // tempoMinimoCodigo: neither the answer nor its time tells whether a
    // login exists, is active, has an e-mail or whether its mail went. Only
    // what is the installation's and the same for every login (no account,
    // no sender) is said.
    QElapsedTimer relogio;
    relogio.start();
    const auto aguarda = qScopeGuard([&] {
        const qint64 falta = tempoMinimoCodigo.count() - relogio.elapsed();
        if (falta > 0) QThread::msleep(static_cast<unsigned long>(falta));
    });
    const UsuarioUC u = usuarioDoLogin(login);
    const ContaEnvioEmail conta = ContaDeEnvio(u.id);
    if (!envia) throw ErroUsuarios(QStringLiteral("O envio de e-mail não está disponível neste programa."));
    // Six random digits from the system's generator, kept only as a hash;
    // drawn and hashed for every login.
    const QString codigo = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), kDigitosCodigo, 10,
                                                    QLatin1Char('0'));
    const QString hash = GeraHashSenha(codigo, controle_.iteracoes);
    const QSqlDatabase db = QSqlDatabase::database(controle_.conexao(), false);
    const QDate hoje = controle_.agora().date();
    int enviosAntes = 0;
    bool enviar = u.id != 0 && !u.inativo && !u.email.isEmpty();
    {
        QSqlQuery q = executar(db,
                               QStringLiteral("select VALIDADE, USADO_EM, ENVIOS, DIA_ENVIOS from SI_CODIGOS_SENHA "
                                              "where ID_USUARIO = ?"),
                               {u.id});
        if (q.next()) {
            if (q.value(3).toDate() == hoje) enviosAntes = q.value(2).toInt();
            // Within a minute of the last code, or past the day's codes,
            // nothing more goes (the mailbox is not flooded, and a day gives
            // at most kCodigosPorDia * kTentativasCodigo tries).
            const QDateTime enviado = q.value(0).toDateTime().addSecs(-kValidadeCodigoMinutos * 60);
            if (q.value(1).isNull() && controle_.agora() < enviado.addSecs(kIntervaloCodigoSegundos)) enviar = false;
            if (enviar && enviosAntes >= kCodigosPorDia) {
                qCWarning(lcFolha).noquote() << "Esqueci a senha:" << u.login << "já recebeu" << enviosAntes
                                             << "códigos hoje; nenhum outro foi enviado";
                enviar = false;
            }
        }
    }
    if (!enviar) return;

    const QDateTime agora = controle_.agora();
    emTransacao(db, [&] {
        executar(db,
                 QStringLiteral("update or insert into SI_CODIGOS_SENHA (ID_USUARIO, CODIGO, VALIDADE, USADO_EM, TENTATIVAS, "
                                "ENVIOS, DIA_ENVIOS) values (?, ?, ?, null, 0, ?, ?) matching (ID_USUARIO)"),
                 {u.id, hash, agora.addSecs(kValidadeCodigoMinutos * 60), enviosAntes + 1, hoje});
    });
    // The answer does not wait for the mail server (a slow or silent one
    // would tell this login from an unknown one): the code goes from a
    // thread of its own.
    CodigoEmEnvio e;
    e.envia = envia;
    e.conta = conta;
    e.mensagem = {u.email, QStringLiteral("Esqueci a senha"), TextoCodigo(u, codigo)};
    e.conexao = controle_.conexao();
    e.idUsuario = u.id;
    e.login = u.login;
    e.hash = hash;
    e.enviosAntes = enviosAntes;
    e.momento = agora;
    enviaAoFundo(std::move(e));
}

// ---- The codes' sends in the background -------------------------------------

namespace {

struct EnviosPendentes {
    std::mutex trava;
    std::condition_variable fim;
    int pendentes = 0;
    int criadas = 0;
};

// Never destroyed: a send may still end while the program exits.
EnviosPendentes& envios() {
    static auto* e = new EnviosPendentes;
    return *e;
}

}  // namespace

void TEmailLogin::enviaAoFundo(CodigoEmEnvio e) {
    EnviosPendentes& p = envios();
    int numero = 0;
    {
        std::lock_guard<std::mutex> g(p.trava);
        ++p.pendentes;
        numero = ++p.criadas;
    }
    std::thread([e = std::move(e), numero] {
        const auto termina = qScopeGuard([] {
            EnviosPendentes& p = envios();
            std::lock_guard<std::mutex> g(p.trava);
            --p.pendentes;
            p.fim.notify_all();
        });
        QString falha;
        try {
            e.envia(e.conta, e.mensagem);
            return;
        } catch (const ErroUsuarios& x) {
            falha = x.mensagem();
        } catch (const std::exception& x) {
            falha = QString::fromUtf8(x.what());
        } catch (...) {
            falha = QStringLiteral("falha desconhecida");
        }
        // Nobody received it: it is not left waiting, nor counted. The
        // failure goes to the log; the clerk has read the answer of every
        // login. A newer code of the same user stays as it is.
        qCWarning(lcFolha).noquote() << "Esqueci a senha: o código de" << e.login << "não foi enviado:" << falha;
        const QString nome = QStringLiteral("esqueci_senha_%1").arg(numero);
        try {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(e.conexao, nome);
            if (!db.open()) throw ErroBanco(db.lastError().text(), sqlcodeDe(db.lastError()));
            if (e.enviosAntes == 0)
                executar(db, QStringLiteral("delete from SI_CODIGOS_SENHA where ID_USUARIO = ? and CODIGO = ?"),
                         {e.idUsuario, e.hash});
            else
                executar(db,
                         QStringLiteral("update SI_CODIGOS_SENHA set CODIGO = '-', VALIDADE = ?, ENVIOS = ? "
                                        "where ID_USUARIO = ? and CODIGO = ?"),
                         {e.momento, e.enviosAntes, e.idUsuario, e.hash});
        } catch (const ErroBanco& x) {
            qCWarning(lcFolha).noquote() << "Esqueci a senha: o código não enviado de" << e.login
                                         << "não foi desfeito:" << x.mensagem();
        }
        fecharBanco(nome);
    }).detach();
}

bool TEmailLogin::ConcluiEnviosCodigo(int limiteMs) {
    EnviosPendentes& p = envios();
    std::unique_lock<std::mutex> g(p.trava);
    return p.fim.wait_for(g, std::chrono::milliseconds(limiteMs), [&] { return p.pendentes == 0; });
}

ResultadoAviso TEmailLogin::RedefineComCodigo(const QString& login, const QString& codigo, const QString& nova,
                                              const QString& confirmacao) {
    const UsuarioUC u = usuarioDoLogin(login);
    const QString c = codigo.trimmed();
    if (c.isEmpty()) throw ErroUsuarios(QStringLiteral("Informe o código recebido por e-mail."));
    const QString invalido = QStringLiteral("Código inválido. Confira o código recebido por e-mail.");
    // An unknown or inactive login, or one without a code, reads as a wrong
    // code: this step does not tell which logins exist either.
    if (u.id == 0 || u.inativo) throw ErroUsuarios(invalido);
    const QSqlDatabase db = QSqlDatabase::database(controle_.conexao(), false);
    QSqlQuery q = executar(db,
                           QStringLiteral("select CODIGO, VALIDADE, USADO_EM, TENTATIVAS from SI_CODIGOS_SENHA "
                                          "where ID_USUARIO = ?"),
                           {u.id});
    if (!q.next()) throw ErroUsuarios(invalido);
    const QString hash = q.value(0).toString().trimmed();
    const QDateTime validade = q.value(1).toDateTime();
    const bool usado = !q.value(2).isNull();
    const int tentativas = q.value(3).toInt();
    q.finish();
    if (usado) throw ErroUsuarios(QStringLiteral("Este código já foi usado. ") + pecaNovoCodigo());
    if (tentativas >= kTentativasCodigo)
        throw ErroUsuarios(QStringLiteral("Este código foi bloqueado depois de %1 tentativas erradas. ").arg(kTentativasCodigo) +
                           pecaNovoCodigo());
    if (!validade.isValid() || controle_.agora() >= validade)
        throw ErroUsuarios(QStringLiteral("O código expirou: ele vale por %1 minutos. ").arg(kValidadeCodigoMinutos) +
                           pecaNovoCodigo());
    if (!ConfereSenha(c, hash)) {
        emTransacao(db, [&] {
            executar(db, QStringLiteral("update SI_CODIGOS_SENHA set TENTATIVAS = TENTATIVAS + 1 where ID_USUARIO = ?"),
                     {u.id});
        });
        if (tentativas + 1 >= kTentativasCodigo)
            throw ErroUsuarios(QStringLiteral("Código inválido. Depois de %1 tentativas erradas o código foi bloqueado. ")
                                   .arg(kTentativasCodigo) +
                               pecaNovoCodigo());
        throw ErroUsuarios(invalido);
    }
    const QString erro = TLogin::ValidaNovaSenha(QString(), nova, confirmacao);
    if (!erro.isEmpty()) throw ErroUsuarios(erro);

    // The code is spent in the transaction that sets the password: of two
    // uses at once only one finds it unused.
    controle_.AlteraSenha(u.id, nova, [&] {
        QSqlQuery m = executar(db,
                               QStringLiteral("update SI_CODIGOS_SENHA set USADO_EM = ? "
                                              "where ID_USUARIO = ? and USADO_EM is null and CODIGO = ?"),
                               {controle_.agora(), u.id, hash});
        if (m.numRowsAffected() != 1) throw ErroUsuarios(QStringLiteral("Este código já foi usado. ") + pecaNovoCodigo());
    });
    return Avisa(AvisoLogin::SenhaAlterada, u.id, u.id);
}

}  // namespace zorv
