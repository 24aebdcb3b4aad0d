#include "cad_materiais.h"

#include "contexto.h"
#include "relatorios.h"

namespace zorv {

const DeclaracaoTela& DeclaracaoMateriais() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadMateriais");
        d.titulo = QStringLiteral("Materiais, uniformes e epi");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_MATERIAL");
        d.sql = QStringLiteral("select ID_EMPRESA, MATCA, MATCOD, MATESP, MATNOM from FO_MATERIAL where matcod = :pmatcod");
        d.parametros = {{QStringLiteral("pmatcod"), -1}};
        d.parametroChave = QStringLiteral("pmatcod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("MATCOD");
        d.gerador = QStringLiteral("GEN_MATCOD");
        d.paginas = {QStringLiteral("Dados")};
        d.campos = {
            {QStringLiteral("MATNOM"), QStringLiteral("Descrição"), EditorCampo::Texto, true, QString(), 0, 50},
            {QStringLiteral("MATESP"), QStringLiteral("Tipo"), EditorCampo::Opcoes, true, QString(), 0, 1,
             {{QStringLiteral("M"), QStringLiteral("&Material / uniforme")},
              {QStringLiteral("E"), QStringLiteral("&Equipamento de proteção individual (EPI)")}}},
            {QStringLiteral("MATCA"), QStringLiteral("Certificado de aprovação"), EditorCampo::Texto, false, QString(), 0,
             8},
        };
        d.busca.sql = QStringLiteral(
            "select MATCOD, MATNOM as Descricao, MATESP, MATCA from FO_MATERIAL where ID_EMPRESA = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Descrição"), QStringLiteral("Tipo"),
                           QStringLiteral("CA")};
        d.busca.campo = QStringLiteral("Descricao");
        d.tamanho = QSize(560, 330);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadMateriais>(c); };
        return d;
    }();
    return d;
}

CadMateriais::CadMateriais(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoMateriais()) {}

void CadMateriais::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa); }

QVariantList CadMateriais::ValoresBusca() const { return {sessao().empresa}; }

QStringList CadMateriais::TextosLista() {
    return {QStringLiteral("Ambos"), QStringLiteral("Material / uniforme"),
            QStringLiteral("Equipamento de proteção individual (EPI)")};
}

QString CadMateriais::Filtro(Lista l) {
    switch (l) {
    case Lista::Materiais: return QStringLiteral("M");
    case Lista::Epi: return QStringLiteral("E");
    case Lista::Ambos: break;
    }
    return QStringLiteral("A");
}

QString CadMateriais::Titulo(Lista l) {
    switch (l) {
    case Lista::Materiais: return QStringLiteral("Lista de Materiais e uniformes");
    case Lista::Epi: return QStringLiteral("Lista de EPI");
    case Lista::Ambos: break;
    }
    return QStringLiteral("Lista de Materiais, uniformes e EPI");
}

bool CadMateriais::Imprime(TRelatorios& host, Lista l, const Sessao& s) {
    ExecucaoMultipla run(host);
    const bool ok = run.Documento(kModelo, [&](TRelatorios& r) {
        r.Variavel(QStringLiteral("Titulo1"), Titulo(l));
        r.Variavel(QStringLiteral("in_filtro"), Filtro(l));
        r.Variavel(QStringLiteral("in_id_empresa"), s.empresa);
        r.Variavel(QStringLiteral("in_id_filial"), s.filial);
    });
    run.Finaliza();
    return ok;
}

}  // namespace zorv
