// The company registry: defaults and code of a new company, the model
// rubrics copied with the save, leaving and the working company, the field
// checks, the PIS/COFINS rates, the yearly chart-of-accounts rows, the
// head office, the delete; and the eSocial switches over seeded returns.
#include "fixture_calculo.h"

#include "agenda_falsa.h"
#include "cad_empresa.h"
#include "contexto.h"
#include "mensagens.h"
#include "selecao.h"
#include "servicos.h"

#include <QDate>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class Empresa : public zorv::teste::FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        // The main window works on the fixture's company; the screen opens
        // on that session.
        AplicaEmpresa({empresa, empresa, QStringLiteral("EMPRESA DO TESTE")});
        dados.sessao.empresa = empresa;
        dados.DefineConexao(db());
        regras.Configura();
    }
    void TearDown() override {
        LimpaContexto();
        FixtureCalculo::TearDown();
    }
    bool abre(int id) {
        regras.pEmpresa = id;
        return regras.Abre();
    }
    // A return of the company: FO_ES_ENVIO at `processo`, one batch with one
    // event of `classe`.
    void retorno(int id, int processo, const QString& classe, const QString& status = QStringLiteral("OK")) {
        if (escalar("SELECT COUNT(*) FROM FO_ES_ENVIO WHERE ID_EMPRESA = ?", {id}).toInt() == 0)
            exec("INSERT INTO FO_ES_ENVIO (ID_FO_ES_ENVIO, ID_EMPRESA, ID_FILIAL, STATUS, PROCESSO, EVENTO) "
                 "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, 0, 'OK', ?, 'S1000')",
                 {id, processo});
        const int lote = escalar("SELECT GEN_ID(GEN_ID_FO_CAD, 1) FROM RDB$DATABASE").toInt();
        exec("INSERT INTO FO_ES_RET_LOTE (ID_FO_ES_RET_LOTE, ID_EMPRESA, ID_FILIAL) VALUES (?, ?, 0)", {lote, id});
        exec("INSERT INTO FO_ES_RET_LOTE_RETORNO (ID_FO_ES_RET_LOTE_RETORNO, ID_FO_ES_RET_LOTE, STATUS, CLASSE) "
             "VALUES (GEN_ID(GEN_ID_FO_CAD_DET, 1), ?, ?, ?)",
             {lote, status, classe});
    }
    int conta(const QString& sql, const QVariantList& v) { return escalar(sql, v).toInt(); }

    GravadorDeMensagens msgs;
    ControladorRegistro dados;
    CadEmpresa regras{&dados};
};

TEST_F(Empresa, NovaEmpresaTemOProximoCodigoCopiaOModeloEAbreOEstabelecimento) {
    // Only companies coded 1, 2 and 7 are left.
    exec("DELETE FROM EMPRESAS WHERE ID_EMPRESA <> ?", {empresa});
    exec("UPDATE EMPRESAS SET COD_EMP = 1 WHERE ID_EMPRESA = ?", {empresa});
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (902, 2, 'B')");
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (907, 7, 'C')");
    // A model rubric changed in the columns a plain column list would miss.
    exec("UPDATE FO_EVENTOS_CAD_MODELO SET HISTORICO_CTB = 'HIST MODELO', PROSINDLAB = 1 "
         "WHERE ID_EMPRESA = 0 AND PROCOD = 1");
    std::vector<std::pair<int, bool>> aberturas;
    regras.abreEstabelecimento = [&](int filial, bool novo) { aberturas.push_back({filial, novo}); };

    dados.sessao.movimento = QDate(2026, 12, 1);
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Incluir());
    EXPECT_EQ(dados.valor("COD_EMP").toInt(), 8);
    // Created in 12/2026: its eSocial starts with that month, not in 2018.
    EXPECT_EQ(dados.valor("ESOCIAL_DATA_INICIAL").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(dados.valor("EMP_ATIVA_FOLHA").toInt(), 1);
    EXPECT_EQ(dados.valor("PAT").toInt(), 0);
    dados.DefineValor("NOME", "NOVA EMPRESA");
    ASSERT_TRUE(regras.Gravar()) << msgs->textos().size();
    const int nova = dados.valor("ID_EMPRESA").toInt();
    ASSERT_GT(nova, 0);
    EXPECT_EQ(dados.valor("ESOCIAL_DATA_INICIAL").toDate(), QDate(2026, 12, 1));

    const int modelo = conta("SELECT COUNT(*) FROM FO_EVENTOS_CAD_MODELO WHERE ID_EMPRESA = 0", {});
    ASSERT_GT(modelo, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_EVENTOS WHERE ID_EMPRESA = ?", {nova}), modelo);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_EVENTOS E JOIN FO_EVENTOS_CAD_MODELO M ON M.ID_FO_EVENTOS = "
                    "E.ID_FO_EVENTOS WHERE E.ID_EMPRESA = ?",
                    {nova}),
              0);
    EXPECT_EQ(escalar("SELECT HISTORICO_CTB FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1", {nova}).toString(),
              "HIST MODELO");
    EXPECT_EQ(conta("SELECT PROSINDLAB FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = 1", {nova}), 1);
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0], std::make_pair(-1, true));

    regras.Sair();
    EXPECT_EQ(vIdEmpresa, nova);
    EXPECT_EQ(vNomeEmpresa, "NOVA EMPRESA");
    EXPECT_EQ(vCodEmpresa, "8");
    EXPECT_EQ(regras.Resultado(), nova);
}

TEST_F(Empresa, AlterarUmaEmpresaNaoMudaAEmpresaDeTrabalho) {
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("NOME", "OUTRO NOME");
    ASSERT_TRUE(regras.Gravar());
    regras.Sair();
    EXPECT_EQ(regras.Resultado(), 0);
    EXPECT_EQ(vNomeEmpresa, "EMPRESA DO TESTE");
    EXPECT_EQ(escalar("SELECT NOME FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).toString(), "OUTRO NOME");
}

TEST_F(Empresa, CodigoDeOutraEmpresaAvisaMasOBancoDecide) {
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (902, 902, 'B')");
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Incluir());
    dados.DefineValor("COD_EMP", 902);
    dados.DefineValor("NOME", "REPETIDA");
    EXPECT_FALSE(regras.SaiCodigo());
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back(), (Registro{IconeMensagem::Informacao, "Aviso", "Aviso!\r\n- Este código já foi cadastrado!"}));
    // The save goes on: the unique key of COD_EMP answers.
    msgs->registros.clear();
    EXPECT_FALSE(regras.Gravar());
    EXPECT_FALSE(msgs->registros.empty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS WHERE NOME = 'REPETIDA'", {}), 0);
    // Its own code is no warning.
    dados.DefineValor("COD_EMP", 99);
    msgs->registros.clear();
    EXPECT_TRUE(regras.SaiCodigo());
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(Empresa, DiasDePagamentoEVencimento) {
    struct Caso {
        const char* coluna;
        int digitado;
        bool aceito;
        QVariant fica;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"FOLHA_DIA_MENSAL", 0, false, 1, "Dia de pagamento deve estar entre 1 e 31."},
        {"FOLHA_DIA_MENSAL", 31, true, 31, nullptr},
        {"FOLHA_DIA_ADIAN", 0, true, 0, nullptr},
        {"FOLHA_DIA_ADIAN", 32, false, 0, "Dia de pagamento deve estar entre 0 e 31."},
        {"DIA_VENC_HONORARIOS", 32, false, 32, "Dia de vencimento deve estar entre 0 e 31."},
    };
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.coluna).arg(c.digitado).toStdString());
        msgs->registros.clear();
        dados.DefineValor(c.coluna, c.digitado);
        const QString col = QLatin1String(c.coluna);
        const bool ok = col == "FOLHA_DIA_MENSAL" ? regras.SaiDiaMensal()
                        : col == "FOLHA_DIA_ADIAN" ? regras.SaiDiaAdiantamento()
                                                   : regras.SaiDiaHonorarios();
        EXPECT_EQ(ok, c.aceito);
        EXPECT_EQ(dados.valor(c.coluna).toInt(), c.fica.toInt());
        if (c.mensagem)
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", c.mensagem}}));
        else
            EXPECT_TRUE(msgs->registros.empty());
    }
}

TEST_F(Empresa, AliquotasBasicasDePisCofinsPorRegime) {
    struct Caso {
        int regime;
        const char* pis;
        const char* cofins;
    };
    ASSERT_TRUE(abre(empresa));
    // Browsing: nothing is set.
    regras.AjustaPisCofins();
    EXPECT_TRUE(dados.valor("PER_PIS").isNull());
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("PISCOFINS_TIPOALIQ", 1);
    for (const Caso& c : {Caso{1, "1.65", "7.6"}, Caso{2, "0.65", "3"}, Caso{3, "0", "0"}}) {
        SCOPED_TRACE(c.regime);
        dados.DefineValor("PISCOFINS_TIPOREGIME", c.regime);
        EXPECT_EQ(QString::number(dados.valor("PER_PIS").toDouble()), c.pis);
        EXPECT_EQ(QString::number(dados.valor("PER_COFINS").toDouble()), c.cofins);
        EXPECT_EQ(regras.CreditoVisivel(), c.regime != 2);
        EXPECT_EQ(regras.IncidenciaCumulativaVisivel(), c.regime == 2);
    }
    dados.DefineValor("FEDTIPOTRIBUTACAO", 4);
    EXPECT_TRUE(regras.SimplesVisivel());
    EXPECT_FALSE(regras.PisCofinsVisivel());
    dados.DefineValor("FEDTIPOTRIBUTACAO", QVariant());
    EXPECT_TRUE(regras.PisCofinsVisivel());
}

TEST_F(Empresa, PlanoAnualComLancamentosNaoMudaDeAnoMasUmAnoNovoEntra) {
    exec("INSERT INTO EMPRESAS_ANUAL (ID_EMPRESA, ID_FILIAL, ANO, ID_PLANO_CTA) VALUES (?, -1, 2023, NULL)", {empresa});
    exec("INSERT INTO CO_LANCAMENTOS (ID_CO_LANCAMENTOS, ID_EMPRESA, ID_FILIAL, LANCAMENTO, LOTE, DATA, VALOR) "
         "VALUES (1, ?, ?, 1, 1, '2023-05-10', 10)",
         {empresa, filial});
    ASSERT_TRUE(abre(empresa));
    ASSERT_EQ(regras.anual.quantidade(), 1);
    ASSERT_TRUE(regras.AlteraAno());
    EXPECT_FALSE(regras.GravaAno("2024", QVariant()));
    EXPECT_EQ(msgs->registros.back(),
              (Registro{IconeMensagem::Atencao, "Atenção",
                        "Esta empresa tem lançamentos nesse plano de contas e ano, não é possível a alteração."}));
    regras.anual.CancelaEdicao();

    ASSERT_TRUE(regras.IncluiAno());
    ASSERT_TRUE(regras.GravaAno("2025", QVariant()));
    ASSERT_TRUE(regras.Gravar());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS_ANUAL WHERE ID_EMPRESA = ? AND ANO = 2025 AND ID_FILIAL = -1",
                    {empresa}),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS_ANUAL WHERE ID_EMPRESA = ? AND ANO = 2023", {empresa}), 1);
}

TEST_F(Empresa, SemMatrizRecebeOEstabelecimentoDeMenorCodigo) {
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (950, ?, 0, 'PRIMEIRA', 1, '11.222.333/0001-81')",
         {empresa});
    exec("UPDATE EMPRESAS SET ID_EMPRESA_MATRIZ = NULL WHERE ID_EMPRESA = ?", {empresa});
    ASSERT_TRUE(abre(empresa));
    ASSERT_EQ(regras.estabelecimentos().size(), 2u);
    EXPECT_EQ(regras.estabelecimentos().front().id, 950);
    EXPECT_EQ(dados.estado(), EstadoRegistro::Consultando);
    EXPECT_EQ(conta("SELECT ID_EMPRESA_MATRIZ FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 950);
}

TEST_F(Empresa, ExclusaoPerguntaQuatroVezes) {
    const int funcionario = admite();
    for (int nao = 0; nao < 4; ++nao) {
        SCOPED_TRACE(nao);
        ASSERT_TRUE(abre(empresa));
        msgs->registros.clear();
        msgs->respostas.assign(size_t(nao), true);
        msgs->respostas.push_back(false);
        EXPECT_FALSE(regras.Excluir());
        EXPECT_EQ(msgs->registros.size(), size_t(nao + 1));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 1);
    }
    EXPECT_EQ(msgs->registros.back(),
              (Registro{IconeMensagem::Pergunta, "Confirmação", "Deseja realmente excluir este registro?"}));

    msgs->respostas.assign(4, true);
    ASSERT_TRUE(regras.Excluir());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FILIAIS WHERE ID_EMPRESA = ?", {empresa}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {funcionario}), 0);
    EXPECT_EQ(vIdEmpresa, -1);
    EXPECT_EQ(vNomeEmpresa, "Nenhuma empresa selecionada");
    EXPECT_EQ(vCodEmpresa, "0");
    EXPECT_EQ(regras.Resultado(), -1);
}

TEST_F(Empresa, ExclusaoQueFalhaMostraErroEAEmpresaFica) {
    // The failure comes after the employees' histories were emptied: they
    // come back with the rollback.
    const int funcionario = admite();
    const int salarios = conta("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {funcionario});
    ASSERT_GT(salarios, 0);
    exec("CREATE EXCEPTION E_TESTE_EMPRESA 'nao pode'");
    exec("CREATE TRIGGER T_TESTE_EMPRESA FOR EMPRESAS BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_EMPRESA; END");
    ASSERT_TRUE(abre(empresa));
    msgs->respostas.assign(4, true);
    EXPECT_FALSE(regras.Excluir());
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back().titulo, "Erro");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {funcionario}), salarios);
    EXPECT_EQ(vIdEmpresa, empresa);
}

TEST_F(Empresa, ListasDeOutrasTabelas) {
    exec("INSERT INTO FO_CERTIFICADOS (ID_FO_CERTIFICADOS, DESCRICAO) VALUES (71, 'CERTIFICADO A1')");
    exec("INSERT INTO CO_GRUPOS_HISTORICOS (ID_CO_GRUPOS_HISTORICOS, DESCRICAO) VALUES (72, 'HISTORICOS PADRAO')");
    exec("INSERT INTO CO_PLANOS (ID_PLANO_CTA, NOME, MASCARA) VALUES (73, 'PLANO REFERENCIAL', '9.9.99')");
    exec("INSERT INTO FI_SIMPLES_ANEXO_18 (ID_FI_SIMPLES_ANEXO_18, DESCRICAO) VALUES (74, 'ANEXO III')");
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (950, ?, 0, 'DEPOSITO', 1, '11.222.333/0001-81')",
         {empresa});
    ASSERT_TRUE(abre(empresa));
    using L = CadEmpresa::Lista;
    const auto contem = [&](L l, const char* codigo, const char* texto) {
        for (const OpcaoCampo& o : regras.Itens(l))
            if (o.codigo == QLatin1String(codigo)) return o.texto == QString::fromUtf8(texto);
        return false;
    };
    EXPECT_TRUE(contem(L::NaturezasJuridicas, "1015", "1015 - Órgão Público do Poder Executivo Federal"));
    EXPECT_TRUE(contem(L::Certificados, "71", "CERTIFICADO A1"));
    EXPECT_TRUE(contem(L::GruposHistoricos, "72", "HISTORICOS PADRAO"));
    EXPECT_TRUE(contem(L::PlanosContas, "73", "PLANO REFERENCIAL"));
    EXPECT_TRUE(contem(L::TabelasSimples, "74", "ANEXO III"));
    // The head-office list in code order.
    const auto matriz = regras.ItensMatriz();
    ASSERT_GE(matriz.size(), 2u);
    EXPECT_EQ(matriz.front().codigo, "950");
    EXPECT_EQ(matriz.front().texto, "0 - 11.222.333/0001-81 - DEPOSITO");
}

TEST_F(Empresa, PesquisasGuardamOCodigoDigitado) {
    exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF) "
         "VALUES (12, 'CONTADOR', '111.444.777-35', 3830, 'SP')");
    struct Caso {
        const char* coluna;
        QVariant antes;
        const char* texto;
        QVariant depois;  // null: cleared
        bool muda;
    };
    const Caso casos[] = {
        {"ID_CONTABILISTA", QVariant(), "12", 12, true},
        {"ID_CONTABILISTA", 12, " 12 ", 12, false},
        {"ID_CONTABILISTA", 12, "abc", QVariant(), true},
        {"ID_RESPONSAVEL", QVariant(), "", QVariant(), false},
        {"ID_RESPONSAVEL_ESOCIAL", 5, "", QVariant(), true},
        {"ID_RESPONSAVEL_ESOCIAL", QVariant(), "8", 8, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " '" + c.texto + "'");
        exec(QStringLiteral("UPDATE EMPRESAS SET %1 = ? WHERE ID_EMPRESA = ?").arg(QLatin1String(c.coluna)),
             {c.antes, empresa});
        ASSERT_TRUE(abre(empresa));
        EXPECT_EQ(regras.SaiPesquisa(QLatin1String(c.coluna), QLatin1String(c.texto)), c.muda);
        EXPECT_EQ(dados.editando(), c.muda);
        const QVariant v = dados.valor(QLatin1String(c.coluna));
        EXPECT_EQ(v.isNull() ? QVariant() : QVariant(v.toInt()), c.depois);
        dados.CancelaEdicao();
    }
    // A typed accountant reaches the database with the save.
    exec("UPDATE EMPRESAS SET ID_CONTABILISTA = NULL WHERE ID_EMPRESA = ?", {empresa});
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.SaiPesquisa("ID_CONTABILISTA", "12"));
    ASSERT_TRUE(regras.Gravar());
    EXPECT_EQ(conta("SELECT ID_CONTABILISTA FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 12);
}

TEST_F(Empresa, BotaoDaPesquisaAbreOCadastroCertoComOCodigo) {
    ASSERT_TRUE(abre(empresa));
    auto c = regras.CadastroDaPesquisa("ID_CONTABILISTA", "");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tela, "TFrmCadContador");
    EXPECT_EQ(c->codigo, -1);
    c = regras.CadastroDaPesquisa("ID_RESPONSAVEL", "7");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tela, "TFrmCadResponsavel");
    EXPECT_EQ(c->codigo, 7);
    EXPECT_EQ(c->empresa, empresa);
    c = regras.CadastroDaPesquisa("ID_RESPONSAVEL_ESOCIAL", "3");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tela, "TFrmCadRespArquivos");
    EXPECT_EQ(c->esocial, 1);
    EXPECT_TRUE(msgs->registros.empty());
    // The eSocial responsible belongs to no company: registered before the
    // company's first save too, without a question.
    ASSERT_TRUE(regras.Incluir());
    EXPECT_TRUE(regras.CadastroDaPesquisa("ID_CONTABILISTA", "7"));
    c = regras.CadastroDaPesquisa("ID_RESPONSAVEL_ESOCIAL", "");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tela, "TFrmCadRespArquivos");
    EXPECT_EQ(c->esocial, 1);
    EXPECT_TRUE(msgs->registros.empty());
}

// The company's own responsible person before the company's first save: the
// company is saved first, after a question; "Não" keeps everything typed.
TEST_F(Empresa, ResponsavelDeEmpresaNovaGravaAEmpresaAntes) {
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Incluir());
    dados.DefineValor("NOME", "EMPRESA NOVA DO RESPONSAVEL");
    const int antes = conta("SELECT COUNT(*) FROM EMPRESAS", {});
    msgs->respostas = {false};
    EXPECT_FALSE(regras.CadastroDaPesquisa("ID_RESPONSAVEL", ""));
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_TRUE(msgs->textos()[0].contains("Gravar a empresa agora")) << msgs->textos()[0].toStdString();
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(dados.valor("NOME").toString(), "EMPRESA NOVA DO RESPONSAVEL");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS", {}), antes);

    msgs->respostas = {true};
    const auto c = regras.CadastroDaPesquisa("ID_RESPONSAVEL", "");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tela, "TFrmCadResponsavel");
    const int nova = conta("SELECT ID_EMPRESA FROM EMPRESAS WHERE NOME = 'EMPRESA NOVA DO RESPONSAVEL'", {});
    EXPECT_GT(nova, 0);
    EXPECT_EQ(c->empresa, nova);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM EMPRESAS", {}), antes + 1);
}

// One person in both roles: a company on eSocial without its eSocial
// responsible is asked, at the save that sets its responsible person,
// whether that person is the eSocial responsible too; "Sim" links the files'
// responsible with the same CPF, or a new one made from the person's data.
TEST_F(Empresa, ResponsavelDaEmpresaTambemNoESocial) {
    exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO, ENDERECO, NUMERO, "
         "FONE, EMAIL) VALUES (61, ?, 'ANA SOCIA', '526.018.159-06', 1, 'RUA A', 45, '(41) 3322-1100', 'ana@x.com')",
         {empresa});
    struct Caso {
        const char* nome;
        int esocial;           // EMP_ATIVA_ESOCIAL
        bool jaCadastrada;     // a files' responsible with the same CPF, written without punctuation
        std::vector<bool> respostas;
        size_t perguntas;
        bool liga;
    };
    const std::vector<Caso> casos = {
        {"fora do eSocial: nada se pergunta", 0, false, {}, 0, false},
        {"Não: nada muda", 1, false, {false}, 1, false},
        {"Sim: um novo com os dados da pessoa", 1, false, {true}, 1, true},
        {"Sim: a mesma pessoa já cadastrada nos arquivos", 1, true, {true}, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM FO_RESP_ARQUIVOS WHERE NOME STARTING WITH 'ANA'");
        if (c.jaCadastrada)
            exec("INSERT INTO FO_RESP_ARQUIVOS (ID_FO_RESP_ARQUIVOS, NOME, CPF, CMUCOD, ESOCIAL) "
                 "VALUES (GEN_ID(GEN_ID_FO_RESP_ARQUIVOS, 1), 'ANA DOS ARQUIVOS', '52601815906', 1, 0)");
        exec("UPDATE EMPRESAS SET EMP_ATIVA_ESOCIAL = ?, ID_RESPONSAVEL = NULL, ID_RESPONSAVEL_ESOCIAL = NULL "
             "WHERE ID_EMPRESA = ?",
             {c.esocial, empresa});
        msgs->registros.clear();
        msgs->respostas.assign(c.respostas.begin(), c.respostas.end());
        ASSERT_TRUE(abre(empresa));
        ASSERT_TRUE(regras.SaiPesquisa("ID_RESPONSAVEL", "61"));
        ASSERT_TRUE(regras.Gravar()) << (msgs->textos().empty() ? "" : msgs->textos().back().toStdString());
        ASSERT_EQ(msgs->registros.size(), c.perguntas);
        if (c.perguntas) {
            EXPECT_EQ(msgs->textos()[0], "O responsável pela empresa, ANA SOCIA, é também o responsável pelo e-Social?");
        }
        EXPECT_EQ(conta("SELECT ID_RESPONSAVEL FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 61);
        const QVariant ligado =
            escalar("SELECT ID_RESPONSAVEL_ESOCIAL FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa});
        EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_RESP_ARQUIVOS WHERE NOME STARTING WITH 'ANA'", {}),
                  c.jaCadastrada || c.liga ? 1 : 0);
        if (!c.liga) {
            EXPECT_TRUE(ligado.isNull());
            continue;
        }
        QSqlQuery r = executar(db(), "SELECT NOME, CPF, CMUCOD, LOGRADOURO, NUMERO, FONE, EMAIL, ESOCIAL "
                                     "FROM FO_RESP_ARQUIVOS WHERE ID_FO_RESP_ARQUIVOS = ?",
                               {ligado});
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(7).toInt(), 1);
        if (c.jaCadastrada) {
            EXPECT_EQ(r.value(0).toString().trimmed(), "ANA DOS ARQUIVOS");
            continue;
        }
        EXPECT_EQ(r.value(0).toString().trimmed(), "ANA SOCIA");
        EXPECT_EQ(r.value(1).toString().trimmed(), "526.018.159-06");
        EXPECT_EQ(r.value(2).toInt(), 1);
        EXPECT_EQ(r.value(3).toString().trimmed(), "RUA A");
        EXPECT_EQ(r.value(4).toString().trimmed(), "45");
        EXPECT_EQ(r.value(5).toString().trimmed(), "(41) 3322-1100");
        EXPECT_EQ(r.value(6).toString().trimmed(), "ana@x.com");
    }
    // Answered once: a later save of the company that leaves the person as
    // it was asks nothing.
    exec("UPDATE EMPRESAS SET EMP_ATIVA_ESOCIAL = 1, ID_RESPONSAVEL = 61, ID_RESPONSAVEL_ESOCIAL = NULL "
         "WHERE ID_EMPRESA = ?",
         {empresa});
    msgs->registros.clear();
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("NR_SOCIOS", 3);
    ASSERT_TRUE(regras.Gravar());
    EXPECT_TRUE(msgs->registros.empty()) << msgs->textos()[0].toStdString();
}

// ---- eSocial -------------------------------------------------------------------

TEST_F(Empresa, NovaEmpresaEstaEmTesteComOutroSoftwareDesabilitado) {
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Incluir());
    EXPECT_EQ(dados.valor("ESOCIAL_AMBIENTE").toInt(), 1);
    EXPECT_EQ(dados.valor("EMP_ATIVA_ESOCIAL").toInt(), 1);
    EXPECT_EQ(dados.valor("ESOCIAL_PREFIXO").toString(), "Zorv");
    EXPECT_TRUE(regras.esocial.ListaAmbienteHabilitada());
    EXPECT_FALSE(regras.esocial.OutroSoftwareHabilitado());
    dados.DefineValor("ESOCIAL_CLASS_TRIB", "80");
    EXPECT_TRUE(regras.esocial.IsencaoVisivel());
    dados.DefineValor("ESOCIAL_PCD_PROCESSO", "123");
    dados.DefineValor("ESOCIAL_PCD_ID", 0);
    EXPECT_FALSE(regras.esocial.ProcessoPcdEditavel());
    EXPECT_TRUE(dados.valor("ESOCIAL_PCD_PROCESSO").isNull());
}

// Each switch over seeded returns: accepted or refused with its text.
TEST_F(Empresa, GuardasDoESocial) {
    struct Caso {
        const char* nome;
        int ambiente, outro, ativo;  // as stored
        int processo;                // FO_ES_ENVIO; 0: no returns
        std::vector<const char*> aceitos;
        bool empregado;              // an active category-101 employee
        const char* coluna;
        int novo;
        const char* recusa;  // nullptr: accepted
    };
    const char* s1050 =
        "eSocial: opção não aceita, é preciso que o evento (S1050/S2200) tenha retornado sem erro no ambiente de TESTE!";
    const char* s1005t =
        "eSocial: opção não aceita, é preciso que o evento (S-1005) tenha retornado sem erro no ambiente de TESTE!";
    const Caso casos[] = {
        {"empregados so S-1005", 1, 0, 1, 1, {"S1005"}, true, "ESOCIAL_AMBIENTE", 0, s1050},
        {"empregados S-2200", 1, 0, 1, 1, {"S2200"}, true, "ESOCIAL_AMBIENTE", 0, nullptr},
        {"sem empregados sem nada", 1, 0, 1, 0, {}, false, "ESOCIAL_AMBIENTE", 0, s1005t},
        {"sem empregados S-1005", 1, 0, 1, 1, {"S1005"}, false, "ESOCIAL_AMBIENTE", 0, nullptr},
        {"oficial para teste com S-1000", 0, 0, 1, 2, {"S1000"}, false, "ESOCIAL_AMBIENTE", 1,
         "eSocial: opção não aceita, já foi informado ao eSocial a empresa no ambiente OFICIAL!"},
        {"oficial para teste sem S-1000", 0, 0, 1, 2, {"S1005"}, false, "ESOCIAL_AMBIENTE", 1, nullptr},
        {"liga outro software com S-1000", 0, 0, 1, 2, {"S1000"}, false, "ESOCIAL_OUTROSOFTWARE", 1,
         "eSocial: opção não aceita, já foi informado ao eSocial evento(S-1000) no ambiente OFICIAL!"},
        {"desliga outro software com S-1005", 0, 1, 1, 2, {"S1005"}, false, "ESOCIAL_OUTROSOFTWARE", 0,
         "eSocial: opção não aceita, já foi informado ao eSocial evento(S-1005) no ambiente OFICIAL!"},
        {"gerar desligado", 1, 0, 0, 1, {"S1005"}, true, "ESOCIAL_AMBIENTE", 0, nullptr},
        {"gerar desligado outro software", 0, 0, 0, 2, {"S1000"}, false, "ESOCIAL_OUTROSOFTWARE", 1, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM FO_ES_RET_LOTE WHERE ID_EMPRESA = ?", {empresa});
        exec("DELETE FROM FO_ES_ENVIO WHERE ID_EMPRESA = ?", {empresa});
        exec("DELETE FROM FO_FUNCIONARIOS WHERE ID_EMPRESA = ?", {empresa});
        exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = ?, ESOCIAL_OUTROSOFTWARE = ?, EMP_ATIVA_ESOCIAL = ? "
             "WHERE ID_EMPRESA = ?",
             {c.ambiente, c.outro, c.ativo, empresa});
        if (c.empregado) admite();
        for (const char* a : c.aceitos) retorno(empresa, c.processo, QLatin1String(a));
        msgs->registros.clear();
        ASSERT_TRUE(abre(empresa));
        ASSERT_TRUE(regras.Alterar());
        dados.DefineValor(c.coluna, c.novo);
        const bool ok = regras.Gravar();
        EXPECT_EQ(ok, c.recusa == nullptr);
        const int gravado = escalar(QStringLiteral("SELECT %1 FROM EMPRESAS WHERE ID_EMPRESA = ?").arg(c.coluna),
                                    {empresa})
                                .toInt();
        if (c.recusa) {
            EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", c.recusa}}));
            // The switch is back and the rest stays in edit.
            EXPECT_EQ(dados.estado(), EstadoRegistro::Alterando);
            EXPECT_EQ(dados.valor("ESOCIAL_AMBIENTE").toInt(), c.ambiente);
            EXPECT_EQ(dados.valor("ESOCIAL_OUTROSOFTWARE").toInt(), c.outro);
            EXPECT_NE(gravado, c.novo);
            dados.CancelaEdicao();
        } else {
            EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
            EXPECT_EQ(gravado, c.novo);
        }
    }
}

TEST_F(Empresa, TesteParaOficialRecusadoAindaLevaADataA16DeJulho) {
    admite();
    retorno(empresa, 1, "S1005");
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 1, EMP_ATIVA_ESOCIAL = 1, ESOCIAL_DATA_INICIAL = '2018-01-01' "
         "WHERE ID_EMPRESA = ?",
         {empresa});
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_AMBIENTE", 0);
    EXPECT_FALSE(regras.Gravar());
    EXPECT_EQ(dados.valor("ESOCIAL_AMBIENTE").toInt(), 1);  // "Teste" again
    EXPECT_EQ(dados.valor("ESOCIAL_DATA_INICIAL").toDate(), QDate(2018, 7, 16));
}

TEST_F(Empresa, TesteParaOficialAceitoRecomecaOEnvio) {
    admite();
    retorno(empresa, 1, "S2200");
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 1, EMP_ATIVA_ESOCIAL = 1, ESOCIAL_CARGA_INICIAL = 1, "
         "ESOCIAL_DATA_INICIAL = '2018-01-01' WHERE ID_EMPRESA = ?",
         {empresa});
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_AMBIENTE", 0);
    ASSERT_TRUE(regras.Gravar());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_ES_RET_LOTE WHERE ID_EMPRESA = ?", {empresa}), 0);
    EXPECT_EQ(escalar("SELECT STATUS || '/' || PROCESSO || '/' || EVENTO FROM FO_ES_ENVIO WHERE ID_EMPRESA = ?",
                      {empresa})
                  .toString(),
              "ST/2/S0000");
    EXPECT_EQ(conta("SELECT ESOCIAL_CARGA_INICIAL FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 0);
    EXPECT_EQ(escalar("SELECT ESOCIAL_DATA_INICIAL FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).toDate(),
              QDate(2018, 7, 16));
    // The screen shows what was stored.
    EXPECT_EQ(dados.valor("ESOCIAL_CARGA_INICIAL").toInt(), 0);
}

TEST_F(Empresa, OutroSoftwareLigadoGravaUmS1000SinteticoUmaVez) {
    retorno(empresa, 2, "S1005");
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 0, ESOCIAL_OUTROSOFTWARE = 0, EMP_ATIVA_ESOCIAL = 1 "
         "WHERE ID_EMPRESA = ?",
         {empresa});
    ASSERT_TRUE(abre(empresa));
    EXPECT_TRUE(regras.esocial.OutroSoftwareHabilitado());
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_OUTROSOFTWARE", 1);
    ASSERT_TRUE(regras.Gravar());
    const QString sql = QStringLiteral(
        "SELECT L.ID_FO_ES_RET_LOTE, L.ID_FILIAL, L.COD_RESPOSTA, L.DESC_RESPOSTA, R.ID_EVENTO, R.TABELA, R.CAMPO, "
        "R.ID_CAMPO, R.ID_ITEM, R.STATUS, R.CODIGO, R.DESCRICAO, R.COD_OCORRENCIA, R.DESC_OCORRENCIA, R.SEQUENCIA, "
        "R.CLASSE, R.ID_LOG, R.DH_RECEPCAO, L.DH_RECEPCAO FROM FO_ES_RET_LOTE L JOIN FO_ES_RET_LOTE_RETORNO R ON "
        "R.ID_FO_ES_RET_LOTE = L.ID_FO_ES_RET_LOTE WHERE L.ID_EMPRESA = ? AND R.CLASSE = 'S1000'");
    QSqlQuery q = executar(db(), sql, {empresa});
    ASSERT_TRUE(q.next());
    const int lote = q.value(0).toInt();
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toInt(), 201);
    EXPECT_EQ(q.value(3).toString(), "Enviado por outro software");
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("ID%1").arg(lote));
    EXPECT_EQ(q.value(5).toString(), "EMPRESAS");
    EXPECT_EQ(q.value(6).toString(), "ID_EMPRESA");
    EXPECT_EQ(q.value(7).toInt(), empresa);
    EXPECT_EQ(q.value(8).toInt(), empresa);
    EXPECT_EQ(q.value(9).toString(), "OK");
    EXPECT_EQ(q.value(10).toInt(), 201);
    EXPECT_EQ(q.value(11).toString(), "Sucesso.");
    EXPECT_EQ(q.value(12).toInt(), 0);
    EXPECT_EQ(q.value(13).toString(), "");
    EXPECT_EQ(q.value(14).toInt(), 1);
    EXPECT_EQ(q.value(15).toString(), "S1000");
    EXPECT_EQ(q.value(16).toInt(), 0);
    EXPECT_FALSE(q.value(17).isNull());
    EXPECT_FALSE(q.value(18).isNull());
    EXPECT_FALSE(q.next());
    // A second save changes nothing.
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("NOME", "DE NOVO");
    ASSERT_TRUE(regras.Gravar());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_ES_RET_LOTE WHERE ID_EMPRESA = ?", {empresa}), 2);
}

TEST_F(Empresa, OutroSoftwareDesligadoTiraAEmpresaDoESocial) {
    retorno(empresa, 2, "S1000");
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 0, ESOCIAL_OUTROSOFTWARE = 1, EMP_ATIVA_ESOCIAL = 1 "
         "WHERE ID_EMPRESA = ?",
         {empresa});
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_OUTROSOFTWARE", 0);
    ASSERT_TRUE(regras.Gravar());
    EXPECT_EQ(conta("SELECT EMP_ATIVA_ESOCIAL FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 0);
    EXPECT_EQ(dados.valor("EMP_ATIVA_ESOCIAL").toInt(), 0);
    EXPECT_EQ(escalar("SELECT STATUS || '/' || PROCESSO FROM FO_ES_ENVIO WHERE ID_EMPRESA = ?", {empresa}).toString(),
              "ST/1");
}

TEST_F(Empresa, PassoDeAplicacaoQueFalhaDesfazTudo) {
    retorno(empresa, 2, "S1005");
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 0, ESOCIAL_OUTROSOFTWARE = 0, EMP_ATIVA_ESOCIAL = 1 "
         "WHERE ID_EMPRESA = ?",
         {empresa});
    exec("CREATE EXCEPTION E_TESTE_RETORNO 'falhou'");
    exec("CREATE TRIGGER T_TESTE_RETORNO FOR FO_ES_RET_LOTE_RETORNO BEFORE INSERT AS BEGIN "
         "IF (NEW.CLASSE = 'S1000') THEN EXCEPTION E_TESTE_RETORNO; END");
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_OUTROSOFTWARE", 1);
    dados.DefineValor("NOME", "NAO FICA");
    EXPECT_FALSE(regras.Gravar());
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back().titulo, "Erro");
    EXPECT_EQ(dados.estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(escalar("SELECT NOME FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}).toString(), "EMPRESA DO TESTE");
    EXPECT_EQ(conta("SELECT ESOCIAL_OUTROSOFTWARE FROM EMPRESAS WHERE ID_EMPRESA = ?", {empresa}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FO_ES_RET_LOTE WHERE ID_EMPRESA = ?", {empresa}), 1);
}

TEST_F(Empresa, TrocaDeAmbientePausaAsPassagensAntesDaTransacaoERetomaSempre) {
    retorno(empresa, 1, "S1005");
    retorno(empresa, 1, "S2200");
    exec("UPDATE EMPRESAS SET ESOCIAL_AMBIENTE = 1, EMP_ATIVA_ESOCIAL = 1 WHERE ID_EMPRESA = ?", {empresa});
    const QString sqlLotes = QStringLiteral("SELECT COUNT(*) FROM FO_ES_RET_LOTE WHERE ID_EMPRESA = ?");
    // The scheduler as the main window hands it over.
    int pausas = 0, retomadas = 0, lotesNaPausa = -1;
    bool parou = true;
    teste::AgendaFalsa g;
    g.aoPausar = [&](int limiteMs) {
        ++pausas;
        EXPECT_EQ(limiteMs, 30000);
        lotesNaPausa = conta(sqlLotes, {empresa});
        return parou;
    };
    g.aoRetomar = [&] { ++retomadas; };

    // Another field only: no pause.
    ASSERT_TRUE(abre(empresa));
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("NOME", "SO O NOME");
    ASSERT_TRUE(regras.Gravar());
    EXPECT_EQ(pausas, 0);

    // A pass that outlives the wait: nothing saved, the clerk told, the
    // passes resumed, the row still in edit.
    parou = false;
    ASSERT_TRUE(regras.Alterar());
    dados.DefineValor("ESOCIAL_AMBIENTE", 0);
    EXPECT_FALSE(regras.Gravar());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso",
                                      "O envio do e-Social está em andamento; tente novamente em alguns instantes."}}));
    EXPECT_EQ(msgs->aguardes, std::vector<QString>{"Aguarde..."});
    EXPECT_EQ(std::pair(pausas, retomadas), std::pair(1, 1));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Alterando);
    EXPECT_EQ(conta(sqlLotes, {empresa}), 2);

    // Paused, but the save fails: resumed all the same.
    parou = true;
    exec("CREATE EXCEPTION E_TESTE_LOTE 'falhou'");
    exec("CREATE TRIGGER T_TESTE_LOTE FOR FO_ES_RET_LOTE BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_LOTE; END");
    msgs->registros.clear();
    EXPECT_FALSE(regras.Gravar());
    EXPECT_EQ(std::pair(pausas, retomadas), std::pair(2, 2));
    exec("DROP TRIGGER T_TESTE_LOTE");

    // Paused before the transaction: the batches were still there.
    msgs->registros.clear();
    ASSERT_TRUE(regras.Gravar()) << (msgs->textos().empty() ? "" : msgs->textos().back().toStdString());
    EXPECT_EQ(std::pair(pausas, retomadas), std::pair(3, 3));
    EXPECT_EQ(lotesNaPausa, 2);
    EXPECT_EQ(conta(sqlLotes, {empresa}), 0);
}

}  // namespace
