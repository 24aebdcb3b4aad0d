// Reading a RAIS file made by any payroll system (records 1 and 2; the
// others are skipped) into the rows the import screen shows, and dropping
// the rows the clerk does not want. Texts are trimmed; the file is
// Windows-1252.
#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace zorv::rais {

struct EmpresaLida {  // one record 1
    int linha = 0;    // line of the file, from 1
    QString cnpj;     // "00.000.000/0000-00"
    QString razaoSocial, endereco, numero, complemento, bairro;
    QString cep;      // "00000-000"
    QString codMunicipio, nomeMunicipio, uf, ddd, fone, email, cnae, naturezaJuridica;
    QString proprietarios;  // 276 (4)
    QString tipoInscricao;  // 282 (1): "1".."2" as read, above 2 "1"; a non-digit as read
    QString porte, simples, pat;
};

struct FuncionarioLido {  // one record 2, of the company read before it
    int linha = 0;  // line of the file, from 1
    QString cnpj;
    QString categoria = QStringLiteral("01");
    QString pis, nome;
    QString nascimento;  // "dd/mm/yyyy"
    QString nacionalidade, anoChegada, instrucao;
    QString cpf;         // "000.000.000-00"
    QString ctps, serie;
    QString admissao;    // "dd/mm/yyyy"
    QString salario, tipoSalario, cbo, vinculo, codigoDesligamento, dataDesligamento;
    QString cor, deficiente, alvara, sexo, sindicalizado;
};

// The length of every record of the layout.
inline constexpr int kTamanhoRegistro = 551;

class LeituraRais {
public:
    // Replaces the rows by those of the file's text. A record 1 or 2 whose
    // length is not the layout's would be read with its fields out of place:
    // the whole text is refused (false, `erro` naming the line and its
    // length) and the rows stay as they were.
    bool le(const QByteArray& conteudo);
    // The same from a file; false (and `erro`) when it cannot be read,
    // keeping the rows as they were.
    bool leArquivo(const QString& caminho);
    QString erro() const { return erro_; }
    // After a read: the records that share a PIS (the import keeps one
    // employee for them, with the data of the last), in words; empty when
    // none does.
    QString aviso() const { return aviso_; }

    std::vector<EmpresaLida> empresas;
    std::vector<FuncionarioLido> funcionarios;

    // Indices in `funcionarios` of the workers of a company row.
    std::vector<int> funcionariosDa(int empresa) const;
    // "Excluir empresa da importação": the company row and its workers.
    void excluiEmpresa(int empresa);
    // "Excluir funcionário da importação" (an index in `funcionarios`).
    void excluiFuncionario(int indice);

private:
    QString erro_;
    QString aviso_;
};

// The import into EMPRESAS, FILIAIS and FO_FUNCIONARIOS of the company rows
// from `inicio` on: the company by the root of its CNPJ (created when
// none), the establishment by the full CNPJ (created when none), each
// employee by his PIS (moved to the establishment, key kept) or, when the
// record has no PIS, by CPF and birth date among the establishment's
// employees; created when not found.
// A company or establishment to be created from a record without its name
// or CNPJ is refused with kEmpresaIncompleta; an employee record that lacks
// what a new employee needs (or that the database refuses) refuses its
// company with a text naming the record's line, PIS and name.
// Each company is one transaction with its establishment and employees: a
// failure shows its message ("Erro"), keeps nothing of that company and the
// walk goes on. Ends with the list of the companies that failed, if any,
// and "Importação finalizada. Favor conferir e completar as informações.".
inline const QString kEmpresaIncompleta = QStringLiteral("Cadastro da empresa incompleto, não é possível importar");

struct ResultadoImportacao {
    int empresas = 0;      // companies imported
    int funcionarios = 0;  // employees written
    QStringList falhas;    // "CNPJ - name" of the companies not imported
};
using ProgressoImportacao = std::function<void(int feito, int total, const QString& texto)>;
ResultadoImportacao ImportaRais(QSqlDatabase db, const LeituraRais& leitura, int inicio = 0,
                                const ProgressoImportacao& progresso = {});

}  // namespace zorv::rais
