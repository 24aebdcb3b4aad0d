#include "caged_layouts.h"

namespace zorv::caged {

namespace {
using namespace tabela_layout;

LayoutRegistro layout(const char* tipo, int comprimento, std::vector<CampoLayout> campos) {
    return NovoLayout(QStringLiteral("CAGED"), QString::fromLatin1(tipo), comprimento, std::move(campos));
}

CampoLayout C(int ini, int larg, const char* nome, Alinha a, QChar p) {
    return Campo(ini, larg, QString::fromLatin1(nome), a, p);
}
}  // namespace

const LayoutRegistro& LayoutA() {
    static const LayoutRegistro l = layout("A", kComprimento, {
        Fixo(1, 1, QStringLiteral("A")),
        Fixo(2, 8, QStringLiteral("L2009  0")),
        C(10, 2, "MES", D, Z),
        C(12, 4, "ANO", D, Z),
        C(16, 1, "ALTERACAO", E, B),
        C(17, 5, "SEQUENCIA", D, Z),
        C(22, 1, "TIPO_INSC", E, B),
        C(23, 14, "DOC_ESCRITORIO", D, Z),
        C(37, 35, "NOME_ESCRITORIO", E, B),
        C(72, 40, "ENDERECO", E, B),
        C(112, 8, "CEP", E, B),
        C(120, 2, "ESTADO", E, B),
        Fixo(122, 2, QStringLiteral("00")),
        C(124, 2, "DDD", E, B),
        C(126, 8, "TELEFONE", E, B),
        Zeros(134, 5),
        C(139, 5, "TOTAL_B", D, Z),
        C(144, 5, "TOTAL_C", D, Z),
        // The totals end at 148; the record is as long as the others.
        Brancos(149, 92),
    });
    return l;
}

const LayoutRegistro& LayoutB() {
    static const LayoutRegistro l = layout("B", kComprimento, {
        Fixo(1, 1, QStringLiteral("B")),
        C(2, 1, "TIPO_INSC", E, B),
        C(3, 14, "CNPJ", D, Z),
        C(17, 5, "SEQUENCIA", D, Z),
        C(22, 1, "PRIMEIRA_DECLARACAO", E, B),
        C(23, 1, "ALTERACAO", E, B),
        C(24, 8, "CEP", E, B),
        Brancos(32, 5),
        C(37, 40, "NOME", E, B),
        C(77, 40, "ENDERECO", E, B),
        C(117, 20, "BAIRRO", E, B),
        C(137, 2, "ESTADO", E, B),
        C(139, 5, "PRIMEIRODIA", D, Z),
        C(144, 1, "PORTE", E, B),
        C(145, 7, "CNF", E, Z),
        C(152, 12, "FONE", D, Z),
        C(164, 50, "EMAIL", E, B),
        Brancos(214, 27),
    });
    return l;
}

const LayoutRegistro& LayoutC() {
    static const LayoutRegistro l = layout("C", kComprimento, {
        Fixo(1, 1, QStringLiteral("C")),
        C(2, 1, "TIPO_INSC", E, B),
        C(3, 14, "CNPJ", D, Z),
        C(17, 5, "SEQUENCIA", D, Z),
        C(22, 11, "PIS", D, Z),
        C(33, 1, "SEXO", E, B),
        C(34, 8, "DTNASC", E, B),
        C(42, 2, "GRAUINST", D, Z),
        Brancos(44, 4),
        C(48, 8, "SALARIO", D, Z),
        C(56, 2, "HRSSEM", E, Z),
        C(58, 8, "DTADM", E, B),
        C(66, 2, "TIPOMOTIVO", E, B),
        C(68, 2, "DIADESLIGA", E, B),
        C(70, 40, "NOME", E, B),
        C(110, 8, "CARTTRAB", D, Z),
        C(118, 4, "CARTSER", D, Z),
        Brancos(122, 7),
        C(129, 1, "COR", E, B),
        C(130, 1, "DEFICIENTE", E, B),
        C(131, 6, "CBO", E, B),
        Fixo(137, 1, QStringLiteral("2")),
        C(138, 2, "ESTADO", E, B),
        C(140, 1, "DEFICTIPO", E, B),
        C(141, 11, "CPF", E, B),
        C(152, 8, "CEP", E, B),
        C(160, 17, "EXAME_NUMERO", E, B),
        C(177, 8, "EXAME_DATA", E, B),
        C(185, 14, "EXAME_CNPJ", E, B),
        C(199, 2, "EXAME_UF", E, B),
        C(201, 10, "EXAME_CRM", E, B),
        Brancos(211, 30),
    });
    return l;
}

const LayoutRegistro& LayoutZ() {
    static const LayoutRegistro l = layout("Z", kComprimento, {
        Fixo(1, 1, QStringLiteral("Z")),
        C(2, 40, "NOME", E, B),
        C(42, 50, "EMAIL", E, B),
        Fixo(92, 7, QStringLiteral("0000000")),
        C(99, 11, "CPF", D, Z),
        Brancos(110, 122),
        Fixo(232, 9, QStringLiteral("010100001")),
    });
    return l;
}

std::vector<const LayoutRegistro*> Layouts() { return {&LayoutA(), &LayoutB(), &LayoutC(), &LayoutZ()}; }

}  // namespace zorv::caged
