// A test-environment load set up by a clerk on the certificates screen: the
// addresses typed on page "Endereços eSocial" and saved are where the send
// posts, with no services file named in Config.ini.
#include "apoio_lotes.h"
#include "frm_esocial_certificados.h"
#include "teste_widgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;
using imitacao_esocial::Servico;

namespace {

class EnderecosESocial : public LotesESocial {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        LotesESocial::SetUp();
    }
};

TEST_F(EnderecosESocial, EnderecoDigitadoNaTelaRecebeOLote) {
    {
        TFrmESocial_Certificados f;
        f.pCon = db();
        f.cdsDados->DefineConexao(db());
        f.pCodigo = 1;  // the company's certificate row
        f.show();
        ASSERT_EQ(f.cdsDados->quantidade(), 1);
        f.pagDados->setCurrentIndex(2);
        f.BtEditar->click();
        const std::pair<const char*, Servico> enderecos[] = {{"URL_ENVIO_RESTRITA", Servico::Envio},
                                                             {"URL_CONSULTA_RESTRITA", Servico::Consulta}};
        for (const auto& [coluna, servico] : enderecos) {
            auto* e = qobject_cast<QLineEdit*>(f.editor(QString::fromLatin1(coluna)));
            ASSERT_NE(e, nullptr) << coluna;
            // Typed over the official address, as a clerk does.
            e->selectAll();
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromStdString(imitacao().url(servico)));
            QApplication::sendEvent(e, &tecla);
        }
        f.BtGravar->click();
        ASSERT_EQ(f.cdsDados->estado(), EstadoRegistro::Consultando);
    }
    EXPECT_EQ(escalar("select url_envio_restrita from fo_certificados where id_fo_certificados = 1").toString(),
              QString::fromStdString(imitacao().url(Servico::Envio)));

    ContextoConfiguracao c = contexto();
    c.opcoes.iniServicos.clear();  // no services file: the row's addresses
    TeSocialComp comp;
    ASSERT_TRUE(pConfigurarEnvio(nomeConexao(), comp, 1, c)) << gLinhas.join('\n').toStdString();
    const int lote = novoLote();
    s1000(comp, lote, 1);
    EXPECT_TRUE(envia(comp, lote));
    EXPECT_EQ(capturas("envio").size(), 1u);
    EXPECT_TRUE(colLote(lote, "protocolo_envio").toString().startsWith("1.2."));
}

}  // namespace
