#include "aviso_previo.h"

#include "banco.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QSqlQuery>

#include <algorithm>

namespace zorv {

AvisoPrevio::AvisoPrevio(QSqlDatabase db, int filial, int ano, int mes, QDate hoje)
    : db_(std::move(db)), filial_(filial), ano_(ano), mes_(mes), hoje_(hoje) {
    campos.dataAviso = hoje_;
    campos.dataPrev = DataPrevista(hoje_, campos.diasAviso, campos.diasAbono);
    campos.cancData = hoje_;
}

const QStringList& AvisoPrevio::MotivosDesligamento() {
    static const QStringList l{
        QStringLiteral("1 - Aviso prévio trabalhado dado pelo empregador ao empregado, que optou pela redução de "
                       "duas horas diárias...;"),
        QStringLiteral("2 - Aviso prévio trabalhado dado pelo empregador ao empregado, que optou pela redução de "
                       "dias corridos...;"),
        QStringLiteral("4 - Aviso prévio dado pelo empregado (pedido de demissão), não dispensado de seu "
                       "cumprimento...;"),
        QStringLiteral("5 - Aviso prévio trabalhado dado pelo empregador rural ao empregado, com redução de um dia "
                       "por semana...;"),
        QStringLiteral("6 - Aviso prévio trabalhado decorrente de acordo entre empregado e empregador..."),
    };
    return l;
}

const QStringList& AvisoPrevio::MotivosCancelamento() {
    static const QStringList l{
        QStringLiteral("1 - Reconsideração prevista no artigo 489 da CLT;"),
        QStringLiteral("2 - Determinação Judicial;"),
        QStringLiteral("3 - Cumprimento de norma legal;"),
        QStringLiteral("0 - Outros."),
    };
    return l;
}

QString AvisoPrevio::ItemDoCodigo(const QStringList& itens, int codigo) {
    for (const QString& i : itens)
        if (i.left(1) == QString::number(codigo)) return i;
    return {};
}

QString AvisoPrevio::TextoSituacao(Situacao s) {
    switch (s) {
    case Situacao::Transmitido: return QStringLiteral("eSocial: Transmitido");
    case Situacao::Erro: return QStringLiteral("eSocial: Erro");
    case Situacao::NaoTransmitido: return QStringLiteral("Não transmitido");
    case Situacao::Vazio: break;
    }
    return {};
}

QDate AvisoPrevio::DataPrevista(const QDate& aviso, int dias, int abono) { return aviso.addDays(dias + abono); }

namespace {

AvisoPrevio::Situacao SituacaoDe(const QString& status) {
    if (status == QLatin1String("OK")) return AvisoPrevio::Situacao::Transmitido;
    if (status == QLatin1String("ER")) return AvisoPrevio::Situacao::Erro;
    return AvisoPrevio::Situacao::NaoTransmitido;
}

}  // namespace

void AvisoPrevio::Abre() {
    const QDate ultimo = QDate(ano_, mes_, 1).addMonths(1).addDays(-1);
    std::vector<Linha> novas;
    QSqlQuery q = executar(db_,
                           QStringLiteral("select fat.out_id_funcionario, fat.out_nome, ff.data_aviso, ff.canc_data, "
                                          "       ff.id_fo_funcionarios_aviso, ff.status, ff.cancel_status "
                                          "  from fo_funcionarios_ativos(?, ?, 0, 1) fat "
                                          "  left join fo_funcionarios_aviso ff on ff.id_funcionario = fat.out_id_funcionario "
                                          " order by fat.out_nome, ff.data_aviso"),
                           {filial_, ultimo});
    while (proximaLinha(q)) {
        Linha l;
        l.idFuncionario = q.value(0).toInt();
        l.nome = q.value(1).toString().trimmed();
        l.dataAviso = q.value(2).toDate();
        l.cancData = q.value(3).toDate();
        l.idAviso = q.value(4).isNull() ? 0 : q.value(4).toInt();
        l.status = q.value(5).toString().trimmed();
        l.cancelStatus = q.value(6).toString().trimmed();
        novas.push_back(std::move(l));
    }
    linhas_ = std::move(novas);
    atual_ = linhas_.empty() ? -1 : 0;
    carregaAviso();
}

void AvisoPrevio::Posiciona(int linha) {
    if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return;
    atual_ = linha;
    carregaAviso();
}

void AvisoPrevio::carregaAviso() {
    const Linha* l = atual_ >= 0 ? &linhas_[atual_] : nullptr;
    bool existe = false;
    if (l && l->idAviso > 0) {
        QSqlQuery q = executar(db_,
                               QStringLiteral("select data_aviso, data_prev, dia_aviso, dias_abono, motivo, obs, "
                                              "       canc_data, canc_motivo, canc_obs, status "
                                              "  from fo_funcionarios_aviso where id_fo_funcionarios_aviso = ?"),
                               {l->idAviso});
        if (proximaLinha(q)) {
            existe = true;
            campos.dataAviso = q.value(0).toDate();
            dataAvisoGravada_ = campos.dataAviso;
            campos.dataPrev = q.value(1).toDate();
            campos.diasAviso = q.value(2).toInt();
            campos.diasAbono = q.value(3).toInt();
            campos.motivo = q.value(4).toInt();
            campos.obs = q.value(5).toString();
            cancelamentoVisivel_ = !q.value(9).toString().trimmed().isEmpty();
            if (!q.value(6).isNull()) {
                campos.cancData = q.value(6).toDate();
                campos.cancObs = q.value(8).toString();
                campos.cancMotivo = q.value(7).isNull() ? -1 : q.value(7).toInt();
            } else {
                campos.cancData = hoje_;
                campos.cancMotivo = -1;
                campos.cancObs.clear();
            }
        }
    }
    if (!existe) {
        cancelamentoVisivel_ = false;
        campos.dataAviso = hoje_;
        dataAvisoGravada_ = QDate();
        campos.diasAviso = 30;
        campos.diasAbono = 0;
        campos.dataPrev = DataPrevista(hoje_, 30, 0);
        campos.motivo = -1;
        campos.obs.clear();
    }
    situacaoAviso_ = SituacaoDe(l ? l->status : QString());
    situacaoCancel_ = SituacaoDe(l ? l->cancelStatus : QString());
    botoesAviso_ = situacaoAviso_ != Situacao::Transmitido;
    botoesCancel_ = situacaoCancel_ != Situacao::Transmitido;
}

void AvisoPrevio::Recalcula() {
    campos.dataPrev = DataPrevista(campos.dataAviso, campos.diasAviso, campos.diasAbono);
    if (!botoesAviso_ && !botoesCancel_ && campos.dataAviso != dataAvisoGravada_) {
        // Notice and cancellation both transmitted: a new notice begins.
        botoesAviso_ = true;
        cancelamentoVisivel_ = false;
        situacaoAviso_ = Situacao::Vazio;
        campos.motivo = -1;
    }
}

std::vector<int> AvisoPrevio::alvos(bool selecionados) {
    if (atual_ >= 0) linhas_[atual_].selecionado = true;
    std::vector<int> r;
    if (!selecionados) {
        if (atual_ >= 0) r.push_back(atual_);
        return r;
    }
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].selecionado) r.push_back(static_cast<int>(i));
    return r;
}

void AvisoPrevio::recarrega(int idAviso, int idFuncionario) {
    Abre();
    int volta = -1;
    for (size_t i = 0; i < linhas_.size() && volta < 0; ++i)
        if (idAviso > 0 && linhas_[i].idAviso == idAviso) volta = static_cast<int>(i);
    for (size_t i = 0; i < linhas_.size() && volta < 0; ++i)
        if (linhas_[i].idFuncionario == idFuncionario) volta = static_cast<int>(i);
    if (volta >= 0) {
        linhas_[volta].selecionado = true;
        Posiciona(volta);
    }
}

namespace {

// A row the save writes: no notice yet, its cancellation transmitted, or a
// notice not transmitted.
bool SeraGravado(const AvisoPrevio::Linha& l) {
    return l.idAviso == 0 || l.cancelStatus == QLatin1String("OK") || l.status != QLatin1String("OK");
}

}  // namespace

QStringList AvisoPrevio::afastadosPorDoenca(const std::vector<int>& linhas, const QDate& data) const {
    QStringList r;
    if (!data.isValid()) return r;
    for (int i : linhas) {
        const Linha& l = linhas_[i];
        if (!SeraGravado(l)) continue;
        // The return day (AFAFIM) is a working day again.
        QSqlQuery q = executar(db_,
                               QStringLiteral("select first 1 afaini, afamot from fo_funcionarios_afast "
                                              " where id_funcionario = ? and afamot in (3, 6) and afaini <= ? "
                                              "   and (afafim is null or afafim > ?) order by afaini desc"),
                               {l.idFuncionario, data, data});
        if (!proximaLinha(q)) continue;
        const QString motivo = q.value(1).toInt() == 3 ? QStringLiteral("afastado por acidente de trabalho")
                                                       : QStringLiteral("auxílio doença");
        r << QStringLiteral("%1 - %2 desde %3").arg(l.nome, motivo, q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    }
    return r;
}

bool AvisoPrevio::Grava(bool selecionados) {
    if (campos.motivo < 0) {
        MostraAviso(QStringLiteral("Informe motivo do desligamento válido!"));
        return false;
    }
    if (atual_ < 0) return false;
    const Campos v = campos;
    const int idVolta = linhas_[atual_].idAviso;
    const int funcVolta = linhas_[atual_].idFuncionario;
    const std::vector<int> linhas = alvos(selecionados);
    // A notice given during a sick leave only runs after the return: the
    // clerk says whether it is meant.
    try {
        const QStringList afastados = afastadosPorDoenca(linhas, v.dataAviso);
        if (!afastados.isEmpty() &&
            !Confirma(QStringLiteral("Funcionário afastado por doença na data do aviso (%1):\r\n%2\r\n"
                                     "Gravar o aviso prévio mesmo assim?")
                          .arg(v.dataAviso.toString(QStringLiteral("dd/MM/yyyy")), afastados.join(QStringLiteral("\r\n"))),
                      false))
            return false;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    QStringList enviados;
    int idNovo = 0;
    try {
        emTransacao(db_, [&] {
            for (int i : linhas) {
                const Linha& l = linhas_[i];
                const QVariantList valores{v.dataAviso, v.dataPrev, v.diasAviso, v.diasAbono, v.motivo, v.obs.toUpper()};
                if (l.idAviso == 0 || l.cancelStatus == QLatin1String("OK")) {
                    const int id = GeraCodigo(db_, QStringLiteral("GEN_ID_FO_FUNCIONARIOS_AVISO"));
                    if (i == atual_) idNovo = id;
                    executar(db_,
                             QStringLiteral("insert into fo_funcionarios_aviso (id_fo_funcionarios_aviso, id_funcionario, "
                                            "  data_aviso, data_prev, dia_aviso, dias_abono, motivo, obs) "
                                            "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{id, l.idFuncionario} + valores);
                } else if (l.status != QLatin1String("OK")) {
                    executar(db_,
                             QStringLiteral("update fo_funcionarios_aviso set data_aviso = ?, data_prev = ?, dia_aviso = ?, "
                                            "       dias_abono = ?, motivo = ?, obs = ? "
                                            " where id_fo_funcionarios_aviso = ?"),
                             valores + QVariantList{l.idAviso});
                } else {
                    enviados << l.nome;
                }
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    for (const QString& nome : enviados)
        MostraAviso(QStringLiteral("Aviso prévio já enviado, deve cancelar o funcionário:") + QStringLiteral(" ") + nome);
    recarrega(idNovo > 0 ? idNovo : idVolta, funcVolta);
    return true;
}

bool AvisoPrevio::Exclui(bool selecionados) {
    if (atual_ < 0) return false;
    const int idVolta = linhas_[atual_].idAviso;
    const int funcVolta = linhas_[atual_].idFuncionario;
    try {
        emTransacao(db_, [&] {
            for (int i : alvos(selecionados)) {
                const Linha& l = linhas_[i];
                if (l.idAviso > 0 && l.status != QLatin1String("OK") && l.cancelStatus != QLatin1String("OK"))
                    executar(db_, QStringLiteral("delete from fo_funcionarios_aviso where id_fo_funcionarios_aviso = ?"),
                             {l.idAviso});
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    recarrega(idVolta, funcVolta);
    return true;
}

bool AvisoPrevio::Cancela(bool selecionados) {
    if (campos.cancMotivo < 0) {
        MostraAviso(QStringLiteral("Informe motivo de cancelamento válido!"));
        return false;
    }
    if (atual_ < 0) return false;
    const Campos v = campos;
    const int idVolta = linhas_[atual_].idAviso;
    const int funcVolta = linhas_[atual_].idFuncionario;
    try {
        emTransacao(db_, [&] {
            for (int i : alvos(selecionados)) {
                const Linha& l = linhas_[i];
                if (l.idAviso > 0 && l.status == QLatin1String("OK") && l.cancelStatus != QLatin1String("OK"))
                    executar(db_,
                             QStringLiteral("update fo_funcionarios_aviso set canc_data = ?, canc_motivo = ?, canc_obs = ? "
                                            " where id_fo_funcionarios_aviso = ?"),
                             {v.cancData, v.cancMotivo, v.cancObs.toUpper(), l.idAviso});
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    recarrega(idVolta, funcVolta);
    return true;
}

bool AvisoPrevio::Descancela(bool selecionados) {
    if (atual_ < 0) return false;
    const int idVolta = linhas_[atual_].idAviso;
    const int funcVolta = linhas_[atual_].idFuncionario;
    try {
        emTransacao(db_, [&] {
            for (int i : alvos(selecionados)) {
                const Linha& l = linhas_[i];
                if (l.idAviso > 0 && l.status == QLatin1String("OK") && l.cancelStatus != QLatin1String("OK"))
                    executar(db_,
                             QStringLiteral("update fo_funcionarios_aviso set canc_data = null, canc_motivo = 0, "
                                            "       canc_obs = '' where id_fo_funcionarios_aviso = ?"),
                             {l.idAviso});
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    recarrega(idVolta, funcVolta);
    return true;
}

bool AvisoPrevio::Relatorio(TRelatorios& host, Carta carta) {
    const int volta = atual_;
    const int dias = campos.diasAviso;
    const QDate assinatura = campos.dataAviso;
    ExecucaoMultipla run(host);
    bool ok = true, feitos = false;
    for (const Linha& l : linhas_) {
        if (!l.selecionado) continue;
        QString modelo, titulo;
        if (carta == Carta::Empregado) {
            modelo = QStringLiteral("fo_ap_empregado.fr3");
            titulo = QStringLiteral("Aviso Prévio do Empregado");
        } else if (dias != 0) {
            modelo = QStringLiteral("fo_ap_empregador.fr3");
            titulo = QStringLiteral("Aviso Prévio do Empregador");
        } else {
            modelo = QStringLiteral("fo_ad_empregador.fr3");
            titulo = QStringLiteral("Carta de Demissão");
        }
        const bool segue = run.Documento(modelo, [&](TRelatorios& r) {
            if (carta == Carta::Empregado || dias != 0) r.Variavel(QStringLiteral("vDiasAviso"), dias);
            if (carta == Carta::Empregado) r.Variavel(QStringLiteral("pid_filial"), filial_);
            r.Variavel(QStringLiteral("pId_Funcionario"), l.idFuncionario);
            r.Variavel(QStringLiteral("pAno"), ano_);
            r.Variavel(QStringLiteral("pMes"), mes_);
            r.Variavel(QStringLiteral("pData"), hoje_);
            r.Variavel(QStringLiteral("pDataAss"), assinatura);
            r.Variavel(QStringLiteral("Titulo1"), titulo);
        });
        if (!segue) {
            ok = false;
            break;
        }
        feitos = true;
    }
    run.Finaliza();
    atual_ = volta;
    return ok && feitos;
}

void AvisoPrevio::Alterna(int linha) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size())) linhas_[linha].selecionado = !linhas_[linha].selecionado;
}

void AvisoPrevio::SelecionaTodos(bool sel) {
    for (Linha& l : linhas_) l.selecionado = sel;
}

int AvisoPrevio::Localiza(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].nome.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

}  // namespace zorv
