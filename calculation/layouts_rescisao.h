// The termination's statutory files, their records as data: "GRRF.RE" (the
// FGTS termination guide: header 00, company 10, employee 40, trailer 90, of
// 360 characters) and the unemployment-insurance request "DESLIGAMENTO_
// nnnnnn.SD" (header 00, employee 01, trailer 99, of 300 characters). Field
// names are those MontaRegistro takes. Also what writing either file
// shares: the writer and the folder; the result and the closing message are
// those of every statutory file (resultado_arquivo.h).
#pragma once

#include "layout_registro.h"
#include "resultado_arquivo.h"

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

// Makes the folder `pasta` and then runs `gera`, with `ocupado` (when given)
// told true before and false after; a folder that cannot be made is the
// failure, and `gera` is not run.
ResultadoArquivo GeraNaPasta(const QString& pasta, const std::function<void(bool)>& ocupado,
                             const std::function<ResultadoArquivo()>& gera);

// The closing messages of these files: the government's module `modulo`
// validates a file written; a failure is told as it stands; `semMovimento`
// (when given) is the refusal of a file with nothing to declare.
MensagensArquivo MensagensRescisao(const QString& modulo, const QString& semMovimento = {});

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
