// What writing a statutory file came to (SEFIP, CAGED, RAIS, DIRF and the
// termination's GRRF and unemployment-insurance request) and the one routine
// that tells the clerk. A file's own counts extend the result; what its
// messages say apart from the others' is its MensagensArquivo.
#pragma once

#include <QString>

namespace zorv {

struct ResultadoArquivo {
    // SemMovimento: nothing to declare; SemSelecao: no establishment ticked;
    // SemContador: no accountant chosen (or one without a name). None of the
    // three leaves a file.
    enum class Situacao { Gerado, SemMovimento, SemSelecao, SemContador, Erro, Cancelado };
    Situacao situacao = Situacao::Erro;
    QString caminho;                     // the file the run writes
    QString tipoRegistro;                // the record whose builder failed
    QString mensagem;                    // the reason of the failure
    bool responsavelIncompleto = false;  // the responsible person's name shorter than 5 characters

    bool gerado() const { return situacao == Situacao::Gerado; }
};

// What a file's closing messages say apart from the others'.
struct MensagensArquivo {
    // The government's module the file is imported into: the closing box
    // asks to validate it there. Empty: the box says where the file is.
    QString modulo;
    // A second box after the file was written, about checking what was
    // imported; with it the two are "Aviso"s, without it the one box is an
    // "Informação".
    QString conferencia;
    // The validator that refuses a file whose responsible person's record
    // is incomplete (warned before anything else).
    QString validador;
    // "Nothing to declare" in the file's words.
    QString semMovimento;
    // A failure outside the records is a whole sentence shown as an "Erro";
    // otherwise it is a writing failure: "Não foi possível gravar o
    // arquivo." and the reason, as an "Atenção".
    bool falhaPorExtenso = false;
};

// The messages of a result through the message layer; returns the status
// bar's text ("Arquivo gerado em ...", "Arquivo não gerado.", the
// cancellation, or nothing after a refusal).
QString MostraResultadoArquivo(const ResultadoArquivo& r, const MensagensArquivo& m);

}  // namespace zorv
