// The window of a package updater ("Atualizador de relatórios", "Atualizador
// de schema do E-Social"): "Atualizar", the log list, the bar and the status
// bar of three panels (remaining time, speed, the connection's state), over
// a logic class with the updaters' hooks (registra, limpaLog, painel, barra,
// espera), LeConfiguracao, Atualizar and Fecha. With pMostraForm unset
// Executar runs the update without showing the window.
#pragma once

#include "transferencia_ftp.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace zorv {

class TDmConexaoSql;

class TFrmAtualizaPacote : public QDialog {
    Q_OBJECT
public:
    bool pMostraForm = true;

    // Reads the download server's settings; with pMostraForm shows the
    // window modally and returns its result, otherwise runs the update at
    // once and returns 0.
    int Executar();

    QPushButton* BtnBaixar = nullptr;
    QListWidget* ListArquivos = nullptr;
    QProgressBar* pb = nullptr;
    QStatusBar* Sb = nullptr;
    QLabel* Painel[3] = {nullptr, nullptr, nullptr};

protected:
    TFrmAtualizaPacote(const QString& nomeObjeto, const QString& titulo, const QByteArray& chaveCifra,
                       QWidget* parent);

    // The logic's hooks wired to the window's widgets.
    template <class Logica>
    void Liga(Logica& l) {
        l.registra = [this](const QString& s) { Registra(s); };
        l.limpaLog = [this] { LimpaLog(); };
        l.painel = [this](int p, const QString& s) { MostraPainel(p, s); };
        l.barra = [this](qint64 maximo, qint64 posicao) { MostraBarra(maximo, posicao); };
        l.espera = &Espera;
    }
    // The logic's own steps.
    virtual void LeConfiguracao(const QByteArray& chaveCifra) = 0;
    // Runs the update; true when it failed (its message was shown).
    virtual bool RodaAtualizacao() = 0;
    virtual void FechaLogica() = 0;
    virtual void DefineMostraForm(bool mostra) = 0;

    // The button's press: a failed update closes the window.
    bool Pressiona();

    void closeEvent(QCloseEvent* e) override;
    void reject() override;

    TransferenciaFtp ftp_;

private:
    void Registra(const QString& s);
    void LimpaLog();
    void MostraPainel(int p, const QString& s);
    void MostraBarra(qint64 maximo, qint64 posicao);
    static void Espera(bool on);

    QByteArray chave_;
};

// The window over the logic class L.
template <class L>
class TFrmAtualizaPacoteDe : public TFrmAtualizaPacote {
public:
    L& logica() { return logica_; }

    // The button's press.
    typename L::Resultado Atualizar() {
        resultado_ = logica_.Atualizar();
        if (resultado_ == L::Resultado::Erro && isVisible()) QDialog::reject();
        return resultado_;
    }

protected:
    TFrmAtualizaPacoteDe(TDmConexaoSql& dm, const QString& nomeObjeto, const QString& titulo,
                         const QByteArray& chaveCifra, QWidget* parent)
        : TFrmAtualizaPacote(nomeObjeto, titulo, chaveCifra, parent), logica_(dm, ftp_) {
        Liga(logica_);
    }
    void LeConfiguracao(const QByteArray& chaveCifra) override { logica_.LeConfiguracao(chaveCifra); }
    bool RodaAtualizacao() override { return Atualizar() == L::Resultado::Erro; }
    void FechaLogica() override { logica_.Fecha(); }
    void DefineMostraForm(bool mostra) override { logica_.pMostraForm = mostra; }

private:
    L logica_;
    typename L::Resultado resultado_{};
};

}  // namespace zorv
