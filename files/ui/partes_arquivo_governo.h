// What the government file screens show alike: the establishment grid with
// its tick column, the list of responsible persons, and the responsible
// persons' registry opened from the screen (F4).
#pragma once

#include "banco.h"
#include "dialogo_execucao.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "tela_arquivo_governo.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlError>
#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;
class QUrl;
class QWidget;

namespace zorv {

// The grid's rows (tick, name and document) and the select-all button's caption.
void MostraGradeEstabelecimentos(QTableWidget* grade, QPushButton* botao, const GradeEstabelecimentos& dados);
// The persons in the combo, standing on `atual` (none when it is not listed).
void MostraResponsaveis(QComboBox* combo, const std::vector<PessoaResponsavel>& pessoas, int atual);
// The file responsibles' registry, modal over `dono`, on `conexao` (the
// session's when empty).
void AbreCadastroResponsaveis(QWidget* dono, const QString& conexao);

// Runs a file generator on the run's own attachment with the busy cursor;
// when the attachment cannot be opened the result is an error carrying the
// database's text. `gera(db, relata, cancelar)` returns the generator's
// result (a struct with `situacao` and `mensagem`); `naoAbriu` completes
// the error result of an attachment that could not be opened.
template <class Resultado, class Gera>
Resultado GeraNaExecucao(ExecucaoThread& execucao, Gera&& gera, void (*naoAbriu)(Resultado&) = nullptr) {
    Resultado r;
    QSqlError erro;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool abriu = execucao.executa(
        [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
            r = gera(db, relata, cancelar);
        },
        &erro);
    if (!abriu) {
        r.situacao = Resultado::Situacao::Erro;
        r.mensagem = TextoErroBanco(sqlcodeDe(erro), erro.text());
        if (naoAbriu) naoAbriu(r);
    }
    QApplication::restoreOverrideCursor();
    return r;
}

// Opens the responsible persons' registry and reads their list again,
// staying on the person chosen in `combo` when it is still there. `tela`
// is the screen's logic, with `responsaveis`, `responsavel` and
// `recarregaResponsaveis()`.
template <class Tela>
void RecarregaResponsaveisAposCadastro(QWidget* dono, const QString& conexao, Tela& tela, QComboBox* combo) {
    AbreCadastroResponsaveis(dono, conexao);
    try {
        tela.responsavel = combo->currentData().isValid() ? combo->currentData().toInt() : 0;
        tela.recarregaResponsaveis();
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    MostraResponsaveis(combo, tela.responsaveis, tela.responsavel);
}

// What the file screens do alike: the run guard of DialogoComExecucao, F4
// opening the responsible persons' registry (on screens that have one), and
// the caption's help button opening the screen's help page in the browser
// (on screens that have one) instead of the what's-this mode.
class DialogoArquivoGoverno : public DialogoComExecucao {
public:
    explicit DialogoArquivoGoverno(QWidget* pai = nullptr);

    // Opens an address in the browser; tests replace it.
    std::function<void(const QUrl&)> abreEndereco;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    virtual void abreCadastro() {}
    // Shows the help button; its page is the key `chave` of section
    // ENDERECOS of Config.ini, or `padrao`.
    void ativaAjuda(const QString& chave, const QString& padrao);

private:
    QString chaveAjuda_, padraoAjuda_;
};

}  // namespace zorv
