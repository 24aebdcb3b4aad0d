#include "rais_layouts.h"

namespace zorv::rais {

namespace {
using namespace tabela_layout;

LayoutRegistro layout(const char* tipo, std::vector<CampoLayout> campos) {
    return NovoLayout(QStringLiteral("RAIS"), QString::fromLatin1(tipo), kComprimento, std::move(campos));
}

CampoLayout C(int ini, int larg, const char* nome, Alinha a, QChar p) {
    return Campo(ini, larg, QString::fromLatin1(nome), a, p);
}
}  // namespace

const LayoutRegistro& Layout0() {
    static const LayoutRegistro l = layout("0", {
        C(1, 6, "SEQUENCIA", D, Z),
        C(7, 14, "CNPJ", D, Z),
        Fixo(21, 2, QStringLiteral("00")),
        Fixo(23, 1, QStringLiteral("0")),
        Fixo(24, 1, QStringLiteral("1")),
        C(25, 14, "INSC_RESP", D, Z),
        Fixo(39, 1, QStringLiteral("4")),
        C(40, 40, "NOME_RESP", E, B),
        C(80, 40, "LOG_RESP", E, B),
        C(120, 6, "NUMERO", D, Z),
        C(126, 21, "COMPLEMENTO", E, B),
        C(147, 19, "BAIRRO", E, B),
        C(166, 8, "CEP", D, Z),
        C(174, 7, "COD_MUN", D, Z),
        C(181, 30, "NOME_MUN", E, B),
        C(211, 2, "UF", E, B),
        C(213, 2, "DDD", D, Z),
        C(215, 9, "TELEFONE", D, Z),
        C(224, 1, "RETIFICACAO", E, B),
        C(225, 8, "DATA_RETIFICACAO", D, Z),
        C(233, 8, "DATA_GERACAO", D, Z),
        C(241, 45, "EMAIL_RESP", E, B),
        C(286, 52, "NOME_RESP_COMPLETO", E, B),
        Brancos(338, 20),
        Fixo(358, 4, QStringLiteral("0551")),
        C(362, 11, "CPF_RESP", D, Z),
        C(373, 12, "RECIBO_ANTERIOR", D, Z),
        C(385, 8, "DT_NASC_RESP", D, Z),
        Brancos(393, 159),
    });
    return l;
}

const LayoutRegistro& Layout1() {
    static const LayoutRegistro l = layout("1", {
        C(1, 6, "SEQUENCIA", D, Z),
        C(7, 14, "CNPJ", D, Z),
        Fixo(21, 2, QStringLiteral("00")),
        Fixo(23, 1, QStringLiteral("1")),
        C(24, 52, "RAZAO_SOCIAL", E, B),
        C(76, 40, "LOGRADOURO", E, B),
        C(116, 6, "NUMERO", D, Z),
        C(122, 21, "COMPLEMENTO", E, B),
        C(143, 19, "BAIRRO", E, B),
        C(162, 8, "CEP", D, Z),
        C(170, 7, "COD_MUNICIPIO", D, Z),
        C(177, 30, "NOME_MUNICIPIO", E, B),
        C(207, 2, "UF", E, B),
        C(209, 2, "DDD", D, Z),
        C(211, 9, "TELEFONE", D, Z),
        C(220, 45, "EMAIL", E, B),
        C(265, 7, "CNAE", D, Z),
        C(272, 4, "NAT_JURIDICA", D, Z),
        C(276, 4, "NR_PROPRIETARIOS", D, Z),
        C(280, 2, "DATA_BASE", D, Z),
        C(282, 1, "TIPO_INSCRICAO", E, B),
        C(283, 1, "NEGATIVA", E, B),
        Fixo(284, 2, QStringLiteral("00")),
        C(286, 12, "CEI_VINCULADO", D, Z),
        C(298, 4, "ANO_BASE", D, Z),
        C(302, 1, "PORTE", E, B),
        C(303, 1, "SIMPLES", E, B),
        C(304, 1, "PAT", E, B),
        Zeros(305, 30),
        C(335, 1, "ENCERRAMENTO", E, B),
        C(336, 8, "DATA_ENCERRAMENTO", D, Z),
        Zeros(344, 92),
        Fixo(436, 1, QStringLiteral("1")),
        C(437, 1, "CONT_SIND_CENTRALIZADA", E, B),
        C(438, 14, "CNPJ_SINDICAL", D, Z),
        Fixo(452, 1, QStringLiteral("2")),
        C(453, 2, "COM_EMPREGADOS", E, B),
        Brancos(455, 97),
    });
    return l;
}

const LayoutRegistro& Layout2() {
    static const LayoutRegistro l = layout("2", [] {
        std::vector<CampoLayout> c = {
            C(1, 6, "SEQUENCIA", D, Z),
            C(7, 14, "CNPJ", D, Z),
            Fixo(21, 2, QStringLiteral("00")),
            Fixo(23, 1, QStringLiteral("2")),
            C(24, 11, "PIS", D, Z),
            C(35, 52, "NOME", E, B),
            C(87, 8, "DT_NASC", D, Z),
            C(95, 2, "NACIONALIDADE", D, Z),
            C(97, 4, "ANO_CHEGADA", D, Z),
            C(101, 2, "INSTRUCAO", D, Z),
            C(103, 11, "CPF", D, Z),
            C(114, 8, "CTPS", D, Z),
            C(122, 5, "SERIE", D, Z),
            C(127, 8, "DT_ADMISSAO", D, Z),
            C(135, 2, "TIPO_ADMISSAO", E, B),
            C(137, 9, "SALARIO", D, Z),
            C(146, 1, "TIPO_SALARIO", D, Z),
            C(147, 2, "HORAS_SEMANAIS", D, Z),
            C(149, 6, "CBO", D, Z),
            C(155, 2, "VINCULO", D, Z),
            C(157, 2, "COD_DESLIGAMENTO", D, Z),
            C(159, 4, "DT_DESLIGAMENTO", E, B),
        };
        for (int m = 1; m <= 12; ++m)
            c.push_back(Campo(163 + (m - 1) * 9, 9, QStringLiteral("MES_%1").arg(m), D, Z));
        const std::vector<CampoLayout> resto = {
            C(271, 9, "ADIANTAMENTO_13", D, Z),
            C(280, 2, "MES_ADIANTAMENTO_13", D, Z),
            C(282, 9, "PARCELA_13", D, Z),
            C(291, 2, "MES_PARCELA_13", D, Z),
            C(293, 1, "RACA_COR", D, Z),
            C(294, 1, "DEFICIENTE", E, B),
            C(295, 1, "TIPO_DEFICIENCIA", D, Z),
            C(296, 1, "ALVARA", E, B),
            C(297, 9, "AVISO_INDENIZADO", D, Z),
            C(306, 1, "SEXO", E, B),
            C(307, 10, "AFASTAMENTO_1", E, B),
            C(317, 10, "AFASTAMENTO_2", E, B),
            C(327, 10, "AFASTAMENTO_3", E, B),
            C(337, 3, "DIAS_AFASTAMENTO", D, Z),
            Brancos(340, 38),
            C(378, 8, "MULTA_RESCISAO", D, Z),
            C(386, 14, "CNPJ_ASSOCIATIVA", D, Z),
            C(400, 8, "ASSOCIATIVA", D, Z),
            Brancos(408, 22),
            C(430, 14, "CNPJ_SINDICAL", D, Z),
            C(444, 8, "SINDICAL", D, Z),
            C(452, 14, "CNPJ_ASSISTENCIAL", D, Z),
            C(466, 8, "ASSISTENCIAL", D, Z),
            C(474, 14, "CNPJ_CONFEDERATIVA", D, Z),
            C(488, 8, "CONFEDERATIVA", D, Z),
            C(496, 7, "MUNICIPIO_TRABALHO", D, Z),
        };
        c.insert(c.end(), resto.begin(), resto.end());
        for (int m = 1; m <= 12; ++m)
            c.push_back(Campo(503 + (m - 1) * 3, 3, QStringLiteral("HORAS_EXTRAS_%1").arg(m), D, Z));
        c.push_back(C(539, 1, "FILIADO_SINDICATO", E, B));
        c.push_back(Fixo(540, 4, QStringLiteral("2222")));
        c.push_back(Brancos(544, 8));
        return c;
    }());
    return l;
}

const LayoutRegistro& Layout9() {
    static const LayoutRegistro l = layout("9", {
        C(1, 6, "SEQUENCIA", D, Z),
        C(7, 14, "CNPJ", D, Z),
        Fixo(21, 2, QStringLiteral("00")),
        Fixo(23, 1, QStringLiteral("9")),
        C(24, 6, "TOTAL_REGISTROS_1", D, Z),
        C(30, 6, "TOTAL_REGISTROS_2", D, Z),
        Brancos(36, 516),
    });
    return l;
}

std::vector<const LayoutRegistro*> Layouts() { return {&Layout0(), &Layout1(), &Layout2(), &Layout9()}; }

}  // namespace zorv::rais
