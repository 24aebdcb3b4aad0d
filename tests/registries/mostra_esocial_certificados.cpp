// Shows the eSocial certificates screen on a saved A1 certificate, for
// scripts/screenshot_esocial_certificados.sh: the second argument is the
// page ("0" "Dados", "1" "Configurações avançadas", "2" "Endereços eSocial"),
// opened from company 1's registry. When it is on screen,
// writes its geometry ("WxH+X+Y") to the file named by the first argument,
// and ends when that file is removed.
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "frm_esocial_certificados.h"
#include "mensageiro_qt.h"
#include "webservices.h"

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    const QString pronto = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int pagina = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    QTemporaryDir pasta;
    QSqlDatabase db = zorv::teste::AbreCopiaCaptura(pasta.path());
    if (!db.isValid()) return 2;
    try {
        zorv::executar(db, QStringLiteral(
            "insert into FO_CERTIFICADOS (ID_FO_CERTIFICADOS, DESCRICAO, CERTIFICADO_SSLLIB, CERTIFICADO_CRYPTLIB, "
            "CERTIFICADO_HTTPLIB, CERTIFICADO_XMLSIGNLIB, CERTIFICADO_CAMINHO, CERTIFICADO_SENHA, "
            "GERAL_EXIBIRERROSCHEMA, GERAL_VERSAODF, WEBSERVICE_UF, WEBSERVICE_AGUARDAR, WEBSERVICE_TENTATIVAS, "
            "WEBSERVICE_INTERVALO, WEBSERVICE_TIMEOUT, WEBSERVICE_SSLTYPE, WEBSERVICE_SALVARSOAP, "
            "CERTIFICADO_VALIDADE, TRANSMISSOR_CNPJCPF, URL_ENVIO_RESTRITA, URL_CONSULTA_RESTRITA, "
            "URL_ENVIO_PRODUCAO) values (1, ?, 4, 3, 2, 4, ?, '1234', 1, 1, 'PR', 2000, 2, 3000, 20000, 5, 0, ?, ?, ?, ?, "
            "?)"),
            {QStringLiteral("11.222.333/0001-81 - EMPRESA TESTE LTDA"),
             QStringLiteral("/home/usuario/Certificados/empregador.pfx"), QDate(2099, 12, 31),
             QStringLiteral("11.222.333/0001-81"), QString::fromLatin1(zorv::esocial::kUrlEnvioProducaoRestrita),
             QString::fromLatin1(zorv::esocial::kUrlConsultaProducaoRestrita),
             QString::fromLatin1(zorv::esocial::kUrlEnvioProducao)});
    } catch (const zorv::ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return 3;
    }
    zorv::InstalaMensageiro(std::make_shared<zorv::MensageiroQt>());

    zorv::TFrmESocial_Certificados f;
    f.pCon = db;
    f.cdsDados->DefineConexao(db);
    f.pCodigo = 1;
    f.regras.pFilial = 1;
    f.regras.pEmpresa = 1;
    if (pagina > 0) QTimer::singleShot(500, &f, [&f, pagina] { f.pagDados->setCurrentIndex(pagina); });
    f.move(40, 40);
    f.show();
    QObject::connect(&f, &QDialog::finished, &app, &QApplication::quit);
    QTimer::singleShot(1500, &f, [&] { zorv::teste::MarcaPronto(pronto, zorv::teste::GeometriaCaptura(f)); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
