#include "frm_cad_turnos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zorv {

TFrmCadTurnos::TFrmCadTurnos(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    connect(cdsDados, &ControladorRegistro::focoNoCampo, this, [this](const QString& c) {
        if (QLineEdit* e = horarios.value(c.toUpper())) e->setFocus(Qt::OtherFocusReason);
    });
}

void TFrmCadTurnos::MontaPaginas() {
    // A grid of times in place of the generic form: the standard times,
    // then one row per day.
    auto* l = new QVBoxLayout(tab1);
    const QStringList colunas = CadTurnos::ColunasHorario();
    const auto cria = [this](const QString& coluna, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("ed") + coluna);
        e->setMaxLength(5);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 20);
        e->setAlignment(Qt::AlignCenter);
        Liga(e, coluna);
        horarios[coluna] = e;
        connect(e, &QLineEdit::editingFinished, this, [this, coluna] { saiDoHorario(coluna); });
        return e;
    };
    const QStringList titulos = {QStringLiteral("Entrada"), QStringLiteral("Saída intervalo"),
                                 QStringLiteral("Retorno intervalo"), QStringLiteral("Saída")};
    auto* padrao = new QGroupBox(QStringLiteral("Horário padrão"), tab1);
    auto* gp = new QGridLayout(padrao);
    for (int i = 0; i < 4; ++i) {
        gp->addWidget(new QLabel(titulos[i], padrao), 0, i);
        gp->addWidget(cria(colunas[i], padrao), 1, i);
    }
    l->addWidget(padrao);
    auto* semana = new QGroupBox(QStringLiteral("Horários por dia"), tab1);
    auto* gs = new QGridLayout(semana);
    for (int i = 0; i < 4; ++i) gs->addWidget(new QLabel(titulos[i], semana), 0, i + 1);
    const QStringList dias = {QStringLiteral("2ª feira"), QStringLiteral("3ª feira"), QStringLiteral("4ª feira"),
                              QStringLiteral("5ª feira"), QStringLiteral("6ª feira"), QStringLiteral("Sábado"),
                              QStringLiteral("Domingo"),  QStringLiteral("Feriado")};
    for (int d = 0; d < dias.size(); ++d) {
        gs->addWidget(new QLabel(dias[d], semana), d + 1, 0);
        for (int i = 0; i < 4; ++i) gs->addWidget(cria(colunas[4 + d * 4 + i], semana), d + 1, i + 1);
    }
    l->addWidget(semana);
    l->addStretch(1);
}

void TFrmCadTurnos::saiDoHorario(const QString& coluna) {
    QLineEdit* e = horarios.value(coluna);
    if (!e || !cdsDados->temRegistro()) return;
    if (!regras.SaiDoHorario(coluna, e->text())) {
        QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); });
        return;
    }
    const QString t = cdsDados->valor(coluna).toString();
    if (e->text() != t) e->setText(t);
}

void TFrmCadTurnos::FormShow() {
    regras.pCodigo = pCodigo;
    cdsDados->DefineParametro(QStringLiteral("TURCOD"), pCodigo);
    TFrmCadastro::FormShow();
}

}  // namespace zorv
