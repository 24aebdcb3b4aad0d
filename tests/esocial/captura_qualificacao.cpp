// Draws the registration-data check screen on the template's sample company
// for scripts/screenshot_qualificacao.sh:
//   esocial_captura_qualificacao <pronto-arquivo> <estado>
// <estado>: "inicial" (the employees waiting for the check) or "retorno"
// (after a result file with some items refused, on an employee with
// reasons). Writes the window's geometry into the ready file and ends once
// the file is removed.
#include "captura.h"
#include "frm_qualificacao.h"
#include "mensagens.h"
#include "rotinas.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zorv;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <pronto-arquivo> <estado>\n", argv[0]);
        return 2;
    }
    const QString pronto = QString::fromLocal8Bit(argv[1]);
    const QString estado = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir dir;
    QSqlDatabase db = teste::AbreCopiaCaptura(dir.path());
    if (!db.isValid() || !teste::EntraNaPrimeiraEmpresa(db)) return 1;
    auto gravador = std::make_shared<MensageiroGravador>();
    auto anterior = InstalaMensageiro(gravador);

    // The company's eSocial responsible person, so that files can be made.
    QString cnpj;
    try {
        executar(db,
                 "insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, esocial) "
                 "select 901, 'Helena Prado', '111.444.777-35', cod_municipio, 1 from filiais where id_filial = ?",
                 {vIdFilial});
        executar(db, "update empresas set id_responsavel_esocial = 901 where id_empresa = ?", {vIdEmpresa});
        QSqlQuery q = executar(db, "select cnpj_cpf from filiais where id_filial = ?", {vIdFilial});
        if (q.next()) cnpj = q.value(0).toString();
    } catch (const ErroBanco& e) {
        return teste::falha(e.mensagem());
    }

    TFrmQualificacao tela;
    tela.pConexao = db;
    tela.pFilial = vIdFilial;
    tela.pMovimento = QDate(2018, 1, 1);
    tela.copiaTexto = [](const QString&) {};
    tela.Prepara();
    if (estado == QLatin1String("retorno")) {
        // The government's answer: the first employee accepted, the second
        // with a name that differs from the CPF register, the third with a
        // NIS to update at CAIXA, the rest accepted.
        QByteArray linhas = "CPF;NIS;NOME;DN;...\r\n";
        const auto& fs = tela.regras->Funcionarios();
        for (size_t i = 0; i < fs.size(); ++i) {
            QStringList c = QualificacaoCadastral::LinhaPedido(fs[i]).split(QLatin1Char(';'));
            for (int n = 5; n <= 21; ++n) c << QStringLiteral("0");
            if (i == 1) {
                c[6] = QStringLiteral("1");
                c[18] = QStringLiteral("1  ") + fs[i].nome.toUpper() + QStringLiteral(" DOS SANTOS");
            }
            if (i == 2) c[20] = QStringLiteral("2");
            if (i == 4) c[15] = QStringLiteral("1");
            linhas += c.join(QLatin1Char(';')).toUtf8() + "\r\n";
        }
        const QString arquivo = dir.path() + QStringLiteral("/D.CNS.CPF.002.20180115093000.") + SoNumeros(cnpj) +
                                QStringLiteral(".11144477735.TXT");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly)) return teste::falha(arquivo);
        f.write(linhas);
        f.close();
        tela.escolheArquivo = [&] { return arquivo; };
        tela.ImportarRetornoClick();
        tela.grdFuncionarios->setCurrentCell(1, 0);
    } else if (estado != QLatin1String("inicial")) {
        std::fprintf(stderr, "estado desconhecido: %s\n", argv[2]);
        return 2;
    }
    InstalaMensageiro(anterior);
    tela.show();
    QTimer::singleShot(800, &tela, [&] { teste::MarcaPronto(pronto, teste::GeometriaCaptura(tela)); });
    const int r = app.exec();
    return r;
}
