#include "cad_integ_contabil.h"


namespace zorv {

std::vector<OpcaoCampo> CadIntegContabil::Tipos() {
    return {{QStringLiteral("1"), QStringLiteral("INSS Empresa")},
            {QStringLiteral("2"), QStringLiteral("Terceiros")},
            {QStringLiteral("3"), QStringLiteral("SAT e RAT")}};
}

const DeclaracaoTela& DeclaracaoIntegContabil() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadIntegContabil");
        d.titulo = QStringLiteral("Integração contábil");
        d.tabela = QStringLiteral("FO_INT_CONTABIL");
        d.sql = QStringLiteral("select * from FO_INT_CONTABIL where (ID_FO_INT_CONTABIL = :ID_FO_INT_CONTABIL) "
                               "and (id_empresa = :id_empresa)");
        d.parametros = {{QStringLiteral("ID_FO_INT_CONTABIL"), -1}, {QStringLiteral("id_empresa"), -1}};
        d.parametroChave = QStringLiteral("ID_FO_INT_CONTABIL");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FO_INT_CONTABIL");
        d.gerador = QStringLiteral("GEN_ID_FO_INT_CONTABIL");
        d.campos = {
            {QStringLiteral("ID_EVENTO_INTEG"), QStringLiteral("Descrição"), EditorCampo::Lista, true, QString(), 0, 0,
             CadIntegContabil::Tipos()},
            // The current year's chart of accounts; F4 is the screen's.
            CampoPesquisa(QStringLiteral("ID_DEBITO"), QStringLiteral("Débito"), {TipoPesquisa::ttPlanoContas}),
            CampoPesquisa(QStringLiteral("ID_CREDITO"), QStringLiteral("Crédito"), {TipoPesquisa::ttPlanoContas}),
            {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), EditorCampo::Texto, true, QString(), 0, 100},
        };
        d.busca.sql = QStringLiteral("select ID_FO_INT_CONTABIL, historico from FO_INT_CONTABIL where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Histórico")};
        d.busca.campo = QStringLiteral("Historico");
        d.tamanho = QSize(640, 330);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadIntegContabil>(c); };
        return d;
    }();
    return d;
}

CadIntegContabil::CadIntegContabil(ControladorRegistro* dados) : RegrasCadastro(dados, DeclaracaoIntegContabil()) {}

bool CadIntegContabil::Abre() {
    dados()->DefineParametro(QStringLiteral("id_empresa"), sessao().empresa);
    return RegrasCadastro::Abre();
}

void CadIntegContabil::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa); }

bool CadIntegContabil::AntesDeGravar() {
    const auto [debito, credito] = contasEscolhidas ? contasEscolhidas() : std::pair<int, int>{0, 0};
    dados()->DefineValor(QStringLiteral("ID_DEBITO"), debito > 0 ? QVariant(debito) : QVariant());
    dados()->DefineValor(QStringLiteral("ID_CREDITO"), credito > 0 ? QVariant(credito) : QVariant());
    return true;
}

QVariantList CadIntegContabil::ValoresBusca() const { return {sessao().empresa}; }

}  // namespace zorv
