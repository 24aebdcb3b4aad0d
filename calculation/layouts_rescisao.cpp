/*
 * Describes the records of the two termination files as tables of columns, with helpers that read
 * a field back, write the lines and prepare the folder. Each table lists its fields by start and
 * width, counted from column 1, in order and without gaps up to the kComprimento of its namespace.
 * Values are matched to columns by field name, both when a line is built and when LeCampo reads
 * it. GeraNaPasta makes the folder and runs the caller's generator, and GravaLinhas puts finished
 * lines on disk.
 */
#include "layouts_rescisao.h"

#include "texto_ansi.h"

#include <QDir>

#include <stdexcept>

namespace zorv {

// The text comes back with its padding. Constant fields are passed over, so they cannot be asked
// for by name. Both failures are std::logic_error because they mean that code and layout disagree,
// not that the clerk's data is bad.
QString LeCampo(const LayoutRegistro& layout, const QString& linha, const QString& nome) {
    for (const CampoLayout& c : layout.campos) {
        if (c.tipo != CampoLayout::Tipo::Valor || c.texto != nome) continue;
        if (linha.size() < c.fim())
            throw std::logic_error("linha curta para o campo " + nome.toStdString());
        // inicio counts from 1 and mid from 0: PIS in grrf::Layout40, at 33 with width 11, is read
        // as mid(32, 11).
        return linha.mid(c.inicio - 1, c.largura);
    }
    throw std::logic_error("campo inexistente no registro: " + nome.toStdString());
}

QString GravaLinhas(const QString& caminho, const QStringList& linhas) {
    auto falha = [&](const QString& erro) {
        return QStringLiteral("Não foi possível gravar o arquivo %1.\r\n%2").arg(QDir::toNativeSeparators(caminho), erro);
    };
    EscritorAnsi escritor;
    if (!escritor.abrir(caminho)) return falha(escritor.erro());
    for (const QString& l : linhas) escritor.linha(l);
    if (!escritor.concluir()) {
        // Taken before cancelar, so that cancelling cannot change the reason shown.
        const QString erro = escritor.erro();
        escritor.cancelar();
        return falha(erro);
    }
    return {};
}

// mkpath also succeeds for a folder that exists, and creates missing parents. `gera` has to return
// its failures in the result: an exception would leave before ocupado(false) is told, and the
// screen would stay busy.
ResultadoArquivo GeraNaPasta(const QString& pasta, const std::function<void(bool)>& ocupado,
                             const std::function<ResultadoArquivo()>& gera) {
    if (ocupado) ocupado(true);
    ResultadoArquivo r;
    if (QDir().mkpath(pasta))
        r = gera();
    else
        r.mensagem = QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta));
    if (ocupado) ocupado(false);
    return r;
}

MensagensArquivo MensagensRescisao(const QString& modulo, const QString& semMovimento) {
    MensagensArquivo m;
    m.modulo = modulo;
    m.semMovimento = semMovimento;
    m.falhaPorExtenso = true;
    return m;
}

namespace {
using namespace tabela_layout;

// Short forms that keep a table row on one line. Both read their text as Latin-1, so names and
// constants in the tables should stay plain ASCII: an accented letter in UTF-8 would become two
// characters and shift the widths.
CampoLayout C(int ini, int larg, const char* nome, Alinha a, QChar p) {
    return Campo(ini, larg, QString::fromLatin1(nome), a, p);
}
CampoLayout F(int ini, int larg, const char* texto) { return Fixo(ini, larg, QString::fromLatin1(texto)); }
}  // namespace

namespace grrf {

namespace {
// kComprimento is the 360 of zorv::grrf here; the helper of the same name in seguro takes 300.
LayoutRegistro layout(const char* tipo, std::vector<CampoLayout> campos) {
    return NovoLayout(QStringLiteral("GRRF"), QString::fromLatin1(tipo), kComprimento, std::move(campos));
}
}  // namespace

// Built on the first call and kept until the program ends, as are the other layouts, so the
// reference stays valid and Layouts can hand out pointers.
const LayoutRegistro& Layout00() {
    static const LayoutRegistro l = layout("00", {
        F(1, 2, "00"),
        Brancos(3, 51),
        F(54, 1, "2"),
        C(55, 1, "TIPO_INSC", E, B),
        C(56, 14, "INSCRICAO", D, Z),
        C(70, 30, "NOME", E, B),
        C(100, 20, "RESPONSAVEL", E, B),
        C(120, 50, "ENDERECO", E, B),
        C(170, 20, "BAIRRO", E, B),
        C(190, 8, "CEP", D, Z),
        C(198, 20, "CIDADE", E, B),
        C(218, 2, "UF", E, B),
        C(220, 12, "FONE", D, Z),
        C(232, 60, "EMAIL", E, B),
        C(292, 8, "DATA_RECOLHIMENTO", E, B),
        Brancos(300, 60),
        F(360, 1, "*"),
    });
    return l;
}

// Each start is the previous start plus the previous width: FPAS at 214 with 3 leads to the blanks
// at 217, and 217 + 143 gives the asterisk at 360. Widening a field means moving the later starts
// and shortening the blanks by as much.
const LayoutRegistro& Layout10() {
    static const LayoutRegistro l = layout("10", {
        F(1, 2, "10"),
        C(3, 1, "TIPO_INSC", E, B),
        C(4, 14, "INSCRICAO", D, Z),
        Zeros(18, 36),
        C(54, 40, "NOME", E, B),
        C(94, 50, "ENDERECO", E, B),
        C(144, 20, "BAIRRO", E, B),
        C(164, 8, "CEP", D, Z),
        C(172, 20, "CIDADE", E, B),
        C(192, 2, "UF", E, B),
        C(194, 12, "FONE", D, Z),
        C(206, 7, "CNAE", E, Z),
        C(213, 1, "TRIBUTACAO", E, B),
        C(214, 3, "FPAS", E, Z),
        Brancos(217, 143),
        F(360, 1, "*"),
    });
    return l;
}

// TIPO_INSC and INSCRICAO take the same columns as in Layout10. SAQUE has three columns, the
// length of the codes CodigoSaque gives, blank included. Neighbouring Zeros stay separate entries:
// 255 to 259 and 260 to 274 together reach the CPF at 275.
const LayoutRegistro& Layout40() {
    static const LayoutRegistro l = layout("40", {
        F(1, 2, "40"),
        C(3, 1, "TIPO_INSC", E, B),
        C(4, 14, "INSCRICAO", D, Z),
        F(18, 1, "0"),
        Zeros(19, 14),
        C(33, 11, "PIS", D, Z),
        C(44, 8, "ADMISSAO", E, B),
        C(52, 2, "CATEGORIA", D, Z),
        C(54, 70, "NOME", E, B),
        C(124, 7, "CTPS", D, Z),
        C(131, 5, "SERIE", D, Z),
        C(136, 1, "SEXO", E, B),
        C(137, 2, "ESCOLARIDADE", D, Z),
        C(139, 8, "NASCIMENTO", E, B),
        C(147, 2, "HORAS_SEMANAIS", D, Z),
        C(149, 6, "CBO", E, B),
        C(155, 8, "OPCAO_FGTS", E, B),
        C(163, 2, "MOVIMENTACAO", E, B),
        C(165, 8, "DATA_MOVIMENTACAO", E, B),
        C(173, 3, "SAQUE", E, B),
        C(176, 1, "AVISO", E, B),
        C(177, 8, "DATA_AVISO", E, B),
        F(185, 1, "N"),
        Brancos(186, 8),
        Zeros(194, 15),
        C(209, 15, "REM_MES_ANTERIOR", D, Z),
        C(224, 15, "REM_MES_RESCISAO", D, Z),
        C(239, 15, "AVISO_INDENIZADO", D, Z),
        F(254, 1, "N"),
        Zeros(255, 5),
        Zeros(260, 15),
        C(275, 11, "CPF", D, Z),
        Zeros(286, 3),
        Zeros(289, 4),
        Zeros(293, 13),
        C(306, 15, "SALDO_FGTS", D, Z),
        Brancos(321, 39),
        F(360, 1, "*"),
    });
    return l;
}

// Without a named field the line is the same in every file, and there is nothing for LeCampo to
// find. The nines fill columns 3 to 53 and the blanks 54 to 359.
const LayoutRegistro& Layout90() {
    static const LayoutRegistro l = layout("90", {
        F(1, 2, "90"),
        Fixo(3, 51, QString(51, QLatin1Char('9'))),
        Brancos(54, 306),
        F(360, 1, "*"),
    });
    return l;
}

// In the order of the lines in the file. The pointers refer to the static layouts above and must
// not be deleted.
std::vector<const LayoutRegistro*> Layouts() { return {&Layout00(), &Layout10(), &Layout40(), &Layout90()}; }

}  // namespace grrf

namespace seguro {

namespace {
LayoutRegistro layout(const char* tipo, std::vector<CampoLayout> campos) {
    return NovoLayout(QStringLiteral("SEGURO-DESEMPREGO"), QString::fromLatin1(tipo), kComprimento,
                      std::move(campos));
}
}  // namespace

// The inscription sits in the same columns as in grrf::Layout10, but this file's records end in
// blanks at column 300, with no closing asterisk.
const LayoutRegistro& Layout00() {
    static const LayoutRegistro l = layout("00", {
        F(1, 2, "00"),
        C(3, 1, "TIPO_INSC", E, B),
        C(4, 14, "INSCRICAO", D, Z),
        F(18, 3, "001"),
        Brancos(21, 280),
    });
    return l;
}

// Fields with the same name can differ in width from the GRRF's employee record: CTPS has 8
// columns here and 7 there. The salaries have 10 columns where the GRRF's amounts have 15, so text
// already padded for one file does not fit the other. They stand from SALARIO_3 at 232 down to
// SALARIO_1 at 252.
const LayoutRegistro& Layout01() {
    static const LayoutRegistro l = layout("01", {
        F(1, 2, "01"),
        C(3, 11, "CPF", D, Z),
        C(14, 40, "NOME", E, B),
        C(54, 40, "ENDERECO", E, B),
        C(94, 16, "COMPLEMENTO", E, B),
        C(110, 8, "CEP", D, Z),
        C(118, 2, "UF", E, B),
        C(120, 2, "DDD", E, B),
        C(122, 9, "TELEFONE", D, B),
        C(131, 40, "MAE", E, B),
        C(171, 11, "PIS", D, Z),
        C(182, 8, "CTPS", D, Z),
        C(190, 5, "SERIE", D, Z),
        C(195, 2, "UF_CTPS", E, B),
        C(197, 6, "CBO", D, Z),
        C(203, 8, "ADMISSAO", E, B),
        C(211, 8, "DEMISSAO", E, B),
        C(219, 1, "SEXO", E, B),
        C(220, 2, "ESCOLARIDADE", D, Z),
        C(222, 8, "NASCIMENTO", E, B),
        C(230, 2, "HORAS_SEMANAIS", D, Z),
        C(232, 10, "SALARIO_3", D, Z),
        C(242, 10, "SALARIO_2", D, Z),
        C(252, 10, "SALARIO_1", D, Z),
        F(262, 2, "00"),
        F(264, 1, "0"),
        C(265, 1, "AVISO_INDENIZADO", E, B),
        F(266, 3, "000"),
        F(269, 4, "0000"),
        F(273, 1, "0"),
        Brancos(274, 27),
    });
    return l;
}

// Constant throughout: 2 + 5 + 293 columns make the 300, and no value has to be supplied.
const LayoutRegistro& Layout99() {
    static const LayoutRegistro l = layout("99", {
        F(1, 2, "99"),
        F(3, 5, "00001"),
        Brancos(8, 293),
    });
    return l;
}

std::vector<const LayoutRegistro*> Layouts() { return {&Layout00(), &Layout01(), &Layout99()}; }

}  // namespace seguro
}  // namespace zorv
