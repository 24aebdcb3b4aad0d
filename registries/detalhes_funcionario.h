// The detail sets of the employee registry (tabs 4 to 9 of
// TFrmCadFuncionario): dependants, acquisition periods with their enjoyment
// rows, transport-voucher lines and materials handed out, each with a plain
// editor whose "Gravar" writes it into the set; the photo and career
// history, stored on their own; the buttons that open the leave, averages,
// termination and work-accident screens.
//
// Dependants, periods, lines and materials are details of the employee's
// record controller: a change puts the employee in edit and the rows reach
// the database with the employee's save, in the same transaction.
#pragma once

#include "controlador_registro.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zorv {

class CadFuncionario;

// The items of the editors' lists and the grids' texts of the stored codes.
namespace itens_funcionario {
const QStringList& Sexo();         // "Feminino", "Masculino"
const QStringList& Parentesco();   // "01 - Cônjuge" ... "99 - Outros"
const QStringList& Condicao();     // "Normal", "Universitário", "Inválido", "Outros"
const QStringList& SimNao();       // "Não", "Sim"
const QStringList& Situacao();     // "PENDENTE", "EM GOZO", "QUITADA"
const QStringList& TipoFerias();   // "Normal", "Coletiva"
// The kinship code of an item: its first two characters, 99 when they are
// no number.
int CodigoParentesco(const QString& item);
// The item of a stored kinship code (-1 when none matches).
int IndiceParentesco(int codigo);
QString TextoSexo(const QString& codigo);
QString TextoParentesco(int codigo);
QString TextoCondicao(int codigo);
QString TextoSimNao(int codigo);
QString TextoSituacao(int codigo);
QString TextoAdDecimo(int codigo);
QString TextoTipoFerias(const QString& codigo);
}  // namespace itens_funcionario

// One item of a look-up list (transport line or material).
struct ItemConsulta {
    int codigo = 0;
    QString texto;
};

class DetalhesFuncionario {
public:
    explicit DetalhesFuncionario(CadFuncionario& cadastro);

    // Children of the employee's controller, which keeps them as long as
    // it lives.
    ControladorRegistro& dependentes;  // FO_FUNCIONARIOS_DEP
    ControladorRegistro& ferias;       // FO_FUNCIONARIOS_FERIAS
    ControladorRegistro& gozo;         // FO_FUNCIONARIOS_FERIAS_GOZO, detail of the period
    ControladorRegistro& vale;         // FO_FUNCIONARIOS_VT
    ControladorRegistro& material;     // FO_F_MATERIAL

    // ---- Dependants ---------------------------------------------------------
    struct EditorDependente {
        QString nome, nascimento, cpf;  // the birth date as typed (dd/mm/yyyy)
        // Chosen item of each list, -1 for none.
        int sexo = -1, parentesco = -1, condicao = -1, familia = -1, renda = -1, pensao = -1;
    } dep;
    int vSeqDependente = 1;
    // Entering the tab: the next dependant number of the employee.
    void EntraDependentes();
    // "Gravar": the name is the editor's key.
    bool GravaDependente();
    bool ExcluiDependente();
    void CarregaDependente(int linha);  // the grid's double-click

    // ---- Acquisition periods and their enjoyment ---------------------------
    struct EditorPeriodo {
        QString inicio;
        int situacao = -1;
    } per;
    int vEditandoFerias = -1;
    // Entering the tab: the automatic first period of an employee without
    // one, when its start is not after the working month.
    void EntraFerias();
    // Saves the period and then the employee with everything pending.
    bool GravaPeriodo();
    bool ExcluiPeriodo();
    void CarregaPeriodo(int linha);
    // Another period chosen in the grid: the editor is cleared.
    void SelecionaPeriodo(int linha);

    struct EditorGozo {
        QString inicio, termino, abono, dias;
        int adDecimo = -1, tipo = -1;
    } gz;
    bool GravaGozo();
    bool ExcluiGozo();
    void CarregaGozo(int linha);

    // ---- Transport-voucher lines -------------------------------------------
    struct EditorLinha {
        int linha = 0;  // ETRCOD, 0 for none
        QString quantidade;
    } vt;
    int vid_funcio_vt = 0;
    std::vector<ItemConsulta> linhas;  // every transport line
    void AbreLinhas();
    QString NomeLinha(int codigo) const;
    bool GravaLinha();
    bool ExcluiLinha();
    void CarregaLinha(int linha);

    // ---- Materials -----------------------------------------------------------
    struct EditorMaterial {
        int material = 0;  // MATCOD, 0 for none
        QString quantidade, entrega, devolucao;
    } mat;
    int vid_funcio_mat = 0;
    std::vector<ItemConsulta> materiais;  // the company's materials
    void AbreMateriais();
    QString NomeMaterial(int codigo) const;
    bool GravaMaterial();
    bool ExcluiMaterial();
    void CarregaMaterial(int linha);

    // ---- Photo and career history (stored on their own) ---------------------
    struct Foto {
        bool existe = false;  // a row for the employee
        QByteArray foto;      // JPEG, empty for none
        QString historico;
    };
    Foto CarregaFoto() const;
    bool SalvaFoto(const QByteArray& jpeg);
    bool SalvaHistorico(const QString& texto);
    // Clears the picture; the history stays.
    bool ExcluiFoto();

    // The employee's save that the period editor and the enjoyment of a
    // period not yet stored run (CadFuncionario::Gravar by default; the
    // screen first takes what its editors hold).
    std::function<bool()> gravaFuncionario;

    // ---- Buttons of the last tab ---------------------------------------------
    // Opens a screen for the employee; without an id "Nenhum funcionário
    // selecionado".
    bool AbreTelaFuncionario(const QString& tela);
    bool AbreAfastamentos();

private:
    int idFuncionario() const;
    bool editaFuncionario();
    bool confirmaExclusao(ControladorRegistro& c);
    QSqlDatabase db() const;

    CadFuncionario& cad_;
};

}  // namespace zorv
