#include "cad_indice.h"

#include "banco.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

CadIndice::CadIndice(ControladorRegistro* dados) : dados_(dados) {}

void CadIndice::Configura() {
    dados_->DefineSql(QStringLiteral("select * from fo_indices \r\nwhere anomov = :pAnoMov\r\n    and mesmov = :pMesMov"));
    dados_->DefineTabela(QStringLiteral("FO_INDICES"));
    dados_->DefineCampo(QStringLiteral("ANOMOV"), QStringLiteral("Ano"));
    dados_->DefineCampo(QStringLiteral("MESMOV"), QStringLiteral("Mês"));
    dados_->DefineCampo(QStringLiteral("INDSAL"), QStringLiteral("Salário Mínimo"), false, QStringLiteral("#,0.00"));
    dados_->DefineCampo(QStringLiteral("INDIFG"), QStringLiteral("% FGTS"), false, QStringLiteral("#,0.00"));
    dados_->DefineCampo(QStringLiteral("INDHMT"), QStringLiteral("Dias Úteis do mês (Horistas)"), false,
                        QStringLiteral("0"));
    dados_->DefineCampo(QStringLiteral("INDDSR"), QStringLiteral("Dias de Dsr do mês (Horistas)"), false,
                        QStringLiteral("0"));
    dados_->aoNovoRegistro = [this] { NovoRegistro(); };
    dados_->antesDeGravar = [this] { return AntesDeGravar(); };
    dados_->DefineParametro(QStringLiteral("pAnoMov"), pAno);
    dados_->DefineParametro(QStringLiteral("pMesMov"), pMes);
}

bool CadIndice::AbreMes(int ano, int mes) {
    dados_->DefineParametro(QStringLiteral("pAnoMov"), ano);
    dados_->DefineParametro(QStringLiteral("pMesMov"), mes);
    return dados_->aberto() ? dados_->Reabrir() : dados_->Abrir();
}

void CadIndice::NovoRegistro() {
    dados_->DefineValor(QStringLiteral("ANOMOV"), pAno);
    dados_->DefineValor(QStringLiteral("MESMOV"), pMes);
    for (const char* c : {"INDMIP", "INDMFR", "INDSAL", "INDIFG", "INDHMT", "INDDSR"})
        dados_->DefineValor(QLatin1String(c), 0);
}

bool CadIndice::AntesDeGravar() {
    const QVariant ano = dados_->valor(QStringLiteral("ANOMOV"));
    const QVariant mes = dados_->valor(QStringLiteral("MESMOV"));
    // A month outside 1 to 12 (or a year outside the calendar) is no month
    // at all: it is asked for again like an empty one.
    const bool semAno = dados_->texto(QStringLiteral("ANOMOV")).trimmed().isEmpty() || ano.toInt() < 1 ||
                        ano.toInt() > 9999;
    const bool semMes = dados_->texto(QStringLiteral("MESMOV")).trimmed().isEmpty() || mes.toInt() < 1 ||
                        mes.toInt() > 12;
    QString aviso = QStringLiteral("Obrigatório informar:\r\n");
    if (semAno) aviso += QStringLiteral("- ANO!") + QStringLiteral("\r\n");
    if (semMes) aviso += QStringLiteral("- MÊS!") + QStringLiteral("\r\n");
    if (semAno || semMes) {
        dados_->PedeFoco(semMes ? QStringLiteral("MESMOV") : QStringLiteral("ANOMOV"));
        MostraAtencao(aviso);
        return false;
    }

    // The working days are the days of the month less the rest days,
    // whatever was typed.
    const int dias = UltimoDiaMes(mes.toInt(), ano.toInt()).day();
    const Moeda dsr = dados_->moeda(QStringLiteral("INDDSR")).value_or(Moeda{});
    dados_->DefineMoeda(QStringLiteral("INDHMT"), Moeda::deInteiro(dias) - dsr);

    QSqlQuery q = executar(dados_->conexao(),
                           QStringLiteral("Select count(*) from fo_indices where AnoMov = :pA and MesMov = :pM"),
                           QVariantMap{{QStringLiteral("pA"), ano.toInt()}, {QStringLiteral("pM"), mes.toInt()}});
    const int n = q.next() ? q.value(0).toInt() : 0;
    const int limite = dados_->estado() == EstadoRegistro::Inserindo ? 0 : 1;
    if (n > limite) {
        MostraAtencao(QStringLiteral("Ano e mês já existente, verifique o cadastro."));
        return false;
    }
    return true;
}

QString CadIndice::SqlLocalizar() {
    return QStringLiteral(
        "select anomov || mesmov as indice, anomov ||'/'|| mesmov as ano_mes, indsal, indifg, indhmt, inddsr from "
        "fo_indices");
}

QStringList CadIndice::TitulosLocalizar() {
    return {QStringLiteral("Indice"), QStringLiteral("Ano/Mês"), QStringLiteral("Salário"), QStringLiteral("Fgts"),
            QStringLiteral("Dias úteis"), QStringLiteral("DSR")};
}

bool CadIndice::AplicaLocalizar(const QVariant& resultado) {
    const QString t = resultado.toString().trimmed();
    if (t.size() <= 4) return false;
    bool okAno = false, okMes = false;
    const int ano = t.left(4).toInt(&okAno);
    const int mes = t.mid(4, 2).toInt(&okMes);
    if (!okAno || !okMes) return false;
    return AbreMes(ano, mes);
}

}  // namespace zorv
