#include "afastamentos.h"

#include "banco.h"
#include "contexto.h"
#include "mensagens.h"

#include <QDate>

namespace zorv {

namespace {

const QString kInicio = QStringLiteral("AFAINI");
const QString kFim = QStringLiteral("AFAFIM");
const QString kMotivo = QStringLiteral("AFAMOT");

struct Motivo {
    int codigo;
    const char* texto;
};
const Motivo kMotivos[] = {
    {2, "Afastado com direitos integrais"},
    {3, "Afastado por acidente de trabalho"},
    {4, "Serviço militar"},
    {5, "Auxílio maternidade"},
    {6, "Auxílio doença"},
    {7, "Afastado sem direitos"},
    {kMotivoInativo, "Autônomo inativado"},
};

}  // namespace

const DeclaracaoTela& DeclaracaoAfastamentos() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmAfastamentos");
        d.titulo = QStringLiteral("Afastamentos");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_FUNCIONARIOS_AFAST");
        d.sql = QStringLiteral(
            "select * from FO_FUNCIONARIOS_AFAST where id_funcionario = :pIdFuncionario order by afaini desc");
        d.parametros = {{QStringLiteral("pIdFuncionario"), -1}};
        d.paginas = {QStringLiteral("Afastamento"), QStringLiteral("Lista")};
        d.campos = {
            {kInicio, QStringLiteral("Início afastamento"), EditorCampo::Data, true, QStringLiteral("dd/mm/yyyy"), 0,
             10},
            {kFim, QStringLiteral("Data de retorno"), EditorCampo::Data, false, QStringLiteral("dd/mm/yyyy"), 0, 10},
            {kMotivo, QStringLiteral("Motivo afastamento"), EditorCampo::Lista, true, QString(), 0, 2,
             CadAfastamentos::Motivos()},
        };
        d.tamanho = QSize(560, 380);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadAfastamentos>(c); };
        return d;
    }();
    return d;
}

CadAfastamentos::CadAfastamentos(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoAfastamentos()) {
    dados->naTransacaoDeGravar = [this](QSqlDatabase db, const QVariantMap& linha) { removeResultadosDoMes(db, linha); };
}

QString CadAfastamentos::TextoMotivo(int motivo) {
    for (const Motivo& m : kMotivos)
        if (m.codigo == motivo) return QString::fromUtf8(m.texto);
    return QString();
}

std::vector<OpcaoCampo> CadAfastamentos::Motivos() {
    std::vector<OpcaoCampo> r;
    for (const Motivo& m : kMotivos)
        if (m.codigo != kMotivoInativo) r.push_back({QString::number(m.codigo), QString::fromUtf8(m.texto)});
    return r;
}

QString CadAfastamentos::Titulo() const {
    return pInativar ? QStringLiteral("Autônomo - ") + QStringLiteral("Inativar") : declaracao().titulo;
}

bool CadAfastamentos::Abre() {
    dados()->DefineParametro(QStringLiteral("pIdFuncionario"), pIdFuncionario);
    return RegrasRegistro::Abre();
}

void CadAfastamentos::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("ID_FUNCIONARIO"), pIdFuncionario);
    // The list starts on its first reason.
    dados()->DefineValor(kMotivo, pInativar ? kMotivoInativo : Motivos().front().codigo.toInt());
}

bool CadAfastamentos::AntesDeGravar() {
    ControladorRegistro* d = dados();
    if (d->estado() == EstadoRegistro::Inserindo && pIdFuncionario <= 0) {
        // Opened with no employee, a leave would belong to nobody.
        MostraAtencao(QStringLiteral("Nenhum funcionário selecionado: abra os afastamentos pelo cadastro do funcionário."));
        return false;
    }
    if (pInativar) d->DefineValor(kMotivo, kMotivoInativo);
    const QDate inicio = d->valor(kInicio).toDate();
    const QDate fim = d->valor(kFim).toDate();
    if (fim.isValid() && inicio.isValid() && fim <= inicio) {
        MostraAtencao(QStringLiteral("Data de retorno anterior ou igual a data de afastamento"));
        d->PedeFoco(kFim);
        return false;
    }
    return true;
}

void CadAfastamentos::removeResultadosDoMes(QSqlDatabase db, const QVariantMap& linha) const {
    if (linha.value(kMotivo).toInt() != kMotivoInativo || !sessao().movimento.isValid()) return;
    executar(db,
             QStringLiteral("delete from fo_eventos_calculados where movimento = 1 and id_funcionario = ? and ano = ? "
                            "and mes = ?"),
             {linha.value(QStringLiteral("ID_FUNCIONARIO")), sessao().ano(), sessao().mes()});
}

}  // namespace zorv
