// Shows the eSocial manager, for scripts/screenshot_esocial_gerenciador.sh:
// with the argument "2" the initial tables in the test environment, with
// "3" the events in the official one; the sample company switched on with a
// few event rows of each kind and a second company beside it. When it is on
// screen, writes its geometry ("WxH+X+Y") to the file named by the first
// argument, and ends when that file is removed.
#include "agenda_falsa.h"
#include "banco.h"
#include "captura.h"
#include "frm_esocial_carga_inicial.h"
#include "mensageiro_qt.h"
#include "servicos.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int modo = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2;
    QTemporaryDir pasta;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(pasta.path());
    if (!db.isValid()) return 2;
    const int ambiente = modo == 3 ? 0 : 1;
    try {
        zorv::executar(db, QStringLiteral("update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1, "
                                          "esocial_ambiente = ?, esocial_carga_inicial = 1, id_empresa_matriz = 1 "
                                          "where id_empresa = 1"),
                       QVariantList{ambiente});
        zorv::executar(db, QStringLiteral("insert into empresas (id_empresa, cod_emp, nome, arred_mensalista, "
                                          "arred_horista, emp_ativa_folha, emp_ativa_esocial, esocial_ambiente, "
                                          "id_empresa_matriz, esocial_data_inicial) values (2, 2, "
                                          "'Padaria Bom Dia Ltda', 0, 0, 1, 1, ?, 2, date '2018-07-01')"),
                       QVariantList{ambiente});
        zorv::executar(db, QStringLiteral("insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, "
                                          "tipo_inscricao, cnpj_cpf) values (2, 2, 1, 'Padaria Bom Dia Ltda', '1', "
                                          "'11.222.333/0001-81')"));
        zorv::executar(db, QStringLiteral("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, status, "
                                          "processo, evento, certificado) values (1, 1, 0, 'AB', ?, 'S1000', 1)"),
                       QVariantList{modo == 3 ? 3 : 1});
        zorv::executar(db, QStringLiteral("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, status, "
                                          "processo, evento, certificado) values (2, 2, 0, 'ST', ?, 'S0000', 0)"),
                       QVariantList{modo == 3 ? 3 : 1});
        struct Linha {
            const char* status;
            const char* classe;
            int item;
            const char* protocolo;
            const char* ocorrencia;
            int dias;  // AGENDA_DT from today
        } linhas[] = {
            {"OK", "S1000", 1, "1.2.202611.0000000000000001", "", 0},
            {"OK", "S1005", 1, "1.2.202611.0000000000000001", "", 0},
            {"OK", "S1010", 105, "1.2.202611.0000000000000002", "", 0},
            {"ER", "S1010", 108, "1.2.202611.0000000000000002",
             "A natureza da rubrica informada não é válida para o tipo de rubrica.", 0},
            {"ER", "S1020", 2, "1.2.202611.0000000000000003", "Já existe na base de dados do ambiente um evento "
                                                              "com a mesma identificação (duplicidade).", 0},
            {"GI", "S2200", 3, "", "", 3},
            {"GA", "S2206", 1, "", "", -2},
            {"EN", "S1030", 3, "1.2.202611.0000000000000004", "", 0},
            {"EN", "S1050", 4, "", "", 0},
            {"BX", "S1010", 107, "1.2.202611.0000000000000001", "", 0},
        };
        int id = 0;
        for (const Linha& l : linhas) {
            ++id;
            zorv::executar(db, QStringLiteral("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, "
                                              "cod_resposta, desc_resposta, dh_recepcao, protocolo_envio) values "
                                              "(?, 1, 0, 201, 'Lote processado com sucesso', "
                                              "timestamp '2026-11-04 09:12:00', ?)"),
                           QVariantList{id, *l.protocolo ? QVariant(QString::fromUtf8(l.protocolo)) : QVariant()});
            const bool erro = QLatin1String(l.status) == QLatin1String("ER");
            zorv::executar(
                db,
                QStringLiteral("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote, "
                               "id_evento, status, classe, id_item, id_campo, dh_recepcao, codigo, descricao, "
                               "cod_ocorrencia, desc_ocorrencia, dh_retorno, agenda_dt) values (?, ?, "
                               "'ID1112223330000012026110409120000' || cast(? as varchar(10)), ?, ?, ?, ?, timestamp '2026-11-04 09:12:00', "
                               "?, ?, ?, ?, timestamp '2026-11-04 09:14:00', current_date + cast(? as integer))"),
                QVariantList{id, id, id, QString::fromLatin1(l.status), QString::fromLatin1(l.classe), l.item, l.item,
                             erro ? 401 : 201,
                             erro ? QStringLiteral("Lote processado com erros") : QStringLiteral("Sucesso."),
                             erro ? QVariant(1010) : QVariant(), QString::fromUtf8(l.ocorrencia), l.dias});
        }
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());
    zorv::teste::AgendaFalsa agenda;
    agenda.aoEtiqueta = [](zorv::TipoPassagemESocial t) { return t == zorv::TipoPassagemESocial::Envio ? 0 : 1432; };

    zorv::TFrmESocial_Carga_inicial f;
    f.sessao.conexao = db.connectionName();
    f.sessao.empresa = 1;
    f.sessao.filial = 1;
    f.sessao.movimento = QDate(2026, 11, 1);
    f.pProcessoStart = modo;
    f.Prepara();
    f.setWindowState(Qt::WindowMaximized);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(2500, &f, [&] { zorv::teste::MarcaPronto(pronto, zorv::teste::GeometriaCaptura(f)); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
