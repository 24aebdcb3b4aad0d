#include "rel_documentos_pessoais.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "formato_exibicao.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

namespace {

// The month after (ano, mes) when `proximo`, else that month, as its first day.
QDate mesDoDocumento(int ano, int mes, bool proximo) {
    const QDate d(ano, mes, 1);
    return proximo ? d.addMonths(1) : d;
}

}  // namespace

// ---- shared ------------------------------------------------------------------

RelDocumentoPessoal::RelDocumentoPessoal(TFrmRelFolha& host) : host_(host) {}

bool RelDocumentoPessoal::Mostra() {
    host_.dm().xSqlAuxiliar(QStringLiteral("CLOSE"));
    try {
        host_.CarregaFuncionarios(QDate(pAno, pMes, 1), 1);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    host_.SelecionaF(true);
    return true;
}

void RelDocumentoPessoal::Fecha() { host_.cdsFuncionarios().Fecha(); }

void RelDocumentoPessoal::executa(const std::function<bool(ExecucaoMultipla&, int)>& documento) {
    ExecucaoMultipla run(host_);
    try {
        for (const int f : host_.cdsFuncionarios().Selecionados())
            if (!documento(run, f)) return;
    } catch (const ErroBanco& e) {
        // A failing look-up: shown while nothing was built; afterwards the
        // run just ends, as a failing document does.
        if (run.Prepare()) MostraErroBanco(e);
        return;
    }
    if (run.Prepare()) {
        MostraAtencao(QStringLiteral("Nenhum relatório selecionado."));
        return;
    }
    run.Finaliza();
}

// ---- contribution salaries ------------------------------------------------------

bool RelSalarioContrib::Mostra() {
    inicio = QDate(pAno, 1, 1);
    fim = QDate(pAno, pMes, 1).addMonths(1).addDays(-1);
    return RelDocumentoPessoal::Mostra();
}

void RelSalarioContrib::Relatorio() {
    if (imprimir == SalariosAAS) {
        if (!inicio.isValid() || !fim.isValid()) {
            MostraAtencao(QStringLiteral("Informe as datas inicial e final do período."));
            return;
        }
        if (inicio > fim) {
            MostraAtencao(QStringLiteral("A data inicial do período é posterior à data final."));
            return;
        }
    }
    executa([this](ExecucaoMultipla& run, int f) {
        if (imprimir == SalariosAAS) {
            vTitulo1 = QStringLiteral("RELAÇÃO DOS SALÁRIOS DE CONTRIBUIÇÃO");
            return run.Documento(QStringLiteral("fo_salario_contribuicao.fr3"), [&](TRelatorios& r) {
                r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
                r.Variavel(QStringLiteral("in_id_funcionario"), f);
                r.Variavel(QStringLiteral("in_mov_inicial"), inicio);
                r.Variavel(QStringLiteral("in_mov_final"), fim);
                r.Variavel(QStringLiteral("in_id_filial"), host_.sessao.filial);
            });
        }
        vTitulo1 = QStringLiteral("SALÁRIO CONTRIBUIÇÃO - PPP");
        return run.Documento(QStringLiteral("fo_salario_cont_PPP.fr3"), [&](TRelatorios& r) {
            r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
            r.Variavel(QStringLiteral("pid_funcionario"), f);
        });
    });
}

// ---- meal-voucher and basket receipts ---------------------------------------------

bool RelReciboVale::Mostra() {
    data = hoje;
    return RelDocumentoPessoal::Mostra();
}

std::optional<Moeda> RelReciboVale::LeValor(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' '));
    // A voucher has a value: neither empty nor negative.
    if (t.isEmpty()) return std::nullopt;
    const auto m = ValorDigitado(t, 2);
    if (!m || m->negativo()) return std::nullopt;
    return m;
}

QString RelReciboVale::MesAno(int ano, int mes, bool subsequente) {
    const QDate d = mesDoDocumento(ano, mes, subsequente);
    return NomeMes(d) + QLatin1Char('/') + QString::number(d.year());
}

void RelReciboVale::Relatorio() {
    const bool cesta = recibo == CestaBasica;
    const auto valor = LeValor(cesta ? valorCestaBasica : valorRefeicoes);
    if (!valor) {
        MostraAtencao(cesta ? QStringLiteral("Informe um valor válido em \"Valor C.Básica\" (por exemplo 1.234,50).")
                            : QStringLiteral("Informe um valor válido em \"Valor Refeições\" (por exemplo 1.234,50)."));
        return;
    }
    if (!data.isValid()) {
        MostraAtencao(QStringLiteral("Informe a data do recibo."));
        return;
    }
    const QString modelo = cesta ? QStringLiteral("fo_recibo_cb.fr3") : QStringLiteral("fo_recibo_vr.fr3");
    const QString titulo = cesta ? QStringLiteral("RECIBO DE CESTA BÁSICA") : QStringLiteral("RECIBO DE VALE REFEIÇÃO");
    const QString mesAno = MesAno(pAno, pMes, mesSubsequente);
    executa([&](ExecucaoMultipla& run, int f) {
        // The basket goes only to the employees who receive it: the others
        // get no document (the template leaves them out as well).
        if (cesta) {
            QSqlQuery q = executar(host_.dm().conexao(),
                                   QStringLiteral("select coalesce(FUNCEB, 0) from FO_FUNCIONARIOS where ID_FUNCIONARIO = ?"),
                                   {f});
            if (!q.next() || q.value(0).toInt() != 1) return true;
        }
        vTitulo1 = titulo;
        return run.Documento(modelo, [&](TRelatorios& r) {
            r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
            r.Variavel(QStringLiteral("pid_funcionario"), f);
            r.Variavel(QStringLiteral("pValor"), valorParametro(*valor, 2));
            r.Variavel(QStringLiteral("pData"), data);
            r.Variavel(QStringLiteral("pMesAno"), mesAno);
        });
    });
}

// ---- transport vouchers ------------------------------------------------------------

bool RelVT::Mostra() {
    data = hoje;
    return RelDocumentoPessoal::Mostra();
}

void RelVT::Relatorio() {
    if (!data.isValid()) {
        MostraAtencao(QStringLiteral("Informe a ") + rotuloData().toLower() + QLatin1Char('.'));
        return;
    }
    const QDate movimento = mesDoDocumento(pAno, pMes, mesSubsequente);
    executa([&](ExecucaoMultipla& run, int f) {
        switch (documento) {
            case ReciboEntrega:
                vTitulo1 = QStringLiteral("RECIBO DE VALE TRANSPORTE");
                return run.Documento(QStringLiteral("fo_recibo_vt.fr3"), [&](TRelatorios& r) {
                    r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
                    r.Variavel(QStringLiteral("pid_funcionario"), f);
                    r.Variavel(QStringLiteral("pAno"), pAno);
                    r.Variavel(QStringLiteral("pMes"), pMes);
                    r.Variavel(QStringLiteral("pData"), data);
                    r.Variavel(QStringLiteral("movimento"), movimento);
                    r.Variavel(QStringLiteral("pMesAno"), movimento.toString(QStringLiteral("MM/yyyy")));
                });
            case Concessao:
            case NaoBeneficiario: {
                const bool pedido = documento == Concessao;
                vTitulo1 = pedido ? QStringLiteral("Pedido de Concessão de Vale Transporte")
                                  : QStringLiteral("Declaração de Não Beneficiário de Vale Transporte");
                return run.Documento(
                    pedido ? QStringLiteral("fo_pedido_vt.fr3") : QStringLiteral("fo_nao_beneficiario_vt.fr3"),
                    [&](TRelatorios& r) {
                        r.Variavel(QStringLiteral("Titulo1"), vTitulo1);
                        r.Variavel(QStringLiteral("pId_Funcionario"), f);
                        r.Variavel(QStringLiteral("pAno"), pAno);
                        r.Variavel(QStringLiteral("pMes"), pMes);
                        r.Variavel(QStringLiteral("pDataAss"), data);
                    });
            }
        }
        return false;
    });
}

}  // namespace zorv
