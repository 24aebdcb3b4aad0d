// Unions (the agreement month, an empty CNPJ, the key, the postal-code
// fill), municipalities (key, duplicate IBGE code) and the municipality
// look-up (towns of a state, type-ahead ignoring case but not accents).
#include "fixture_calculo.h"

#include "busca_cep.h"
#include "cad_sindicatos.h"
#include "frm_cad_sindicatos.h"
#include "frm_consulta_municipio.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class SindicatosMunicipios : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        dados.DefineConexao(db());
    }
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
};

TEST_F(SindicatosMunicipios, MesDeDissidioDe1A12ECnpjSemDigitosVazio) {
    CadSindicatos regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    struct Caso {
        const char* mes;
        const char* cnpj;
        bool aceita;
        QVariant cnpjGravado;
    } casos[] = {
        {"0", "", false, {}},
        {"13", "", false, {}},
        {"", "", false, {}},
        {"12", "  .   .   /    -  ", true, QVariant()},
        {"1", "12.345.678/0001-95", true, QStringLiteral("12.345.678/0001-95")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mes);
        msgs->registros.clear();
        const int codigo = escalar("SELECT GEN_ID(GEN_SINCOD, 0) + 1 FROM RDB$DATABASE").toInt();
        const int antes = escalar("SELECT COUNT(*) FROM FO_SINDICATOS").toInt();
        ASSERT_TRUE(dados.Incluir());
        dados.DefineValor("SINNOM", "SIND. DOS COMERCIARIOS");
        dados.DefineTexto("SINDIS", QLatin1String(k.mes));
        dados.DefineTexto("SINSMC", "1.412,00");
        if (*k.cnpj) dados.DefineValor("SINCGC", QString::fromUtf8(k.cnpj));
        EXPECT_EQ(dados.Gravar(), k.aceita);
        if (!k.aceita) {
            EXPECT_EQ(msgs->registros,
                      (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Mês dissídio inválido! (1 a 12)"}}));
            EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_SINDICATOS").toInt(), antes);
            dados.CancelaEdicao();
            continue;
        }
        EXPECT_TRUE(msgs->registros.empty());
        EXPECT_EQ(dados.valor("SINCOD").toInt(), codigo);
        QSqlQuery q = executar(db(), "SELECT SINDIS, SINCGC FROM FO_SINDICATOS WHERE SINCOD = ?", {codigo});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QLatin1String(k.mes));
        EXPECT_EQ(q.value(1).isNull(), k.cnpjGravado.isNull());
        if (!k.cnpjGravado.isNull()) { EXPECT_EQ(q.value(1).toString(), k.cnpjGravado.toString()); }
    }
}

TEST_F(SindicatosMunicipios, CepPreencheOEnderecoDoSindicato) {
    TFrmCadSindicatos f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pCodigo = sindicato;
    auto servico = std::make_unique<ServicoCepFixo>();
    servico->enderecos["01310100"] = {{"Avenida", "Paulista", "", "Bela Vista", "São Paulo", "SP", "01310100"}};
    ServicoCepFixo* fixo = servico.get();
    f.servicoCep = std::move(servico);
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.cdsDados->valor("SINNOM").toString(), "SINDICATO DO TESTE");

    // Nothing found: the message, and the record as it was.
    f.BtEditar->click();
    auto* cep = qobject_cast<QLineEdit*>(f.editor("SINCEP"));
    QTest::keyClicks(cep, "99999999");
    f.btCep->click();
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Endereço não encontrado."}}));
    EXPECT_TRUE(f.cdsDados->valor("SINEND").isNull());

    msgs->registros.clear();
    cep->clear();
    QTest::keyClicks(cep, "01310100");
    f.btCep->click();
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(fixo->consultas, (QStringList{"99999999", "01310100"}));
    EXPECT_EQ(f.cdsDados->valor("SINEND").toString(), "Avenida Paulista");
    EXPECT_EQ(f.cdsDados->valor("SINBAI").toString(), "Bela Vista");
    EXPECT_EQ(f.cdsDados->valor("SINCID").toString(), "São Paulo");
    EXPECT_EQ(f.cdsDados->valor("SINEST").toString(), "SP");
    EXPECT_EQ(cep->text(), "01310-100");
    f.BtGravar->click();
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(escalar("SELECT SINCEP FROM FO_SINDICATOS WHERE SINCOD = ?", {sindicato}).toString().trimmed(),
              "01310-100");

    // A failing service says why and changes nothing.
    fixo->falha = true;
    f.btCep->click();
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_TRUE(msgs->registros[0].texto.startsWith("Não foi possível consultar o CEP: ")) << msgs->registros[0].texto.toStdString();
    EXPECT_EQ(f.cdsDados->estado(), EstadoRegistro::Consultando);
    f.BtSair->click();
}

TEST_F(SindicatosMunicipios, MunicipioNovoComGeradorEIbgeUnico) {
    CadMunicipios regras(&dados);
    regras.Configura();
    ASSERT_TRUE(regras.Abre());
    const int codigo = escalar("SELECT GEN_ID(GEN_CMUCOD, 0) + 1 FROM RDB$DATABASE").toInt();
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("NOME", "VILA NOVA DO TESTE");
    dados.DefineValor("UF", "SP");
    dados.DefineValor("COD_IBGE", "9999991");
    dados.DefineValor("COD_FAZENDA", "999991");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_EQ(dados.valor("CMUCOD").toInt(), codigo);
    EXPECT_GT(codigo, 5570);  // after the seeded towns

    const QString ibge = escalar("SELECT FIRST 1 COD_IBGE FROM MUNICIPIOS WHERE CMUCOD < 100").toString();
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("NOME", "OUTRA VILA");
    dados.DefineValor("UF", "SP");
    dados.DefineValor("COD_IBGE", ibge);
    dados.DefineValor("COD_FAZENDA", "999992");
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->textos(), std::vector<QString>{"Cadastro duplicado !"});
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
}

TEST_F(SindicatosMunicipios, ConsultaMunicipioDaUfPosicionaIgnorandoAcentos) {
    exec("INSERT INTO MUNICIPIOS (CMUCOD, COD_IBGE, COD_FAZENDA, NOME, UF) VALUES (9001, '9999001', '990001', 'ÁGUA NOVA', 'ZZ')");
    exec("INSERT INTO MUNICIPIOS (CMUCOD, COD_IBGE, COD_FAZENDA, NOME, UF) VALUES (9002, '9999002', '990002', 'AGUAÍ', 'ZZ')");
    exec("INSERT INTO MUNICIPIOS (CMUCOD, COD_IBGE, COD_FAZENDA, NOME, UF) VALUES (9003, '9999003', '990003', 'BURITI', 'ZZ')");
    exec("INSERT INTO MUNICIPIOS (CMUCOD, COD_IBGE, COD_FAZENDA, NOME, UF) VALUES (9004, '9999004', '990004', 'BURITI', 'YY')");

    TFrmConsultaMunicipio f;
    f.pConexao = db();
    EXPECT_EQ(f.windowTitle(), "Consulta municípios");
    f.pUf = "";
    EXPECT_FALSE(f.Carrega());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Informe o estado"}}));
    msgs->registros.clear();

    f.pUf = "zz";
    ASSERT_TRUE(f.Carrega());
    ASSERT_EQ(f.grdMunicipios->rowCount(), 3);
    const auto nome = [&](int i) { return f.logica.linhas()[size_t(i)].nome; };
    const auto posiciona = [&](const char* t) { return f.logica.Posiciona(QString::fromUtf8(t)); };
    // Case and accents ignored, as F3 does: "água" and "agua" find the same.
    EXPECT_EQ(nome(posiciona("agua")), "AGUAÍ");
    EXPECT_EQ(nome(posiciona("água")), "AGUAÍ");
    EXPECT_EQ(nome(posiciona("agua n")), "ÁGUA NOVA");
    EXPECT_EQ(nome(posiciona("bur")), "BURITI");
    const int antes = f.logica.atual;
    EXPECT_EQ(posiciona("xique"), -1);
    EXPECT_EQ(f.logica.atual, antes);  // no match keeps the row

    // Typing positions the grid; Enter chooses.
    f.show();
    f.edtBusca->setFocus();
    QTest::keyClicks(f.edtBusca, "Buri");
    EXPECT_EQ(f.grdMunicipios->currentRow(), f.logica.atual);
    QTest::keyClick(f.edtBusca, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.pcmucod, 9003);  // the state's BURITI, not the other state's
    EXPECT_EQ(f.pcmunome, "BURITI");
    EXPECT_TRUE(msgs->registros.empty());
}

}  // namespace
