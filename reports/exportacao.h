// Exports of a prepared report: PDF (fonts embedded), spreadsheet (XLSX and
// CSV), RTF (pictures as PNG) and plain text (the dot-matrix layout). Each
// throws ErroExportacao with a message for the user.
#pragma once

#include "documento.h"

#include <QString>

#include <memory>
#include <stdexcept>

namespace zorv::rel {

class ErroExportacao : public std::runtime_error {
public:
    explicit ErroExportacao(const QString& m) : std::runtime_error(m.toStdString()), mensagem_(m) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

enum class FormatoExportacao { Pdf, Xlsx, Csv, Rtf, Texto };

// A PDF written page by page as a run lays them out (MotorLayout's
// SaidaPaginas), so that no page needs to stay in memory once drawn. The
// file exists complete only after `conclui`; a writer destroyed before it
// (a cancelled or failed run) leaves no file.
class EscritorPdf {
public:
    explicit EscritorPdf(const QString& arquivo, const QString& titulo = QString());
    ~EscritorPdf();
    EscritorPdf(const EscritorPdf&) = delete;
    EscritorPdf& operator=(const EscritorPdf&) = delete;

    void pagina(const DocumentoPreparado& d, int i);
    // Discards the pages written so far.
    void recomeca();
    // Closes the file; throws ErroExportacao (also when no page came).
    void conclui();
    int paginas() const { return paginas_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
    int paginas_ = 0;
};

// Pages `de` to `ate` (0-based, inclusive; -1 for the last).
void ExportaPdf(const DocumentoPreparado& d, const QString& arquivo, int de = 0, int ate = -1);
void ExportaXlsx(const DocumentoPreparado& d, const QString& arquivo);
void ExportaCsv(const DocumentoPreparado& d, const QString& arquivo);
void ExportaRtf(const DocumentoPreparado& d, const QString& arquivo);
void ExportaTexto(const DocumentoPreparado& d, const QString& arquivo);
void Exporta(const DocumentoPreparado& d, FormatoExportacao f, const QString& arquivo);
QString ExtensaoExportacao(FormatoExportacao f);

// The cells of the spreadsheet exports: texts placed in a grid of rows and
// columns by their positions; page headers only from the first page and
// page footers only from the last.
struct CelulaGrade {
    int linha = 0, coluna = 0;
    QString texto;
    const Item* item = nullptr;  // the first item of the cell
};
struct Grade {
    std::vector<CelulaGrade> celulas;  // by row, then column
    std::vector<double> largurasColunas;  // millimetres
    int linhas = 0;
};
Grade MontaGrade(const DocumentoPreparado& d);

}  // namespace zorv::rel
