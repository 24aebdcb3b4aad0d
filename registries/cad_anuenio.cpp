#include "cad_anuenio.h"

#include "contexto.h"

namespace zorv {

namespace {

QString sqlDaTabela(const QString& tabela) {
    return QStringLiteral("select FAIXA, ID_EMPRESA, LIMITE, MESES, PERCENTUAL, VALOR from ") + tabela +
           QStringLiteral("  where id_empresa = :id_empresa order by FAIXA");
}

}  // namespace

const DeclaracaoTela& DeclaracaoAnuenio() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadAnuenio");
        d.titulo = QStringLiteral("Anuênio, biênio, quinquênio");
        d.tabela = QStringLiteral("FO_ANUENIO");
        d.sql = sqlDaTabela(d.tabela);
        d.parametros = {{QStringLiteral("id_empresa"), -1}};
        d.desenho = DesenhoChave::Maxima;
        d.campoChave = QStringLiteral("FAIXA");
        d.condicaoMaxima = QStringLiteral("id_empresa = ?");
        d.paginas = CadAnuenio::Paginas();
        const QString moeda = QStringLiteral("#,0.00");
        d.campos = {
            {QStringLiteral("FAIXA"), QStringLiteral("Faixa"), EditorCampo::Inteiro, false, QStringLiteral("0"), 0, 4},
            {QStringLiteral("MESES"), QStringLiteral("Até meses"), EditorCampo::Inteiro, true, QStringLiteral("0"), 0, 4},
            {QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), EditorCampo::Decimal, true, moeda, 0, 8},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), EditorCampo::Decimal, true, moeda, 0, 12},
            {QStringLiteral("LIMITE"), QStringLiteral("Limite admissão"), EditorCampo::Data, false,
             QStringLiteral("dd/mm/yyyy"), 0, 10},
        };
        d.preenchidasAoGravar = {QStringLiteral("ID_EMPRESA")};
        d.tamanho = QSize(560, 400);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadAnuenio>(c); };
        return d;
    }();
    return d;
}

CadAnuenio::CadAnuenio(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoAnuenio()) {}

QStringList CadAnuenio::Paginas() {
    return {QStringLiteral("Anuênio"), QStringLiteral("Biênio"), QStringLiteral("Quinquênio")};
}

QString CadAnuenio::Tabela(int pagina) {
    switch (pagina) {
    case 1: return QStringLiteral("FO_BIENIO");
    case 2: return QStringLiteral("FO_QUINQUENIO");
    default: break;
    }
    return QStringLiteral("FO_ANUENIO");
}

void CadAnuenio::Configura() {
    RegrasRegistro::Configura();
    DefineTabela();
}

void CadAnuenio::DefineTabela() {
    ControladorRegistro* d = dados();
    const QString tabela = Tabela(pagina_);
    d->DefineSql(sqlDaTabela(tabela));
    d->DefineTabela(tabela);
    d->DefineParametro(QStringLiteral("id_empresa"), sessao().empresa);
    // The next bracket number counts within this table and this company
    // only.
    d->DefineChaveMaxima(QStringLiteral("FAIXA"), QStringLiteral("id_empresa = ?"), {sessao().empresa});
}

bool CadAnuenio::Abre() {
    DefineTabela();
    return RegrasRegistro::Abre();
}

bool CadAnuenio::MostraPagina(int pagina) {
    if (pagina < 0 || pagina > 2 || dados()->editando()) return false;
    pagina_ = pagina;
    dados()->Fechar();
    return Abre();
}

void CadAnuenio::NovoRegistro() {
    ControladorRegistro* d = dados();
    d->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa);
    d->DefineValor(QStringLiteral("PERCENTUAL"), 0);
    d->DefineValor(QStringLiteral("VALOR"), 0);
}

bool CadAnuenio::AntesDeGravar() {
    ControladorRegistro* d = dados();
    d->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa);
    d->DefineChaveMaxima(QStringLiteral("FAIXA"), QStringLiteral("id_empresa = ?"), {sessao().empresa});
    return true;
}

}  // namespace zorv
