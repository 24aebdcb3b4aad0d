// Plenvik's one window, "Ajustes": the five ticked adjustments with the
// picture shown beside each one that ran, the DOS rubric file, "Ajustar"
// (which reads "Cancelar" while a run goes) and the status line. The work is
// Plenvik's; the window only shows it.
#pragma once

#include "plenvik.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zorv::plenvik {

class TAjustes : public QWidget {
    Q_OBJECT
public:
    explicit TAjustes(OpcoesPlenvik opcoes, QWidget* parent = nullptr);
    ~TAjustes() override;

    // DoShow: the start check and the connection. Recusado closes the window.
    Inicio iniciar();

    QCheckBox* caixa(int i) const { return caixas_[size_t(i)]; }
    QLabel* imagem(int i) const { return imagens_[size_t(i)]; }
    QLineEdit* edit1() const { return edit1_; }
    QToolButton* bitBtn1() const { return bitBtn1_; }
    QLabel* label1() const { return label1_; }
    QPushButton* button1() const { return button1_; }
    QLabel* lbStatus() const { return lbStatus_; }
    Plenvik* plenvik() const { return plenvik_.get(); }
    bool rodando() const { return rodando_; }

public slots:
    // Button1Click while idle: the run on this thread, repainting as it goes.
    ResultadoAjustes ajustar();
    // BitBtn1Click.
    void procurarVerbas();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void clicouBotao();
    void mostraArquivo(bool visivel);

    std::unique_ptr<Plenvik> plenvik_;
    std::array<QCheckBox*, 5> caixas_{};
    std::array<QLabel*, 5> imagens_{};
    QLabel* label1_;
    QLineEdit* edit1_;
    QToolButton* bitBtn1_;
    QPushButton* button1_;
    QLabel* lbStatus_;
    bool iniciado_ = false;
    bool rodando_ = false;
    bool cancelar_ = false;
    bool fecharAoFim_ = false;
};

}  // namespace zorv::plenvik
