// The termination's statutory files, their records as data: "GRRF.RE" (the
// FGTS termination guide: header 00, company 10, employee 40, trailer 90, of
// 360 characters) and the unemployment-insurance request "DESLIGAMENTO_
// nnnnnn.SD" (header 00, employee 01, trailer 99, of 300 characters). Field
// names are those MontaRegistro takes. Also what writing either file
// shares: the writer, the result, the folder and the closing message.
#pragma once

#include "layout_registro.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace zorv {

// The text of the field `nome` in a line built with `layout` (positions as
// the layout gives them); throws std::logic_error when the layout has no
// such field or the line is shorter than the field's end.
QString LeCampo(const LayoutRegistro& layout, const QString& linha, const QString& nome);

// Writes the lines in Windows-1252 with CRLF to `caminho` through a
// temporary file renamed only when every byte was written, so a failure
// leaves an older file of that name as it was; the failure's text (naming
// the file), empty on success.
QString GravaLinhas(const QString& caminho, const QStringList& linhas);

// What writing one of these files came to.
struct ResultadoArquivoRescisao {
    bool gerado = false;
    QString caminho;
    QString mensagem;  // the failure
};

// Makes the folder `pasta` and then runs `gera`, with `ocupado` (when given)
// told true before and false after; a folder that cannot be made is the
// failure, and `gera` is not run.
ResultadoArquivoRescisao GeraNaPasta(const QString& pasta, const std::function<void(bool)>& ocupado,
                                     const std::function<ResultadoArquivoRescisao()>& gera);

// The message that closes a file written: where it is, and that the
// government's program `modulo` validates it.
void MostraArquivoGerado(const QString& caminho, const QString& modulo);

}  // namespace zorv

namespace zorv::grrf {

inline constexpr int kComprimento = 360;

const LayoutRegistro& Layout00();
const LayoutRegistro& Layout10();
const LayoutRegistro& Layout40();
const LayoutRegistro& Layout90();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::grrf

namespace zorv::seguro {

inline constexpr int kComprimento = 300;

const LayoutRegistro& Layout00();
const LayoutRegistro& Layout01();
const LayoutRegistro& Layout99();

std::vector<const LayoutRegistro*> Layouts();

}  // namespace zorv::seguro
