// Draws "Lançamento de Médias Anuais" for scripts/screenshot_medias.sh:
//   calculation_captura_medias <geometria-arquivo> <lista|dados|medias>
// On a private copy of the template it gives the sample company's first
// employee commissions and overtime calculated from January to May 2018 and
// typed averages of some months of 2017, opens the screen in June 2018 on
// the "Lista" tab ("lista") or on a new row of the "Dados" tab ("dados"),
// or opens "Médias" on the same employee ("medias"); writes the window's
// geometry into the file and ends once it is removed.
#include "captura.h"
#include "contexto.h"
#include "frm_funcionarios_media.h"
#include "frm_medias.h"
#include "teste_base.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <geometria-arquivo> <lista|dados|medias>\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const QString modo = QString::fromLocal8Bit(argv[2]);
    const bool dados = modo == QLatin1String("dados");

    QTemporaryDir dir;
    QString conexao;
    int funcionario = 0;
    {
        const QSqlDatabase db = zorv::teste::AbreCopiaCaptura(dir.path());
        if (!db.isValid() || !zorv::teste::EntraNaPrimeiraEmpresa(db)) return 1;
        conexao = db.connectionName();
        QSqlQuery q = zorv::executar(db, QStringLiteral("select first 1 id_funcionario from fo_funcionarios "
                                                        "where id_empresa = ? order by id_funcionario"),
                                     {zorv::vIdEmpresa});
        if (!q.next()) return 1;
        funcionario = q.value(0).toInt();
        zorv::emTransacao(db, [&] {
            for (int mes = 1; mes <= 5; ++mes) {
                zorv::executar(db, QStringLiteral("execute procedure fo_sp_grava_eventos(1, ?, 18, ?, 2018, 0, ?, 0, 0, 0, '', 0)"),
                               {funcionario, mes, 300 + mes * 25});
                if (mes % 2 == 1)
                    zorv::executar(db,
                                   QStringLiteral("execute procedure fo_sp_grava_eventos(1, ?, 50, ?, 2018, 10, ?, 0, 0, 0, '', 0)"),
                                   {funcionario, mes, 120});
            }
            for (int mes : {9, 10, 11})
                for (const char* tipo : {"D", "F"})
                    zorv::executar(db,
                                   QStringLiteral("insert into fo_funcionarios_media (id_funcionario, dt_movimento, "
                                                  "tipo_movimento, valor, horas, faltas, vlrultimo) values (?, ?, ?, ?, ?, ?, 0)"),
                                   {funcionario, QDate(2017, mes, 1), QString::fromLatin1(tipo), 250 + mes * 10,
                                    mes == 10 ? 6 : 0, mes == 11 ? 4 : 0});
        });
    }
    zorv::vConexaoSql = conexao;
    zorv::vDataMovimento = QDate(2018, 6, 1);

    if (modo == QLatin1String("medias")) {
        auto* medias = new zorv::TFrmMedias;
        medias->pCon = QSqlDatabase::database(conexao, false);
        medias->cdsDados->DefineConexao(medias->pCon);
        medias->idFuncionario = funcionario;
        medias->show();
        zorv::teste::MarcaProntoEnquadrada(pronto, medias);
        const int r = app.exec();
        delete medias;
        zorv::fecharBanco(conexao);
        return r;
    }
    auto* tela = new zorv::TFrmFuncionariosMedia;
    tela->pCon = QSqlDatabase::database(conexao, false);
    tela->cdsDados->DefineConexao(tela->pCon);
    tela->cdsDados->sessao.movimento = QDate(2018, 6, 1);
    tela->pIdFuncionario = funcionario;
    tela->show();
    QTimer::singleShot(300, tela, [tela, pronto, dados] {
        if (dados) {
            tela->BtIncluirClick();
            tela->edtMesAno->setText(QStringLiteral("12/2017"));
        }
        zorv::teste::MarcaProntoEnquadrada(pronto, tela);
    });
    const int r = app.exec();
    delete tela;
    zorv::fecharBanco(conexao);
    return r;
}
