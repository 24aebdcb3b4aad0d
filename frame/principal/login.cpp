#include "login.h"

#include "mensagens.h"

namespace zorv {

QString TLogin::TextoEsgotado(int tentativas) {
    return QStringLiteral("%1 Tentativas de login inválido. Por motivos de segurança o \r\nsistema será fechado.")
        .arg(tentativas);
}

QString TLogin::TextoLoginInicial() {
    return QStringLiteral("ATENÇÃO Login Inicial:\r\nUsuário : :user\r\nSenha : :password\r\nDefina as permissões para este usuário.")
        .replace(QStringLiteral(":user"), kLoginInicial)
        .replace(QStringLiteral(":password"), kSenhaInicial);
}

QString TLogin::ValidaNovaSenha(const QString& atual, const QString& nova, const QString& confirmacao) {
    if (nova.isEmpty()) return QStringLiteral("Informe a nova senha.");
    if (nova != confirmacao) return QStringLiteral("A confirmação não confere com a nova senha.");
    if (nova == atual) return QStringLiteral("A nova senha deve ser diferente da atual.");
    if (const QString fraca = ConfereRegraSenha(nova); !fraca.isEmpty()) return fraca;
    return {};
}

TLogin::Passo TLogin::falha(const QString& mensagem) {
    ++tentativas_;
    MostraAtencao(mensagem);
    if (tentativas_ >= kMaxTentativas) {
        MostraAtencao(TextoEsgotado(tentativas_));
        return Passo::Esgotado;
    }
    return Passo::Recusado;
}

TLogin::Passo TLogin::Tenta(const QString& login, const QString& senha) {
    if (tentativas_ >= kMaxTentativas) return Passo::Esgotado;
    const TControleUsuarios::Autenticacao a = controle_.Autentica(login, senha);
    switch (a.resultado) {
    case ResultadoLogin::Invalido: return falha(QStringLiteral("Usuário ou Senha inválidos!"));
    case ResultadoLogin::Inativo: return falha(QStringLiteral("Atenção, seu login esta inativo"));
    case ResultadoLogin::Ok:
        usuario_ = a.usuario;
        return Passo::Entrou;
    case ResultadoLogin::SenhaExpirada:
    case ResultadoLogin::TrocaObrigatoria:
        usuario_ = a.usuario;
        senhaInformada_ = senha;
        MostraAtencao(a.resultado == ResultadoLogin::SenhaExpirada
                          ? QStringLiteral("Atenção, sua senha expirou, favor troca-la")
                          : QStringLiteral("Atenção, defina uma nova senha para continuar."));
        return Passo::TrocarSenha;
    }
    return Passo::Recusado;
}

TLogin::Passo TLogin::TrocaSenha(const QString& nova, const QString& confirmacao) {
    const QString erro = ValidaNovaSenha(senhaInformada_, nova, confirmacao);
    if (!erro.isEmpty()) {
        MostraAviso(erro);
        return Passo::TrocarSenha;
    }
    controle_.AlteraSenha(usuario_.id, nova);
    usuario_.trocaSenha = false;
    senhaInformada_.clear();
    MostraInformacao(QStringLiteral("Senha alterada com sucesso!"));
    email_.AvisaMostrando(AvisoLogin::SenhaAlterada, usuario_.id, usuario_.id);
    return Passo::Entrou;
}

}  // namespace zorv
