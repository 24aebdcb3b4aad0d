#include "cad_nat_rubricas.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoNatRubricas() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadNatRubricas");
        d.titulo = QStringLiteral("Natureza da rubrica");
        d.tabela = QStringLiteral("FO_NAT_RUBRICA");
        d.sql = QStringLiteral("select CODIGO, NOME, DESCRICAO from FO_NAT_RUBRICA order by CODIGO");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Lista")};
        d.campos = {
            {QStringLiteral("CODIGO"), QStringLiteral("Código"), EditorCampo::Inteiro, true, QString(), 0, 4},
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, false, QString(), 0, 70},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), EditorCampo::Memo, false, QString(), 0, 350},
        };
        d.busca.sql = QStringLiteral("select codigo as cod, codigo, nome, descricao from fo_nat_rubrica");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("Nome"),
                           QStringLiteral("Descrição")};
        d.busca.campo = QStringLiteral("nome");
        d.busca.largura = 900;
        d.tamanho = QSize(900, 600);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadNatRubricas>(c); };
        return d;
    }();
    return d;
}

CadNatRubricas::CadNatRubricas(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoNatRubricas()) {}

bool CadNatRubricas::MostraCodigo(int codigo) {
    if (!dados()->aberto() && !Abre()) return false;
    if (codigo > 0 && dados()->Localiza({{QStringLiteral("CODIGO"), codigo}})) return true;
    return dados()->quantidade() > 0 && dados()->IrPara(0);
}

bool CadNatRubricas::AplicaLocalizar(const QVariant& resultado) {
    if (!resultado.isValid() || resultado.isNull() || resultado.toInt() <= 0) return false;
    return dados()->Localiza({{QStringLiteral("CODIGO"), resultado.toInt()}});
}

}  // namespace zorv
