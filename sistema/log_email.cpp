#include "log_email.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QApplication>
#include <QSqlQuery>

namespace zorv {

std::vector<RelLogEmail::Item> RelLogEmail::Filiais(TDmConexaoSql& dm, int empresa) {
    std::vector<Item> r{{QStringLiteral("Consolidado"), -1}};
    for (const TDmConexaoSql::Filial& f : dm.Filiais(empresa)) r.push_back(Item{f.nome, f.id});
    return r;
}

std::vector<RelLogEmail::Item> RelLogEmail::Usuarios(QSqlDatabase db) {
    std::vector<Item> r{{QStringLiteral("99 - Todos"), -1}};
    try {
        QSqlQuery q = executar(db, QStringLiteral("select uciduser, ucusername from UCTABUSERS order by uciduser"));
        while (q.next()) {
            const int id = q.value(0).toInt();
            r.push_back(Item{QString::number(id).rightJustified(2, QLatin1Char('0')) + QStringLiteral(" - ") +
                                 q.value(1).toString().trimmed(),
                             id});
        }
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    return r;
}

QDate RelLogEmail::FimAposInicio(const QDate& inicio, const QDate& fim) {
    if (inicio.isValid() && fim.isValid() && inicio > fim) return inicio.addMonths(1).addDays(-1);
    return fim;
}

bool RelLogEmail::ConfereDatas(const QDate& inicio, const QDate& fim) {
    if (fim < inicio) {
        MostraAviso(QStringLiteral("Data final menor que data inicial."));
        return false;
    }
    if (inicio.year() != fim.year()) {
        MostraAviso(QStringLiteral("Não são permitidos anos diferentes."));
        return false;
    }
    return true;
}

bool RelLogEmail::Executa(TRelatorios& host, int filial, int usuario, const QDate& inicio, const QDate& fim,
                          int nrFolhaInicial) {
    if (!ConfereDatas(inicio, fim)) return false;
    if (!host.AbreRelatorio(kModelo)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    try {
        // "Consolidado" lists the whole company under the name of its first
        // establishment.
        const bool consolidado = filial == -1;
        const int idFilial = consolidado ? host.fRetornaIDFilial(QStringLiteral("-1")) : filial;
        const QString formato = QStringLiteral("dd/MM/yyyy");
        host.Variavel(QStringLiteral("NrFolhaInicial"), nrFolhaInicial);
        host.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Log Email de ") + inicio.toString(formato) +
                                                     QStringLiteral(" a ") + fim.toString(formato));
        host.Variavel(QStringLiteral("Titulo2"), host.fRetornaNomeEmpresaFilial(idFilial, false));
        host.Variavel(QStringLiteral("pEmpresa"), empresa);
        host.Variavel(QStringLiteral("pConsolidado"), consolidado ? 1 : 0);
        host.Variavel(QStringLiteral("pFilial"), idFilial);
        host.Variavel(QStringLiteral("pUsuario"), usuario);
        host.Variavel(QStringLiteral("pDataInicio"), inicio);
        host.Variavel(QStringLiteral("pDataFim"), fim);
        // Every application's e-mails, whichever application opened the log.
        host.Variavel(QStringLiteral("pSistema"), 0);
        host.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    } catch (const std::exception& e) {
        MostraErro(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

}  // namespace zorv
