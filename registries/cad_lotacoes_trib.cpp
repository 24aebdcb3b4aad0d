#include "cad_lotacoes_trib.h"

#include "banco.h"
#include "contexto.h"
#include "mensagens.h"

#include "servicos.h"

#include <QSqlQuery>

namespace zorv {

const DeclaracaoTela& DeclaracaoLotacoesTrib() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadLotacoesTrib");
        d.titulo = QStringLiteral("Lotações tributárias");
        d.abertaPor = {QStringLiteral("TFrmCadDepartamento")};
        d.tabela = QStringLiteral("FO_LOTACAO_TRIBUTARIA");
        d.sql = QStringLiteral("select * from FO_LOTACAO_TRIBUTARIA where ID_LOTACAO_TRIBUTARIA = :p1");
        d.parametros = {{QStringLiteral("p1"), -1}};
        d.parametroChave = QStringLiteral("p1");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_LOTACAO_TRIBUTARIA");
        d.gerador = QStringLiteral("GEN_ID_FO_CAD");
        d.paginas = {QStringLiteral("Dados")};
        const auto insc = OpcoesDaLista(QStringLiteral("FO_LOTACAO_TRIBUTARIA.TP_INSC"));
        const QString moeda = QStringLiteral("#,0.00");
        // Each inscription number is a CNPJ or a CPF as its type says;
        // without a type, whichever the digits make.
        const auto inscricao = [](const QString& tipo) {
            return DocumentoCampo{moAutoDetect, tipo, {{QStringLiteral("1"), moCGC}, {QStringLiteral("2"), moCPF}}};
        };
        // TIPO_LOTACAO is a combo of the types read from the database (the
        // form fills it).
        d.campos = {
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), EditorCampo::Texto, true, QString(), 0, 30},
            {QStringLiteral("TIPO_LOTACAO"), QStringLiteral("Tipo de lotação"), EditorCampo::Inteiro, true, QString(), 0,
             2},
            {QStringLiteral("COD_FPAS"), QStringLiteral("FPAS"), EditorCampo::Texto, false, QString(), 0, 3},
            {QStringLiteral("PERC_FPAS"), QStringLiteral("% FPAS"), EditorCampo::Decimal, false, moeda, 0, 8},
            {QStringLiteral("COD_TERCEIROS"), QStringLiteral("Terceiros"), EditorCampo::Texto, false, QString(), 0, 4},
            {QStringLiteral("PERC_TERCEIROS"), QStringLiteral("% Terceiros"), EditorCampo::Decimal, false, moeda, 0, 8},
            {QStringLiteral("COD_TERCEIROS_SUSP"), QStringLiteral("Terceiros susp."), EditorCampo::Texto, false,
             QString(), 0, 4},
            {QStringLiteral("TP_INSC_CONTRAT"), QStringLiteral("Contratante (eSocial)"), EditorCampo::Lista, false,
             QString(), 0, 0, insc},
            CampoDocumento(QStringLiteral("NR_INSC_CONTRAT"), QStringLiteral("Inscrição do contratante"),
                           inscricao(QStringLiteral("TP_INSC_CONTRAT"))),
            {QStringLiteral("TP_INSC_PROP"), QStringLiteral("Proprietário"), EditorCampo::Lista, false, QString(), 0, 0,
             insc},
            CampoDocumento(QStringLiteral("NR_INSC_PROP"), QStringLiteral("Inscrição do proprietário"),
                           inscricao(QStringLiteral("TP_INSC_PROP"))),
        };
        d.busca.sql = QStringLiteral(
            "select ID_LOTACAO_TRIBUTARIA, ID_LOTACAO_TRIBUTARIA, tipo_lotacao, descricao from FO_LOTACAO_TRIBUTARIA "
            "where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("ID"), QStringLiteral("Tipo"),
                           QStringLiteral("Descrição")};
        d.busca.campo = QStringLiteral("Descricao");
        d.tamanho = QSize(640, 520);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadLotacoesTrib>(c); };
        return d;
    }();
    return d;
}

CadLotacoesTrib::CadLotacoesTrib(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoLotacoesTrib()) {}

int CadLotacoesTrib::empresa() const { return pEmpresa; }

void CadLotacoesTrib::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), empresa()); }

bool CadLotacoesTrib::AntesDeGravar() {
    if (dados()->estado() == EstadoRegistro::Inserindo) dados()->DefineValor(QStringLiteral("ID_EMPRESA"), empresa());
    return true;
}

QVariantList CadLotacoesTrib::ValoresBusca() const { return {empresa()}; }

bool CadLotacoesTrib::MostraTomadora(const QVariant& tipo) {
    if (!tipo.isValid() || tipo.isNull() || tipo.toString().trimmed().isEmpty()) return false;
    switch (tipo.toInt()) {
    case 1:
    case 10:
    case 21:
    case 24:
    case 90:
    case 91: return false;
    default: break;
    }
    return true;
}

bool CadLotacoesTrib::mostraTomadora() const {
    return dados()->temRegistro() && MostraTomadora(dados()->valor(QStringLiteral("TIPO_LOTACAO")));
}

std::vector<OpcaoCampo> CadLotacoesTrib::TiposLotacao(QSqlDatabase db) {
    std::vector<OpcaoCampo> r;
    QSqlQuery q = executar(db, QStringLiteral("select CODIGO, DESCRICAO from FO_TIPO_LOTACAO_TRIB order by CODIGO"));
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        QString texto = q.value(1).toString().simplified();
        // The long official descriptions are cut for the combo.
        if (texto.size() > 70) texto = texto.left(67).trimmed() + QStringLiteral("...");
        r.push_back({codigo, codigo + QStringLiteral(" - ") + texto});
    }
    return r;
}

bool CadLotacoesTrib::AplicaFpas(const EscolhaFpas& e) {
    ControladorRegistro* d = dados();
    if (!d->editando() && !d->Edita()) return false;
    d->DefineValor(QStringLiteral("COD_FPAS"), e.fpas);
    d->DefineValor(QStringLiteral("COD_TERCEIROS"), e.terceiros.isEmpty() ? QVariant() : QVariant(e.terceiros));
    d->DefineMoeda(QStringLiteral("PERC_TERCEIROS"), e.percTerceiros);
    if (e.temPercFpas) d->DefineMoeda(QStringLiteral("PERC_FPAS"), e.percFpas);
    return true;
}

std::optional<EscolhaFpas> EscolheFpas(const Sessao& sessao, const QString& conexao, const QString& codigo,
                                       QWidget* dono) {
    // The look-up answers with the chosen row as properties of a holder
    // object (the rates as ten-thousandths; no PERC_FPAS where the code
    // tables know no employer's rate).
    QObject escolha;
    ParametrosTela p;
    p.conexao = conexao;
    const QVariantMap extras{{QStringLiteral("escolha"), QVariant::fromValue(&escolha)},
                             {QStringLiteral("codigo"), codigo}};
    if (sessao.abre(QStringLiteral("TFrmConsultaFpas"), p, dono, extras) <= 0) return std::nullopt;
    EscolhaFpas e;
    e.fpas = escolha.property("COD_FPAS").toString();
    e.terceiros = escolha.property("COD_TERCEIROS").toString();
    e.percTerceiros = Moeda::deBruto(escolha.property("PERC_TERCEIROS").toLongLong());
    const QVariant percFpas = escolha.property("PERC_FPAS");
    e.temPercFpas = percFpas.isValid();
    e.percFpas = Moeda::deBruto(percFpas.toLongLong());
    return e;
}

// ---- FPAS look-up ------------------------------------------------------------------

ConsultaFpas::ConsultaFpas() {
    fpas.DefineSql(QStringLiteral("select * from CODIGO_FPAS order by CTECFP"));
    fpas.DefineTabela(QStringLiteral("CODIGO_FPAS"));
    terceiros.DefineSql(QStringLiteral(
        "select CTEACT, CTEPFP, CTECFP, CTECOD, CTENOM from CODIGO_TERCEIROS_INSS\r\nwhere CTECFP = :CTECFP"));
    terceiros.DefineTabela(QStringLiteral("CODIGO_TERCEIROS_INSS"));
    fpas.AdicionaDetalhe(&terceiros, {QStringLiteral("CTECFP")}, {QStringLiteral("CTECFP")});
    fpas.DefineCampo(QStringLiteral("CTECFP"), QStringLiteral("FPAS"));
    fpas.DefineCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    terceiros.DefineCampo(QStringLiteral("CTECOD"), QStringLiteral("Código"));
    terceiros.DefineCampo(QStringLiteral("CTENOM"), QStringLiteral("Entidades"));
    terceiros.DefineCampo(QStringLiteral("CTEACT"), QStringLiteral("% Terceiros"), false, QStringLiteral("#,0.00"));
    terceiros.DefineCampo(QStringLiteral("CTEPFP"), QStringLiteral("% FPAS"), false, QStringLiteral("#,0.00"));
}

void ConsultaFpas::DefineConexao(const QSqlDatabase& db) { fpas.DefineConexao(db); }

bool ConsultaFpas::Abre() {
    return fpas.Abrir();
}

bool ConsultaFpas::Posiciona(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.isEmpty() || fpas.quantidade() == 0) return false;
    int prefixo = -1;
    for (int i = 0; i < fpas.quantidade(); ++i) {
        const QString x = fpas.valorNaLinha(i, QStringLiteral("CTECFP")).toString().trimmed();
        if (x == c) return fpas.IrPara(i);
        if (prefixo < 0 && x.startsWith(c)) prefixo = i;
    }
    return prefixo >= 0 && fpas.IrPara(prefixo);
}

std::optional<EscolhaFpas> ConsultaFpas::EscolheFpas() {
    if (!fpas.temRegistro() || fpas.editando()) return std::nullopt;
    if (terceiros.quantidade() > 0) {
        MostraInformacao(QStringLiteral("Selecione o código de terceiros"));
        return std::nullopt;
    }
    return EscolhaFpas{fpas.texto(QStringLiteral("CTECFP")).trimmed(), QString(), Moeda{}, Moeda{}, false};
}

std::optional<EscolhaFpas> ConsultaFpas::EscolheTerceiros() const {
    if (!terceiros.temRegistro()) return std::nullopt;
    const std::optional<Moeda> percFpas = terceiros.moeda(QStringLiteral("CTEPFP"));
    return EscolhaFpas{terceiros.texto(QStringLiteral("CTECFP")).trimmed(),
                       terceiros.texto(QStringLiteral("CTECOD")).trimmed(),
                       terceiros.moeda(QStringLiteral("CTEACT")).value_or(Moeda{}), percFpas.value_or(Moeda{}),
                       percFpas.has_value()};
}

}  // namespace zorv
