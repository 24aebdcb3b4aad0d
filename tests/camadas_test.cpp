// The layers of ARCHITECTURE.md, read from the sources: every quoted
// include of a production folder names a header of that folder or of one
// it may use, so an include that points upward (the frame reaching into a
// subsystem, a subsystem into the program) fails here.
#include "teste_base.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The folder a file belongs to: its top folder, with the frame's screen kit
// and main window apart from the frame itself.
QString unidade(const QString& relativo) {
    const QStringList partes = relativo.split(QLatin1Char('/'));
    if (partes.size() > 2 && partes[0] == QLatin1String("frame") &&
        (partes[1] == QLatin1String("telas") || partes[1] == QLatin1String("principal")))
        return partes[0] + QLatin1Char('/') + partes[1];
    return partes[0];
}

struct Permitidas {
    QStringList pastas;   // folders whose headers it may include
    QStringList avulsos;  // single headers of other folders
};

// The allowed table: each production folder and what it may include
// besides itself. The tests and the benchmarks are not checked.
const QHash<QString, Permitidas>& tabela() {
    static const QHash<QString, Permitidas> t = [] {
        const QStringList base{"frame"};
        const QStringList telas{"frame", "frame/telas"};
        QHash<QString, Permitidas> r;
        r["frame"] = {};
        r["frame/telas"] = {base, {}};
        r["frame/principal"] = {base, {}};
        // Plain C++: the money type only.
        r["esocial_component"] = {{}, {"moeda.h"}};
        r["reports"] = {telas, {}};
        r["sistema"] = {telas + QStringList{"reports"}, {}};
        r["files"] = {telas + QStringList{"reports"}, {}};
        r["calculation"] = {telas + QStringList{"reports", "files"}, {}};
        r["registries"] = {telas + QStringList{"reports", "esocial_component"}, {}};
        r["maintenance"] = {base + QStringList{"reports", "esocial_component"}, {}};
        // The service code of the engine's reserved functions.
        r["esocial"] = {telas + QStringList{"reports", "esocial_component"}, {"codigo_servico.h"}};
        r["converter"] = {base, {}};
        r["adjust"] = {base, {}};
        r["database"] = {base, {}};
        r["folha"] = {{"frame", "frame/telas", "frame/principal", "reports", "sistema", "files", "calculation",
                       "registries", "maintenance", "esocial", "esocial_component"},
                      {}};
        return r;
    }();
    return t;
}

// Every include of the tree at `raiz` outside the table, one line each
// ("file: header (folder)"); a header found in no folder is not the
// repository's and is skipped.
QStringList foraDaTabela(const QString& raiz) {
    const QDir dir(raiz);
    QHash<QString, QSet<QString>> pastasDoCabecalho;  // base name -> folders
    QStringList fontes;
    QDirIterator it(raiz, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = dir.relativeFilePath(it.next());
        if (rel.startsWith(QLatin1String("build")) || rel.startsWith(QLatin1Char('.'))) continue;
        if (rel.endsWith(QLatin1String(".h"))) pastasDoCabecalho[QFileInfo(rel).fileName()].insert(unidade(rel));
        fontes << rel;
    }
    static const QRegularExpression inclusao(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression qt(QStringLiteral(R"(^\s*#\s*include\s+<Q)"), QRegularExpression::MultilineOption);
    QStringList erros;
    fontes.sort();
    for (const QString& rel : fontes) {
        const QString u = unidade(rel);
        const auto regra = tabela().constFind(u);
        if (regra == tabela().constEnd()) continue;
        QFile f(dir.filePath(rel));
        if (!f.open(QIODevice::ReadOnly)) {
            erros << rel + QStringLiteral(": não foi lido");
            continue;
        }
        const QString texto = QString::fromUtf8(f.readAll());
        if (u == QLatin1String("esocial_component") && qt.match(texto).hasMatch())
            erros << rel + QStringLiteral(": Qt no componente eSocial");
        for (auto m = inclusao.globalMatch(texto); m.hasNext();) {
            const QString inc = m.next().captured(1);
            const QString nome = QFileInfo(inc).fileName();
            // A path relative to the file itself names its folder outright.
            const QString vizinho = QDir::cleanPath(QFileInfo(rel).path() + QLatin1Char('/') + inc);
            QSet<QString> pastas;
            if (QFileInfo::exists(dir.filePath(vizinho))) pastas.insert(unidade(vizinho));
            else pastas = pastasDoCabecalho.value(nome);
            if (pastas.isEmpty() || pastas.contains(u) || regra->avulsos.contains(nome)) continue;
            bool permitida = false;
            for (const QString& p : pastas) permitida = permitida || regra->pastas.contains(p);
            if (!permitida) {
                QStringList l(pastas.begin(), pastas.end());
                l.sort();
                erros << rel + QStringLiteral(": ") + inc + QStringLiteral(" (") + l.join(QStringLiteral(", ")) +
                             QLatin1Char(')');
            }
        }
    }
    return erros;
}

TEST(Camadas, NenhumaInclusaoForaDaTabela) {
    const QString raiz = zorv::teste::pastaFonte();
    ASSERT_TRUE(QFileInfo::exists(raiz + "/ARCHITECTURE.md")) << raiz.toStdString();
    const QStringList erros = foraDaTabela(raiz);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // Every production folder of the repository is in the table, so a new
    // one is placed in the layers before its first include.
    const QStringList fora{"tests", "bench", "scripts", "build"};
    for (const QString& p : QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!p.startsWith('.') && !fora.contains(p) && !p.startsWith("build")) {
            EXPECT_TRUE(tabela().contains(p)) << p.toStdString() << " fora da tabela de camadas";
        }
    }
}

// The check itself, on a small tree: the frame reaching up into a
// subsystem, a subsystem into another it may not use (the eSocial engine
// into the main window among them), and Qt in the eSocial component are
// caught; what the table allows passes.
TEST(Camadas, InclusaoParaCimaEApontada) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const auto grava = [&](const QString& rel, const QByteArray& texto) {
        QDir(d.path()).mkpath(QFileInfo(rel).path());
        QFile f(d.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    grava("frame/moeda.h", "#pragma once\n");
    grava("frame/banco.h", "#include \"moeda.h\"\n");
    grava("frame/telas/tela.h", "#include \"banco.h\"\n");
    grava("reports/relatorios.h", "#include \"tela.h\"\n#include <QString>\n");
    grava("registries/cad.h", "#include \"relatorios.h\"\n#include \"moeda.h\"\n");
    grava("frame/sessao.cpp", "#include \"banco.h\"\n#include \"cad.h\"\n");
    grava("reports/rel.cpp", "#include \"relatorios.h\"\n#include \"../registries/cad.h\"\n");
    grava("esocial_component/evento.cpp", "#include \"moeda.h\"\n#include <QString>\n#include \"banco.h\"\n");
    // The eSocial engine never reaches the main window.
    grava("frame/principal/janela.h", "#include \"banco.h\"\n");
    grava("esocial/agenda.cpp", "#include \"banco.h\"\n#include \"janela.h\"\n");
    EXPECT_EQ(foraDaTabela(d.path()),
              (QStringList{"esocial/agenda.cpp: janela.h (frame/principal)",
                           "esocial_component/evento.cpp: Qt no componente eSocial",
                           "esocial_component/evento.cpp: banco.h (frame)", "frame/sessao.cpp: cad.h (registries)",
                           "reports/rel.cpp: ../registries/cad.h (registries)"}));
}

}  // namespace
