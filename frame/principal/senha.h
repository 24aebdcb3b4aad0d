// Login passwords as stored in UCTABUSERS.UCPASSWORD: PBKDF2-HMAC-SHA256
// with a random salt, kept with its iteration count so that the count can
// grow later without invalidating stored passwords:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
#pragma once

#include <QString>

namespace zorv {

// Iterations used for new passwords.
inline constexpr int kIteracoesSenha = 100000;

// A new stored form of `senha` (fresh salt every call).
QString GeraHashSenha(const QString& senha, int iteracoes = kIteracoesSenha);
// True when `senha` matches the stored form. Anything not in the format
// above (an empty column, text from another tool) never matches.
bool ConfereSenha(const QString& senha, const QString& armazenado);

}  // namespace zorv
