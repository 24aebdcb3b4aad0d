#include "controle_rescisao.h"

#include "banco.h"

#include <cmath>

namespace zorv::rescisao {

namespace {

constexpr double kDiasDoAno = 365.25;

// Whole years of 365.25 days from `de` to `ate`.
int anosCompletos(const QDate& de, const QDate& ate) {
    if (!de.isValid() || !ate.isValid() || ate < de) return 0;
    return int(std::floor(double(de.daysTo(ate)) / kDiasDoAno));
}

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

QString moeda(Moeda m) { return QString::fromStdString(m.arredondado(2, Arredondamento::MeioAcima).texto(2)); }

}  // namespace

bool CategoriaDeMotivosProprios(const QString& categoria) { return categoria.trimmed().startsWith(QLatin1Char('3')); }

std::vector<std::pair<int, QString>> Motivos(QSqlDatabase db, const QString& categoria) {
    const QString filtro = CategoriaDeMotivosProprios(categoria) ? QStringLiteral("codigo between ? and ?")
                                                                  : QStringLiteral("(codigo < ? or codigo > ?)");
    QSqlQuery q = executar(
        db, QStringLiteral("select codigo, descricao from fo_motivos_desligamento where %1 order by codigo").arg(filtro),
        {18, 25});
    std::vector<std::pair<int, QString>> r;
    while (q.next()) r.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

QString TextoMotivo(int codigo, const QString& descricao) {
    return QStringLiteral("%1 - %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(descricao);
}

bool MotivoTemAvisoProporcional(int motivo) { return motivo != 1 && motivo != 7 && motivo != 8; }

AvisoProporcional CalculaAvisoProporcional(const QDate& admissao, const QDate& afastamento, int motivo,
                                           int diasTrabalhados) {
    AvisoProporcional a;
    a.nota << QStringLiteral("Data de Admissão: ") + admissao.toString(QStringLiteral("dd/MM/yyyy"));
    if (!MotivoTemAvisoProporcional(motivo) || diasTrabalhados >= 60 || !afastamento.isValid()) return a;
    a.nota << QString() << QStringLiteral("Direito ao aviso prévio indenizado: 30 dias");
    a.anos = anosCompletos(admissao, afastamento);
    a.diasAdicionais = qMin(3 * a.anos, 60);
    if (a.diasAdicionais > 0)
        a.nota << QStringLiteral("  - A cada 1 ano trabalhado tem direito a um adicional de 3 dias,, nesse caso "
                                 "trabalhou %1 ano(s) adicional de %2 dias, totalizando %3 dias a ser indenizado.")
                      .arg(a.anos)
                      .arg(a.diasAdicionais)
                      .arg(30 + a.diasAdicionais);
    return a;
}

QDate ProponhaPagamento(const QDate& afastamento, const QDate& aviso, int motivo) {
    if (!afastamento.isValid()) return {};
    QDate d = afastamento.addDays(1);
    if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(2);
    else if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(1);
    if (motivo != 13 && aviso.isValid() && aviso == afastamento) {
        d = afastamento.addDays(9);
        if (d.dayOfWeek() == Qt::Saturday) d = d.addDays(-1);
        else if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(-2);
    }
    return d;
}

QDate ProjecaoDoAviso(const QDate& afastamento, int diasIndenizados, int motivo) {
    if (!afastamento.isValid()) return {};
    if (motivo == 6 || motivo == 7) return afastamento;
    return afastamento.addDays(diasIndenizados);
}

bool RecaiAntesDaDataBase(int mesBase, int ano, const QDate& projecao) {
    if (mesBase < 1 || mesBase > 12 || !projecao.isValid()) return false;
    const QDate base(mesBase == 1 ? ano + 1 : ano, mesBase, 1);
    return projecao >= base.addDays(-30) && projecao <= base.addDays(-1);
}

int MesBaseSindicato(QSqlDatabase db, int idFuncionario) {
    QSqlQuery q = executar(db,
                           QStringLiteral("select fs.sindis from fo_funcionarios ff inner join fo_sindicatos fs "
                                          "on fs.sincod = ff.funsin where ff.id_funcionario = ?"),
                           {idFuncionario});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<FalhaRescisao> Verifica(const EntradaRescisao& e, const QDate& mes) {
    const auto falha = [](const char* texto, const char* campo) {
        return std::optional<FalhaRescisao>(FalhaRescisao{QString::fromUtf8(texto), QString::fromLatin1(campo)});
    };
    if (!e.afastamento.isValid()) return falha("Informe a data de afastamento (último dia de trabalho).", "jvDTAfasta");
    if (e.afastamento.year() != mes.year() || e.afastamento.month() != mes.month())
        return falha("A data de afastamento deve estar dentro do mês aberto.", "jvDTAfasta");
    if (e.tipoAviso != TipoAviso::AusenciaDispensa) {
        if (!e.aviso.isValid()) return falha("Informe a data do aviso prévio.", "jvDTAviso");
        if (e.aviso > e.afastamento)
            return falha("A data do aviso prévio deve ser menor ou igual a do afastamento.", "jvDTAviso");
    }
    if (e.tipoAviso == TipoAviso::Trabalhado && e.diasTrabalhados == 0)
        return falha("Informe quantidade de dias para aviso prévio trabalhado.", "jvDiasAvisoTrab");
    if (e.motivo <= 0) return falha("Informe o motivo de demissão.", "JvCBMotivo");
    if (!e.pagamento.isValid()) return falha("Informe a data do pagamento.", "jvDTPagto");
    if (!e.projecao.isValid()) return falha("Informe a data de projeção.", "jvDTProjecao");
    return std::nullopt;
}

bool CalculaDissidio(const EntradaRescisao& e, int mesBase, int ano) {
    return (e.motivo == 2 || e.motivo == 3) && e.pagarArtigoNono && RecaiAntesDaDataBase(mesBase, ano, e.projecao);
}

QVariantMap Parametros(const EntradaRescisao& e, const QDate& mes, bool dissidio) {
    const bool ausencia = e.tipoAviso == TipoAviso::AusenciaDispensa;
    int artigo = 0;
    if (e.motivo == 3 || e.motivo == 4) artigo = e.artigo479 ? 479 : (e.artigo481 ? 481 : 0);
    return {
        {QStringLiteral("IN_ID_FUNCIONARIO"), e.idFuncionario},
        {QStringLiteral("IN_MOTIVO"), e.motivo},
        {QStringLiteral("IN_DT_AVISO"), ausencia ? data(QDate()) : data(e.aviso)},
        {QStringLiteral("IN_DIAS_AVISO_TRAB"), ausencia ? 0 : e.diasTrabalhados},
        {QStringLiteral("IN_DT_AFASTAMENTO"), data(e.afastamento)},
        {QStringLiteral("IN_DIAS_AVISO_INDENIZADO"), ausencia ? 0 : e.diasIndenizados},
        {QStringLiteral("IN_DT_PROJECAO"), data(e.projecao)},
        {QStringLiteral("IN_DT_PAGAMENTO"), data(e.pagamento)},
        {QStringLiteral("IN_SALDO_FGTS"), moeda(e.saldoFgts)},
        {QStringLiteral("IN_PENSAO_SAQUE_FGTS"), moeda(e.pensaoFgts)},
        {QStringLiteral("IN_VENC_CONTRATO"), QStringLiteral("X")},
        {QStringLiteral("IN_COMPLEMENTAR"), e.complementar ? 1 : 0},
        {QStringLiteral("IN_ATESTADO_OB"), QString()},
        {QStringLiteral("IN_PROC_TRAB"), QString()},
        {QStringLiteral("IN_DT_MOVIMENTO"), QDate(mes.year(), mes.month(), 1)},
        {QStringLiteral("IN_ID_RESCISAO"), e.idRescisao},
        {QStringLiteral("IN_CALC_DISSIDIO"), dissidio ? 1 : 0},
        {QStringLiteral("IN_ARTIGO_479_481"), artigo},
        {QStringLiteral("IN_TIPOAVISO"), int(e.tipoAviso)},
    };
}

int AvisoDaGuia(TipoAviso t) {
    switch (t) {
    case TipoAviso::Indenizado: return 2;
    case TipoAviso::Trabalhado: return 1;
    case TipoAviso::AusenciaDispensa: return 3;
    }
    return 3;
}

int TermoDeQuitacao(const QDate& admissao, const QDate& afastamento, bool usarAnexoHomologacao) {
    if (usarAnexoHomologacao || !admissao.isValid() || !afastamento.isValid()) return 0;
    return double(admissao.daysTo(afastamento.addDays(1))) < kDiasDoAno ? 1 : 0;
}

QString CodigoMovimentacao(int categoria, int motivoOficial) {
    if (categoria < 0) return QStringLiteral("  ");
    switch (motivoOficial) {
    case 2:
    case 3: return categoria == 6 ? QStringLiteral("I4") : QStringLiteral("I1");
    case 5: return QStringLiteral("I2");
    case 6: return QStringLiteral("I3");
    case 33: return QStringLiteral("I5");
    default: return QStringLiteral("L ");
    }
}

MovimentacaoFgts Movimentacao(QSqlDatabase db, int idFuncionario, int motivo) {
    MovimentacaoFgts m;
    QSqlQuery f = executar(db, QStringLiteral("select funcat from fo_funcionarios where id_funcionario = ?"),
                           {idFuncionario});
    if (!f.next()) return {QString(), CodigoMovimentacao(-1, 0)};
    QSqlQuery c = executar(db, QStringLiteral("select out_funcat from fo_sp_ret_funcat_antiga(?)"),
                           {f.value(0).toString().trimmed()});
    int categoria = -1;
    if (c.next() && !c.value(0).isNull()) {
        m.categoria = c.value(0).toString().trimmed();
        bool ok = false;
        const int n = m.categoria.toInt(&ok);
        if (ok) categoria = n;
    }
    QSqlQuery r = executar(db, QStringLiteral("select out_motivo from fo_sp_retorna_motivo(?)"),
                           {QString::number(motivo)});
    const int oficial = r.next() ? r.value(0).toString().trimmed().toInt() : 0;
    m.codigo = CodigoMovimentacao(categoria, oficial);
    return m;
}

}  // namespace zorv::rescisao
