// The eSocial certificates ("Cadastro E-Social certificados"): the rows of
// FO_CERTIFICADOS, each a PKCS#12 file with its password (A1) or a serial
// number of a certificate store (A3), with the component settings that go
// with it. The send and query passes apply a company's row to their component
// (esocial/configuracao_envio.h); the screen keeps a component of its own to
// load the certificate and read its data. TFrmESocial_Certificados
// (ui/frm_esocial_certificados.h) is the screen.
#pragma once

#include "regras_registro.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

#include <memory>
#include <vector>

namespace zorv {

namespace esocial {
class TeSocialComp;
}

// One of the eSocial addresses a certificate row keeps: its column, its
// label, the government's address and whether it is of restricted
// production (the company's "Teste" environment) or of production.
struct EnderecoESocial {
    QString coluna;
    QString rotulo;
    QString oficial;
    bool restrita;
};

const DeclaracaoTela& DeclaracaoESocialCertificados();

class CadESocialCertificados : public RegrasRegistro {
public:
    explicit CadESocialCertificados(ControladorRegistro* dados);
    ~CadESocialCertificados() override;

    // Also: a row made current applies to the component (AplicaConfiguracao,
    // then AtualizaCombos).
    void Configura() override;

    // The establishment whose state a new row takes (the current one when
    // not set).
    int pFilial = -1;
    // The employer the certificate is chosen for (-1: none): a certificate
    // of another CNPJ root is saved only after a question.
    int pEmpresa = -1;

    // The defaults of a new row: the OpenSSL preset, layout 2.4.02, the
    // component's folders, the establishment's state, A1, the official
    // addresses.
    void NovoRegistro() override;
    // Reads the certificate: its expiry date (when it can be read), the
    // transmitter's number when blank, the description and the type. No
    // file chosen is refused saying what to fill; a certificate that cannot
    // be read keeps the row in edit with the component's message in an
    // "Erro" box; an address that is not a whole https address is refused
    // naming it; a certificate whose CNPJ root is not the employer's
    // (pEmpresa) is saved only after a question.
    bool AntesDeGravar() override;
    // A library or SSL type chosen applies to the component and the four
    // library columns follow it; a new path or serial clears the validity.
    void CampoMudou(const QString& coluna) override;

    // Applies the current row to the screen's component.
    void AplicaConfiguracao();
    // Writes the component's library choices into the row while it is
    // edited or inserted.
    void AtualizaCombos();
    // "SSType" only for the HTTP back-ends WinHTTP and OpenSSL.
    bool SSTypeHabilitado() const;
    // "Certificado A3" when WEBSERVICE_SALVARSOAP is not 0, else "Certificado A1".
    QString TextoTipo() const;
    // The certificate's data, one line each ("- CNPJ: ...", "- Nome: ",
    // "- Data de validade: ", "- Número série: ", "- Certificadora: ",
    // "- Certificado A1"); while editing, a blank description and the type
    // are filled. False with the component's message in `erro`: nothing
    // changes.
    bool Informacoes(QStringList& linhas, QString& erro);
    // A PFX file chosen: the row goes into edit, the path is set and the
    // validity cleared.
    bool DefineArquivo(const QString& arquivo);
    // Why an authorities file cannot be kept (missing, a folder, unreadable,
    // no PEM certificate, every authority expired: named with its last day);
    // empty when it can, or for a blank path. `vencidas` gets, for a file that
    // is kept, the expired authorities among the valid ones.
    static QString ArquivoAutoridadesRecusado(const QString& arquivo, QString* vencidas = nullptr);
    // An authorities file chosen: refused with a box saying why (the row
    // unchanged), else the row goes into edit and the path is set; expired
    // authorities among valid ones are told.
    bool DefineArquivoAutoridades(const QString& arquivo);

    esocial::TeSocialComp& componente() { return *comp_; }

    // "99.999.999/9999-99" for 14 digits, "999.999.999-99" for 11, the
    // digits alone otherwise.
    static QString FormataInscricao(const QString& numero);
    // The four addresses of page "Endereços eSocial": send and query in
    // restricted production, then in production.
    static const std::vector<EnderecoESocial>& Enderecos();
    // The official addresses back in the row (it goes into edit); false
    // without a row.
    bool RestauraEnderecos();
    // The environment of the employer (pEmpresa) and where its batches go;
    // empty without one.
    QString AmbienteDaEmpresa() const;
    // Converts once every row whose back-ends this platform does not run
    // (a Windows library, none, a retired SSL type) to the working ones;
    // the number of rows converted.
    static int ConverteEscolhas(const QSqlDatabase& db);
    // Why an address of the row cannot be posted to (not a whole https
    // address); empty when every one can, a blank one being the official.
    QString EnderecoInvalido() const;
    // The state codes of the "Selecione UF de Destino:" combo.
    static QStringList Estados();
    // What a save without a certificate file says.
    static const QString kSemArquivo;
    static const QString kSemArquivoA3;

private:
    std::unique_ptr<esocial::TeSocialComp> comp_;
    bool atualizando_ = false;
    QMetaObject::Connection conexaoRegistro_;
};

}  // namespace zorv
