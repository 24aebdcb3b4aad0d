// Draws the DIRF screen on a private copy of the template for
// scripts/screenshot_caged_dirf.sh:
//   files_captura_dirf <pronto-arquivo> [segundos]
//   files_captura_dirf --informe <arquivo.pdf>
// The first form writes the ready file once the screen shows and stays open
// until the file is removed or the given seconds (60 by default) run out;
// the second writes the income statement of a sample employee to a PDF.
#include "sessao.h"
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "dirf.h"
#include "dirf_tela.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "frm_gera_dirf.h"
#include "relatorios.h"
#include "teste_base.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos] | --informe <arquivo.pdf>\n", argv[0]);
        return 2;
    }
    QTemporaryDir dir;
    const QString banco = zorv::teste::copiaTemplate(dir.path());
    if (banco.isEmpty()) return 1;
    const QString ini = zorv::teste::gravaIniConexao(dir.path(), banco);
    zorv::TDmConexaoSql dm(ini, QStringLiteral("captura"));
    if (dm.ErroConexao) return 1;
    QSqlDatabase db = dm.conexao();
    if (!zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
    zorv::vConexaoSql = db.connectionName();
    zorv::vDataMovimento = QDate(2018, 3, 1);
    zorv::TRelatorios host(dm);
    host.sessao = zorv::SessaoDaJanela();

    if (QString::fromLatin1(argv[1]) == QStringLiteral("--informe")) {
        if (argc < 3) return 2;
        const QString pdf = QString::fromLocal8Bit(argv[2]);
        bool feito = false;
        zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
            zorv::rel::ExportaPdf(r.Paginas(), pdf);
            feito = true;
        };
        zorv::dirf::Declarante d;
        d.cnpj = QStringLiteral("27.384.615/0001-15");
        d.razaoSocial = QStringLiteral("Exemplo Comércio de Informática Ltda");
        zorv::dirf::Beneficiario b;
        b.cpf = QStringLiteral("987.654.321-00");
        b.nome = QStringLiteral("Ana Paula Ferreira");
        zorv::dirf::Responsavel resp;
        resp.nome = QStringLiteral("Maria Conceição Contadora");
        QMap<QString, zorv::dirf::Valores> a;
        for (const QString& l : zorv::dirf::kLinhasValores) a[l] = zorv::dirf::Valores{};
        for (int m = 1; m <= 12; ++m) {
            a[QStringLiteral("RTRT")][m] = 300000;
            a[QStringLiteral("RTPO")][m] = 36000;
            a[QStringLiteral("RTIRF")][m] = 2856;
        }
        a[QStringLiteral("RTRT")][13] = 300000;
        a[QStringLiteral("RTPO")][13] = 36000;
        zorv::dirf::Informe inf = zorv::dirf::MontaInforme(d, b, resp, a);
        inf.variaveis[QStringLiteral("in_ano_calendario")] = QStringLiteral("2017");
        zorv::TelaDirf::ImprimeInformes(host, {inf});
        return feito ? 0 : 1;
    }

    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    auto* tela = new zorv::TFrmGeraDirf;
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
