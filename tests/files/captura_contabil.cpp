// Shows one of the accounting screens on a private copy of the template, on
// the sample company with a small chart of accounts, for
// scripts/screenshot_contabil.sh:
//   files_captura_contabil <pronto-arquivo> <tela>
// where <tela> is "gera", "integ", "contas", "contas/0" (the data page) or
// "planos". Writes the window's geometry to the ready file once it shows and
// ends when that file is removed.
#include "sessao.h"
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "frm_cad_integ_contabil.h"
#include "frm_cad_plano_contas.h"
#include "frm_gera_contabilidade.h"
#include "frm_pesq_padrao.h"
#include "teste_base.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

void semeia(QSqlDatabase db) {
    const auto sql = [&](const char* s, const QVariantList& v = {}) { zorv::executar(db, QString::fromUtf8(s), v); };
    sql("insert into CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA, COD_PLAN_REF) values (1, 'PLANO COMÉRCIO E SERVIÇOS', "
        "'9.9.99.999', 1)");
    const std::tuple<int, const char*, int, const char*, const char*> contas[] = {
        {1, "1", 1, "ATIVO", "D"},
        {2, "1.1", 11, "ATIVO CIRCULANTE", "D"},
        {3, "1.1.01", 111, "DISPONÍVEL", "D"},
        {4, "1.1.01.001", 1001, "CAIXA GERAL", "D"},
        {5, "2", 2, "PASSIVO", "C"},
        {6, "2.1", 21, "PASSIVO CIRCULANTE", "C"},
        {7, "2.1.05", 215, "OBRIGAÇÕES TRABALHISTAS", "C"},
        {8, "2.1.05.001", 2001, "SALÁRIOS A PAGAR", "C"},
        {9, "2.1.05.002", 2002, "INSS A RECOLHER", "C"},
        {10, "3", 3, "DESPESAS", "D"},
        {11, "3.1", 31, "DESPESAS COM PESSOAL", "D"},
        {12, "3.1.01", 311, "ORDENADOS E SALÁRIOS", "D"},
        {13, "3.1.01.001", 3001, "SALÁRIOS", "D"},
        {14, "3.1.01.002", 3002, "INSS PATRONAL", "D"},
    };
    for (const auto& [id, cod, red, nome, tipo] : contas)
        sql("insert into CO_PLANO_CONTAS (ID_CO_PLANO_CONTAS, ID_PLANO_CTA, COD_COMPLETO, COD_REDUZIDO, NOME, TIPO, "
            "APARECE_BALANCO, NATUREZA, NIVEL) values (?, 1, ?, ?, ?, ?, 1, ?, 0)",
            {id, QString::fromLatin1(cod), red, QString::fromUtf8(nome), QString::fromLatin1(tipo),
             cod[0] == '1' ? 1 : cod[0] == '2' ? 2 : 4});
    sql("insert into EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) values (?, ?, 2000, 1)",
        {zorv::vIdEmpresa, zorv::vIdFilial});
    sql("update FO_EVENTOS set PROCCD = '13', PROCCC = '8', HISTORICO_CTB = 'SALÁRIOS DO MÊS #MESANO#' "
        "where ID_EMPRESA = ? and PROCOD = 1",
        {zorv::vIdEmpresa});
    // A month of salaries for the first employees of the establishment.
    QSqlQuery f = zorv::executar(db, QStringLiteral("select first 6 ID_FUNCIONARIO from FO_FUNCIONARIOS where ID_FILIAL = ? "
                                                    "order by ID_FUNCIONARIO"),
                                 {zorv::vIdFilial});
    QVariantList ids;
    while (f.next()) ids << f.value(0);
    f.finish();
    const char* const salarios[] = {"2850.00", "3120.50", "1980.00", "4275.90", "2230.00", "3600.00"};
    for (int i = 0; i < ids.size(); ++i)
        sql("execute procedure FO_SP_GRAVA_EVENTOS(1, ?, 1, 3, 2024, 30, ?, 0, 0, 0, '', 0)",
            {ids[i], QString::fromLatin1(salarios[i])});
    sql("insert into FO_INT_CONTABIL (ID_FO_INT_CONTABIL, ID_EMPRESA, ID_EVENTO_INTEG, ID_DEBITO, ID_CREDITO, VALOR, "
        "HISTORICO, MOVIMENTO) values (1, ?, 1, 14, 9, 1850.40, 'INSS DA EMPRESA #MESANO#', 1)",
        {zorv::vIdEmpresa});
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QStringList telaPagina = (argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("gera")).split('/');
    QTemporaryDir dir;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(dir.path());
    if (!db.isValid() || !zorv::teste::EntraNaPrimeiraEmpresa(db)) return 2;
    zorv::vConexaoSql = db.connectionName();
    try {
        semeia(db);
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::vDataMovimento = QDate(2024, 3, 1);

    const QString tela = telaPagina.front();
    QDialog* janela = nullptr;
    if (tela == QLatin1String("gera")) {
        auto* f = new zorv::TFrmGeraContabilidade;
        f->sessao = zorv::SessaoDaJanela();
        QTimer::singleShot(300, f, [f] { f->BtnGerar->click(); });
        janela = f;
    } else if (tela == QLatin1String("integ")) {
        auto* f = new zorv::TFrmCadIntegContabil;
        f->pCon = db;
        f->cdsDados->DefineConexao(db);
        f->sessao = zorv::SessaoDaJanela();
        f->cdsDados->sessao = f->sessao;
        QTimer::singleShot(300, f, [f] { f->regras.AbreChave(1); });
        janela = f;
    } else if (tela == QLatin1String("contas")) {
        auto* f = new zorv::TFrmCadPlanoContas;
        f->pCon = db;
        f->cdsDados->DefineConexao(db);
        f->pEmpresa = zorv::vIdEmpresa;
        if (telaPagina.size() > 1)
            QTimer::singleShot(400, f, [f] {
                f->cdsDados->Localiza({{QStringLiteral("ID_CO_PLANO_CONTAS"), 13}});
                f->pagDados->setCurrentIndex(0);
            });
        janela = f;
    } else if (tela == QLatin1String("planos")) {
        auto* f = new zorv::TFrmCadGrupoPlanoContas;
        f->pCon = db;
        f->cdsDados->DefineConexao(db);
        f->pEmpresa = zorv::vIdEmpresa;
        janela = f;
    }
    if (!janela) return 4;
    janela->move(40, 40);
    janela->show();
    QObject::connect(janela, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(1500, janela, [&] { zorv::teste::MarcaPronto(pronto, zorv::teste::GeometriaCaptura(*janela)); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    const int r = app.exec();
    delete janela;
    return r;
}
