#include "rel_rec_pagto.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

namespace {

const QString kNaoEncontrado = QStringLiteral("Relatório não encontrado.");

// The category filters of "Classificação" on the pick list.
bool ehDiretor(const FuncionarioLista& f) { return f.OUT_FUNCAT == QLatin1String("721") || f.OUT_FUNCAT == QLatin1String("722"); }
bool ehAutonomo(const FuncionarioLista& f) { return f.OUT_FUNCAT == QLatin1String("701") || f.OUT_FUNCAT == QLatin1String("711"); }

}  // namespace

RelRecPagto::RelRecPagto(TFrmRelFolha& host) : host_(host) {}

bool RelRecPagto::Mostra() {
    host_.dm().xSqlAuxiliar(QStringLiteral("CLOSE"));
    pDataMov = QDate(pAno, pMes, 1);
    dataCheque = pDataMov;
    return DefineCondicao(condicao_);
}

void RelRecPagto::Fecha() {
    host_.cdsFuncionarios().Fecha();
    host_.cdsFuncionarios().RemoveFiltro();
}

void RelRecPagto::DefineImpressao(int i) { impressao_ = i; }

void RelRecPagto::DefineModelo(int m) {
    modelo_ = m;
    DefineClassificacao(m == Autonomo ? SoAutonomos : m == ProLabore ? SoDiretores : Todos);
}

void RelRecPagto::DefineClassificacao(int c) {
    classificacao_ = c;
    ModeloFuncionarios& lista = host_.cdsFuncionarios();
    switch (c) {
    case SoFuncionarios: lista.Filtra([](const FuncionarioLista& f) { return !ehDiretor(f) && !ehAutonomo(f); }); break;
    case SoDiretores: lista.Filtra(ehDiretor); break;
    case SoAutonomos: lista.Filtra(ehAutonomo); break;
    default: lista.RemoveFiltro(); break;
    }
}

bool RelRecPagto::DefineCondicao(int c) {
    condicao_ = c;
    try {
        host_.CarregaFuncionarios(pDataMov.isValid() ? pDataMov : QDate(pAno, pMes, 1), c + 1, true);
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    host_.SelecionaF(true);
    return true;
}

void RelRecPagto::Relatorio() {
    switch (impressao_) {
    case Recibos: vTitulo1 = QStringLiteral("Recibo de Pagamento"); break;
    case FolhaAnalitica: vTitulo1 = QStringLiteral("Folha Analítica"); break;
    case FolhaSintetica: vTitulo1 = QStringLiteral("Folha Sintética"); break;
    default: break;
    }
    const QString mes = NomeMes(pMes).toLower() + QLatin1Char('/') + QString::number(pAno);
    switch (opcao_) {
    case 1:
        vMovimento = 2;
        vTitulo2 = QStringLiteral("Adiantamento Quinzenal ") + mes;
        break;
    case 2:
        vMovimento = 131;
        vTitulo2 = QStringLiteral("Primeira Parcela 13º");
        break;
    case 3:
        vMovimento = 132;
        vTitulo2 = QStringLiteral("Segunda Parcela 13º");
        break;
    default:
        vMovimento = 1;
        vTitulo2 = QStringLiteral("Mensal ") + mes;
        break;
    }
    // The slip model counts only while slips are printed: the sheets and the
    // cheques print what "Impressão" says.
    switch (impressao_) {
    case Recibos:
        if (modelo_ == Autonomo) ImprimeRecibos(QStringLiteral("RPA"));
        else if (modelo_ == ProLabore) ImprimeRecibos(QStringLiteral("PROLABORE"));
        else ImprimeRecibos(QStringLiteral("R"));
        break;
    case FolhaAnalitica: ImprimeRecibos(QStringLiteral("A")); break;
    case FolhaSintetica: ImprimeFolhaSintetica(); break;
    case Cheques: ImprimeCheques(); break;
    default: break;
    }
}

void RelRecPagto::ImprimeRecibos(const QString& tipo) {
    const bool recibo = tipo == QLatin1String("R");
    const bool analitica = tipo == QLatin1String("A");
    QString modelo;
    QString duplica = QStringLiteral("N");
    if (recibo && modelo_ == FormularioContinuo) modelo = QStringLiteral("fo_recibo_lab2.fr3");
    else if (recibo) {
        modelo = QStringLiteral("fo_recibo_pagamento.fr3");
        duplica = QStringLiteral("S");
    } else if (analitica) modelo = QStringLiteral("fo_folha_analitica.fr3");
    else if (tipo == QLatin1String("RPA")) modelo = QStringLiteral("fo_recibo_rpa.fr3");
    else modelo = QStringLiteral("fo_recibo_prolabore.fr3");

    if (!host_.AbreRelatorio(modelo)) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.Variavel(QStringLiteral("Titulo1"), vTitulo1);
    if (recibo) {
        host_.Variavel(QStringLiteral("linha1"), linha1.left(kTamanhoMensagem));
        host_.Variavel(QStringLiteral("linha2"), linha2.left(kTamanhoMensagem));
        host_.Variavel(QStringLiteral("linha3"), linha3.left(kTamanhoMensagem));
    }
    if (analitica) host_.Variavel(QStringLiteral("Titulo2"), vTitulo2);

    QSqlDatabase db = host_.dm().conexao();
    try {
        LoteSelecao lote(host_.dm(), host_.cdsFuncionarios(), recibo || analitica);
        if (!lote.Confere()) return;
        if (recibo || analitica) {
            lote.LimpaAoFinal(QStringLiteral("FO_TEMP_RECIBOPAGTO"), QStringLiteral("ID_TMP"), lote.idTemp());
            emTransacao(db, [&] {
                executar(db,
                         QStringLiteral("execute procedure FO_SP_REL_RECIBOPAGTO(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {pAno, pMes, -1, pEmpresa, vMovimento, lote.idTemp(), duplica, porDepartamento ? 1 : 0, lote.id()});
            });
            host_.Variavel(QStringLiteral("mesano"), NomeMes(pMes).toUpper() + QLatin1Char('/') + QString::number(pAno));
            host_.Variavel(QStringLiteral("pidtmp"), lote.idTemp());
            host_.Variavel(QStringLiteral("in_fo_calcular"), lote.id());
            host_.Variavel(QStringLiteral("pOrdemDpto"), porDepartamento ? QStringLiteral("1") : QStringLiteral("0"));
            host_.Variavel(QStringLiteral("in_movimento"), vMovimento);
        } else {
            host_.Variavel(QStringLiteral("inAno"), pAno);
            host_.Variavel(QStringLiteral("inMes"), pMes);
            host_.Variavel(QStringLiteral("inID"), lote.id());
        }
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

void RelRecPagto::ImprimeFolhaSintetica() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_folha_sintetica.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.Variavel(QStringLiteral("Titulo1"), vTitulo1);
    host_.Variavel(QStringLiteral("Titulo2"), vTitulo2);
    host_.Variavel(QStringLiteral("in_id_filial"), host_.sessao.filial);
    host_.Variavel(QStringLiteral("in_id_empresa"), pEmpresa);
    QSqlDatabase db = host_.dm().conexao();
    try {
        LoteSelecao lote(host_.dm(), host_.cdsFuncionarios(), true);
        if (!lote.Confere()) return;
        host_.Variavel(QStringLiteral("in_porDep"), porDepartamento ? 1 : 0);
        host_.Variavel(QStringLiteral("p_movimento"), vMovimento);
        host_.Variavel(QStringLiteral("pidtmp"), lote.idTemp());
        lote.LimpaAoFinal(QStringLiteral("FO_TEMP_REL_FOLHA_SINTETICO"), QStringLiteral("ID_FO_REL_FOLHA_SINTETICO"),
                          lote.idTemp());
        emTransacao(db, [&] {
            executar(db,
                     QStringLiteral("execute procedure FO_REL_FOLHA_SINTETICA(:id_rel_Folha, :id_Calcular, :in_Ano, "
                                    ":in_Mes, :in_Movimento, :in_LManual)"),
                     QVariantMap{{QStringLiteral("id_rel_Folha"), lote.idTemp()},
                                 {QStringLiteral("id_Calcular"), lote.id()},
                                 {QStringLiteral("in_Ano"), pAno},
                                 {QStringLiteral("in_Mes"), pMes},
                                 {QStringLiteral("in_Movimento"), vMovimento},
                                 {QStringLiteral("in_LManual"), separaManual ? 1 : 0}});
        });
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

void RelRecPagto::ImprimeCheques() {
    if (!host_.AbreRelatorio(QStringLiteral("fo_cheque.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return;
    }
    host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Cheques para pagamento"));
    QSqlDatabase db = host_.dm().conexao();
    try {
        LoteSelecao lote(host_.dm(), host_.cdsFuncionarios());
        if (!lote.Confere()) return;
        int id = 0;
        emTransacao(db, [&] {
            QSqlQuery q = executar(db,
                                   QStringLiteral("select OUT_ID_RELATORIO from FO_SP_IMP_CHEQUE(:id_Calcular, "
                                                  ":in_Data_mov, :in_Filial, :in_Movimento, :in_data_cheque)"),
                                   QVariantMap{{QStringLiteral("id_Calcular"), lote.id()},
                                               {QStringLiteral("in_Data_mov"), pDataMov},
                                               {QStringLiteral("in_Filial"), host_.sessao.filial},
                                               {QStringLiteral("in_Movimento"), vMovimento},
                                               {QStringLiteral("in_data_cheque"), dataCheque}});
            if (q.next()) id = q.value(0).toInt();
        });
        lote.LimpaAoFinal(QStringLiteral("FO_TEMP_CHEQUE"), QStringLiteral("ID_TEMP"), id);
        host_.Variavel(QStringLiteral("pidtmp"), id);
        host_.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
}

}  // namespace zorv
