// The layout kit: coverage of every layout it holds, the coverage check
// itself, the one field builder and the value helpers; and the closing
// messages the government files share.
#include "caged.h"
#include "dirf.h"
#include "layout_registro.h"
#include "mensagens.h"
#include "rais.h"
#include "sefip.h"
#include "texto_ansi.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zorv {
namespace {

TEST(Layouts, CadaLayoutDoCatalogoCobreTodasAsPosicoesUmaVez) {
    const auto todos = CatalogoLayouts();
    ASSERT_GE(todos.size(), 7u);
    for (const LayoutRegistro* l : todos) {
        SCOPED_TRACE((l->arquivo + QLatin1Char(' ') + l->tipo).toStdString());
        EXPECT_EQ(VerificaCobertura(*l), QString());
        // An empty record still has the full length.
        const QString linha = MontaRegistro(*l, {});
        EXPECT_EQ(linha.size(), l->comprimento);
        if (l->arquivo == QStringLiteral("SEFIP")) {
            EXPECT_EQ(l->comprimento, 360);
            EXPECT_EQ(linha.right(1), QStringLiteral("*"));
            EXPECT_EQ(linha.left(2), l->tipo);
        }
    }
}

TEST(Layouts, CoberturaApontaLacunaSobreposicaoELarguraErrada) {
    struct Caso {
        const char* nome;
        std::vector<CampoLayout> campos;
        const char* trecho;
    };
    const std::vector<Caso> casos{
        {"lacuna", {Fixo(1, 2, QStringLiteral("AB")), Brancos(4, 7)}, "posições 3 a 3 sem campo"},
        {"sobreposição", {Fixo(1, 2, QStringLiteral("AB")), Brancos(2, 9)}, "posição 2 coberta duas vezes"},
        {"curto", {Fixo(1, 2, QStringLiteral("AB")), Brancos(3, 7)}, "termina na posição 9 em vez de 10"},
        {"longo", {Fixo(1, 2, QStringLiteral("AB")), Brancos(3, 9)}, "termina na posição 11 em vez de 10"},
        {"fixo", {Fixo(1, 2, QStringLiteral("ABC")), Brancos(3, 8)}, "com 3 caracteres em vez de 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LayoutRegistro l{QStringLiteral("T"), QStringLiteral("1"), 10, c.campos};
        EXPECT_TRUE(VerificaCobertura(l).contains(QString::fromUtf8(c.trecho))) << VerificaCobertura(l).toStdString();
    }
}

TEST(Layouts, CampoCortaPreencheECaracterForaDaPaginaViraInterrogacao) {
    LayoutRegistro l{QStringLiteral("T"), QStringLiteral("1"), 16,
                     {Campo(1, 5, QStringLiteral("E"), Alinha::Esquerda, QLatin1Char(' ')),
                      Campo(6, 5, QStringLiteral("D"), Alinha::Direita, QLatin1Char('0')),
                      Campo(11, 6, QStringLiteral("C"), Alinha::Esquerda, QLatin1Char(' '))}};
    ValoresRegistro v;
    v.define(QStringLiteral("E"), QStringLiteral("ABCDEFG"))
        .define(QStringLiteral("D"), QStringLiteral("42"))
        // Two characters Windows-1252 lacks (one outside the basic plane).
        .define(QStringLiteral("C"), QString::fromUtf8("ŁÇ\xF0\x9F\x98\x80X"));
    const QString linha = MontaRegistro(l, v);
    EXPECT_EQ(linha, QString::fromUtf8("ABCDE00042?Ç?X  "));
    EXPECT_EQ(ParaWin1252(linha).size(), 16);

    ValoresRegistro errado;
    errado.define(QStringLiteral("NAO_EXISTE"), QStringLiteral("x"));
    EXPECT_THROW(MontaRegistro(l, errado), std::logic_error);
}

TEST(Layouts, ValoresDatasENomes) {
    EXPECT_EQ(TextoValor(Moeda::deCentavos(50)), QStringLiteral("50"));
    EXPECT_EQ(TextoValor(Moeda::deCentavos(123450)), QStringLiteral("123450"));
    EXPECT_EQ(TextoValor(Moeda::deBruto(12345)), QStringLiteral("123"));  // 1.2345 -> 1.23
    EXPECT_EQ(TextoValor(Moeda::deBruto(12355)), QStringLiteral("124"));  // 1.2355 -> 1.24
    EXPECT_EQ(TextoValor(Moeda{}), QStringLiteral("0"));
    EXPECT_EQ(TextoData(QDate(2018, 3, 9)), QStringLiteral("09032018"));
    EXPECT_EQ(TextoData(QDate()), QString());
    EXPECT_EQ(TextoNome(QStringLiteral("  João Conceição ")), QStringLiteral("JOAO CONCEICAO"));
    EXPECT_EQ(TextoEndereco(QStringLiteral("Rua Direita"), QStringLiteral("12"), QString()), QStringLiteral("RUA DIREITA 12"));
    EXPECT_EQ(TextoEndereco(QStringLiteral("Rua Direita"), QString(), QStringLiteral("sala 3")),
              QStringLiteral("RUA DIREITA SALA 3"));
}

// Each file's closing messages by situation, through the one routine: which
// boxes, in which order, with which title, and the status bar's text.
TEST(ResultadoArquivo, MensagensDeCadaArquivoPorSituacao) {
    using S = ResultadoArquivo::Situacao;
    using Caixas = std::vector<std::pair<QString, QString>>;  // title, text
    const QString gerado = QStringLiteral("Arquivo gerado em /saida/ARQ");
    const QString incompleto = QStringLiteral("O cadastro do responsável pelo arquivo não está preenchido. O %1 irá acusar "
                                              "erro de validação.");
    const QString cancelado = QStringLiteral("Geração cancelada; nenhum arquivo foi gravado.");
    const QString naoGerado = QStringLiteral("Arquivo não gerado.");
    struct Caso {
        const char* nome;
        std::function<QString(const ResultadoArquivo&)> mostra;
        S situacao;
        QString tipoRegistro;
        bool responsavelIncompleto;
        Caixas caixas;
        QString status;
    };
    const auto sefip = [](const ResultadoArquivo& r) { return sefip::MostraResultado({r}); };
    const auto caged = [](const ResultadoArquivo& r) { return caged::MostraResultado({r}); };
    const auto rais = [](const ResultadoArquivo& r) { return rais::MostraResultado({r}); };
    const auto dirf = [](const ResultadoArquivo& r) { return dirf::MostraResultado({r, 0, {}}); };
    const std::vector<Caso> casos{
        {"sefip gerado", sefip, S::Gerado, {}, false, {{QStringLiteral("Informação"), gerado}}, gerado},
        {"sefip sem movimento", sefip, S::SemMovimento, {}, false,
         {{QStringLiteral("Aviso"), QStringLiteral("Sem movimento ou folha calculada, arquivo não foi gerado.")}}, {}},
        {"sefip registro", sefip, S::Erro, QStringLiteral("12"), false,
         {{QStringLiteral("Erro"), QStringLiteral("Erro ao gerar registro Tipo 12\rdisco cheio")}}, naoGerado},
        {"caged sem seleção", caged, S::SemSelecao, {}, false,
         {{QStringLiteral("Atenção"), QStringLiteral("Arquivo não foi gerado ou empresa não selecionada!!!")}}, {}},
        {"caged gravação", caged, S::Erro, {}, false,
         {{QStringLiteral("Atenção"), QStringLiteral("Não foi possível gravar o arquivo.\rdisco cheio")}}, naoGerado},
        {"rais gerado, responsável incompleto", rais, S::Gerado, {}, true,
         {{QStringLiteral("Atenção"), incompleto.arg(QStringLiteral("GDRais"))},
          {QStringLiteral("Aviso"), gerado},
          {QStringLiteral("Aviso"),
           QStringLiteral("Após a importação os cadastros e valores deverão ser conferidos no sistema GDRAIS !")}},
         gerado},
        {"dirf gravação, responsável incompleto", dirf, S::Erro, {}, true,
         {{QStringLiteral("Atenção"), incompleto.arg(QStringLiteral("validador DIRF"))},
          {QStringLiteral("Atenção"), QStringLiteral("Não foi possível gravar o arquivo.\rdisco cheio")}},
         naoGerado},
        {"dirf cancelado, responsável incompleto", dirf, S::Cancelado, {}, true, {}, cancelado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ResultadoArquivo r;
        r.situacao = c.situacao;
        r.caminho = QStringLiteral("/saida/ARQ");
        r.tipoRegistro = c.tipoRegistro;
        r.mensagem = QStringLiteral("disco cheio");
        r.responsavelIncompleto = c.responsavelIncompleto;
        GravadorDeMensagens g;
        EXPECT_EQ(c.mostra(r), c.status);
        Caixas caixas;
        for (const auto& m : g->registros) caixas.emplace_back(m.titulo, m.texto);
        EXPECT_EQ(caixas, c.caixas);
    }
}

}  // namespace
}  // namespace zorv
