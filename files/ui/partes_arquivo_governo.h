// What the government file screens show alike: the establishment grid with
// its tick column, the list of responsible persons, and the responsible
// persons' registry opened from the screen (F4).
#pragma once

#include "banco.h"
#include "dialogo_execucao.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "sessao.h"
#include "tela_arquivo_governo.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlError>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QUrl;
class QWidget;

namespace zorv {

// The grid's rows (tick, name and document) and the select-all button's caption.
void MostraGradeEstabelecimentos(QTableWidget* grade, QPushButton* botao, const GradeEstabelecimentos& dados);
// The persons in the combo, standing on `atual` (none when it is not listed).
void MostraResponsaveis(QComboBox* combo, const std::vector<PessoaResponsavel>& pessoas, int atual);
// The file responsibles' registry, modal over `dono`, on the session.
void AbreCadastroResponsaveis(QWidget* dono, const Sessao& sessao);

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
void RecarregaResponsaveisAposCadastro(QWidget* dono, const Sessao& sessao, Tela& tela, QComboBox* combo) {
    AbreCadastroResponsaveis(dono, sessao);
    try {
        tela.responsavel = combo->currentData().isValid() ? combo->currentData().toInt() : 0;
        tela.recarregaResponsaveis();
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
    MostraResponsaveis(combo, tela.responsaveis, tela.responsavel);
}

// What the government file screens do alike: the run guard of
// DialogoComExecucao; the start-up on the first show; the wiring of the
// establishment grid and of the buttons every one of them has; the run of
// "Gerar arquivo" with its progress; F4 opening the responsible persons'
// registry (on screens that have one); and the caption's help button opening
// the screen's help page in the browser (on screens that have one) instead
// of the what's-this mode.
class DialogoArquivoGoverno : public DialogoComExecucao {
public:
    explicit DialogoArquivoGoverno(QWidget* pai = nullptr);

    // The connection, company, establishment, user and month the screen
    // works on.
    Sessao sessao;

    // Opens an address in the browser; tests replace it.
    std::function<void(const QUrl&)> abreEndereco;

    // Builds the screen's logic and fills its controls, once: the first show
    // does it when nobody did before.
    void Prepara();

protected:
    // The controls every file screen has: "Gerar arquivo" (`gerar`, running
    // `gera`), "Cancelar geração" (stops the run), the button of the
    // government's program (`programa`, starting the program `tipo` of
    // Config.ini), "Sair", the progress bar and the status bar; `cadastro`
    // (when there is one) opens the responsible persons' registry as F4 does.
    struct Botoes {
        QAbstractButton* gerar = nullptr;
        std::function<void()> gera;
        QAbstractButton* cancelar = nullptr;
        QAbstractButton* programa = nullptr;
        QString tipo;
        QAbstractButton* sair = nullptr;
        QAbstractButton* cadastro = nullptr;
        QProgressBar* progresso = nullptr;
        QStatusBar* status = nullptr;
    };
    void ligaBotoes(const Botoes& b);
    // The establishment grid: the select-all button ticks or unticks every
    // row, a click on the tick column ticks one, and the search (emptied when
    // it takes the focus) stands on the first row found. `dados` gives the
    // screen's grid, none before the start-up.
    void ligaGrade(QLineEdit* localiza, QPushButton* selecionar, QTableWidget* grade,
                   std::function<GradeEstabelecimentos*()> dados);
    // The control that takes the focus whenever the screen shows.
    void focoAoMostrar(QWidget* w) { foco_ = w; }
    // The run's own attachment on `conexao` (named `nome`), its progress on
    // the progress bar and its texts on the status bar.
    void criaExecucao(const QString& conexao, const QString& nome);
    // The run of "Gerar arquivo": the buttons, the grid and `tambem` disabled
    // and "Cancelar geração" enabled while `gera` runs; the status bar
    // emptied before and showing `gera`'s text after; the progress back to
    // empty.
    void executaGeracao(const std::function<QString()>& gera, std::initializer_list<QWidget*> tambem = {});

    // The screen's start-up (Prepara).
    virtual void inicia() = 0;
    virtual void abreCadastro() {}
    // Shows the help button; its page is the key `chave` of section
    // ENDERECOS of Config.ini, or `padrao`.
    void ativaAjuda(const QString& chave, const QString& padrao);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QString chaveAjuda_, padraoAjuda_;
    bool preparado_ = false;
    QWidget* foco_ = nullptr;
    Botoes botoes_;
    QLineEdit* localiza_ = nullptr;
    QPushButton* selecionar_ = nullptr;
    QTableWidget* grade_ = nullptr;
    std::function<GradeEstabelecimentos*()> dados_;
};

}  // namespace zorv
