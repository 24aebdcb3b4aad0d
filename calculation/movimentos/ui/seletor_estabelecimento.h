// The establishment box across the top of the movement screens (time
// sheet, salary correction, transport vouchers, notices of dismissal) and of
// the calculation screen: "Estabelecimento" with the company's establishments,
// starting on the main window's. Choosing another one tells the screen,
// which lists that establishment's employees and works on it.
#pragma once

#include <QSqlDatabase>
#include <QWidget>

class QComboBox;

namespace zorv {

class SeletorEstabelecimento : public QWidget {
    Q_OBJECT
public:
    explicit SeletorEstabelecimento(QWidget* pai = nullptr);

    // Lists the company's establishments and shows `filial` (the first one
    // when it is not among them), without telling the screen. A database
    // error is shown and leaves the box empty.
    void Carrega(QSqlDatabase db, int empresa, int filial);
    // The establishment chosen (the one given to Carrega while the box is
    // empty).
    int filial() const;
    // Chooses an establishment as the clerk does.
    void Escolhe(int filial);

    QComboBox* cbEstabelecimento = nullptr;

signals:
    void mudou(int filial);

private:
    int inicial_ = -1;
    bool carregando_ = false;
};

}  // namespace zorv
