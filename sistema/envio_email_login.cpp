#include "envio_email_login.h"

#include "email_relatorio.h"
#include "servicos.h"

namespace zorv {

void InstalaEmailLogin() {
    InstalaEnvioEmailLogin([](const ContaEnvioEmail& c, const MensagemLogin& m) {
        rel::ContaEmail conta;
        conta.servidor = c.servidor;
        conta.porta = c.porta;
        conta.login = c.login;
        conta.senha = c.senha;
        conta.remetente = c.remetente;
        conta.nomeRemetente = c.nomeRemetente;
        // The clerk waits at the login for it.
        conta.tempoLimite = 30;
        rel::MensagemEmail msg;
        msg.destinatarios = QStringList{m.para};
        msg.assunto = m.assunto;
        msg.texto = m.texto;
        rel::EnviaEmail(conta, msg);
    });
}

}  // namespace zorv
