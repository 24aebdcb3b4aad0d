// Brazilian registration numbers and their check digits: CPF (11 digits),
// CNPJ (14), CEI (12) and PIS (11); the edit masks and formats of the
// document-check edit (ui/db_check_doc_edit.h) and the check it runs when
// its value is committed.
#pragma once

#include <QFlags>
#include <QString>

#include <optional>
#include <stdexcept>

namespace zorv {

enum TCheckDocMode { moCPF, moCGC, moCEI, moPIS, moAutoDetect };

enum TCheckDocOption {
    opAllowBlankValue = 0x1,   // a blank value passes
    opAllowInvalidExit = 0x2,  // an invalid number raises no error
    opMaskSave = 0x4,          // the mask's literals are saved with the value
    opUseMask = 0x8,           // the edit mask is used
};
Q_DECLARE_FLAGS(TCheckDocOptions, TCheckDocOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCheckDocOptions)

inline constexpr TCheckDocOptions kTodasOpcoesDoc =
    TCheckDocOptions(opAllowBlankValue | opAllowInvalidExit | opMaskSave | opUseMask);

// The error of an invalid number; carries the kind's message.
class EInvalidCPFCGC : public std::runtime_error {
public:
    explicit EInvalidCPFCGC(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The text without ".", "-", "/" and blanks.
QString DocumentoLimpo(const QString& texto);

// Check digits of a stripped number (length and digits checked too). A
// number made of one repeated digit is never valid.
bool CPFValido(const QString& numero);
bool CNPJValido(const QString& numero);
bool CEIValido(const QString& numero);
bool PISValido(const QString& numero);
bool DocumentoValido(TCheckDocMode modo, const QString& numero);
// The first kind that fits, tried in the order CPF, CNPJ, CEI, PIS.
std::optional<TCheckDocMode> DetectaDocumento(const QString& numero);

// The edit mask: "999\.999\.999\-99;1;_" and the like (";0;" without
// opMaskSave); empty for moAutoDetect or without opUseMask.
QString MascaraDocumento(TCheckDocMode modo, TCheckDocOptions opcoes, QChar branco = QLatin1Char('_'));
// A valid stripped number written in its kind's format: CPF
// 999.999.999-99, CNPJ 99.999.999/9999-99, CEI 99.99999999.9-9, PIS
// 9999999999-9.
QString FormataDocumento(TCheckDocMode modo, const QString& numero);

struct MensagensDocumento {
    QString cpf = QStringLiteral("CPF inválido");
    QString cgc = QStringLiteral("CNPJ inválido");
    QString cei = QStringLiteral("CEI inválido");
    QString pis = QStringLiteral("PIS inválido");
};

struct VerificacaoDocumento {
    bool passa = false;
    bool branco = false;
    std::optional<TCheckDocMode> tipo;  // the detected kind (moAutoDetect)
    QString texto;                      // the text to keep (formatted when detected)
    QString mensagem;                   // the kind's message when it fails
};

// The check run when an edit's value is committed.
VerificacaoDocumento VerificaDocumento(const QString& texto, TCheckDocMode modo, TCheckDocOptions opcoes,
                                       const MensagensDocumento& mensagens = MensagensDocumento());

}  // namespace zorv
