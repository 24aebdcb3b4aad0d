#include "status_envio.h"

#include "banco.h"
#include "consultas_preparadas.h"

#include <QList>
#include <QSqlQuery>

namespace zorv::esocial {

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The ten characters after the label and one blank, trimmed.
QString campoDoTexto(const QString& texto, const QString& rotulo) {
    const int p = texto.indexOf(rotulo);
    if (p < 0) return {};
    return texto.mid(p + rotulo.size() + 1, 10).trimmed();
}

int soDigitos(const QString& s) {
    QString d;
    for (QChar c : s)
        if (c.isDigit()) d += c;
    return d.toInt();
}

}  // namespace

bool StatusRegistro::temDetalhe() const {
    return codigo == QStringLiteral("GI") || codigo == QStringLiteral("GA") || codigo == QStringLiteral("MI") ||
           codigo == QStringLiteral("MA");
}

QString StatusRegistro::texto() const {
    if (!temDetalhe()) return codigo;
    return codigo + QStringLiteral(" -Lote: ") + QStringLiteral("%1").arg(lote, 10, 10, QLatin1Char('0')) +
           QStringLiteral(" -Retn: ") + QStringLiteral("%1").arg(retorno, 10, 10, QLatin1Char('0')) +
           QStringLiteral(" -Data: ") + data.toString(kFormatoData);
}

StatusRegistro StatusRegistro::ler(const QString& texto) {
    StatusRegistro s;
    s.codigo = texto.left(2);
    if (!s.temDetalhe()) return s;
    s.lote = soDigitos(campoDoTexto(texto, QStringLiteral("-Lote:")));
    s.retorno = soDigitos(campoDoTexto(texto, QStringLiteral("-Retn:")));
    s.data = QDate::fromString(campoDoTexto(texto, QStringLiteral("-Data:")), kFormatoData);
    return s;
}

LotesEnvio::LotesEnvio(QSqlDatabase db, Relogio hoje) : db_(db), hoje_(std::move(hoje)) {}

bool LotesEnvio::pValidaLotes(int empresa) {
    try {
        // An event's identifier is the clock's second and this counter, so
        // the counter also goes on from the batches of the database's own
        // day: a day read from another clock (a desktop's at midnight, a
        // test's) must not start it again at 1 and repeat an identifier
        // given in the same second.
        ConsultaPreparada q = executarPreparada(db_,
                               QStringLiteral("select max(sequencia) from fo_es_ret_lote "
                                              " where id_empresa = ? and cast(dh_recepcao as date) in (?, current_date)"),
                               {empresa, hoje_()});
        sequencia_ = q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
        ConsultaPreparada e = executarPreparada(db_,
                               QStringLiteral("select count(*) from fo_es_ret_lote l "
                                              "  join fo_es_ret_lote_retorno r on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote "
                                              " where l.id_empresa = ? and r.status = 'ER'"),
                               {empresa});
        return e.next() && e.value(0).toInt() == 0;
    } catch (...) {
        return false;
    }
}

namespace {

const QString kSqlStatus = QStringLiteral(
    "select r.status, l.protocolo_envio, l.id_fo_es_ret_lote, r.agenda_dt, "
    "       r.id_fo_es_ret_lote_retorno, r.id_campo "
    "  from fo_es_ret_lote l "
    "  join fo_es_ret_lote_retorno r on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote "
    " where l.id_empresa = ? and r.classe = ? and r.campo = ? %1"
    "   and r.status in ('OK', 'EN', 'ER', 'GI', 'GA', 'MI', 'MA') "
    " order by l.id_fo_es_ret_lote desc, r.id_fo_es_ret_lote_retorno desc");

}  // namespace

QString LotesEnvio::chaveEtapa(const QString& classe, const QString& campo, int empresa) {
    return classe.toUpper() + QLatin1Char('|') + campo.toUpper() + QLatin1Char('|') + QString::number(empresa);
}

void LotesEnvio::inicioEtapa(const QString& classe, const QString& campo, int empresa) {
    etapas_.insert(chaveEtapa(classe, campo, empresa), LinhasEtapa{});
}

void LotesEnvio::fimEtapas() { etapas_.clear(); }

QList<LotesEnvio::LinhaStatus> LotesEnvio::linhasDoRegistro(const QString& classe, const QString& campo, int valor,
                                                            int empresa) {
    auto ler = [](ConsultaPreparada& q) {
        return LinhaStatus{q.value(0).toString().trimmed().toUpper(), q.value(1).toString().trimmed(),
                           q.value(2).toInt(), q.value(3).toDate(), q.value(4).toInt()};
    };
    auto etapa = etapas_.find(chaveEtapa(classe, campo, empresa));
    if (etapa == etapas_.end()) {
        QList<LinhaStatus> linhas;
        ConsultaPreparada q = executarPreparada(db_, kSqlStatus.arg(QStringLiteral("and r.id_campo = ?")),
                                                {empresa, classe.toUpper(), campo.toUpper(), valor});
        while (q.next()) linhas.append(ler(q));
        return linhas;
    }
    if (!etapa->lidas) {
        QHash<int, QList<LinhaStatus>> porChave;
        ConsultaPreparada q =
            executarPreparada(db_, kSqlStatus.arg(QString()), {empresa, classe.toUpper(), campo.toUpper()});
        while (proximaLinha(q)) porChave[q.value(5).toInt()].append(ler(q));
        etapa->porChave = std::move(porChave);
        etapa->lidas = true;
    }
    return etapa->porChave.value(valor);
}

StatusRegistro LotesEnvio::pStatusRegistro(const QString& classe, const QString& campo, int valor, int empresa) {
    StatusRegistro s;
    try {
        const QList<LinhaStatus> linhas = linhasDoRegistro(classe, campo, valor, empresa);
        if (linhas.isEmpty()) {
            s.codigo = QStringLiteral("FF");
            return s;
        }
        s.codigo = QStringLiteral("OK");
        // Every row is visited: the oldest row that sets a status decides.
        for (const LinhaStatus& l : linhas) {
            if (l.status == QStringLiteral("OK")) continue;
            StatusRegistro daLinha;
            daLinha.codigo = l.status;
            daLinha.lote = l.lote;
            daLinha.retorno = l.retorno;
            daLinha.data = l.agenda;
            if (daLinha.temDetalhe()) {
                s = daLinha;
                continue;
            }
            s = StatusRegistro{};
            s.codigo = l.status;
            if (l.protocolo.isEmpty() && classe.toUpper() != QStringLiteral("S0000")) {
                if (l.status == QStringLiteral("EN")) {
                    // Recorded but never transmitted: send it again as an inclusion.
                    s = daLinha;
                    s.codigo = QStringLiteral("MI");
                } else if (l.status == QStringLiteral("ER")) {
                    executarPreparada(
                        db_,
                        QStringLiteral("delete from fo_es_ret_lote where id_empresa = ? and id_fo_es_ret_lote = ?"),
                        {empresa, l.lote});
                    // The batch's rows are gone, whichever registry rows they were for.
                    for (LinhasEtapa& e : etapas_) e.lidas = false;
                    s = StatusRegistro{};
                    s.codigo = QStringLiteral("OK");
                }
            }
        }
        return s;
    } catch (...) {
        return StatusRegistro{};
    }
}

int LotesEnvio::pNovoLote(int empresa, int lote) {
    if (lote != 0 && lote != -1) return lote;
    TClassLote classe(db_, hoje_);
    return classe.pInserirLote(empresa, 0);
}

int LotesEnvio::pLoteAberto(int empresa, int lote) {
    try {
        ConsultaPreparada q = executarPreparada(db_,
                               QStringLiteral("select count(*) from fo_es_ret_lote_retorno "
                                              " where id_fo_es_ret_lote = ? and status not in ('ER', 'BX')"),
                               {lote});
        const int vivas = q.next() ? q.value(0).toInt() : 0;
        return vivas > 1 ? pNovoLote(empresa, 0) : lote;
    } catch (...) {
        return -1;
    }
}

}  // namespace zorv::esocial
