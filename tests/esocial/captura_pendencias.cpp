// Shows the eSocial pending-data manager after an analysis of the sample
// company with a few fields missing, for scripts/screenshot_esocial_pendencia.sh.
// When it is on screen, writes its geometry ("WxH+X+Y") to the file named by
// the first argument, and ends when that file is removed.
#include "banco.h"
#include "captura.h"
#include "frm_esocial_pendencia.h"
#include "mensageiro_qt.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir pasta;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(pasta.path());
    if (!db.isValid()) return 2;
    try {
        // The sample company with its eSocial data but a cooperative code out
        // of the list, an establishment without FAP and an employee without
        // schedule; a second company with its eSocial data still blank.
        zorv::executar(db, QStringLiteral(
            "update empresas set emp_ativa_esocial = 1, esocial_ind_coop = 4, esocial_class_trib = '99', "
            "esocial_ind_const = 0, esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_ind_ett = 0, "
            "esocial_id_certificado = 1, id_responsavel_esocial = 1 where id_empresa = 1"));
        zorv::executar(db, QStringLiteral("update filiais set perc_fap = null where id_filial = 1"));
        zorv::executar(db, QStringLiteral("update fo_funcionarios set funnasc_cmucod = funcmucod"));
        zorv::executar(db, QStringLiteral("delete from fo_f_horario_grade where id_funcionario = 1"));
        zorv::executar(db, QStringLiteral(
            "insert into empresas (id_empresa, cod_emp, nome, arred_mensalista, arred_horista, emp_ativa_folha, "
            "emp_ativa_esocial, esocial_data_inicial) values (2, 2, 'Padaria Bom Dia Ltda', 0, 0, 1, 1, "
            "date '2018-07-01')"));
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
    QDir().mkpath(pasta.path() + QStringLiteral("/schemas"));

    zorv::TFrmESocial_Pendencia f;
    f.sessao.conexao = db.connectionName();
    f.sessao.empresa = 1;
    f.sessao.filial = 1;
    f.sessao.movimento = QDate(2026, 11, 1);
    f.empresaChamada = -1;
    f.hoje = [] { return QDate(2026, 11, 4); };
    f.pastaSchemas = (pasta.path() + QStringLiteral("/schemas/")).toStdString();
    f.CarregarEmpresas();
    f.btnSelecionarClick();
    f.btnAnalisarClick();
    f.move(40, 40);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(1500, &f, [&] { zorv::teste::MarcaPronto(pronto, zorv::teste::GeometriaCaptura(f)); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
