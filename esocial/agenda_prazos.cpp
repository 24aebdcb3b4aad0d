#include "agenda_prazos.h"

#include "banco.h"
#include "codigo_servico.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace zorv {

namespace {

const QString kSqlPrazos = QStringLiteral(
    "select id_fo_es_tabela_prazo, eventos_cod, eventos_des, prazo_qtde, prazo_des "
    "from fo_es_tabela_prazo order by eventos_cod");
const QString kSqlInclui = QStringLiteral(
    "insert into fo_es_tabela_prazo (id_fo_es_tabela_prazo, eventos_cod, eventos_des, prazo_qtde, prazo_des) "
    "values (:pid, :pcod, :pdes, :pqtde, :pprazodes)");
const QString kSqlAltera = QStringLiteral(
    "update fo_es_tabela_prazo set eventos_cod = :pcod, eventos_des = :pdes, prazo_qtde = :pqtde, "
    "prazo_des = :pprazodes where id_fo_es_tabela_prazo = :pid");
const QString kSqlExclui = QStringLiteral("delete from fo_es_tabela_prazo where id_fo_es_tabela_prazo = :pid");

QVariant TextoOuNulo(const QString& t) {
    const QString limpo = t.trimmed();
    return limpo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(limpo);
}

}  // namespace

AgendaPrazos::AgendaPrazos(TDmConexaoSql& dm, QByteArray segredo) : dm_(dm), segredo_(std::move(segredo)) {}

bool AgendaPrazos::Abre() {
    try {
        QSqlQuery q = executar(dm_.conexao(), kSqlPrazos);
        QList<PrazoEvento> novas;
        while (proximaLinha(q)) {
            PrazoEvento p;
            p.id = q.value(0).toInt();
            p.eventosCod = q.value(1).toString();
            p.eventosDes = q.value(2).toString();
            p.prazoQtde = q.value(3).isNull() ? QVariant() : QVariant(q.value(3).toInt());
            p.prazoDes = q.value(4).toString();
            novas.push_back(p);
        }
        linhas_ = std::move(novas);
        return true;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
}

bool AgendaPrazos::Liberado(const QString& codigo) {
    if (segredo_.isEmpty()) {
        MostraAtencao(kPrazoSemChave);
        return false;
    }
    if (codigo.trimmed().isEmpty()) {
        MostraAtencao(kPrazoSemCodigo);
        return false;
    }
    // Every try counts on the day's counter the SQL console keeps.
    TentativasCodigoServico tentativas(dm_.conexao());
    if (tentativas.ConfereComAviso(codigo.trimmed(), segredo_)) return true;
    try {
        // A locked day has said so already.
        if (!tentativas.Bloqueado()) MostraAtencao(kPrazoCodigoInvalido);
    } catch (const ErroBanco&) {
    }
    return false;
}

bool AgendaPrazos::Incluir(const QString& codigo) {
    if (editando() || !Liberado(codigo)) return false;
    PrazoEvento novo;
    try {
        novo.id = dm_.MaxCodigo(QStringLiteral("id_fo_es_tabela_prazo"), QStringLiteral("fo_es_tabela_prazo"));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    edicao_ = novo;
    novo_ = true;
    return true;
}

bool AgendaPrazos::Alterar(const QString& codigo, int linha) {
    if (editando() || linha < 0 || linha >= linhas_.size() || !Liberado(codigo)) return false;
    edicao_ = linhas_[linha];
    novo_ = false;
    return true;
}

bool AgendaPrazos::Gravar(const QString& codigo, const PrazoEvento& valores) {
    if (!editando() || !Liberado(codigo)) return false;
    if (valores.eventosCod.trimmed().isEmpty()) {
        MostraAtencao(QStringLiteral("Informe o código do evento (por exemplo S2200)."));
        return false;
    }
    const QVariantMap v{{QStringLiteral("pid"), edicao_->id},
                        {QStringLiteral("pcod"), valores.eventosCod.trimmed()},
                        {QStringLiteral("pdes"), TextoOuNulo(valores.eventosDes)},
                        {QStringLiteral("pqtde"), valores.prazoQtde.isNull() || !valores.prazoQtde.isValid()
                                                      ? QVariant(QMetaType::fromType<int>())
                                                      : QVariant(valores.prazoQtde.toInt())},
                        {QStringLiteral("pprazodes"), TextoOuNulo(valores.prazoDes)}};
    try {
        QSqlDatabase db = dm_.conexao();
        emTransacao(db, [&] { executar(db, novo_ ? kSqlInclui : kSqlAltera, v); });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    edicao_.reset();
    novo_ = false;
    Abre();
    return true;
}

bool AgendaPrazos::Cancelar(const QString& codigo) {
    if (!editando() || !Liberado(codigo)) return false;
    edicao_.reset();
    novo_ = false;
    return true;
}

bool AgendaPrazos::Excluir(const QString& codigo, int linha) {
    if (editando() || linha < 0 || linha >= linhas_.size() || !Liberado(codigo)) return false;
    if (!Confirma(kConfirmaExclusaoPrazo, false)) return false;
    try {
        QSqlDatabase db = dm_.conexao();
        emTransacao(db, [&] { executar(db, kSqlExclui, QVariantMap{{QStringLiteral("pid"), linhas_[linha].id}}); });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    Abre();
    return true;
}

}  // namespace zorv
