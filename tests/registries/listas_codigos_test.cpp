// The code lists of the registries: a sample checked against the screens'
// texts, and the shape every combo relies on.
#include "listas_codigos.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ListasCodigos, AmostraDeCodigosETextos) {
    struct Caso {
        const char* lista;
        const char* codigo;
        const char* texto;
    };
    const Caso casos[] = {
        {"FO_FUNCIONARIOS.FUNPAG", "5", "5 - Horista"},
        {"FO_FUNCIONARIOS.FUNSEX", "F", "F - Feminino"},
        {"FO_FUNCIONARIOS.FUNCIV", "06", "06 - Separado"},
        {"FO_FUNCIONARIOS.FUNCOR", "8", "8 - Parda"},
        {"FO_FUNCIONARIOS.FUNMOB", "P", "P - Piso da categoria \"Cadastro sindicato\""},
        {"FO_FUNCIONARIOS.FUNNAC", "45", "45 - Portugues"},
        {"FO_FUNCIONARIOS.FUNVIN", "55", "55 - Menor aprendiz"},
        {"FO_FUNCIONARIOS_DEP.FDPPAR", "12", "12 - Ex-cônjuge"},
        {"EMPRESAS.CATEGORIA", "9", "9 - Outros"},
        {"EMPRESAS.PORTE_CAGED", "4", "4 - Microempreendedor individual"},
        {"EMPRESAS.ESOCIAL_SUBTETO", "9", "4 - Todos os poderes"},
        {"EMPRESAS.ESOCIAL_PCD_ID", "9", "9 - Obrigado"},
        {"EMPRESAS.ESOCIAL_CLASS_TRIB", "04", "04 - MEI - Micro Empreendedor Individual"},
        {"FILIAIS.TIPO_FGTS", "2", "2 - Centralizada"},
        {"FILIAIS.ESOCIAL_LIVROP", "3", "3 - Eletrônico (Portaria MTE 1.510/2009)"},
        {"FO_EVENTOS.PROIAP", "0", "00 - Não é base"},
        {"FO_EVENTOS.PROIRF", "94", "94 - Suspensa por decisão judicial (PLR)"},
        {"FO_EVENTOS.PROSINDLAB", "31", "31 - Valor da contribuição descontada"},
        {"FO_HORARIO_GRADE.TIPO_JND", "2", "2 - 12 x 36"},
        {"FO_HORARIO_DIAS.DIA", "8", "8 - Dia variável"},
        {"FO_DEPARTAMENTOS.DEPPRI", "155", "155 - Obra própria ou empreitada total - cód. GPS ->"},
        {"FO_FUNCOES.ACUMULACAO", "4", "4 - Técnico científico"},
        {"FO_FUNCOES.CONTAGEM_ESP", "3", "3 - Prof. ensino superior, magistrado. M.P. ou T.C."},
        {"FO_FUNCOES.SIT_CARGO", "3", "3 - Reestruturação"},
        {"FO_RESP_ARQUIVOS.TIPO_INSCRICAO", "2", "2 - CEI"},
        {"FO_LOTACAO_TRIBUTARIA.TP_INSC", "2", "2 - CPF"},
    };
    for (const Caso& c : casos) EXPECT_EQ(zorv::TextoDoCodigo(c.lista, c.codigo), QString::fromUtf8(c.texto)) << c.lista;
}

TEST(ListasCodigos, TamanhosEOrdemDeAlgumasListas) {
    struct Caso {
        const char* lista;
        size_t itens;
        const char* primeiro;
        const char* ultimo;
    };
    const Caso casos[] = {
        {"FO_FUNCIONARIOS.FUNNAC", 23, "10", "50"},
        {"FO_FUNCIONARIOS.FUNESC", 12, "01", "12"},
        {"EMPRESAS.ESOCIAL_CLASS_TRIB", 19, "01", "99"},
        {"FO_EVENTOS.PROIRF", 11, "0", "94"},
        {"FO_DEPARTAMENTOS.DEPPRI", 4, "115", "211"},
    };
    for (const Caso& c : casos) {
        const zorv::ListaCodigos* l = zorv::ListaDeCodigos(c.lista);
        ASSERT_NE(l, nullptr) << c.lista;
        ASSERT_EQ(l->itens.size(), c.itens) << c.lista;
        EXPECT_EQ(l->itens.front().codigo, c.primeiro) << c.lista;
        EXPECT_EQ(l->itens.back().codigo, c.ultimo) << c.lista;
    }
}

TEST(ListasCodigos, NomesUnicosSemCodigoRepetidoNemTextoVazio) {
    std::set<QString> nomes;
    for (const zorv::ListaCodigos& l : zorv::ListasCodigos()) {
        EXPECT_TRUE(nomes.insert(l.nome.toUpper()).second) << l.nome.toStdString();
        EXPECT_FALSE(l.itens.empty()) << l.nome.toStdString();
        std::set<QString> codigos;
        for (const zorv::ItemCodigo& i : l.itens) {
            EXPECT_TRUE(codigos.insert(i.codigo).second) << l.nome.toStdString() << " " << i.codigo.toStdString();
            EXPECT_FALSE(i.codigo.isEmpty() || i.texto.isEmpty()) << l.nome.toStdString();
        }
    }
}

TEST(ListasCodigos, ConsultasIgnoramCaixaDoNomeEEspacosDoCodigo) {
    EXPECT_EQ(zorv::IndiceDoCodigo("fo_departamentos.deppri", " 150 "), 1);
    EXPECT_EQ(zorv::IndiceDoCodigo("FO_DEPARTAMENTOS.DEPPRI", "999"), -1);
    EXPECT_EQ(zorv::ListaDeCodigos("NAO.EXISTE"), nullptr);
    EXPECT_TRUE(zorv::TextoDoCodigo("NAO.EXISTE", "1").isEmpty());
}

}  // namespace
