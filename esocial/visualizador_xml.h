// The XML of an event row of FO_ES_RET_LOTE_RETORNO as the eSocial manager
// shows it: what was sent (XML_ENVIO), the answer to the send
// (XML_ENVIO_RETORNO) and the return of the query (XML_RETORNO), indented
// for reading.
//
// An event sent before the send pass stored its XML has only the file the
// component saved: "<ID_EVENTO without its first two characters>-S-<CLASSE
// without its first character>-<n>.xml" (n from 0 to 99) in the company's
// save folder, PastaESocialPadrao() + the head office's name without
// punctuation, the folder the engine configures for the company. The first
// such file found is stored in the row (a bound BLOB), so that it is read
// from the database from then on.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <stdexcept>

namespace zorv::esocial {

enum class TipoXmlEvento { Envio = 0, Resposta = 1, Retorno = 2 };

// The XML indented by two blanks per level (libxml2); a text that is not
// well-formed XML comes back as it is, so that nothing stored is hidden.
QString IndentaXml(const QByteArray& xml);

// The name the component gives the saved file of an event: "ID1234..." and
// "S1010" with n 3 -> "1234...-S-1010-3.xml".
QString NomeArquivoEventoSalvo(const QString& idEvento, const QString& classe, int n);

// The company's save folder, with a trailing separator; empty when the
// company or its head office does not exist. Throws ErroBanco.
QString PastaEventosEmpresa(QSqlDatabase db, int empresa);

// A saved event file that exists but cannot be read; what() is the clerk's
// sentence.
struct ErroArquivoXml : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The contents of the first saved file of the event in `pasta` (n from 0 to
// 99); nothing when none exists or the names are blank. Throws
// ErroArquivoXml when the first one found cannot be read.
std::optional<QByteArray> ProcuraArquivoEventoSalvo(const QString& pasta, const QString& idEvento,
                                                    const QString& classe);

// The row's XML of that kind, indented; nothing when the row does not exist
// or holds no XML of that kind (for the sent XML: neither stored nor saved).
// A saved file found for the sent XML is stored in the row first, in its own
// transaction. Throws ErroBanco or ErroArquivoXml.
std::optional<QString> CarregaXmlEvento(QSqlDatabase db, int idRetorno, TipoXmlEvento tipo);

}  // namespace zorv::esocial
