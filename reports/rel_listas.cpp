#include "rel_listas.h"

#include "ampulheta.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "motor_layout.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QApplication>

namespace zorv {

namespace {

const QString kNaoEncontrado = QStringLiteral("Relatório não encontrado.");

// The working month's pick list, every employee ticked.
bool carregaLista(TFrmRelFolha& host, int ano, int mes) {
    host.dm().xSqlAuxiliar(QStringLiteral("CLOSE"));
    try {
        host.CarregaFuncionarios(QDate(ano, mes, 1), 1);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    host.SelecionaF(true);
    return true;
}

// The batch of the ticked employees, the variables and the preview; the
// batch is deleted on every path, and an error goes to an "Erro" box.
void executa(TFrmRelFolha& host, const std::function<void(int lote)>& variaveis) {
    try {
        LoteSelecao lote(host.dm(), host.cdsFuncionarios());
        if (!lote.Confere()) return;
        variaveis(lote.id());
        host.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    } catch (const std::exception& e) {
        MostraErro(QString::fromUtf8(e.what()));
    }
}

}  // namespace

// ---- salary evolution --------------------------------------------------------

RelEvolucaoSal::RelEvolucaoSal(TFrmRelFolha& host) : host_(host) {}

bool RelEvolucaoSal::Mostra() { return carregaLista(host_, pAno, pMes); }

void RelEvolucaoSal::Fecha() { host_.cdsFuncionarios().Fecha(); }

void RelEvolucaoSal::Relatorio() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_evolucao_sal.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Evolução Salarial"));
    executa(host_, [&](int lote) {
        host_.Variavel(QStringLiteral("id_fo_calcular"), lote);
        host_.Variavel(QStringLiteral("id_empresa"), host_.sessao.filial);
    });
}

// ---- time sheets and time-card labels ---------------------------------------

RelFolhaPonto::RelFolhaPonto(TFrmRelFolha& host) : host_(host) {}

QString RelFolhaPonto::SecaoIni(int idUsuario, int idEmpresa) {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("FrmRelFolhaPonto"), idUsuario) + QStringLiteral("\\E") +
           QString::number(idEmpresa);
}

bool RelFolhaPonto::Mostra() {
    inicio = QDate(pAno, pMes, 1);
    fim = inicio.addMonths(1).addDays(-1);
    return carregaLista(host_, pAno, pMes);
}

void RelFolhaPonto::Fecha() { host_.cdsFuncionarios().Fecha(); }

void RelFolhaPonto::Relatorio() {
    campoErro_ = Nenhum;
    if (opcao == Etiqueta) imprimeEtiquetas();
    else imprimeFolhaPonto();
}

void RelFolhaPonto::imprimeFolhaPonto() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_folha_ponto.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        campoErro_ = CampoInicio;
        MostraAtencao(QStringLiteral("Movimento inicial posterior ao final"));
        return;
    }
    const QString f = QStringLiteral("dd/MM/yyyy");
    host_.Variavel(QStringLiteral("Titulo1"),
                   QStringLiteral("Folha de Ponto - ") + inicio.toString(f) + QStringLiteral(" a ") + fim.toString(f));
    executa(host_, [&](int lote) {
        host_.Variavel(QStringLiteral("id_fo_calcular"), lote);
        host_.Variavel(QStringLiteral("dt_inicio"), inicio);
        host_.Variavel(QStringLiteral("dt_fim"), fim);
    });
}

void RelFolhaPonto::imprimeEtiquetas() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_etiqueta_cartao.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Etiqueta cartão ponto"));
    executa(host_, [&](int lote) {
        host_.Variavel(QStringLiteral("movimento"), QDate(pAno, pMes, 1));
        host_.Variavel(QStringLiteral("id_fo_calcular"), lote);
    });
}

// ---- working-hours board ---------------------------------------------------

RelQuadroHorario::RelQuadroHorario(TRelatorios& host) : host_(host) {}

QString RelQuadroHorario::DataAssinatura(const QDate& d) {
    return d.toString(QStringLiteral("dd")) + QStringLiteral(" de ") + NomeMes(d.month()).toLower() + QStringLiteral(" de ") +
           d.toString(QStringLiteral("yyyy"));
}

void RelQuadroHorario::Relatorio() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_quadro_horario.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Quadro de Horário"));
    host_.Variavel(QStringLiteral("in_id_empresa"), host_.sessao.filial);
    host_.Variavel(QStringLiteral("in_data"), QDate(pAno, pMes, 1));
    host_.Variavel(QStringLiteral("dt_assinatura"), DataAssinatura(data));
    host_.Variavel(QStringLiteral("obs"), observacoes.join(QString()));
    const bool cursor = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    host_.ShowReport();
    if (cursor) QApplication::restoreOverrideCursor();
}

// ---- birthday lists ----------------------------------------------------------

RelAniversariantes::RelAniversariantes(TRelatorios& host) : host_(host) {}

QString RelAniversariantes::SecaoIni(int idUsuario, int idEmpresa) {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("FrmRelAniversariantes"), idUsuario) + QStringLiteral("\\E") +
           QString::number(idEmpresa);
}

void RelAniversariantes::Mostra() {
    const QDate salvo = QDate::fromString(QStringLiteral("01/") +
                                              host_.dm().LeIniForm(SecaoIni(host_.sessao.idUsuario, pEmpresa), QStringLiteral("Movimento")),
                                          QStringLiteral("dd/MM/yyyy"));
    movimento = salvo.isValid() ? salvo : QDate(pAno, pMes, 1);
}

void RelAniversariantes::Relatorio() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_aniversariantes.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    const QDate mes(movimento.year(), movimento.month(), 1);
    try {
        host_.dm().GravaIniForm(SecaoIni(host_.sessao.idUsuario, pEmpresa), QStringLiteral("Movimento"),
                                mes.toString(QStringLiteral("MM/yyyy")));
    } catch (const ErroBanco& e) {
        // Remembering the month is a convenience: the list is printed anyway.
        MostraErroBanco(e);
    }
    const QString mesAno = NomeMes(mes.month()).toLower() + QLatin1Char('/') + QString::number(mes.year());
    host_.Variavel(QStringLiteral("Titulo1"), (tipo == Admissao ? QStringLiteral("Aniversários de Admissão de ")
                                                                 : QStringLiteral("Aniversariantes de ")) +
                                                  mesAno);
    host_.Variavel(QStringLiteral("id_empresa"), pEmpresa);
    host_.Variavel(QStringLiteral("id_filial"), host_.sessao.filial);
    host_.Variavel(QStringLiteral("tipo"), tipo);
    host_.Variavel(QStringLiteral("mes"), mes.month());
    host_.Variavel(QStringLiteral("ano"), mes.year());
    host_.Variavel(QStringLiteral("in_data"), mes.addMonths(1).addDays(-1));
    host_.ShowReport();
}

// ---- conference sheet -------------------------------------------------------

void FichaConferencia(TFrmRelFolha& host, int filial) {
    const QString modelo = QStringLiteral("fo_ficha_conferencia.fr3");
    if (host.NomeRelatorio() != modelo && !host.AbreRelatorio(modelo)) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    QString erro;
    bool preparado = false;
    {
        Ampulheta ampulheta;
        host.Variavel(QStringLiteral("in_filial"), filial);
        host.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Ficha de conferência"));
        try {
            preparado = host.PrepareReport(true);
        } catch (const rel::ErroRelatorio& e) {
            erro = e.mensagem();
        } catch (const ErroBanco& e) {
            erro = TextoErroBanco(e);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    if (!erro.isEmpty()) MostraErro(erro);
    else if (preparado) host.ShowPreparedReport();
}

}  // namespace zorv
