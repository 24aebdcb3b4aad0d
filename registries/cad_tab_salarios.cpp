#include "cad_tab_salarios.h"

#include "banco.h"
#include "contexto.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace zorv {

const DeclaracaoTela& DeclaracaoTabSalarios() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadTabSalarios");
        d.titulo = QStringLiteral("Tabelas salariais");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_TAB_SALARIAIS");
        d.lidas = {QStringLiteral("ID_EMPRESA")};
        d.parametros = {{QStringLiteral("ptabcod"), -1}};
        d.parametroChave = QStringLiteral("ptabcod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("TABCOD");
        d.gerador = QStringLiteral("GEN_ID_FO_TAB_SALARIAIS");
        d.paginas = {QStringLiteral("Dados")};
        d.campos = {
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), EditorCampo::Texto, true, QString(), 0, 30},
        };
        // The monthly values, in the grid under the description.
        DetalheTela meses;
        meses.tabela = QStringLiteral("FO_TAB_SALARIAIS_DM");
        meses.ligacao = {QStringLiteral("TABCOD")};
        meses.campoChave = QStringLiteral("TABMES");
        meses.gerador = QStringLiteral("GEN_ID_FO_TAB_SALARIAIS_DM");
        meses.ordem = QStringLiteral("ANO, MES");
        meses.campos = {
            {QStringLiteral("ANO"), QStringLiteral("Ano"), EditorCampo::Inteiro, true, QStringLiteral("0")},
            {QStringLiteral("MES"), QStringLiteral("Mês"), EditorCampo::Inteiro, true, QStringLiteral("0")},
            {QStringLiteral("TABSAL"), QStringLiteral("Salário"), EditorCampo::Decimal, true, QStringLiteral("#,0.00")},
        };
        d.detalhes = {meses};
        d.busca.sql = QStringLiteral("select tabcod, descricao from fo_tab_salariais  where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Descrição")};
        d.busca.campo = QStringLiteral("descricao");
        d.busca.largura = 500;
        d.tamanho = QSize(520, 420);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadTabSalarios>(c); };
        return d;
    }();
    return d;
}

CadTabSalarios::CadTabSalarios(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoTabSalarios()), meses(*detalhe(0)) {}

void CadTabSalarios::Configura() {
    RegrasRegistro::Configura();
    meses.antesDeGravar = [this] { return AntesDeGravarMes(); };
}

void CadTabSalarios::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa); }

bool CadTabSalarios::AntesDeGravar() {
    if (dados()->estado() == EstadoRegistro::Inserindo) dados()->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa);
    return true;
}

QVariantList CadTabSalarios::ValoresBusca() const { return {sessao().empresa}; }

bool CadTabSalarios::AntesDeGravarMes() {
    const int ano = meses.valor(QStringLiteral("ANO")).toInt();
    const int mes = meses.valor(QStringLiteral("MES")).toInt();
    const qlonglong linha = meses.valor(QStringLiteral("TABMES")).toLongLong();
    // The rows kept in memory (those of a table not saved yet included) and
    // the saved rows another desk may have added since the grid was read.
    bool repetido = false;
    for (int i = 0; i < meses.quantidade() && !repetido; ++i) {
        if (meses.estado() == EstadoRegistro::Alterando && i == meses.linhaAtual()) continue;
        repetido = meses.valorNaLinha(i, QStringLiteral("ANO")).toInt() == ano &&
                   meses.valorNaLinha(i, QStringLiteral("MES")).toInt() == mes;
    }
    const QVariant tabela = dados()->valor(QStringLiteral("TABCOD"));
    if (!repetido && tabela.isValid() && !tabela.isNull()) {
        QSqlQuery q = executar(meses.conexao(),
                               QStringLiteral("select count(*) from fo_tab_salariais_dm where tabcod = ? "
                                              "and tabmes <> ? and ano = ? and mes = ?"),
                               {tabela.toInt(), linha, ano, mes});
        repetido = q.next() && q.value(0).toInt() > 0;
    }
    if (repetido) {
        MostraAtencao(QStringLiteral("Ano e mês já existente!"));
        return false;
    }
    return true;
}

bool CadTabSalarios::GravaMes() {
    if (!acoesMeses.Gravar()) return false;
    if (dados()->editando()) return dados()->Gravar();
    return true;
}

}  // namespace zorv
