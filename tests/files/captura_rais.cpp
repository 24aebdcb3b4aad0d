// Draws the RAIS screen on a private copy of the template for
// scripts/screenshot_rais.sh:
//   files_captura_rais <pronto-arquivo> [segundos] [importa]
// Writes the ready file once the screen shows and stays open until the file
// is removed or the given seconds (60 by default) run out.
#include "sessao.h"
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "frm_gera_rais.h"
#include "frm_importa_rais.h"
#include "rais.h"
#include "texto_ansi.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> [segundos]\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const int segundos = argc > 2 ? std::atoi(argv[2]) : 60;
    QTemporaryDir dir;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(dir.path());
    if (!db.isValid()) return 1;
    const QString conexao = db.connectionName();
    zorv::executar(db, QStringLiteral("update EMPRESAS set EMP_ATIVA_FOLHA = 1"));
    if (!zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
    zorv::vConexaoSql = conexao;
    zorv::vDataMovimento = QDate(2018, 1, 1);

    QDialog* tela = nullptr;
    if (argc > 3 && QString::fromLatin1(argv[3]) == QStringLiteral("importa")) {
        // A small file of two companies for the import screen.
        zorv::rais::Opcoes o;
        o.anoBase = 2017;
        QByteArray conteudo;
        int seq = 0;
        for (int e = 0; e < 2; ++e) {
            zorv::rais::Estabelecimento est;
            est.cnpj = QStringLiteral("4455566600%1").arg(e + 1, 4, 10, QLatin1Char('0'));
            est.razaoSocial = e == 0 ? QStringLiteral("Oficina São Jorge Ltda") : QStringLiteral("Mercado Boa Vista");
            est.nomeMunicipio = QStringLiteral("CURITIBA");
            est.uf = QStringLiteral("PR");
            est.cnae = QStringLiteral("4520001");
            conteudo += zorv::ParaWin1252(zorv::rais::Registro1(++seq, est, o)) + "\r\n";
            for (int f = 0; f < 3; ++f) {
                zorv::rais::Trabalhador t;
                t.pis = QStringLiteral("1234567%1").arg(e * 10 + f, 4, 10, QLatin1Char('0'));
                t.nome = QStringList{QStringLiteral("Ana Conceição"), QStringLiteral("Bruno Araújo"), QStringLiteral("Carla Souza")}[f];
                t.nascimento = QDate(1985 + f, 3, 10);
                t.nacionalidade = QStringLiteral("10");
                t.tipoSalario = QStringLiteral("1");
                t.cpf = QStringLiteral("52998224725");
                t.ctps = QStringLiteral("12345");
                t.serie = QStringLiteral("001");
                t.admissao = QDate(2015, 6, 1);
                t.cbo = QStringLiteral("411005");
                t.sexo = f == 1 ? QStringLiteral("M") : QStringLiteral("F");
                conteudo += zorv::ParaWin1252(zorv::rais::Registro2(++seq, est.cnpj, t)) + "\r\n";
            }
        }
        const QString arquivo = dir.path() + QStringLiteral("/RAIS2017.DEC");
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
        f.close();
        auto* imp = new zorv::TfImportaRais;
        imp->sessao = zorv::SessaoDaJanela();
        imp->LeArquivoRais(arquivo);
        tela = imp;
    } else {
        auto* ger = new zorv::TFrmGeraRais;
        ger->sessao = zorv::SessaoDaJanela();
        ger->sessao.movimento = QDate(2018, 3, 1);
        tela = ger;
    }
    QTimer::singleShot(500, tela, [pronto, segundos] {
        zorv::teste::MarcaPronto(pronto);
        QTimer::singleShot(segundos * 1000, qApp, &QApplication::quit);
    });
    tela->show();
    const int r = app.exec();
    delete tela;
    return r;
}
