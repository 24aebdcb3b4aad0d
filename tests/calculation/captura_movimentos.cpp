// Draws a screen of the monthly movements on the template's sample company
// with some movements of January 2018, for scripts/screenshot_movimentos.sh:
//   calculation_captura_movimentos <pronto-arquivo> <tela>
// <tela>: TFrmBancoHrs (the first employee's month filled from his shift,
// with an absence of the absence register on the 10th),
// TFrmCorrecaoSalario (a 10 % raise calculated), TFrmMovFaltas,
// TFrmControleValeTransp (the month launched) or TFrmAvisoPrevio. Writes the
// window's geometry into the ready file and ends once the file is removed.
#include "captura.h"
#include "contexto.h"
#include "registro_telas.h"
#include "sessao.h"
#include "frm_aviso_previo.h"
#include "frm_banco_hrs.h"
#include "frm_controle_vale_transp.h"
#include "frm_correcao_salario.h"
#include "frm_mov_faltas.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace zorv;

namespace {

std::vector<int> Funcionarios(QSqlDatabase db, int filial) {
    std::vector<int> r;
    QSqlQuery q = executar(db, "select out_id_funcionario from fo_funcionarios_ativos(?, ?, 0, 1)",
                           {filial, QDate(2018, 1, 1)});
    while (q.next()) r.push_back(q.value(0).toInt());
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> <tela>\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const QString nome = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir dir;
    QSqlDatabase db = teste::AbreCopiaCaptura(dir.path());
    if (!db.isValid() || !teste::EntraNaPrimeiraEmpresa(db)) return 1;
    // The main window on the first company, in January 2018; each screen
    // receives it as the screen registry hands it over.
    ContextoTela c;
    c.sessao = SessaoDaJanela();
    c.sessao.conexao = db.connectionName();
    c.sessao.movimento = QDate(2018, 1, 1);
    // The questions of the preparation are answered yes.
    auto gravador = std::make_shared<MensageiroGravador>();
    gravador->respostaPadrao = true;
    auto anterior = InstalaMensageiro(gravador);
    const auto fs = Funcionarios(db, c.sessao.filial);

    std::unique_ptr<QDialog> tela;
    try {
        if (nome == QLatin1String("TFrmBancoHrs")) {
            executar(db, "insert into fo_turnos (turcod, turger, turman, turalm, turtde, tursda, segent, segalm, segtde, segsda, "
                         "terent, teralm, tertde, tersda, quaent, quaalm, quatde, quasda, quient, quialm, quitde, quisda, "
                         "sexent, sexalm, sextde, sexsda, sabent, sabalm) values (951, 'COMERCIAL', '08:00', '12:00', '13:00', "
                         "'17:48', '08:00', '12:00', '13:00', '17:48', '08:00', '12:00', '13:00', '17:48', '08:00', '12:00', "
                         "'13:00', '17:48', '08:00', '12:00', '13:00', '17:48', '08:00', '12:00', '13:00', '17:48', '08:00', '12:00')");
            int cartao = 101;
            for (int f : fs) executar(db, "update fo_funcionarios set funtur = 951, funcrt = ? where id_funcionario = ?", {cartao++, f});
            // An absence entered in "Faltas" on the 10th: an absence on the sheet.
            if (!fs.empty())
                executar(db, "insert into fo_movimento_faltas (id_movimento_faltas, id_funcionario, data) "
                             "values (gen_id(gen_id_fo_mov, 1), ?, ?)",
                         {fs[0], QDate(2018, 1, 10)});
            auto* t = new TFrmBancoHrs;
            EntregaContexto(*t, c);
            t->Prepara();
            t->regras->LancaTurno(1, 2018, false);
            // A late arrival typed on the 9th.
            if (auto d = t->regras->CarregaDia(9)) {
                d->horas[0] = QStringLiteral("08:25");
                t->regras->GravaDia(*d);
            }
            emit t->edtDiaIni->editingFinished();  // the period again: the grid reloads
            // The 9th in the typing boxes, as a click on its row does.
            t->edtDias[0]->setValue(9);
            emit t->edtDias[0]->editingFinished();
            tela.reset(t);
        } else if (nome == QLatin1String("TFrmCorrecaoSalario")) {
            auto* t = new TFrmCorrecaoSalario;
            EntregaContexto(*t, c);
            t->Prepara();
            t->edtPercentual->setText(QStringLiteral("10"));
            t->edtArredondamento->setText(QStringLiteral("10,00"));
            t->edtMotivo->setText(QStringLiteral("DISSÍDIO 2018"));
            t->btnCalcularClick();
            tela.reset(t);
        } else if (nome == QLatin1String("TFrmMovFaltas")) {
            for (size_t i = 0; i < fs.size() && i < 4; ++i)
                for (int dia : {8, 15 + static_cast<int>(i)})
                    executar(db, "insert into fo_movimento_faltas (id_movimento_faltas, id_funcionario, data) "
                                 "values (gen_id(gen_id_fo_mov, 1), ?, ?)",
                             {fs[i], QDate(2018, 1, dia)});
            auto* t = new TFrmMovFaltas;
            EntregaContexto(*t, c);
            t->Prepara();
            tela.reset(t);
        } else if (nome == QLatin1String("TFrmControleValeTransp")) {
            executar(db, "insert into fo_empresas_transporte (etrcod, etrnom, etriti, etrlin, etrvpa) "
                         "values (951, 'VIAÇÃO CENTRAL', 'CENTRO - BAIRRO', '101', 4.40)");
            for (int f : fs) {
                executar(db, "update fo_funcionarios set funvat = 1 where id_funcionario = ?", {f});
                executar(db, "insert into fo_funcionarios_vt (id_funcionarios_vt, id_funcionario, id_empresa_transporte, "
                             "quantidade) values (gen_id(gen_id_fo_funcionarios_vt, 1), ?, 951, 2)",
                         {f});
            }
            auto* t = new TFrmControleValeTransp;
            EntregaContexto(*t, c);
            t->Prepara();
            t->regras->Lanca(22);
            t->Prepara();
            tela.reset(t);
        } else if (nome == QLatin1String("TFrmAvisoPrevio")) {
            const char* const status[][2] = {{"OK", ""}, {"", ""}, {"OK", "OK"}, {"ER", ""}};
            for (size_t i = 0; i < fs.size() && i < 4; ++i)
                executar(db, "insert into fo_funcionarios_aviso (id_fo_funcionarios_aviso, id_funcionario, data_aviso, "
                             "data_prev, dia_aviso, dias_abono, motivo, obs, status, cancel_status, canc_data, canc_motivo) "
                             "values (gen_id(gen_id_fo_funcionarios_aviso, 1), ?, ?, ?, 30, 0, 1, 'REDUÇÃO DE DUAS HORAS', ?, ?, ?, ?)",
                         {fs[i], QDate(2018, 1, 5), QDate(2018, 2, 4), QString::fromLatin1(status[i][0]),
                          QString::fromLatin1(status[i][1]), i == 2 ? QVariant(QDate(2018, 1, 10)) : QVariant(QMetaType(QMetaType::QDate)),
                          i == 2 ? 2 : 0});
            auto* t = new TFrmAvisoPrevio;
            EntregaContexto(*t, c);
            t->Prepara();
            tela.reset(t);
        } else {
            std::fprintf(stderr, "tela desconhecida: %s\n", argv[2]);
            return 2;
        }
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
    InstalaMensageiro(anterior);
    tela->show();
    QTimer::singleShot(800, tela.get(), [&] { teste::MarcaPronto(pronto, teste::GeometriaCaptura(*tela)); });
    const int r = app.exec();
    tela.reset();
    fecharBanco(db.connectionName());
    return r;
}
