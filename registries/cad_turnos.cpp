#include "cad_turnos.h"

#include "mensagens.h"

#include <QTime>

namespace zorv {

namespace {

const char* const kDias[][2] = {{"SEG", "2ª feira"}, {"TER", "3ª feira"}, {"QUA", "4ª feira"}, {"QUI", "5ª feira"},
                                {"SEX", "6ª feira"}, {"SAB", "Sábado"},   {"DOM", "Domingo"},  {"FER", "Feriado"}};
const char* const kPartes[] = {"ENT", "ALM", "TDE", "SDA"};

}  // namespace

QStringList CadTurnos::ColunasHorario() {
    QStringList r = {QStringLiteral("TURMAN"), QStringLiteral("TURALM"), QStringLiteral("TURTDE"),
                     QStringLiteral("TURSDA")};
    for (const auto& d : kDias)
        for (const char* p : kPartes) r << QLatin1String(d[0]) + QLatin1String(p);
    return r;
}

const DeclaracaoTela& DeclaracaoTurnos() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadTurnos");
        d.titulo = QStringLiteral("Cadastro de turnos");
        d.abertaPor = {QStringLiteral("TFrmCadHorarioGrade")};
        d.tabela = QStringLiteral("FO_TURNOS");
        d.sql = QStringLiteral("select * from FO_TURNOS WHERE TURCOD = :TURCOD");
        d.parametros = {{QStringLiteral("TURCOD"), -1}};
        d.parametroChave = QStringLiteral("TURCOD");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("TURCOD");
        d.gerador = QStringLiteral("GEN_TURCOD");
        const char* const padrao[][2] = {
            {"TURMAN", "Entrada"}, {"TURALM", "Saída intervalo"}, {"TURTDE", "Retorno intervalo"}, {"TURSDA", "Saída"}};
        for (const auto& p : padrao)
            d.campos.push_back({QLatin1String(p[0]), QString::fromUtf8(p[1]), EditorCampo::Texto, false, QString(), 0, 5, {}});
        for (const auto& dia : kDias)
            for (int i = 0; i < 4; ++i)
                d.campos.push_back({QLatin1String(dia[0]) + QLatin1String(kPartes[i]),
                                    QString::fromUtf8(dia[1]) + QStringLiteral(" - ") + QString::fromUtf8(padrao[i][1]),
                                    EditorCampo::Texto, false, QString(), 0, 5, {}});
        d.preenchidasAoGravar = {QStringLiteral("TURGER")};
        d.busca.sql = QStringLiteral("select turcod, turcod, turger as Turno from fo_turnos");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("Turno")};
        d.busca.campo = QStringLiteral("Turno");
        d.tamanho = QSize(620, 520);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadTurnos>(c); };
        return d;
    }();
    return d;
}

CadTurnos::CadTurnos(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoTurnos()) {}

void CadTurnos::Configura() {
    RegrasRegistro::Configura();
    dados()->DefineParametro(QStringLiteral("TURCOD"), pCodigo);
}

QString CadTurnos::Resumo(const QString& entrada, const QString& saidaIntervalo, const QString& retorno,
                          const QString& saida) {
    return entrada + QStringLiteral(" - ") + saidaIntervalo + QStringLiteral(" - ") + retorno + QStringLiteral(" - ") +
           saida;
}

bool CadTurnos::AntesDeGravar() {
    ControladorRegistro* d = dados();
    // A time left invalid in its editor is not saved.
    for (const QString& c : ColunasHorario()) {
        const QString v = d->valor(c).toString();
        const auto r = NormalizaHora(v);
        if (!r) {
            MostraAtencao(kHoraInvalida);
            d->PedeFoco(c);
            return false;
        }
        if (*r != v) d->DefineValor(c, r->trimmed().isEmpty() ? QVariant() : QVariant(*r));
    }
    const auto t = [d](const char* c) { return d->valor(QLatin1String(c)).toString().trimmed(); };
    d->DefineValor(QStringLiteral("TURGER"), Resumo(t("TURMAN"), t("TURALM"), t("TURTDE"), t("TURSDA")));
    return true;
}

std::optional<QString> CadTurnos::NormalizaHora(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.size() <= 1) return texto;
    QString hora, minuto;
    const qsizetype doisPontos = t.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        hora = t.left(doisPontos).trimmed();
        minuto = t.mid(doisPontos + 1).trimmed();
    } else {
        hora = t.left(2).trimmed();
        minuto = t.mid(2).trimmed();
    }
    if (hora.size() > 2 || minuto.size() > 2) return std::nullopt;
    const QString r = hora.rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + minuto.leftJustified(2, QLatin1Char('0'));
    if (!QTime::fromString(r, QStringLiteral("HH:mm")).isValid()) return std::nullopt;
    return r;
}

bool CadTurnos::SaiDoHorario(const QString& coluna, const QString& texto) {
    const auto r = NormalizaHora(texto);
    if (!r) {
        MostraAtencao(kHoraInvalida);
        return false;
    }
    ControladorRegistro* d = dados();
    if (!d->editando() && d->valor(coluna).toString().trimmed() == r->trimmed()) return true;
    if (!d->editando() && !d->Edita()) return false;
    d->DefineValor(coluna, r->trimmed().isEmpty() ? QVariant() : QVariant(*r));
    return true;
}

}  // namespace zorv
