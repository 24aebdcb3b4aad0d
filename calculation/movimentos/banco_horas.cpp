#include "banco_horas.h"

#include "banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace zorv {

namespace {

const char* const kPrefixos[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB", "DOM"};  // Qt's 1..7

QString Hora(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("hh:mm"));
    return v.toString().trimmed();
}

QVariant ValorHora(const QString& texto) {
    if (texto.trimmed().size() <= 4) return QVariant(QMetaType(QMetaType::QTime));
    const QTime t = QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm"));
    return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QTime));
}

QVariant ValorData(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

const char* const kSufixos[] = {"ENT", "ALM", "TDE", "SDA"};

// The employee's working week: the schedule grade in force at the date
// (the schedules of the schedule registry), or, without one, the legacy
// shift of FUNTUR where there is one.
BancoHoras::Jornada JornadaDe(QSqlDatabase db, int funcionario, const QDate& data) {
    BancoHoras::Jornada j;
    QSqlQuery g = executar(db, QStringLiteral("select * from fo_sp_retorna_grade_turno(?, ?)"), {funcionario, data});
    if (proximaLinha(g)) {
        j.existe = true;
        for (int d = 0; d < 7; ++d)
            for (int i = 0; i < 4; ++i)
                j.dias[d][i] = Hora(g.value(QStringLiteral("OUT_") + QString::fromLatin1(kPrefixos[d]) +
                                            QString::fromLatin1(kSufixos[i])));
        // The default times are those of the first working day of the week.
        for (const auto& dia : j.dias)
            if (!dia[0].isEmpty()) {
                j.padrao = dia;
                break;
            }
        return j;
    }
    QSqlQuery t = executar(db,
                           QStringLiteral("select t.* from fo_turnos t "
                                          "  join fo_funcionarios f on f.funtur = t.turcod "
                                          " where f.id_funcionario = ?"),
                           {funcionario});
    if (!proximaLinha(t)) return j;
    j.existe = true;
    for (int d = 0; d < 7; ++d)
        for (int i = 0; i < 4; ++i)
            j.dias[d][i] = Hora(t.value(QString::fromLatin1(kPrefixos[d]) + QString::fromLatin1(kSufixos[i])));
    const char* const colunas[] = {"TURMAN", "TURALM", "TURTDE", "TURSDA"};
    for (int i = 0; i < 4; ++i) j.padrao[i] = Hora(t.value(QString::fromLatin1(colunas[i])));
    return j;
}

std::array<QString, 4> HorarioDe(const BancoHoras::Jornada& jornada, int diaSemana) {
    if (!jornada.existe) return {};
    return jornada.dias[diaSemana - 1];
}

// Minutes from one "hh:mm" to another, across midnight when the second is
// earlier; 0 when either is missing.
int Minutos(const QString& de, const QString& ate) {
    const QTime a = QTime::fromString(de, QStringLiteral("hh:mm")), b = QTime::fromString(ate, QStringLiteral("hh:mm"));
    if (!a.isValid() || !b.isValid()) return 0;
    const int m = a.secsTo(b) / 60;
    return m < 0 ? m + 24 * 60 : m;
}

}  // namespace

namespace {

// The kind of a day the absence register ("Faltas") holds.
constexpr int kEspecieFalta = 1;

// The employee's days in the absence register from `inicio` to `fim`.
QSet<QDate> DiasDeFalta(QSqlDatabase db, int funcionario, const QDate& inicio, const QDate& fim) {
    QSet<QDate> r;
    QSqlQuery q = executar(db,
                           QStringLiteral("select data from fo_movimento_faltas where id_funcionario = ? "
                                          "and data between ? and ?"),
                           {funcionario, inicio, fim});
    while (proximaLinha(q)) r.insert(q.value(0).toDate());
    return r;
}

// The kind of a holiday on the sheet.
constexpr int kEspecieFeriado = 4;

// The holidays (FERIADO, "dd/mm", from their ANO_INICIO on) from `inicio`
// to `fim`: the same days the payroll counts as rest.
QSet<QDate> DiasDeFeriado(QSqlDatabase db, const QDate& inicio, const QDate& fim) {
    QSet<QDate> r;
    QSqlQuery q = executar(db, QStringLiteral("select diames, ano_inicio from feriado"));
    while (proximaLinha(q)) {
        const QString diaMes = q.value(0).toString().trimmed();
        const int desde = q.value(1).isNull() ? 0 : q.value(1).toInt();
        bool okDia = false, okMes = false;
        const int dia = diaMes.left(2).toInt(&okDia), mes = diaMes.mid(3, 2).toInt(&okMes);
        if (!okDia || !okMes) continue;
        for (int ano = std::max(inicio.year(), desde); ano <= fim.year(); ++ano) {
            const QDate d(ano, mes, dia);
            if (d.isValid() && d >= inicio && d <= fim) r.insert(d);
        }
    }
    return r;
}

}  // namespace

const QStringList& BancoHoras::Especies() {
    static const QStringList l{QStringLiteral("Jornada normal"),
                               QStringLiteral("Falta injustificada"),
                               QStringLiteral("Falta justificada "),
                               QStringLiteral("Descanso ou folga (DSR)"),
                               QStringLiteral("Feriado"),
                               QStringLiteral("Férias"),
                               QStringLiteral("Afastado pelo INSS"),
                               QStringLiteral("Débito no banco de horas (compensação)")};
    return l;
}

QString BancoHoras::DiaDaSemana(const QDate& d) {
    static const char* const nomes[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
    return d.isValid() ? QString::fromLatin1(nomes[d.dayOfWeek() - 1]) : QString();
}

QString BancoHoras::Dia::total() const {
    qint64 segundos = 0;
    for (int par = 0; par < 3; ++par) {
        const QTime e = QTime::fromString(horas[2 * par], QStringLiteral("hh:mm"));
        const QTime s = QTime::fromString(horas[2 * par + 1], QStringLiteral("hh:mm"));
        if (!e.isValid() || !s.isValid()) continue;
        const QDate de = datas[2 * par].isValid() ? datas[2 * par] : data;
        const QDate ds = datas[2 * par + 1].isValid() ? datas[2 * par + 1] : de;
        segundos += QDateTime(de, e).secsTo(QDateTime(ds, s));
    }
    const bool negativo = segundos < 0;
    if (negativo) segundos = -segundos;
    return QStringLiteral("%1%2:%3:%4")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

BancoHoras::BancoHoras(QSqlDatabase db, int filial, int ano, int mes)
    : db_(std::move(db)), filial_(filial), ano_(ano), mes_(mes) {
    inicio_ = QDate(ano, mes, 1);
    fim_ = inicio_.addMonths(1).addDays(-1);
}

// ---- configuration ----------------------------------------------------------

void BancoHoras::AbreConfig() {
    auto le = [&] {
        QSqlQuery q = executar(db_,
                               QStringLiteral("select * from fo_config_relogio_ponto where id_filial = ? "
                                              "order by id_relogio_ponto"),
                               {filial_});
        if (!proximaLinha(q)) return false;
        auto i = [&](const char* c) { return q.value(QString::fromLatin1(c)).toInt(); };
        Config c;
        c.id = i("ID_RELOGIO_PONTO");
        c.arquivo = q.value(QStringLiteral("ARQUIVO")).toString();
        c.leiaute = {i("CODIGO_I"), i("CODIGO_F"), i("DIA_I"), i("DIA_F"), i("MES_I"), i("MES_F"),
                     i("ANO_I"), i("ANO_F"), i("HORA_I"), i("HORA_F"), i("MINUTO_I"), i("MINUTO_F")};
        c.toleraEnt = i("TOLERA_ENT");
        c.toleraAtr = i("TOLERA_ATR");
        c.diaInicio = i("DIA_INICIO");
        c.qtdeMeses = i("QTDE_MESES");
        c.acumularDsr = i("ACUMULAR_DSR") == 1;
        c.acumularFer = i("ACUMULAR_FER") == 1;
        c.proventoFer = i("PROVENTO_FER");
        c.dataInicial = q.value(QStringLiteral("DATAINICIAL")).toDate();
        c.dataFinal = q.value(QStringLiteral("DATAFINAL")).toDate();
        config = c;
        return true;
    };
    try {
        ConverteLeiautesAntigos(db_);
    } catch (const ErroBanco&) {
        // Another desktop is converting them at this moment.
    }
    if (le()) return;
    const QDate primeiro(ano_, mes_, 1);
    emTransacao(db_, [&] {
        const int id = GeraCodigo(db_, QStringLiteral("GEN_ID_FO_RELOGIO_PONTO"));
        executar(db_,
                 QStringLiteral("insert into fo_config_relogio_ponto (id_relogio_ponto, id_filial, datainicial, datafinal, "
                                "  acumular_dsr, acumular_fer) values (?, ?, ?, ?, 0, 0)"),
                 {id, filial_, primeiro, primeiro.addMonths(1).addDays(-1)});
    });
    le();
}

void BancoHoras::GravaConfig() {
    const Config& c = config;
    const LeiauteRelogio& l = c.leiaute;
    emTransacao(db_, [&] {
        executar(db_,
                 QStringLiteral("update fo_config_relogio_ponto set arquivo = ?, codigo_i = ?, codigo_f = ?, dia_i = ?, "
                                "  dia_f = ?, mes_i = ?, mes_f = ?, ano_i = ?, ano_f = ?, hora_i = ?, hora_f = ?, "
                                "  minuto_i = ?, minuto_f = ?, tolera_ent = ?, tolera_atr = ?, dia_inicio = ?, "
                                "  qtde_meses = ?, acumular_dsr = ?, acumular_fer = ?, provento_fer = ?, "
                                "  datainicial = ?, datafinal = ? where id_relogio_ponto = ?"),
                 {c.arquivo, l.codigoI, l.codigoF, l.diaI, l.diaF, l.mesI, l.mesF, l.anoI, l.anoF, l.horaI, l.horaF,
                  l.minutoI, l.minutoF, c.toleraEnt, c.toleraAtr, c.diaInicio, c.qtdeMeses, c.acumularDsr ? 1 : 0,
                  c.acumularFer ? 1 : 0, c.proventoFer, ValorData(c.dataInicial), ValorData(c.dataFinal), c.id});
    });
}

// ---- typing the days ------------------------------------------------------

bool BancoHoras::DefinePeriodo(int dia, int mes, int ano) {
    const QDate d(ano, mes, dia);
    if (!d.isValid()) {
        MostraAtencao(QStringLiteral("Valor informado inválido."));
        return false;
    }
    inicio_ = d;
    fim_ = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    return true;
}

void BancoHoras::DefineFuncionario(int id) {
    funcionario_ = id;
    admissao_ = escalarData(id);
    padrao_ = JornadaDe(db_, id, fim_).padrao;
}

QDate BancoHoras::escalarData(int id) const {
    QSqlQuery q = executar(db_, QStringLiteral("select funadm from fo_funcionarios where id_funcionario = ?"), {id});
    return proximaLinha(q) ? q.value(0).toDate() : QDate();
}

std::vector<BancoHoras::Dia> BancoHoras::Dias() const {
    std::vector<Dia> r;
    if (funcionario_ <= 0) return r;
    QSqlQuery q = executar(db_,
                           QStringLiteral("select bhodia, bhoesp, bhodia1, bhodia2, bhodia3, bhodia4, bhodia5, bhodia6, "
                                          "       bhoent1, bhosai1, bhoent2, bhosai2, bhoent3, bhosai3, bhopro, bhosit "
                                          "  from fo_funcionarios_bp where id_funcionario = ? and bhodia between ? and ? "
                                          " order by bhodia"),
                           {funcionario_, inicio_, fim_});
    while (proximaLinha(q)) {
        Dia d;
        d.data = q.value(0).toDate();
        d.especie = q.value(1).toString().trimmed().toInt();
        for (int i = 0; i < 6; ++i) {
            d.datas[i] = q.value(2 + i).toDate();
            d.horas[i] = Hora(q.value(8 + i));
        }
        d.verba = q.value(14).isNull() ? QString() : q.value(14).toString();
        d.situacao = q.value(15).toString().trimmed();
        r.push_back(std::move(d));
    }
    // A day of the absence register is an absence on the sheet too, whether
    // the sheet holds it as a normal day or not at all.
    QSet<QDate> faltas = DiasDeFalta(db_, funcionario_, inicio_, fim_);
    for (Dia& d : r)
        if (faltas.remove(d.data) && d.especie == 0) d.especie = kEspecieFalta;
    for (const QDate& data : faltas) {
        Dia d;
        d.data = data;
        d.especie = kEspecieFalta;
        r.push_back(std::move(d));
    }
    std::sort(r.begin(), r.end(), [](const Dia& a, const Dia& b) { return a.data < b.data; });
    return r;
}

std::optional<QDate> BancoHoras::dataDoDia(int dia) const {
    if (dia < 1) return std::nullopt;
    // The period's days, and the day after it (an exit after midnight of
    // the last day).
    for (QDate d = inicio_; d <= fim_.addDays(1); d = d.addDays(1))
        if (d.day() == dia) return d;
    return std::nullopt;
}

bool BancoHoras::ConfereDia(int dia) const {
    if (dia == 0 || (dataDoDia(dia) && QDate(inicio_.year(), inicio_.month(), dia).isValid())) return true;
    MostraAtencao(QStringLiteral("Não é um dia válido!"));
    return false;
}

std::optional<BancoHoras::Digitacao> BancoHoras::CarregaDia(int dia) const {
    const QDate data(inicio_.year(), inicio_.month(), dia);
    if (!data.isValid() || funcionario_ <= 0) return std::nullopt;
    Digitacao d;
    for (const Dia& x : Dias()) {
        if (x.data != data) continue;
        d.especie = x.especie;
        for (int i = 0; i < 6; ++i) {
            d.dias[i] = x.datas[i].isValid() ? x.datas[i].day() : 0;
            d.horas[i] = x.horas[i];
        }
        return d;
    }
    d.dias.fill(dia);
    const auto h = horarioDoDia(funcionario_, data.dayOfWeek());
    d.horas = {h[0], h[1], h[2], h[3], QString(), QString()};
    return d;
}

std::array<QString, 4> BancoHoras::horarioDoDia(int funcionario, int diaSemana, bool* temTurno) const {
    const Jornada j = JornadaDe(db_, funcionario, fim_);
    if (temTurno) *temTurno = j.existe;
    return HorarioDe(j, diaSemana);
}

std::optional<QString> BancoHoras::NormalizaHora(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String(":")) return QString();
    const QStringList partes = t.split(QLatin1Char(':'));
    bool okH = false, okM = true;
    const int h = partes.value(0).trimmed().toInt(&okH);
    const int m = partes.size() > 1 && !partes[1].trimmed().isEmpty() ? partes[1].trimmed().toInt(&okM) : 0;
    if (!okH || !okM || partes.size() > 2 || !QTime(h, m).isValid()) {
        MostraAtencao(QStringLiteral("Não é uma hora válida!"));
        return std::nullopt;
    }
    return QTime(h, m).toString(QStringLiteral("hh:mm"));
}

bool BancoHoras::GravaDia(const Digitacao& d) {
    if (funcionario_ <= 0) return false;
    if (d.dias[0] == 0) {
        MostraAtencao(QStringLiteral("Informe o dia do lançamento."));
        return false;
    }
    if (d.dias[1] == 0) {
        MostraAtencao(QStringLiteral("Informe o dia do intervalo."));
        return false;
    }
    std::array<QDate, 6> datas;
    for (int i = 0; i < 6; ++i) {
        if (d.dias[i] == 0) continue;
        const auto data = dataDoDia(d.dias[i]);
        if (!data) {
            MostraAtencao(QStringLiteral("Data inválida - verifique!"));
            return false;
        }
        datas[i] = *data;
    }
    if (admissao_.isValid() && datas[0] < admissao_) {
        MostraAtencao(QStringLiteral("Data para lançamento anterior a admissão do funcionário!"));
        return false;
    }
    QVariantList v{QString::number(d.especie)};
    for (const QDate& x : datas) v << ValorData(x);
    for (const QString& h : d.horas) v << ValorHora(h);
    try {
        emTransacao(db_, [&] {
            QSqlQuery q = executar(db_,
                                   QStringLiteral("update fo_funcionarios_bp set bhoesp = ?, bhodia1 = ?, bhodia2 = ?, "
                                                  "  bhodia3 = ?, bhodia4 = ?, bhodia5 = ?, bhodia6 = ?, bhoent1 = ?, "
                                                  "  bhosai1 = ?, bhoent2 = ?, bhosai2 = ?, bhoent3 = ?, bhosai3 = ?, "
                                                  "  bhosit = null where id_funcionario = ? and bhodia = ?"),
                                   v + QVariantList{funcionario_, datas[0]});
            if (q.numRowsAffected() > 0) return;
            executar(db_,
                     QStringLiteral("insert into fo_funcionarios_bp (bhoesp, bhodia1, bhodia2, bhodia3, bhodia4, "
                                    "  bhodia5, bhodia6, bhoent1, bhosai1, bhoent2, bhosai2, bhoent3, bhosai3, "
                                    "  id_funcionario, bhodia) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     v + QVariantList{funcionario_, datas[0]});
        });
        emTransacao(db_, [&] { LevaParaFolha(funcionario_, datas[0]); });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

bool BancoHoras::ExcluiDia(const QDate& data) {
    if (funcionario_ <= 0 || !data.isValid()) return false;
    if (!Pergunta(IconeMensagem::Pergunta, QStringLiteral("Exclusão de lançamentos"), QStringLiteral("Excluir o lançamento"),
                  false))
        return false;
    try {
        emTransacao(db_, [&] {
            executar(db_, QStringLiteral("delete from fo_funcionarios_bp where id_funcionario = ? and bhodia = ?"),
                     {funcionario_, data});
        });
    } catch (const ErroBanco&) {
        MostraErro(QStringLiteral("Não foi possível excluir."));
        return false;
    }
    return true;
}

// ---- the month from the shift ------------------------------------------------

void BancoHoras::lancaTurnoDe(int funcionario, const QDate& inicio, const QDate& fim) {
    const Jornada turno = JornadaDe(db_, funcionario, fim);
    QSqlQuery adm = executar(db_, QStringLiteral("select funadm from fo_funcionarios where id_funcionario = ?"), {funcionario});
    const QDate admissao = proximaLinha(adm) ? adm.value(0).toDate() : QDate();
    executar(db_, QStringLiteral("delete from fo_funcionarios_bp where id_funcionario = ? and bhodia between ? and ?"),
             {funcionario, inicio, fim});
    const QSet<QDate> faltas = DiasDeFalta(db_, funcionario, inicio, fim);
    const QSet<QDate> feriados = DiasDeFeriado(db_, inicio, fim);
    QSqlQuery ins(db_);
    ins.prepare(QStringLiteral("insert into fo_funcionarios_bp (id_funcionario, bhodia, bhoesp, bhosit, bhodia1, bhodia2, "
                               "  bhodia3, bhodia4, bhoent1, bhosai1, bhoent2, bhosai2) "
                               "values (?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1)) {
        if (admissao.isValid() && dia < admissao) continue;
        // A day of the absence register: an absence, no times; a holiday:
        // a holiday, no times, as the payroll counts it.
        const bool falta = faltas.contains(dia);
        const bool feriado = !falta && feriados.contains(dia);
        const auto h = falta || feriado ? std::array<QString, 4>{} : HorarioDe(turno, dia.dayOfWeek());
        const bool entrada = h[0].size() > 4, almoco = h[1].size() > 4, retorno = h[2].size() > 4, saida = h[3].size() > 4;
        int especie = 0;
        if (falta) especie = kEspecieFalta;
        else if (feriado) especie = kEspecieFeriado;
        // A day the shift has no times for (Sunday, or the Saturday of a
        // Monday-to-Friday shift) is a rest or day off, not a working day of
        // no hours.
        else if (!entrada) especie = 3;
        // The times in the order they are punched: entry, lunch, return,
        // exit; each earlier than the one before it falls on the next day.
        std::array<QString, 4> horas;
        if (entrada && almoco && retorno && saida)
            horas = {h[0], h[1], h[2], h[3]};
        else if (entrada && saida)
            horas = {h[0], h[3], QString(), QString()};
        else if (entrada && almoco)
            horas = {h[0], h[1], QString(), QString()};
        std::array<QDate, 4> datas{dia, dia, dia, dia};
        QTime anterior;
        QDate data = dia;
        for (int i = 0; i < 4; ++i) {
            const QTime t = QTime::fromString(horas[i], QStringLiteral("hh:mm"));
            if (t.isValid()) {
                if (anterior.isValid() && t < anterior) data = data.addDays(1);
                anterior = t;
            }
            datas[i] = data;
        }
        QVariantList v{funcionario, dia, QString::number(especie)};
        for (const QDate& d : datas) v << d;
        for (const QString& x : horas) v << ValorHora(x);
        for (int i = 0; i < v.size(); ++i) ins.bindValue(i, v[i]);
        if (!ins.exec()) throw ErroBanco(ins.lastError().text(), sqlcodeDe(ins.lastError()));
    }
}

bool BancoHoras::LancaTurno(int mes, int ano, bool todos) {
    if (mes < 1 || mes > 12) {
        MostraAtencao(QStringLiteral("Informe o mês para movimento"));
        return false;
    }
    if (ano < 1900) {
        MostraAtencao(QStringLiteral("Informe o ano para cálculo"));
        return false;
    }
    const QDate inicio(ano, mes, 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    // One employee admitted after the month: no day to fill, said so.
    if (!todos && funcionario_ > 0 && admissao_.isValid() && admissao_ > fim) {
        MostraAtencao(QStringLiteral("O funcionário foi admitido em %1: o mês %2 é anterior à admissão e não tem "
                                     "dias para lançar.")
                          .arg(admissao_.toString(QStringLiteral("dd/MM/yyyy")),
                               inicio.toString(QStringLiteral("MM/yyyy"))));
        return false;
    }
    if (!Pergunta(IconeMensagem::Pergunta, QStringLiteral("Gravação do mês"),
                  QStringLiteral("Todas as datas lançadas serão substituidas! Prosseguir?"), false))
        return false;
    std::vector<int> ids;
    if (todos)
        for (const auto& f : funcionarios) ids.push_back(f.id);
    else if (funcionario_ > 0)
        ids.push_back(funcionario_);
    auto semanaVazia = [](const Jornada& t) {
        for (int d = 1; d <= 5; ++d)
            for (const QString& h : HorarioDe(t, d))
                if (!h.isEmpty()) return false;
        return true;
    };
    try {
        emTransacao(db_, [&] {
            for (int id : ids) {
                const Jornada t = JornadaDe(db_, id, fim);
                if (!t.existe) {
                    if (!todos) throw std::runtime_error("turno");
                    continue;
                }
                if (semanaVazia(t)) {
                    if (!todos) throw std::logic_error("semana");
                    continue;
                }
                lancaTurnoDe(id, inicio, fim);
                LevaParaFolha(id, inicio);
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    } catch (const std::logic_error&) {
        MostraAtencao(QStringLiteral("Favor ajustar turno de segunda a sexta-feira.  (Lançamento não gravado)"));
        return false;
    } catch (const std::runtime_error&) {
        MostraAtencao(QStringLiteral("Turno do funcionário não localizado"));
        return false;
    }
    return true;
}

// ---- the payroll ---------------------------------------------------------------

int BancoHoras::RubricaHorasExtras(QSqlDatabase db, int filial) {
    QSqlQuery q = executar(db, QStringLiteral("select bh_prov1 from filiais where id_filial = ?"), {filial});
    const int r = proximaLinha(q) ? q.value(0).toInt() : 0;
    return r > 0 ? r : kRubricaHorasExtras;
}

void BancoHoras::LevaParaFolha(QSqlDatabase db, int filial, int funcionario, const QDate& dia) {
    const QDate inicio(dia.year(), dia.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const int rubrica = RubricaHorasExtras(db, filial);
    const Jornada jornada = JornadaDe(db, funcionario, fim);
    // A day's minutes by its schedule: (lunch - entry) + (exit - return),
    // or the one pair the schedule has.
    auto previstos = [&](const QDate& d) {
        const auto h = HorarioDe(jornada, d.dayOfWeek());
        if (!h[1].isEmpty() && !h[2].isEmpty()) return Minutos(h[0], h[1]) + Minutos(h[2], h[3]);
        return h[3].isEmpty() ? Minutos(h[0], h[1]) : Minutos(h[0], h[3]);
    };
    bool havia = false;
    int total = 0;
    std::vector<std::pair<QDate, bool>> dias;
    QSqlQuery q = executar(db,
                           QStringLiteral("select bhodia, bhoesp, bhodia1, bhodia2, bhodia3, bhodia4, bhodia5, bhodia6, "
                                          "       bhoent1, bhosai1, bhoent2, bhosai2, bhoent3, bhosai3, bhopro "
                                          "  from fo_funcionarios_bp where id_funcionario = ? and bhodia between ? and ?"),
                           {funcionario, inicio, fim});
    while (proximaLinha(q)) {
        Dia d;
        d.data = q.value(0).toDate();
        for (int i = 0; i < 6; ++i) {
            d.datas[i] = q.value(2 + i).toDate();
            d.horas[i] = Hora(q.value(8 + i));
        }
        if (q.value(14).toInt() == rubrica) havia = true;
        int extras = 0;
        if (q.value(1).toString().trimmed().toInt() == 0) {
            const QStringList t = d.total().split(QLatin1Char(':'));
            const int trabalhados = t.value(0).toInt() * 60 + (t.value(0).startsWith(QLatin1Char('-')) ? -1 : 1) * t.value(1).toInt();
            extras = std::max(0, trabalhados - previstos(d.data));
        }
        total += extras;
        dias.emplace_back(d.data, extras > 0);
    }
    for (const auto& [data, comExtras] : dias)
        executar(db,
                 QStringLiteral("update fo_funcionarios_bp set bhopro = ?, bhosit = 'S' "
                                " where id_funcionario = ? and bhodia = ?"),
                 {comExtras ? QVariant(rubrica) : QVariant(QMetaType(QMetaType::Int)), funcionario, data});
    if (total == 0 && !havia) return;  // an entry typed by the clerk stays
    executar(db,
             QStringLiteral("delete from fo_eventos_lancados where id_funcionario = ? and procod = ? and ano = ? "
                            "   and mes = ? and movimento = 1 and repetir_meses = 0"),
             {funcionario, rubrica, inicio.year(), inicio.month()});
    if (total == 0) return;
    // Hours in decimal with two places: 90 minutes are 1.50 hours.
    const int centesimos = (total * 100 + 30) / 60;
    const QString horas = QStringLiteral("%1.%2").arg(centesimos / 100).arg(centesimos % 100, 2, 10, QLatin1Char('0'));
    executar(db,
             QStringLiteral("insert into fo_eventos_lancados (id_eventos_lancados, id_funcionario, procod, ano, mes, "
                            "  movimento, digmes, diginc, digref, digqtd, digpct, digval, id_empresa, repetir_meses) "
                            "select gen_id(gen_id_eventos_lancados, 1), ?, ?, ?, ?, 1, ?, 1, "
                            "       cast(cast(? as varchar(20)) as numeric(15,2)), 0, 0, 0, f.id_empresa, 0 "
                            "  from filiais f where f.id_filial = ?"),
             {funcionario, rubrica, inicio.year(), inicio.month(), inicio, horas, filial});
}

// ---- the time clock -------------------------------------------------------

bool BancoHoras::Importa(Importacao opcao, ExecucaoThread* thread) {
    if (!QFile::exists(config.arquivo)) {
        MostraAtencao(QStringLiteral("Arquivo ") + config.arquivo + QStringLiteral(" não localizado"));
        return false;
    }
    if (opcao == Importacao::Nenhuma) {
        MostraAviso(QStringLiteral("Selecione uma das opções de importação: substituir ou adicionar batidas"));
        return false;
    }
    QFile f(config.arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        MostraErro(QStringLiteral("Erro na importação.\r\n") + f.errorString());
        return false;
    }
    const ArquivoPonto arquivo(f.readAll(), config.leiaute);
    f.close();
    const bool substituir = opcao == Importacao::Substituir;
    PlanoPonto plano;
    try {
        plano = PlanejaImportacao(arquivo, config.leiaute, funcionarios, config.dataInicial, config.dataFinal, ano_,
                                  substituir);
    } catch (const ErroArquivoPonto& e) {
        MostraErro(QStringLiteral("Erro na importação.\r\n") + e.mensagem);
        return false;
    }
    QString erro;
    bool cancelado = false;
    ResultadoImportacao r;
    const int filial = filial_;
    auto trabalho = [&](QSqlDatabase db, const ProgressoPonto& progresso, const std::atomic<bool>* cancelar) {
        try {
            emTransacao(db, [&] {
                // Each month the import touched is taken to the payroll as
                // a day saved by hand is.
                auto folha = [&](int funcionario, const QDate& primeiro, const QDate& ultimo) {
                    for (QDate mes(primeiro.year(), primeiro.month(), 1); mes <= ultimo; mes = mes.addMonths(1))
                        LevaParaFolha(db, filial, funcionario, mes);
                };
                r = ImportaBatidas(db, plano, funcionarios, substituir, progresso, cancelar, folha);
                r.ignoradas = arquivo.ignoradas();
                r.primeiraIgnorada = arquivo.primeiraIgnorada();
            });
        } catch (const ErroArquivoPonto& e) {
            erro = e.mensagem;
        } catch (const ErroBanco& e) {
            erro = e.mensagem();
        } catch (const ImportacaoCancelada&) {
            cancelado = true;
        }
    };
    if (thread) {
        QSqlError falha;
        const bool ok = thread->executa(
            [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>* cancelar) {
                trabalho(db,
                         [&](int feitos, int total, int batidas) {
                             relata(feitos, total,
                                    QStringLiteral("Funcionários: %1 de %2 - batidas: %3").arg(feitos).arg(total).arg(batidas));
                         },
                         cancelar);
            },
            &falha);
        if (!ok) erro = falha.text();
    } else {
        trabalho(db_, {}, nullptr);
    }
    if (!erro.isEmpty()) {
        MostraErro(QStringLiteral("Erro na importação.\r\n") + erro);
        return false;
    }
    if (cancelado) {
        MostraAviso(QStringLiteral("Importação cancelada: nenhuma batida foi gravada."));
        return false;
    }
    ultima_ = r;
    QString texto = QStringLiteral("Importação finalizada!");
    if (substituir) texto += QStringLiteral("\r\n") + TextoSubstituicao(r, plano.semBatida);
    if (arquivo.ignoradas() > 0) texto += QStringLiteral("\r\n") + TextoLinhasIgnoradas(arquivo);
    MostraAviso(texto);
    return true;
}

bool BancoHoras::ApagaPeriodo() {
    try {
        emTransacao(db_, [&] { ApagaBatidas(db_, funcionarios, config.dataInicial, config.dataFinal); });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    MostraAviso(QStringLiteral("Exclusão efetuada"));
    return true;
}

bool BancoHoras::CartaoPonto(TRelatorios& host) const {
    ExecucaoMultipla run(host);
    bool ok = true, feitos = false;
    for (const FuncionarioPonto& f : funcionarios) {
        const bool segue = run.Documento(kModeloCartao, [&](TRelatorios& r) {
            r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Folha Ponto"));
            r.Variavel(QStringLiteral("id_funcionario"), f.id);
            r.Variavel(QStringLiteral("dt_inicio"), config.dataInicial);
            r.Variavel(QStringLiteral("dt_fim"), config.dataFinal);
        });
        if (!segue) {
            ok = false;
            break;
        }
        feitos = true;
    }
    run.Finaliza();
    return ok && feitos;
}

}  // namespace zorv
