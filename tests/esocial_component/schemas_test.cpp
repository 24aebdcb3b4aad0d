// The official schema files kept in the repository: their checksum list, the
// filling of a company's schema folder and the copy beside the program.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <map>
#include <set>

#include "apoio_esocial.h"
#include "excecoes.h"
#include "pastas.h"

namespace {

using namespace teste_esocial;

const fs::path kOficiais = ZORV_SCHEMAS_ESOCIAL;

std::string sha256Hex(const std::string& dados) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr)) return {};
    static const char hex[] = "0123456789abcdef";
    std::string r;
    for (unsigned int i = 0; i < n; ++i) {
        r += hex[md[i] >> 4];
        r += hex[md[i] & 0xF];
    }
    return r;
}

// The files under `pasta` (its subfolders included), by path relative to it.
std::set<std::string> arquivosSob(const fs::path& pasta) {
    std::set<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) r.insert(fs::relative(e.path(), pasta).generic_string());
    return r;
}

// The name the component opens for a file of the package.
std::string nomeNaPastaDeSchemas(const fs::path& arquivo) {
    const std::string nome = arquivo.filename().string();
    return nome.rfind("evt", 0) == 0 ? arquivo.stem().string() + "-v02_04_02.xsd" : nome;
}

// Every schema file is listed with its SHA-256, and every listed file exists
// with those bytes: a file changed by an editor (line ends, a lost BOM) fails.
TEST(EsocialSchemasOficiais, ListaDeChecksumsConfere) {
    std::map<std::string, std::string> lista;
    std::istringstream linhas(lerTexto(kOficiais / "SHA256SUMS"));
    for (std::string linha; std::getline(linhas, linha);) {
        ASSERT_GT(linha.size(), 66u) << linha;
        ASSERT_EQ(linha.substr(64, 2), "  ") << linha;  // sha256sum's text mode
        lista[linha.substr(66)] = linha.substr(0, 64);
    }

    std::set<std::string> schemas;
    for (const std::string& arquivo : arquivosSob(kOficiais))
        if (arquivo.size() > 4 && arquivo.substr(arquivo.size() - 4) == ".xsd") schemas.insert(arquivo);
    EXPECT_EQ(schemas.size(), 52u);  // 51 in v02_04_02/, the signature schema in xmldsig/
    EXPECT_TRUE(schemas.count("xmldsig/xmldsig-core-schema.xsd"));
    EXPECT_TRUE(schemas.count("v02_04_02/RetornoEvento-v1_2_0.xsd"));

    std::set<std::string> listados;
    for (const auto& [arquivo, soma] : lista) {
        listados.insert(arquivo);
        SCOPED_TRACE(arquivo);
        ASSERT_TRUE(fs::is_regular_file(kOficiais / arquivo));
        EXPECT_EQ(sha256Hex(lerTexto(kOficiais / arquivo)), soma);
    }
    EXPECT_EQ(listados, schemas);
    // The files are kept as published, byte-order mark included.
    EXPECT_EQ(lerTexto(kOficiais / "v02_04_02/evtTabRubrica.xsd").substr(0, 3), "\xEF\xBB\xBF");
}

// An empty folder gets every file of the package under the component's
// names, byte for byte, and the golden signed S-1010 validates against it.
TEST(EsocialSchemasOficiais, PreencheAPastaVazia) {
    PastaTemporaria temp;
    const std::string pasta = (temp.caminho() / "Schemas" / "v2_04_02").string();  // created by the call
    PreencherPastaSchemas(pasta, pastaSchemasOficial());

    std::set<std::string> esperados;
    for (const auto& e : fs::directory_iterator(pastaSchemasOficial())) {
        const std::string nome = nomeNaPastaDeSchemas(e.path());
        esperados.insert(nome);
        SCOPED_TRACE(nome);
        EXPECT_EQ(lerTexto(fs::path(pasta) / nome), lerTexto(e.path()));
    }
    EXPECT_EQ(esperados.size(), 51u);
    EXPECT_EQ(arquivosSob(pasta), esperados);
    EXPECT_TRUE(esperados.count("evtAdmissao-v02_04_02.xsd"));
    EXPECT_TRUE(esperados.count("EnvioLoteEventos-v1_1_1.xsd"));
    EXPECT_TRUE(esperados.count("xmldsig-core-schema.xsd"));

    PastaTemporaria salvar;
    TeSocialComp comp;
    configurar(comp, fixture("pki/empregador.pfx"), pasta, salvar.str());
    const std::string dourado = lerTexto(fixture("evento_rubrica_assinado.xml"));
    for (auto xs : {TSSLXmlSignLib::xsLibXml2, TSSLXmlSignLib::xsXmlSec}) {
        comp.Configuracoes().Geral().setSSLXmlSignLib(xs);
        std::string msg = "antes";
        EXPECT_TRUE(comp.SSL().Validar(dourado, IncluirSeparador(pasta) + "evtTabRubrica-v02_04_02.xsd", msg)) << msg;
        EXPECT_EQ(msg, "");
    }
}

// A file the schema download left in the folder is kept; the missing ones
// are added beside it.
TEST(EsocialSchemasOficiais, ArquivoJaPresenteFicaComoEsta) {
    PastaTemporaria pasta;
    const std::string baixado = "<!-- schema baixado pela atualização -->\n";
    gravarTexto(pasta.caminho() / "evtTabRubrica-v02_04_02.xsd", baixado);
    PreencherPastaSchemas(pasta.str(), pastaSchemasOficial());
    EXPECT_EQ(lerTexto(pasta.caminho() / "evtTabRubrica-v02_04_02.xsd"), baixado);
    EXPECT_EQ(lerTexto(pasta.caminho() / "evtAdmissao-v02_04_02.xsd"),
              lerTexto(fs::path(pastaSchemasOficial()) / "evtAdmissao.xsd"));
    EXPECT_EQ(arquivosSob(pasta.caminho()).size(), 51u);
}

// A package whose event schemas already carry the layout's suffix installs
// each file once, under the name the component opens.
TEST(EsocialSchemasOficiais, NomeJaComVersaoNaoGanhaOSufixoDeNovo) {
    PastaTemporaria origem, pasta;
    gravarTexto(origem.caminho() / "evtAdmissao-v02_04_02.xsd", "<admissao/>");
    gravarTexto(origem.caminho() / "evtTabRubrica.xsd", "<rubrica/>");
    gravarTexto(origem.caminho() / "EnvioLoteEventos-v1_1_1.xsd", "<lote/>");
    PreencherPastaSchemas(pasta.str(), origem.str());
    EXPECT_EQ(arquivosSob(pasta.caminho()),
              (std::set<std::string>{"evtAdmissao-v02_04_02.xsd", "evtTabRubrica-v02_04_02.xsd",
                                     "EnvioLoteEventos-v1_1_1.xsd"}));
    EXPECT_EQ(lerTexto(pasta.caminho() / "evtAdmissao-v02_04_02.xsd"), "<admissao/>");
}

TEST(EsocialSchemasOficiais, Falhas) {
    PastaTemporaria temp;
    // Nothing to copy from.
    const std::string semSchemas = temp.str() + "sem_schemas/";
    try {
        PreencherPastaSchemas(temp.str() + "destino", semSchemas);
        FAIL() << "preencheu";
    } catch (const EDFeException& e) {
        EXPECT_STREQ(e.what(), ("Pasta de schemas não encontrada: " + semSchemas).c_str());
    }
    // A file that cannot be written (a link into a folder that does not
    // exist, which even root cannot write through) is named.
    const fs::path destino = temp.caminho() / "destino";
    fs::create_directories(destino);
    fs::create_symlink(temp.caminho() / "inexistente" / "x.xsd", destino / "evtAdmissao-v02_04_02.xsd");
    try {
        PreencherPastaSchemas(destino.string(), pastaSchemasOficial());
        FAIL() << "preencheu";
    } catch (const EDFeException& e) {
        EXPECT_STREQ(e.what(), ("Erro ao salvar o arquivo: " + destino.string() + "/evtAdmissao-v02_04_02.xsd").c_str());
    }
}

// The build puts the package beside the program, in the package's layout,
// with the version of that copy (".versao_pacote", from versao_pacote.txt).
TEST(EsocialSchemasOficiais, CopiaAoLadoDoPrograma) {
    const fs::path programa = fs::path(ZORV_PASTA_PROGRAMA) / "Schemas";
    for (const char* sub : {"v02_04_02", "xmldsig"}) {
        SCOPED_TRACE(sub);
        ASSERT_TRUE(fs::is_directory(programa / sub));
        const std::set<std::string> arquivos = arquivosSob(kOficiais / sub);
        std::set<std::string> esperados = arquivos;
        if (std::string(sub) == "v02_04_02") esperados.insert(".versao_pacote");
        EXPECT_EQ(arquivosSob(programa / sub), esperados);
        for (const std::string& a : arquivos) EXPECT_EQ(lerTexto(programa / sub / a), lerTexto(kOficiais / sub / a)) << a;
    }
    EXPECT_EQ(lerTexto(programa / "v02_04_02" / ".versao_pacote"), lerTexto(kOficiais / "versao_pacote.txt"));
}

}  // namespace
