#include "envio_etapas.h"

#include "banco.h"
#include "consultas_preparadas.h"
#include "configuracao_envio.h"
#include "contexto_passagem.h"
#include "esocial_comp.h"
#include "gera_s1000.h"
#include "gera_s1005.h"
#include "gera_s1010.h"
#include "gera_s1020.h"
#include "gera_s1030.h"
#include "gera_s1050.h"
#include "gera_s2190.h"
#include "gera_s2200.h"
#include "gera_s2205.h"
#include "gera_s2206.h"
#include "log_esocial.h"
#include "log_folha.h"
#include "pendencias_esocial.h"
#include "rotinas.h"

#include <QSqlQuery>
#include <QStringList>

#include <exception>
#include <utility>

namespace zorv::esocial {

namespace {

const QString kEtapa = QStringLiteral("envio");
const QString kFuncionario = QStringLiteral("ID_FUNCIONARIO");
// eSocial event identifiers have 36 characters; the last five are the sequence.
constexpr int kTamanhoIdEvento = 36;
// Rubrics calculated from this day on go to the rubric table.
const QDate kInicioRubricas(2018, 4, 1);

bool Em(const QString& codigo, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (codigo == QLatin1String(c)) return true;
    return false;
}

void LogInfo(int empresa, const QString& mensagem) {
    qCInfo(lcESocial).noquote() << QStringLiteral("Empresa %1, %2: %3").arg(empresa).arg(kEtapa, mensagem);
}

QString Categorias() {
    QStringList c;
    for (int cat : kCategoriasAdmissao) c << QStringLiteral("'%1'").arg(cat);
    return c.join(QStringLiteral(", "));
}

// Rows of the table stages: the key of each registry row, ordered by the
// query, with the employee whose history names it (only rows of active
// employees count).
const QString kLinhasS1005 = QStringLiteral(
    "select id_filial from filiais where (coalesce(ativa, 0) = 1) and id_empresa = ? order by cod_filial");
const QString kLinhasObras = QStringLiteral(
    "select d.id_departamentos, fd.id_funcionario from fo_departamentos d "
    "  join fo_f_departamento fd on fd.id_departamento = d.id_departamentos "
    " where d.id_empresa = ? and d.deppri = 155 order by d.depcod, d.id_departamentos");
const QString kLinhasS1010 = QStringLiteral(
    "select r.id_fo_eventos from fo_eventos r "
    " where r.id_empresa = ? and (trim(r.tipo) in ('C', 'D') or coalesce(r.cod_nat_rubrica, 1) <> 0) "
    "   and exists (select 1 from fo_eventos_calculados c where c.id_fo_eventos = r.id_fo_eventos and c.data >= ?) "
    " order by r.procod");
const QString kLinhasS1020 = QStringLiteral(
    "select l.id_lotacao_tributaria, fd.id_funcionario from fo_lotacao_tributaria l "
    "  join fo_departamentos d on d.id_lotacao_tributaria = l.id_lotacao_tributaria "
    "  join fo_f_departamento fd on fd.id_departamento = d.id_departamentos "
    " where l.id_empresa = ? order by l.id_lotacao_tributaria");
const QString kLinhasS1030 = QStringLiteral(
    "select f.carcod, ff.id_funcionario from fo_funcoes f "
    "  join fo_f_funcao ff on ff.carcod = f.carcod "
    " where f.id_empresa = ? order by f.carcod");
const QString kLinhasS1050 = QStringLiteral(
    "select h.id_fo_horario, fg.id_funcionario from fo_horario h "
    "  join fo_horario_dias hd on hd.id_fo_horario = h.id_fo_horario "
    "  join fo_f_horario_grade fg on fg.id_horario_grade = hd.id_fo_horario_grade "
    " where h.id_empresa = ? order by h.id_fo_horario");

template <class G>
std::function<std::unique_ptr<TGeradorEvento>()> Gerador() {
    return [] { return std::make_unique<G>(); };
}

// The statuses of a stage's rows read at once for the stage, forgotten at
// its end.
class StatusDaEtapa {
public:
    StatusDaEtapa(LotesEnvio& lotes, std::initializer_list<QString> classes, const QString& campo, int empresa)
        : lotes_(lotes) {
        for (const QString& classe : classes) lotes_.inicioEtapa(classe, campo, empresa);
    }
    ~StatusDaEtapa() { lotes_.fimEtapas(); }
    StatusDaEtapa(const StatusDaEtapa&) = delete;
    StatusDaEtapa& operator=(const StatusDaEtapa&) = delete;

private:
    LotesEnvio& lotes_;
};

}  // namespace

EtapasEnvioESocial::EtapasEnvioESocial(ContextoPassagem& passagem, const EmpresaPassagem& empresa)
    : passagem_(passagem),
      empresa_(empresa),
      db_(passagem.banco()),
      hoje_([&passagem] { return passagem.hoje(); }),
      lotes_(passagem.banco(), hoje_) {
    pTipoProcesso = empresa.fase > 0 ? empresa.fase : 1;
    pMovESocial = empresa.dataInicial;
    vDateAtivo = empresa.dataAtivo.isValid() ? empresa.dataAtivo : DataAtivo(empresa, passagem.sessao().movimento);
    pAmbiente = empresa.tpAmb;
}

EtapasEnvioESocial::~EtapasEnvioESocial() = default;

bool EtapasEnvioESocial::parar() const { return passagem_.pararPedido(); }

void EtapasEnvioESocial::Executa() {
    const int id = empresa_.id;
    if (!pValidaLotes(id)) {
        LogInfo(id, QStringLiteral("há evento rejeitado (ou a verificação dos lotes falhou); a empresa fica de fora "
                                   "até que o evento seja baixado no gerenciador"));
        return;
    }

    if (empresa_.status == QLatin1String("ZE")) {
        if (empresa_.evento == QLatin1String("S9999")) pGerarS1000(id, true);
        return;
    }
    if (empresa_.status != QLatin1String("AB")) return;

    StatusRegistro pendencias = lotes_.pStatusRegistro(QStringLiteral("S0000"), QStringLiteral("ID_EMPRESA"), id, id);
    if (pendencias.codigo == QLatin1String("FF")) {
        QString motivo;
        const std::optional<QString> r = pPendenciasDados(id, &motivo);
        if (!r) return;  // logged by the check; the next pass runs it again
        pGerarS0000(id, id, *r == QLatin1String("OK"), motivo);
        pendencias = lotes_.pStatusRegistro(QStringLiteral("S0000"), QStringLiteral("ID_EMPRESA"), id, id);
    }
    if (pendencias.codigo != QLatin1String("OK") || parar()) return;

    if (!pGerarS1000(id, false) || parar()) return;
    if (!pGerarS1005(id) || parar()) return;
    pGerarS1005Obras(id);
    const bool s1010 = pGerarS1010(id);
    const bool s1020 = pGerarS1020(id);
    const bool s1030 = pGerarS1030(id);
    const bool s1050 = pGerarS1050(id);
    if (parar()) return;

    if (pTipoProcesso > 2) {
        pGerarS2190(id);
        pGerarS2200(id);
        pGerarS220x(id);
        return;
    }
    if (!(s1010 && s1020 && s1030 && s1050)) return;
    // The initial load of phase 2 is the tables; phase 1 adds the admissions.
    if (pTipoProcesso == 2 || (pGerarS2200(id) && !parar())) fimCargaInicial(id);
}

bool EtapasEnvioESocial::pValidaLotes(int empresa) {
    const bool ok = lotes_.pValidaLotes(empresa);
    psequencia = lotes_.sequencia();
    return ok;
}

void EtapasEnvioESocial::fimCargaInicial(int empresa) {
    const bool ok = EmTransacaoCurta(db_, empresa, kEtapa, [&] {
        executarPreparada(db_, QStringLiteral("update fo_es_envio set status = 'OK' where id_empresa = ?"), {empresa});
        executarPreparada(db_, QStringLiteral("update empresas set esocial_carga_inicial = 1 where id_empresa = ?"), {empresa});
    });
    if (ok) LogInfo(empresa, QStringLiteral("carga inicial concluída (fase %1)").arg(pTipoProcesso));
}

// --- pending data

std::optional<QString> EtapasEnvioESocial::pPendenciasDados(int empresa, QString* motivo) {
    try {
        AnalisePendencias analise(db_);
        analise.hoje = hoje_;
        analise.pastaSchemas = passagem_.componente().Configuracoes().Arquivos().PathSchemas();
        const QString origem = passagem_.ambiente().configuracao.origemSchemas;
        if (!origem.isEmpty()) analise.origemSchemas = origem.toStdString();
        return StatusPendenciasEnvio(analise, empresa, motivo);
    } catch (const std::exception& e) {
        LogESocial(empresa, QStringLiteral("pendências"), QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

void EtapasEnvioESocial::pGerarS0000(int empresaLote, int empresa, bool semPendencias, const QString& motivo) {
    const int lote = lotes_.pNovoLote(empresaLote, -1);
    if (lote <= 0) {
        LogESocial(empresa, QStringLiteral("pendências"), QStringLiteral("não foi possível abrir o lote."));
        return;
    }
    TGeraS0000 g;
    g.fConexao = db_;
    g.fHoje = hoje_;
    g.fIdEmpresa = empresa;
    g.fSequencia = 0;
    g.fidretLote = lote;
    g.fidretRegistro = lote;
    g.fidlogtabela = 0;
    g.fStatus = semPendencias ? QStringLiteral("OK") : QStringLiteral("ER");
    g.fMotivo = motivo;
    g.GeraRegistro();
    if (!semPendencias)
        LogInfo(empresa, QStringLiteral("há pendências de cadastro; a empresa fica de fora até que sejam corrigidas "
                                        "e o registro S0000 seja baixado no gerenciador") +
                             (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
}

// --- the stage algorithm

bool EtapasEnvioESocial::vencido(const StatusRegistro& s) const { return s.data.isValid() && s.data <= hoje_(); }

bool EtapasEnvioESocial::envia(int empresa, int lote, int grupo) {
    return passagem_.pEnviarLote(empresa, lote, grupo, psequencia);
}

void EtapasEnvioESocial::enviaAberto(const Etapa& e, int, LoteAberto& aberto) {
    if (aberto.eventos <= 0) return;
    enfileira(aberto.lote, e.grupo, true);
    aberto = {};
}

void EtapasEnvioESocial::enfileira(int lote, int grupo, bool pausa) { pendentes_.push_back({lote, grupo, pausa}); }

void EtapasEnvioESocial::enviaPendentes(int empresa) {
    const std::vector<EnvioPendente> pendentes = std::exchange(pendentes_, {});
    for (const EnvioPendente& p : pendentes) {
        envia(empresa, p.lote, p.grupo);
        if (p.pausa) passagem_.Espera(kPausaEntreLotesMs);
    }
}

void EtapasEnvioESocial::prepara(TGeradorEvento& g, const Etapa&, int empresa, int lote, int chave,
                                   int idLog) const {
    g.feSocialComp = &passagem_.componente();
    g.fConexao = db_;
    g.fHoje = hoje_;
    g.fIdEmpresa = empresa;
    g.ftipoAmbiente = pAmbiente;
    g.fidretLote = lote;
    g.fidretRegistro = chave;
    g.fidlogtabela = idLog > 0 ? idLog : 0;
    g.fMovimento = pMovESocial;
    g.fMovInicial = pMovESocial;
    g.fTpProcesso = pTipoProcesso;
}

void EtapasEnvioESocial::reenviaLinha(int retorno, int lote, int sequencia, std::optional<qint64> limite) {
    // One statement: the row never shows EN in a batch without its sequence.
    if (limite) {
        executarPreparada(db_,
                 QStringLiteral("update fo_es_ret_lote_retorno set status = 'EN', sequencia = ?, "
                                "id_fo_es_ret_lote = ?, id_log_limite = ? where id_fo_es_ret_lote_retorno = ?"),
                 {sequencia, lote, *limite, retorno});
        return;
    }
    // Re-sent under the identifier of its first post: the government keeps
    // what that post carried, so the row keeps the changes it carried then.
    // A change saved since stays pending and goes as an alteration of its
    // own. A row recorded before the limit existed takes the newest change
    // saved before the row was.
    executarPreparada(db_,
             QStringLiteral("update fo_es_ret_lote_retorno r set r.status = 'EN', r.sequencia = ?, "
                            "r.id_fo_es_ret_lote = ?, r.id_log_limite = coalesce(r.id_log_limite, "
                            "(select max(t.id) from log_es_tables t where t.date_time <= r.dh_recepcao), 0) "
                            "where r.id_fo_es_ret_lote_retorno = ?"),
             {sequencia, lote, retorno});
}

int EtapasEnvioESocial::sequenciaRegistrada(int retorno) {
    ConsultaPreparada q = executarPreparada(
        db_, QStringLiteral("select id_evento from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?"),
        {retorno});
    if (!q.next()) return 0;
    const QString id = q.value(0).toString().trimmed();
    if (id.size() != kTamanhoIdEvento) return 0;
    bool ok = false;
    const int n = id.right(5).toInt(&ok);
    return ok ? n : 0;
}

bool EtapasEnvioESocial::linha(const Etapa& e, int empresa, int chave, LoteAberto& aberto, bool& resultado) {
    const StatusRegistro st = lotes_.pStatusRegistro(e.classe, e.campo, chave, empresa);
    QString codigo = st.codigo;
    qint64 idLog = 0;
    if (codigo == QLatin1String("OK") && pTipoProcesso > 2 && !e.tabelaLog.isEmpty()) {
        const qint64 mudanca = pLogPendente(db_, chave, e.tabelaLog);
        if (mudanca > 0) {
            codigo = pTipoLancamento(db_, empresa, chave, mudanca, e.classe, e.tabelaLog);
            idLog = mudanca;
        }
    }
    if (codigo == QLatin1String("EN")) {
        resultado = false;  // waiting for its result
        return true;
    }
    const bool nova = Em(codigo, {"FF", "IN", "AL"});
    const bool agendada = Em(codigo, {"GI", "GA"});
    const bool manual = Em(codigo, {"MI", "MA"});
    if (!nova && !agendada && !manual) return true;
    resultado = false;

    int lote = -1;
    if (nova) {
        lote = lotes_.pNovoLote(empresa, aberto.lote);
    } else if (st.lote > 0 && (manual || vencido(st))) {
        // The events collected so far go first, with their own protocol:
        // the row is taken again after that send.
        if (aberto.eventos > 0) {
            enviaAberto(e, empresa, aberto);
            return false;
        }
        lote = agendada ? lotes_.pNovoLote(empresa, 0) : lotes_.pLoteAberto(empresa, st.lote);
    }
    if (lote <= 0) return true;  // not due yet, or no batch

    // The row itself is sent again; S-2190 builds a new event for a GA or MA row.
    const bool reenvia = !nova && !(e.soInclusaoAgendada && Em(codigo, {"GA", "MA"}));
    int sequencia = reenvia && codigo == QLatin1String("MI") ? sequenciaRegistrada(st.retorno) : 0;
    const bool identificadorRegistrado = sequencia > 0;
    if (sequencia <= 0) sequencia = ++psequencia;
    if (nova) aberto.lote = lote;

    std::unique_ptr<TGeradorEvento> g = e.gerador();
    prepara(*g, e, empresa, lote, chave, static_cast<int>(idLog));
    g->fSequencia = sequencia;
    g->fStatusLancamento = e.exclusao && nova ? TModoLancamento::mlExclusao
                           : Em(codigo, {"AL", "GA", "MA"}) ? TModoLancamento::mlAlteracao
                                                           : TModoLancamento::mlInclusao;
    g->fEHAgendamento = reenvia;
    // The changes that exist before the event is built are the ones it
    // carries; under a recorded identifier, those of its first post.
    std::optional<qint64> limite;
    if (reenvia && !identificadorRegistrado) limite = TClassLote(db_, hoje_).limiteLog();
    if (!g->GeraRegistro()) return true;

    if (!nova) {
        if (reenvia) reenviaLinha(st.retorno, lote, sequencia, limite);
        enfileira(lote, e.grupo, true);
        return true;
    }
    ++aberto.eventos;
    if (e.enviaCadaEvento) {
        enfileira(aberto.lote, e.grupo, false);
        aberto = {};
    } else if (aberto.eventos >= kEventosPorLote) {
        enviaAberto(e, empresa, aberto);
    }
    return true;
}

bool EtapasEnvioESocial::etapa(const Etapa& e, int empresa, const QList<int>& linhas) {
    if (linhas.isEmpty()) return !e.semLinhasFalso;
    bool resultado = true;
    LoteAberto aberto;
    const StatusDaEtapa status(lotes_, {e.classe}, e.campo, empresa);
    try {
        // The rows up to the next send are read and recorded in one
        // transaction, committed before the post: one commit a batch, never
        // one a statement, and none held across a post or a wait.
        qsizetype i = 0;
        while (i < linhas.size()) {
            if (parar()) return false;
            emTransacao(db_, [&] {
                // The look-ups of every row prepared once for the batch.
                ConsultasPreparadas preparadas(db_);
                while (i < linhas.size() && pendentes_.empty() && !parar())
                    if (linha(e, empresa, linhas[i], aberto, resultado)) ++i;
            });
            enviaPendentes(empresa);
        }
        // The rest of the open batch; the stage's own pause follows.
        if (!resultado && aberto.eventos > 0) envia(empresa, aberto.lote, e.grupo);
        aberto = {};
    } catch (const std::exception& erro) {
        // Nothing collected survives a failed stage.
        pendentes_.clear();
        passagem_.componente().Eventos().Clear();
        LogESocial(empresa, kEtapa, QStringLiteral("etapa %1: ").arg(e.classe) + QString::fromUtf8(erro.what()));
        resultado = false;
    }
    if (!e.enviaCadaEvento) passagem_.Espera(kPausaEntreLotesMs);
    return resultado;
}

// --- the row lists

const QSet<int>& EtapasEnvioESocial::ativos() {
    if (!ativos_) {
        QSet<int> s;
        ConsultaPreparada q = executarPreparada(db_,
                               QStringLiteral("select out_id_funcionario from fo_funcionarios_ativos_emp(?, ?, 0, 1)"),
                               {empresa_.id, UltimoDiaMes(vDateAtivo)});
        while (proximaLinha(q)) s.insert(q.value(0).toInt());
        ativos_ = std::move(s);
    }
    return *ativos_;
}

namespace {

// The distinct keys of a query of (key, employee), in the query's order,
// named by an active employee.
QList<int> ChavesDeAtivos(QSqlDatabase db, const QString& sql, int empresa, const QSet<int>& ativos) {
    QList<int> r;
    QSet<int> vistas;
    ConsultaPreparada q = executarPreparada(db, sql, {empresa});
    while (proximaLinha(q)) {
        const int chave = q.value(0).toInt();
        if (vistas.contains(chave) || !ativos.contains(q.value(1).toInt())) continue;
        vistas.insert(chave);
        r << chave;
    }
    return r;
}

QList<int> Chaves(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QList<int> r;
    ConsultaPreparada q = executarPreparada(db, sql, valores);
    while (proximaLinha(q)) r << q.value(0).toInt();
    return r;
}

}  // namespace

QList<int> EtapasEnvioESocial::funcionariosS2200(int empresa) {
    return Chaves(db_,
                  QStringLiteral("select distinct f.id_funcionario, f.funmat "
                                 "  from fo_funcionarios_ativos_emp(?, ?, 0, 1) a "
                                 "  join fo_funcionarios f on f.id_funcionario = a.out_id_funcionario "
                                 " where coalesce(f.esocial_preliminar, 0) = 0 and f.funcat in (%1) "
                                 " order by f.funmat, f.id_funcionario")
                      .arg(Categorias()),
                  {empresa, UltimoDiaMes(vDateAtivo)});
}

QList<int> EtapasEnvioESocial::funcionariosS2190(int empresa) {
    return Chaves(db_,
                  QStringLiteral("select distinct f.id_funcionario, f.funmat "
                                 "  from fo_funcionarios_ativos_emp(?, ?, 0, 1) a "
                                 "  join fo_funcionarios f on f.id_funcionario = a.out_id_funcionario "
                                 " where f.esocial_preliminar = 1 "
                                 " order by f.funmat, f.id_funcionario"),
                  {empresa, UltimoDiaMes(vDateAtivo)});
}

// --- the stages

bool EtapasEnvioESocial::pGerarS1000(int empresa, bool exclusao) {
    try {
        ConsultaPreparada q = executarPreparada(db_, QStringLiteral("select id_empresa from empresas where id_empresa = ?"), {empresa});
        if (!q.next()) return false;
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1000: ") + QString::fromUtf8(erro.what()));
        return false;
    }
    Etapa e;
    e.classe = QStringLiteral("S1000");
    e.campo = QStringLiteral("ID_EMPRESA");
    e.tabelaLog = QStringLiteral("EMPRESAS");
    e.enviaCadaEvento = true;
    e.exclusao = exclusao;
    // The maker's data of the pass's Config.ini, when it has any.
    const DadosSoftwareHouse casa = passagem_.ambiente().configuracao.opcoes.softwareHouse;
    const bool temCasa = !casa.cnpj.empty() || !casa.nmRazao.empty() || !casa.nmCont.empty() ||
                         !casa.telefone.empty() || !casa.email.empty();
    e.gerador = [casa, temCasa] {
        auto g = std::make_unique<TGeraS1000>();
        if (temCasa) g->fSoftwareHouse = casa;
        return std::unique_ptr<TGeradorEvento>(std::move(g));
    };
    return etapa(e, empresa, {empresa});
}

namespace {

std::function<std::unique_ptr<TGeradorEvento>()> GeradorS1005(bool obra) {
    return [obra] {
        auto g = std::make_unique<TGeraS1005>();
        g->fTipoObra = obra;
        return std::unique_ptr<TGeradorEvento>(std::move(g));
    };
}

}  // namespace

bool EtapasEnvioESocial::pGerarS1005(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S1005");
    e.campo = QStringLiteral("ID_FILIAL");
    e.tabelaLog = QStringLiteral("FILIAIS");
    e.semLinhasFalso = true;
    e.gerador = GeradorS1005(false);
    try {
        return etapa(e, empresa, Chaves(db_, kLinhasS1005, {empresa}));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1005: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS1005Obras(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S1005");
    e.campo = QStringLiteral("ID_DEPARTAMENTO");
    e.tabelaLog = QStringLiteral("FO_DEPARTAMENTOS");
    e.semLinhasFalso = true;
    e.gerador = GeradorS1005(true);
    try {
        return etapa(e, empresa, ChavesDeAtivos(db_, kLinhasObras, empresa, ativos()));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1005 (obras): ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS1010(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S1010");
    e.campo = QStringLiteral("ID_FO_EVENTOS");
    e.tabelaLog = QStringLiteral("FO_EVENTOS");
    e.gerador = Gerador<TGeraS1010>();
    try {
        return etapa(e, empresa, Chaves(db_, kLinhasS1010, {empresa, kInicioRubricas}));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1010: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS1020(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S1020");
    e.campo = QStringLiteral("ID_LOTACAO_TRIBUTARIA");
    e.tabelaLog = QStringLiteral("FO_LOTACAO_TRIBUTARIA");
    e.gerador = Gerador<TGeraS1020>();
    try {
        return etapa(e, empresa, ChavesDeAtivos(db_, kLinhasS1020, empresa, ativos()));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1020: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS1030(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S1030");
    e.campo = QStringLiteral("CARCOD");
    e.tabelaLog = QStringLiteral("FO_FUNCOES");
    e.gerador = Gerador<TGeraS1030>();
    try {
        return etapa(e, empresa, ChavesDeAtivos(db_, kLinhasS1030, empresa, ativos()));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1030: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS1050(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S1050");
    e.campo = QStringLiteral("ID_FO_HORARIO");
    e.tabelaLog = QStringLiteral("FO_HORARIO");
    e.gerador = Gerador<TGeraS1050>();
    try {
        return etapa(e, empresa, ChavesDeAtivos(db_, kLinhasS1050, empresa, ativos()));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S1050: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS2190(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S2190");
    e.campo = kFuncionario;
    e.grupo = 2;
    e.soInclusaoAgendada = true;
    e.gerador = Gerador<TGeraS2190>();
    try {
        return etapa(e, empresa, funcionariosS2190(empresa));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S2190: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS2200(int empresa) {
    Etapa e;
    e.classe = QStringLiteral("S2200");
    e.campo = kFuncionario;
    e.grupo = 2;
    e.gerador = Gerador<TGeraS2200>();
    try {
        return etapa(e, empresa, funcionariosS2200(empresa));
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S2200: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS220x(int empresa) {
    try {
        const StatusDaEtapa status(lotes_, {QStringLiteral("S2200"), QStringLiteral("S2205"), QStringLiteral("S2206")},
                                   kFuncionario, empresa);
        for (int funcionario : funcionariosS2200(empresa)) {
            if (parar()) return false;
            const StatusRegistro admissao =
                lotes_.pStatusRegistro(QStringLiteral("S2200"), kFuncionario, funcionario, empresa);
            if (admissao.codigo != QLatin1String("OK")) continue;
            pGerarS2205(empresa, funcionario);
            pGerarS2206(empresa, funcionario);
        }
        return true;
    } catch (const std::exception& erro) {
        LogESocial(empresa, kEtapa, QStringLiteral("etapa S2205/S2206: ") + QString::fromUtf8(erro.what()));
        return false;
    }
}

bool EtapasEnvioESocial::pGerarS2205(int empresa, int funcionario) {
    return S220x(QStringLiteral("S2205"), empresa, funcionario);
}

bool EtapasEnvioESocial::pGerarS2206(int empresa, int funcionario) {
    return S220x(QStringLiteral("S2206"), empresa, funcionario);
}

qint64 EtapasEnvioESocial::alteracaoS220x(const QString& classe, int funcionario) {
    // The oldest change of a field the event carries comes first.
    const qint64 campos = pLogPendenteCampos(db_, funcionario, classe.mid(1));
    if (campos > 0) return campos;
    auto primeiro = [&](const QString& sql, const QVariantList& valores) {
        ConsultaPreparada q = executarPreparada(db_, sql, valores);
        return q.next() ? q.value(0).toInt() : 0;
    };
    if (classe == QLatin1String("S2205")) {
        const int dependente = primeiro(
            QStringLiteral("select first 1 id_funcionario from fo_funcionarios_dep where id_funcionario = ?"),
            {funcionario});
        return dependente > 0 ? pLogPendente(db_, funcionario, QStringLiteral("FO_FUNCIONARIOS_DEP")) : -1;
    }
    // The contract histories: the row in force on the month's first day and
    // every row dated since, up to today (a row dated later waits for its
    // day). The change of the row that takes effect first goes first; the
    // event sends the contract as in force on that day.
    const QDate hoje = hoje_();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    qint64 escolhida = -1;
    QDate dataEscolhida;
    for (const HistoricoContrato& h : kHistoricosContrato) {
        const QString tabela = QString::fromLatin1(h.tabela);
        ConsultaPreparada q = executarPreparada(
            db_,
            QStringLiteral("select %1, data from %2 where id_funcionario = ? and data <= ? and data >= "
                           "coalesce((select max(data) from %2 where id_funcionario = ? and data <= ?), ?) "
                           "order by data")
                .arg(QLatin1String(h.chave), tabela),
            {funcionario, hoje, funcionario, inicioMes, inicioMes});
        QList<QPair<int, QDate>> linhas;
        while (proximaLinha(q)) linhas.append({q.value(0).toInt(), q.value(1).toDate()});
        for (const auto& [idLinha, data] : linhas) {
            if (dataEscolhida.isValid() && data >= dataEscolhida) break;
            const qint64 m = pLogPendente(db_, idLinha, tabela);
            if (m <= 0) continue;
            escolhida = m;
            dataEscolhida = data;
            break;
        }
    }
    return escolhida;
}

bool EtapasEnvioESocial::S220x(const QString& classe, int empresa, int funcionario) {
    try {
        // Read and recorded in one transaction, committed before the post.
        bool resultado = false;
        int enviar = 0;
        emTransacao(db_, [&] {
            ConsultasPreparadas preparadas(db_);
            const StatusRegistro st = lotes_.pStatusRegistro(classe, kFuncionario, funcionario, empresa);
            const QString& codigo = st.codigo;
            // An event still waiting for its result, or a lookup that failed.
            if (codigo == QLatin1String("EN") || codigo == QLatin1String("XX")) return;
            const bool reenvia = codigo == QLatin1String("GI") || codigo == QLatin1String("MI");
            if (reenvia && (st.lote <= 0 || (codigo == QLatin1String("GI") && !vencido(st)))) return;
            qint64 mudanca = alteracaoS220x(classe, funcionario);
            if (!reenvia && mudanca <= 0) {
                resultado = true;
                return;
            }
            if (reenvia) {
                // A row sent again goes for the change it was recorded for.
                ConsultaPreparada q = executarPreparada(db_,
                                       QStringLiteral("select id_log from fo_es_ret_lote_retorno "
                                                      "where id_fo_es_ret_lote_retorno = ?"),
                                       {st.retorno});
                if (q.next() && q.value(0).toLongLong() > 0) mudanca = q.value(0).toLongLong();
            }

            const int lote = codigo == QLatin1String("MI") ? lotes_.pLoteAberto(empresa, st.lote)
                                                           : lotes_.pNovoLote(empresa, 0);
            if (lote <= 0) return;
            int sequencia = codigo == QLatin1String("MI") ? sequenciaRegistrada(st.retorno) : 0;
            const bool identificadorRegistrado = sequencia > 0;
            if (sequencia <= 0) sequencia = ++psequencia;

            std::unique_ptr<TGeradorEvento> g;
            if (classe == QLatin1String("S2205")) g = std::make_unique<TGeraS2205>();
            else g = std::make_unique<TGeraS2206>();
            Etapa e;
            e.classe = classe;
            e.grupo = 2;
            prepara(*g, e, empresa, lote, funcionario, mudanca > 0 ? static_cast<int>(mudanca) : 0);
            g->fSequencia = sequencia;
            g->fEHAgendamento = reenvia;
            std::optional<qint64> limite;
            if (reenvia && !identificadorRegistrado) limite = TClassLote(db_, hoje_).limiteLog();
            if (!g->GeraRegistro()) return;
            if (reenvia) reenviaLinha(st.retorno, lote, sequencia, limite);
            enviar = lote;
        });
        if (enviar <= 0) return resultado;
        // Each worker change travels alone.
        envia(empresa, enviar, 2);
        passagem_.Espera(kPausaEntreLotesMs);
        return false;
    } catch (const std::exception& erro) {
        passagem_.componente().Eventos().Clear();
        LogESocial(empresa, kEtapa, QStringLiteral("etapa %1 do funcionário %2: ").arg(classe).arg(funcionario) +
                                        QString::fromUtf8(erro.what()));
        return false;
    }
}

}  // namespace zorv::esocial
