// The report preview: one page at a time with zoom, page navigation, find,
// the outline when the report has one, print, save as PDF under the default
// name, export (spreadsheet, CSV, RTF, text) and e-mail.
#pragma once

#include <QDialog>
#include <QPageLayout>

#include <functional>

#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScreen;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace zorv {

namespace rel {
enum class FormatoExportacao;
struct EntradaIndice;
}  // namespace rel

class TRelatorios;

class VistaPagina;

// The preview's first size: the wanted one, made smaller when the screen's
// free area (less the window's frame) is not that big.
QSize TamanhoInicialPreview(const QSize& desejado, const QScreen* tela);

class TFrmPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPreview(TRelatorios& host, QWidget* parent = nullptr);

    int PaginaAtual() const { return pagina_; }
    int TotalPaginas() const;
    void IrPara(int pagina);  // 0-based
    // Zoom factor (1.0 = 100%); fitting modes follow the window's size.
    enum class Ajuste { Nenhum, Largura, Pagina };
    void DefineZoom(double zoom);
    void DefineAjuste(Ajuste a);
    double Zoom() const { return zoom_; }
    // Finds the next occurrence (case ignored) from the current one; false
    // when there is none.
    bool Localiza(const QString& texto);

    void Imprime();
    // Page set-up: Qt's dialog on the current paper, orientation and
    // margins; the choice lays the report out again (AplicaPagina).
    void ConfiguraPagina();
    // Lays the report out again on `layout` through the host's page of the
    // run; false, after the error box, when that fails. Only a report built
    // from one template can be laid out again.
    bool AplicaPagina(const QPageLayout& layout);
    // Replaces the page set-up dialog (tests): edits the layout, false to cancel.
    static inline std::function<bool(QPageLayout&)> GanchoConfigPagina;
    QPageLayout LayoutAtual() const;
    void SalvaPdf();
    void Exporta(rel::FormatoExportacao formato);
    void Email();

    QAction* acImprimir = nullptr;
    QAction* acPagina = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acEmail = nullptr;
    // Edits the loaded template; shown only when the program installed the
    // template editor in GanchoEditar (host of the report, the preview) and
    // the logged user may change templates (PodeEditarModelos).
    QAction* acEditar = nullptr;
    static inline std::function<void(TRelatorios&, QWidget*)> GanchoEditar;
    QAction* acIndice = nullptr;
    QLineEdit* edtLocalizar = nullptr;
    QTreeWidget* arvIndice = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void atualiza();
    void aplicaAjuste();
    void preencheIndice(QTreeWidgetItem* pai, const std::vector<rel::EntradaIndice>& entradas);
    QString nomePadrao(const QString& extensao) const;

    TRelatorios& host_;
    int pagina_ = 0;
    double zoom_ = 1.0;
    Ajuste ajuste_ = Ajuste::Largura;
    QString ultimaBusca_;
    int buscaPagina_ = 0, buscaItem_ = -1;

    VistaPagina* vista_ = nullptr;
    QScrollArea* rolagem_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QSpinBox* spnPagina_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QComboBox* cmbZoom_ = nullptr;
    QLabel* lblStatus_ = nullptr;
};

}  // namespace zorv
