// Shows a registry screen on a copy of the template database until it is
// closed (or for a minute), for the screenshot scripts: the monthly indices,
// or the screen named by the second argument (TFrmCadMateriais,
// TFrmCadTransporte) on a saved row. When it is on screen, writes its
// geometry ("WxH+X+Y") to the file named by the first argument, and ends
// when that file is removed.
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "frm_cad_anuenio.h"
#include "frm_cad_banco_agencia.h"
#include "frm_cad_cbo.h"
#include "frm_cad_departamento.h"
#include "frm_cad_empresa.h"
#include "frm_cad_estabelecimento.h"
#include "frm_cad_funcoes.h"
#include "frm_cad_municipios.h"
#include "frm_cad_nat_rubricas.h"
#include "frm_cad_notas_tomadoras.h"
#include "frm_cad_sindicatos.h"
#include "frm_cad_indice.h"
#include "frm_cad_lotacoes_trib.h"
#include "frm_cad_responsaveis.h"
#include "frm_cad_tab_salarios.h"
#include "frm_cad_inss_irrf.h"
#include "frm_cad_materiais.h"
#include "frm_cad_transporte.h"
#include "frm_cad_eventos.h"
#include "frm_cad_horario.h"
#include "frm_cad_horario_grade.h"
#include "frm_cad_turnos.h"
#include "frm_localizar.h"
#include "frm_pesq_padrao.h"
#include "mensageiro_qt.h"
#include "teste_base.h"

#include <QApplication>
#include <QScreen>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The salary-table, bracket and employer-side screens on saved rows (the
// company 901); false for any other name.
bool mostraEmpregador(QSqlDatabase db, const QString& tela, std::unique_ptr<zorv::TFrmCadastro>& janela) {
    const auto sql = [&](const char* s) { zorv::executar(db, QString::fromUtf8(s)); };
    const auto empresa = [&] {
        sql("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (901, 901, 'COMERCIAL SANTA LUZIA LTDA')");
        zorv::vIdEmpresa = 901;
    };
    if (tela == QLatin1String("TFrmCadTabSalarios")) {
        empresa();
        sql("insert into FO_TAB_SALARIAIS (TABCOD, ID_EMPRESA, DESCRICAO) values (901, 901, 'PISO DO COMÉRCIO')");
        sql("insert into FO_TAB_SALARIAIS_DM (TABMES, TABCOD, ANO, MES, TABSAL) values (901, 901, 2024, 1, 1612.50)");
        sql("insert into FO_TAB_SALARIAIS_DM (TABMES, TABCOD, ANO, MES, TABSAL) values (902, 901, 2024, 5, 1698.00)");
        auto f = std::make_unique<zorv::TFrmCadTabSalarios>();
        f->cdsDados->DefineParametro(QStringLiteral("ptabcod"), 901);
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadAnuenio")) {
        empresa();
        sql("insert into FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) values (901, 1, 12, 1.00, 0)");
        sql("insert into FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR, LIMITE) "
            "values (901, 2, 24, 2.00, 0, '2015-12-31')");
        sql("insert into FO_ANUENIO (ID_EMPRESA, FAIXA, MESES, PERCENTUAL, VALOR) values (901, 3, 36, 3.00, 45.90)");
        janela = std::make_unique<zorv::TFrmCadAnuenio>();
    } else if (tela == QLatin1String("TFrmCadResponsavel")) {
        empresa();
        sql("insert into RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, RG, SOCIO, FUNCAO, COD_MUNICIPIO, "
            "ENDERECO, NUMERO, BAIRRO, CEP, FONE, EMAIL, UF, ASSINA_CONT) values (901, 901, 'MARIA APARECIDA DOS SANTOS', "
            "'529.982.247-25', '12345678', 1, 'SÓCIA ADMINISTRADORA', 3830, 'Avenida Paulista', 1000, 'Bela Vista', "
            "'01310-100', '(11)3333-4444', 'maria@santaluzia.com.br', 'SP', 1)");
        auto f = std::make_unique<zorv::TFrmCadResponsavel>();
        f->pCodigo = 901;
        f->pEmpresa = 901;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadContador")) {
        sql("insert into CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, UF_CRC, COD_MUNICIPIO, ENDERECO, NUMERO, "
            "COMPLEMENTO, BAIRRO, CEP, UF) values (901, 'JOSÉ CARLOS PEREIRA', '529.982.247-25', 'SP-123456/O', 3830, "
            "'Rua Augusta', 1500, 'sala 12', 'Consolação', '01304-001', 'SP')");
        auto f = std::make_unique<zorv::TFrmCadContador>();
        f->pContador = 901;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadRespArquivos")) {
        sql("insert into FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, UF, TIPO_INSCRICAO, PESSOA_CONTATO, "
            "FONE, EMAIL, RAIS, SEFIP, DIRF, ESOCIAL) values (901, 'ANA PAULA FERREIRA', '529.982.247-25', 3830, 'SP', 3, "
            "'ANA PAULA', '(11)3333-5555', 'ana@contabil.com.br', 1, 1, 1, 1)");
        auto f = std::make_unique<zorv::TFrmCadRespArquivos>();
        f->pId_Fo_Resp_Arquivos = 901;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadLotacoesTrib")) {
        empresa();
        sql("insert into FO_LOTACAO_TRIBUTARIA (ID_LOTACAO_TRIBUTARIA, DESCRICAO, ID_EMPRESA, TIPO_LOTACAO, COD_FPAS, "
            "PERC_FPAS, COD_TERCEIROS, PERC_TERCEIROS, TP_INSC_CONTRAT, NR_INSC_CONTRAT) values (901, 'OBRA CENTRO', 901, 2, "
            "'515', 20.00, '0115', 5.80, 1, '11.222.333/0001-81')");
        auto f = std::make_unique<zorv::TFrmCadLotacoesTrib>();
        f->pCodigo = 901;
        f->pEmpresa = 901;
        janela = std::move(f);
    } else if (tela.startsWith(QLatin1String("TFrmCadBancoAgencia"))) {
        sql("insert into FO_BANCOS (BANCOD, BANNOM, BANNUM, BANCMP, LIN_VALOR, COL_VALOR, LIN_VALOREXT, COL_VALOREXT, "
            "LIN_VALOREXT2, COL_VALOREXT2, LIN_FAVORECIDO, COL_FAVORECIDO, LIN_CIDADE, COL_CIDADE, LIN_DIA, COL_DIA, "
            "LIN_MES, COL_MES, LIN_ANO, COL_ANO, ALTURA_CHEQUE, QTD_CHAR_EXT) values (901, 'BANCO DO BRASIL', '001', '018', "
            "8, 140, 17, 25, 23, 10, 30, 15, 38, 90, 38, 120, 38, 135, 38, 170, 76, 60)");
        sql("insert into FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM, AGECID, AGEEST) values (901, 901, 'CENTRO', '0123-4', "
            "'SÃO PAULO', 'SP')");
        sql("insert into FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM, AGECID, AGEEST) values (902, 901, 'PAULISTA', '3344-0', "
            "'SÃO PAULO', 'SP')");
        auto f = std::make_unique<zorv::TFrmCadBancoAgencia>();
        f->cdsDados->DefineParametro(QStringLiteral("bancod"), 901);
        if (tela.endsWith(QLatin1String("Cheque")))
            QTimer::singleShot(300, f.get(), [p = f.get()] { p->pagDados->setCurrentIndex(1); });
        janela = std::move(f);
    } else {
        return false;
    }
    return true;
}

// The department, invoice, function, CBO, union and municipality screens on
// saved rows (the company 901); false for any other name.
bool mostraReferencias(QSqlDatabase db, const QString& tela, std::unique_ptr<zorv::TFrmCadastro>& janela) {
    const QStringList telas = {"TFrmCadDepartamento", "TFrmCadNotasTomadoras", "TFrmCadFuncoes",
                               "TFrmCadCbo",          "TFrmCadSindicatos",     "TFrmCadMunicipios"};
    if (!telas.contains(tela)) return false;
    const auto sql = [&](const char* s) { zorv::executar(db, QString::fromUtf8(s)); };
    sql("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (901, 901, 'COMERCIAL SANTA LUZIA LTDA')");
    zorv::vIdEmpresa = 901;
    sql("insert into FO_LOTACAO_TRIBUTARIA (ID_LOTACAO_TRIBUTARIA, DESCRICAO, ID_EMPRESA, TIPO_LOTACAO) "
        "values (901, 'OBRA CENTRO', 901, 2)");
    sql("insert into FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPPRI, DEPCPG, DEPTIP, DEPMAT, "
        "DEPEND, DEPBAI, DEPCID, DEPEST, DEPCEP, ID_LOTACAO_TRIBUTARIA, PERC_RAT, PERC_FAP, COD_CNAE) values (901, 901, 7, "
        "'OBRA EDIFÍCIO SOLAR', 155, '2631', 1, '11.222.333/0001-81', 'Rua das Palmeiras, 200', 'Jardim América', "
        "'São Paulo', 'SP', '01455-000', 901, 3.00, 1.2345, '4120400')");
    if (tela == QLatin1String("TFrmCadDepartamento")) {
        auto f = std::make_unique<zorv::TFrmCadDepartamento>();
        f->pCodigo = 901;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadNotasTomadoras")) {
        sql("insert into FO_NOTAS_SERVICO (RETCOD, RETDEP, RETEMI, RETNUM, RETVBA, RETPRE, ID_EMPRESA) "
            "values (901, 7, '2024-03-15', 4521, 1000.00, 11.00, 901)");
        auto f = std::make_unique<zorv::TFrmCadNotasTomadoras>();
        f->pEmpresa = 901;
        f->pAno = 2024;
        f->pMes = 3;
        f->cdsDados->DefineParametro(QStringLiteral("pcod"), 901);
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadFuncoes")) {
        sql("insert into FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA, PUBLICO) "
            "values (901, 'AUXILIAR ADMINISTRATIVO', 220, 44, '411005', 901, 0)");
        auto f = std::make_unique<zorv::TFrmCadFuncoes>();
        f->pEmpresa = 901;
        f->pCodigo = 901;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadCbo")) {
        auto f = std::make_unique<zorv::TFrmCadCbo>();
        f->pCodigo = QStringLiteral("411005");
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadSindicatos")) {
        sql("insert into FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC, SINPRS, SINCES, SINCGC, SINEND, SINBAI, "
            "SINCID, SINEST, SINCEP, SINFON) values (901, 'SIND. DOS COMERCIÁRIOS DE SÃO PAULO', 9, 1612.50, 2.00, "
            "'000.123.456.78901-2', '61.598.859/0001-74', 'Rua Formosa, 99', 'Centro', 'São Paulo', 'SP', '01049-000', "
            "'(11)2111-7000')");
        auto f = std::make_unique<zorv::TFrmCadSindicatos>();
        f->pCodigo = 901;
        janela = std::move(f);
    } else if (tela == QLatin1String("TFrmCadMunicipios")) {
        auto f = std::make_unique<zorv::TFrmCadMunicipios>();
        f->pCmucod = 3830;
        janela = std::move(f);
    }
    return true;
}

// The clerk's hand on the rubric's eSocial nature, once the screen shows
// rubric 524 in edit: "Lista" types part of a name and leaves the look-up's
// drop-down open; "Escolha" chooses its row with a click and saves; "Recusa"
// types a code of no nature and saves, which the save refuses naming the
// field.
void naturezaDaRubrica(zorv::TFrmCadEventos* f, const QString& acao) {
    zorv::TFrmPesqPadrao* n = f->FrmPesqNatureza;
    f->BtEditar->click();
    n->edtPesquisa->setFocus(Qt::OtherFocusReason);
    if (acao == QLatin1String("Recusa")) {
        // The refusal's box centres over the active screen (or over the
        // desktop when the screen is not active yet): the screen in the
        // middle holds it in the picture either way.
        const QRect area = f->screen()->availableGeometry();
        f->move(area.center() - QPoint(f->frameGeometry().width() / 2, f->frameGeometry().height() / 2));
        f->activateWindow();
        QTest::keyClicks(n->edtPesquisa, QStringLiteral("9990"));
        f->BtGravar->click();  // the refusal's box stays open for the picture
        return;
    }
    QTest::keyClicks(n->edtPesquisa, acao == QLatin1String("Lista") ? QStringLiteral("OUTROS")
                                                                    : QStringLiteral("OUTROS DESC"));
    if (acao == QLatin1String("Lista")) return;
    emit n->dbgLista->cellClicked(0, 1);
    f->BtGravar->click();
}

// The field of the termination form typed wrong ("66..1") on rubric 27 in
// edit and saved: the save refuses it naming the field, its box left open
// over the screen in the middle.
void codigoDaRubrica(zorv::TFrmCadEventos* f) {
    f->BtEditar->click();
    auto* codigo = qobject_cast<QLineEdit*>(f->editor(QStringLiteral("CODRESCISAO")));
    if (!codigo) return;
    const QRect area = f->screen()->availableGeometry();
    f->move(area.center() - QPoint(f->frameGeometry().width() / 2, f->frameGeometry().height() / 2));
    f->activateWindow();
    codigo->setFocus(Qt::OtherFocusReason);
    codigo->selectAll();
    QTest::keyClicks(codigo, QStringLiteral("66..1"));
    f->BtGravar->click();  // the refusal's box stays open for the picture
}

// The rubrics (company and model), schedules, grades and legacy shifts on
// saved rows of the company 901; a name ending in "Painel" opens the
// screen's panel ("Semana": the grade's panel on a grade without day rows);
// "TFrmCadEventos" followed by "Lista", "Escolha" or "Recusa" shows the
// nature's look-up in use (naturezaDaRubrica), by "Codigo" the field of the
// termination form refused (codigoDaRubrica). False for any other name.
bool mostraHorariosEventos(QSqlDatabase db, const QString& tela, std::unique_ptr<zorv::TFrmCadastro>& janela) {
    const auto sql = [&](const char* s) { zorv::executar(db, QString::fromUtf8(s)); };
    const bool painel = tela.endsWith(QLatin1String("Painel"));
    const bool semana = tela.endsWith(QLatin1String("Semana"));  // a grade without day rows: the week panel
    QString acao;
    for (const char* a : {"Lista", "Escolha", "Recusa", "Codigo"})
        if (tela == QLatin1String("TFrmCadEventos") + QLatin1String(a)) acao = QLatin1String(a);
    const QString nome = painel || semana ? tela.chopped(6) : acao.isEmpty() ? tela : tela.chopped(acao.size());
    if (!nome.startsWith(QLatin1String("TFrmCadEventos")) && !nome.startsWith(QLatin1String("TFrmCadHorario")) &&
        nome != QLatin1String("TFrmCadTurnos"))
        return false;
    sql("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (901, 901, 'COMERCIAL SANTA LUZIA LTDA')");
    zorv::vIdEmpresa = 901;
    zorv::vConexaoSql = db.connectionName();  // the look-up frames read the working connection
    sql("insert into FO_HORARIO (ID_FO_HORARIO, ID_EMPRESA, ENTRADA, SAIDA, DURACAO, FLEXIVEL, INICIO_NOTURNO, "
        "FIM_NOTURNO, DURACAO_NOTURNO) values (901, 901, '08:00', '17:00', 465, 'N', '22:00', '05:00', 0)");
    sql("insert into FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
        "values (901, 901, 1, 60, '12:00', '13:00')");
    sql("insert into FO_HORARIO_INTV (ID_FO_HORARIO_INTV, ID_FO_HORARIO, TIPO, DURACAO, INICIO, TERMINO) "
        "values (902, 901, 2, 15, '00:00', '00:00')");
    sql("insert into FO_HORARIO (ID_FO_HORARIO, ID_EMPRESA, ENTRADA, SAIDA, DURACAO, FLEXIVEL, INICIO_NOTURNO, "
        "FIM_NOTURNO, DURACAO_NOTURNO) values (902, 901, '08:00', '12:00', 240, 'N', '22:00', '05:00', 0)");
    sql("insert into FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
        "values (901, 901, 1, 'COMERCIAL 44 HORAS', 'SEGUNDA A SEXTA E SÁBADO MEIO PERÍODO')");
    for (int dia = 1; dia <= 6; ++dia)
        zorv::executar(db,
                       QStringLiteral("insert into FO_HORARIO_DIAS (ID_FO_HORARIO_DIAS, ID_FO_HORARIO_GRADE, DIA, "
                                      "ID_FO_HORARIO) values (?, 901, ?, ?)"),
                       {900 + dia, dia, dia == 6 ? 902 : 901});
    sql("insert into FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
        "values (902, 901, 2, '12 X 36', 'PLANTÃO DE DOZE HORAS')");
    if (nome == QLatin1String("TFrmCadEventos") || nome == QLatin1String("TFrmCadEventosModelo")) {
        const bool modelo = nome.endsWith(QLatin1String("Modelo"));
        sql("update FO_EVENTOS_CAD_MODELO set COD_NAT_RUBRICA = 1206 where PROCOD = 42");
        // The nature's look-up in use starts from a rubric without one.
        if (!acao.isEmpty()) sql("update FO_EVENTOS_CAD_MODELO set COD_NAT_RUBRICA = null where PROCOD = 524");
        auto f = std::make_unique<zorv::TFrmCadEventos>(
            modelo ? QStringLiteral("FO_EVENTOS_CAD_MODELO") : QStringLiteral("FO_EVENTOS"), modelo ? 0 : 901,
            acao.isEmpty() ? 42 : acao == QLatin1String("Codigo") ? 27 : 524);
        // The panel of the rubrics is their second page.
        if (painel) QTimer::singleShot(300, f.get(), [p = f.get()] { p->pagDados->setCurrentIndex(1); });
        if (acao == QLatin1String("Codigo"))
            QTimer::singleShot(700, f.get(), [p = f.get()] { codigoDaRubrica(p); });
        else if (!acao.isEmpty())
            QTimer::singleShot(700, f.get(), [p = f.get(), acao] { naturezaDaRubrica(p, acao); });
        janela = std::move(f);
    } else if (nome == QLatin1String("TFrmCadHorario")) {
        auto f = std::make_unique<zorv::TFrmCadHorario>();
        f->pEmpresa = 901;
        f->pCodigo = 901;
        if (painel) QTimer::singleShot(300, f.get(), [p = f.get()] { p->AbrePainelIntervalo(false); });
        janela = std::move(f);
    } else if (nome == QLatin1String("TFrmCadHorarioGrade")) {
        auto f = std::make_unique<zorv::TFrmCadHorarioGrade>();
        f->pEmpresa = 901;
        f->pCodigo = semana ? 902 : 901;
        if (painel || semana) QTimer::singleShot(300, f.get(), [p = f.get()] { p->AbrePainel(true); });
        janela = std::move(f);
    } else {
        sql("insert into FO_TURNOS (TURCOD, TURGER, TURMAN, TURALM, TURTDE, TURSDA, SEGENT, SEGALM, SEGTDE, SEGSDA, "
            "SABENT, SABALM) values (901, '08:00 - 12:00 - 13:00 - 17:00', '08:00', '12:00', '13:00', '17:00', "
            "'08:00', '12:00', '13:00', '17:00', '08:00', '12:00')");
        auto f = std::make_unique<zorv::TFrmCadTurnos>();
        f->pCodigo = 901;
        janela = std::move(f);
    }
    return true;
}

// Builds the screen asked for and runs it modally, inside the running event
// loop, as the program opens a screen from its menu (what the screen leaves
// for the event loop stays undone meanwhile, as there).
int mostra(QApplication& app, int argc, char** argv) {
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir pasta;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(pasta.path());
    if (!db.isValid()) return 2;
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    // "TFrmLocalizar": the search dialog over the monthly indices, the
    // minimum wage of one month in the thousands.
    if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("TFrmLocalizar")) {
        zorv::executar(db, QStringLiteral("update FO_INDICES set INDSAL = 21500.75 where ANOMOV = 2018 and MESMOV = 1"));
        zorv::TFrmLocalizar l;
        l.vConexao = db;
        l.vInstrucaoSQL = QStringLiteral("select anomov * 100 + mesmov as chave, anomov, mesmov, indsal from fo_indices");
        l.vTitulos = {QStringLiteral("Chave"), QStringLiteral("Ano"), QStringLiteral("Mês"), QStringLiteral("Salário mínimo")};
        l.vCampo = QStringLiteral("anomov");
        l.move(40, 40);
        QTimer::singleShot(1500, &l, [&] { zorv::teste::MarcaProntoEnquadrada(pronto, &l); });
        QTimer::singleShot(60000, &l, &QDialog::reject);
        QVariant r;
        l.Executar(r);
        return 0;
    }
    // "TFrmCadEmpresa/5": the screen on its sixth page.
    const QStringList telaPagina =
        (argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("TFrmCadIndice")).split(QLatin1Char('/'));
    const QString tela = telaPagina.front();
    const int pagina = telaPagina.size() > 1 ? telaPagina.back().toInt() : -1;
    std::unique_ptr<zorv::TFrmCadastro> janela;
    if (tela == QLatin1String("TFrmCadMateriais")) {
        zorv::executar(db, QStringLiteral("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (901, 901, 'EMPRESA')"));
        zorv::executar(db, QStringLiteral("insert into FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP, MATCA) "
                                          "values (1, 901, 'LUVA DE RASPA', 'E', '12345')"));
        zorv::vIdEmpresa = 901;
        auto m = std::make_unique<zorv::TFrmCadMateriais>();
        m->cdsDados->DefineParametro(QStringLiteral("pmatcod"), 1);
        janela = std::move(m);
    } else if (tela == QLatin1String("TFrmCadTransporte")) {
        zorv::executar(db, QStringLiteral("insert into FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRLIN, ETRITI, ETRVPA) "
                                          "values (1, 'VIAÇÃO CIDADE NORTE', 'L-101', 'CENTRO - JARDIM AMÉRICA', 4.75)"));
        auto t = std::make_unique<zorv::TFrmCadTransporte>();
        t->cdsDados->DefineParametro(QStringLiteral("petrcod"), 1);
        janela = std::move(t);
    } else if (tela == QLatin1String("TFrmCadInss")) {
        // The seeded version of January 2018 with its three brackets.
        QSqlQuery q = zorv::executar(db, QStringLiteral("select id_inss_mes from inss_mes where ano = 2018 and mes = 1"));
        auto s = std::make_unique<zorv::TFrmCadInss>();
        s->cdsDados->DefineParametro(QStringLiteral("pid_inss_mes"), q.next() ? q.value(0) : QVariant(-1));
        janela = std::move(s);
    } else if (tela == QLatin1String("TFrmCadEmpresa") || tela == QLatin1String("TFrmCadEstabelecimento")) {
        // A company with one establishment; the company on its payroll page
        // (the eSocial box).
        zorv::executar(db, QStringLiteral("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_ESOCIAL, "
                                          "ESOCIAL_AMBIENTE, FOLHA_DIA_MENSAL, ESOCIAL_DATA_INICIAL, COD_NAT_JURIDICA, "
                                          "EMP_ATIVA_FOLHA, EMP_ATIVA_CONTABIL, ESOCIAL_VR_SUBTETO) values "
                                          "(901, 901, 'COMERCIAL PAULISTA LTDA', 1, 1, 5, '2018-07-16', '2062', 1, 1, "
                                          "20000)"));
        zorv::executar(db, QStringLiteral("insert into FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, "
                                          "TIPO_INSCRICAO, CNPJ_CPF, ENDERECO_TIPO, ENDERECO, NUMERO, BAIRRO, UF, "
                                          "CEP, COD_MUNICIPIO, COD_CNAE, COD_FPAS, COD_TERCEIROS, PERC_FPAS, "
                                          "PERC_TERCEIROS, PERC_FAP, PERC_ACIDENTE_TRABALHO, TIPO_FGTS, ESOCIAL_LIVROP, ESOCIAL_APR_ID, "
                                          "FONE1, FONE2) values "
                                          "(901, 901, 1, 'MATRIZ', 1, '11.222.333/0001-81', 'AV', 'Avenida Paulista', "
                                          "1000, 'Bela Vista', 'SP', '01310-100', 3830, '4711302', '515', '0115', 20, "
                                          "5.8, 1.2345, 3, 0, 3, 2, '1133334444', '11987654321')"));
        zorv::vIdEmpresa = 901;
        if (tela == QLatin1String("TFrmCadEmpresa")) {
            auto e = std::make_unique<zorv::TFrmCadEmpresa>();
            e->pEmpresa = 901;
            QTimer::singleShot(700, e.get(), [p = e.get(), pagina] { p->pagDados->setCurrentIndex(pagina < 0 ? 2 : pagina); });
            janela = std::move(e);
        } else {
            auto e = std::make_unique<zorv::TFrmCadEstabelecimento>();
            e->pEmpresa = 901;
            e->pFilial = 901;
            if (pagina >= 0) QTimer::singleShot(700, e.get(), [p = e.get(), pagina] { p->pagDados->setCurrentIndex(pagina); });
            janela = std::move(e);
        }
    } else if (tela == QLatin1String("TFrmCadNatRubricas")) {
        // The seeded natures, on the INSS contribution ("Dados" on page 0).
        auto n = std::make_unique<zorv::TFrmCadNatRubricas>();
        n->pCodigo = 9201;
        if (pagina >= 0) QTimer::singleShot(700, n.get(), [p = n.get(), pagina] { p->pagDados->setCurrentIndex(pagina); });
        janela = std::move(n);
    } else if (mostraHorariosEventos(db, tela, janela)) {
        // Rubrics, schedules, grades and legacy shifts.
    } else if (tela.startsWith(QLatin1String("TFrmCad")) && mostraReferencias(db, tela, janela)) {
        // Departments, invoices, functions, CBO, unions and municipalities.
    } else if (tela.startsWith(QLatin1String("TFrmCad")) && mostraEmpregador(db, tela, janela)) {
        // Salary tables, brackets and the employer-side registries.
    } else {
        auto i = std::make_unique<zorv::TFrmCadIndice>();
        i->pAno = 2018;
        i->pMes = 1;
        janela = std::move(i);
    }
    zorv::TFrmCadastro& f = *janela;
    f.pCon = db;
    // The record sets work on the shown company, as Executar hands them.
    f.sessao.empresa = zorv::vIdEmpresa;
    for (auto* c : f.findChildren<zorv::ControladorRegistro*>()) {
        c->DefineConexao(db);
        c->sessao = f.sessao;
    }
    f.move(40, 40);
    // "Tela/N" on any screen: its page N.
    if (pagina >= 0) QTimer::singleShot(800, &f, [&f, pagina] { f.pagDados->setCurrentIndex(pagina); });
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    // Once what the timers above do is done and the window manager has framed the window.
    QTimer::singleShot(1500, &f, [&] { zorv::teste::MarcaProntoEnquadrada(pronto, &f); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    f.exec();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    int r = 0;
    QTimer::singleShot(0, &app, [&] {
        r = mostra(app, argc, argv);
        QApplication::quit();
    });
    app.exec();
    return r;
}
