// The logic of the RAIS screen: its lists, its options, the base year and
// the run with its messages. The Qt screen (ui/frm_gera_rais.h) is a view
// over it; tests drive it headless.
#pragma once

#include "rais.h"
#include "tela_arquivo_governo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

class TelaRais {
public:
    static inline const QString kSiteRais = QStringLiteral("http://www.rais.gov.br");
    static inline const QString kManualRais = QStringLiteral("http://www.rais.gov.br/sitio/manual.jsf");
    // The maker's online help page of this screen (the caption's help button).
    static inline const QString kAjudaRais = QStringLiteral("https://www.corvanta.com.br/ajuda/Rais");

    // `movimento`: the working month; the base year is the year before it.
    TelaRais(QSqlDatabase db, const QDate& movimento);

    // Start-up: the lists and the working company's first row ticked; no
    // responsible person chosen. Throws ErroBanco.
    void inicia(int idEmpresa);
    // Reopens the responsible-person list, keeping the choice when the
    // person is still listed.
    void recarregaResponsaveis();

    GradeEstabelecimentos grade;
    std::vector<PessoaResponsavel> responsaveis;
    int responsavel = 0;  // 0: none chosen
    rais::Opcoes opcoes;
    QString pasta;        // output folder (PastaArquivosFolha() by default)

    QString titulo() const;
    QString caminho() const;

    using Executor = std::function<rais::Resultado(const rais::Pedido&)>;
    // "Gerar arquivo": the check, the run over the ticked establishments in
    // the grid's order and the messages. Returns the status bar's text.
    QString gera(const Executor& executor = {});
    rais::Resultado ultimoResultado;

private:
    QSqlDatabase db_;
};

}  // namespace zorv
