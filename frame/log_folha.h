// The program's log: warnings and errors that are not shown to the user
// (a helper statement that failed, for instance). `folha` also appends them
// to a file (InstalaLogArquivo).
#pragma once

#include <QLoggingCategory>
#include <QString>

namespace zorv {

Q_DECLARE_LOGGING_CATEGORY(lcFolha)
// The eSocial engine's lines (company, stage, row, message); the passes
// write them from their own threads.
Q_DECLARE_LOGGING_CATEGORY(lcESocial)

// Appends every Qt log message to `arquivo` besides the usual output. The
// file is readable and writable by its owner only (0600).
// Returns the file's path (empty when it could not be opened).
QString InstalaLogArquivo(const QString& arquivo);
// Default log file: the application's data folder + "/folha.log".
QString ArquivoLogPadrao();

}  // namespace zorv
