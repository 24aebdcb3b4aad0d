// Check digits of CPF, CNPJ, CEI and PIS, the masks of the document-check
// edit, and the phone formatting while typing and when shown.
#include "apoio_telas.h"
#include "check_doc.h"
#include "db_check_doc_edit.h"
#include "formato_campo.h"
#include "frame_telefone.h"
#include "telefone.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorv;

namespace {

// Valid numbers, their check digits worked out by hand from the weights:
// CPF 111.444.777-35: 162 mod 11 = 8 -> 3; 204 mod 11 = 6 -> 5.
// CNPJ 11.222.333/0001-81: 102 mod 11 = 3 -> 8; 120 mod 11 = 10 -> 1.
// CEI 11.23456789.0-8: sum 202, 2 + 0 = 2 -> 10 - 2 = 8.
// PIS 1201234567-2: 119 mod 11 = 9 -> 2.
// 478.230.859-09 is a CPF (264 mod 11 = 0 -> 0; 310 mod 11 = 2 -> 9) and
// also a PIS (222 mod 11 = 2 -> 9).
TEST(DocumentoTeste, DigitosVerificadores) {
    // The refused rows break one rule at a time: 11144477736 has a wrong last digit, 11144477725 a
    // wrong first check digit, 1114447773a a letter in a digit's place, and the numbers of 10, 13
    // and 11 digits are one short for CPF, CNPJ and CEI. 47823085909 stands under both moCPF and
    // moPIS because the sums of both kinds accept it, so the caller's mode decides the answer.
    struct Caso {
        TCheckDocMode modo;
        const char* numero;
        bool valido;
    } casos[] = {
        {moCPF, "11144477735", true},    {moCPF, "11144477736", false},   {moCPF, "11144477725", false},
        {moCPF, "1114447773", false},    {moCPF, "1114447773a", false},   {moCPF, "47823085909", true},
        {moCGC, "11222333000181", true}, {moCGC, "11222333000182", false}, {moCGC, "11222333000171", false},
        {moCGC, "1122233300018", false}, {moCEI, "112345678908", true},   {moCEI, "112345678907", false},
        {moCEI, "11234567890", false},   {moPIS, "12012345672", true},    {moPIS, "12012345673", false},
        {moPIS, "47823085909", true},    {moCPF, "00000000000", false},    {moPIS, "", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DocumentoValido(c.modo, QLatin1String(c.numero)), c.valido) << c.numero << " modo " << c.modo;
}

// Every number made of one repeated digit is refused with its kind's message,
// formatted as the edit keeps it or bare, while the smallest valid numbers
// next to them still pass:
// CPF 000.000.001-91: 1*2 = 2 -> 9; 1*3 + 9*2 = 21, 21 mod 11 = 10 -> 1.
// CNPJ 00.000.000/0001-91: 1*2 = 2 -> 9; 1*3 + 9*2 = 21 -> 1.
// PIS 0000000001-9: 1*2 = 2 -> 9.
// CEI 00.00000000.1-6: 1*4 = 4, 4 + 0 = 4 -> 10 - 4 = 6.
TEST(DocumentoTeste, DigitoRepetidoNuncaEValido) {
    struct Tipo {
        TCheckDocMode modo;
        int tamanho;
        const char* mensagem;
        const char* vizinhoValido;
    } tipos[] = {{moCPF, 11, "CPF inválido", "000.000.001-91"},
                 {moCGC, 14, "CNPJ inválido", "00.000.000/0001-91"},
                 {moPIS, 11, "PIS inválido", "0000000001-9"},
                 {moCEI, 12, "CEI inválido", "00.00000000.1-6"}};
    for (const Tipo& t : tipos) {
        // The check-digit sums alone would let such numbers through, so the refusal needs a rule
        // of its own. For 111.111.111-11 the weights 10 down to 2 add up to 54, 54 mod 11 = 10 ->
        // 1, and 11 down to 2 add up to 65, 65 mod 11 = 10 -> 1: both digits agree.
        for (char d = '0'; d <= '9'; ++d) {
            const QString n(t.tamanho, QLatin1Char(d));
            for (const QString& texto : {n, FormataDocumento(t.modo, n)}) {
                SCOPED_TRACE(texto.toStdString());
                EXPECT_FALSE(DocumentoValido(t.modo, DocumentoLimpo(texto)));
                const auto v = VerificaDocumento(texto, t.modo, kTodasOpcoesDoc);
                EXPECT_FALSE(v.passa);
                EXPECT_EQ(v.mensagem, QString::fromUtf8(t.mensagem));
            }
            EXPECT_FALSE(VerificaDocumento(n, moAutoDetect, kTodasOpcoesDoc).passa) << n.toStdString();
        }
        const QString vizinho = QString::fromLatin1(t.vizinhoValido);
        EXPECT_TRUE(VerificaDocumento(vizinho, t.modo, kTodasOpcoesDoc).passa) << t.vizinhoValido;
        EXPECT_EQ(FormataDocumento(t.modo, DocumentoLimpo(vizinho)), vizinho);
    }
    // A blank value still follows its own option.
    EXPECT_TRUE(VerificaDocumento(QString(), moCPF, kTodasOpcoesDoc).passa);
    EXPECT_FALSE(VerificaDocumento(QString(), moCPF, kTodasOpcoesDoc & ~TCheckDocOptions(opAllowBlankValue)).passa);
}

// The order matters where two kinds share a length: CPF and PIS both have 11 digits, so a number
// valid as both comes out as CPF, and 12012345672 counts as PIS because it fails as a CPF. CNPJ
// with 14 digits and CEI with 12 stand apart.
TEST(DocumentoTeste, DeteccaoAutomaticaNaOrdemCpfCnpjCeiPis) {
    struct Caso {
        const char* texto;
        std::optional<TCheckDocMode> tipo;
        const char* formatado;
    } casos[] = {
        {"111.444.777-35", moCPF, "111.444.777-35"},
        {"47823085909", moCPF, "478.230.859-09"},  // CPF and PIS: CPF first
        {"11222333000181", moCGC, "11.222.333/0001-81"},
        {"112345678908", moCEI, "11.23456789.0-8"},
        {"12012345672", moPIS, "1201234567-2"},
        {"11144477736", std::nullopt, "11144477736"},
    };
    for (const Caso& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(DetectaDocumento(DocumentoLimpo(t)), c.tipo) << c.texto;
        const auto v = VerificaDocumento(t, moAutoDetect, kTodasOpcoesDoc);
        EXPECT_EQ(v.passa, c.tipo.has_value()) << c.texto;
        if (c.tipo) {
            EXPECT_EQ(v.texto, QString::fromLatin1(c.formatado)) << c.texto;
        }
    }
}

TEST(DocumentoTeste, BrancoEMensagens) {
    const TCheckDocOptions semBranco = kTodasOpcoesDoc & ~TCheckDocOptions(opAllowBlankValue);
    // This is what an empty CPF edit holds under its mask, blanks and literals. With no digit in
    // it the text counts as blank, so opAllowBlankValue decides; without that option it fails with
    // the same message as a wrong number.
    EXPECT_TRUE(VerificaDocumento(QStringLiteral("   .   .   -  "), moCPF, kTodasOpcoesDoc).passa);
    const auto branco = VerificaDocumento(QStringLiteral("   .   .   -  "), moCPF, semBranco);
    EXPECT_FALSE(branco.passa);
    EXPECT_EQ(branco.mensagem, QStringLiteral("CPF inválido"));

    // With a fixed mode the message names that mode, even for a single digit. In moAutoDetect no
    // kind was found, yet the message still has to name one: these 12 digits are reported as CNPJ
    // although a CEI also has 12, and the 11 digits as CPF although a PIS also has 11.
    struct Caso {
        TCheckDocMode modo;
        const char* texto;
        const char* mensagem;
    } casos[] = {{moCGC, "11222333000182", "CNPJ inválido"}, {moCEI, "1", "CEI inválido"},
                 {moPIS, "1", "PIS inválido"},                {moAutoDetect, "112223330001", "CNPJ inválido"},
                 {moAutoDetect, "11144477736", "CPF inválido"}};
    for (const Caso& c : casos)
        EXPECT_EQ(VerificaDocumento(QLatin1String(c.texto), c.modo, kTodasOpcoesDoc).mensagem, QString::fromUtf8(c.mensagem))
            << c.texto;
}

TEST(DocumentoTeste, Mascaras) {
    // The mask has three parts split by semicolons: the pattern, 1 or 0 for whether the literals
    // are kept in the saved value (opMaskSave), and the character shown for a place not yet
    // filled, '_' unless the caller passes another. The doubled backslash in the C++ text is a
    // single one in the mask and marks the next character as a literal.
    EXPECT_EQ(MascaraDocumento(moCPF, kTodasOpcoesDoc), QStringLiteral("999\\.999\\.999\\-99;1;_"));
    EXPECT_EQ(MascaraDocumento(moCGC, kTodasOpcoesDoc & ~TCheckDocOptions(opMaskSave), QLatin1Char(' ')),
              QStringLiteral("99\\.999\\.999\\/9999\\-99;0; "));
    EXPECT_EQ(MascaraDocumento(moCEI, kTodasOpcoesDoc), QStringLiteral("99\\.999\\.99999\\/99;1;_"));
    EXPECT_EQ(MascaraDocumento(moPIS, kTodasOpcoesDoc), QStringLiteral("9999999999\\-9;1;_"));
    EXPECT_TRUE(MascaraDocumento(moAutoDetect, kTodasOpcoesDoc).isEmpty());
    EXPECT_TRUE(MascaraDocumento(moCPF, kTodasOpcoesDoc & ~TCheckDocOptions(opUseMask)).isEmpty());
}

TEST(DocumentoTeste, EditRecusaNumeroInvalidoSemSaidaLivre) {
    zorv::teste::garanteAplicacaoWidgets();
    TDBCheckDocEdit e;
    e.SetOptions(kTodasOpcoesDoc & ~TCheckDocOptions(opAllowInvalidExit));
    int certos = 0, errados = 0;
    QObject::connect(&e, &TCustomCheckDocEdit::OnRightCheck, [&] { ++certos; });
    QObject::connect(&e, &TCustomCheckDocEdit::OnInvalidCheck, [&] { ++errados; });
    e.setText(QStringLiteral("11144477736"));
    EXPECT_EQ(e.text(), QStringLiteral("111.444.777-36"));
    try {
        e.Verifica();
        ADD_FAILURE() << "sem erro";
    } catch (const EInvalidCPFCGC& x) {
        EXPECT_EQ(x.mensagem(), QStringLiteral("CPF inválido"));
    }
    // The refused number stays in the edit, wholly selected, so the next key typed replaces it.
    EXPECT_EQ(e.selectedText(), e.text());

    zorv::teste::Mensagens m;
    QString salvar;
    // ConfereValor reports the same refusal in another way: it returns false and shows a message
    // with a longer text and a title, where Verifica throws. Mensagens has to exist before the
    // call to record it.
    EXPECT_FALSE(e.ConfereValor(&salvar));
    EXPECT_EQ(m->textos(),
              std::vector<QString>{QStringLiteral("CPF inválido: confira o número e os dígitos verificadores.")});
    EXPECT_EQ(m->registros[0].titulo, QStringLiteral("Atenção"));

    e.setText(QStringLiteral("11144477735"));
    EXPECT_TRUE(e.ConfereValor(&salvar));
    EXPECT_EQ(salvar, QStringLiteral("111.444.777-35"));  // opMaskSave: with the literals
    e.SetOptions(kTodasOpcoesDoc & ~TCheckDocOptions(opMaskSave));
    e.setText(QStringLiteral("11144477735"));
    EXPECT_TRUE(e.ConfereValor(&salvar));
    EXPECT_EQ(salvar, QStringLiteral("11144477735"));
    // Two checks failed, Verifica and the first ConfereValor, and the two later ConfereValor calls
    // passed.
    EXPECT_EQ(errados, 2);
    EXPECT_EQ(certos, 2);

    // With the default options an invalid number may leave the edit.
    TDBCheckDocEdit livre;
    livre.setText(QStringLiteral("11144477736"));
    EXPECT_NO_THROW(livre.Verifica());
}

TEST(TelefoneTeste, FormataEnquantoDigita) {
    // A mobile number of the listed areas drops the blank after the area, so its 11 digits take 14
    // characters, as many as a landline's 10 with the blank. For area 54 the tenth digit gives
    // (54) 9999-8877 and the eleventh turns it into (54) 99998-8776.
    struct Caso {
        const char* teclas;
        const char* texto;
    } casos[] = {
        {"4133334444", "(41) 3333-4444"},   // landline
        {"11988887777", "(11)98888-7777"},  // mobile, area 10 to 30
        {"92988887777", "(92)98888-7777"},  // mobile, area 90 to 99
        {"41a33-33b4444", "(41) 3333-4444"}, // other keys are dropped
        {"1133334444", "(11) 3333-4444"},   // area 11 but no 9: landline
        {"41", "(41"},
        {"413", "(41)3"},
        // Nine digits after an area code outside those ranges: the hyphen
        // moves when the ninth comes, 15 characters in all.
        {"54999988776", "(54) 99998-8776"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DigitaFone(QLatin1String(c.teclas)), QLatin1String(c.texto)) << c.teclas;
    EXPECT_TRUE(FoneCelular(QStringLiteral("(11)9888")));
    EXPECT_FALSE(FoneCelular(QStringLiteral("(41)9888")));
    EXPECT_FALSE(TeclaFoneAceita(QLatin1Char('a')));
    EXPECT_TRUE(TeclaFoneAceita(QChar(0x08)));
}

TEST(TelefoneTeste, FrameFormataTeclasReais) {
    zorv::teste::garanteAplicacaoWidgets();
    TFrameTelefone f;
    EXPECT_EQ(f.lb_Fone->text(), QStringLiteral("Telefone"));
    QTest::keyClicks(f.ed_Fone, QStringLiteral("41x3333444"));
    QTest::keyClick(f.ed_Fone, Qt::Key_4);
    EXPECT_EQ(f.ed_Fone->text(), QStringLiteral("(41) 3333-4444"));
    QTest::keyClick(f.ed_Fone, Qt::Key_Backspace);
    EXPECT_EQ(f.ed_Fone->text(), QStringLiteral("(41) 3333-444"));
    f.ed_Fone->clear();
    // Twelve digits are typed and the last, 5, is dropped: 2 of area and 9 of number fill the
    // field.
    QTest::keyClicks(f.ed_Fone, QStringLiteral("549999887765"));
    EXPECT_EQ(f.ed_Fone->text(), QStringLiteral("(54) 99998-8776"));
}

// A phone stored as digits shows as a phone wherever the kit shows the
// column; what is stored stays as it is (a number of another length, a
// toll-free one or words show as stored).
TEST(TelefoneTeste, GuardadoMostradoComoTelefone) {
    // The count of digits picks the shape: 10 give 2+4+4, 11 give 2+5+4, 8 give 4+4 and 9 give
    // 5+4. Text that already has literals is put into the same shape, so a mobile kept as
    // (11)98765-4321, the way typing formats it, gains the blank. 08001234567 has 11 digits too
    // but is left alone, so the length by itself does not settle it.
    struct Caso {
        const char* guardado;
        const char* mostrado;
    } casos[] = {
        {"1133334444", "(11) 3333-4444"},     {"11987654321", "(11) 98765-4321"},
        {"(41)3322-1100", "(41) 3322-1100"},  {"(11)98765-4321", "(11) 98765-4321"},
        {"(11) 3333-4444", "(11) 3333-4444"}, {"33334444", "3333-4444"},
        {"987654321", "98765-4321"},          {"12345", "12345"},
        {"08001234567", "08001234567"},       {"113333444455", "113333444455"},
        {"ramal 12", "ramal 12"},             {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoTelefone(QLatin1String(c.guardado)), QLatin1String(c.mostrado)) << c.guardado;
    // The phone shape comes from the format passed in, not from the content: the same digits
    // without FormatoTelefone show as stored, and a null value shows as an empty text.
    EXPECT_EQ(TextoExibicao(TipoCampo::Texto, QStringLiteral("11987654321"), FormatoTelefone()),
              QStringLiteral("(11) 98765-4321"));
    EXPECT_EQ(TextoExibicao(TipoCampo::Texto, QStringLiteral("11987654321")), QStringLiteral("11987654321"));
    EXPECT_EQ(TextoExibicao(TipoCampo::Texto, QVariant(), FormatoTelefone()), QString());
}

}  // namespace
