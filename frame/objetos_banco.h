// The procedures and triggers of the database as the program ships them:
// the files of database/manifest.txt that hold one CREATE OR ALTER
// PROCEDURE, TRIGGER or FUNCTION each (the program carries them as the
// resources under kPastaObjetosDoPrograma), and what a database holds of
// them: SI_OBJETOS_BANCO keeps, per file of the manifest, the SHA-256 of the
// text last applied. The template records every object as it is built; an
// installed database gets the objects whose text differs, all in one
// transaction, so that it never holds procedures of two versions.
#pragma once

#include "executor_script.h"

#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

inline const QString kPastaObjetosDoPrograma = QStringLiteral(":/zorv/banco");
// The numbered schema scripts (tables and data) the program carries, as
// N.sql: those of maintenance/scripts_banco/.
inline const QString kPastaScriptsDoPrograma = QStringLiteral(":/zorv/scripts_banco");

struct ObjetoBanco {
    QString arquivo;  // as the manifest names it ("calculation/fo_sp_taxa_patronal.sql")
    QString nome;     // the object's name, upper case
    QString texto;    // the file's text
    QString resumo;   // SHA-256 of the text's UTF-8, in hex
};

// The object a script's text creates or replaces, when it holds nothing but
// one CREATE OR ALTER PROCEDURE / TRIGGER / FUNCTION (comments and SET TERM
// aside); empty otherwise (tables, seeds, report templates).
QString NomeDoObjeto(const QString& texto);

// The objects of `pasta`/manifest.txt (a folder or a resource folder), in
// the manifest's order. Throws std::runtime_error when the manifest or a
// file it lists cannot be read.
std::vector<ObjetoBanco> ObjetosDoManifesto(const QString& pasta);

// The highest N of the files N.sql in `pasta` (0 when none): the schema
// version the program's objects are written for.
int UltimoScript(const QString& pasta);

// SI_OBJETOS_BANCO of `db`: file -> resumo (empty when the table is
// missing, as in a database installed before it).
QMap<QString, QString> ResumosGravados(QSqlDatabase db);

// The objects whose text the database does not hold: every file of an
// object one of whose files changed, in the manifest's order.
std::vector<ObjetoBanco> ObjetosAlterados(const std::vector<ObjetoBanco>& objetos,
                                          const QMap<QString, QString>& gravados);

// Creates SI_OBJETOS_BANCO when missing (committed on its own: the engine
// cannot fill a table in the transaction that creates it).
void GaranteTabelaObjetos(const ParametrosBanco& p);

// Records the objects as applied, without running them (the template,
// whose objects the manifest has just created).
void RegistraObjetos(const ParametrosBanco& p, const std::vector<ObjetoBanco>& objetos);

// Runs the objects and records them, then `sqlFinal` (statements, may be
// empty), in one transaction: all of it is committed or none. Throws
// ErroScript naming the object's file. `aoAplicar`, when given, is called
// with the count of objects run so far after each one, inside the
// transaction.
void AplicaObjetos(const ParametrosBanco& p, const std::vector<ObjetoBanco>& objetos,
                   const QString& sqlFinal = {}, const std::function<void(size_t)>& aoAplicar = {});

}  // namespace zorv
