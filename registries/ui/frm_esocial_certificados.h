// TFrmESocial_Certificados: "Cadastro E-Social certificados". Page "Dados"
// (the description, the group " Certificado ": type, PFX file with its
// browse button, password, serial number, state, validity, "Informações")
// , page "Configurações avançadas" (the group " Conexão ": the library
// combos, the SSL type, the schema-error choice and "Informações") and page
// "Endereços eSocial" (the send and query addresses of restricted production
// and of production, the official ones by default). The
// caller sets pCon and pCodigo (-1: no row), calls Executar and frees it.
#pragma once

#include "cad_esocial_certificados.h"
#include "frm_cadastro.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QUrl;

namespace zorv {

struct ContextoTela;

class TFrmESocial_Certificados : public TFrmCadastro {
    Q_OBJECT
public:
    explicit TFrmESocial_Certificados(QWidget* pai = nullptr);
    // The call's own values (the screen registry hands them over).
    void Recebe(const ContextoTela& c);

    CadESocialCertificados regras;

    int pCodigo = -1;
    QString pDescricao;  // the establishment's name, not used

    QLabel* lblTipo = nullptr;
    QToolButton* sbtnCaminhoCert = nullptr;
    QToolButton* sbtnGetCert = nullptr;  // the store's pick: hidden, no store here
    QToolButton* sbtnAutoridades = nullptr;  // picks the extra authorities file
    QPushButton* BitBtn1 = nullptr;      // "Informações" of page "Dados"
    QPushButton* BitBtn2 = nullptr;      // "Informações" of page "Configurações avançadas"
    QToolButton* btnGuia = nullptr;      // "&Ajuda"
    // Page "Endereços eSocial": the company's environment and the button that
    // puts the official addresses back.
    QLabel* lblAmbiente = nullptr;
    QPushButton* btnEnderecosOficiais = nullptr;

    // The PFX dialog (the file chosen, empty when cancelled) and the
    // browser; tests replace them.
    std::function<QString(const QString& titulo, const QString& pasta, const QString& filtro)> escolheArquivo;
    std::function<void(const QUrl&)> abreEndereco;

    // The filter of the PFX dialog, in the program's own notation.
    static inline const QString kFiltroPFX =
        QStringLiteral("Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*");

public slots:
    void FormShow() override;
    void sbtnCaminhoCertClick();
    void BitBtn1Click();
    void btnGuiaClick();

protected:
    void MontaPaginas() override;

private:
    void comboEscolhido(const QString& coluna, QComboBox* combo);
    void mostraTipo();
};

}  // namespace zorv
