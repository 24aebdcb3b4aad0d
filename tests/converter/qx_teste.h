// Staging databases for the converter tests, built from the contract script
// qx_importacao.sql with the script runner and a few rows.
#pragma once

#include "executor_script.h"
#include "teste_base.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace zorv::teste {

// The establishments of the fixture, by letter:
//   A CNPJ 11222333000181, long name, avenue, mapped municipality, FPAS 515,
//     PERFPA "20,00", a new accountant, a responsible person whose CPF the
//     template already holds (the sample company's);
//   B CPF 12345678909, "RUA X", unmapped municipality, FPAS "X5", a new
//     responsible person (CPF 987.654.321-00);
//   C only the CEI 123456789012, no municipality, nobody linked;
//   D the sample company's CNPJ, masked (a branch of the template);
//   E no inscription at all; F the masked empty CPF and CEI.
inline QString sqlEstabelecimento(char letra) {
    switch (letra) {
    case 'A':
        return QStringLiteral(
            "INSERT INTO G_ESTABELECIMENTO (ID, NOME, CNPJ, CLASSTRIB, NATJURID, PONTOELETRO, FPAS, PERFPA, "
            "CODTERCEIROS, PERTER, COD_GPS, FAP, CNAEPREP, IE, IM, REGCOM_DATA, ENDERECO_LOGRADOURO, ENDERECO_NUMERO, "
            "ENDERECO_COMPLEMENTO, ENDERECO_BAIRRO, ENDERECO_CEP, ENDERECO_FONE, ENDERECO_EMAIL, ENDERECO_MUNICIPIO) "
            "VALUES (1, 'Alfa Comércio de Materiais de Construção Ltda', '11222333000181', '06', '206-2', 1, '515', "
            "'20,00', '0115', '5,80', '2100', '1,5', '4744099', '123456', '998877', DATE '2010-03-15', 'AV BRASIL', "
            "'100', 'Sala 1234567890', 'Jardim Paulistano Sul Extremo', '12345678', ' (11)3333-4444 ', "
            "'alfa@exemplo.com.br', 1);\n"
            "INSERT INTO G_CONTABILISTA (ID, NOME, CPF, CRC, VALIDADECRC, CNPJ, ENDERECO_LOGRADOURO, ENDERECO_NUMERO, "
            "ENDERECO_CEP, ENDERECO_MUNICIPIO) VALUES (1, 'Carla Contadora', '11144477735', 'SP-123456', "
            "DATE '2030-12-31', '11.444.777/0001-61', 'Rua do Contador', 's/n', '01310100', 1);\n"
            "INSERT INTO G_CONTAB_ESTAB (CONTABILISTA, IDESTABELECIMENTO) VALUES (1, 1);\n"
            "INSERT INTO G_RESPONSAVEL_ESTAB (ID, IDESTABELECIMENTO, NOME, CPF, ISSOCIO, ASSINADOC, FUNCAO) "
            "VALUES (1, 1, 'Outro Nome', '52601815906', 1, 0, 'Sócio');\n");
    case 'B':
        return QStringLiteral(
            "INSERT INTO G_ESTABELECIMENTO (ID, NOME, CPF, FPAS, PERFPA, ENDERECO_LOGRADOURO, ENDERECO_NUMERO, "
            "ENDERECO_CEP, ENDERECO_MUNICIPIO) VALUES (2, 'Bruno Produtor Rural', '12345678909', 'X5', 'abc', "
            "'RUA X', '12A', '87654321', 2);\n"
            "INSERT INTO G_RESPONSAVEL_ESTAB (ID, IDESTABELECIMENTO, NOME, CPF, ISSOCIO, ASSINADOC, FUNCAO, EMAIL) "
            "VALUES (2, 2, 'Bruno Responsável', '98765432100', 1, 1, 'Titular', 'bruno@exemplo.com.br');\n");
    case 'C':
        return QStringLiteral(
            "INSERT INTO G_ESTABELECIMENTO (ID, NOME, CEI, FPAS) VALUES (3, 'Construtora Obra Certa', "
            "'123456789012', '507');\n");
    case 'D':
        return QStringLiteral(
            "INSERT INTO G_ESTABELECIMENTO (ID, NOME, CNPJ) VALUES (4, 'Exemplo já importado', "
            "'27.384.615/0001-15');\n");
    case 'E':
        return QStringLiteral("INSERT INTO G_ESTABELECIMENTO (ID, NOME) VALUES (5, 'Estabelecimento Sem Nada');\n");
    case 'F':
        return QStringLiteral(
            "INSERT INTO G_ESTABELECIMENTO (ID, NOME, CPF, CEI) VALUES (6, 'Estabelecimento Mascarado', "
            "'   .   .   -  ', '  .   .     /  ');\n");
    }
    return {};
}

// Creates a staging database at `caminho` with the given establishments,
// their cross-reference rows, two municipalities (1 maps to São Paulo, 2
// to an IBGE code the template lacks) and two model rubrics (the template's
// own id 1 under another name, and a new one, id 5000 code 9001), then the
// rows of `extra`.
inline void criaBancoQx(const QString& caminho, const QString& letras = QStringLiteral("ABCDEF"),
                        const QString& extra = {}) {
    const ParametrosBanco p{caminho.toStdString()};
    ExecutorScript::criarBanco(p);
    ExecutorScript ex(p);
    ex.executarArquivo((pastaFonte() + QStringLiteral("/tests/converter/qx_importacao.sql")).toStdString());
    QString sql = QStringLiteral(
        "INSERT INTO G_MUNICIPIO (ID, NOME, CODIBGE) VALUES (1, 'São Paulo', '3550308');\n"
        "INSERT INTO G_MUNICIPIO (ID, NOME, CODIBGE) VALUES (2, 'Cidade Nova', '9999999');\n"
        "INSERT INTO FO_EVENTOS_CAD_MODELO (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, "
        "PROIAP, PROIRF, PROFGT, TIPO) VALUES (1, 0, 1, 'SALARIO ALTERADO NO QX', 50.00, '01', 'N', 'N', 0, 0, 0, 'C');\n"
        "INSERT INTO FO_EVENTOS_CAD_MODELO (ID_FO_EVENTOS, ID_EMPRESA, PROCOD, PRONOM, PROPCT, PROCDC, PRODEC, PROFER, "
        "PROIAP, PROIRF, PROFGT, TIPO, PROINS, CODRESCISAO) VALUES (5000, 0, 9001, 'RUBRICA QX NOVA', 12.50, '01', 'S', "
        "'S', 11, 11, 11, 'C', 1, 66.10);\n");
    for (QChar l : letras) {
        sql += sqlEstabelecimento(l.toLatin1());
        sql += QStringLiteral(
                   "INSERT INTO RH_INTERMEDIARIA (ID, TABELA_QX, CAMPO_QX, VALOR_CAMPO_QX) VALUES (%1, "
                   "'G_ESTABELECIMENTO', 'ID', %1);\n")
                   .arg(l.toLatin1() - 'A' + 1);
    }
    sql += extra;
    ex.executarTexto(sql.toStdString(), "fixture");
    ex.commit();
}

// A connection file naming `banco` with the embedded engine's credentials.
inline QString gravaFbCon(const QString& pasta, const QString& banco) {
    const QString arquivo = pasta + QStringLiteral("/fb_con.ini");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    f.write(QStringLiteral("[ZEDERARE_CORVANTA]\nDriverName=FIREBIRD\nDatabase=%1\nUser_Name=SYSDBA\nPassword=masterkey\n")
                .arg(banco)
                .toUtf8());
    return arquivo;
}

// The template backup the build makes beside the template database.
inline QString caminhoModeloFbk() {
    QString t = caminhoTemplate();
    return t.left(t.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("corvanta.fbk");
}

}  // namespace zorv::teste
