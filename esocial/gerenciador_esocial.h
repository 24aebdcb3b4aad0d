// The eSocial manager's logic (the clerk's window onto the engine, in its two
// modes): the companies of one environment with their switches, the event
// rows of the current company with their status texts, the corrections the
// clerk makes on a row, the test-base reset, the registry behind a row, the
// refresh countdown and the service mode. No widget: the screen
// (ui/frm_esocial_carga_inicial.h) shows what this class reads and writes.
//
// Every statement binds its values and runs on the window's connection; the
// passes work on attachments of their own. The screen never sends or
// queries by itself: it stores the switch rows and re-times the
// engine's scheduler through AgendaESocial::Atual() (servicos.h).
#pragma once

#include "classe_lote.h"
#include "servicos.h"
#include "sessao.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace zorv::esocial {

// The two modes of the screen (pProcessoStart).
inline constexpr int kModoCargaInicial = 2;
inline constexpr int kModoEventos = 3;
inline const QString kTituloCargaInicial = QStringLiteral("Gerenciador e-Social - Tabelas iniciais.");
inline const QString kTituloEventos =
    QStringLiteral("Gerenciador e-Social - Eventos não periódicos e periódicos.");

// A send or query requested by the manager starts this long after.
inline constexpr int kPedidoPassagemMs = 5000;
// The send after a test-base reset.
inline constexpr int kEnvioAposZerarMs = 1000;
// Rows the event list reads at a time.
inline constexpr int kLinhasPorBusca = 30;

inline const QString kAvisoTemProtocolo =
    QStringLiteral("Já foi enviado e tem protocolo, escolha opção baixar erros.");
inline const QString kAvisoSemProtocolo = QStringLiteral("Precisa ter o protocolo, escolha opção Reprocessar/Reenviar.");
inline const QString kPerguntaReprocessar = QStringLiteral("Reprocessar evento?");
inline const QString kPerguntaDuplicidade = QStringLiteral("Alterar de duplicidade para processada?");
inline const QString kPerguntaEnviarHoje = QStringLiteral("Confirma enviar imediato?");
inline const QString kPerguntaZerar = QStringLiteral("Confirma zerar base ambiente de teste?");
inline const QString kTextoEmpresaForaDoTeste =
    QStringLiteral("A empresa não está mais no ambiente de teste; nada foi apagado.");

// One company of the list.
struct EmpresaGerenciador {
    int id = 0;
    QString nome;     // cod_emp " - " nome
    QDate dataInicial;
    QString empNome;  // the bare name, the sort key
    int cargaInicial = 0;
    int ambiente = 0;
    int idCertificado = 0;
    QString cnpjCpf;  // the head office
    int idFilial = 0;
    int codFilial = 0;
    QString nomeFilial;
    int cert = 0;     // CERTIFICADO of its switch row, 0 without one
    bool selecionado = false;
    // "Enviada" / "Não enviada".
    QString cargaInicialTexto() const;
};

// A company's switch row (FO_ES_ENVIO).
struct EnvioEmpresa {
    int id = 0;
    int idEmpresa = 0;
    int idFilial = 0;
    QString status;
    int processo = 0;
    QString evento;
    int certificado = 0;
};

enum class FiltroLotes { Todos, SomenteErros, Agendamento };

int TentativasSemResposta(const QString& status, const QString& protocolo, const QString& descricao);
// Whether the row's DESCRICAO holds a failed query of its batch (envio_lote.h).
bool FalhaDeConsulta(const QString& status, const QString& descricao);

// One event row of the company joined to its batch (the XML columns are
// read by the viewer on demand).
struct LinhaLote {
    QString ordem;  // the status's sort group
    int idLote = 0;
    int codResposta = 0;
    QString descResposta;
    QDateTime dhRecepcao;
    QString protocoloEnvio;
    int idEmpresa = 0;
    QString idEvento;
    QString tabela;
    QString campo;
    int idCampo = 0;
    int idItem = 0;
    QString status;
    QDateTime dhProtocolo;
    int codigo = 0;
    QString descricao;
    int codOcorrencia = 0;
    QString descOcorrencia;
    int sequencia = 0;
    QString classe;
    int id = 0;  // ID_FO_ES_RET_LOTE_RETORNO
    QDateTime dhRetorno;
    QDate agendaDt;
    QString statusDes;
    bool temProtocolo() const { return !protocoloEnvio.trimmed().isEmpty(); }
    // The send failed after these tries (0: it did not); `descricao` says why.
    int tentativasSemResposta() const { return TentativasSemResposta(status, protocoloEnvio, descricao); }
    // The last query of its batch failed; `descricao` says why.
    bool falhaDeConsulta() const { return FalhaDeConsulta(status, descricao); }
};

// The batch's answer as a row shows it: a row refused (ER) in a batch the
// government received never reads the batch's success.
QString RespostaDaLinha(const QString& status, int codResposta, const QString& descResposta);
// The status text and the sort group of an event row. A row still EN,
// without a protocol, whose DESCRICAO (`descricao`) holds a failed send
// (envio_lote.h) reads "Falha no envio (N tentativas)"; one whose query
// failed, "Falha na consulta do retorno".
QString DescricaoStatus(const QString& status, const QString& protocolo, const QString& descricao = {});
QString OrdemStatus(const QString& status);

// The picture of the status column.
enum class IconeLote { Nenhum, Processado, Erro, Agendado, Aguardando, Esperando };
// A failed send (as above) shows the error's picture.
IconeLote IconeDaLinha(const QString& status, const QString& protocolo, const QString& descricao = {});
// The tries of a failed send of the row (0: none), as above.
int TentativasSemResposta(const QString& status, const QString& protocolo, const QString& descricao);
// "Agendado p/" in red while the date lies after today.
inline bool AgendadoNoFuturo(const QDate& agenda, const QDate& hoje) { return agenda.isValid() && agenda > hoje; }

// The statements of the lists (pure).
QString SqlEmpresasGerenciador(bool oficial);
QString SqlLotes(FiltroLotes filtro);
// The same list for a company with few rows, read from its own batches.
QString SqlLotesDaEmpresa(FiltroLotes filtro);
// Up to this many event rows a company's list is read by company.
inline constexpr int kLimiteLeituraPorEmpresa = 5000;

// The labels of the refresh: "Atualizar tela em: 00:ss" + "s " and the next
// engine run from the timers' hhmm tags, after the failure of the last send
// or query pass when one failed.
QString TextoContagem(int segundos);
QString TextoProximaExecucao(int tagEnvio, int tagConsulta, const QString& falhaEnvio = {},
                             const QString& falhaConsulta = {});
// The detail text of a row confirmation.
QString TextoDetalheLinha(const LinhaLote& l);

// The manager's question: the window caption, the warning icon, `titulo` as
// the instruction over `texto`, "Sim" and "Não" with "Não" as default; true
// only for "Sim".
bool Confirmar(const QString& caption, const QString& titulo, const QString& texto);

// The refresh countdown: one tick a second; every vTimeTag + 1 ticks the
// lists refresh, the company list at the first refresh and then every
// third one.
class ContagemAtualizacao {
public:
    int vTimeTag = 20;
    int tag = 20;          // the countdown (at vTimeTag the next tick refreshes)
    int tagAtualizacoes = 5;

    struct Passo {
        bool atualiza = false;
        bool recarregaEmpresas = false;
        QString texto;  // the countdown label's new text (empty at a refresh)
    };
    Passo tick();
    // The refresh happens at the next tick.
    void forca() { tag = vTimeTag; }
    // The next refresh reloads the company list.
    void forcaEmpresas() { tagAtualizacoes = 3; }
};

// Where a row's registry opens: the screen, its parameters and extras.
struct CadastroEvento {
    QString tela;
    ParametrosTela p;
    QVariantMap extras;
};

class GerenciadorESocial {
public:
    GerenciadorESocial(Sessao sessao, int processoStart);

    Sessao sessao;  // the window's connection, company and working month
    int pProcessoStart;
    bool ambienteTeste;  // "Ambiente de teste" chosen
    Relogio hoje = relogioDoSistema();
    // The window caption (the confirmations' caption).
    QString titulo() const { return pProcessoStart == kModoEventos ? kTituloEventos : kTituloCargaInicial; }
    // The row confirmations; Confirmar by default.
    std::function<bool(const QString& titulo, const QString& texto)> confirmar;

    // The message line.
    QString mensagem = QStringLiteral("Mensagem");

    // ---- companies and switches
    QList<EmpresaGerenciador> empresas;
    int atual = -1;  // the current company's line
    bool empresasAbertas = false;
    QList<EnvioEmpresa> envios;
    bool enviosAbertos = false;

    const EmpresaGerenciador* empresaAtual() const;
    int empresaAtualId() const;
    int linhaDaEmpresa(int id) const;
    // The PROCESSO of a switch row stored now.
    int processoEnvio() const;
    // The company's switch row: the first one of its id.
    const EnvioEmpresa* envioDaEmpresa(int idEmpresa) const;

    bool AbrirEmpresas();
    bool AbrirEnvio();
    bool SalvarEnvio(int linha);
    void MarcaTodas(bool marca);
    // Stores every company's switch and asks for a send pass in 5 s.
    void Enviar();
    // Asks for a query pass in 5 s when the event list has rows.
    void Consultar();
    // The line of the first active company whose name or code holds the
    // text; -1 when none. Errors are ignored.
    int PesquisaEmpresa(const QString& texto);

    // ---- event list
    FiltroLotes filtro = FiltroLotes::Todos;
    QList<LinhaLote> lotes;
    int linhaLote = -1;
    bool lotesAbertos = false;
    // Reads the first rows (with `reabrir`, or when closed) or as many as
    // were read (a refresh), staying on the same row when it still exists.
    bool AbrirLotes(bool reabrir);
    // Reads the next rows; false at the end.
    bool BuscarMais();
    bool haMais() const { return haMais_; }
    const LinhaLote* loteAtual() const;

    // ---- corrections (each on the current row; true when it changed it)
    bool BaixaErroSelecionado();
    bool BaixarTodosErros();
    bool Reprocessar();
    bool BaixarEReenviar();
    bool DuplicidadeParaProcessado();
    bool EnviarAgendamentoHoje();
    // The test-base reset of the current company, after "Sim": the passes
    // paused, then in one transaction the company's environment read again
    // and locked (anything but the test one refuses with
    // kTextoEmpresaForaDoTeste), its batches deleted and its switch row set
    // to ZE/S9999. "Não" or no company touches neither the data nor the
    // scheduler.
    bool ZeraBaseTeste();
    // Set by the reset: the next refresh reloads the company list.
    bool recarregarEmpresas = false;

    // ---- registry behind a row
    std::optional<CadastroEvento> CadastroDaLinha(const LinhaLote& l);
    // Opens it on the session; errors show in an "Erro" box.
    void AbrirCadastroEvento(const LinhaLote& l, QWidget* dono);

    // ---- service mode
    QByteArray segredo;  // the support secret, given by the program
    bool modoServico = false;
    // True when `digitado` is today's code: the mode toggles and the
    // engine's timers stop.
    bool ConfereCodigoServico(const QString& digitado);

private:
    bool lerLotes(int primeira, int quantas, QList<LinhaLote>& destino);
    void fechaEmpresas();
    bool confirma(const QString& titulo, const QString& texto);
    // Runs a correction's statements in one transaction; an error shows
    // in an "Erro" box and changes nothing.
    bool corrige(const std::function<void(QSqlDatabase)>& trabalho);
    void insereEnvio(QSqlDatabase db, int empresa, const QString& status, int processo, const QString& evento);

    bool haMais_ = false;
};

// The engine's timers as the manager touches them (no scheduler: nothing).
void DesarmaTimersESocial();
void ArmaEnvioESocial(int ms);
void ArmaConsultaESocial(int ms);

}  // namespace zorv::esocial
