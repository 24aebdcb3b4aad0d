// The frame every event generator shares. A generator turns one registry row
// of one company into one event of the pass's component and records it as a
// row of FO_ES_RET_LOTE_RETORNO for the manager to show:
//
//   TGeraS1010 g;
//   g.fIdEmpresa = ...; g.feSocialComp = &componente; g.fConexao = banco;
//   g.fidretLote = lote; g.fidretRegistro = idRubrica; g.fSequencia = ++seq;
//   if (g.GeraRegistro()) ++eventosNoLote;
//
// A generator serves one row and is discarded. GeraRegistro gives true when
// the event is in the component and counts toward the batch; false when
// there is nothing to send now: the row was not found, the event was
// scheduled for a later day, or it failed. resultado() tells which.
//
// A registry value the event cannot carry (an empty or unknown code, a
// missing date) fails only that event: it leaves the component, its row is
// recorded ER with the message of DadoInvalido, which names the column and
// where the clerk fixes it, and the same line goes to the "esocial" log. A
// database failure records nothing: the company is left to the next pass.
// Every query runs bound on the pass's attachment.
#pragma once

#include "classe_lote.h"
#include "configuracao_envio.h"
#include "consultas_preparadas.h"
#include "conversao_esocial.h"
#include "evento_tabela.h"
#include "grupos_esocial.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace zorv::esocial {

class TeSocialComp;
class TeSocialEvento;

// The maker's data a generator falls back on when its pass gives none
// (empty: S-1000 then fails with the keys to fill). Tests set their own.
DadosSoftwareHouse& SoftwareHouseESocial();

// A registry value the event cannot carry.
class ErroDadoEvento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Dado inválido para o evento S-1000: EMPRESAS.ESOCIAL_ISE_DTVENC = ''",
// followed by " - " + LOCAL + ": " + NOME_USUARIO when the column has a
// rule row in LOG_ES_CAMPOS. Reads the rule on `db`; without it the bare text.
QString DadoInvalido(QSqlDatabase db, const QString& classe, const QString& tabela, const QString& coluna,
                     const QString& valor);

// The event header: ideEvento and ideEmpregador of the company, and its code
// prefix. The employer is the head office (ID_EMPRESA_MATRIZ), the lowest
// establishment id only when the company names none.
class TCabecalhoSocial {
public:
    int fIdEmpresa = 0;
    QSqlDatabase fConexao;
    TIdeEvento fIdeEvento;
    TIdeEmpregador fIdeEmpregador;
    TpTpAmb fAmbiente = TpTpAmb::taProducaoRestrita;
    QString fPrefixo;

    // False when the company has no establishment. Throws ErroBanco.
    bool GeraRegistro();
    // The code a table event sends for a row code: the prefix and the
    // trimmed code.
    std::string Codigo(const QVariant& codigo) const;
};

// What became of a generator's row.
enum class ResultadoGeracao {
    NaoEncontrado,  // no row to send
    Gerado,         // in the component, counting toward the batch
    Agendado,       // recorded GI/GA for a later day, not in the batch
    Falhou          // left out; see erro()
};

// How a generator's row is scheduled.
enum class AgendaEvento {
    Nunca,        // EN at once
    DesdeFase3,   // GI/GA from phase 3 on, EN at once below
    Sempre        // GI/GA in every phase
};

class TGeradorEvento {
public:
    // `classe`: the event name as recorded, "S1010".
    explicit TGeradorEvento(QString classe);
    virtual ~TGeradorEvento();
    TGeradorEvento(const TGeradorEvento&) = delete;
    TGeradorEvento& operator=(const TGeradorEvento&) = delete;

    int fIdEmpresa = 0;
    QDate fMovimento;    // month of novaValidade; reference month of the worker events
    QDate fMovInicial;   // month of iniValid of the table events
    TeSocialComp* feSocialComp = nullptr;
    QSqlDatabase fConexao;
    TModoLancamento fStatusLancamento = TModoLancamento::mlInclusao;
    TpTpAmb ftipoAmbiente = TpTpAmb::taProducaoRestrita;
    int fSequencia = 0;
    TCabecalhoSocial CabecalhoSocial;
    int fidretLote = 0;
    int fidretRegistro = 0;
    int fidlogtabela = 0;
    int fTpProcesso = 0;
    bool fEHAgendamento = false;
    Relogio fHoje = relogioDoSistema();

    bool GeraRegistro();

    ResultadoGeracao resultado() const { return resultado_; }
    // The failure's text (a data error's message, a database error).
    const QString& erro() const { return erro_; }
    // True when the failure was the database's: nothing was recorded.
    bool falhaDeBanco() const { return falhaBanco_; }
    // The row recorded for the event (0 when none).
    int idRetorno() const { return idRetorno_; }
    const QString& classe() const { return classe_; }

protected:
    // The row recorded for the event.
    struct LinhaEvento {
        QString tabela;
        QString campo;
        int idCampo = 0;
        int idItem = 0;
        AgendaEvento agenda = AgendaEvento::Nunca;
        QDate base;  // the schedule's base date; invalid: today
    };

    // The event's own work: reads the row (false when there is none), adds
    // and fills the event through Evento(), fills Linha(). Throws ErroDadoEvento
    // for a value the event cannot carry, ErroBanco for the database.
    virtual bool Monta() = 0;
    // The environment the header takes (S-1000 forces one to remove an employer).
    virtual TpTpAmb AmbienteDoCabecalho() const { return ftipoAmbiente; }
    // Scheduled as an alteration (GA) rather than an inclusion (GI).
    virtual bool AgendaComoAlteracao() const { return fStatusLancamento == TModoLancamento::mlAlteracao; }

    TeSocialComp& Componente();
    // The event just added to the component; it leaves the component when
    // the generator fails or schedules it.
    void Criado(TeSocialEvento& evento) { evento_ = &evento; }
    // Criado, and the event's sequence, mode and header groups.
    void Prepara(TeSocialEventoTabela& e) {
        Criado(e);
        e.Sequencial = fSequencia;
        e.ModoLancamento = fStatusLancamento;
        e.ideEvento = CabecalhoSocial.fIdeEvento;
        e.ideEmpregador = CabecalhoSocial.fIdeEmpregador;
    }
    // The same for a worker event: an original (not a rectification).
    template <class Evento>
    void PreparaTrabalhador(Evento& e) {
        Criado(e);
        e.Sequencial = fSequencia;
        static_cast<TIdeEvento&>(e.IdeEvento) = CabecalhoSocial.fIdeEvento;
        if constexpr (std::is_base_of_v<TIdeEvento2, decltype(e.IdeEvento)>)
            e.IdeEvento.indRetif = tpIndRetificacao::ireOriginal;
        e.IdeEmpregador = CabecalhoSocial.fIdeEmpregador;
    }
    LinhaEvento& Linha() { return linha_; }
    // The law's last day to send the event (invalid: none known).
    void LimiteAgenda(const QDate& dia) { limiteAgenda_ = dia; }

    // A bound query on the pass's attachment, positioned before its first
    // row; prepared once per batch when the pass keeps a cache.
    ConsultaPreparada Consulta(const QString& sql, const QVariantMap& valores);

    // Converted code of an element the event must carry: an empty value or
    // one that matches no entry of the table is a data error.
    template <class E>
    E Codigo(E (*conversor)(std::string_view, bool&), const QVariant& valor, const QString& tabela,
             const QString& coluna) {
        // A null number reads as "0": it is empty all the same; but an
        // unticked check box of the rules ("Marca") is a "0" the event takes.
        const std::string texto = !valor.isNull()                 ? valor.toString().trimmed().toStdString()
                                  : EhMarca(tabela, coluna) ? std::string("0")
                                                            : std::string();
        bool ok = false;
        const E r = conversor(texto, ok);
        if (texto.empty() || !ok) Invalido(tabela, coluna, valor);
        return r;
    }
    // Whether the rules mark the column a check box (its null is 0).
    bool EhMarca(const QString& tabela, const QString& coluna);
    // A date the event must carry; null is a data error.
    DataHora Data(const QVariant& valor, const QString& tabela, const QString& coluna);
    // Raises the data error of the column.
    [[noreturn]] void Invalido(const QString& tabela, const QString& coluna, const QVariant& valor);
    // Invalido as a function, for the group builders.
    using FuncaoErroDado = std::function<void(const QString& tabela, const QString& coluna, const QVariant& valor)>;
    FuncaoErroDado ErroDeDado() {
        return [this](const QString& tabela, const QString& coluna, const QVariant& valor) {
            Invalido(tabela, coluna, valor);
        };
    }

    // "yyyy-mm".
    static std::string Mes(const QDate& d);
    static DataHora ParaDataHora(const QDate& d);
    static std::string Texto(const QVariant& v) { return v.toString().toStdString(); }
    static std::string Digitos(const QVariant& v);

private:
    void Descarta();
    // A failure that records nothing: logged, the event out of the batch.
    void Falha(const QString& texto, bool banco);
    void RegistraErro(const QString& mensagem, qint64 limite);
    int LinhaAgendada();

    QString classe_;
    LinhaEvento linha_;
    QDate limiteAgenda_;
    TeSocialEvento* evento_ = nullptr;
    ResultadoGeracao resultado_ = ResultadoGeracao::NaoEncontrado;
    QString erro_;
    bool falhaBanco_ = false;
    int idRetorno_ = 0;
};

// The pending-data check of a company recorded as the pseudo-event "S0000":
// nothing is sent. fStatus "OK" when nothing was pending, otherwise the row
// is ER and holds the company back.
class TGeraS0000 {
public:
    int fIdEmpresa = 0;
    int fSequencia = 0;
    int fidretLote = 0;
    int fidretRegistro = 0;
    int fidlogtabela = 0;
    QString fStatus;
    // Why the company is held back (the row's message when ER).
    QString fMotivo;
    QSqlDatabase fConexao;
    Relogio fHoje = relogioDoSistema();

    // Swallows every error; the row's id, -1 when it failed.
    int GeraRegistro();
};

}  // namespace zorv::esocial
