// The one message layer: every box the user sees ("Aviso", "Atenção",
// "Erro", "Informação", "Confirmação" and the few with titles of their own)
// goes through the installed Mensageiro. The program installs the Qt one
// (mensageiro_qt.h); tests install a MensageiroGravador, which records the
// messages and answers the questions.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace zorv {

enum class IconeMensagem { Informacao, Atencao, Erro, Pergunta };

class Mensageiro {
public:
    virtual ~Mensageiro() = default;
    // Shows a message with an OK button and returns when it is closed.
    virtual void mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) = 0;
    // Asks a Yes/No question; true for Yes. `padraoSim` chooses the default
    // button.
    virtual bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) = 0;
    // The same question with an icon of the caller's choice (a question whose
    // answer may destroy data warns). Messengers that draw no icon ask as
    // above.
    virtual bool pergunta(IconeMensagem icone, const QString& titulo, const QString& texto, bool padraoSim) {
        (void)icone;
        return pergunta(titulo, texto, padraoSim);
    }
    // A question with buttons of its own ("Continuar calculando",
    // "Cancelar"): shows `instrucao` above `texto` and returns the caption of
    // the button chosen; closing the box chooses `padrao`. Messengers that
    // draw no box answer `padrao`.
    virtual QString escolha(IconeMensagem icone, const QString& titulo, const QString& instrucao,
                            const QString& texto, const QStringList& botoes, const QString& padrao) {
        (void)icone, (void)titulo, (void)instrucao, (void)texto, (void)botoes;
        return padrao;
    }
    // Shows `texto` in a modal box without buttons while `espera` runs (it
    // keeps the events going, so the box paints) and returns its result.
    // Messengers that draw no box just run it.
    virtual bool aguarde(const QString& texto, const std::function<bool()>& espera) {
        (void)texto;
        return espera();
    }
};

// The installed messenger (a console one when none was installed).
Mensageiro& mensageiro();
// Installs a messenger and returns the one it replaces.
std::shared_ptr<Mensageiro> InstalaMensageiro(std::shared_ptr<Mensageiro> m);

// Title "Aviso", information icon.
void MostraAviso(const QString& texto);
// Title "Atenção", warning icon.
void MostraAtencao(const QString& texto);
// Title "Erro", error icon.
void MostraErro(const QString& texto);
// Title "Informação", information icon.
void MostraInformacao(const QString& texto);
// Title "Confirmação", Yes/No; true for Yes.
bool Confirma(const QString& texto, bool padraoSim = true);
// Any other title.
void Mensagem(IconeMensagem icone, const QString& titulo, const QString& texto);
// A Yes/No question with its own title and icon; true for Yes.
bool Pergunta(IconeMensagem icone, const QString& titulo, const QString& texto, bool padraoSim = true);
// A question with named buttons; the caption of the one chosen.
QString Escolha(IconeMensagem icone, const QString& titulo, const QString& instrucao, const QString& texto,
                const QStringList& botoes, const QString& padrao);
// The modal "please wait" box around a wait; the wait's result.
bool Aguarde(const QString& texto, const std::function<bool()>& espera);

// Writes messages to the log and answers every question with its default.
class MensageiroConsole : public Mensageiro {
public:
    void mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) override;
    bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) override;
};

// Records every message and question; answers from `respostas` in order,
// then `respostaPadrao`.
class MensageiroGravador : public Mensageiro {
public:
    struct Registro {
        IconeMensagem icone;
        QString titulo;
        QString texto;
        bool operator==(const Registro&) const = default;
    };
    void mensagem(IconeMensagem icone, const QString& titulo, const QString& texto) override;
    bool pergunta(const QString& titulo, const QString& texto, bool padraoSim) override;
    bool pergunta(IconeMensagem icone, const QString& titulo, const QString& texto, bool padraoSim) override;
    // Recorded with the instruction and the text joined by a line break;
    // answered from `escolhas` in order, then with the default. An answer
    // that is not one of the buttons throws std::logic_error (a test fault).
    QString escolha(IconeMensagem icone, const QString& titulo, const QString& instrucao, const QString& texto,
                    const QStringList& botoes, const QString& padrao) override;
    // Recorded in `aguardes`, then run.
    bool aguarde(const QString& texto, const std::function<bool()>& espera) override;

    std::vector<Registro> registros;
    // The texts of the wait boxes, in order.
    std::vector<QString> aguardes;
    std::deque<bool> respostas;
    std::deque<QString> escolhas;
    // The buttons of each named-button question, in order.
    std::vector<QStringList> botoesEscolhas;
    bool respostaPadrao = false;
    // Texts only, in order.
    std::vector<QString> textos() const;
};

// Installs a MensageiroGravador for a scope and restores the previous
// messenger at its end.
class GravadorDeMensagens {
public:
    GravadorDeMensagens();
    ~GravadorDeMensagens();
    GravadorDeMensagens(const GravadorDeMensagens&) = delete;
    GravadorDeMensagens& operator=(const GravadorDeMensagens&) = delete;
    MensageiroGravador* operator->() { return gravador_.get(); }
    MensageiroGravador& operator*() { return *gravador_; }

private:
    std::shared_ptr<MensageiroGravador> gravador_;
    std::shared_ptr<Mensageiro> anterior_;
};

}  // namespace zorv
