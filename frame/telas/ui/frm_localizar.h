// TFrmLocalizar: the search dialog. The caller creates it, sets the
// statement (first column = the key), the captions and alignments of the
// columns and the field to sort and search by, calls Executar and frees it.
#pragma once

#include "localizador.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zorv {

class ModeloLocalizar;

class TFrmLocalizar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizar(QWidget* pai = nullptr);
    ~TFrmLocalizar() override;

    Localizador logica;
    QSqlDatabase& vConexao = logica.vConexao;
    QString& vInstrucaoSQL = logica.vInstrucaoSQL;
    QStringList& vTitulos = logica.vTitulos;
    QVector<Qt::Alignment>& vALinhamento = logica.vALinhamento;
    QString& vCampo = logica.vCampo;

    // Shows the list modally; `resultado` receives the key of the row
    // confirmed with "Seleciona", else -1 (also when the statement gives no
    // rows: the dialog is then never seen).
    int Executar(QVariant& resultado);

    QGroupBox* GBOrdem;
    QLineEdit* edLocalizar;
    QPushButton* BtSeleciona;
    QPushButton* BtTirarFiltro;
    QPushButton* BtSair;
    QTableView* DBGLocalizar;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void sincroniza();
    void mostraAtual();
    void clicaTitulo(int coluna);
    void aplicaMascara();

    ModeloLocalizar* modelo_;
};

}  // namespace zorv
