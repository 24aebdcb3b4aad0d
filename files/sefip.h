// The SEFIP file: the record builders over plain values (testable without a
// database), the readers of the file's stored procedures and the run that
// walks the ticked establishments and writes "SEFIP.RE".
//
// Records: 00 (the person responsible), then per establishment in the order
// of its inscription type and inscription 10 and 12 and its workers (30,
// each followed by its 32), last 90. With collection code 115 the workers
// follow record 12 and an establishment without any worker record leaves no
// trace; with 150, 155 and 211 records 10 and 12 are always written and the
// workers come under one record 20 per service taker or work site.
#pragma once

#include "layout_registro.h"
#include "moeda.h"
#include "resultado_arquivo.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zorv::sefip {

// Items of "Folha de Pagamento" (their number goes to the procedures).
enum Folha {
    SomenteSalario = 0,
    SalarioPrimeiraParcela = 1,
    SalarioSegundaParcela = 2,
    SomentePrimeiraParcela = 3,
    SomenteSegundaParcela = 4,
    DeclaracaoInss13 = 5,
};

// What the screen's controls say.
struct Opcoes {
    int ano = 0;
    int mes = 0;
    int codigoRecolhimento = 115;  // 115, 150, 155, 211
    bool declaraFgtsPrevidencia = false;
    int folha = SomenteSalario;
    bool fgtsEmAtraso = false;
    QDate dataFgts;
    bool gpsEmAtraso = false;
    QDate dataGps;
    int alteraCnae = 0;     // 0 "P", 1 "A", 2 "N", 3 "S"
    int origemEvento = 0;   // 0 Não, 1 Eventos, 2 Patrocínio, 3 Evento e Patrocínio
    Moeda evento, ruralPF, ruralPJ;
    Moeda compensacao;
    QString compensacaoInicio, compensacaoFim;  // "mm/yyyy"
    Moeda cooperativas, outrasEntidadesAnterior, ruralPFAnterior, ruralPJAnterior, eventoAnterior;
    // The working month of the program (its year and month enter the
    // computed compensation); the competence when not set.
    QDate movimento;
    QString cnpjFornecedor;

    bool primeirasTresFolhas() const { return folha <= SalarioSegundaParcela; }
};

// ---- Rows of the procedures ---------------------------------------------

struct Responsavel {  // FO_SP_SEFIP_00
    QString cpf, nome, contato, endereco, numero, complemento, bairro, cep, municipio, estado, fone, email;
};

struct Estabelecimento {  // FO_SP_SEFIP_10
    QString tipoInscricao, cnpj, nome, endereco, numero, complemento, bairro, cep, municipio, estado, fone, cnae;
    int tipoTributo = 0;
    Moeda percRat;
    QString tipoFgts;  // empty when null
    QString codFpas, codTerceiros, codGps;
    Moeda percFilantropia;
    Moeda salarioFamilia, salarioMaternidade;
};

struct Complemento {  // FO_SP_SEFIP_12 and the computed compensation
    QString cnpj;
    bool regimeCompensacaoCalculada = false;  // FEDTIPOTRIBUTACAO 5
    Moeda somaBaseCompensacao;                // the sum the 17 % applies to
};

struct Tomador {  // FO_SP_SEFIP_20
    QString cnpj, tipo, inscricao, nome, endereco, numero, complemento, bairro, cep, municipio, estado, codGps;
    Moeda salarioFamilia, retencao;
    int departamento = 0;
};

struct Bases {
    Moeda b010, b011, b019, b043, b049, b062, b063, b064, b065, b066, b501, b509, b909, b910, b916, b919;
};

struct Trabalhador {  // FO_SP_SEFIP_30
    int id = 0;
    QString pis;
    QDate admissao;
    QString categoria;  // two digits
    QString nome, matricula, ctps, serie;
    QDate nascimento;
    QString cbo;
    QString ocorrencia;  // FUNVEM
    int condicao = 101;  // FO_SP_CONDICAO
    QDate condicaoInicio, condicaoFim;
    Bases bases;
};

struct Movimento {  // FO_SP_SEFIP_32
    QString pis;
    QDate admissao;
    QString categoria, nome, motivo;
    int condicao = 101;
    QDate demissao, transferencia, afastamento, retorno;
};

// Where the worker records of an establishment stand: the establishment's
// inscription (fields 2 and 3 of its record 10) and the service taker's.
struct Inscricoes {
    QString tipo, inscricao;
    QString tipoTomador = QStringLiteral(" ");
    QString inscricaoTomador = QString(14, QLatin1Char(' '));
};

// ---- Record builders ----------------------------------------------------

// The condition of FO_SP_CONDICAO in the file's two-character scheme:
// 101 "01", 108 "08", 110 "11", a leave reason 2..7 "02".."07", any other
// code its last two digits.
QString CondicaoDoisDigitos(int condicao);

QString Registro00(const Responsavel& r, const Opcoes& o);
QString Registro10(const Estabelecimento& e, const Opcoes& o, bool enderecoAlterado);
QString Registro12(const Complemento& c, const Opcoes& o);
QString Registro20(const Tomador& t, const Opcoes& o);
QString Registro90();
// Nothing when the worker is not declared.
std::optional<QString> Registro30(const Trabalhador& t, const Opcoes& o, const Inscricoes& i);
// Whether the worker's movements are declared after his record 30.
bool DeclaraMovimentos(const Trabalhador& t);
// The worker's records 32 (none, one, or two with a return).
std::vector<QString> Registros32(const Movimento& m, const Opcoes& o, const Inscricoes& i);

// ---- Readers (throw ErroBanco) ------------------------------------------

Responsavel LeResponsavel(QSqlDatabase db, int responsavel);
Estabelecimento LeEstabelecimento(QSqlDatabase db, int filial, const Opcoes& o);
Complemento LeComplemento(QSqlDatabase db, int filial, const Opcoes& o);
std::vector<Tomador> LeTomadores(QSqlDatabase db, int filial, const Opcoes& o);
// `departamento` -1: the whole establishment (departments of code 115).
std::vector<Trabalhador> LeTrabalhadores(QSqlDatabase db, int filial, const Opcoes& o, int departamento);
std::optional<Movimento> LeMovimento(QSqlDatabase db, int funcionario, const Opcoes& o);
// The movements of every worker of an establishment who is not simply
// active in the month, by employee, in one statement (the rows
// FO_SP_SEFIP_32 gives each of them).
std::unordered_map<int, Movimento> LeMovimentos(QSqlDatabase db, int filial, const Opcoes& o);

// ---- The run --------------------------------------------------------------

struct Pedido {
    Opcoes opcoes;
    int responsavel = 0;
    // Ticked establishments in the order of the file (inscription type, then
    // inscription), with the answer to the address-change question.
    struct Filial {
        int id = 0;
        bool enderecoAlterado = false;
    };
    std::vector<Filial> filiais;
    QString caminho;  // the file to write
};

// Gerado, SemMovimento (no worker declared), Erro or Cancelado.
struct Resultado : ResultadoArquivo {
    qint64 linhas = 0;
    int trabalhadores = 0;
};

// (done, total, text): done and total count establishments x 100, with the
// workers of the current one in between; the text names the establishment.
using Progresso = std::function<void(int feito, int total, const QString& texto)>;

// Builds the file; the file appears only when the run ends with Gerado.
// Shows nothing: the caller reports the result (MostraResultado).
Resultado GeraArquivo(QSqlDatabase db, const Pedido& pedido, const Progresso& progresso = {},
                      const std::atomic<bool>* cancelar = nullptr);

// The messages of a result (MostraResultadoArquivo); returns the status
// bar's text.
QString MostraResultado(const Resultado& r);

}  // namespace zorv::sefip
