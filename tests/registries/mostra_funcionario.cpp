// Shows the employee registry on a copy of the template database, on an
// employee with his documents and month boxes filled, for
// scripts/screenshot_funcionario.sh: the tab given by the second argument
// (1 to 9, default 1; "lista": the first tab with the union look-up's list
// dropped, as F3 drops it; "longo": a 300-character name pasted; "cpf": the
// documents tab with an empty CPF box clicked towards its end and eleven
// digits typed; "email" and "sindicato": the save refused from another tab
// for an e-mail without a domain and for a union code of no union, the
// message box up). When it is on screen, writes its geometry ("WxH+X+Y"; the
// whole screen while a message box is up) to the file named by the first
// argument, and ends when that file is removed.
#include "banco.h"
#include "contexto.h"
#include "frm_cad_funcionario.h"
#include "frm_pesq_padrao.h"
#include "mensageiro_qt.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QByteArray modo = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const bool lista = modo == "lista";
    const bool caixa = modo == "email" || modo == "sindicato";
    const int aba = modo == "cpf" ? 2 : modo.toInt() > 0 ? qBound(1, modo.toInt(), 9) : 1;
    QTemporaryDir pasta;
    const QString banco = zorv::teste::copiaTemplate(pasta.path());
    if (banco.isEmpty()) return 2;
    QSqlDatabase db;
    try {
        db = zorv::abrirBanco(banco, QStringLiteral("captura"));
        const auto sql = [&](const char* s) { zorv::executar(db, QString::fromUtf8(s)); };
        sql("insert into EMPRESAS (ID_EMPRESA, COD_EMP, NOME) values (901, 901, 'COMERCIAL SANTA LUZIA LTDA')");
        sql("insert into FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) values "
            "(901, 901, 1, 'MATRIZ', 1, '11.222.333/0001-81')");
        sql("insert into FO_DEPARTAMENTOS (ID_DEPARTAMENTOS, ID_EMPRESA, DEPCOD, DEPNOM, DEPTIP) values "
            "(901, 901, 1, 'VENDAS', 1)");
        sql("insert into FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) values "
            "(901, 'VENDEDORA', 220, 44, '521110', 901)");
        sql("insert into FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, DESCRICAO) "
            "values (901, 901, 2, '08:00-17:00', 'COMERCIAL SEGUNDA A SEXTA')");
        sql("insert into FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNNAC, FUNSEX, FUNADM, "
            "FUNPAG, FUNCAT, FUNMAT, FUNCPF, FUNPIS, FUNNCT, FUNESC, FUNSEM, P_ALIM_TIPO, FUNCIV, FUNCOR, FUNDEF, "
            "FUNVIN, FUNVEM, TPADMISSAO, INDADMISSAO, TPREGJOR, TPCONTR, TMPPARC, CLAUASSEC, FUNMOB, FUNEXP1, FUNEXP2, "
            "FUNCEP, FUNEND_TIPO, FUNEND, FUNEND_NUM, FUNBAI, FUNEST, FUNCID, FUNFON, FUNENC, FUNCNC, DTNASC_COD_PAIS, "
            "FUNMAE, FUNPAI, EMAIL, FUNCTP, FUNSER, FUNUFC, FUNRGE, RG_OEM2, FUNOEM, FUNVAT, FUNCSI) values "
            "(901, 901, 901, 'MARIA APARECIDA DOS SANTOS', 10, 'F', '2021-03-01', '1', '101', '12', '529.982.247-25', "
            "'1234567890-1', '1990-07-15', '07', 4.5, 'N', '02', '8', '0', '10', '01', 1, 1, 1, 1, 0, 'N', 'N', 45, 45, "
            "'01310-100', 'A', 'Avenida Paulista', '1000', 'Bela Vista', 'SP', 'São Paulo', '54999988776', 'SP', "
            "'Campinas', 105, 'JOSEFA DOS SANTOS', 'ANTONIO DOS SANTOS', 'maria@santaluzia.com.br', '1234567', '00123', "
            "'SP', '12.345.678-9', 'SSP', 'SP', 1, 1)");
        sql("insert into FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) values (901, 901, '2021-03-01', 2100)");
        sql("insert into FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO, MOTIVO_ALT) values "
            "(902, 901, '2024-05-15', 20000, 'PROMOCAO')");
        sql("insert into FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) values (901, 901, 901, '2021-03-01')");
        sql("insert into FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) values "
            "(901, 901, 901, '2021-03-01')");
        sql("insert into FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) values "
            "(901, 901, 901, '2021-03-01')");
        // The detail tabs: two dependants, a period with its enjoyment, a
        // uniform handed out and a bus line.
        sql("insert into FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, "
            "FDPIRF, FDPCPF, FDPPENSAO) values (901, 1, 'ANTONIO SANTOS FILHO', 'M', '2015-06-15', 3, 1, 1, 1, "
            "'111.444.777-35', 0)");
        sql("insert into FO_FUNCIONARIOS_DEP (ID_FUNCIONARIO, FDPNUM, FDPNOM, FDPSEX, FDPNCT, FDPPAR, FDPCON, FDPINS, "
            "FDPIRF, FDPPENSAO) values (901, 2, 'CARLOS EDUARDO SANTOS', 'M', '1988-02-10', 1, 1, 0, 1, -1)");
        sql("insert into FO_FUNCIONARIOS_FERIAS (ID_FUNCIONARIO, INICIO_PER_AQUIS, ID_FUNC_FERIAS, SITUACAO) values "
            "(901, '2023-03-01', 901, 2)");
        sql("insert into FO_FUNCIONARIOS_FERIAS (ID_FUNCIONARIO, INICIO_PER_AQUIS, ID_FUNC_FERIAS, SITUACAO) values "
            "(901, '2022-03-01', 902, 3)");
        sql("insert into FO_FUNCIONARIOS_FERIAS_GOZO (ID_FUNC_FERIAS_GOZO, ID_FUNC_FERIAS, INICIO_GOZO, TERMINO_GOZO, "
            "ABONO, AD_DECIMO, SITUACAO, DIAS, INSALUB, FERIASDOBRO, TIPO_FERIAS) values "
            "(901, 901, '2024-04-01', '2024-04-20', 10, 1, 0, 20, 0, 0, 'N')");
        sql("insert into FO_MATERIAL (MATCOD, ID_EMPRESA, MATNOM, MATESP) values (901, 901, 'UNIFORME CAMISA', 'U')");
        sql("insert into FO_F_MATERIAL (ID_FO_F_MATERIAL, ID_FUNCIONARIO, MATCOD, DATA, QTD) values "
            "(901, 901, 901, '2024-03-05', 2)");
        sql("insert into FO_EMPRESAS_TRANSPORTE (ETRCOD, ETRNOM, ETRITI, ETRLIN, ETRVPA) values "
            "(901, 'VIACAO CIDADE', 'CENTRO - BELA VISTA', '8000', 4.40)");
        sql("insert into FO_FUNCIONARIOS_VT (ID_FUNCIONARIOS_VT, ID_FUNCIONARIO, ID_EMPRESA_TRANSPORTE, QUANTIDADE) "
            "values (901, 901, 901, 2)");
        for (const char* u : {"(901, 'SIND. DOS COMERCIÁRIOS DE SÃO PAULO', 9, 0)",
                              "(902, 'SIND. EMPREGADOS NO COMÉRCIO CAMPINAS', 9, 0)",
                              "(903, 'SIND. TRAB. EM HOTÉIS E RESTAURANTES', 1, 0)"})
            zorv::executar(db, QStringLiteral("insert into FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) values ") +
                                   QString::fromUtf8(u));
        sql("insert into FO_FUNCIONARIOS_FOTO_HIST (ID_FUNCIONARIO, HISTORICO) values (901, "
            "'Admitida como vendedora em 2021. Promovida em maio de 2024.')");
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
    zorv::TFrmCadFuncionario f;
    f.pCon = db;
    f.cdsDados->DefineConexao(db);
    f.pEmpresa = 901;
    f.pFilial = 901;
    f.pCodigo = 901;
    f.pAno = 2024;
    f.pMes = 5;
    f.move(8, 8);
    f.show();
    QTimer::singleShot(300, &f, [&f, aba] { f.pagDados->setCurrentIndex(aba - 1); });
    if (lista)
        QTimer::singleShot(700, &f, [&f] {
            f.FrmPesqSindicato->edtPesquisa->setFocus();
            f.FrmPesqSindicato->btn_debito->click();
        });
    const auto digita = [](QLineEdit* e, const QString& texto) {
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        e->insert(texto);
    };
    if (modo == "longo")
        QTimer::singleShot(500, &f, [&f, digita] {
            f.BtEditar->click();
            digita(qobject_cast<QLineEdit*>(f.editor(QStringLiteral("FUNNOM"))), QString(300, QLatin1Char('A')));
            f.editor(QStringLiteral("FUNMAT"))->setFocus(Qt::TabFocusReason);
        });
    if (modo == "cpf")
        QTimer::singleShot(500, &f, [&f] {
            f.BtEditar->click();
            auto* cpf = qobject_cast<QLineEdit*>(f.editor(QStringLiteral("FUNCPF")));
            cpf->clear();
            // A click of the mouse towards the box's end, then the digits.
            const QPoint ponto(cpf->width() - 10, cpf->height() / 2);
            cpf->setFocus(Qt::MouseFocusReason);
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent e(t, ponto, cpf->mapToGlobal(ponto), Qt::LeftButton,
                              t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(cpf, &e);
            }
            for (QChar c : QStringLiteral("52998224725")) {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
                QApplication::sendEvent(cpf, &e);
            }
        });
    if (caixa)
        QTimer::singleShot(500, &f, [&f, digita, modo] {
            f.BtEditar->click();
            // The sample's PIS fails its check digit: a sound one first.
            digita(qobject_cast<QLineEdit*>(f.editor(QStringLiteral("FUNPIS"))), QStringLiteral("12083345675"));
            if (modo == "email")
                digita(qobject_cast<QLineEdit*>(f.editor(QStringLiteral("EMAIL"))), QStringLiteral("maria@santaluzia"));
            else digita(f.FrmPesqSindicato->edtPesquisa, QStringLiteral("9999"));
            f.pagDados->setCurrentIndex(1);
            QTimer::singleShot(300, &f, [&f] { f.BtGravar->click(); });
        });
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    auto* fim = new QTimer(&app);
    fim->setInterval(100);
    QObject::connect(fim, &QTimer::timeout, &app, [&] {
        if (!QFile::exists(pronto)) app.quit();
    });
    QTimer::singleShot(1500, &f, [&] {
        const QRect r = caixa ? QRect(0, 0, 1366, 768) : f.frameGeometry();
        QFile arq(pronto);
        if (!pronto.isEmpty() && arq.open(QIODevice::WriteOnly)) {
            arq.write(QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toUtf8());
            arq.close();
            fim->start();
        }
    });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
