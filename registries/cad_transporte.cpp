#include "cad_transporte.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoTransporte() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadTransporte");
        d.titulo = QStringLiteral("Empresas de transporte");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_EMPRESAS_TRANSPORTE");
        d.sql = QStringLiteral(
            "select ETRCOD, ETRITI, ETRLIN, ETRNOM, ETRVPA from FO_EMPRESAS_TRANSPORTE \r\nwhere etrcod = :petrcod");
        d.parametros = {{QStringLiteral("petrcod"), -1}};
        d.parametroChave = QStringLiteral("petrcod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ETRCOD");
        d.gerador = QStringLiteral("GEN_ETRCOD");
        d.paginas = {QStringLiteral("Dados")};
        d.campos = {
            {QStringLiteral("ETRNOM"), QStringLiteral("Empresa"), EditorCampo::Texto, true, QString(), 0, 40},
            {QStringLiteral("ETRLIN"), QStringLiteral("Código linha"), EditorCampo::Texto, false, QString(), 0, 6},
            {QStringLiteral("ETRITI"), QStringLiteral("Itinerário"), EditorCampo::Texto, false, QString(), 0, 30},
            {QStringLiteral("ETRVPA"), QStringLiteral("Valor passagem"), EditorCampo::Decimal, true,
             QStringLiteral("#,0.00"), 0, 12},
        };
        d.busca.sql = QStringLiteral("select ETRCOD, ETRNOM as Empresa, ETRLIN, ETRITI, ETRVPA   from FO_EMPRESAS_TRANSPORTE ");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Empresa"), QStringLiteral("Linha"),
                           QStringLiteral("Etinerário"), QStringLiteral("Valor")};
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};
        d.busca.campo = QStringLiteral("Empresa");
        d.tamanho = QSize(560, 300);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadTransporte>(c); };
        return d;
    }();
    return d;
}

CadTransporte::CadTransporte(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoTransporte()) {}

}  // namespace zorv
