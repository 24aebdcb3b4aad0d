// Check digits of the Brazilian registration numbers the certificate facade
// reads (CNPJ and CPF).
#pragma once

#include <string>
#include <string_view>

namespace zorv::esocial {

// The digits of a text, in order.
std::string SoDigitos(std::string_view texto);

// Whether the text is exactly 14 (CNPJ) or 11 (CPF) digits with right check
// digits. Texts of repeated digits ("00000000000000") have right check digits
// but are no registration number, and are refused.
bool CNPJValido(std::string_view cnpj);
bool CPFValido(std::string_view cpf);

// Empty when the CNPJ is valid, else the message "CNPJ inválido". Dots,
// hyphens, slashes and blanks are ignored.
std::string ValidarCNPJ(std::string_view cnpj);

}  // namespace zorv::esocial
