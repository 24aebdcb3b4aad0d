// The establishment registry: codes and defaults, the document and code
// checks, the inscription modes, an unknown company, the name default, the
// salary account, the municipality, postal-code, FPAS and agency look-ups,
// and the deletes with the head office and the working establishment.
#include "fixture_calculo.h"

#include "cad_estabelecimento.h"
#include "contexto.h"
#include "mensagens.h"
#include "busca_cep.h"
#include "rotinas.h"

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class Estabelecimento : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.DefineConexao(db());
        regras.Configura();
        regras.pEmpresa = empresa;
    }
    void TearDown() override {
        LimpaContexto();
        FixtureCalculo::TearDown();
    }
    void filialDe(int id, int emp, int cod, const char* doc) {
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (?, ?, ?, 'FILIAL', 1, ?)",
             {id, emp, cod, QString::fromLatin1(doc)});
    }

    GravadorDeMensagens msgs;
    ControladorRegistro dados;
    CadEstabelecimento regras{&dados};
};

TEST_F(Estabelecimento, CodigoNovoEDefaults) {
    exec("UPDATE FILIAIS SET COD_FILIAL = 1 WHERE ID_FILIAL = ?", {filial});
    filialDe(950, empresa, 3, "11.222.333/0001-81");
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.VerificaGrupoEmpresa());
    ASSERT_TRUE(regras.Incluir());
    EXPECT_EQ(dados.valor("COD_FILIAL").toInt(), 4);
    EXPECT_EQ(dados.valor("TIPO_INSCRICAO").toInt(), 1);
    EXPECT_EQ(dados.valor("ATIVA").toInt(), 1);
    // The name comes from the company; the document is checked; the save
    // draws the key and keeps the company.
    regras.EntraNome();
    EXPECT_EQ(dados.valor("NOME_FILIAL").toString(), "EMPRESA DO TESTE");
    dados.DefineValor("CNPJ_CPF", "22.333.444/0001-90");
    EXPECT_TRUE(regras.SaiDocumento());
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FILIAIS WHERE ID_EMPRESA = ? AND COD_FILIAL = 4", {empresa}).toInt(), 1);

    // A company's first establishment gets 1.
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (903, 903, 'NOVA')");
    regras.pEmpresa = 903;
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.Incluir());
    EXPECT_EQ(dados.valor("COD_FILIAL").toInt(), 1);
}

// The educational entities' CNPJs typed with their punctuation are kept as
// digits (the eSocial event sends them so).
TEST_F(Estabelecimento, CnpjDasEntidadesGravadoComoDigitos) {
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.VerificaGrupoEmpresa());
    ASSERT_TRUE(dados.Localiza({{QStringLiteral("ID_FILIAL"), filial}}));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_APR_ENTID", " 12.345.678/0001-95; 11.222.333/0001-81;");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT ESOCIAL_APR_ENTID FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toString(),
              "12345678000195;11222333000181");
}

// The FAP is published and applied with four decimals, from 0.5000 to
// 2.0000 (Decreto 3.048/1999 art. 202-A): the save keeps its four places and
// refuses another value, naming the field; empty or 0 means none.
TEST_F(Estabelecimento, FapComQuatroCasasDentroDaFaixa) {
    struct Caso {
        const char* fap;  // nullptr: empty
        bool grava;
    } casos[] = {
        {"0.4999", false}, {"2.0001", false}, {"-1.0000", false}, {"0.5000", true}, {"1.2345", true},
        {"0.5001", true},  {"2.0000", true},  {"0.0000", true},   {nullptr, true},
    };
    exec("UPDATE FILIAIS SET PERC_FAP = 1.25 WHERE ID_FILIAL = ?", {filial});
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.VerificaGrupoEmpresa());
    ASSERT_TRUE(dados.Localiza({{QStringLiteral("ID_FILIAL"), filial}}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fap ? c.fap : "vazio");
        const QVariant antes = escalar("SELECT PERC_FAP FROM FILIAIS WHERE ID_FILIAL = ?", {filial});
        ASSERT_TRUE(regras.Alterar());
        if (c.fap) dados.DefineMoeda("PERC_FAP", *Moeda::deTexto(c.fap, 4));
        else dados.DefineValor("PERC_FAP", QVariant());
        msgs->registros.clear();
        EXPECT_EQ(dados.Gravar(), c.grava);
        const QVariant gravado = escalar("SELECT PERC_FAP FROM FILIAIS WHERE ID_FILIAL = ?", {filial});
        if (c.grava) {
            EXPECT_TRUE(msgs->registros.empty());
            if (c.fap) EXPECT_EQ(Moeda::deTexto(gravado.toString().toStdString(), 4), Moeda::deTexto(c.fap, 4));
            else EXPECT_TRUE(gravado.isNull());
        } else {
            EXPECT_EQ(msgs->registros,
                      (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção",
                                              "O campo \"% FAP\" deve ficar entre 0,5000 e 2,0000; deixe-o vazio ou "
                                              "0 quando não houver FAP (vale 1,0000)."}}));
            EXPECT_EQ(gravado, antes);
            dados.CancelaEdicao();
        }
    }
    // Typed as the clerk reads it, with its four places.
    ASSERT_TRUE(regras.Alterar());
    ASSERT_TRUE(dados.DefineTexto("PERC_FAP", QStringLiteral("1,2345")));
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(escalar("SELECT CAST(PERC_FAP AS VARCHAR(20)) FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toString(),
              "1.2345");
}

TEST_F(Estabelecimento, DocumentoVazioOuDeOutraEmpresa) {
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (903, 903, 'OUTRA')");
    filialDe(950, 903, 1, "11.222.333/0001-81");
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.Incluir());
    struct Caso {
        QVariant documento;
        const char* mensagem;
        bool limpa;
    };
    for (const Caso& c : {Caso{QVariant(), "Aviso!\r\n- Informar um número de documento válido!", false},
                          Caso{"00.000.000/0000-00", "Aviso!\r\n- Informar um número de documento válido!", false},
                          Caso{"11.222.333/0001-81", "Aviso!\r\n- Este número de documento já foi cadastrado!", true}}) {
        SCOPED_TRACE(c.documento.toString().toStdString());
        msgs->registros.clear();
        dados.DefineValor("CNPJ_CPF", c.documento);
        EXPECT_FALSE(regras.SaiDocumento());
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", c.mensagem}}));
        if (c.limpa) { EXPECT_TRUE(dados.valor("CNPJ_CPF").isNull()); }
    }
    // The same digits written otherwise are another text (compared as stored).
    dados.DefineValor("CNPJ_CPF", "11222333000181");
    EXPECT_TRUE(regras.SaiDocumento());
}

TEST_F(Estabelecimento, TipoDeInscricaoEscolheOModo) {
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.Alterar());
    using D = CadEstabelecimento::Documento;
    for (auto [tipo, modo, botao] : {std::tuple{1, D::Cnpj, true}, std::tuple{2, D::Cei, false},
                                     std::tuple{3, D::Cpf, false}}) {
        dados.DefineValor("TIPO_INSCRICAO", tipo);
        EXPECT_EQ(regras.ModoDocumento(), modo);
        EXPECT_EQ(regras.BotaoCnpjVisivel(), botao);
    }
}

TEST_F(Estabelecimento, CodigoRepetidoAvisaSemBloquear) {
    filialDe(950, empresa, 5, "11.222.333/0001-81");
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.Incluir());
    dados.DefineValor("COD_FILIAL", 5);
    EXPECT_FALSE(regras.SaiCodigo());
    EXPECT_EQ(msgs->registros.back().texto, "Aviso!\r\n- Este código já foi cadastrado!");
}

TEST_F(Estabelecimento, EmpresaDesconhecidaNaoDeixaIncluirAlterarNemExcluir) {
    regras.pEmpresa = 4321;
    ASSERT_TRUE(regras.Abre());
    EXPECT_FALSE(regras.VerificaGrupoEmpresa());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Grupo da Empresa não cadastrada !"}}));
    EXPECT_TRUE(regras.nomeEmpresa().isEmpty());
    EXPECT_FALSE(regras.Incluir());
    EXPECT_EQ(msgs->registros.size(), 2u);
    EXPECT_FALSE(regras.Alterar());
    EXPECT_FALSE(regras.Excluir());
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
}

TEST_F(Estabelecimento, ContaBancariaGanhaODigito) {
    EXPECT_EQ(FormataContaBancaria("0012345"), "001234-5");
    EXPECT_EQ(FormataContaBancaria("001.234-5"), "001234-5");
    EXPECT_EQ(FormataContaBancaria(""), "");
    ASSERT_TRUE(regras.Abre());
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("BANCO_CONTA", "0012345");
    regras.SaiContaBancaria();
    EXPECT_EQ(dados.valor("BANCO_CONTA").toString(), "001234-5");
}

TEST_F(Estabelecimento, MunicipioSoComEstadoEEscolha) {
    ASSERT_TRUE(regras.Abre());
    struct Caso {
        const char* uf;
        int escolha;       // the dialog's answer
        bool dialogo;      // the dialog is shown
        int municipio;     // stored (0: none)
    };
    for (const Caso& c : {Caso{"", 3830, false, 0}, Caso{"SP", 0, true, 0}, Caso{"sp", 3830, true, 3830}}) {
        SCOPED_TRACE(c.uf);
        dados.CancelaEdicao();
        ASSERT_TRUE(regras.Alterar());
        dados.DefineValor("UF", c.uf);
        dados.DefineValor("COD_MUNICIPIO", QVariant());
        msgs->registros.clear();
        QStringList perguntas;
        const bool ok = regras.PesquisaMunicipio([&](const QString& uf) {
            perguntas << uf;
            return c.escolha;
        });
        EXPECT_EQ(ok, c.municipio > 0);
        EXPECT_EQ(perguntas, c.dialogo ? QStringList{"SP"} : QStringList{});
        EXPECT_EQ(dados.valor("COD_MUNICIPIO").isNull() ? 0 : dados.valor("COD_MUNICIPIO").toInt(), c.municipio);
        if (c.municipio == 0)
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Informe o estado"}}));
        else
            EXPECT_TRUE(msgs->registros.empty()) << (msgs->registros.empty() ? "" : msgs->registros[0].texto.toStdString());
    }
    EXPECT_EQ(regras.NomeDoMunicipio(), "São Paulo");
}

TEST_F(Estabelecimento, CepPreencheOEnderecoEOMunicipioOuPergunta) {
    ServicoCepFixo cep;
    cep.enderecos["01310100"] = {{"Avenida", "Paulista", "até 610 - lado par", "Bela Vista", "São Paulo", "SP", "01310100"}};
    cep.enderecos["13010000"] = {{"Rua", "Treze de Maio", "", "Centro", "Campinas Velha", "SP", "13010000"}};
    ASSERT_TRUE(regras.Abre());
    int perguntas = 0;
    const auto dialogo = [&](const QString& uf) {
        ++perguntas;
        return uf == "SP" ? 3376 : 0;
    };
    // Browsing: the button does nothing.
    EXPECT_FALSE(regras.BuscaCep(cep, dialogo));
    EXPECT_TRUE(cep.consultas.isEmpty());

    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("CEP", "01310-100");
    ASSERT_TRUE(regras.BuscaCep(cep, dialogo));
    EXPECT_EQ(dados.valor("ENDERECO").toString(), "Avenida Paulista");
    EXPECT_EQ(dados.valor("COMPLEMENTO").toString(), "até 610 -");
    EXPECT_EQ(dados.valor("BAIRRO").toString(), "Bela Vista");
    EXPECT_EQ(dados.valor("UF").toString(), "SP");
    EXPECT_EQ(dados.valor("CEP").toString(), "01310-100");
    EXPECT_EQ(dados.valor("COD_MUNICIPIO").toInt(), 3830);
    EXPECT_EQ(perguntas, 0);

    // A town the state does not know: the dialog's choice.
    dados.DefineValor("CEP", "13010000");
    ASSERT_TRUE(regras.BuscaCep(cep, dialogo));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(dados.valor("COD_MUNICIPIO").toInt(), 3376);
    ASSERT_TRUE(dados.Posta());
    EXPECT_EQ(escalar("SELECT COD_MUNICIPIO FROM FILIAIS WHERE ID_FILIAL = ?", {filial}).toInt(), 3376);
}

// A choice whose employer's rate the code tables do not know (the shipped
// third parties' rows) keeps the 20,00 the establishment has: the GPS and
// the provisions read it.
TEST_F(Estabelecimento, FpasSemPercentualNaTabelaGuardaODoRegistro) {
    exec("UPDATE FILIAIS SET PERC_FPAS = 20 WHERE ID_FILIAL = ?", {filial});
    ASSERT_TRUE(regras.Abre());
    EscolhaFpas e{"515", "0115", Moeda::deCentavos(580), Moeda{}, false};
    ASSERT_TRUE(regras.AplicaFpas(e));
    ASSERT_TRUE(dados.Posta());
    EXPECT_EQ(escalar("SELECT COD_FPAS || '/' || COD_TERCEIROS || '/' || PERC_TERCEIROS || '/' || PERC_FPAS "
                      "FROM FILIAIS WHERE ID_FILIAL = ?",
                      {filial})
                  .toString(),
              "515/0115/5.80/20.00");
}

TEST_F(Estabelecimento, FpasEAgenciaVaoParaORegistro) {
    ASSERT_TRUE(regras.Abre());
    EscolhaFpas e{"515", "0115", Moeda::deCentavos(580), Moeda::deCentavos(2000)};
    ASSERT_TRUE(regras.AplicaFpas(e));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Alterando);
    ASSERT_TRUE(dados.Posta());
    EXPECT_EQ(escalar("SELECT COD_FPAS || '/' || COD_TERCEIROS || '/' || PERC_TERCEIROS || '/' || PERC_FPAS "
                      "FROM FILIAIS WHERE ID_FILIAL = ?",
                      {filial})
                  .toString(),
              "515/0115/5.80/20.00");

    // The agency: the same one changes nothing, another one is stored, none
    // clears it.
    exec("UPDATE FILIAIS SET BANCO_AGENCIA = 7 WHERE ID_FILIAL = ?", {filial});
    ASSERT_TRUE(regras.Abre());
    EXPECT_FALSE(regras.DefineAgencia(7));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    EXPECT_TRUE(regras.DefineAgencia(9));
    EXPECT_EQ(dados.valor("BANCO_AGENCIA").toInt(), 9);
    EXPECT_TRUE(regras.DefineAgencia(0));
    EXPECT_TRUE(dados.valor("BANCO_AGENCIA").isNull());
}

TEST_F(Estabelecimento, ExcluirOEstabelecimentoDeTrabalhoEAMatriz) {
    filialDe(950, empresa, 7, "11.222.333/0001-81");
    exec("UPDATE EMPRESAS SET ID_EMPRESA_MATRIZ = ? WHERE ID_EMPRESA = ?", {filial, empresa});
    regras.filialDeTrabalho = filial;
    regras.pFilial = filial;
    ASSERT_TRUE(regras.Abre());
    ASSERT_EQ(dados.valor("ID_FILIAL").toInt(), filial);
    // No to the first question changes nothing.
    msgs->respostas = {false};
    EXPECT_FALSE(regras.Excluir());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FILIAIS WHERE ID_EMPRESA = ?", {empresa}).toInt(), 2);

    msgs->respostas = {true, true, true, true};
    bool fechar = true;
    ASSERT_TRUE(regras.Excluir(&fechar));
    EXPECT_FALSE(fechar);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FILIAIS WHERE ID_EMPRESA = ?", {empresa}).toInt(), 1);
    EXPECT_EQ(vIdFilial, 950);
    EXPECT_EQ(escalar("SELECT ID_EMPRESA_MATRIZ FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).toInt(), 950);

    // The only one left: its own question, and the screen closes.
    msgs->registros.clear();
    msgs->respostas = {true, true, true};
    ASSERT_TRUE(regras.Excluir(&fechar));
    EXPECT_TRUE(fechar);
    EXPECT_EQ(msgs->registros.back(),
              (Registro{IconeMensagem::Pergunta, "Confirmação", "Deseja realmente excluir este registro?"}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FILIAIS WHERE ID_EMPRESA = ?", {empresa}).toInt(), 0);
    EXPECT_EQ(vIdFilial, -1);
}

}  // namespace
