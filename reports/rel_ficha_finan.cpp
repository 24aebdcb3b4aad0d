#include "rel_ficha_finan.h"

#include "ampulheta.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QCursor>

namespace zorv {

namespace {

const QString kNaoEncontrado = QStringLiteral("Relatório não encontrado.");

// "mm/yyyy" as the first day of that month; invalid when it is not a month.
QDate primeiroDia(const QString& mesAno) {
    return QDate::fromString(QStringLiteral("01/") + mesAno.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

RelFichaFinan::RelFichaFinan(TFrmRelFolha& host) : host_(host) {}

QString RelFichaFinan::SecaoIni(int idUsuario, int idEmpresa) {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("FrmRelFichaFinan"), idUsuario) + QStringLiteral("\\E") +
           QString::number(idEmpresa);
}

bool RelFichaFinan::Mostra() {
    host_.dm().xSqlAuxiliar(QStringLiteral("CLOSE"));
    const QDate mes(pAno, pMes, 1);
    if (inicio.isEmpty()) inicio = mes.toString(QStringLiteral("MM/yyyy"));
    if (fim.isEmpty()) fim = mes.toString(QStringLiteral("MM/yyyy"));
    try {
        host_.CarregaFuncionarios(mes, 1);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    host_.SelecionaF(true);
    return true;
}

void RelFichaFinan::Fecha() { host_.cdsFuncionarios().Fecha(); }

void RelFichaFinan::Relatorio() {
    campoErro_ = Nenhum;
    switch (modelo) {
    case Liquidos: ImprimeLiquidos(); break;
    case CargosSalarios: ImprimeCargosSalarios(); break;
    default: ImprimeFichaFinanceira(); break;
    }
}

void RelFichaFinan::ImprimeFichaFinanceira() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_ficha_finan.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.DefineOrientacao(orientacao != Retrato);
    // The title of this run (the preview also names the PDF after it).
    vTitulo1 = QStringLiteral("Ficha Financeira");
    host_.Variavel(QStringLiteral("Titulo1"), vTitulo1);
    Ampulheta ampulheta;
    try {
        LoteSelecao lote(host_.dm(), host_.cdsFuncionarios());
        if (!lote.Confere()) return;
        const QDate ini = primeiroDia(inicio);
        if (!ini.isValid()) {
            campoErro_ = CampoInicio;
            MostraAtencao(QStringLiteral("Movimento inicial inválido"));
            return;
        }
        const QDate fin = primeiroDia(fim);
        if (!fin.isValid()) {
            campoErro_ = CampoFim;
            MostraAtencao(QStringLiteral("Movimento final inválido"));
            return;
        }
        if (ini > fin) {
            campoErro_ = CampoInicio;
            MostraAtencao(QStringLiteral("Movimento inicial posterior ao final"));
            return;
        }
        int procod = 0;
        if (filtrarEvento) {
            bool ok = false;
            procod = evento.trimmed().toInt(&ok);
            if (!ok) procod = -1;
        }
        host_.Variavel(QStringLiteral("in_id_fo_calcular"), lote.id());
        host_.Variavel(QStringLiteral("in_mov_inicial"), ini);
        host_.Variavel(QStringLiteral("in_mov_final"), fin);
        host_.Variavel(QStringLiteral("in_procod"), procod);
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

void RelFichaFinan::ImprimeLiquidos() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_liquidos.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    vTitulo1 = QStringLiteral("Relação de Líquidos");
    host_.Variavel(QStringLiteral("Titulo1"), vTitulo1);
    Ampulheta ampulheta;
    try {
        LoteSelecao lote(host_.dm(), host_.cdsFuncionarios());
        host_.Variavel(QStringLiteral("in_id_fo_calcular"), lote.id());
        host_.Variavel(QStringLiteral("in_movimento"), QDate(pAno, pMes, 1));
        host_.Variavel(QStringLiteral("in_id_filial"), host_.sessao.filial);
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

void RelFichaFinan::ImprimeCargosSalarios() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_cargos_salarios.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    vTitulo1 = QStringLiteral("Cargos e Salários ") + NomeMes(pMes).toLower() + QStringLiteral(" de ") +
               QString::number(pAno);
    host_.Variavel(QStringLiteral("Titulo1"), vTitulo1);
    Ampulheta ampulheta;
    try {
        LoteSelecao lote(host_.dm(), host_.cdsFuncionarios());
        host_.Variavel(QStringLiteral("in_id_fo_calcular"), lote.id());
        host_.Variavel(QStringLiteral("in_movimento"), QDate(pAno, pMes, 1));
        host_.Variavel(QStringLiteral("class_departamento"), classificarDepartamento ? 1 : 0);
        host_.Variavel(QStringLiteral("in_id_filial"), host_.sessao.filial);
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

}  // namespace zorv
