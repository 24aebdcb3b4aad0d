#include "gerenciador_esocial.h"

#include "banco.h"
#include "codigo_servico.h"
#include "envio_lote.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "servicos.h"

#include <QSqlQuery>

#include <algorithm>
#include <iterator>

namespace zorv::esocial {

namespace {

// Status, its text and its sort group; any other status waits for the
// government (group 2), its text by the protocol.
struct StatusLote {
    const char* status;
    const char* texto;
    const char* ordem;
};
const StatusLote kStatus[] = {
    {"OK", "Processado", "8"},
    {"ER", "Retorno com Erro", "1"},
    {"BX", "Baixado(erros/reprocessado)", "9"},
    {"GI", "Agendado inserção", "3"},
    {"GA", "Agendado alteração", "4"},
    {"MI", "Enviar inserção manual", "5"},
    {"MA", "Enviar alteração manual", "6"},
    {"ZE", "Zerando base teste", "2"},
};
// The statuses of a sent event waiting for the government's answer.
const StatusLote kStatusAguardando[] = {{"EN", "", "2"}};
const QString kOrdemOutros = QStringLiteral("2");

const StatusLote* statusLote(const QString& status) {
    for (const StatusLote& s : kStatus)
        if (status == QLatin1String(s.status)) return &s;
    return nullptr;
}

// The clerk's sentence for a database failure on the manager: never the
// engine's own words (they go to the log).
QString TextoParaOUsuario(const ErroBanco& e) {
    const QString texto = TextoErroBanco(e);
    if (ClassificaErroBanco(e.sqlcode(), e.mensagem()) != TipoErroBanco::Desconhecido) return texto;
    return QStringLiteral("erro inesperado no banco de dados; o motivo foi registrado no log do sistema.");
}

const QString kSqlEnvios = QStringLiteral("select * from fo_es_envio order by id_empresa, id_filial");
const QString kSqlInsereEnvio = QStringLiteral(
    "insert into fo_es_envio (ID_FO_ES_ENVIO, ID_EMPRESA, ID_FILIAL, STATUS, PROCESSO, EVENTO, CERTIFICADO) "
    " values (:p1, :p2, :p3, :p4, :p5, :p6, :p7)");
const QString kSqlPesquisa = QStringLiteral(
    "select first 1 id_empresa from empresas "
    " where (coalesce(emp_ativa_esocial,0) = 1) "
    "   and ((upper(nome) like :pNome) "
    "    or  (cast(cod_emp as varchar(10)) like :pCodigo)) "
    " order by nome ");

// The schedule override: the former note and date kept in AGENDA_OBS (its
// 100 characters), today's date, and the kind of schedule.
const QString kSqlAgenda = QStringLiteral(
    "UPDATE FO_ES_RET_LOTE_RETORNO "
    "   SET AGENDA_OBS = substring(coalesce(AGENDA_OBS, '') || ' - ' || "
    "coalesce(cast(AGENDA_DT as varchar(10)), '') from 1 for 100), "
    "       AGENDA_DT = :pHoje, "
    "       AGENDA_TP = :pTipo, "
    "       STATUS = :pStatus "
    " WHERE ID_FO_ES_RET_LOTE_RETORNO = :pId");

QString textoDe(const QSqlQuery& q, const char* campo) { return q.value(QLatin1String(campo)).toString(); }
int inteiroDe(const QSqlQuery& q, const char* campo) { return q.value(QLatin1String(campo)).toInt(); }

}  // namespace

QString EmpresaGerenciador::cargaInicialTexto() const {
    return cargaInicial == 1 ? QStringLiteral("Enviada") : QStringLiteral("Não enviada");
}

int TentativasSemResposta(const QString& status, const QString& protocolo, const QString& descricao) {
    if (statusLote(status) || !protocolo.trimmed().isEmpty()) return 0;
    return TentativasDaFalha(descricao);
}

QString RespostaDaLinha(const QString& status, int codResposta, const QString& descResposta) {
    if (status.trimmed() != QLatin1String("ER") || (codResposta != 201 && codResposta != 202)) return descResposta;
    return QStringLiteral("Evento recusado: o lote foi recebido com os demais eventos, mas este não foi aceito "
                          "(veja o retorno abaixo).");
}

QString DescricaoStatus(const QString& status, const QString& protocolo, const QString& descricao) {
    if (const StatusLote* s = statusLote(status)) return QString::fromUtf8(s->texto);
    if (const int n = TentativasSemResposta(status, protocolo, descricao); n > 0)
        return QStringLiteral("Falha no envio (%1 %2)").arg(n).arg(n == 1 ? QStringLiteral("tentativa")
                                                                           : QStringLiteral("tentativas"));
    if (FalhaDeConsulta(status, descricao)) return QStringLiteral("Falha na consulta do retorno");
    return protocolo.trimmed().isEmpty() ? QStringLiteral("Esperando resposta eSocial")
                                         : QStringLiteral("Aguardando retorno eSocial");
}

bool FalhaDeConsulta(const QString& status, const QString& descricao) {
    return !statusLote(status) && descricao.startsWith(kPrefixoFalhaConsulta);
}

QString OrdemStatus(const QString& status) {
    if (const StatusLote* s = statusLote(status)) return QString::fromLatin1(s->ordem);
    return kOrdemOutros;
}

IconeLote IconeDaLinha(const QString& status, const QString& protocolo, const QString& descricao) {
    if (status == QLatin1String("BX")) return IconeLote::Nenhum;
    if (TentativasSemResposta(status, protocolo, descricao) > 0 || FalhaDeConsulta(status, descricao))
        return IconeLote::Erro;
    if (status == QLatin1String("OK")) return IconeLote::Processado;
    if (status == QLatin1String("ER")) return IconeLote::Erro;
    if (status.startsWith(QLatin1Char('G'))) return IconeLote::Agendado;
    return protocolo.trimmed().isEmpty() ? IconeLote::Esperando : IconeLote::Aguardando;
}

QString SqlEmpresasGerenciador(bool oficial) {
    QString sql = QStringLiteral(
        "select distinct e.id_empresa, e.cod_emp||' - '||e.nome as nome, e.esocial_data_inicial, e.nome emp_nome, "
        "      e.esocial_carga_inicial, e.esocial_ambiente, e.esocial_id_certificado, "
        "      f.cnpj_cpf, f.id_filial, f.cod_filial, f.nome_filial, "
        "      coalesce(fee.certificado,0) as Cert "
        " from empresas e inner join filiais f on f.id_filial = e.id_empresa_matriz "
        " left join fo_es_envio fee on fee.id_empresa = e.id_empresa "
        "where (coalesce(e.emp_ativa_folha,0) = 1) and (coalesce(e.emp_ativa_esocial,0) = 1)");
    if (oficial)
        sql += QStringLiteral("  and (coalesce(e.esocial_ambiente,0) = 0)  and (coalesce(fee.processo,0) > 1)");
    else
        sql += QStringLiteral("  and (coalesce(e.esocial_ambiente,0) = 1)  and (coalesce(fee.processo,0) < 2)");
    return sql + QStringLiteral("  order by e.nome");
}

// The columns of a page of the list, read by both statements below: the
// page's ids come in as "k" (vOrdem, id), its rows as "dd" and their
// batches as "mm".
const QString kColunasLista = QStringLiteral(
    "select k.vOrdem, "
    "       mm.id_fo_es_ret_lote, mm.cod_resposta, mm.desc_resposta, mm.dh_recepcao, "
    "       mm.protocolo_envio, mm.id_empresa, "
    "       dd.id_evento, dd.tabela, dd.campo, dd.id_campo, dd.id_item, dd.status, "
    "       dd.dh_recepcao as dh_protocolo, dd.codigo, dd.descricao, dd.cod_ocorrencia, "
    "       dd.desc_ocorrencia, dd.sequencia, dd.classe, dd.id_fo_es_ret_lote_retorno, "
    "       dd.dh_retorno, dd.agenda_dt ");

QString SqlLotes(FiltroLotes filtro) {
    // A company may have a hundred thousand event rows. Sorting them all by
    // group on every refresh would cost more than the refresh interval
    // allows, so each status is read apart, on the index of (STATUS, id) in
    // the list's direction, and cut at the page's last row; the page is then
    // cut from the union of those few rows, and only its rows are read whole.
    const bool todos = filtro == FiltroLotes::Todos;
    const QString sentido = todos ? QStringLiteral(" desc") : QString();
    const QString daEmpresa = QStringLiteral(
        "exists (select 1 from fo_es_ret_lote mm "
        "where mm.id_fo_es_ret_lote = dd.id_fo_es_ret_lote and mm.id_empresa = :pEmp)");
    const auto fluxo = [&](const QString& ordem, const QString& condicao, const QString& ordenacao) {
        return QStringLiteral(
                   "select * from (select '%1' as vOrdem, dd.id_fo_es_ret_lote_retorno as id "
                   "from fo_es_ret_lote_retorno dd where (%2) and %3 order by %4 rows :pAte)")
            .arg(ordem, condicao, daEmpresa, ordenacao);
    };
    const auto porStatus = [&](const StatusLote& s) {
        return fluxo(QLatin1String(s.ordem), QStringLiteral("dd.status = '%1'").arg(QLatin1String(s.status)),
                     QStringLiteral("dd.status%1, dd.id_fo_es_ret_lote_retorno%1").arg(sentido));
    };
    QStringList fluxos;
    switch (filtro) {
    case FiltroLotes::Todos: {
        QStringList conhecidos;
        const auto lePorStatus = [&](const StatusLote& s) {
            fluxos << porStatus(s);
            conhecidos << QLatin1String(s.status);
        };
        std::for_each(std::begin(kStatus), std::end(kStatus), lePorStatus);
        std::for_each(std::begin(kStatusAguardando), std::end(kStatusAguardando), lePorStatus);
        // Any other status waits as well: the gaps between the known ones,
        // read as index ranges (normally empty) and sorted.
        conhecidos.sort();
        QStringList faixas{QStringLiteral("dd.status is null"),
                           QStringLiteral("dd.status < '%1'").arg(conhecidos.first()),
                           QStringLiteral("dd.status > '%1'").arg(conhecidos.last())};
        for (int i = 1; i < conhecidos.size(); ++i)
            faixas << QStringLiteral("(dd.status > '%1' and dd.status < '%2')").arg(conhecidos[i - 1], conhecidos[i]);
        fluxos << fluxo(kOrdemOutros, faixas.join(QStringLiteral(" or ")),
                        QStringLiteral("dd.id_fo_es_ret_lote_retorno desc"));
        break;
    }
    case FiltroLotes::SomenteErros:
        fluxos << porStatus(*statusLote(QStringLiteral("ER")));
        break;
    case FiltroLotes::Agendamento:
        for (const char* st : {"GI", "GA", "MI", "MA"}) fluxos << porStatus(*statusLote(QLatin1String(st)));
        break;
    }
    return kColunasLista + QStringLiteral(
               "  from (select u.vOrdem, u.id from (%1) u "
               "         order by 1, 2%2 rows :pDe to :pAte) k "
               " inner join fo_es_ret_lote_retorno dd on dd.id_fo_es_ret_lote_retorno = k.id "
               " inner join fo_es_ret_lote mm on mm.id_fo_es_ret_lote = dd.id_fo_es_ret_lote "
               " order by k.vOrdem, dd.id_fo_es_ret_lote_retorno%2")
        .arg(fluxos.join(QStringLiteral(" union all ")), sentido);
}

QString SqlLotesDaEmpresa(FiltroLotes filtro) {
    // A small company beside a big one: its own rows, found from its
    // batches (by company) and their rows (by batch), are few; walking the
    // status index would pass every other company's rows of that status.
    // The outer join keeps the batches as the driving stream (the engine
    // joins outer joins in the order written), and the status is read
    // through an expression so that no index on it is chosen instead.
    const bool todos = filtro == FiltroLotes::Todos;
    const QString sentido = todos ? QStringLiteral(" desc") : QString();
    QString ordem = QStringLiteral("case dd.status");
    for (const StatusLote& s : kStatus)
        ordem += QStringLiteral(" when '%1' then '%2'").arg(QLatin1String(s.status), QLatin1String(s.ordem));
    for (const StatusLote& s : kStatusAguardando)
        ordem += QStringLiteral(" when '%1' then '%2'").arg(QLatin1String(s.status), QLatin1String(s.ordem));
    ordem += QStringLiteral(" else '%1' end").arg(kOrdemOutros);
    QString condicao;
    switch (filtro) {
    case FiltroLotes::Todos: break;
    case FiltroLotes::SomenteErros: condicao = QStringLiteral(" and dd.status || '' = 'ER'"); break;
    case FiltroLotes::Agendamento:
        condicao = QStringLiteral(" and dd.status || '' in ('GI', 'GA', 'MI', 'MA')");
        break;
    }
    return kColunasLista + QStringLiteral(
               "  from (select %1 as vOrdem, dd.id_fo_es_ret_lote_retorno as id "
               "          from fo_es_ret_lote mm "
               "          left join fo_es_ret_lote_retorno dd on dd.id_fo_es_ret_lote = mm.id_fo_es_ret_lote "
               "         where mm.id_empresa = :pEmp and dd.id_fo_es_ret_lote_retorno is not null%2 "
               "         order by 1, 2%3 rows :pDe to :pAte) k "
               " inner join fo_es_ret_lote_retorno dd on dd.id_fo_es_ret_lote_retorno = k.id "
               " inner join fo_es_ret_lote mm on mm.id_fo_es_ret_lote = dd.id_fo_es_ret_lote "
               " order by k.vOrdem, dd.id_fo_es_ret_lote_retorno%3")
        .arg(ordem, condicao, sentido);
}

const QString kSqlEventosDaEmpresaAte = QStringLiteral(
    "select count(*) from (select first %1 1 as um from fo_es_ret_lote mm "
    "left join fo_es_ret_lote_retorno dd on dd.id_fo_es_ret_lote = mm.id_fo_es_ret_lote "
    "where mm.id_empresa = :pEmp and dd.id_fo_es_ret_lote_retorno is not null)");

QString TextoContagem(int segundos) {
    return QStringLiteral("Atualizar tela em: 00:") + QStringLiteral("%1").arg(segundos, 2, 10, QLatin1Char('0')) +
           QStringLiteral("s ");
}

QString TextoProximaExecucao(int tagEnvio, int tagConsulta, const QString& falhaEnvio, const QString& falhaConsulta) {
    const auto hhmm = [](int tag) {
        const QString t = QStringLiteral("%1").arg(tag, 4, 10, QLatin1Char('0'));
        return t.left(2) + QLatin1Char(':') + t.mid(2, 2);
    };
    QString falhas;
    for (const QString& f : {falhaEnvio, falhaConsulta})
        if (!f.isEmpty()) falhas += QStringLiteral("Falhou: ") + f + QStringLiteral(" - ");
    if (tagEnvio != 0) return falhas + QStringLiteral("Aguarde, processar envio às: ") + hhmm(tagEnvio);
    return falhas + QStringLiteral("Aguarde, verificar retorno às: ") + hhmm(tagConsulta);
}

QString TextoDetalheLinha(const LinhaLote& l) {
    return QStringLiteral("Evento: ") + l.classe + QStringLiteral("\r\nItem: ") + QString::number(l.idItem) +
           QStringLiteral("\r\nData: ") + l.agendaDt.toString(QStringLiteral("dd/MM/yyyy"));
}

bool Confirmar(const QString& caption, const QString& titulo, const QString& texto) {
    const QString sim = QStringLiteral("Sim");
    const QString nao = QStringLiteral("Não");
    return Escolha(IconeMensagem::Atencao, caption, titulo, texto, {sim, nao}, nao) == sim;
}

ContagemAtualizacao::Passo ContagemAtualizacao::tick() {
    Passo p;
    if (tag < vTimeTag) {
        ++tag;
        p.texto = TextoContagem(vTimeTag - tag + 1);
        return p;
    }
    tag = 0;
    p.atualiza = true;
    if (tagAtualizacoes < 3) {
        ++tagAtualizacoes;
    } else {
        p.recarregaEmpresas = true;
        tagAtualizacoes = 1;
    }
    return p;
}

void DesarmaTimersESocial() {
    if (AgendaESocial* a = AgendaESocial::Atual()) a->desarma();
}
void ArmaEnvioESocial(int ms) {
    if (AgendaESocial* a = AgendaESocial::Atual()) a->arma(TipoPassagemESocial::Envio, ms);
}
void ArmaConsultaESocial(int ms) {
    if (AgendaESocial* a = AgendaESocial::Atual()) a->arma(TipoPassagemESocial::Consulta, ms);
}

// ---- the manager -----------------------------------------------------------

GerenciadorESocial::GerenciadorESocial(Sessao s, int processoStart)
    : sessao(std::move(s)), pProcessoStart(processoStart), ambienteTeste(processoStart != kModoEventos) {}

const EmpresaGerenciador* GerenciadorESocial::empresaAtual() const {
    return atual >= 0 && atual < empresas.size() ? &empresas[atual] : nullptr;
}

int GerenciadorESocial::empresaAtualId() const {
    if (const EmpresaGerenciador* e = empresaAtual()) return e->id;
    return empresasAbertas ? 0 : sessao.empresa;
}

int GerenciadorESocial::linhaDaEmpresa(int id) const {
    for (int i = 0; i < empresas.size(); ++i)
        if (empresas[i].id == id) return i;
    return -1;
}

int GerenciadorESocial::processoEnvio() const {
    if (pProcessoStart == kModoEventos) return kModoEventos;
    return ambienteTeste ? 1 : 2;
}

const EnvioEmpresa* GerenciadorESocial::envioDaEmpresa(int idEmpresa) const {
    for (const EnvioEmpresa& e : envios)
        if (e.idEmpresa == idEmpresa) return &e;
    return nullptr;
}

void GerenciadorESocial::fechaEmpresas() {
    empresas.clear();
    atual = -1;
    empresasAbertas = false;
    envios.clear();
    enviosAbertos = false;
}

bool GerenciadorESocial::AbrirEnvio() {
    try {
        QList<EnvioEmpresa> lidos;
        QSqlQuery q = executar(sessao.banco(), kSqlEnvios);
        while (proximaLinha(q)) {
            EnvioEmpresa e;
            e.id = inteiroDe(q, "ID_FO_ES_ENVIO");
            e.idEmpresa = inteiroDe(q, "ID_EMPRESA");
            e.idFilial = inteiroDe(q, "ID_FILIAL");
            e.status = textoDe(q, "STATUS");
            e.processo = inteiroDe(q, "PROCESSO");
            e.evento = textoDe(q, "EVENTO");
            e.certificado = inteiroDe(q, "CERTIFICADO");
            lidos.push_back(e);
        }
        envios = lidos;
        enviosAbertos = true;
        return true;
    } catch (const ErroBanco& e) {
        fechaEmpresas();
        mensagem = QStringLiteral("Msg.Abrir Envio:") + TextoParaOUsuario(e);
        return false;
    }
}

bool GerenciadorESocial::AbrirEmpresas() {
    mensagem.clear();
    const int lembrada = empresasAbertas ? empresaAtualId() : sessao.empresa;
    try {
        QList<EmpresaGerenciador> lidas;
        QSqlQuery q = executar(sessao.banco(), SqlEmpresasGerenciador(!ambienteTeste));
        while (proximaLinha(q)) {
            EmpresaGerenciador e;
            e.id = inteiroDe(q, "ID_EMPRESA");
            e.nome = textoDe(q, "NOME");
            e.dataInicial = q.value(QStringLiteral("ESOCIAL_DATA_INICIAL")).toDate();
            e.empNome = textoDe(q, "EMP_NOME");
            e.cargaInicial = inteiroDe(q, "ESOCIAL_CARGA_INICIAL");
            e.ambiente = inteiroDe(q, "ESOCIAL_AMBIENTE");
            e.idCertificado = inteiroDe(q, "ESOCIAL_ID_CERTIFICADO");
            e.cnpjCpf = textoDe(q, "CNPJ_CPF");
            e.idFilial = inteiroDe(q, "ID_FILIAL");
            e.codFilial = inteiroDe(q, "COD_FILIAL");
            e.nomeFilial = textoDe(q, "NOME_FILIAL");
            e.cert = inteiroDe(q, "CERT");
            lidas.push_back(e);
        }
        empresas = lidas;
        empresasAbertas = true;
    } catch (const ErroBanco& e) {
        fechaEmpresas();
        mensagem = QStringLiteral("Msg.Abrir Empresa:") + TextoParaOUsuario(e);
        return false;
    }
    if (!AbrirEnvio()) return false;
    for (EmpresaGerenciador& e : empresas) {
        const EnvioEmpresa* env = envioDaEmpresa(e.id);
        e.selecionado = env && (env->status == QLatin1String("AB") || env->status == QLatin1String("ZE"));
    }
    atual = lembrada > 0 ? linhaDaEmpresa(lembrada) : -1;
    if (atual < 0 && !empresas.isEmpty()) atual = 0;
    return true;
}

void GerenciadorESocial::insereEnvio(QSqlDatabase db, int empresa, const QString& status, int processo,
                                     const QString& evento) {
    const int id = GeraCodigo(db, QStringLiteral("GEN_ID_FO_CAD"));
    executar(db, kSqlInsereEnvio,
             QVariantMap{{QStringLiteral("p1"), id},
                         {QStringLiteral("p2"), empresa},
                         {QStringLiteral("p3"), 0},
                         {QStringLiteral("p4"), status},
                         {QStringLiteral("p5"), processo},
                         {QStringLiteral("p6"), evento},
                         {QStringLiteral("p7"), 0}});
}

bool GerenciadorESocial::SalvarEnvio(int linha) {
    if (!empresasAbertas || linha < 0 || linha >= empresas.size()) return false;
    if (!enviosAbertos && !AbrirEnvio()) return false;
    const EmpresaGerenciador e = empresas[linha];
    const EnvioEmpresa* env = envioDaEmpresa(e.id);
    const int processo = processoEnvio();
    try {
        QSqlDatabase db = sessao.banco();
        if (e.selecionado && env) {
            QString status = env->status;
            // A company being reset in the test environment keeps ZE until
            // the pass has sent the removal.
            if (status == QLatin1String("ST")) status = QStringLiteral("AB");
            else if (status == QLatin1String("OK") && pProcessoStart == kModoCargaInicial && !ambienteTeste)
                status = QStringLiteral("AB");
            executar(db, QStringLiteral("update fo_es_envio set STATUS = :p1, PROCESSO = :p2 where id_fo_es_envio = :p3"),
                     QVariantMap{{QStringLiteral("p1"), status},
                                 {QStringLiteral("p2"), processo},
                                 {QStringLiteral("p3"), env->id}});
        } else if (e.selecionado) {
            insereEnvio(db, e.id, QStringLiteral("AB"), processo, QStringLiteral("S0000"));
        } else if (env && env->status != QLatin1String("ST") && env->status != QLatin1String("OK")) {
            executar(db, QStringLiteral("update fo_es_envio SET STATUS = :p1, PROCESSO = :p2 where id_fo_es_envio = :p3"),
                     QVariantMap{{QStringLiteral("p1"), QStringLiteral("ST")},
                                 {QStringLiteral("p2"), processo},
                                 {QStringLiteral("p3"), env->id}});
        } else {
            return true;
        }
    } catch (const ErroBanco& err) {
        fechaEmpresas();
        mensagem = QStringLiteral("Msg.Salva Envio:") + err.mensagem();
        return false;
    }
    return AbrirEnvio();
}

void GerenciadorESocial::MarcaTodas(bool marca) {
    for (EmpresaGerenciador& e : empresas) e.selecionado = marca;
}

void GerenciadorESocial::Enviar() {
    DesarmaTimersESocial();
    const int voltar = atual;
    for (int i = 0; i < empresas.size(); ++i) {
        atual = i;
        if (!SalvarEnvio(i)) break;
    }
    atual = voltar < empresas.size() ? voltar : -1;
    ArmaEnvioESocial(kPedidoPassagemMs);
}

void GerenciadorESocial::Consultar() {
    if (lotes.isEmpty()) return;
    DesarmaTimersESocial();
    ArmaConsultaESocial(kPedidoPassagemMs);
}

int GerenciadorESocial::PesquisaEmpresa(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty()) return -1;
    try {
        const QString padrao = QLatin1Char('%') + t + QLatin1Char('%');
        QSqlQuery q = executar(sessao.banco(), kSqlPesquisa,
                               QVariantMap{{QStringLiteral("pNome"), padrao}, {QStringLiteral("pCodigo"), padrao}});
        if (!q.next()) return -1;
        const int id = q.value(0).toInt();
        return id > 0 ? linhaDaEmpresa(id) : -1;
    } catch (const ErroBanco&) {
        return -1;
    }
}

// ---- event list ------------------------------------------------------------

bool GerenciadorESocial::lerLotes(int primeira, int quantas, QList<LinhaLote>& destino) {
    // A company of few rows is read by company; a big one by status, where
    // the page's rows come first whoever else holds rows.
    const int empresa = empresaAtualId();
    QSqlQuery conta = executar(sessao.banco(), kSqlEventosDaEmpresaAte.arg(kLimiteLeituraPorEmpresa + 1),
                               QVariantMap{{QStringLiteral("pEmp"), empresa}});
    const bool pequena = conta.next() && conta.value(0).toInt() <= kLimiteLeituraPorEmpresa;
    conta.finish();
    QSqlQuery q = executar(sessao.banco(), pequena ? SqlLotesDaEmpresa(filtro) : SqlLotes(filtro),
                           QVariantMap{{QStringLiteral("pEmp"), empresaAtualId()},
                                       {QStringLiteral("pDe"), primeira},
                                       {QStringLiteral("pAte"), primeira + quantas - 1}});
    int lidas = 0;
    while (proximaLinha(q)) {
        LinhaLote l;
        l.ordem = textoDe(q, "VORDEM");
        l.idLote = inteiroDe(q, "ID_FO_ES_RET_LOTE");
        l.codResposta = inteiroDe(q, "COD_RESPOSTA");
        l.descResposta = textoDe(q, "DESC_RESPOSTA");
        l.dhRecepcao = q.value(QStringLiteral("DH_RECEPCAO")).toDateTime();
        l.protocoloEnvio = textoDe(q, "PROTOCOLO_ENVIO");
        l.idEmpresa = inteiroDe(q, "ID_EMPRESA");
        l.idEvento = textoDe(q, "ID_EVENTO");
        l.tabela = textoDe(q, "TABELA");
        l.campo = textoDe(q, "CAMPO");
        l.idCampo = inteiroDe(q, "ID_CAMPO");
        l.idItem = inteiroDe(q, "ID_ITEM");
        l.status = textoDe(q, "STATUS");
        l.dhProtocolo = q.value(QStringLiteral("DH_PROTOCOLO")).toDateTime();
        l.codigo = inteiroDe(q, "CODIGO");
        l.descricao = textoDe(q, "DESCRICAO");
        l.codOcorrencia = inteiroDe(q, "COD_OCORRENCIA");
        l.descOcorrencia = textoDe(q, "DESC_OCORRENCIA");
        l.sequencia = inteiroDe(q, "SEQUENCIA");
        l.classe = textoDe(q, "CLASSE");
        l.id = inteiroDe(q, "ID_FO_ES_RET_LOTE_RETORNO");
        l.dhRetorno = q.value(QStringLiteral("DH_RETORNO")).toDateTime();
        l.agendaDt = q.value(QStringLiteral("AGENDA_DT")).toDate();
        l.statusDes = DescricaoStatus(l.status, l.protocoloEnvio, l.descricao);
        l.descResposta = RespostaDaLinha(l.status, l.codResposta, l.descResposta);
        destino.push_back(l);
        ++lidas;
    }
    return lidas == quantas;
}

bool GerenciadorESocial::AbrirLotes(bool reabrir) {
    if (empresasAbertas && !empresaAtual()) return false;
    const LinhaLote* antes = lotesAbertos ? loteAtual() : nullptr;
    const int lembrada = antes ? antes->id : 0;
    // A refresh reads as many rows as the clerk has scrolled through.
    const int quantas = (reabrir || !lotesAbertos) ? kLinhasPorBusca
                                                   : std::max<int>(kLinhasPorBusca, int(lotes.size()));
    try {
        QList<LinhaLote> lidas;
        haMais_ = lerLotes(1, quantas, lidas);
        lotes = lidas;
        lotesAbertos = true;
    } catch (const ErroBanco& e) {
        lotes.clear();
        lotesAbertos = false;
        linhaLote = -1;
        haMais_ = false;
        empresas.clear();
        atual = -1;
        empresasAbertas = false;
        mensagem = QStringLiteral("Msg.Abre Lote:") + TextoParaOUsuario(e);
        return false;
    }
    linhaLote = lotes.isEmpty() ? -1 : 0;
    if (lembrada > 0)
        for (int i = 0; i < lotes.size(); ++i)
            if (lotes[i].id == lembrada) linhaLote = i;
    return true;
}

bool GerenciadorESocial::BuscarMais() {
    if (!lotesAbertos || !haMais_) return false;
    try {
        QList<LinhaLote> mais;
        haMais_ = lerLotes(int(lotes.size()) + 1, kLinhasPorBusca, mais);
        lotes += mais;
        return !mais.isEmpty();
    } catch (const ErroBanco& e) {
        haMais_ = false;
        mensagem = QStringLiteral("Msg.Abre Lote:") + TextoParaOUsuario(e);
        return false;
    }
}

const LinhaLote* GerenciadorESocial::loteAtual() const {
    return linhaLote >= 0 && linhaLote < lotes.size() ? &lotes[linhaLote] : nullptr;
}

// ---- corrections -----------------------------------------------------------

bool GerenciadorESocial::confirma(const QString& titulo, const QString& texto) {
    if (confirmar) return confirmar(titulo, texto);
    return Confirmar(this->titulo(), titulo, texto);
}

bool GerenciadorESocial::corrige(const std::function<void(QSqlDatabase)>& trabalho) {
    QSqlDatabase db = sessao.banco();
    try {
        emTransacao(db, [&] { trabalho(db); });
        return true;
    } catch (const ErroBanco& e) {
        MostraErro(QStringLiteral("A correção do evento não foi gravada: ") + TextoParaOUsuario(e));
        return false;
    }
}

bool GerenciadorESocial::BaixaErroSelecionado() {
    const LinhaLote* l = loteAtual();
    if (!l || l->status != QLatin1String("ER")) return false;
    const int id = l->id;
    const bool ok = corrige([id](QSqlDatabase db) {
        executar(db, QStringLiteral("UPDATE FO_ES_RET_LOTE_RETORNO    SET STATUS = 'BX' WHERE ID_FO_ES_RET_LOTE_RETORNO = :pId"),
                 QVariantMap{{QStringLiteral("pId"), id}});
    });
    AbrirLotes(false);
    return ok;
}

bool GerenciadorESocial::BaixarTodosErros() {
    if (lotes.isEmpty()) return false;
    const int empresa = empresaAtualId();
    // Every error row of the company, not only those the list has read.
    const bool ok = corrige([empresa](QSqlDatabase db) {
        executar(db, QStringLiteral("UPDATE FO_ES_RET_LOTE_RETORNO    SET STATUS = 'BX' WHERE STATUS = 'ER' "
                                    "   AND ID_FO_ES_RET_LOTE in (select id_fo_es_ret_lote from fo_es_ret_lote "
                                    "where id_empresa = :pEmp)"),
                 QVariantMap{{QStringLiteral("pEmp"), empresa}});
    });
    filtro = FiltroLotes::Todos;
    AbrirLotes(true);
    if (ok) Enviar();
    linhaLote = lotes.isEmpty() ? -1 : 0;
    return ok;
}

bool GerenciadorESocial::Reprocessar() {
    const LinhaLote* l = loteAtual();
    if (!l || l->status == QLatin1String("OK") || l->status == QLatin1String("BX")) return false;
    if (l->temProtocolo()) {
        MostraAviso(kAvisoTemProtocolo);
        return false;
    }
    if (!confirma(kPerguntaReprocessar, TextoDetalheLinha(*l))) return false;
    const int id = l->id;
    const QString status = l->status.startsWith(QLatin1Char('G')) ? l->status : QStringLiteral("GI");
    const QDate dia = hoje();
    const bool ok = corrige([&](QSqlDatabase db) {
        executar(db, kSqlAgenda,
                 QVariantMap{{QStringLiteral("pHoje"), dia},
                             {QStringLiteral("pTipo"), 2},
                             {QStringLiteral("pStatus"), status},
                             {QStringLiteral("pId"), id}});
    });
    AbrirLotes(false);
    linhaLote = lotes.isEmpty() ? -1 : 0;
    return ok;
}

bool GerenciadorESocial::BaixarEReenviar() {
    const LinhaLote* l = loteAtual();
    if (!l || l->status != QLatin1String("EN")) return false;
    if (!l->temProtocolo()) {
        MostraAviso(kAvisoSemProtocolo);
        return false;
    }
    if (!confirma(kPerguntaReprocessar, TextoDetalheLinha(*l))) return false;
    const int id = l->id;
    const int empresa = empresaAtualId();
    AbrirEnvio();
    const EnvioEmpresa* env = envioDaEmpresa(empresa);
    const bool zerando = env && env->status == QLatin1String("ZE");
    const int idEnvio = env ? env->id : 0;
    bool ok = false;
    {
        // In a reset the company's batches go: no pass may be inside it.
        PausaPassagensESocial pausa;
        if (!zerando || pausa.Pausa()) {
            ok = corrige([&](QSqlDatabase db) {
                executar(db, QStringLiteral("UPDATE FO_ES_RET_LOTE_RETORNO    SET AGENDA_OBS = 'Baixado para reenviar', "
                                            "       STATUS = 'BX' WHERE ID_FO_ES_RET_LOTE_RETORNO = :pId"),
                         QVariantMap{{QStringLiteral("pId"), id}});
                if (!zerando) return;
                executar(db, QStringLiteral("update fo_es_envio set status = 'ST', evento = 'S0000' "
                                            "where id_fo_es_envio = :pEnvio  and id_empresa = :pEmp"),
                         QVariantMap{{QStringLiteral("pEnvio"), idEnvio}, {QStringLiteral("pEmp"), empresa}});
                // The event rows go with their batches (cascading key).
                executar(db, QStringLiteral("delete from fo_es_ret_lote where id_empresa = :pEmp"),
                         QVariantMap{{QStringLiteral("pEmp"), empresa}});
            });
        }
    }
    AbrirEnvio();
    AbrirLotes(false);
    linhaLote = lotes.isEmpty() ? -1 : 0;
    return ok;
}

bool GerenciadorESocial::DuplicidadeParaProcessado() {
    const LinhaLote* l = loteAtual();
    if (!l || l->status != QLatin1String("ER") || l->codOcorrencia != 170) return false;
    if (!confirma(kPerguntaDuplicidade, TextoDetalheLinha(*l))) return false;
    const int id = l->id;
    const bool ok = corrige([id](QSqlDatabase db) {
        executar(db, QStringLiteral("UPDATE FO_ES_RET_LOTE_RETORNO    SET STATUS = 'OK' WHERE ID_FO_ES_RET_LOTE_RETORNO = :pId"),
                 QVariantMap{{QStringLiteral("pId"), id}});
    });
    AbrirLotes(false);
    return ok;
}

bool GerenciadorESocial::EnviarAgendamentoHoje() {
    const LinhaLote* l = loteAtual();
    if (!l || (l->status != QLatin1String("GI") && l->status != QLatin1String("GA"))) return false;
    if (!confirma(kPerguntaEnviarHoje, TextoDetalheLinha(*l))) return false;
    const int id = l->id;
    const QString status = l->status == QLatin1String("GI") ? QStringLiteral("MI") : QStringLiteral("MA");
    const QDate dia = hoje();
    // The next timed refresh shows it.
    return corrige([&](QSqlDatabase db) {
        executar(db, kSqlAgenda,
                 QVariantMap{{QStringLiteral("pHoje"), dia},
                             {QStringLiteral("pTipo"), 1},
                             {QStringLiteral("pStatus"), status},
                             {QStringLiteral("pId"), id}});
    });
}

bool GerenciadorESocial::ZeraBaseTeste() {
    const EmpresaGerenciador* e = empresaAtual();
    if (!ambienteTeste || !e) return false;
    // The company is copied before the question: the screen's refresh may
    // read the list again while the question is open.
    const int empresa = e->id;
    const QString nome = e->nome;
    e = nullptr;
    // "Não" leaves the scheduler as it was.
    if (!confirma(kPerguntaZerar, nome)) return false;
    bool ok = false;
    bool pausou = false;
    bool foraDoTeste = false;
    {
        // The pause stops both timers and waits for a running pass; its end
        // lets the passes go on, whatever happened.
        PausaPassagensESocial pausa;
        if (pausa.Pausa()) {
            pausou = true;
            AbrirEnvio();
            const EnvioEmpresa* env = envioDaEmpresa(empresa);
            const int idEnvio = env ? env->id : 0;
            ok = corrige([&](QSqlDatabase db) {
                // The environment as it is now, locked until the reset ends:
                // another desktop may have moved the company to the official
                // one since the list was read.
                QSqlQuery q = executar(db,
                                       QStringLiteral("select coalesce(esocial_ambiente, 0) from empresas "
                                                      "where id_empresa = ? with lock"),
                                       {empresa});
                if (!proximaLinha(q) || q.value(0).toInt() != 1) {
                    foraDoTeste = true;
                    return;
                }
                q.finish();
                // The batches first (their event rows go with them), then
                // the company's rows that name them.
                ReiniciaRetornosESocial(db, empresa);
                if (idEnvio > 0)
                    executar(db,
                             QStringLiteral("update fo_es_envio set STATUS = :p1, PROCESSO = :p2, EVENTO = :p3 "
                                            "where id_fo_es_envio = :p4"),
                             QVariantMap{{QStringLiteral("p1"), QStringLiteral("ZE")},
                                         {QStringLiteral("p2"), 1},
                                         {QStringLiteral("p3"), QStringLiteral("S9999")},
                                         {QStringLiteral("p4"), idEnvio}});
                else
                    insereEnvio(db, empresa, QStringLiteral("ZE"), 1, QStringLiteral("S9999"));
            });
            if (foraDoTeste) {
                ok = false;
                MostraAtencao(kTextoEmpresaForaDoTeste);
            }
        }
    }
    // The list is read again after any attempt.
    recarregarEmpresas = true;
    // After a reset tried (also after an error) the send comes soon; a
    // refused pause leaves the scheduler to the pass still running.
    if (pausou) ArmaEnvioESocial(kEnvioAposZerarMs);
    AbrirEnvio();
    AbrirLotes(false);
    return ok;
}

// ---- registry behind a row -------------------------------------------------

std::optional<CadastroEvento> GerenciadorESocial::CadastroDaLinha(const LinhaLote& l) {
    CadastroEvento c;
    c.p = sessao.parametros();
    const int empresa = empresaAtualId();
    c.p.empresa = empresa;
    const QString& classe = l.classe;
    QSqlDatabase db = sessao.banco();
    if (classe == QLatin1String("S0000")) {
        c.tela = QStringLiteral("TFrmESocial_Pendencia");
        c.extras.insert(QStringLiteral("pAnaliseMs"), 1000);
        c.extras.insert(QStringLiteral("pExternoEventos"), false);
    } else if (classe == QLatin1String("S1000")) {
        c.tela = QStringLiteral("TFrmCadEmpresa");
        c.p.empresa = l.idCampo;
    } else if (classe == QLatin1String("S1005")) {
        if (l.tabela == QLatin1String("FILIAIS")) {
            c.tela = QStringLiteral("TFrmCadEstabelecimento");
            c.p.filial = l.idCampo;
            c.extras.insert(QStringLiteral("pNovoItem"), false);
        } else if (l.tabela == QLatin1String("FO_DEPARTAMENTOS")) {
            c.tela = QStringLiteral("TFrmCadDepartamento");
            c.p.codigo = l.idCampo;
        } else {
            return std::nullopt;
        }
    } else if (classe == QLatin1String("S1010")) {
        c.tela = QStringLiteral("TFrmCadEventos");
        c.p.codigo = l.idItem;
        c.extras.insert(QStringLiteral("pTable"), QStringLiteral("FO_EVENTOS"));
    } else if (classe == QLatin1String("S1020")) {
        QSqlQuery q = executar(db,
                               QStringLiteral("select first 1 id_departamentos from fo_departamentos "
                                              "where (deppri in (150,155))   and (id_lotacao_tributaria = :plot)"),
                               QVariantMap{{QStringLiteral("plot"), l.idCampo}});
        if (proximaLinha(q)) {
            c.tela = QStringLiteral("TFrmCadDepartamento");
            c.p.codigo = q.value(0).toInt();
        } else {
            c.tela = QStringLiteral("TFrmCadLotacoesTrib");
            c.p.codigo = l.idCampo;
        }
    } else if (classe == QLatin1String("S1030")) {
        c.tela = QStringLiteral("TFrmCadFuncoes");
        c.p.codigo = l.idCampo;
    } else if (classe == QLatin1String("S1050")) {
        c.tela = QStringLiteral("TFrmCadHorario");
        c.p.codigo = l.idCampo;
    } else if (classe == QLatin1String("S2190") || classe == QLatin1String("S2200") ||
               classe == QLatin1String("S2205") || classe == QLatin1String("S2206") ||
               classe == QLatin1String("S2210")) {
        c.tela = QStringLiteral("TFrmCadFuncionario");
        c.p.codigo = l.idCampo;
        c.p.movimento = sessao.movimento;
        c.p.ano = sessao.ano();
        c.p.mes = sessao.mes();
        QSqlQuery q = executar(db, QStringLiteral("Select id_filial from fo_funcionarios where id_funcionario = :pID"),
                               QVariantMap{{QStringLiteral("pID"), l.idCampo}});
        c.p.filial = proximaLinha(q) ? q.value(0).toInt() : 0;
    } else {
        return std::nullopt;
    }
    return c;
}

void GerenciadorESocial::AbrirCadastroEvento(const LinhaLote& l, QWidget* dono) {
    std::optional<CadastroEvento> c;
    try {
        c = CadastroDaLinha(l);
    } catch (const ErroBanco& e) {
        MostraErro(QStringLiteral("Não foi possível abrir o cadastro do evento: ") + TextoParaOUsuario(e));
        return;
    }
    if (c) sessao.abre(c->tela, c->p, dono, c->extras);
}

// ---- service mode ----------------------------------------------------------

bool GerenciadorESocial::ConfereCodigoServico(const QString& digitado) {
    // Every try counts on the day's counter the SQL console keeps.
    if (segredo.isEmpty()) return false;
    if (!TentativasCodigoServico(sessao.banco()).ConfereComAviso(digitado.trimmed(), segredo)) return false;
    modoServico = !modoServico;
    DesarmaTimersESocial();
    return true;
}

}  // namespace zorv::esocial
