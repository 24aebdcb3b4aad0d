// Shows one of the employee registry's dialogs on a copy of the template
// database, for scripts/screenshot_historicos.sh: the second argument names
// it ("TFrmSalarios", "TFrmSalarios/1" for its list, "TFrmFuncoes",
// "TFrmDepartamentos", "TFrmHorarioGrade", "TFrmAfastamentos",
// "TFrmAfastamentosInativar", "TFrmCadFunc_Preliminar", "TFrmCadCat" with
// its pages "/1" and "/2", "TFrmTransferirFuncFilial", "TFrmCadRescisao" and
// "TFrmCadRescisaoIncluir"). When it is on
// screen, writes its geometry ("WxH+X+Y") to the file named by the first
// argument, and ends when that file is removed.
#include "banco.h"
#include "frm_pesq_padrao.h"
#include "captura.h"
#include "contexto.h"
#include "frm_afastamentos.h"
#include "frm_cad_cat.h"
#include "frm_cad_func_preliminar.h"
#include "frm_cad_rescisao.h"
#include "frm_funcionario_transferencia.h"
#include "frm_historico_funcionario.h"
#include "mensageiro_qt.h"
#include "teste_base.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// A company, its establishment, a function, a department, a grade and an
// employee with two salary rows, two function rows and two leaves.
void semeia(QSqlDatabase db) {
    const auto sql = [&](const char* s, const QVariantList& v = {}) { zorv::executar(db, QString::fromUtf8(s), v); };
    sql("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (?, ?, ?)", {901, 901, "COMERCIAL SANTA LUZIA LTDA"});
    sql("insert into FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
        "values (?, ?, ?, ?, ?, ?)",
        {901, 901, 1, "MATRIZ", 1, "11.222.333/0001-81"});
    sql("insert into FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) values (?, ?, 220, 44, ?, ?)",
        {901, "AUXILIAR ADMINISTRATIVO", "411010", 901});
    sql("insert into FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) values (?, ?, 220, 44, ?, ?)",
        {902, "ASSISTENTE ADMINISTRATIVO", "411010", 901});
    sql("insert into FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) values (?, ?, 1, ?, 1)",
        {901, 901, "ADMINISTRAÇÃO"});
    sql("insert into FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
        "values (?, ?, 1, ?, ?)",
        {901, 901, "08:00 - 17:00", "COMERCIAL SEGUNDA A SEXTA"});
    sql("insert into FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, FUNPAG, "
        "FUNCAT) values (?, ?, ?, ?, 10, 'F', ?, '1', '101')",
        {901, 901, 901, "ANA CAROLINA DE SOUZA", QDate(2021, 3, 1)});
    sql("insert into FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO, MOTIVO_ALT) values (?, ?, ?, ?, ?)",
        {901, 901, QDate(2021, 3, 1), "2850.00", "ADMISSÃO"});
    sql("insert into FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO, MOTIVO_ALT) values (?, ?, ?, ?, ?)",
        {902, 901, QDate(2024, 3, 1), "3300.00", "DISSÍDIO COLETIVO"});
    sql("insert into FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) values (?, ?, ?, ?)",
        {901, 901, 901, QDate(2021, 3, 1)});
    sql("insert into FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) values (?, ?, ?, ?)",
        {902, 901, 902, QDate(2024, 3, 1)});
    sql("insert into FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) values (?, ?, ?, ?)",
        {901, 901, 901, QDate(2021, 3, 1)});
    sql("insert into FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
        "values (?, ?, ?, ?)",
        {901, 901, 901, QDate(2021, 3, 1)});
    sql("insert into FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) values (?, ?, ?, ?)",
        {901, QDate(2023, 8, 14), QDate(2023, 8, 29), 6});
    sql("insert into FO_FUNCIONARIOS_AFAST (ID_FUNCIONARIO, AFAINI, AFAFIM, AFAMOT) values (?, ?, ?, ?)",
        {901, QDate(2022, 1, 10), QDate(2022, 5, 10), 5});
    sql("insert into FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNCPF, FUNNCT, FUNNAC, FUNSEX, "
        "FUNADM, FUNPAG, FUNCAT, ESOCIAL_PRELIMINAR) values (?, ?, ?, ?, ?, ?, 10, 'M', ?, '1', '101', 1)",
        {902, 901, 901, "RAFAEL MENDES OLIVEIRA", "529.982.247-25", QDate(1998, 7, 12), QDate(2024, 6, 3)});
    // A work-accident communication of the first employee, and a second
    // company to transfer to.
    sql("insert into FO_CAT (ID_CAT, ID_FUNCIONARIO, INDRETIF, DTACID, TPACID, HRACID, HRSTRABANTESACID, TPCAT, "
        "INDCATOBITO, INDCOMUNPOLICIA, CODSITGERADORA, INICIATCAT, TPLOCAL, TPLOCAL_DESC, DSCLOCAL, DSCLOGRAD, NRLOGRAD, "
        "CODMUNIC, UF, CODPOSTAL, CODCNES, DTATENDIMENTO, HRATENDIMENTO, INDINTERNACAO, DURTRAT, INDAFAST, DSCLESAO, "
        "DSCCOMPLESAO, DIAGPROVAVEL, CODCID, NMEMIT, IDEOC, NROC, UFOC, T1_NOME, T1_ENDERECO, T1_BAIRRO, T1_CEP, "
        "T1_MUNICIPIO, T1_UF, T1_FONE) values (901, 901, 1, ?, '1.0.01', '09:40', '02:40', 1, 'N', 'N', '200004300', 1, "
        "1, 'Empregador no Brasil', 'DEPÓSITO', 'RUA DAS FLORES', '120', 4006, 'PR', '80010-000', '2384299', ?, '10:30', "
        "'N', 5, 'S', '702000000', 'CORTE NO ANTEBRAÇO ESQUERDO', 'FERIMENTO CORTANTE', 'S51', 'JOÃO PEDRO ALMEIDA', 1, "
        "'12345', 'PR', 'MARCOS ANTÔNIO LIMA', 'RUA DAS FLORES, 200', 'CENTRO', '80010-000', 'CURITIBA', 'PR', "
        "'(41) 3333-4444')",
        {QDate(2024, 4, 18), QDate(2024, 4, 18)});
    sql("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) values (?, ?, ?, 1)",
        {902, 902, "COMERCIAL SANTA LUZIA FILIAL NORTE LTDA"});
    sql("insert into FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
        "values (?, ?, ?, ?, ?, ?)",
        {902, 902, 1, "MATRIZ", 1, "44.555.666/0001-77"});
    sql("update EMPRESAS set EMP_ATIVA_FOLHA = 1 where ID_EMPRESA = 901");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir pasta;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(pasta.path());
    if (!db.isValid()) return 2;
    try {
        semeia(db);
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    const QStringList telaPagina =
        (argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TFrmSalarios")).split(QLatin1Char('/'));
    const QString tela = telaPagina.front();
    const int pagina = telaPagina.size() > 1 ? telaPagina.back().toInt() : -1;
    std::unique_ptr<zorv::TFrmCadastro> janela;
    const std::pair<const char*, zorv::TipoHistorico> historicos[] = {
        {"TFrmSalarios", zorv::TipoHistorico::Salario},
        {"TFrmFuncoes", zorv::TipoHistorico::Funcao},
        {"TFrmDepartamentos", zorv::TipoHistorico::Departamento},
        {"TFrmHorarioGrade", zorv::TipoHistorico::HorarioGrade},
    };
    for (const auto& [nome, tipo] : historicos) {
        if (tela != QLatin1String(nome)) continue;
        auto f = std::make_unique<zorv::TFrmHistoricoFuncionario>(tipo);
        f->pIdFuncionario = 901;
        f->pEmpresa = 901;
        f->pAno = 2024;
        f->pMes = 5;
        janela = std::move(f);
    }
    if (tela.startsWith(QLatin1String("TFrmAfastamentos"))) {
        auto f = std::make_unique<zorv::TFrmAfastamentos>();
        f->pIdFuncionario = 901;
        f->pInativar = tela.endsWith(QLatin1String("Inativar"));
        if (f->pInativar) QTimer::singleShot(300, f.get(), [p = f.get()] { p->BtIncluir->click(); });
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadFunc_Preliminar")) {
        auto f = std::make_unique<zorv::TFrmCadFunc_Preliminar>();
        f->pEmpresa = 901;
        janela = std::move(f);
    }
    else if (tela == QLatin1String("TFrmCadCat")) {
        auto f = std::make_unique<zorv::TFrmCadCat>();
        f->pIdFuncionario = 901;
        QTimer::singleShot(200, f.get(), [p = f.get()] { p->regras.AbreChave(901); });
        janela = std::move(f);
    } else if (tela.startsWith(QLatin1String("TFrmCadRescisao"))) {
        // Two departures of the first employee; "TFrmCadRescisaoIncluir"
        // shows a new one being typed.
        zorv::executar(db, QStringLiteral("insert into FO_FUNCIONARIOS_RESC (ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, "
                                          "DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, "
                                          "AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, ARTIGO_479_481, DT_MOVIMENTO) "
                                          "values (?, 901, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?)"),
                       {901, 33, QDate(2022, 9, 30), QDate(2022, 9, 30), QDate(2022, 9, 30), QDate(2022, 9, 30),
                        QDate(2022, 10, 3)});
        auto f = std::make_unique<zorv::TFrmCadRescisao>();
        f->pIdFuncionario = 901;
        if (tela.endsWith(QLatin1String("Incluir")))
            QTimer::singleShot(300, f.get(), [p = f.get()] {
                p->BtIncluir->click();
                p->cdsDados->DefineValor(QStringLiteral("DT_AFASTAMENTO"), QDate(2024, 4, 30));
                p->cdsDados->DefineValor(QStringLiteral("MOTIVO"), 7);
            });
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmTransferirFuncFilial")) {
        // The registration numbers the list shows.
        zorv::executar(db, QStringLiteral("update FO_FUNCIONARIOS set FUNMAT = 'A-' || ID_FUNCIONARIO"));
        zorv::TFrmTransferirFuncFilial t;
        t.pConexao = db;
        t.FormShow();
        t.dbc_PARA->setCurrentIndex(t.dbc_PARA->findData(902));
        t.move(40, 40);
        t.show();
        QTimer::singleShot(1500, &t, [&] { zorv::teste::MarcaPronto(pronto, zorv::teste::GeometriaCaptura(t)); });
        QTimer::singleShot(60000, &app, &QApplication::quit);
        QObject::connect(&t, &QDialog::finished, &app, &QApplication::quit);
        return app.exec();
    }
    if (!janela) return 4;
    zorv::TFrmCadastro& f = *janela;
    f.pCon = db;
    for (auto* c : f.findChildren<zorv::ControladorRegistro*>()) c->DefineConexao(db);
    // The function and department look-ups list the screen's company.
    zorv::Sessao sessao;
    sessao.conexao = db.connectionName();
    sessao.empresa = 901;
    zorv::EntregaSessaoAsPesquisas(&f, sessao);
    if (pagina >= 0) QTimer::singleShot(500, &f, [&f, pagina] { f.pagDados->setCurrentIndex(pagina); });
    f.move(40, 40);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(1500, &f, [&] { zorv::teste::MarcaPronto(pronto, zorv::teste::GeometriaCaptura(f)); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
