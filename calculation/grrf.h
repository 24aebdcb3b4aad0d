// "GRRF.RE", the file the FGTS termination guide is issued from: the record
// builders over plain values (tested without a database), the reader of the
// establishment, company and employee data and the run the termination tab
// starts with "Arquivo GRRF" (BtnGRRFClick).
#pragma once

#include "controle_rescisao.h"
#include "layouts_rescisao.h"
#include "moeda.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zorv::grrf {

inline const QString kNomeArquivo = QStringLiteral("GRRF.RE");

// What the data row gives: establishment, company, responsible person and
// the employee with his function in force and the termination's FGTS bases.
struct Dados {
    QString filNome, filInscricao, filEndereco, filNumero, filBairro, filCidade, filUf, filCep, filFpas, filFone,
        filEmail;
    QString responsavel;
    QString cnae;
    int tributacao = 0;  // the company's federal taxation kind
    QString nome, pis, cpf, ctps, serie, sexo, escolaridade, cbo;
    QString categoria;  // two digits
    QDate admissao, nascimento;
    Moeda horasSemanais;
    Moeda remMesAnterior;   // the termination row's previous month's remuneration
    Moeda remMesRescisao;   // event 926
    Moeda avisoIndenizado;  // event 927
};

// What the termination tab says.
struct Rescisao {
    int motivoOficial = 0;  // 0: none
    TipoAviso aviso = TipoAviso::Indenizado;
    QDate dataAviso;
    QDate afastamento;
    Moeda saldoFgts;
    QDate recolhimento;  // the FGTS collection date of the dialog
};

// "1" when the inscription has 14 digits (a CNPJ), else "2".
QString TipoInscricao(const QString& inscricao);
// The withdrawal code by official reason: 2 and 3 "01 ", 6 "04 ", 33 "07 ",
// any other three blanks.
QString CodigoSaque(int motivoOficial);

QString Registro00(const Dados& d, const QDate& recolhimento);
QString Registro10(const Dados& d);
QString Registro40(const Dados& d, const Rescisao& r);
QString Registro90();
// The four lines in their order.
QStringList Linhas(const Dados& d, const Rescisao& r);

// ---- Database --------------------------------------------------------------

// The official reason of a termination reason of the tab (0 when it has none).
int MotivoOficial(QSqlDatabase db, int motivo);
// The data row of the employee in the working month; nothing when the
// employee does not exist. Throws ErroBanco.
std::optional<Dados> LeDados(QSqlDatabase db, int idFuncionario, int ano, int mes);

// ---- The run -----------------------------------------------------------------

struct Pedido {
    int idFuncionario = 0;
    int ano = 0, mes = 0;  // the working month
    int motivo = 0;        // the reason chosen in the tab
    TipoAviso aviso = TipoAviso::Indenizado;
    QDate dataAviso, afastamento, pagamento;
    Moeda saldoFgts;
    QDate recolhimento;  // from the dialog
};

// The check made before the dialog opens: the message that stops the run,
// none when it may go on.
std::optional<QString> Verifica(const Pedido& p);

// A departure from 03/2024 on collects its FGTS by the FGTS Digital's guide,
// issued from the eSocial: the GRRF is no longer taken for it. The warning
// asked before such a file is written ("Não" writes nothing).
bool RescisaoFgtsDigital(const QDate& afastamento);
QString TextoAvisoFgtsDigital(const QDate& afastamento);
// The same warning asked before the GRFC guide prints ("Não" prints
// nothing).
QString TextoAvisoFgtsDigitalGrfc(const QDate& afastamento);

using Resultado = ResultadoArquivo;

// Reads the data and writes the file `caminho` (the previous file stays as
// it was when anything fails). Shows nothing.
Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const QString& caminho);
// The closing message or the error, through the message layer.
void MostraResultado(const Resultado& r);

// Asks the FGTS collection date, proposing the termination's payment date;
// nothing when the clerk leaves ("&Sair").
using PerguntaRecolhimento = std::function<std::optional<QDate>(const QDate& proposta)>;

// The whole "Arquivo GRRF" run: the departure check (an "Aviso" box), the
// FGTS Digital's warning for a departure from 03/2024, the date asked, the file kNomeArquivo in `pasta` (created when missing) and
// the closing message or the error. `ocupado` (when given) is told true
// while the file is made and false before the message. True when the file
// was written.
bool Executa(QSqlDatabase db, Pedido p, const QString& pasta, const PerguntaRecolhimento& pergunta,
             const std::function<void(bool)>& ocupado = {});

}  // namespace zorv::grrf
