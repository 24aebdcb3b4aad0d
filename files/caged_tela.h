// The logic of the CAGED screen: its lists, its options, the run with its
// messages and the admissions and dismissals report. The Qt screen
// (ui/frm_gerar_caged.h) is a view over it; tests drive it headless.
#pragma once

#include "caged.h"
#include "tela_arquivo_governo.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace zorv {

class TRelatorios;

// The accountants of CONTABILISTAS, by name. Throws ErroBanco.
std::vector<PessoaResponsavel> CarregaContadores(QSqlDatabase db);

class TelaCaged {
public:
    static inline const QString kSiteCaged = QStringLiteral("https://caged.maisemprego.mte.gov.br");
    static inline const QString kModelo = QStringLiteral("fo_caged.fr3");

    TelaCaged(QSqlDatabase db, int ano, int mes);

    // Start-up: the lists, the working company's first row ticked and the
    // first accountant chosen. Throws ErroBanco.
    void inicia(int idEmpresa);

    GradeEstabelecimentos grade;
    std::vector<PessoaResponsavel> contadores;
    int contador = 0;  // 0: none
    caged::Opcoes opcoes;
    QString pasta;     // output folder (PastaArquivosFolha() by default)

    QString caminho() const;
    // The ticked establishments by the establishment's name (then id).
    std::vector<int> marcadas() const;

    using Executor = std::function<caged::Resultado(const caged::Pedido&)>;
    // "&Gerar arquivo": the run and its messages; returns the status bar's text.
    QString gera(const Executor& executor = {});
    caged::Resultado ultimoResultado;

    // "&Relatório": the list of the ticked establishments' movements, a page
    // each, through the report host. The establishment batch it writes to
    // FO_CALCULAR_TMP is deleted when it ends, whatever happened.
    void relatorio(TRelatorios& host);
    QString tituloRelatorio() const;

private:
    QSqlDatabase db_;
    QHash<int, QString> nomesFiliais_;  // NOME_FILIAL by ID_FILIAL
};

}  // namespace zorv
