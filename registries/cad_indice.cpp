#include "cad_indice.h"

#include "banco.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

const DeclaracaoTela& DeclaracaoIndices() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadIndice");
        d.titulo = QStringLiteral("Índices mensais");
        d.tabela = QStringLiteral("FO_INDICES");
        d.sql = QStringLiteral("select * from fo_indices \r\nwhere anomov = :pAnoMov\r\n    and mesmov = :pMesMov");
        d.paginas = {QStringLiteral("A partir de")};
        const QString moeda = QStringLiteral("#,0.00");
        d.campos = {
            {QStringLiteral("ANOMOV"), QStringLiteral("Ano"), EditorCampo::Inteiro, false, QString(), 0, 4},
            {QStringLiteral("MESMOV"), QStringLiteral("Mês"), EditorCampo::Inteiro, false, QString(), 0, 2},
            {QStringLiteral("INDSAL"), QStringLiteral("Salário Mínimo"), EditorCampo::Decimal, false, moeda, 0, 12},
            {QStringLiteral("INDIFG"), QStringLiteral("% FGTS"), EditorCampo::Decimal, false, moeda, 0, 6},
            {QStringLiteral("INDHMT"), QStringLiteral("Dias Úteis do mês (Horistas)"), EditorCampo::Inteiro, false,
             QStringLiteral("0"), 0, 2},
            {QStringLiteral("INDDSR"), QStringLiteral("Dias de Dsr do mês (Horistas)"), EditorCampo::Inteiro, false,
             QStringLiteral("0"), 0, 2},
        };
        d.busca.sql = QStringLiteral(
            "select anomov * 100 + mesmov as indice, anomov ||'/'|| mesmov as ano_mes, indsal, indifg, indhmt, inddsr "
            "from fo_indices");
        d.busca.titulos = {QStringLiteral("Indice"), QStringLiteral("Ano/Mês"), QStringLiteral("Salário"),
                           QStringLiteral("Fgts"), QStringLiteral("Dias úteis"), QStringLiteral("DSR")};
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
                                Qt::AlignRight};
        d.busca.campo = QStringLiteral("indice desc");
        d.busca.largura = 610;
        d.tamanho = QSize(470, 320);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadIndice>(c); };
        return d;
    }();
    return d;
}

CadIndice::CadIndice(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoIndices()) {}

void CadIndice::Configura() {
    RegrasRegistro::Configura();
    dados()->DefineParametro(QStringLiteral("pAnoMov"), pAno);
    dados()->DefineParametro(QStringLiteral("pMesMov"), pMes);
}

bool CadIndice::AbreMes(int ano, int mes) {
    dados()->DefineParametro(QStringLiteral("pAnoMov"), ano);
    dados()->DefineParametro(QStringLiteral("pMesMov"), mes);
    return Abre();
}

void CadIndice::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("ANOMOV"), pAno);
    dados()->DefineValor(QStringLiteral("MESMOV"), pMes);
    for (const char* c : {"INDMIP", "INDMFR", "INDSAL", "INDIFG", "INDHMT", "INDDSR"})
        dados()->DefineValor(QLatin1String(c), 0);
}

bool CadIndice::AntesDeGravar() {
    ControladorRegistro* d = dados();
    const QVariant ano = d->valor(QStringLiteral("ANOMOV"));
    const QVariant mes = d->valor(QStringLiteral("MESMOV"));
    // A month outside 1 to 12 (or a year outside the calendar) is no month
    // at all: it is asked for again like an empty one.
    const bool semAno =
        d->texto(QStringLiteral("ANOMOV")).trimmed().isEmpty() || ano.toInt() < 1 || ano.toInt() > 9999;
    const bool semMes =
        d->texto(QStringLiteral("MESMOV")).trimmed().isEmpty() || mes.toInt() < 1 || mes.toInt() > 12;
    QString aviso = QStringLiteral("Obrigatório informar:\r\n");
    if (semAno) aviso += QStringLiteral("- ANO!") + QStringLiteral("\r\n");
    if (semMes) aviso += QStringLiteral("- MÊS!") + QStringLiteral("\r\n");
    if (semAno || semMes) {
        d->PedeFoco(semMes ? QStringLiteral("MESMOV") : QStringLiteral("ANOMOV"));
        MostraAtencao(aviso);
        return false;
    }

    // The working days are the days of the month less the rest days,
    // whatever was typed.
    const int dias = UltimoDiaMes(mes.toInt(), ano.toInt()).day();
    const Moeda dsr = d->moeda(QStringLiteral("INDDSR")).value_or(Moeda{});
    d->DefineMoeda(QStringLiteral("INDHMT"), Moeda::deInteiro(dias) - dsr);

    QSqlQuery q = executar(d->conexao(),
                           QStringLiteral("Select count(*) from fo_indices where AnoMov = :pA and MesMov = :pM"),
                           QVariantMap{{QStringLiteral("pA"), ano.toInt()}, {QStringLiteral("pM"), mes.toInt()}});
    const int n = q.next() ? q.value(0).toInt() : 0;
    const int limite = d->estado() == EstadoRegistro::Inserindo ? 0 : 1;
    if (n > limite) {
        MostraAtencao(QStringLiteral("Ano e mês já existente, verifique o cadastro."));
        return false;
    }
    return true;
}

bool CadIndice::AplicaLocalizar(const QVariant& resultado) {
    bool ok = false;
    const qlonglong chave = resultado.toLongLong(&ok);
    if (!ok || chave < 100) return false;
    const int ano = int(chave / 100);
    const int mes = int(chave % 100);
    if (mes < 1 || mes > 12) return false;
    return AbreMes(ano, mes);
}

}  // namespace zorv
