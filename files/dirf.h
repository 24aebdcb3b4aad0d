// The DIRF file: the "|"-delimited lines over plain values (testable without
// a database), the readers of the file's stored procedures and the run that
// writes "DIRF" + reference year + ".TXT" for the whole company (its head
// office declares every establishment of its CNPJ root): header,
// RESPO, DECPJ or DECPF, then for code 0561 and then 0588 an IDREC line and
// per beneficiary (CPF) its BPFDEC line with its value lines, last FIMDirf.
// The run also gathers each declared beneficiary's income statement.
#pragma once

#include "moeda.h"
#include "resultado_arquivo.h"

#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace zorv::dirf {

// Index 1..12 the months, 13 the 13th salary (0 unused); whole cents.
using Valores = std::array<qint64, 14>;

// The value lines in the order the file writes them.
inline const QStringList kLinhasValores{QStringLiteral("RTRT"),  QStringLiteral("RTPO"),  QStringLiteral("RTPP"),
                                        QStringLiteral("RTDP"),  QStringLiteral("RTPA"),  QStringLiteral("RTIRF"),
                                        QStringLiteral("RIDAC"), QStringLiteral("RIIRP"), QStringLiteral("RIAP")};

// "DIRF2018.TXT".
QString NomeArquivo(const QString& anoReferencia);

// The last calendar year the Receita received a DIRF for: from 01/01/2025
// the withholdings go by the eSocial and the EFD-Reinf alone (IN RFB
// 2.043/2021 art. 3 § 1, as IN RFB 2.181/2024 wrote it), so the DIRF of
// 2024, delivered in February 2025, was the last.
inline constexpr int kUltimoAnoCalendarioDirf = 2024;
// Whether the Receita no longer takes a DIRF of that calendar year.
inline bool AnoSemDirf(int anoCalendario) { return anoCalendario > kUltimoAnoCalendarioDirf; }
// The warning asked before such a file is written ("Não" writes nothing).
QString TextoAvisoDirfExtinta(int anoCalendario);

struct Opcoes {
    QString anoReferencia;   // the edits' texts
    QString anoCalendario;
    int regime = 0;          // 0 "No mês seguinte", 1 "Dentro do mês"
    bool todos = false;      // "Gerar arquivo de todos os funcionários ..."
    bool informe = false;    // "Imprimir Informe de Rendimentos ao gerar arquivo"
    bool retificadora = false;
    QString recibo;          // "Nº do recibo"
    // The calendar year as a number (1900 when the text is not one).
    int calendario() const;
};

struct Responsavel {  // FO_DIRF_RESPO
    QString cpf, nome, telefone, email;
};
struct Declarante {  // FO_DIRF_DECPJ
    QString cnpj, razaoSocial, cpfResponsavel;
    int tipoInscricao = 0;
};
struct Beneficiario {  // a row of FO_DIRF_BPFDEC
    int id = 0;
    QString cpf, nome;
    bool repetiu = false;
};
struct LinhaValores {  // a row of FO_DIRF_REGISTROS
    QString codigo;
    Valores v{};
    Moeda totalRendimento, totalIr;
};
struct Pensionista {  // a row of FO_DIRF_INFPA
    QString cpf, nome, dependencia;
    QDate nascimento;
};

// ---- Lines --------------------------------------------------------------

// The digits of the cents without leading zeros (123450 for 1,234.50);
// empty for 0.
QString CampoValor(qint64 centavos);
QString LinhaCabecalho(const Opcoes& o);
QString LinhaResponsavel(const Responsavel& r);
QString LinhaDeclarante(const Declarante& d);
QString LinhaIdrec(int codigo);
QString LinhaBeneficiario(const QString& cpf, const QString& nome);
// RIDAC writes 12 value fields, the others 13.
QString LinhaValor(const QString& codigo, const Valores& v);
QString LinhaPensionista(const Pensionista& p);
inline QString LinhaFim() { return QStringLiteral("FIMDirf|"); }

// The income statement's variables (campo_31 ... campo_81, cnpj,
// nome_empresarial, cpf, nome_beneficiario).
struct Informe {
    QMap<QString, QString> variaveis;
};
Informe MontaInforme(const Declarante& d, const Beneficiario& b, const Responsavel& r,
                     const QMap<QString, Valores>& acumulados);

// ---- Readers (throw ErroBanco) ------------------------------------------

Responsavel LeResponsavel(QSqlDatabase db, int responsavel);
Declarante LeDeclarante(QSqlDatabase db, int filial);
std::vector<Beneficiario> LeBeneficiarios(QSqlDatabase db, int filial, int ano, int codigo, int regime);
std::vector<LinhaValores> LeValores(QSqlDatabase db, int funcionario, int ano, int codigo, int regime);
std::vector<Pensionista> LePensionistas(QSqlDatabase db, int funcionario);

// ---- The run --------------------------------------------------------------

struct Pedido {
    Opcoes opcoes;
    int responsavel = 0;
    int filial = 0;  // any establishment of the company declared
    QString caminho;
};

// Gerado, Erro or Cancelado.
struct Resultado : ResultadoArquivo {
    int beneficiarios = 0;          // BPFDEC lines written
    std::vector<Informe> informes;  // with Opcoes::informe
};

// (done, total, text): beneficiaries of both passes.
using Progresso = std::function<void(int feito, int total, const QString& texto)>;

// Builds the file; it appears only when the run ends with Gerado. Shows
// nothing: the caller reports the result (MostraResultado).
Resultado GeraArquivo(QSqlDatabase db, const Pedido& pedido, const Progresso& progresso = {},
                      const std::atomic<bool>* cancelar = nullptr);

// The messages of a result (MostraResultadoArquivo); returns the status
// bar's text.
QString MostraResultado(const Resultado& r);

}  // namespace zorv::dirf
