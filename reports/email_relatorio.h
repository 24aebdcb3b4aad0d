// Sending a report by e-mail through SMTP (libcurl): implicit TLS on port
// 465, STARTTLS elsewhere (required when the account has a login, so that
// the password never travels in the clear; used when offered otherwise),
// one message with the text and its attachments.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace zorv::rel {

class ErroEmail : public std::runtime_error {
public:
    explicit ErroEmail(const QString& m) : std::runtime_error(m.toStdString()), mensagem_(m) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

struct ContaEmail {
    QString servidor;
    int porta = 25;
    QString login, senha;
    QString remetente;      // address
    QString nomeRemetente;  // display name
    int tempoLimite = 60;   // seconds
};

struct Anexo {
    QString arquivo;  // path of the file
    QString nome;     // name the recipient sees
};

struct MensagemEmail {
    QStringList destinatarios;
    QString assunto;
    QString texto;
    bool confirmacaoLeitura = false;
    std::vector<Anexo> anexos;
};

// Addresses of a list separated by ';' or ',', trimmed, without empty
// entries and without repeating an address (case ignored).
QStringList SeparaEnderecos(const QString& lista);

// The clerk's sentence for a failed send (a CURLcode); `comLogin` when the
// account has a login.
QString MotivoFalhaEmail(int codigo, bool comLogin);

// Sends one message; throws ErroEmail with the server's or the network's
// reason, in Portuguese (curl's own text goes to the log).
void EnviaEmail(const ContaEmail& conta, const MensagemEmail& mensagem);

}  // namespace zorv::rel
