#include "sefip_layouts.h"

namespace zorv::sefip {

namespace {
using namespace tabela_layout;

LayoutRegistro layout(const char* tipo, std::vector<CampoLayout> campos) {
    return NovoLayout(QStringLiteral("SEFIP"), QString::fromLatin1(tipo), kComprimento, std::move(campos));
}
}  // namespace

const LayoutRegistro& Layout00() {
    static const LayoutRegistro l = layout("00", {
        Fixo(1, 2, QStringLiteral("00")),
        Brancos(3, 51),
        Fixo(54, 1, QStringLiteral("1")),
        Campo(55, 1, QStringLiteral("TIPO_INSCRICAO"), E, B),
        Campo(56, 14, QStringLiteral("INSCRICAO"), D, Z),
        Campo(70, 30, QStringLiteral("NOME"), E, B),
        Campo(100, 20, QStringLiteral("CONTATO"), E, B),
        Campo(120, 50, QStringLiteral("ENDERECO"), E, B),
        Campo(170, 20, QStringLiteral("BAIRRO"), E, B),
        Campo(190, 8, QStringLiteral("CEP"), E, B),
        Campo(198, 20, QStringLiteral("MUNICIPIO"), E, B),
        Campo(218, 2, QStringLiteral("UF"), E, B),
        Campo(220, 12, QStringLiteral("FONE"), D, Z),
        Campo(232, 60, QStringLiteral("EMAIL"), E, B),
        Campo(292, 6, QStringLiteral("COMPETENCIA"), D, Z),
        Campo(298, 3, QStringLiteral("CODIGO_RECOLHIMENTO"), D, Z),
        Campo(301, 1, QStringLiteral("INDICADOR_FGTS"), E, B),
        Campo(302, 1, QStringLiteral("MODALIDADE"), E, B),
        Campo(303, 8, QStringLiteral("DATA_FGTS"), E, B),
        Campo(311, 1, QStringLiteral("INDICADOR_GPS"), E, B),
        Campo(312, 8, QStringLiteral("DATA_GPS"), E, B),
        Brancos(320, 7),
        Fixo(327, 1, QStringLiteral("1")),
        Campo(328, 14, QStringLiteral("CNPJ_FORNECEDOR"), D, Z),
        Brancos(342, 18),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

const LayoutRegistro& Layout10() {
    static const LayoutRegistro l = layout("10", {
        Fixo(1, 2, QStringLiteral("10")),
        Campo(3, 1, QStringLiteral("TIPO_INSCRICAO"), D, B),
        Campo(4, 14, QStringLiteral("INSCRICAO"), D, Z),
        Zeros(18, 36),
        Campo(54, 40, QStringLiteral("NOME"), E, B),
        Campo(94, 50, QStringLiteral("ENDERECO"), E, B),
        Campo(144, 20, QStringLiteral("BAIRRO"), E, B),
        Campo(164, 8, QStringLiteral("CEP"), E, B),
        Campo(172, 20, QStringLiteral("MUNICIPIO"), E, B),
        Campo(192, 2, QStringLiteral("UF"), E, B),
        Campo(194, 12, QStringLiteral("FONE"), D, Z),
        Campo(206, 1, QStringLiteral("ALTERACAO_ENDERECO"), E, B),
        Campo(207, 7, QStringLiteral("CNAE"), D, Z),
        Campo(214, 1, QStringLiteral("ALTERACAO_CNAE"), E, B),
        Campo(215, 2, QStringLiteral("RAT"), D, Z),
        Campo(217, 1, QStringLiteral("CENTRALIZACAO"), D, Z),
        Campo(218, 1, QStringLiteral("SIMPLES"), E, B),
        Campo(219, 3, QStringLiteral("FPAS"), E, B),
        Campo(222, 4, QStringLiteral("OUTRAS_ENTIDADES"), E, B),
        Campo(226, 4, QStringLiteral("CODIGO_GPS"), E, B),
        Campo(230, 5, QStringLiteral("FILANTROPIA"), D, Z),
        Campo(235, 15, QStringLiteral("SALARIO_FAMILIA"), D, Z),
        Campo(250, 15, QStringLiteral("SALARIO_MATERNIDADE"), D, Z),
        Zeros(265, 15),
        Fixo(280, 1, QStringLiteral("0")),
        Zeros(281, 14),
        Brancos(295, 3),
        Brancos(298, 4),
        Brancos(302, 9),
        Zeros(311, 45),
        Brancos(356, 4),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

const LayoutRegistro& Layout12() {
    static const LayoutRegistro l = layout("12", {
        Fixo(1, 2, QStringLiteral("12")),
        Campo(3, 1, QStringLiteral("TIPO_INSCRICAO"), E, B),
        Campo(4, 14, QStringLiteral("INSCRICAO"), D, Z),
        Zeros(18, 36),
        Zeros(54, 15),
        Campo(69, 15, QStringLiteral("EVENTO"), D, Z),
        Campo(84, 1, QStringLiteral("ORIGEM_EVENTO"), E, B),
        Campo(85, 15, QStringLiteral("RURAL_PF"), D, Z),
        Campo(100, 15, QStringLiteral("RURAL_PJ"), D, Z),
        Brancos(115, 11),
        Brancos(126, 4),
        Brancos(130, 5),
        Brancos(135, 6),
        Brancos(141, 6),
        Campo(147, 15, QStringLiteral("COMPENSACAO"), D, Z),
        Campo(162, 6, QStringLiteral("COMPENSACAO_INICIO"), D, B),
        Campo(168, 6, QStringLiteral("COMPENSACAO_FIM"), D, B),
        Zeros(174, 15),
        Campo(189, 15, QStringLiteral("OUTRAS_ENTIDADES_ANTERIOR"), D, Z),
        Campo(204, 15, QStringLiteral("RURAL_PF_ANTERIOR"), D, Z),
        Campo(219, 15, QStringLiteral("RURAL_PJ_ANTERIOR"), D, Z),
        Campo(234, 15, QStringLiteral("EVENTO_ANTERIOR"), D, Z),
        Zeros(249, 15),
        Zeros(264, 15),
        Zeros(279, 15),
        Campo(294, 15, QStringLiteral("COOPERATIVAS"), D, Z),
        Zeros(309, 45),
        Brancos(354, 6),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

const LayoutRegistro& Layout20() {
    static const LayoutRegistro l = layout("20", {
        Fixo(1, 2, QStringLiteral("20")),
        Campo(3, 1, QStringLiteral("TIPO_INSCRICAO"), E, B),
        Campo(4, 14, QStringLiteral("INSCRICAO"), D, Z),
        Campo(18, 1, QStringLiteral("TIPO_TOMADOR"), D, Z),
        Campo(19, 14, QStringLiteral("INSCRICAO_TOMADOR"), D, Z),
        Zeros(33, 21),
        Campo(54, 40, QStringLiteral("NOME"), E, B),
        Campo(94, 50, QStringLiteral("ENDERECO"), E, B),
        Campo(144, 20, QStringLiteral("BAIRRO"), E, B),
        Campo(164, 8, QStringLiteral("CEP"), E, B),
        Campo(172, 20, QStringLiteral("MUNICIPIO"), E, B),
        Campo(192, 2, QStringLiteral("UF"), E, B),
        Campo(194, 4, QStringLiteral("CODIGO_GPS"), E, B),
        Campo(198, 15, QStringLiteral("SALARIO_FAMILIA"), D, Z),
        Zeros(213, 15),
        Fixo(228, 1, QStringLiteral("0")),
        Zeros(229, 14),
        Campo(243, 15, QStringLiteral("RETENCAO"), D, Z),
        Zeros(258, 15),
        Zeros(273, 45),
        Brancos(318, 42),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

const LayoutRegistro& Layout30() {
    static const LayoutRegistro l = layout("30", {
        Fixo(1, 2, QStringLiteral("30")),
        Campo(3, 1, QStringLiteral("TIPO_INSCRICAO"), E, B),
        Campo(4, 14, QStringLiteral("INSCRICAO"), D, Z),
        Campo(18, 1, QStringLiteral("TIPO_TOMADOR"), E, B),
        Campo(19, 14, QStringLiteral("INSCRICAO_TOMADOR"), E, B),
        Campo(33, 11, QStringLiteral("PIS"), E, Z),
        Campo(44, 8, QStringLiteral("ADMISSAO"), E, B),
        Campo(52, 2, QStringLiteral("CATEGORIA"), D, Z),
        Campo(54, 70, QStringLiteral("NOME"), E, B),
        Campo(124, 11, QStringLiteral("MATRICULA"), D, B),
        Campo(135, 7, QStringLiteral("CTPS"), D, Z),
        Campo(142, 5, QStringLiteral("SERIE_CTPS"), D, Z),
        Campo(147, 8, QStringLiteral("DATA_OPCAO"), E, B),
        Campo(155, 8, QStringLiteral("NASCIMENTO"), D, B),
        Campo(163, 5, QStringLiteral("CBO"), D, Z),
        Campo(168, 15, QStringLiteral("REMUNERACAO_SEM_13"), D, Z),
        Campo(183, 15, QStringLiteral("REMUNERACAO_13"), D, Z),
        Brancos(198, 2),
        Campo(200, 2, QStringLiteral("OCORRENCIA"), D, B),
        Campo(202, 15, QStringLiteral("VALOR_DESCONTADO"), D, Z),
        Campo(217, 15, QStringLiteral("BASE_CONTRIBUICAO"), D, Z),
        Campo(232, 15, QStringLiteral("BASE_13"), D, Z),
        Zeros(247, 15),
        Brancos(262, 98),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

const LayoutRegistro& Layout32() {
    static const LayoutRegistro l = layout("32", {
        Fixo(1, 2, QStringLiteral("32")),
        Campo(3, 1, QStringLiteral("TIPO_INSCRICAO"), E, B),
        Campo(4, 14, QStringLiteral("INSCRICAO"), D, Z),
        Campo(18, 1, QStringLiteral("TIPO_TOMADOR"), E, B),
        Campo(19, 14, QStringLiteral("INSCRICAO_TOMADOR"), E, B),
        Campo(33, 11, QStringLiteral("PIS"), E, Z),
        Campo(44, 8, QStringLiteral("ADMISSAO"), E, B),
        Campo(52, 2, QStringLiteral("CATEGORIA"), D, Z),
        Campo(54, 70, QStringLiteral("NOME"), E, B),
        Campo(124, 2, QStringLiteral("MOVIMENTACAO"), E, B),
        Campo(126, 8, QStringLiteral("DATA_MOVIMENTACAO"), D, B),
        Campo(134, 1, QStringLiteral("INDICADOR_FGTS"), E, B),
        Brancos(135, 225),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

const LayoutRegistro& Layout90() {
    static const LayoutRegistro l = layout("90", {
        Fixo(1, 2, QStringLiteral("90")),
        Fixo(3, 51, QString(51, QLatin1Char('9'))),
        Brancos(54, 306),
        Fixo(360, 1, QStringLiteral("*")),
    });
    return l;
}

std::vector<const LayoutRegistro*> Layouts() {
    return {&Layout00(), &Layout10(), &Layout12(), &Layout20(), &Layout30(), &Layout32(), &Layout90()};
}

}  // namespace zorv::sefip
