// The persons responsible for the statutory files (FO_RESP_ARQUIVOS) taken
// from a company's responsible persons and partners (RESPONSAVEIS_SOCIOS):
// one person is registered once for the files, whichever role (SEFIP,
// eSocial...) she takes first.
#pragma once

#include <QSqlDatabase>
#include <QString>

namespace zorv {

// The column of FO_RESP_ARQUIVOS that marks the role `papel` ("SEFIP",
// "RAIS", "DIRF" or "ESOCIAL", in any case), from that closed list: the
// statements splice it in. Throws ErroBanco for any other text.
QString ColunaDoPapelDeArquivos(const QString& papel);

// The files' responsible person with the CPF's digits of `cpf` (the oldest
// when there are several); 0 when none or `cpf` has no digits. Throws
// ErroBanco.
int ResponsavelDeArquivosPorCpf(QSqlDatabase db, const QString& cpf);

// The files' responsible person who is the company's responsible person
// `responsavel` (RESPONSAVEIS_SOCIOS): the one with the same CPF digits, or a
// new one from that person's data; marked with the role `papel` ("SEFIP",
// "ESOCIAL", "RAIS" or "DIRF"). Inside the caller's transaction; throws
// ErroBanco.
int ResponsavelDeArquivosDoSocio(QSqlDatabase db, int responsavel, const QString& papel);

// Gives the files' responsible person `id` the role `papel`. Inside the
// caller's transaction; throws ErroBanco.
void DaPapelAoResponsavelDeArquivos(QSqlDatabase db, int id, const QString& papel);

}  // namespace zorv
