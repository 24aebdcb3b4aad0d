#include "mov_faltas.h"

#include "banco.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QSqlQuery>

namespace zorv {

MovFaltas::MovFaltas(QSqlDatabase db, int ano, int mes) : db_(std::move(db)), primeiro_(ano, mes, 1) {
    ultimo_ = primeiro_.addDays(primeiro_.daysInMonth() - 1);
}

void MovFaltas::Abre() {
    QString sql = QStringLiteral(
        "select mf.id_movimento_faltas, mf.id_funcionario, mf.data, "
        "       coalesce(nullif(trim(ff.funmat), '') || ' - ', '') || ff.funnom as v_nome "
        "  from fo_movimento_faltas mf "
        "  left join fo_funcionarios ff on ff.id_funcionario = mf.id_funcionario "
        " where mf.data between ? and ?");
    QVariantList v{primeiro_, ultimo_};
    if (filtro_ >= 0) {
        sql += QStringLiteral(" and mf.id_funcionario = ?");
        v << filtro_;
    }
    sql += QStringLiteral(" order by mf.id_funcionario, mf.data");
    std::vector<Linha> novas;
    QSqlQuery q = executar(db_, sql, v);
    while (proximaLinha(q))
        novas.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(), q.value(3).toString().trimmed()});
    linhas_ = std::move(novas);
}

QString MovFaltas::DiaDaSemana(const QDate& data) {
    static const char* const nomes[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                        "sexta-feira",   "sábado",      "domingo"};
    const int d = data.dayOfWeek();
    return d >= 1 && d <= 7 ? QString::fromUtf8(nomes[d - 1]) : QString();
}

bool MovFaltas::Inclui(int funcionario, int dia) {
    if (funcionario <= 0 || dia < 1 || dia > diasNoMes()) {
        MostraAtencao(QStringLiteral("Informe um funcionário e dia válido!"));
        return false;
    }
    const QDate data(primeiro_.year(), primeiro_.month(), dia);
    try {
        // A day off in the employee's schedule grade (a Saturday of a
        // Monday-to-Friday grade) is rarely an absence: the clerk confirms.
        // A grade without days, or none at all, says nothing.
        QSqlQuery q = executar(
            db_,
            QStringLiteral("select d.dia from fo_sel_horario_grade(?, ?) g "
                           "join fo_horario_dias d on d.id_fo_horario_grade = g.out_id_f_horario_grade"),
            {funcionario, data});
        bool temDias = false, trabalha = false;
        while (q.next()) {
            temDias = true;
            trabalha = trabalha || q.value(0).toInt() == data.dayOfWeek();
        }
        if (temDias && !trabalha &&
            !Confirma(QStringLiteral("%1 é %2, dia sem trabalho no horário do funcionário.\r\n"
                                     "Incluir a falta mesmo assim?")
                          .arg(data.toString(QStringLiteral("dd/MM/yyyy")), DiaDaSemana(data)),
                      false))
            return false;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    try {
        bool repetido = false;
        emTransacao(db_, [&] {
            QSqlQuery q = executar(
                db_, QStringLiteral("select 1 from fo_movimento_faltas where id_funcionario = ? and data = ?"),
                {funcionario, data});
            if (proximaLinha(q)) {
                repetido = true;
                return;
            }
            executar(db_,
                     QStringLiteral("insert into fo_movimento_faltas (id_movimento_faltas, id_funcionario, data) "
                                    "values (gen_id(gen_id_fo_mov, 1), ?, ?)"),
                     {funcionario, data});
        });
        if (repetido) {
            MostraAtencao(QStringLiteral("Dia já informado para o funcionário!"));
            return false;
        }
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    Abre();
    return true;
}

bool MovFaltas::Exclui(int linha) {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return false;
    if (!Confirma(QStringLiteral("Confirma a exclusão deste registro?"), false)) return false;
    try {
        emTransacao(db_, [&] {
            executar(db_, QStringLiteral("delete from fo_movimento_faltas where id_movimento_faltas = ?"),
                     {linhas_[linha].id});
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    Abre();
    return true;
}

void MovFaltas::Filtra(int funcionario) {
    filtro_ = funcionario > 0 ? funcionario : -1;
    Abre();
}

bool MovFaltas::Imprime(TRelatorios& host, const QDate& inicio, const QDate& fim, const QString& estabelecimento) const {
    ExecucaoMultipla run(host);
    const bool ok = run.Documento(kModelo, [&](TRelatorios& r) {
        r.Variavel(QStringLiteral("NrFolhaInicial"), 1);
        r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Movimento Faltas de ") + inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                                                  QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy")));
        r.Variavel(QStringLiteral("Titulo2"), estabelecimento);
        r.Variavel(QStringLiteral("pDataIni"), inicio);
        r.Variavel(QStringLiteral("pDataFim"), fim);
        r.Variavel(QStringLiteral("pFuncionario"), filtro_);
    });
    run.Finaliza();
    return ok;
}

}  // namespace zorv
