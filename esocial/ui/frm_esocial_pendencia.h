// TFrmESocial_Pendencia ("Gerenciador de pendências"): the companies active
// in the payroll, switched on or off in eSocial, with their ticks; "Analisar"
// runs the pending-data check (pendencias_esocial.h) on the ticked companies
// and lists one line per missing field, in two background bands by company;
// a double click on a line opens the registry screen where it is fixed,
// through the session. A timer analyses again one minute after opening and
// then every ten minutes while "Atualizar tela automaticamente" is ticked.
// "&Relatório" prints the lines on the report host
// ("fo_esocial_pendencia.fr3", dataset "ESocial_Pendencia").
#pragma once

#include "pendencias_esocial.h"
#include "registro_telas.h"
#include "sessao.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QWidget;

namespace zorv {

class TRelatorios;
namespace rel {
struct Conjunto;
}

inline const QString kRelatorioPendencias = QStringLiteral("fo_esocial_pendencia.fr3");
inline const QString kConjuntoPendencias = QStringLiteral("ESocial_Pendencia");
inline const QString kParalizadoESocial = QStringLiteral("Paralizado e-Social");
// Shown beside "Analisar" when the ticked companies have nothing pending.
inline const QString kNadaPendente =
    QStringLiteral("Nenhuma pendência: os dados das empresas marcadas estão completos para o eSocial.");
// The employee screen's tabs of the dependants and of the leaves.
inline constexpr int kPaginaDependentes = 3;
inline constexpr int kPaginaAfastamentos = 8;

// The issue list as the report reads it: ORDEM, EMPRESA, LOCAL, DESCRICAO,
// TABELA, ID, COR.
std::shared_ptr<rel::Conjunto> ConjuntoPendencias(const QList<esocial::LinhaPendencia>& linhas);

class TFrmESocial_Pendencia : public QDialog {
    Q_OBJECT
public:
    explicit TFrmESocial_Pendencia(QWidget* pai = nullptr);

    // The context it opens on; the companies listed are the call's
    // (`empresaChamada`, -1: every company), not the session's.
    Sessao sessao;
    int empresaChamada = -1;
    bool pExternoEventos = false;
    // The report host of "&Relatório" (none: the report is not found).
    TRelatorios* relatorios = nullptr;
    // "Today" of the check (tests fix it).
    esocial::Relogio hoje = esocial::relogioDoSistema();
    // Where the check keeps the schemas (tests point it elsewhere).
    std::string pastaSchemas;
    std::string origemSchemas;

    void Recebe(const ContextoTela& c);
    // Loads the list of "E-Social Selecionado" when it is not loaded, arms
    // the timer and shows the screen modally.
    int Executar();
    void CarregarEmpresas();
    // The registry screen of a line's record; an employee's opens on the tab
    // of `campo` (extra "pCampo"), or of his dependants or leaves ("pPagina").
    void AbrirCadastro(const QString& tabela, int id, int empresa, const QString& campo = {});

    const QList<esocial::EmpresaPendencia>& empresas() const { return empresas_; }
    const esocial::ResultadoPendencias& resultado() const { return resultado_; }
    void MarcaEmpresa(int linha, bool marca);

    QWidget* pnlEmpresas;
    QRadioButton* rbSelecionado;
    QRadioButton* rbNaoSelecionado;
    QLineEdit* edtPesquisa;
    QPushButton* btnSelecionar;
    QTableWidget* grdEmpresas;
    QPushButton* btnAnalisar;
    QPushButton* btnRelatorio;
    QCheckBox* chkAtualizar;
    QLabel* lblProgresso;
    QLabel* lblDuploClique;
    QTableWidget* grdPendencias;
    QPushButton* btnSair;
    QTimer* tmrAnalise;

public slots:
    void btnAnalisarClick();
    void btnRelatorioClick();
    void btnSelecionarClick();
    void tmrAnaliseTimer();
    void PesquisaEmpresa(const QString& texto);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void mostraEmpresas();
    void mostraPendencias();
    void atualizaBotaoSelecionar();
    void abreLinha(int linha);
    void abreEmpresa(int linha);
    int linhaDaEmpresa(int id) const;

    QList<esocial::EmpresaPendencia> empresas_;
    esocial::ResultadoPendencias resultado_;
    bool carregada_ = false;
    bool empresaFixa_ = false;
};

}  // namespace zorv
