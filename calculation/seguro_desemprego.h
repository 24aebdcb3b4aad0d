// The unemployment-insurance request file "DESLIGAMENTO_nnnnnn.SD" of a
// dismissed employee: the record builders over plain values, the reader of
// FO_SP_REL_REQUERIMENTO_SD and the run of the termination tab's
// "Gerar arquivo " (SEGUROClick).
#pragma once

#include "layouts_rescisao.h"
#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zorv::seguro {

// "DESLIGAMENTO_000042.SD".
QString NomeArquivo(int idFuncionario);

// One row of FO_SP_REL_REQUERIMENTO_SD.
struct Requerimento {
    QString nome, mae, endereco, complemento, cep, uf, telefone;
    QString pis, ctps, serie, ufSerie, cpf;
    QDate admissao, demissao, nascimento;
    QString sexo, escolaridade;
    int tipoInscricao = 1;  // 1 CNPJ, 2 CEI, 3 CPF
    QString inscricao, cnae, cbo;
    Moeda horasSemanais;
    Moeda salario1, salario2, salario3;  // the 1st, 2nd and 3rd month before
};

QString Registro00(const Requerimento& r);
// `diasIndenizados`: the tab's indemnified-notice days.
QString Registro01(const Requerimento& r, int diasIndenizados);
QString Registro99();
QStringList Linhas(const Requerimento& r, int diasIndenizados);

// The first row for the employee in the working month; nothing for an
// unknown employee. Throws ErroBanco.
std::optional<Requerimento> LeRequerimento(QSqlDatabase db, int ano, int mes, int idFuncionario);

struct Pedido {
    int idFuncionario = 0;
    int ano = 0, mes = 0;  // the working month
    int diasIndenizados = 0;
};

using Resultado = ResultadoArquivo;

// Writes NomeArquivo(id) in `pasta` (the previous file stays as it was when
// anything fails). Shows nothing.
Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const QString& pasta);
// The closing message or the failure, through the message layer.
void MostraResultado(const Resultado& r);
// The whole "Gerar arquivo " run (SEGUROClick): the file in `pasta`
// (created when missing) and its message. True when the file was written.
// `ocupado` (when given) is told true while the file is made and false
// before the message.
bool Executa(QSqlDatabase db, const Pedido& p, const QString& pasta, const std::function<void(bool)>& ocupado = {});

}  // namespace zorv::seguro
