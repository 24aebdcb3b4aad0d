// The query of the query pass: for one company, the protocols of its
// waiting (EN) rows are queried in row order, one query whenever the
// protocol changes, and each answer is stored on the rows through the
// bookkeeping. An accepted event consumes its changes there.
//
// - A query that raises, or whose answer cannot be read, stores nothing:
//   the rows stay EN and the next pass queries them again.
// - The waiting answer (101) and any batch answer other than received (201,
//   202) or refused (4xx) record their code and text on the row the call was
//   made for; the rows stay EN.
// - A refused batch (4xx) marks every waiting row of the protocol with its
//   first occurrence: ER, or OK for an occurrence 537.
// - In a received batch each event is matched to its row by its identifier
//   and stored OK (processed 201 or 202, occurrence 537, or a duplicate with
//   its first receipt) or ER, with its receipt and last occurrence. Only
//   codes decide, never the words of a text.
// - XML_RETORNO holds the summary of the query that produced it; in a
//   received batch, its head and the lines of the row's own event.
// - A confirmed removal of the employer from restricted production deletes
//   the company's batches and switches it off ("ST", "S0000") with the
//   initial load cleared.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>

namespace zorv::esocial {

class TeSocialComp;
class TClassLote;

inline const QString kTextoLoteAguardando = QStringLiteral("Lote Aguardando Processamento");

class ConsultaLoteESocial {
public:
    ConsultaLoteESocial(QSqlDatabase db, TeSocialComp& componente, const std::atomic_bool& parar);

    // The company's waiting rows with a protocol, in row order. After a
    // failed call the company's remaining calls pass company 0, which can
    // reset nothing. Stops between two calls when asked.
    void ConsultaEmpresa(int empresa);

    // One query: false only when it raised or its answer could not be read.
    // `sequencia` is the 8-digit sequence of the row the call is made for,
    // `classe` its event type code.
    bool pConsultarLote(int empresa, const QString& protocolo, const QString& sequencia, const QString& classe);

    // Summary of the last query.
    const QStringList& resumo() const { return mmoProtocolo_; }
    // Queries made so far.
    int consultas() const { return consultas_; }

private:
    bool guardaResposta(TClassLote& lote, int empresa, const QString& protocolo, const QString& sequencia,
                        const QString& classe);
    int linhaDoEvento(TClassLote& lote, const QString& protocolo, const QString& idEvento, const QString& sequencia);
    void reiniciaEmpresa(int empresa);
    // Writes the failure of the query of `protocolo` on its waiting rows
    // (kPrefixoFalhaConsulta), or clears it when `motivo` is empty.
    void marcaFalhaConsulta(const QString& protocolo, const QString& motivo);
    void log(int empresa, const QString& mensagem) const;

    QSqlDatabase db_;
    TeSocialComp& comp_;
    const std::atomic_bool& parar_;
    QStringList mmoProtocolo_;
    int consultas_ = 0;
    bool reiniciada_ = false;
};

}  // namespace zorv::esocial
