// A schema refusal in the clerk's words. The validator (libxml2) answers in
// English and in the event's element names ("Element '{...}natRubr': [facet
// 'pattern'] The value '0' is not accepted..."); the clerk reads which event
// of which record (rubric, employee, company...) was refused, the screen and
// field where she fixes it, and what is wrong with the value. The technical
// text stays in the "esocial" log and in the event's saved XML.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace zorv::esocial {

// What a validator's message says, read from its first error.
struct ErroSchema {
    QString elemento;   // the element refused ("natRubr"), without its namespace
    QString valor;      // the value refused, when the message quotes one
    enum class Tipo { ValorRecusado, Longo, Curto, Falta, NaoEsperado, Outro } tipo = Tipo::Outro;
    // A length refused: the value's and the schema's (-1 when not said).
    int tamanho = -1;
    int limite = -1;
    bool lido = false;  // false: the message is not a validator's element error
};
ErroSchema LeErroSchema(const QString& mensagem);

// The registry column of an element the events fill ("natRubr":
// FO_EVENTOS.COD_NAT_RUBRICA); empty when unknown.
struct ColunaDoElemento {
    QString tabela, coluna;
};
ColunaDoElemento ColunaDe(const QString& elemento);

// The clerk's message for a refusal of event `classe` ("S1010") recorded on
// the row `tabela`/`idCampo` (its generator's row); reads the record's name
// and the field's place from the rules (LOG_ES_CAMPOS) on `db`; a failed read
// leaves them out, never the message.
QString MensagemErroSchema(QSqlDatabase db, const QString& classe, const QString& tabela, int idCampo,
                           const QString& mensagem);

}  // namespace zorv::esocial
