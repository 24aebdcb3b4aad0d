#include "cnab240_layouts.h"

namespace zorv::cnab240 {

namespace {
using namespace tabela_layout;

LayoutRegistro layout(const char* tipo, std::vector<CampoLayout> campos) {
    return NovoLayout(QStringLiteral("CNAB 240"), QString::fromLatin1(tipo), kComprimento, std::move(campos));
}

CampoLayout C(int ini, int larg, const char* nome, Alinha a, QChar p) {
    return Campo(ini, larg, QString::fromLatin1(nome), a, p);
}
CampoLayout F(int ini, int larg, const char* texto) { return Fixo(ini, larg, QString::fromLatin1(texto)); }
}  // namespace

const LayoutRegistro& LayoutHeaderArquivo() {
    static const LayoutRegistro l = layout("0", {
        C(1, 3, "BANCO", D, Z),
        F(4, 4, "0000"),
        F(8, 1, "0"),
        Brancos(9, 9),
        C(18, 1, "TIPO_INSCRICAO", D, Z),
        C(19, 14, "INSCRICAO", D, Z),
        C(33, 20, "CONVENIO", E, B),
        C(53, 5, "AGENCIA", D, Z),
        C(58, 1, "AGENCIA_DV", D, B),
        C(59, 12, "CONTA", D, Z),
        C(71, 1, "CONTA_DV", D, B),
        C(72, 1, "AGENCIA_CONTA_DV", D, B),
        C(73, 30, "NOME_EMPRESA", E, B),
        C(103, 30, "NOME_BANCO", E, B),
        Brancos(133, 10),
        F(143, 1, "1"),
        C(144, 8, "DATA_GERACAO", D, Z),
        C(152, 6, "HORA_GERACAO", D, Z),
        C(158, 6, "SEQUENCIA", D, Z),
        F(164, 3, "089"),
        Zeros(167, 5),
        Brancos(172, 20),
        Brancos(192, 20),
        Brancos(212, 29),
    });
    return l;
}

const LayoutRegistro& LayoutHeaderLote() {
    static const LayoutRegistro l = layout("1", {
        C(1, 3, "BANCO", D, Z),
        F(4, 4, "0001"),
        F(8, 1, "1"),
        F(9, 1, "C"),
        F(10, 2, "30"),
        F(12, 2, "01"),
        F(14, 3, "045"),
        Brancos(17, 1),
        C(18, 1, "TIPO_INSCRICAO", D, Z),
        C(19, 14, "INSCRICAO", D, Z),
        C(33, 20, "CONVENIO", E, B),
        C(53, 5, "AGENCIA", D, Z),
        C(58, 1, "AGENCIA_DV", D, B),
        C(59, 12, "CONTA", D, Z),
        C(71, 1, "CONTA_DV", D, B),
        C(72, 1, "AGENCIA_CONTA_DV", D, B),
        C(73, 30, "NOME_EMPRESA", E, B),
        Brancos(103, 40),
        C(143, 30, "LOGRADOURO", E, B),
        C(173, 5, "NUMERO", D, Z),
        C(178, 15, "COMPLEMENTO", E, B),
        C(193, 20, "CIDADE", E, B),
        C(213, 8, "CEP", D, Z),
        C(221, 2, "UF", D, B),
        F(223, 2, "01"),
        Brancos(225, 6),
        Brancos(231, 10),
    });
    return l;
}

const LayoutRegistro& LayoutSegmentoA() {
    static const LayoutRegistro l = layout("3", {
        C(1, 3, "BANCO", D, Z),
        F(4, 4, "0001"),
        F(8, 1, "3"),
        C(9, 5, "SEQUENCIA", D, Z),
        F(14, 1, "A"),
        F(15, 1, "0"),
        F(16, 2, "00"),
        F(18, 3, "000"),
        C(21, 3, "BANCO_FAVORECIDO", D, Z),
        C(24, 5, "AGENCIA", D, Z),
        C(29, 1, "AGENCIA_DV", D, B),
        C(30, 12, "CONTA", D, Z),
        C(42, 1, "CONTA_DV", D, B),
        C(43, 1, "AGENCIA_CONTA_DV", D, B),
        C(44, 30, "NOME", E, B),
        C(74, 20, "SEU_NUMERO", E, B),
        C(94, 8, "DATA_PAGAMENTO", D, Z),
        F(102, 3, "BRL"),
        Zeros(105, 15),
        C(120, 15, "VALOR", D, Z),
        C(135, 20, "NOSSO_NUMERO", E, B),
        C(155, 8, "DATA_EFETIVA", D, Z),
        C(163, 15, "VALOR_EFETIVO", D, Z),
        Brancos(178, 40),
        F(218, 2, "06"),
        Brancos(220, 10),
        F(230, 1, "0"),
        Brancos(231, 10),
    });
    return l;
}

const LayoutRegistro& LayoutTrailerLote() {
    static const LayoutRegistro l = layout("5", {
        C(1, 3, "BANCO", D, Z),
        F(4, 4, "0001"),
        F(8, 1, "5"),
        Brancos(9, 9),
        C(18, 6, "QUANTIDADE", D, Z),
        C(24, 18, "TOTAL", D, Z),
        Zeros(42, 18),
        Zeros(60, 6),
        Brancos(66, 165),
        Brancos(231, 10),
    });
    return l;
}

const LayoutRegistro& LayoutTrailerArquivo() {
    static const LayoutRegistro l = layout("9", {
        C(1, 3, "BANCO", D, Z),
        F(4, 4, "9999"),
        F(8, 1, "9"),
        Brancos(9, 9),
        F(18, 6, "000001"),
        C(24, 6, "QUANTIDADE", D, Z),
        Zeros(30, 6),
        Brancos(36, 205),
    });
    return l;
}

std::vector<const LayoutRegistro*> Layouts() {
    return {&LayoutHeaderArquivo(), &LayoutHeaderLote(), &LayoutSegmentoA(), &LayoutTrailerLote(),
            &LayoutTrailerArquivo()};
}

}  // namespace zorv::cnab240
