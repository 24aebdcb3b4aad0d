// Writes the report package "relatorios.zip" from the templates of a
// payroll database: one entry per SI_RELATORIOS row, named after NOME and
// holding STREAM. Used by the build on the template database.
//   zorv_pacote_relatorios <banco.fdb> <relatorios.zip>
// The database is read from a copy (attaching may touch the file).
#include "banco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <zip.h>

#include <cstdio>
#include <list>

using namespace zorv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: zorv_pacote_relatorios <banco.fdb> <relatorios.zip>\n");
        return 2;
    }
    const QString origem = QString::fromLocal8Bit(argv[1]);
    const QString destino = QString::fromLocal8Bit(argv[2]);
    const QString temporario = destino + QStringLiteral(".tmp");
    QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("modelo.fdb"));
    if (!dir.isValid() || !QFile::copy(origem, copia)) {
        std::fprintf(stderr, "não foi possível copiar %s\n", argv[1]);
        return 1;
    }
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);

    std::list<QByteArray> dados;  // alive until the archive is written
    int entradas = 0;
    QFile::remove(temporario);
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!z) {
        std::fprintf(stderr, "não foi possível criar %s (libzip %d)\n", qPrintable(temporario), codigo);
        return 1;
    }
    try {
        QSqlQuery q = executar(abrirBanco(copia, QStringLiteral("pacote")),
                               QStringLiteral("select NOME, STREAM from SI_RELATORIOS order by NOME"));
        while (q.next()) {
            const QByteArray nome = q.value(0).toString().toUtf8();
            dados.push_back(q.value(1).toByteArray());
            zip_source_t* s = zip_source_buffer(z, dados.back().constData(), dados.back().size(), 0);
            if (!s || zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
                if (s) zip_source_free(s);
                std::fprintf(stderr, "entrada %s: %s\n", nome.constData(), zip_strerror(z));
                zip_discard(z);
                return 1;
            }
            ++entradas;
        }
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        zip_discard(z);
        return 1;
    }
    fecharBanco(QStringLiteral("pacote"));
    if (entradas == 0) {
        std::fprintf(stderr, "nenhum modelo em SI_RELATORIOS de %s\n", argv[1]);
        zip_discard(z);
        return 1;
    }
    if (zip_close(z) != 0) {
        std::fprintf(stderr, "não foi possível gravar %s: %s\n", qPrintable(temporario), zip_strerror(z));
        zip_discard(z);
        return 1;
    }
    QFile::remove(destino);
    if (!QFile::rename(temporario, destino)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[2]);
        return 1;
    }
    return 0;
}
