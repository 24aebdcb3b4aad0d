// The logic of the three working-context selectors: the company dialog, the
// month dialog (with the month turn) and the establishment multi-selector.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zorv {

// Activity flags of EMPRESAS, one per application of the database.
inline const QString kAtivaFolha = QStringLiteral("EMP_ATIVA_FOLHA");

// ---- Company ----------------------------------------------------------------

struct EmpresaSel {
    int id = -1;
    int codigo = 0;
    QString nome;
};

class SelecaoEmpresa {
public:
    // `colunaAtividade`: the activity flag that lists a company (one of
    // EMP_ATIVA_FOLHA, EMP_ATIVA_CONTABIL, EMP_ATIVA_FISCAL,
    // EMP_ATIVA_GERENCIADOR; anything else lists every company).
    explicit SelecaoEmpresa(QString conexao, QString colunaAtividade = kAtivaFolha);

    // The companies whose flag is `ativas` (1) or not (0), by name.
    void Carrega(bool ativas);
    bool ativas() const { return ativas_; }
    const QList<EmpresaSel>& Linhas() const { return linhas_; }
    // Row of the company, -1 when absent.
    int Localiza(int idEmpresa) const;
    // First row whose column (0 code, 1 name) begins with the text, without
    // regard to case; -1 when none.
    int LocalizaTexto(int coluna, const QString& texto) const;
    // Orders the rows by a column (0 code, 1 name).
    void Ordena(int coluna);

    // The company of a row; an empty list (or no row) gives no company.
    EmpresaSel Seleciona(int linha) const;
    // The company current before the dialog, with its own name and code
    // read again (no company when it is -1 or gone).
    EmpresaSel Cancela(int idUltima);
    // The company of an id as the database has it (no company for -1 or an
    // unknown id).
    EmpresaSel DaEmpresa(int idEmpresa);
    static EmpresaSel Nenhuma();

private:
    QSqlDatabase db() const;
    QString conexao_;
    QString coluna_;
    bool ativas_ = true;
    QList<EmpresaSel> linhas_;
};

// The working context's company: vIdEmpresa, vNomeEmpresa, vCodEmpresa.
void AplicaEmpresa(const EmpresaSel& e);
// The working context's establishment (vIdFilial; -1 none).
void AplicaFilial(int idFilial);

// ---- Month ------------------------------------------------------------------

struct MesAno {
    int mes = 1;
    int ano = 2000;
    bool operator==(const MesAno&) const = default;
};

// The spinner's wrap: month 0 is December of the year before, 13 January of
// the year after; other months are kept.
MesAno AjustaMesAno(int mes, int ano);

// FO_SP_VIRADA_MES for the establishment and the new working month. Throws
// ErroBanco.
void ViradaMes(QSqlDatabase db, int idFilial, int mes, int ano);

// The months whose turn a change of working month from `anterior` to `novo`
// asks for, in order: every month after `anterior` up to `novo` when the
// clerk moves ahead (each turn opens the periods of the month before it, so
// no skipped month is left without its periods); `novo` alone when the
// month stays, goes back or the month before is unknown.
QList<MesAno> MesesDaVirada(MesAno anterior, MesAno novo);

// The month turn that the month dialog runs: FO_SP_VIRADA_MES for every
// establishment of the company of `idFilial` and every month that
// MesesDaVirada gives, in one transaction (an establishment of no company
// is turned alone). Throws ErroBanco, and then nothing of the turn is kept.
void ViradaMesEmpresa(QSqlDatabase db, int idFilial, MesAno anterior, MesAno novo);

// ---- Establishments ---------------------------------------------------------

struct FilialSel {
    int codEmp = 0;
    int idFilial = 0;
    int codFilial = 0;
    QString nome;
    QString cnpjCpf;
    bool marcada = false;
};

class SelecaoFiliais {
public:
    // `aplicacao`: "FOL" (payroll), "CON", "FIS", "GER" or "TOD" (every
    // company).
    explicit SelecaoFiliais(QString conexao, QString aplicacao = QStringLiteral("FOL"));

    // Lists every establishment of the companies active in the application,
    // by name, marking the user's stored selection; returns how many are
    // marked.
    int Carrega(int idUsuario);
    const QList<FilialSel>& Linhas() const { return linhas_; }
    int Marcadas() const;
    bool TodasMarcadas() const;
    // First marked row (0 when none is marked; -1 for an empty list).
    int PrimeiraMarcada() const;
    void Alterna(int linha);
    void MarcaTodas(bool marca);
    // First row whose column (0 company code, 1 establishment id, 2 CNPJ/CPF,
    // 3 name) begins with the text; -1 when none.
    int LocalizaTexto(int coluna, const QString& texto) const;

    // Replaces the user's stored rows by the marked ones in one transaction
    // and returns how many were stored. Throws ErroBanco, and then the stored
    // rows are those of before.
    int Grava(int idUsuario);

private:
    QSqlDatabase db() const;
    QString conexao_;
    QString aplicacao_;
    QList<FilialSel> linhas_;
};

}  // namespace zorv
