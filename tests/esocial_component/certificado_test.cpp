// The certificate facade on OpenSSL: loading A1 files (modern and legacy
// encryption), the certificate's data, the loading errors, lazy loading,
// digests and signatures, and what this platform refuses.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "apoio_esocial.h"
#include "excecoes.h"

namespace {

using namespace teste_esocial;

// "notAfter=Jan  1 00:00:00 2021 GMT" as a local date-time.
DataHora localDeGMT(int ano, int mes, int dia, int h, int m, int s) {
    std::tm utc{};
    utc.tm_year = ano - 1900;
    utc.tm_mon = mes - 1;
    utc.tm_mday = dia;
    utc.tm_hour = h;
    utc.tm_min = m;
    utc.tm_sec = s;
    const std::time_t t = timegm(&utc);
    std::tm l{};
    localtime_r(&t, &l);
    return DataHora::dataHora(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec);
}

std::string mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// The file's bytes with one byte in the middle changed: inside the encrypted
// content, so the structure still reads.
std::string danificado(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::string dados((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!dados.empty()) dados[dados.size() / 2] = static_cast<char>(dados[dados.size() / 2] ^ 0x5a);
    return dados;
}

class EsocialCertificado : public ::testing::Test {
protected:
    TDFeSSL ssl;

    void SetUp() override { ssl.setSSLCryptLib(TSSLCryptLib::cryOpenSSL); }

    void usar(const std::string& arquivo, const std::string& senha = "1234") {
        ssl.setArquivoPFX(pki(arquivo));
        ssl.setSenha(senha);
    }
};

TEST_F(EsocialCertificado, DadosDosCertificadosDeTeste) {
    struct Caso {
        const char* arquivo;
        const char* razao;
        const char* cnpj;
    } casos[] = {
        {"empregador.pfx", "EMPRESA TESTE LTDA", "11222333000181"},
        {"empregador_legado.pfx", "EMPRESA TESTE LTDA", "11222333000181"},  // RC2/3DES
        {"empregador_san.pfx", "EMPRESA SAN LTDA", "11222333000181"},      // only in 2.16.76.1.3.3
        {"pessoa_san.pfx", "FULANO DE TAL", "52998224725"},                // CPF in 2.16.76.1.3.1
        {"digito_errado.pfx", "EMPRESA DV LTDA", ""},
        {"vencido.pfx", "EMPRESA VENCIDA LTDA", "11222333000181"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        usar(c.arquivo);
        EXPECT_EQ(ssl.CertRazaoSocial(), c.razao);
        EXPECT_EQ(ssl.CertCNPJ(), c.cnpj);
        EXPECT_EQ(ssl.CertCertificadora(), "AC ZORV TESTE");
        EXPECT_EQ(ssl.CertTipo(), TSSLTipoCertificado::tpcA1);
        EXPECT_NE(ssl.CertSubjectName().find("CN="), std::string::npos);
        EXPECT_NE(ssl.CertIssuerName().find("CN=AC ZORV TESTE RFB v1"), std::string::npos);
    }
}

// The legacy file really needs the legacy provider: OpenSSL's own tool
// refuses it without the -legacy switch.
TEST_F(EsocialCertificado, ArquivoLegadoUsaCifraAntiga) {
    const Saida s = executar("openssl pkcs12 -noout -passin pass:1234 -in " + aspas(pki("empregador_legado.pfx")));
    EXPECT_NE(s.codigo, 0);
    EXPECT_NE(s.texto.find("RC2"), std::string::npos) << s.texto;
}

TEST_F(EsocialCertificado, VencimentoSerieImpressaoDigitalEDER) {
    usar("vencido.pfx");
    EXPECT_EQ(ssl.CertDataVenc(), localDeGMT(2021, 1, 1, 0, 0, 0));
    usar("empregador.pfx");
    EXPECT_EQ(ssl.CertDataVenc(), localDeGMT(2099, 12, 31, 23, 59, 59));

    const std::string pem = "openssl x509 -in " + aspas(pki("empregador.pem"));
    const Saida serie = executar(pem + " -noout -serial");
    EXPECT_EQ("serial=" + ssl.CertNumeroSerie() + "\n", serie.texto);
    const Saida sha1 = executar(pem + " -noout -fingerprint -sha1");
    std::string esperado = sha1.texto.substr(sha1.texto.find('=') + 1);
    std::erase(esperado, ':');
    std::erase(esperado, '\n');
    EXPECT_EQ(ssl.DadosCertificado().ThumbPrint, esperado);
    const Saida der = executar(pem + " -outform DER | base64 -w0");
    EXPECT_EQ(ssl.DadosCertificado().DER64base, der.texto);
}

TEST_F(EsocialCertificado, ErrosDeCarga) {
    struct Caso {
        std::function<void(TDFeSSL&)> preparar;
        std::string mensagem;
    } casos[] = {
        {[](TDFeSSL& s) { s.setArquivoPFX(pki("empregador.pfx")); s.setSenha("errada"); },
         "Erro ao carregar o certificado: Senha incorreta ou arquivo do certificado danificado."},
        // The right password on a file damaged inside its content: the
        // structure still reads, the integrity check fails.
        {[](TDFeSSL& s) { s.setDadosPFX(danificado(pki("empregador.pfx"))); s.setSenha("1234"); },
         "Erro ao carregar o certificado: Senha incorreta ou arquivo do certificado danificado."},
        {[](TDFeSSL& s) { s.setArquivoPFX("/nao/existe/cert.pfx"); },
         "Arquivo: /nao/existe/cert.pfx não encontrado"},
        {[](TDFeSSL&) {}, "DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"},
        {[](TDFeSSL& s) { s.setNumeroSerie("1000"); },
         "TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""},
        {[](TDFeSSL& s) { s.setDadosPFX("isto não é um PKCS12"); },
         "Erro ao carregar o certificado: os dados não são um PKCS #12 válido"},
    };
    for (const Caso& c : casos) {
        TDFeSSL s;
        s.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.preparar(s);
        // Reading a certificate property loads it, so it raises the loading error.
        EXPECT_EQ(mensagemDe([&] { s.CertCNPJ(); }), c.mensagem);
        EXPECT_FALSE(s.CertificadoLido());
        try {
            s.CarregarCertificado();
        } catch (const EDFeException&) {
            continue;
        }
        ADD_FAILURE() << "não levantou EDFeException: " << c.mensagem;
    }
}

TEST_F(EsocialCertificado, CargaPreguicosaEDescarga) {
    usar("empregador.pfx");
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_FALSE(ssl.DadosPFX().empty());  // the file's bytes are kept

    ssl.setSenha("1234");  // the same password: nothing changes
    EXPECT_TRUE(ssl.CertificadoLido());
    ssl.setSenha("outra");
    EXPECT_FALSE(ssl.CertificadoLido());

    // Another file clears the kept bytes; the next read loads the new one.
    ssl.setSenha("1234");
    ssl.setArquivoPFX(pki("empregador_san.pfx"));
    EXPECT_TRUE(ssl.DadosPFX().empty());
    EXPECT_EQ(ssl.CertRazaoSocial(), "EMPRESA SAN LTDA");

    ssl.DescarregarCertificado();
    EXPECT_FALSE(ssl.CertificadoLido());
    EXPECT_TRUE(ssl.DadosCertificado().NumeroSerie.empty());
}

TEST_F(EsocialCertificado, OrigemDoCertificado) {
    // With file and serial number the file is used.
    usar("empregador.pfx");
    ssl.setNumeroSerie("ABCDEF");
    ssl.setArquivoPFX(pki("empregador.pfx"));
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");

    // Bytes of a PKCS #12 file, without a file name.
    TDFeSSL bytes;
    bytes.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    bytes.setDadosPFX(lerTexto(pki("pessoa_san.pfx")));
    bytes.setSenha("1234");
    EXPECT_EQ(bytes.CertCNPJ(), "52998224725");

    // A public certificate in Base64.
    TDFeSSL publico;
    publico.setSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    publico.CarregarCertificadoPublico(ssl.DadosCertificado().DER64base);
    EXPECT_EQ(publico.DadosCertificado().CNPJ, "11222333000181");
}

TEST_F(EsocialCertificado, HashEAssinaturaRSA) {
    usar("empregador.pfx");
    EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA256),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA256, TSSLSaida::Base64),
              "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(ssl.CalcHash("abc", TSSLDgst::dgstSHA256, TSSLSaida::Binario).size(), 32u);
    std::istringstream fluxo("abc");
    EXPECT_EQ(ssl.CalcHash(&fluxo, TSSLDgst::dgstMD5), "900150983cd24fb0d6963f7d28e17f72");

    const std::string assinatura = ssl.CalcHash("dados", TSSLDgst::dgstSHA256, TSSLSaida::Base64, true);
    EXPECT_TRUE(ssl.ValidarHash("dados", TSSLDgst::dgstSHA256, assinatura, TSSLSaida::Base64, true));
    EXPECT_FALSE(ssl.ValidarHash("dadoS", TSSLDgst::dgstSHA256, assinatura, TSSLSaida::Base64, true));

    // Checked with OpenSSL's tool too.
    PastaTemporaria t;
    gravarTexto(t.str() + "dados", "dados");
    gravarTexto(t.str() + "sig", DecodificarBase64(assinatura));
    executar("openssl x509 -in " + aspas(pki("empregador.pem")) + " -pubkey -noout > " + aspas(t.str() + "pub.pem"));
    const Saida v = executar("openssl dgst -sha256 -verify " + aspas(t.str() + "pub.pem") + " -signature " +
                             aspas(t.str() + "sig") + " " + aspas(t.str() + "dados"));
    EXPECT_EQ(v.codigo, 0) << v.texto;

    // RFC 4231, case 2.
    std::string hmac;
    for (unsigned char b : ssl.CalcHMAC("what do ya want for nothing?", "Jefe", TSSLDgst::dgstSHA256)) {
        char h[3];
        std::snprintf(h, sizeof h, "%02x", b);
        hmac += h;
    }
    EXPECT_EQ(hmac, "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

    EXPECT_EQ(mensagemDe([&] { ssl.CalcHash("", TSSLDgst::dgstSHA256); }), "Stream vazio");
    EXPECT_EQ(mensagemDe([&] { ssl.CalcHash(static_cast<std::istream*>(nullptr), TSSLDgst::dgstSHA256); }),
              "Stream inválido");
}

TEST_F(EsocialCertificado, CertificadoSemChavePrivada) {
    usar("somente_certificado.pfx");
    EXPECT_EQ(ssl.CertCNPJ(), "11222333000181");
    EXPECT_THROW(ssl.CalcHash("x", TSSLDgst::dgstSHA256, TSSLSaida::Base64, true), EDFeExceptionNoPrivateKey);
}

// What needs Windows, and the base back-ends, are refused with their names.
TEST_F(EsocialCertificado, RecusasDestaPlataforma) {
    EXPECT_EQ(mensagemDe([&] { ssl.SelecionarCertificado(); }), "\"SelecionarCertificado\" não suportado em: TDFeOpenSSL");
    EXPECT_EQ(mensagemDe([&] { ssl.LerCertificadosStore(); }), "\"LerCertificadosStore\" não suportado em: TDFeOpenSSL");

    TDFeSSL base;  // every back-end at "none"
    EXPECT_EQ(mensagemDe([&] { base.CalcHash("x", TSSLDgst::dgstSHA256); }),
              "\"CalcHash\" não suportado em: TDFeSSLCryptClass");
    EXPECT_EQ(mensagemDe([&] { base.Assinar("<a/>", "a", "a"); }), "TDFeSSLXmlSignClass.Assinar, não implementado");
    std::string msg;
    PastaTemporaria t;
    gravarTexto(t.str() + "s.xsd", "<x/>");
    EXPECT_EQ(mensagemDe([&] { base.Validar("<a/>", t.str() + "s.xsd", msg); }),
              "\"Validar\" não suportado em: TDFeSSLXmlSignClass");
    EXPECT_EQ(mensagemDe([&] { base.Enviar("<a/>", "https://localhost/"); }),
              "Método \"Enviar\" não implementado em: TDFeSSLHttpClass");
    // The base only marks the certificate as loaded.
    base.CarregarCertificado();
    EXPECT_TRUE(base.CertificadoLido());
}

// Ordinals stored for the Windows program pick this platform's back-ends.
TEST_F(EsocialCertificado, BackEndsPorOrdinal) {
    struct Caso {
        int cry, xs;
        const char* classeCry;
        const char* classeXs;
    } casos[] = {
        {0, 0, "TDFeSSLCryptClass", "TDFeSSLXmlSignClass"},
        {1, 1, "TDFeOpenSSL", "TDFeSSLXmlSignXmlSec"},
        {2, 2, "TDFeOpenSSL", "TDFeSSLXmlSignLibXml2"},
        {3, 3, "TDFeOpenSSL", "TDFeSSLXmlSignLibXml2"},
        {3, 4, "TDFeOpenSSL", "TDFeSSLXmlSignLibXml2"},
    };
    for (const Caso& c : casos) {
        TDFeSSL s;
        s.setSSLCryptLib(*DeOrdinal<TSSLCryptLib>(c.cry));
        s.setSSLXmlSignLib(*DeOrdinal<TSSLXmlSignLib>(c.xs));
        EXPECT_EQ(s.SSLCryptClass().NomeClasse(), c.classeCry);
        EXPECT_EQ(s.SSLXmlSignClass().NomeClasse(), c.classeXs);
    }
    EXPECT_FALSE(DeOrdinal<TSSLCryptLib>(4).has_value());
    EXPECT_FALSE(DeOrdinal<TSSLXmlSignLib>(-1).has_value());
}

TEST_F(EsocialCertificado, ValidarCNPJDoDocumento) {
    usar("empregador.pfx");
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado("11.222.333/0002-62"));  // same root, another establishment
    EXPECT_NO_THROW(ssl.ValidarCNPJCertificado(""));
    EXPECT_EQ(mensagemDe([&] { ssl.ValidarCNPJCertificado("11222333000180"); }), "Erro CNPJ Documento: CNPJ inválido");
    EXPECT_EQ(mensagemDe([&] { ssl.ValidarCNPJCertificado("11444777000161"); }),
              "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

// Holder name, number and authority from the names' text.
TEST(EsocialDadosCertificado, NomesDoTitularEDaCertificadora) {
    struct Caso {
        const char* subject;
        const char* razao;
        const char* cnpj;
    } casos[] = {
        {"CN=EMPRESA X LTDA:11222333000181, OU=Certificado PJ A1, O=ICP-Brasil, C=BR", "EMPRESA X LTDA",
         "11222333000181"},
        {"CN=EMPRESA X LTDA:11222333000180, OU=Certificado PJ A1, O=ICP-Brasil, C=BR", "EMPRESA X LTDA", ""},
        {"CN=FULANO DE TAL:52998224725, O=ICP-Brasil, C=BR", "FULANO DE TAL", "52998224725"},
        {"CN=FULANO DE TAL:52998224724, O=ICP-Brasil, C=BR", "FULANO DE TAL", ""},
        {"CN=SEM NUMERO, OU=RFB e-CNPJ A1:x, C=BR", "SEM NUMERO", ""},
        {"C=BR, O=ICP-Brasil, CN=ORDEM INVERSA:11222333000181", "ORDEM INVERSA", "11222333000181"},
        {"CN=EMPRESA\\, FILHOS LTDA:11222333000181, C=BR", "EMPRESA, FILHOS LTDA", "11222333000181"},
        {"CN=ZEROS:00000000000000, C=BR", "ZEROS", ""},
        {"OU=SEM NOME COMUM, C=BR", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.subject);
        TDadosCertificado d;
        d.setSubjectName(c.subject);
        EXPECT_EQ(d.RazaoSocial, c.razao);
        EXPECT_EQ(d.CNPJ, c.cnpj);
    }
    TDadosCertificado d;
    d.setIssuerName("CN=AC SERASA RFB v5, OU=Secretaria da Receita Federal do Brasil - RFB, O=ICP-Brasil, C=BR");
    EXPECT_EQ(d.Certificadora, "AC SERASA");
    d.setIssuerName("CN=AC CERTISIGN MULTIPLA G7, OU=AC Certisign RFB, O=ICP-Brasil, C=BR");
    EXPECT_EQ(d.Certificadora, "AC CERTISIGN MULTIPLA G7");
}

}  // namespace
