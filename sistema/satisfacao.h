// The satisfaction form's logic ("Tenho uma dúvida" / "Tenho uma sugestão"):
// the user's question or suggestion sent by e-mail to the maker's support
// mailbox (and the reseller's, for a reseller installation), and the
// address of the support web page. Mail server, account and mailboxes are
// deployment settings: section SATISFACAO of "Config.ini" beside the
// program (keys SERVIDOR, PORTA, LOGIN, SENHA, REMETENTE, SUPORTE,
// SUPORTE_REVENDA1, SUPORTE_REVENDA2); the support page is the key
// SUPORTE_WEB of section ENDERECOS. TFrmSatisfacao and TFrmWeb (ui/) are the
// windows.
#pragma once

#include "email_relatorio.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace zorv {

struct ConfiguracaoSatisfacao {
    QString servidor = QStringLiteral("smtp.corvanta.com.br");
    int porta = 587;
    QString login;
    QString senha;
    QString remetente = QStringLiteral("formulario@corvanta.com.br");
    QString suporte = QStringLiteral("suporte@corvanta.com.br");
    QString suporteRevenda1 = QStringLiteral("suporte@veldana.com.br");
    QString suporteRevenda2 = QStringLiteral("suporte@brumestal.com.br");
};

// The settings of "Config.ini" in `pasta` (with a trailing separator); the
// defaults above for every key missing.
ConfiguracaoSatisfacao LeConfiguracaoSatisfacao(const QString& pasta);
// The support page of "Config.ini" in `pasta` (a default when missing).
QString EnderecoSuporteWeb(const QString& pasta);

class Satisfacao {
public:
    int vTipo = 0;         // 0 question, 1 suggestion
    QString vRevenda;      // "0" the maker's installation, "1", "2" resellers
    ConfiguracaoSatisfacao configuracao;
    // Sends one message (rel::EnviaEmail by default).
    std::function<void(const rel::ContaEmail&, const rel::MensagemEmail&)> envia;

    Satisfacao();

    QString Titulo() const;   // the form's caption
    QString Convite() const;  // the invitation text

    struct Dados {
        QString nome, empresa, email, telefone, texto;
    };
    // The maker's support mailbox, and reseller 1's or 2's for their code.
    QStringList Destinatarios() const;
    QString Assunto() const;
    QString Corpo(const Dados& d) const;

    enum class Resultado { SemTexto, Enviada, Falhou };
    // Refuses an empty message (its warning); sends, and says so; on a
    // failure shows the error. The form closes only on Enviada.
    Resultado Envia(const Dados& d);
};

}  // namespace zorv
