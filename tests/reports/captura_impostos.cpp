// Screenshot helper of the tax slips: on a copy of the template database,
// the sample company's March and April 2024 written as finished months
// (INSS base, contribution salary and deduction, the tax withheld paid in
// the following month, the PIS), the documents of the screens written to
// PDF through their own runs (GPS slip, INSS conference, DARF of the IRRF
// and of the PIS), then one screen shown as the program shows it until the
// ready file is removed.
// Run under Xvfb by scripts/screenshot_impostos.sh:
//   reports_captura_impostos <ready file> <inss|conferencia|irrf|pis|provisao> <output folder>
// ("provisao": the screen "Relatórios Provisões de Férias e 13º " with its
// three documents up to 31/03/2024).
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "sessao.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "inicio_folha.h"
#include "largura_titulo.h"
#include "mensagens.h"
#include "mensageiro_qt.h"
#include "relatorios.h"
#include "teste_base.h"
#include "ui/frm_rel_darf.h"
#include "ui/frm_rel_inss.h"
#include "ui/frm_rel_provisao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QSqlQuery>
#include <QTimer>


namespace {

using zorv::teste::falha;

// 909 and 923 = the salary, 501 = 9 % of it, 502 = 1 % paid on the 5th of
// the next month, 948 = 1 % (the PIS) of each employee in March and April.
void gravaMeses(QSqlDatabase db, int empresa, int filial) {
    zorv::executar(db, "UPDATE FILIAIS SET PERC_FPAS = 20, PERC_TERCEIROS = 5.8, PERC_ACIDENTE_TRABALHO = 2, PERC_FAP = 1, "
                       "PERC_EMP_AUT = 20, COD_GPS = '2100' WHERE ID_FILIAL = ?",
                   {filial});
    zorv::executar(db, "UPDATE FO_DEPARTAMENTOS SET DEPPRI = 115 WHERE ID_EMPRESA = ?", {empresa});
    for (int mes = 3; mes <= 4; ++mes) {
        zorv::executar(db,
                       "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
                       "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO, DATA_PAGTO) "
                       "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), F.ID_FUNCIONARIO, E.PROCOD, 2024, ?, 1, E.ID_FO_EVENTOS, "
                       "E.ID_EMPRESA, F.ID_FILIAL, 0, IIF(E.PROCOD = 501, 9, 0), "
                       "CASE E.PROCOD WHEN 501 THEN CAST(S.OUT_SALARIO * 9 / 100 AS NUMERIC(15,2)) "
                       "  WHEN 502 THEN CAST(S.OUT_SALARIO / 100 AS NUMERIC(15,2)) "
                       "  WHEN 948 THEN CAST(S.OUT_SALARIO / 100 AS NUMERIC(15,2)) ELSE S.OUT_SALARIO END, 0, "
                       "CAST(? AS DATE) "
                       "FROM FO_FUNCIONARIOS F JOIN FO_SALARIO(2024, ?, F.ID_FUNCIONARIO) S ON S.OUT_SALARIO > 0 "
                       "JOIN FO_EVENTOS E ON E.ID_EMPRESA = F.ID_EMPRESA AND E.PROCOD IN (909, 923, 501, 502, 948) "
                       "WHERE F.ID_EMPRESA = ?",
                       {mes, QDate(2024, mes + 1, 5), mes, empresa});
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Titled and widened to the title as in folha.
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    zorv::InstalaLarguraTitulos();
    const QStringList args = app.arguments();
    if (args.size() < 4) return falha("uso: reports_captura_impostos <arquivo pronto> <inss|conferencia|aviso_gps|irrf|pis|provisao> <pasta de saída>");
    const QString pronto = args[1];
    const QString qual = args[2];
    const QDir saida(args[3]);
    zorv::InstalaTraducoesQt();

    zorv::teste::BancoDeCaptura base;
    if (!base.erro.isEmpty()) return falha(base.erro);
    zorv::GravadorDeMensagens& msgs = base.mensagens;
    zorv::TDmConexaoSql& dm = base.dm();
    zorv::TRelatorios host(dm);
    if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
    zorv::vDataMovimento = QDate(2024, 4, 1);
    host.sessao = zorv::SessaoDaJanela();  // as the main window hands it
    try {
        zorv::emTransacao(dm.conexao(), [&] { gravaMeses(dm.conexao(), zorv::vIdEmpresa, zorv::vIdFilial); });
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }
    QString proximo;
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        zorv::rel::ExportaPdf(r.Paginas(), saida.filePath(proximo));
    };
    auto mostra = [&](QDialog& tela) {
        QTimer::singleShot(500, [&] { zorv::teste::MarcaPronto(pronto, {}, [&] { tela.reject(); }); });
        tela.exec();
        return 0;
    };
    auto semMensagens = [&]() -> bool { return msgs->textos().empty(); };

    if (qual == QLatin1String("aviso_gps")) {
        // The notice before the slip of a competence from 03/2024 on, as the
        // desktop program asks it.
        zorv::TFrmRelInss tela(host);
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pAno = 2024;
        tela.pMes = 3;
        if (!tela.Prepara()) return falha("padrões do INSS");
        zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
        QTimer::singleShot(300, &tela, [&tela] { tela.Relatorio(); });
        QTimer::singleShot(1500, &tela, [&] { zorv::teste::MarcaPronto(pronto); });
        tela.exec();
        return 0;
    }
    if (qual == QLatin1String("inss") || qual == QLatin1String("conferencia")) {
        zorv::TFrmRelInss tela(host);
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pAno = 2024;
        tela.pMes = 3;
        if (!tela.Prepara()) return falha("padrões do INSS");
        const bool conferencia = qual == QLatin1String("conferencia");
        if (conferencia) {
            tela.rgOpcao->button(1)->click();
            tela.chkSeparaDep->setChecked(true);
            proximo = "conferencia_inss.pdf";
        } else {
            proximo = "gps.pdf";
            msgs->respostas = {true};  // the notice of 03/2024 (its own picture: aviso_gps)
        }
        tela.Relatorio();
        if (!conferencia) {
            if (msgs->registros.size() != 1 || msgs->registros[0].titulo != QLatin1String("GPS"))
                return falha("sem o aviso da GPS de 03/2024");
            msgs->registros.clear();
        }
        if (conferencia) {
            // and the summary, without separations
            tela.chkSeparaDep->setChecked(false);
            proximo = "conferencia_inss_resumo.pdf";
            tela.Relatorio();
        }
        if (!semMensagens()) return falha("mensagem: " + msgs->textos().back());
        return mostra(tela);
    }
    if (qual == QLatin1String("provisao")) {
        zorv::TFrmRelProvisaoFerDec tela(host);
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pFilial = zorv::vIdFilial;
        tela.pAno = 2024;
        tela.pMes = 3;
        tela.Prepara();
        const char* nomes[] = {"provisao_ferias.pdf", "provisao_decimo.pdf", "vencimento_ferias.pdf"};
        for (int opcao = 0; opcao < 3; ++opcao) {
            tela.rgOpcao->button(opcao)->click();
            tela.edtDataLimite->setDate(QDate(2024, 3, 31));
            tela.chkClassificaDep->setChecked(opcao == 2);
            proximo = nomes[opcao];
            tela.Relatorio();
        }
        if (!semMensagens()) return falha("mensagem: " + msgs->textos().back());
        tela.rgOpcao->button(0)->click();
        return mostra(tela);
    }
    if (qual == QLatin1String("irrf")) {
        zorv::TFrmRelDarfIrrf tela(host);
        tela.pEmpresa = zorv::vIdEmpresa;
        tela.pFilial = zorv::vIdFilial;
        tela.pAno = 2024;
        tela.pMes = 4;
        tela.Prepara();
        proximo = "darf_irrf.pdf";
        tela.Relatorio();
        if (!semMensagens()) return falha("mensagem: " + msgs->textos().back());
        return mostra(tela);
    }
    zorv::TFrmRelDarfPis tela(host);
    tela.pEmpresa = zorv::vIdEmpresa;
    tela.pFilial = zorv::vIdFilial;
    tela.pAno = 2024;
    tela.pMes = 4;
    tela.Prepara();
    proximo = "darf_pis.pdf";
    tela.Relatorio();
    if (!semMensagens()) return falha("mensagem: " + msgs->textos().back());
    return mostra(tela);
}
