// The RAIS file: the record builders over plain values (testable without a
// database), the readers of the file's stored procedures and the run that
// writes "RAIS" + base year + ".DEC": record 0, then per ticked
// establishment its record 1 and its workers' records 2, last record 9.
#pragma once

#include "layout_registro.h"
#include "moeda.h"
#include "resultado_arquivo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace zorv::rais {

// The base year: the year before the working month's (the RAIS of 2017 is
// written while the payroll works in 2018).
int AnoBase(const QDate& movimento);
// "RAIS" + year + ".DEC".
QString NomeArquivo(int anoBase);

// What the screen's controls say.
struct Opcoes {
    int anoBase = 0;
    QDate dataGeracao;
    bool retificacao = false;
    QDate dataRetificacao;
    QString reciboAnterior;
    QString cnpjVinculado;  // "Cnpj no caso de Cei Vinculado"
    bool negativa = false;  // "Sem funcionários (NEGATIVA)"
    bool encerramento = false;
    QDate dataEncerramento;
    bool contribuicaoCentralizada = false;
    QString cnpjCentralizador;
};

struct Responsavel {  // FO_RAIS_REG0
    QString cpf, nome, logradouro, numero, complemento, bairro, cep, codMunicipio, nomeMunicipio, uf, telefone, email;
    QDate nascimento;
};

struct Estabelecimento {  // FO_RAIS_REG1
    QString cnpj, razaoSocial, logradouro, numero, complemento, bairro, cep, codMunicipio, nomeMunicipio, uf, telefone,
        email, cnae, naturezaJuridica;
    int proprietarios = 0, mesBase = 0, tipoInscricao = 0, porte = 0, simples = 0, pat = 0;
};

struct Afastamento {
    int tipo = -1;  // leave registry code; -1 empty slot
    QDate inicio, fim;
};

// One row of FO_RAIS_REG2. Amounts are whole cents.
struct Trabalhador {
    int id = 0;
    QString pis, nome;
    QDate nascimento;
    QString nacionalidade;
    int anoChegada = 0;  // 0: none
    QString instrucao, cpf, ctps, serie;
    QDate admissao;
    int tipoAdmissao = 0;
    qint64 salario = 0;  // cents
    QString tipoSalario;
    int horasSemanais = 0;
    QString cbo, vinculo, codigoDesligamento;
    QDate desligamento;
    std::array<qint64, 12> meses{};
    qint64 adiantamento13 = 0;
    int mesAdiantamento13 = 0;
    qint64 decimoTerceiro = 0;
    int mesDecimoTerceiro = 0;
    QString cor, tipoDeficiencia;
    int alvara = 0;
    qint64 avisoIndenizado = 0;
    QString sexo;
    std::array<Afastamento, 3> afastamentos{};
    int diasAfastamento = 0;
    qint64 multaRescisao = 0;
    QString cnpjAssociativa, cnpjSindical, cnpjAssistencial, cnpjConfederativa;
    qint64 associativa = 0, sindical = 0, assistencial = 0, confederativa = 0;
    std::array<qint64, 12> horasExtras{};
    int sindicato = -1;  // -1: no union
};

// ---- Record builders ----------------------------------------------------

// The two-character cause of a leave type ("70", "10", "60", "50", "30",
// else two blanks).
QString CausaAfastamento(int tipo);
QString Registro0(int sequencia, const QString& cnpjPrimeiro, const Responsavel& r, const Opcoes& o);
QString Registro1(int sequencia, const Estabelecimento& e, const Opcoes& o);
QString Registro2(int sequencia, const QString& cnpj, const Trabalhador& t);
QString Registro9(int sequencia, const QString& cnpjUltimo, int registros1, int registros2);

// ---- Readers (throw ErroBanco) ------------------------------------------

Responsavel LeResponsavel(QSqlDatabase db, int responsavel);
Estabelecimento LeEstabelecimento(QSqlDatabase db, int filial);
std::vector<Trabalhador> LeTrabalhadores(QSqlDatabase db, int filial, int anoBase);
// Whether any of the establishments has a worker of the base year (reads
// only the first worker of each).
bool TemTrabalhadores(QSqlDatabase db, const std::vector<int>& filiais, int anoBase);

// ---- The run --------------------------------------------------------------

struct Pedido {
    Opcoes opcoes;
    int responsavel = 0;
    std::vector<int> filiais;  // ticked establishments, in the grid's order
    QString caminho;           // the file to write
};

// Gerado, Erro or Cancelado.
struct Resultado : ResultadoArquivo {
    int registros1 = 0;
    int registros2 = 0;
};

// (done, total, text): establishments x 100, with the workers of the
// current one in between; the text names the establishment.
using Progresso = std::function<void(int feito, int total, const QString& texto)>;

// Builds the file; the file appears only when the run ends with Gerado.
// Shows nothing: the caller reports the result (MostraResultado).
Resultado GeraArquivo(QSqlDatabase db, const Pedido& pedido, const Progresso& progresso = {},
                      const std::atomic<bool>* cancelar = nullptr);

// The messages of a result (MostraResultadoArquivo); returns the status
// bar's text.
QString MostraResultado(const Resultado& r);

}  // namespace zorv::rais
