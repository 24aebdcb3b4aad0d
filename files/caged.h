// The CAGED file: the record builders over plain values (testable without
// a database), the readers of the file's stored procedures and the run that
// writes "CGED" + year + ".M" + month: record A (the declaring office and
// the totals), then per ticked establishment with movements in the month
// its record B and one record C per admission or dismissal by name, last
// record Z (the accountant).
#pragma once

#include "layout_registro.h"
#include "moeda.h"
#include "resultado_arquivo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace zorv::caged {

// "CGED2018.M03".
QString NomeArquivo(int ano, int mes);

// What the screen's controls say.
struct Opcoes {
    int ano = 0;
    int mes = 0;
    // " Dados cadastrais ": 1 "Nada a atualizar", 2 "Atualização de dados
    // cadastrais", 3 "Encerramento de atividade".
    int alteracao = 1;
    bool primeiraDeclaracao = false;  // " Primeira declaração da empresa "
};

struct Contador {  // FO_SP_CAGED_A
    QString cpf, nome, endereco, numero, complemento, bairro, cep, estado, fone, email, docEscritorio, nomeEscritorio;
};

struct Estabelecimento {  // FO_SP_CAGED_B
    QString cnpj, nome, endereco, numero, complemento, bairro, cep, estado, fone, email, cnf, porte;
    int primeiroDia = 0;
};

struct Movimento {  // one row of FO_SP_CAGED_C
    QString cnpj, pis, nome, grauInstrucao, cartTrab, cartSerie, cor, deficienciaTipo, estado, cpf, cep, cbo;
    QDate nascimento, admissao;
    int sexo = 1;        // 1 male, 2 female
    int deficiente = 2;  // 1 yes, 2 no
    Moeda salario;
    Moeda horasSemanais;
    QString tipoMotivo;  // movement type, two characters
    int diaDesligamento = 0;
    QString exameNumero, exameCnpj, exameUf, exameCrm;
    QDate exameData;
};

// ---- Record builders ----------------------------------------------------

// "2" when the inscription's digits number 12 (a CEI), else "1".
QString TipoInscricao(const QString& inscricao);
QString RegistroA(int sequencia, const Contador& c, const Opcoes& o, int registrosB, int registrosC);
QString RegistroB(int sequencia, const Estabelecimento& e, const Opcoes& o);
QString RegistroC(int sequencia, const Movimento& m);
QString RegistroZ(const Contador& c);
// Every line but the record Z carries its 1-based position at 17-21.
void NumeraLinhas(QStringList& linhas);

// ---- Readers (throw ErroBanco) ------------------------------------------

Contador LeContador(QSqlDatabase db, int contador);
Estabelecimento LeEstabelecimento(QSqlDatabase db, int filial, int ano, int mes);
std::vector<Movimento> LeMovimentos(QSqlDatabase db, int filial, int ano, int mes);

// ---- The run --------------------------------------------------------------

struct Pedido {
    Opcoes opcoes;
    int contador = 0;          // CONTABILISTAS; 0: none (refused: SemContador)
    std::vector<int> filiais;  // ticked establishments, in the grid's order (by name)
    QString caminho;           // the file to write
};

// Gerado, SemSelecao, SemContador, Erro or Cancelado.
struct Resultado : ResultadoArquivo {
    int registrosB = 0;
    int registrosC = 0;
};

// (done, total, text): one step per establishment; the text names it.
using Progresso = std::function<void(int feito, int total, const QString& texto)>;

// Builds the file; it appears only when the run ends with Gerado. Shows
// nothing: the caller reports the result (MostraResultado).
Resultado GeraArquivo(QSqlDatabase db, const Pedido& pedido, const Progresso& progresso = {},
                      const std::atomic<bool>* cancelar = nullptr);

// The messages of a result (MostraResultadoArquivo); returns the status
// bar's text.
QString MostraResultado(const Resultado& r);

}  // namespace zorv::caged
