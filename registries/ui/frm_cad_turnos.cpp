#include "frm_cad_turnos.h"
#include "registro_telas.h"

#include "frm_cad_horario.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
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
    pagDados->setTabText(0, QStringLiteral("Dados"));
    auto* l = new QVBoxLayout(tab1);
    const QStringList colunas = CadTurnos::ColunasHorario();
    const auto cria = [this](const QString& coluna, QWidget* pai) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("ed") + coluna);
        EditorHora::Instala(e, true);
        Liga(e, coluna);
        horarios[coluna] = e;
        connect(e, &QLineEdit::editingFinished, this, [this, coluna] { saiDoHorario(coluna); });
        return e;
    };
    const QStringList titulos = {QStringLiteral("Entrada"), QStringLiteral("Saída intervalo"),
                                 QStringLiteral("Retorno intervalo"), QStringLiteral("Saída")};
    const QStringList dias = {QStringLiteral("2ª feira"), QStringLiteral("3ª feira"), QStringLiteral("4ª feira"),
                              QStringLiteral("5ª feira"), QStringLiteral("6ª feira"), QStringLiteral("Sábado"),
                              QStringLiteral("Domingo"),  QStringLiteral("Feriado")};
    // Both groups share their columns: the day captions, then the four
    // times under their titles.
    const QFontMetrics fm = tab1->fontMetrics();
    int primeira = 0, coluna = 0;
    for (const QString& d : dias) primeira = qMax(primeira, fm.horizontalAdvance(d));
    for (const QString& t : titulos) coluna = qMax(coluna, fm.horizontalAdvance(t) + 12);
    const auto grade = [&](QGroupBox* g) {
        auto* gl = new QGridLayout(g);
        gl->setColumnMinimumWidth(0, primeira);
        gl->addWidget(new QLabel(g), 0, 0);  // keeps the first column's spacing in both groups
        for (int i = 0; i < 4; ++i) {
            gl->setColumnMinimumWidth(i + 1, coluna);
            gl->addWidget(new QLabel(titulos[i], g), 0, i + 1, Qt::AlignHCenter);
        }
        gl->setColumnStretch(5, 1);
        return gl;
    };
    auto* padrao = new QGroupBox(QStringLiteral("Horário padrão"), tab1);
    QGridLayout* gp = grade(padrao);
    for (int i = 0; i < 4; ++i) gp->addWidget(cria(colunas[i], padrao), 1, i + 1, Qt::AlignHCenter);
    l->addWidget(padrao);
    auto* semana = new QGroupBox(QStringLiteral("Horários por dia"), tab1);
    QGridLayout* gs = grade(semana);
    for (int d = 0; d < dias.size(); ++d) {
        gs->addWidget(new QLabel(dias[d], semana), d + 1, 0);
        for (int i = 0; i < 4; ++i)
            gs->addWidget(cria(colunas[4 + d * 4 + i], semana), d + 1, i + 1, Qt::AlignHCenter);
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

void TFrmCadTurnos::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
}

}  // namespace zorv
