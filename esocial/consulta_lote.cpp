#include "consulta_lote.h"

#include "banco.h"
#include "consultas_preparadas.h"
#include "classe_lote.h"
#include "configuracao_envio.h"
#include "contexto_passagem.h"
#include "envio_lote.h"
#include "esocial_comp.h"
#include "excecoes.h"
#include "log_folha.h"
#include "servicos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>

#include <exception>

namespace zorv::esocial {

namespace {

const QString kEtapa = QStringLiteral("consulta");
const QString kRemovido = QStringLiteral("REMOVIDO");

// The waiting rows of a company, with the protocol of their batch.
const QString kSqlAguardando = QStringLiteral(
    "select l.id_fo_es_ret_lote, l.id_empresa, l.dh_recepcao, l.protocolo_envio, r.classe, r.sequencia "
    "  from fo_es_ret_lote l "
    "  join fo_es_ret_lote_retorno r on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote "
    " where r.status = 'EN' and trim(coalesce(l.protocolo_envio, '')) <> '' and l.id_empresa = :pEmp "
    " order by r.id_fo_es_ret_lote_retorno");

QString Texto(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool Contem(const std::string& texto, const QString& palavra) {
    return Texto(texto).toUpper().contains(palavra);
}

QString DoisDigitos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Short date and time; nothing for the zero date.
QString TextoDataHora(const DataHora& d) {
    if (d.dataZero()) return {};
    return DoisDigitos(d.dia) + QLatin1Char('/') + DoisDigitos(d.mes) + QLatin1Char('/') +
           QStringLiteral("%1").arg(d.ano, 4, 10, QLatin1Char('0')) + QLatin1Char(' ') + DoisDigitos(d.hora) +
           QLatin1Char(':') + DoisDigitos(d.minuto) + QLatin1Char(':') + DoisDigitos(d.segundo);
}

QString NomeTpInsc(tpTpInsc t) {
    switch (t) {
    case tpTpInsc::tiCNPJ: return QStringLiteral("tiCNPJ");
    case tpTpInsc::tiCPF: return QStringLiteral("tiCPF");
    case tpTpInsc::tiCAEPF: return QStringLiteral("tiCAEPF");
    case tpTpInsc::tiCNO: return QStringLiteral("tiCNO");
    }
    return {};
}

void LinhasOcorrencias(QStringList& resumo, const TOcorrenciasCollection& ocorrencias) {
    int n = 0;
    for (const TOcorrenciasCollectionItem& o : ocorrencias)
        resumo << QStringLiteral(" Ocorrencia %1").arg(n++) << QStringLiteral("   Código.....: %1").arg(o.Codigo)
               << QStringLiteral("   Descrição..: ") + Texto(o.Descricao)
               << QStringLiteral("   Tipo.......: %1").arg(o.Tipo)
               << QStringLiteral("   Localização: ") + Texto(o.Localizacao);
}

bool Recebido(int codigo) { return codigo == 201 || codigo == 202; }

}  // namespace

ConsultaLoteESocial::ConsultaLoteESocial(QSqlDatabase db, TeSocialComp& componente, const std::atomic_bool& parar)
    : db_(db), comp_(componente), parar_(parar) {}

void ConsultaLoteESocial::log(int empresa, const QString& mensagem) const { LogESocial(empresa, kEtapa, mensagem); }

void ConsultaLoteESocial::ConsultaEmpresa(int empresa) {
    struct Aguardando {
        QString protocolo;
        int sequencia;
        QString classe;
    };
    QList<Aguardando> linhas;
    {
        // Read whole before the first call: no statement stays open across one.
        ConsultaPreparada q = executarPreparada(db_, kSqlAguardando, QVariantMap{{QStringLiteral("pEmp"), empresa}});
        while (proximaLinha(q))
            linhas << Aguardando{q.value(3).toString().trimmed(), q.value(5).toInt(), q.value(4).toString().trimmed()};
    }
    int empresaDaChamada = empresa;
    QString anterior;
    bool primeira = true;
    for (const Aguardando& l : linhas) {
        if (parar_) break;
        if (!primeira && l.protocolo == anterior) continue;
        primeira = false;
        anterior = l.protocolo;
        const QString sequencia = QStringLiteral("%1").arg(l.sequencia, 8, 10, QLatin1Char('0'));
        if (!pConsultarLote(empresaDaChamada, l.protocolo, sequencia, l.classe)) empresaDaChamada = 0;
        // The company's batches are gone with its removal.
        if (reiniciada_) break;
    }
}

bool ConsultaLoteESocial::pConsultarLote(int empresa, const QString& protocolo, const QString& sequencia,
                                         const QString& classe) {
    if (protocolo.trimmed().isEmpty()) return true;
    mmoProtocolo_.clear();
    bool resultado = true;
    comp_.OnTransmissaoEventos = [](const std::string&, TeSocialEventos) {};
    TClassLote lote(db_);
    try {
        ++consultas_;
        comp_.Consultar(protocolo.trimmed().toStdString());
        // The answer of a batch is kept in one transaction, after the call
        // (one forced write for the batch instead of several per event). A
        // row whose writing fails is undone alone, as each row's writing
        // has its own savepoint; a failure that escapes undoes the answer,
        // and the batch is queried again at the next pass.
        emTransacao(db_, [&] {
            // The look-ups of every event of the answer prepared once.
            ConsultasPreparadas preparadas(db_);
            resultado = guardaResposta(lote, empresa, protocolo.trimmed(), sequencia, classe);
        });
        marcaFalhaConsulta(protocolo.trimmed(), {});
    } catch (const std::exception& e) {
        log(empresa, QStringLiteral("protocolo %1 não consultado: %2").arg(protocolo, Texto(e.what())));
        resultado = false;
        // The clerk sees it on the rows and the manager's message line.
        if (dynamic_cast<const EDFeTransporteException*>(&e)) marcaFalhaConsulta(protocolo.trimmed(), Texto(e.what()));
    }
    if (comp_.Eventos().Count() > 0) comp_.Eventos().Clear();
    return resultado;
}

void ConsultaLoteESocial::marcaFalhaConsulta(const QString& protocolo, const QString& motivo) {
    // Only the rows still waiting; a cleared failure leaves the others' texts.
    const QString rows = QStringLiteral(
        " where status = 'EN' and id_fo_es_ret_lote in "
        "(select id_fo_es_ret_lote from fo_es_ret_lote where protocolo_envio = ?)");
    try {
        if (motivo.isEmpty())
            executarPreparada(db_,
                              QStringLiteral("update fo_es_ret_lote_retorno set descricao = null") + rows +
                                  QStringLiteral(" and descricao starting with ?"),
                              {protocolo, kPrefixoFalhaConsulta});
        else
            executarPreparada(db_, QStringLiteral("update fo_es_ret_lote_retorno set descricao = ?") + rows,
                              {TextoFalhaConsulta(QDateTime::currentDateTime(), motivo), protocolo});
    } catch (const ErroBanco& e) {
        log(0, QStringLiteral("não foi possível registrar a falha da consulta: ") + e.mensagem());
    }
}

int ConsultaLoteESocial::linhaDoEvento(TClassLote& lote, const QString& protocolo, const QString& idEvento,
                                       const QString& sequencia) {
    // The row signed with this identifier.
    if (!idEvento.trimmed().isEmpty()) {
        ConsultaPreparada q = executarPreparada(db_,
                               QStringLiteral("select first 1 r.id_fo_es_ret_lote_retorno "
                                              "  from fo_es_ret_lote l "
                                              "  join fo_es_ret_lote_retorno r on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote "
                                              " where l.protocolo_envio = ? and r.id_evento = ? "
                                              " order by r.id_fo_es_ret_lote_retorno"),
                               {protocolo, idEvento.trimmed()});
        if (q.next()) return q.value(0).toInt();
    }
    // Else by sequence: the identifier's last five digits, then the row the
    // call was made for; never a row signed with another identifier.
    auto livre = [&](int linha) {
        if (linha <= 0) return false;
        ConsultaPreparada q = executarPreparada(
            db_, QStringLiteral("select id_evento from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?"),
            {linha});
        const QString id = q.next() ? q.value(0).toString().trimmed() : QString();
        return id.isEmpty() || id == idEvento.trimmed();
    };
    const int porId = lote.pPesquisaRE(protocolo, idEvento);
    if (livre(porId)) return porId;
    const int daChamada = lote.pPesquisaRE(protocolo, sequencia);
    return livre(daChamada) ? daChamada : 0;
}

bool ConsultaLoteESocial::guardaResposta(TClassLote& lote, int empresa, const QString& protocoloPedido,
                                         const QString& sequencia, const QString& classe) {
    TRetConsultaLote& ret = comp_.WebServices().ConsultaLote.RetConsultaLote();
    const int codigo = ret.Status.cdResposta;
    if (codigo <= 0) {
        log(empresa, QStringLiteral("protocolo %1: resposta sem código de retorno; nada foi gravado").arg(protocoloPedido));
        return false;
    }
    const QString protocolo =
        Texto(ret.DadosRecLote.Protocolo).trimmed().isEmpty() ? protocoloPedido : Texto(ret.DadosRecLote.Protocolo).trimmed();
    const QString descricao = Texto(ret.Status.descResposta);
    mmoProtocolo_ << QStringLiteral("Código Retorno: %1").arg(codigo) << QStringLiteral("Mensagem: ") + descricao;

    QList<int> gravadas;  // rows that get this query's summary
    // In a received batch each row keeps the query's head and its own
    // event's lines, not every event's.
    qsizetype cabecalho = -1;
    QHash<int, QStringList> linhasDoEvento;
    QString ultimoStatus;
    bool removido = false;
    auto grava = [&](int linha, const DadosRetorno& d) {
        if (lote.pAlterarRE(linha, d) != linha) {
            log(empresa, QStringLiteral("protocolo %1: não foi possível gravar o retorno da linha %2")
                             .arg(protocolo)
                             .arg(linha));
            return;
        }
        if (!d.status.isEmpty()) ultimoStatus = d.status;
        if (!gravadas.contains(linha)) gravadas << linha;
    };

    if (Recebido(codigo)) {
        mmoProtocolo_ << QStringLiteral("ideEmpregador")
                      << QStringLiteral(" - TpInsc: %1").arg(static_cast<int>(ret.IdeEmpregador.TpInsc))
                      << QStringLiteral(" - NrInsc: ") + Texto(ret.IdeEmpregador.NrInsc) << QStringLiteral("ideTransmissor")
                      << QStringLiteral(" - TpInsc: ") + NomeTpInsc(ret.IdeTransmissor.TpInsc)
                      << QStringLiteral(" - NrInsc: ") + Texto(ret.IdeTransmissor.NrInsc)
                      << QStringLiteral("dadosRecepcaoLote")
                      << QStringLiteral(" - dhRecepcao: ") + TextoDataHora(ret.DadosRecLote.dhRecepcao)
                      << QStringLiteral(" - versaoAplicativoRecepcao: ") + Texto(ret.DadosRecLote.versaoAplicRecepcao)
                      << QStringLiteral(" - protocoloEnvio: ") + Texto(ret.DadosRecLote.Protocolo);
        cabecalho = mmoProtocolo_.size();
        for (const TRetEventosCollectionItem& ev : ret.RetEventos) {
            const TProcessamento& p = ev.Processamento;
            const qsizetype inicioEvento = mmoProtocolo_.size();
            mmoProtocolo_ << QStringLiteral("Processamento") << QStringLiteral(" - cdResposta.........: %1").arg(p.cdResposta)
                          << QStringLiteral(" - descResposta.......: ") + Texto(p.descResposta)
                          << QStringLiteral(" - versaoAplicProcLote: ") + Texto(p.versaoAplicProcLote)
                          << QStringLiteral(" - dhProcessamento....: ") + TextoDataHora(p.dhProcessamento)
                          << QStringLiteral("Recibo") << QStringLiteral(" - nrRecibo: ") + Texto(ev.Recibo.nrRecibo)
                          << QStringLiteral(" - hash....: ") + Texto(ev.Recibo.Hash);
            if (p.Ocorrencias.Count() > 0) {
                mmoProtocolo_ << QStringLiteral("Ocorrencias do Processamento");
                LinhasOcorrencias(mmoProtocolo_, p.Ocorrencias);
            }
            const int linha = linhaDoEvento(lote, protocolo, Texto(ev.IDEvento), sequencia);
            if (linha <= 0) continue;  // only in the summary
            linhasDoEvento[linha] << mmoProtocolo_.mid(inicioEvento);

            DadosRetorno d;
            d.evento = Texto(ev.IDEvento);
            d.codigo = p.cdResposta;
            d.descricao = Texto(p.descResposta);
            d.recibo = Texto(ev.Recibo.nrRecibo);
            // Decided by the codes alone: a refusal's text may hold any word
            // ("sucesso" included).
            bool ok = false;
            if (p.Ocorrencias.Count() > 0) {
                // The last occurrence decides, as it is the one the row keeps.
                for (const TOcorrenciasCollectionItem& o : p.Ocorrencias) {
                    ok = Recebido(p.cdResposta) || o.Codigo == 537;
                    if (Contem(o.Descricao, kRemovido)) removido = true;
                    d.codOcorrencia = o.Codigo;
                    d.descOcorrencia = Texto(o.Descricao);
                }
            } else {
                ok = Recebido(p.cdResposta) || p.cdResposta == 537;
            }
            // A duplicate is answered with the first result: its receipt is
            // the event's.
            if (ev.evtDupl && !d.recibo.trimmed().isEmpty()) ok = true;
            d.status = ok ? QStringLiteral("OK") : QStringLiteral("ER");
            grava(linha, d);
        }
    } else if (codigo >= 400 && codigo <= 499) {
        // The batch was refused: every waiting row of it, with the first
        // occurrence.
        LinhasOcorrencias(mmoProtocolo_, ret.Status.Ocorrencias);
        DadosRetorno d;
        d.codigo = codigo;
        d.descricao = descricao;
        bool ok = false;
        if (ret.Status.Ocorrencias.Count() > 0) {
            const TOcorrenciasCollectionItem& o = ret.Status.Ocorrencias[0];
            ok = Recebido(o.Codigo) || o.Codigo == 537;
            removido = Contem(o.Descricao, kRemovido);
            d.codOcorrencia = o.Codigo;
            d.descOcorrencia = Texto(o.Descricao);
        }
        d.status = ok ? QStringLiteral("OK") : QStringLiteral("ER");
        QList<int> linhas;
        {
            ConsultaPreparada q = executarPreparada(db_,
                                   QStringLiteral("select r.id_fo_es_ret_lote_retorno from fo_es_ret_lote l "
                                                  "  join fo_es_ret_lote_retorno r on r.id_fo_es_ret_lote = l.id_fo_es_ret_lote "
                                                  " where l.protocolo_envio = ? and r.status = 'EN' "
                                                  " order by r.id_fo_es_ret_lote_retorno"),
                                   {protocolo});
            while (proximaLinha(q)) linhas << q.value(0).toInt();
        }
        for (int linha : linhas) grava(linha, d);
    } else {
        // Waiting, or an answer that decides nothing about the events: the
        // code and text on the row the call was made for; the rows stay EN.
        LinhasOcorrencias(mmoProtocolo_, ret.Status.Ocorrencias);
        const int linha = lote.pPesquisaRE(protocolo, sequencia);
        if (linha > 0) {
            DadosRetorno d;
            d.codigo = codigo;
            d.descricao = codigo == 101 ? kTextoLoteAguardando : descricao;
            grava(linha, d);
        }
        if (codigo != 101)
            log(empresa, QStringLiteral("protocolo %1: consulta respondida com o código %2: %3")
                             .arg(protocolo)
                             .arg(codigo)
                             .arg(descricao));
    }

    const QString texto = TextoDoResumo(mmoProtocolo_);
    const QStringList cabeca = cabecalho < 0 ? QStringList() : mmoProtocolo_.mid(0, cabecalho);
    for (int linha : gravadas) {
        const auto proprias = linhasDoEvento.constFind(linha);
        lote.pSalvarXmlRE(linha, {}, {},
                          proprias == linhasDoEvento.cend() ? texto : TextoDoResumo(cabeca + *proprias), {});
    }

    if (empresa > 0 && removido && classe.trimmed().toUpper() == QStringLiteral("S1000") &&
        ultimoStatus == QStringLiteral("OK") &&
        comp_.Configuracoes().WebServices().Ambiente == TpcnTipoAmbiente::taHomologacao)
        reiniciaEmpresa(empresa);
    return true;
}

void ConsultaLoteESocial::reiniciaEmpresa(int empresa) {
    const bool ok = EmTransacaoCurta(db_, empresa, kEtapa, [&] {
        ReiniciaRetornosESocial(db_, empresa);
        executarPreparada(db_, QStringLiteral("update fo_es_envio set status = 'ST', evento = 'S0000' where id_empresa = ?"),
                 {empresa});
    });
    if (!ok) return;
    reiniciada_ = true;
    qCInfo(lcESocial).noquote() << QStringLiteral("Empresa %1, consulta: empregador removido da produção restrita; "
                                                  "os lotes foram apagados e o envio desligado")
                                       .arg(empresa);
}

}  // namespace zorv::esocial
