// The salary-credit remittance to the employer's bank (CNAB 240): one file
// header, one batch of salary credits to current accounts, one segment A
// per credit, the batch trailer and the file trailer.
//
// TCnab240 only lays out fields: the caller fills the public fields, calls
// Header_Gerar, Lote_Gerar, then Segmento_A_Gerar once per credit (after
// adding the credit to fCredito_ValorTotal) and finally Exportar, which adds
// both trailers and writes the file. It reads no database.
//
// Account and agency numbers and amounts are digit strings and 64-bit cents,
// never cut: a number longer than its field makes the record's builder fail
// (ErroRegistro with the record's message and the reason), since a credit
// to a shortened account would go to someone else.
#pragma once

#include "layout_registro.h"
#include "moeda.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace zorv {

class TCnab240 {
public:
    // Company and bank (file header and batch header).
    QString fBanco_Codigo;        // compensation code, digits
    QString fBanco_Nome;
    int fEmpresa_Tipo = 2;        // 1 CPF, 2 CNPJ, 9 other
    QString fEmpresa_CnpjCpf;     // digits
    QString fEmpresa_Convenio;
    QString fEmpresa_Agencia;     // digits
    QString fEmpresa_AgenciaDV;
    QString fEmpresa_Conta;       // digits
    QString fEmpresa_ContaDV;
    QString fEmpresa_AgeCtaDV;
    QString fEmpresa_Nome;
    int fHeader_Sequencia = 1;
    // Address (batch header).
    QString fEmpresa_Cidade;
    QString fEmpresa_Estado;
    QString fEmpresa_Logradouro;
    QString fEmpresa_Cep;         // any punctuation: its digits are written
    QString fEmpresa_Log_Numero;  // its digits are written
    QString fEmpresa_Log_Comple;
    // Payee and credit (segment A).
    int fSeq_A_Registro = 0;      // segments written since the file header
    QString fFavor_Banco;         // digits
    QString fFavor_Agencia;       // digits
    QString fFavor_AgenciaDV;
    QString fFavor_Conta;         // digits
    QString fFavor_ContaDV;
    QString fFavor_AgeCtaDV;
    QString fFavor_Nome;
    QString fCredito_NossoNro;
    QString fCredito_SeuNro;
    QString fCredito_Data;        // ddmmyyyy
    Moeda fCredito_Valor;
    int64_t fCredito_ValorTotal = 0;  // cents; the caller adds each credit

    // The clock of the file header (tests set a fixed one).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

    // Each appends one record; on failure throws ErroRegistro (the record's
    // message, then the reason on a second line) and appends nothing.
    void Header_Gerar();
    void Lote_Gerar();
    void Segmento_A_Gerar();
    void Lote_Trailer();
    void Header_Trailer();

    // Appends records 5 and 9 and writes the file (Windows-1252, CR LF);
    // then tells the user where it is. A failed save shows "Não foi possível
    // exportar arquivo." and returns false, leaving an older file of the same
    // name as it was. A trailer builder's failure throws ErroRegistro and
    // writes nothing. The lines are released either way.
    bool Exportar(const QString& nomeArquivo);

    const QStringList& linhas() const { return linhas_; }

private:
    // The company's and bank's values the file header and the batch header share.
    void DefineEmpresa(ValoresRegistro& v) const;

    QStringList linhas_;
};

namespace cnab240 {

// An account text split into number and check digit: with no "-" its last
// character is taken once more as the check digit; the number is the digits
// of the text without its last two characters, the check digit its last
// character. "123456" and "12345-6" give 12345 and 6, "1234-56" 1234 and 6.
struct Conta {
    QString numero;  // digits, possibly empty
    QString dv;
};
Conta SeparaConta(const QString& texto);

}  // namespace cnab240

}  // namespace zorv
