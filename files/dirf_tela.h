// The logic of the DIRF screen: the responsible-person list, the options
// (the years default to the working month's year and the year before), the
// run with its messages and the income statements piled into one preview.
// The Qt screen (ui/frm_gera_dirf.h) is a view over it; tests drive it
// headless.
#pragma once

#include "dirf.h"
#include "tela_arquivo_governo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

class TRelatorios;

class TelaDirf {
public:
    static inline const QString kSiteDirf =
        QStringLiteral("https://www.gov.br/receitafederal/pt-br/assuntos/orientacao-tributaria/declaracoes-e-demonstrativos/dirf");
    static inline const QString kAjudaDirf = QStringLiteral("https://www.corvanta.com.br/ajuda/DIRF");
    static inline const QString kModeloInforme = QStringLiteral("fo_informe_rendimentos.fr3");

    // `movimento`: the working month; `filial`: the establishment declared.
    TelaDirf(QSqlDatabase db, const QDate& movimento, int filial);

    // The responsible-person list; none chosen. Throws ErroBanco.
    void inicia();
    void recarregaResponsaveis();

    std::vector<PessoaResponsavel> responsaveis;
    int responsavel = 0;  // 0: none chosen
    int filial = 0;
    dirf::Opcoes opcoes;
    QString pasta;        // output folder (PastaArquivosFolha() by default)

    QString caminho() const;

    using Executor = std::function<dirf::Resultado(const dirf::Pedido&)>;
    // "Gerar arquivo": the check, the run and its messages; then the income
    // statements on `host` when asked for. Returns the status bar's text.
    QString gera(TRelatorios* host, const Executor& executor = {});
    dirf::Resultado ultimoResultado;

    // Prepares each statement on the host, appending to one preview, and
    // shows it. False when none was built.
    static bool ImprimeInformes(TRelatorios& host, const std::vector<dirf::Informe>& informes);

private:
    QSqlDatabase db_;
};

}  // namespace zorv
