// The widgets of tabs 4 to 9 of the employee registry over
// DetalhesFuncionario: each detail set's plain editor with "Gravar" and
// "Excluir" and its grid (a double-click loads the row), the photo and
// history, and the buttons that open the other screens.
#pragma once

#include "detalhes_funcionario.h"

#include <QByteArray>
#include <QObject>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace zorv {

class CadFuncionario;

class AbasFuncionario : public QObject {
    Q_OBJECT
public:
    // `paginas`: the hosts of tabs 4 to 9, each with a grid layout whose
    // first row holds the header.
    AbasFuncionario(CadFuncionario& cadastro, const QList<QWidget*>& paginas, QObject* pai = nullptr);

    // Entering tab `indice` (0 to 5 for tabs 4 to 9).
    void EntraPagina(int indice);
    // Fills every grid and list from the sets.
    void Atualiza();

    // Tab 4
    QLineEdit *edtNomeDep = nullptr, *edtNascDep = nullptr, *edtCpfDep = nullptr;
    QComboBox *cbSexoDep = nullptr, *cbParentDep = nullptr, *cbCondDep = nullptr, *cbFamiliaDep = nullptr,
              *cbRendaDep = nullptr, *cbPensaoDep = nullptr;
    QPushButton *BtnGravaDep = nullptr, *BtnExcluiDep = nullptr;
    QTableWidget* JvDBGrid_Depen = nullptr;
    // Tab 5
    QLabel* imgFoto = nullptr;
    QPlainTextEdit* memHistorico = nullptr;
    QPushButton *BtBuscar = nullptr, *BtnSalvarFoto = nullptr, *BtnExcluirFoto = nullptr, *BtHist = nullptr;
    // Tab 6
    QLineEdit* edtInicioPer = nullptr;
    QComboBox* cbSituacao = nullptr;
    QPushButton *BtGravaPer = nullptr, *BtExcluiPer = nullptr;
    QTableWidget* JvDBGrid_Ferias = nullptr;
    QLineEdit *edtInicioGozo = nullptr, *edtTerminoGozo = nullptr, *edtAbono = nullptr, *edtDias = nullptr;
    QComboBox *cbAdDecimo = nullptr, *cbTipoFerias = nullptr;
    QPushButton *BtGravaGozo = nullptr, *BtExcluiGozo = nullptr;
    QTableWidget* JvDBGrid_Gozo = nullptr;
    // Tab 7
    QComboBox* cbMaterial = nullptr;
    QLineEdit *edtQtdMat = nullptr, *edtEntrega = nullptr, *edtDevolucao = nullptr;
    QPushButton *BtGravarMat = nullptr, *BtExcluiMat = nullptr, *bitMaterial = nullptr;
    QTableWidget* JvDBGrid_Material = nullptr;
    // Tab 8
    QComboBox* cbLinha = nullptr;
    QLineEdit* edtQtdVT = nullptr;
    QPushButton *BtGravaVT = nullptr, *BtExcluiVT = nullptr, *btn_emptransp = nullptr, *btn_lancamentovt = nullptr;
    QTableWidget* JvDBGrid_VT = nullptr;
    // Tab 9
    QPushButton *btn_mediaferias = nullptr, *btn_rescisao = nullptr, *BtnCat = nullptr;

private:
    void montaDependentes(QWidget* p);
    void montaFoto(QWidget* p);
    void montaFerias(QWidget* p);
    void montaMateriais(QWidget* p);
    void montaVale(QWidget* p);
    void montaBotoes(QWidget* p);
    void gridDependentes();
    void gridFerias();
    void gridGozo();
    void gridMateriais();
    void gridVale();
    void listas();
    void mostraFoto();
    void dependenteParaEditor();
    void editorParaDependente();
    void gozoParaEditor();
    void editorParaGozo();
    void materialParaEditor();
    void editorParaMaterial();
    void valeParaEditor();
    void editorParaVale();

    CadFuncionario& cad_;
    DetalhesFuncionario& d_;
    QByteArray fotoNova_;
};

}  // namespace zorv
