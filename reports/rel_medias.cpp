#include "rel_medias.h"

#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"

namespace zorv {

namespace {

const QString kInicio = QStringLiteral("mskInicio");
const QString kFim = QStringLiteral("mskFim");
const QString kOrientacao = QStringLiteral("rgOrientacao");

// "mm/yyyy" as the first day of that month; invalid when it is not a month.
QDate primeiroDia(const QString& mesAno) {
    return QDate::fromString(QStringLiteral("01/") + mesAno.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

RelMediasSalariais::RelMediasSalariais(TFrmRelFolha& host) : host_(host) {}

QString RelMediasSalariais::SecaoIni(int idUsuario, int idEmpresa) {
    return TDmConexaoSql::CaminhoIniForm(QStringLiteral("FrmRelMediasSalariais"), idUsuario) + QStringLiteral("\\E") +
           QString::number(idEmpresa);
}

int RelMediasSalariais::Meses(const QDate& ini, const QDate& fim) {
    return (fim.year() - ini.year()) * 12 + fim.month() - ini.month() + 1;
}

bool RelMediasSalariais::Mostra() {
    host_.dm().xSqlAuxiliar(QStringLiteral("CLOSE"));
    const QDate mes(pAno, pMes, 1);
    const QString secao = SecaoIni(host_.sessao.idUsuario, pEmpresa);
    const QString atual = mes.toString(QStringLiteral("MM/yyyy"));
    inicio = host_.dm().LeIniForm(secao, kInicio, atual);
    fim = host_.dm().LeIniForm(secao, kFim, atual);
    orientacao = host_.dm().LeIniFormInt(secao, kOrientacao, Paisagem) == Retrato ? Retrato : Paisagem;
    try {
        host_.CarregaFuncionarios(mes, 1);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    host_.SelecionaF(true);
    return true;
}

void RelMediasSalariais::Fecha() {
    const QString secao = SecaoIni(host_.sessao.idUsuario, pEmpresa);
    try {
        host_.dm().GravaIniForm(secao, kInicio, inicio);
        host_.dm().GravaIniForm(secao, kFim, fim);
        host_.dm().GravaIniForm(secao, kOrientacao, QString::number(orientacao));
    } catch (const ErroBanco&) {
        // The stored choices are a convenience: closing goes on.
    }
    host_.cdsFuncionarios().Fecha();
}

void RelMediasSalariais::Relatorio() {
    campoErro_ = Nenhum;
    if (!host_.AbreRelatorio(QStringLiteral("fo_medias_salariais.fr3"))) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return;
    }
    host_.DefineOrientacao(orientacao != Retrato);
    vTitulo1 = QString();
    host_.Variavel(QStringLiteral("Titulo1"), vTitulo1);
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
        host_.Variavel(QStringLiteral("in_id_fo_calcular"), lote.id());
        host_.Variavel(QStringLiteral("in_mov_inicial"), ini);
        host_.Variavel(QStringLiteral("in_mov_final"), fin);
        host_.Variavel(QStringLiteral("in_tipo"), tipo == Ferias ? 1 : 0);
        host_.Variavel(QStringLiteral("in_meses"), Meses(ini, fin));
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

}  // namespace zorv
