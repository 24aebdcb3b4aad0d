#include "rel_darf.h"

#include "ampulheta.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "modelo_relatorio.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <stdexcept>

namespace zorv {

namespace {

const QString kModelo = QStringLiteral("fi_darfs.fr3");

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

RelDarf::RelDarf(TRelatorios& host, Tipo tipo) : host_(host), tipo_(tipo) {}

QDate RelDarf::VencimentoIrrf(QSqlDatabase db, const QDate& pagamento) {
    const QDate seguinte = QDate(pagamento.year(), pagamento.month(), 1).addMonths(1);
    return VencimentoAntecipado(db, QDate(seguinte.year(), seguinte.month(), 20));
}

void RelDarf::periodoFolha() {
    // The month in which the working month's payroll (or the working year's
    // 13th salary) was paid: the latest payment date its calculation
    // stored; not yet paid, the month after the working month (the 13th:
    // December, the month it is owed by).
    const bool decimo = calculo_ != FolhaMensal;
    QDate pago;
    try {
        QSqlQuery q = executar(host_.dm().conexao(),
                               decimo ? QStringLiteral("select max(DATA_PAGTO) from FO_EVENTOS_CALCULADOS "
                                                       "where ID_EMPRESA = ? and ANO = ? and MOVIMENTO = 132")
                                      : QStringLiteral("select max(DATA_PAGTO) from FO_EVENTOS_CALCULADOS "
                                                       "where ID_EMPRESA = ? and ANO = ? and MES = ? and MOVIMENTO = 1"),
                               decimo ? QVariantList{pEmpresa, pAno} : QVariantList{pEmpresa, pAno, pMes});
        if (q.next()) pago = q.value(0).toDate();
    } catch (const ErroBanco&) {
        pago = QDate();
    }
    if (!pago.isValid()) pago = decimo ? QDate(pAno, 12, 1) : QDate(pAno, pMes, 1).addMonths(1);
    if (!pago.isValid()) {
        dataInicial = dataFinal = QDate();
        return;
    }
    dataInicial = QDate(pago.year(), pago.month(), 1);
    dataFinal = QDate(pago.year(), pago.month(), pago.daysInMonth());
}

void RelDarf::periodoMes() {
    dataInicial = QDate(pAno, pMes, 1);
    dataFinal = dataInicial.isValid() ? QDate(pAno, pMes, dataInicial.daysInMonth()) : QDate();
}

void RelDarf::padroesFolha() {
    periodoFolha();
    if (!dataFinal.isValid()) {
        dataApuracao = dataVencimento = QDate();
        return;
    }
    // The tax is owed in the month of the payment and due by the 20th of
    // the next.
    dataApuracao = dataFinal;
    dataVencimento = VencimentoIrrf(host_.dm().conexao(), dataFinal);
}

void RelDarf::Mostra() {
    calculo_ = FolhaMensal;
    filtragem_ = CalculoFolha;
    if (tipo_ == Irrf) {
        padroesFolha();
    } else {
        dataApuracao = hoje.addDays(10);
        dataVencimento = hoje.addDays(10);
    }
}

void RelDarf::DefineCalculo(int c) {
    calculo_ = c;
    if (tipo_ != Irrf) return;
    // The 13th's tax is due by the 20th of the month after the 13th was
    // paid, not after the monthly payroll.
    if (c == FolhaMensal && filtragem_ != CalculoFolha)
        DefineFiltragem(filtragem_);
    else
        padroesFolha();
}

void RelDarf::DefineFiltragem(int f) {
    filtragem_ = f;
    if (tipo_ != Irrf) return;
    if (f == CalculoFolha) {
        padroesFolha();
    } else {
        // Vacation and termination pays of the working month itself, due
        // by the tax's legal date of that month.
        periodoMes();
        dataApuracao = dataFinal;
        dataVencimento = dataFinal.isValid() ? VencimentoIrrf(host_.dm().conexao(), dataFinal) : QDate();
    }
}

QString RelDarf::Observacao() const {
    const QString mesAno = NomeMes(pMes).toUpper() + QLatin1Char('/') + QString::number(pAno);
    if (tipo_ == Pis)
        return (calculo_ == FolhaMensal ? QStringLiteral("PIS FOLHA DE PAGAMENTO ") : QStringLiteral("PIS 13 SALARIO ")) +
               mesAno;
    const QString periodo = dataBr(dataInicial) + QStringLiteral(" à ") + dataBr(dataFinal);
    if (calculo_ != FolhaMensal)
        return filtragem_ == CalculoFolha ? QStringLiteral("13º SALÁRIO ") + mesAno : QString();
    switch (filtragem_) {
    case Ferias: return QStringLiteral("FÉRIAS ") + periodo;
    case Rescisoes: return QStringLiteral("RESCISÕES ") + periodo;
    case FeriasRescisoes: return QStringLiteral("FÉRIAS/RESCISÕES ") + periodo;
    default: return QStringLiteral("FOLHA DE PAGAMENTO ") + mesAno;
    }
}

QString RelDarf::textoNadaARecolher() const {
    const QString mesAno = NomeMes(pMes).toUpper() + QLatin1Char('/') + QString::number(pAno);
    if (tipo_ == Pis)
        return QStringLiteral("Não há PIS a recolher sobre a folha de %1 (%2) na seleção escolhida; o DARF não foi emitido.")
            .arg(mesAno, calculo_ == FolhaMensal ? QStringLiteral("folha mensal") : QStringLiteral("2ª parcela do 13º salário"));
    return QStringLiteral("Não há IRRF retido a recolher nos pagamentos de %1 a %2 na seleção escolhida; o DARF não foi "
                          "emitido. Confira o período de pagamento e a filtragem.")
        .arg(dataBr(dataInicial), dataBr(dataFinal));
}

bool RelDarf::Relatorio() {
    campo_ = Nenhum;
    if (!dataApuracao.isValid()) {
        MostraAtencao(tipo_ == Irrf ? QStringLiteral("Data de apuração inválida")
                                    : QStringLiteral("Período de apuração inválido"));
        campo_ = CampoApuracao;
        return false;
    }
    if (!dataVencimento.isValid()) {
        MostraAtencao(QStringLiteral("Data de vencimento inválida"));
        campo_ = CampoVencimento;
        return false;
    }
    if (tipo_ == Irrf && (!dataInicial.isValid() || !dataFinal.isValid())) {
        MostraAtencao(QStringLiteral("Período de pagamento inválido"));
        return false;
    }
    if (!host_.AbreRelatorio(kModelo)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    host_.Variavel(QStringLiteral("NrFolhaInicial"), 1);
    host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Impressão da DARF"));
    host_.Variavel(QStringLiteral("Titulo2"), QString());

    const int movimento = calculo_ == FolhaMensal ? 1 : 132;
    const int id = tipo_ == Irrf ? kIdIrrf : kIdPis;
    QSqlDatabase db = host_.dm().conexao();
    bool preparado = false;
    bool nadaARecolher = false;
    {
        Ampulheta ampulheta;
        // The row is written, read into the pages and (PIS) deleted in one
        // transaction: a form another desktop is computing is never read.
        try {
            emTransacao(db, [&] {
                if (tipo_ == Irrf) {
                    executar(db, QStringLiteral("execute procedure FO_SP_REL_DARF_IRRF(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {pEmpresa, movimento, selecao, filtragem_, dataInicial, dataFinal, dataApuracao, dataVencimento,
                              valorParametro(multa, 2), valorParametro(juros, 2), Observacao()});
                } else {
                    executar(db, QStringLiteral("execute procedure FO_SP_REL_DARF_PIS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {pFilial, movimento, selecao, dataApuracao, dataVencimento, pMes, pAno,
                              valorParametro(multa, 2), valorParametro(juros, 2), Observacao()});
                }
                // Nothing withheld and no fine or interest typed: no form of
                // 0,00 is printed.
                QSqlQuery total = executar(db, QStringLiteral("select VLRTOTAL from FI_DARFS where ID_DARFS = ?"), {id});
                if (!total.next() || !(lerMoedaOuZero(total, QStringLiteral("VLRTOTAL")) > Moeda())) {
                    nadaARecolher = true;
                    if (tipo_ == Pis) executar(db, QStringLiteral("delete from FI_DARFS where ID_DARFS = ?"), {kIdPis});
                    return;
                }
                host_.ApontaDarfs(id);
                try {
                    preparado = host_.PrepareReport(true);
                } catch (...) {
                    host_.ApontaDarfs(-1);
                    throw;
                }
                host_.ApontaDarfs(-1);
                if (tipo_ == Pis) executar(db, QStringLiteral("delete from FI_DARFS where ID_DARFS = ?"), {kIdPis});
            });
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
            return false;
        } catch (const std::exception& e) {
            MostraErro(QString::fromUtf8(e.what()));
            return false;
        }
    }
    if (nadaARecolher) {
        MostraAviso(textoNadaARecolher());
        return false;
    }
    if (!preparado) return false;
    host_.ShowPreparedReport();
    return true;
}

}  // namespace zorv
