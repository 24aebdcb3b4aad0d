// Draws the CAGED screen on a private copy of the template for
// scripts/screenshot_caged_dirf.sh:
//   files_captura_caged <pronto-arquivo> [segundos]
//   files_captura_caged --relatorio <arquivo.pdf>
// The first form writes the ready file once the screen shows and stays open
// until the file is removed or the given seconds (60 by default) run out;
// the second writes the admissions and dismissals list of March 2018 to a
// PDF and ends.
#include "sessao.h"
#include "banco.h"
#include "captura.h"
#include "caged_tela.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "frm_gerar_caged.h"
#include "largura_titulo.h"
#include "relatorios.h"
#include "teste_base.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// Two employees of the sample company admitted in March 2018 and one
// dismissed in it, and an accountant.
void Movimentos(QSqlDatabase db) {
    using zorv::executar;
    executar(db, QStringLiteral("update EMPRESAS set EMP_ATIVA_FOLHA = 1"));
    const int municipio = [&] {
        QSqlQuery q = executar(db, QStringLiteral("select first 1 CMUCOD from MUNICIPIOS order by CMUCOD"));
        return q.next() ? q.value(0).toInt() : 0;
    }();
    executar(db, QStringLiteral("insert into CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF, EMAIL) "
                                "values (901, 'Maria Conceição Contadora', '123.456.789-09', ?, 'PR', 'maria@contab.com')"),
             {municipio});
    QSqlQuery q = executar(db, QStringLiteral("select first 3 ID_FUNCIONARIO from FO_FUNCIONARIOS order by ID_FUNCIONARIO"));
    std::vector<int> ids;
    while (q.next()) ids.push_back(q.value(0).toInt());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i < 2) {
            executar(db, QStringLiteral("update FO_FUNCIONARIOS set FUNADM = ? where ID_FUNCIONARIO = ?"),
                     {QDate(2018, 3, 5 + static_cast<int>(i)), ids[i]});
        } else {
            const QDate d(2018, 3, 16);
            executar(db, QStringLiteral(
                "insert into FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
                "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481, "
                "COMPLEMENTAR) values (?, 990001, 2, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0)"),
                     {ids[i], d, d, d, d, d});
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Titled and widened to the title as in folha.
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    zorv::InstalaLarguraTitulos();
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos] | --relatorio <arquivo.pdf>\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    const QString banco = zorv::teste::copiaTemplate(dir.path());
    if (banco.isEmpty()) return 1;
    const QString ini = zorv::teste::gravaIniConexao(dir.path(), banco);
    zorv::TDmConexaoSql dm(ini, QStringLiteral("captura"));
    if (dm.ErroConexao) return 1;
    QSqlDatabase db = dm.conexao();
    try {
        Movimentos(db);
    } catch (const zorv::ErroBanco& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
    if (!zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
    zorv::vConexaoSql = db.connectionName();
    zorv::vDataMovimento = QDate(2018, 3, 1);
    zorv::TRelatorios host(dm);
    host.sessao = zorv::SessaoDaJanela();

    if (QString::fromLatin1(argv[1]) == QStringLiteral("--relatorio")) {
        if (argc < 3) return 2;
        const QString pdf = QString::fromLocal8Bit(argv[2]);
        bool feito = false;
        zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
            zorv::rel::ExportaPdf(r.Paginas(), pdf);
            feito = true;
        };
        zorv::TelaCaged t(db, 2018, 3);
        t.inicia(zorv::vIdEmpresa);
        for (size_t i = 0; i < t.grade.linhas().size(); ++i) t.grade.define(static_cast<int>(i), true);
        t.relatorio(host);
        return feito ? 0 : 1;
    }

    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    auto* tela = new zorv::TFrmGerarCaged;
    tela->sessao = zorv::SessaoDaJanela();
    tela->pRelatorios = &host;
    QTimer::singleShot(500, tela, [pronto, segundos] {
        zorv::teste::MarcaPronto(pronto);
        QTimer::singleShot(segundos * 1000, qApp, &QApplication::quit);
    });
    tela->show();
    const int r = app.exec();
    delete tela;
    return r;
}
