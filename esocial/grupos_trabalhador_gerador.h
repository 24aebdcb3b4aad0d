// The worker and contract groups of the worker events, filled from one
// employee's row of FO_FUNCIONARIOS, the employee's dependants and the
// histories in force. The admission (S-2200), the registration-data change
// (S-2205) and the contract change (S-2206) fill their groups through this one
// builder, so an employee is described the same way by all three:
//
//   QSqlQuery q = Consulta("select * from fo_funcionarios where id_funcionario = :p_funcionario", ...);
//   if (!q.next()) return false;
//   TGruposTrabalhador grupos(fConexao, q.record(), CabecalhoSocial,
//                             [this](const QString& t, const QString& c, const QVariant& v) { Invalido(t, c, v); });
//   grupos.GeraTrabalhador(e.Trabalhador);
//   grupos.GeraDocumentos(e.Trabalhador.Documentos);
//   ...
//   grupos.GeraInfoContrato(e.Vinculo.InfoContrato, mesDeReferencia);
//
// Where the events differ the caller chooses: the RG issuer's form
// (FormaOrgaoRG) and the month the contract is read in (the admission's
// reference month, or the change date's month for S-2206).
//
// Every builder sets each flag of the group it fills: a flag of a new model
// object starts at "S". A value the event must carry and cannot (an empty or
// unknown code, a missing required date) goes to the data-error callback,
// which must throw (the generator's Invalido); the event then fails alone.
// The look-ups run bound on the attachment given, never on the screens'
// connection; a database failure throws ErroBanco.
#pragma once

#include "gerador_evento.h"
#include "grupos_trabalhador.h"
#include "grupos_vinculo.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::esocial {

// How RG / orgaoEmissor joins the issuer (RG_OEM2, its first 17 characters)
// and its state (FUNOEM).
enum class FormaOrgaoRG {
    Espaco,  // admission: "SSP PR", the whole trimmed
    Hifen    // registration change: "SSP-PR", not trimmed
};

class TGruposTrabalhador {
public:
    // Raises the event's data error for a table, column and value; must
    // throw (ErroDadoEvento).
    using ErroDado = std::function<void(const QString& tabela, const QString& coluna, const QVariant& valor)>;

    // `funcionario`: the employee's whole row (select * from fo_funcionarios).
    // `cabecalho`: the event's header, for the company's code prefix.
    TGruposTrabalhador(QSqlDatabase conexao, QSqlRecord funcionario, const TCabecalhoSocial& cabecalho,
                       ErroDado erro);
    // The builder of an employee read by its id alone (the pass lists the
    // employees of the company's establishments); none when there is no
    // such employee. Throws ErroBanco.
    static std::optional<TGruposTrabalhador> DoFuncionario(QSqlDatabase conexao, int idFuncionario,
                                                          const TCabecalhoSocial& cabecalho, ErroDado erro);

    // A column of the employee's row (null when the row has no such column).
    QVariant Valor(const char* coluna) const;
    int IdFuncionario() const;
    QDate Admissao() const;  // FUNADM

    // --- the worker (trabalhador / dadosTrabalhador)

    // cpfTrab, nisTrab, nmTrab, sexo, racaCor, estCiv, grauInstr, indPriEmpr,
    // nascimento, aposentadoria ("N") and contato. cpfTrab is written only by
    // the admission's form; the registration change sends it in ideTrabalhador.
    void GeraTrabalhador(TTrabalhador& t);
    // CTPS, RG, RNE and CNH; each written only when its number is filled.
    void GeraDocumentos(TDocumentos& d, FormaOrgaoRG forma = FormaOrgaoRG::Espaco);
    // The Brazilian address.
    void GeraEndereco(TEndereco& e);
    // The disability flags from the one code FUNDEF; infoCota always "N".
    void GeraInfoDeficiencia(TInfoDeficiencia& d);
    // One item per row of FO_FUNCIONARIOS_DEP (replaces the list).
    void GeraDependentes(TDependenteCollection& lista);

    // --- the bond and the contract

    // The part of infoCeletista the admission and the contract change share:
    // tpRegJor, natAtividade, dtBase and cnpjSindCategProf (the union's; an
    // employee without a union gets dtBase 1 and no CNPJ, so the writers leave
    // infoCeletista out). The admission adds dtAdm, tpAdmissao, indAdmissao
    // and FGTS itself.
    void GeraInfoCeletista(TInfoCeletista& c);

    // The whole contract as in force in the month of `referencia` (read at
    // its last day): the pieces below in this order.
    void GeraInfoContrato(TInfoContrato& c, const QDate& referencia);
    // The whole contract as in force on the day `dia` itself (the contract
    // change): every history, the salary too, read at that day.
    void GeraInfoContratoNoDia(TInfoContrato& c, const QDate& dia);
    // codCargo (the company prefix and the function in force; empty without
    // one) and codCateg (FUNCAT, 101 when it is not a number).
    void GeraCargoCategoria(TInfoContrato& c, const QDate& referencia);
    // vrSalFx: the salary in force at the end of the later of the reference
    // month and the admission month (a month before the admission has no
    // salary row yet); undSalFixo per hour when FUNPAG is "5", else per month.
    void GeraRemuneracao(TRemuneracao& r, const QDate& referencia);
    // tpContr; dtTerm and clauAssec only for a fixed term.
    void GeraDuracao(TDuracao& d);
    // localTrabGeral: the establishment's inscription when the department in
    // force has DEPPRI 115, otherwise the department's own (DEPTIP 2, a works
    // site, is sent as CNO). Left empty without a department in force.
    void GeraLocalTrabalho(TLocalTrabalho& l, const QDate& referencia);
    // The schedule grade in force: whole weekly hours, kind of working day,
    // its description, part time and the grade's days ordered by DIA. Left
    // at its defaults (no hours, no days) without a grade in force.
    void GeraHorContratual(THorContratual& h, const QDate& referencia);

    // --- rules shared with the callers

    // racaCor of FUNCOR: 1 -> 5, 2 -> 1, 4 -> 2, 6 -> 4, 8 -> 3, else 6.
    static int fRacaCor(const QVariant& funcor);
    // estCiv of FUNCIV: 2 -> 2, 3 -> 5, 4 -> 3, 6 -> 4, else 1.
    static int fEstadoCivil(const QVariant& funciv);
    // fonePrinc: the phone's digits when there are 8 to 13 of them, else
    // empty (the element is left out).
    static std::string FonePrincipal(const QVariant& funfon);
    // The digits of a registration number (FUNMAT may hold letters and
    // dashes) as a number; `semDigitos` when it has none or they do not fit.
    static int ItemDaMatricula(const QVariant& funmat, int semDigitos);
    // The last day of the month of `d`.
    static QDate FimDoMes(const QDate& d);

private:
    // The day the histories are read at for `referencia`: the month's last
    // day, or the day itself for GeraInfoContratoNoDia.
    QDate Vigencia(const QDate& referencia) const { return noDia_ ? referencia : FimDoMes(referencia); }
    bool noDia_ = false;

    // `guardado`: the value as stored, for the message, when `valor` was
    // reshaped from it.
    template <class E>
    E Codigo(E (*conversor)(std::string_view, bool&), const QVariant& valor, const QString& tabela,
             const QString& coluna, const QVariant& guardado = QVariant());
    DataHora Data(const QVariant& valor, const QString& tabela, const QString& coluna);
    // Optional date: the zero date when null.
    static DataHora DataOuZero(const QVariant& valor);
    [[noreturn]] void Invalido(const QString& tabela, const QString& coluna, const QVariant& valor);
    QString Texto(const char* coluna) const;

    QSqlDatabase conexao_;
    QSqlRecord funcionario_;
    const TCabecalhoSocial& cabecalho_;
    ErroDado erro_;
};

}  // namespace zorv::esocial
