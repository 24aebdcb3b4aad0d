// The report package updater: downloads "relatorios.zip" from the download
// server with its signature "relatorios.zip.sig" (nothing is extracted
// unless it verifies, assinatura.h), extracts its templates (every entry
// whose name contains ".fr3", by its base name, into a work folder) and
// loads the "*.fr3" files into SI_RELATORIOS under their names, in one
// transaction: a template the database refuses leaves every stored
// template as it was. An entry larger than kTamanhoMaximoModelo, or a
// template the report host's loader refuses, is skipped and named, its
// stored row kept. Templates the package does not hold (the users' own) are
// kept; "Modelo Zorv.fr3" is flagged as the parent template afterwards in
// every case. The window (frm_atualiza_relatorios.h) is a thin layer over
// AtualizadorRelatorios, which also runs without it after a program update.
#pragma once

#include "atualiza_pacote.h"
#include "transferencia_ftp.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace zorv {

class TDmConexaoSql;

namespace textos_atualiza_relatorios {
inline const QString kTitulo = QStringLiteral("Atualizador de relatórios");
inline const QString kBuscando = QStringLiteral("Buscando arquivo atualizado na web");
inline const QString kLimpando = QStringLiteral("Limpando pasta ");
inline const QString kAtualizando = QStringLiteral("Atualizando relatórios");
inline const QString kDanificado = QStringLiteral("Arquivo de relatórios danificado, contacte o suporte: ");
inline const QString kErro = QStringLiteral("Erro ao atualizar.");
inline const QString kAtualizados = QStringLiteral("Relatórios atualizados.");
inline const QString kPacote = QStringLiteral("relatorios.zip");
inline const QString kPastaPacote = QStringLiteral("../downloads/");
inline const QString kModelo = QStringLiteral("Modelo Zorv.fr3");
inline const QString kAtualizadosExceto = QStringLiteral(
    "Relatórios atualizados, exceto os modelos abaixo, que vieram danificados no pacote e foram mantidos como "
    "estavam. Contacte o suporte:");
inline const QString kSemMemoria =
    QStringLiteral("Não há memória suficiente para atualizar os relatórios; nenhum relatório foi alterado.");
inline const QString kFalhaInesperada =
    QStringLiteral("Falha inesperada ao atualizar os relatórios; nenhum relatório foi alterado.");
}  // namespace textos_atualiza_relatorios

// The largest template accepted from the package (the templates shipped are
// tens of kilobytes).
inline constexpr qint64 kTamanhoMaximoModelo = 8 * 1024 * 1024;

// A template of the package that was not loaded, and why (in words).
struct ModeloRecusado {
    QString nome, motivo;
    bool operator==(const ModeloRecusado&) const = default;
};

// A step of the update that failed; its text goes to the log list.
class ErroAtualizaRelatorios : public std::runtime_error {
public:
    explicit ErroAtualizaRelatorios(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The package's signature did not verify (or is missing).
class ErroAssinaturaRelatorios : public ErroAtualizaRelatorios {
public:
    using ErroAtualizaRelatorios::ErroAtualizaRelatorios;
};

// Extracts into `pasta` (flat, by base name) every entry of the package
// whose name contains `padrao` (".fr3" for the report templates, ".xsd" for
// the eSocial schemas); the names written. An entry larger than
// kTamanhoMaximoModelo is not written and goes to `recusados`. Throws
// ErroAtualizaRelatorios when the package cannot be read or holds no entry.
QStringList ExtraiPacoteRelatorios(const QString& pacote, const QString& pasta,
                                   QList<ModeloRecusado>* recusados = nullptr,
                                   const QString& padrao = QStringLiteral(".fr3"));

// Loads every "*.fr3" file of `pasta` (in name order) into SI_RELATORIOS in
// one transaction: each name's rows are replaced by one row (USUARIO 0,
// MODELO 0, key from GEN_ID_RELATORIOS). A file larger than
// kTamanhoMaximoModelo or that the report host's loader refuses leaves its
// rows alone and goes to `recusados`. `cada` is called before each file
// with its name and position. The names loaded. Throws ErroBanco (nothing
// changed) or ErroAtualizaRelatorios (a file that cannot be read).
QStringList CarregaRelatorios(QSqlDatabase db, const QString& pasta,
                              const std::function<void(const QString& nome, int posicao, int total)>& cada = {},
                              QList<ModeloRecusado>* recusados = nullptr);

// Flags "Modelo Zorv.fr3" as the parent template (failures go to the log).
void MarcaModeloPai(QSqlDatabase db);

class AtualizadorRelatorios : public AtualizadorPacote {
public:
    AtualizadorRelatorios(TDmConexaoSql& dm, TransferenciaFtp& ftp);

    // "Atualizar" (and the run without the window): connects, updates and
    // disconnects, with the messages of each outcome (any failure, of
    // whatever kind, ends in a message). A press while it runs stops the
    // download. Skipped templates are named in the closing message.
    Resultado Atualizar();

private:
    void atualiza(QList<ModeloRecusado>& recusados);

    bool carregando_ = false;
};

}  // namespace zorv
