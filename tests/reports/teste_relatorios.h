// Fixture of the report tests: a copy of the template database, the data
// module on it, the two report hosts, a recorder of the messages, and
// helpers that read back what a report wrote (poppler's command-line tools).
#pragma once

#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "relatorios.h"
#include "teste_base.h"

#include <QString>
#include <QStringList>

#include <memory>

#include <ostream>

// Readable QStrings in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

#include "teste_widgets.h"

namespace zorv::teste {

// Runs a program; its standard output (empty when it failed to start).
QString executaPrograma(const QString& programa, const QStringList& argumentos, int* status = nullptr);

// Text of a PDF by pdftotext -layout, one entry per page.
QStringList paginasPdf(const QString& pdf);

// Words of a PDF with their boxes in points (pdftotext -bbox).
struct PalavraPdf {
    int pagina = 0;  // 0-based
    QString texto;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PalavraPdf> palavrasPdf(const QString& pdf);

class RelatorioTeste : public BancoTeste {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores a template in SI_RELATORIOS under `nome`.
    void gravaModelo(const QString& nome, const QString& xml);
    // AbreRelatorio (asserted) + the variables + PrepareReport.
    void prepara(const QString& nome, const QString& xml, const QVariantMap& variaveis = {});
    // The host's pages as a PDF in the test's folder, read back by page.
    QStringList paginas();
    QString pdf(const QString& nome = QStringLiteral("saida.pdf"));

    GravadorDeMensagens msgs_;
    std::unique_ptr<TDmConexaoSql> dm_;
    std::unique_ptr<TFrmRelFolha> folha_;
    std::unique_ptr<TRelatorios> relatorios_;
    int idEmpresa_ = 0, idFilial_ = 0;
};

}  // namespace zorv::teste
