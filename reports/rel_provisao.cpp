#include "rel_provisao.h"

#include "ampulheta.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QSqlQuery>

#include <stdexcept>

namespace zorv {

namespace {

// Deletes the run's rows of the work table when the run ends, whatever the
// way out.
class LimpezaTrabalho {
public:
    LimpezaTrabalho(QSqlDatabase db, QString tabela, int id) : db_(db), tabela_(std::move(tabela)), id_(id) {}
    ~LimpezaTrabalho() {
        try {
            emTransacao(db_, [&] {
                executar(db_, QStringLiteral("delete from %1 where ID_TEMP = ?").arg(tabela_), QVariantList{id_});
            });
        } catch (const ErroBanco& e) {
            qCWarning(lcFolha).noquote() << "Provisões:" << e.mensagem();
        }
    }

private:
    QSqlDatabase db_;
    QString tabela_;
    int id_;
};

// A run stopped by the clerk.
struct Cancelado {};

}  // namespace

RelProvisao::RelProvisao(TRelatorios& host) : host_(host) {}

QDate RelProvisao::primeiroDiaMes() const { return QDate(pAno, pMes, 1); }

void RelProvisao::Mostra() {
    const QDate d = primeiroDiaMes();
    dataLimite = d.isValid() ? QDate(pAno, pMes, d.daysInMonth()) : QDate();
}

void RelProvisao::DefineOpcao(int o) { opcao_ = o; }

bool RelProvisao::ConfereData() const {
    if (dataLimite.isValid() && primeiroDiaMes().isValid() && dataLimite >= primeiroDiaMes()) return true;
    MostraAtencao(QStringLiteral("Data de Limite inválida!\nDeve ser maior ou igual ao Mês/Ano movimento."));
    return false;
}

QString RelProvisao::Modelo(int opcao) {
    switch (opcao) {
    case ProvisaoDecimo: return QStringLiteral("fo_provisao_decimo.fr3");
    case VencimentoFerias: return QStringLiteral("fo_vencimento_ferias.fr3");
    default: return QStringLiteral("fo_provisao_ferias.fr3");
    }
}

QString RelProvisao::Procedimento(int opcao) {
    switch (opcao) {
    case ProvisaoDecimo: return QStringLiteral("FO_SP_REL_PROVISAO_DECIMO");
    case VencimentoFerias: return QStringLiteral("FO_SP_REL_VENCIMENTO_FERIAS");
    default: return QStringLiteral("FO_SP_REL_PROVISAO_FERIAS");
    }
}

QString RelProvisao::TabelaTrabalho(int opcao) {
    switch (opcao) {
    case ProvisaoDecimo: return QStringLiteral("FO_TEMP_REL_PROVISAO_DECIMO");
    case VencimentoFerias: return QStringLiteral("FO_TEMP_REL_VENCIMENTO_FERIAS");
    default: return QStringLiteral("FO_TEMP_REL_PROVISAO_FERIAS");
    }
}

bool RelProvisao::Relatorio() {
    if (!ConfereData()) return false;
    if (!host_.AbreRelatorio(Modelo(opcao_))) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    QSqlDatabase db = host_.dm().conexao();
    bool preparado = false;
    try {
        Ampulheta ampulheta;
        const int id = host_.dm().GeraCodigo(QStringLiteral("GEN_ID_RELATORIOS"));
        ultimoId_ = id;
        LimpezaTrabalho limpeza(db, TabelaTrabalho(opcao_), id);

        // The procedure returns a row per employee done, so that the window
        // can show the progress (and be cancelled) between two employees.
        emTransacao(db, [&] {
            QSqlQuery c =
                executar(db, QStringLiteral("select count(*) from FO_FUNCIONARIOS_ATIVOS(?, ?, 0, 1)"), {pFilial, dataLimite});
            const int total = proximaLinha(c) ? c.value(0).toInt() : 0;
            QVariantList valores{pFilial, dataLimite, id};
            QString sql = QStringLiteral("select OUT_FEITOS from %1(?, ?, ?").arg(Procedimento(opcao_));
            if (opcao_ == VencimentoFerias) {
                sql += QStringLiteral(", ?");
                valores << (classificaDepartamento ? 1 : 0);
            }
            QSqlQuery q = executar(db, sql + QLatin1Char(')'), valores);
            if (progresso && !progresso(0, total)) throw Cancelado{};
            while (proximaLinha(q))
                if (progresso && !progresso(q.value(0).toInt(), total)) throw Cancelado{};
            if (progresso) progresso(total, total);
        });

        host_.Variavel(QStringLiteral("Titulo1"),
                       (opcao_ == ProvisaoFerias   ? QStringLiteral("Provisão Contábil de Férias Até ")
                        : opcao_ == ProvisaoDecimo ? QStringLiteral("Provisão Contábil de 13° Salário Até ")
                                                   : QStringLiteral("Vencimento de Férias Até ")) +
                           dataLimite.toString(QStringLiteral("dd/MM/yyyy")));
        host_.Variavel(QStringLiteral("pId_FILIAL"), pFilial);
        host_.Variavel(QStringLiteral("pId_TEMP"), id);
        if (opcao_ != VencimentoFerias)
            host_.Variavel(QStringLiteral("MesAno"),
                           NomeMes(dataLimite.month()).toLower() + QLatin1Char('/') + QString::number(dataLimite.year()));
        preparado = host_.PrepareReport(true);
    } catch (const Cancelado&) {
        return false;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    } catch (const std::exception& e) {
        MostraErro(QString::fromUtf8(e.what()));
        return false;
    }
    if (!preparado) return false;
    host_.ShowPreparedReport();
    return true;
}

}  // namespace zorv
