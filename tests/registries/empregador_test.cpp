// Employer-side registries: responsible persons, accountants and file
// responsibles with the postal-code fill (a fake service), tax lotations
// with the FPAS look-up, and banks with their agencies; keys from their
// generators, the company set, and every message of their rules.
#include "apoio_registros.h"

#include "cad_banco_agencia.h"
#include "cad_lotacoes_trib.h"
#include "cad_responsaveis.h"
#include "contexto.h"
#include "db_check_doc_edit.h"
#include "frm_cad_banco_agencia.h"
#include "frm_cad_lotacoes_trib.h"
#include "frm_cad_responsaveis.h"
#include "frm_consulta_fpas.h"
#include "frm_pesq_padrao.h"
#include "localizador.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "teste_widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class Empregador : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        EnderecoCep paulista{"Avenida", "Paulista", "lado ímpar", "Bela Vista", "São Paulo", "SP", "01310100"};
        EnderecoCep bomJesus{"Rua", "das Flores", "", "Centro", "BOM JESUS", "PI", "64900000"};
        cep.enderecos["01310100"] = {paulista};
        cep.enderecos["64900000"] = {bomJesus};
    }

    ServicoCepFixo cep;
};

TEST_F(Empregador, ResponsavelSemCpfERecusadoEComCpfFicaNaEmpresa) {
    CadResponsavel r(&dados);
    r.pEmpresa = empresa;
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("NOME", "MARIA DA SILVA");
    dados.DefineValor("COD_MUNICIPIO", 3830);
    for (const char* cpf : {"", "   .   .   -  "}) {
        SCOPED_TRACE(cpf);
        msgs->registros.clear();
        dados.DefineValor("CPF", QLatin1String(cpf));
        EXPECT_FALSE(dados.Gravar());
        EXPECT_EQ(msgs->registros,
                  (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "O preenchimento do CPF é obrigatório!"}}));
        EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RESPONSAVEIS_SOCIOS WHERE NOME = 'MARIA DA SILVA'").toInt(), 0);

    msgs->registros.clear();
    const int codigo = proximo("GEN_ID_RESPONSAVEL");
    dados.DefineValor("CPF", "529.982.247-25");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(dados.valor("ID_RESPONSAVEL").toInt(), codigo);
    EXPECT_EQ(escalar("SELECT ID_EMPRESA FROM RESPONSAVEIS_SOCIOS WHERE ID_RESPONSAVEL = ?", {codigo}).toInt(), empresa);

    // The search lists the working company's persons only.
    exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO) "
         "VALUES (900, ?, 'DE OUTRA', '1', 3830)",
         {outra});
    EXPECT_EQ(busca(DeclaracaoResponsavel(), r), QStringList{"MARIA DA SILVA"});
}

TEST_F(Empregador, CepPreencheOEnderecoEOMunicipioDoEstado) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<CadPessoaEndereco>(ControladorRegistro*)> cria;
        const char* logradouro;
        const char* municipio;
        const char* complemento;  // nullptr: the screen keeps none
    };
    const std::vector<Caso> casos = {
        {"responsável", [](ControladorRegistro* c) { return std::make_unique<CadResponsavel>(c); }, "ENDERECO",
         "COD_MUNICIPIO", nullptr},
        {"contador", [](ControladorRegistro* c) { return std::make_unique<CadContador>(c); }, "ENDERECO",
         "COD_MUNICIPIO", "lado ímpar"},
        {"arquivos", [](ControladorRegistro* c) { return std::make_unique<CadRespArquivos>(c); }, "LOGRADOURO",
         "CMUCOD", "lado ímpar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ControladorRegistro d;
        d.DefineConexao(db());
        auto r = c.cria(&d);
        r->Configura();
        ASSERT_TRUE(r->Abre());
        ASSERT_TRUE(d.Incluir());
        d.DefineValor("CEP", "01310100");
        ASSERT_TRUE(r->BuscaCep(cep));
        EXPECT_EQ(d.valor(c.logradouro).toString(), "Avenida Paulista");
        EXPECT_EQ(d.valor("BAIRRO").toString(), "Bela Vista");
        EXPECT_EQ(d.texto("UF").trimmed(), "SP");
        EXPECT_EQ(d.texto("CEP").trimmed(), "01310-100");
        EXPECT_EQ(d.valor(c.municipio).toInt(), 3830);
        EXPECT_EQ(r->NomeDoMunicipio(), "São Paulo");
        if (c.complemento) EXPECT_EQ(d.valor("COMPLEMENTO").toString(), QString::fromUtf8(c.complemento));
        else EXPECT_TRUE(d.valor("COMPLEMENTO").isNull());

        // A town named in several states is taken from the address's state
        // (Bom Jesus, PI), whatever the case of its name.
        d.DefineValor("CEP", "64900-000");
        ASSERT_TRUE(r->BuscaCep(cep));
        EXPECT_EQ(d.valor(c.municipio).toInt(), 698);

        // Unknown CEP: the notice and the record as it was; a failing
        // service: the record as it was and the reason.
        d.DefineValor("CEP", "99999-999");
        EXPECT_FALSE(r->BuscaCep(cep));
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Endereço não encontrado."}}));
        EXPECT_EQ(d.valor(c.municipio).toInt(), 698);
        EXPECT_EQ(d.texto("CEP").trimmed(), "99999-999");
        msgs->registros.clear();
        cep.falha = true;
        d.DefineValor("CEP", "01310-100");
        EXPECT_FALSE(r->BuscaCep(cep));
        EXPECT_EQ(msgs->registros,
                  (std::vector<Registro>{{IconeMensagem::Erro, "Erro",
                                          "Não foi possível consultar o CEP: Serviço de CEP indisponível."}}));
        msgs->registros.clear();
        EXPECT_EQ(d.valor(c.municipio).toInt(), 698);
        cep.falha = false;

        // The municipality button asks for the state first.
        d.DefineValor("UF", "");
        EXPECT_FALSE(r->MunicipiosDoEstado().has_value());
        EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Atencao, "Atenção", "Informe o estado"}}));
        msgs->registros.clear();
        d.DefineValor("UF", "RS");
        const auto lista = r->MunicipiosDoEstado();
        ASSERT_TRUE(lista.has_value());
        EXPECT_GT(lista->size(), 400u);
        ASSERT_TRUE(r->EscolheMunicipio(4655));
        EXPECT_EQ(d.valor(c.municipio).toInt(), 4655);
        d.CancelaEdicao();
    }
}

TEST_F(Empregador, ResponsavelDeArquivoESocialSoComCpf) {
    CadRespArquivos r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(dados.Incluir());
    for (const char* c : {"RAIS", "SEFIP", "DIRF", "ESOCIAL"}) EXPECT_EQ(dados.valor(c).toInt(), 1) << c;
    dados.DefineValor("NOME", "ESCRITORIO CONTABIL");
    dados.DefineValor("TIPO_INSCRICAO", 1);
    dados.DefineValor("CPF", "11.222.333/0001-81");
    dados.DefineValor("CMUCOD", 3830);
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros, (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso",
                                                       "Para o E-Social só é aceito o C.P.F. do responsável"}}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_RESP_ARQUIVOS WHERE NOME = 'ESCRITORIO CONTABIL'").toInt(), 0);

    msgs->registros.clear();
    dados.DefineValor("ESOCIAL", 0);
    const int codigo = proximo("GEN_ID_FO_RESP_ARQUIVOS");
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(msgs->registros.empty());
    EXPECT_EQ(escalar("SELECT CPF FROM FO_RESP_ARQUIVOS WHERE ID_FO_RESP_ARQUIVOS = ?", {codigo}).toString(),
              "11.222.333/0001-81");

    // A person with a CPF may answer for the eSocial file.
    ASSERT_TRUE(dados.Incluir());
    dados.DefineValor("NOME", "JOAO");
    dados.DefineValor("CPF", "529.982.247-25");
    dados.DefineValor("CMUCOD", 3830);
    ASSERT_TRUE(dados.Gravar());
    EXPECT_TRUE(msgs->registros.empty());

    // Opened on the eSocial persons only, a search still reaches the others.
    dados.DefineParametro("pid_fo_resp_arquivos", codigo);
    dados.DefineParametro("pSocial", 1);
    ASSERT_TRUE(r.Abre());
    EXPECT_EQ(dados.quantidade(), 0);
    ASSERT_TRUE(r.AplicaLocalizar(codigo));
    EXPECT_EQ(dados.quantidade(), 1);

    // The number is a CNPJ, CEI or CPF as "Tipo de cadastro" says.
    const DocumentoCampo& doc = DeclaracaoRespArquivos().campo("CPF")->documento;
    EXPECT_EQ(doc.modoDoTipo(1), moCGC);
    EXPECT_EQ(doc.modoDoTipo(2), moCEI);
    EXPECT_EQ(doc.modoDoTipo(3), moCPF);
    EXPECT_EQ(doc.modoDoTipo(QVariant()), moCPF);
}

TEST_F(Empregador, LotacaoMostraATomadoraSoNosTiposQueATem) {
    for (int tipo : {1, 10, 21, 24, 90, 91}) EXPECT_FALSE(CadLotacoesTrib::MostraTomadora(tipo)) << tipo;
    for (int tipo : {2, 3, 4, 5, 9}) EXPECT_TRUE(CadLotacoesTrib::MostraTomadora(tipo)) << tipo;

    TFrmCadLotacoesTrib f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.show();
    QCoreApplication::processEvents();
    ASSERT_GT(f.cbTipoLotacao->count(), 10);
    EXPECT_TRUE(f.cbTipoLotacao->itemText(0).startsWith("1 - "));
    const int codigo = proximo("GEN_ID_FO_CAD");
    f.BtIncluir->click();
    f.cdsDados->DefineValor("DESCRICAO", "OBRA CENTRO");
    f.cdsDados->DefineValor("TIPO_LOTACAO", 1);
    EXPECT_FALSE(f.grpTomadora->isVisibleTo(&f));
    f.cdsDados->DefineValor("TIPO_LOTACAO", 2);
    EXPECT_TRUE(f.grpTomadora->isVisibleTo(&f));
    EXPECT_EQ(f.cbTipoLotacao->currentData().toString(), "2");
    ASSERT_TRUE(f.cdsDados->Gravar());
    EXPECT_EQ(f.cdsDados->valor("ID_LOTACAO_TRIBUTARIA").toInt(), codigo);
    EXPECT_EQ(escalar("SELECT ID_EMPRESA FROM FO_LOTACAO_TRIBUTARIA WHERE ID_LOTACAO_TRIBUTARIA = ?", {codigo}).toInt(),
              empresa);
    EXPECT_TRUE(msgs->registros.empty());
    f.close();
}

// The inscription numbers of the lotation are document-check edits whose kind
// follows their type: an invalid number is refused with its kind's message
// and neither written nor saved; a valid one is saved with the mask.
TEST_F(Empregador, InscricaoDaLotacaoSegueOTipoERecusaNumeroInvalido) {
    exec("INSERT INTO FO_LOTACAO_TRIBUTARIA (ID_LOTACAO_TRIBUTARIA, DESCRICAO, ID_EMPRESA, TIPO_LOTACAO, "
         "TP_INSC_CONTRAT, NR_INSC_CONTRAT, TP_INSC_PROP, NR_INSC_PROP) "
         "VALUES (901, 'OBRA CENTRO', ?, 2, 2, '111.444.777-35', 1, '11.222.333/0001-81')",
         {empresa});
    TFrmCadLotacoesTrib f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pCodigo = 901;
    f.show();
    QCoreApplication::processEvents();
    auto* contratante = qobject_cast<TDBCheckDocEdit*>(f.editor("NR_INSC_CONTRAT"));
    auto* proprietario = qobject_cast<TDBCheckDocEdit*>(f.editor("NR_INSC_PROP"));
    ASSERT_TRUE(contratante && proprietario);
    ASSERT_TRUE(f.cdsDados->temRegistro());
    // A saved row shows each number in its own kind's mask.
    EXPECT_EQ(contratante->Mode(), moCPF);
    EXPECT_EQ(contratante->text(), "111.444.777-35");
    EXPECT_EQ(proprietario->Mode(), moCGC);
    EXPECT_EQ(proprietario->text(), "11.222.333/0001-81");

    const auto digita = [&](TDBCheckDocEdit* e, const char* texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(texto));
    };
    const auto salvo = [&] {
        return escalar("SELECT NR_INSC_CONTRAT FROM FO_LOTACAO_TRIBUTARIA WHERE ID_LOTACAO_TRIBUTARIA = 901").toString();
    };
    struct Caso {
        const char* tipo;
        TCheckDocMode modo;
        const char* invalido;
        const char* mensagem;
        const char* valido;
        const char* gravado;
    } casos[] = {
        // 11.222.333/0001-81: 102 mod 11 = 3 -> 8; 120 mod 11 = 10 -> 1.
        {"1", moCGC, "11222333000182", "CNPJ inválido", "11222333000181", "11.222.333/0001-81"},
        // 529.982.247-25: 295 mod 11 = 9 -> 2; 347 mod 11 = 6 -> 5.
        {"2", moCPF, "52998224726", "CPF inválido", "52998224725", "529.982.247-25"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const QString antes = salvo();
        ASSERT_TRUE(f.cdsDados->Edita());
        f.cdsDados->DefineValor("TP_INSC_CONTRAT", QString::fromLatin1(c.tipo));
        EXPECT_EQ(contratante->Mode(), c.modo);
        msgs->registros.clear();
        digita(contratante, c.invalido);
        f.BtGravar->click();
        EXPECT_EQ(msgs->registros,
                  (std::vector<Registro>{{IconeMensagem::Atencao, QStringLiteral("Atenção"),
                                          QString::fromUtf8(c.mensagem) +
                                              QStringLiteral(": confira o número e os dígitos verificadores.")}}));
        EXPECT_TRUE(f.cdsDados->editando());
        EXPECT_EQ(salvo(), antes);

        msgs->registros.clear();
        digita(contratante, c.valido);
        f.BtGravar->click();
        EXPECT_TRUE(msgs->registros.empty());
        EXPECT_FALSE(f.cdsDados->editando());
        EXPECT_EQ(salvo(), QString::fromLatin1(c.gravado));
    }
    f.close();
}

// The accountant's municipality shows by name; its internal code is not an
// editor on the screen.
TEST_F(Empregador, ContadorMostraOMunicipioPeloNome) {
    zorv::teste::garanteAplicacaoWidgets();
    exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF) "
         "VALUES (7, 'JOANA', '111.444.777-35', 3830, 'SP')");
    TFrmCadContador t;
    t.cdsDados->DefineConexao(db());
    t.pContador = 7;
    t.show();
    ASSERT_TRUE(t.dadosAbertos());
    EXPECT_EQ(t.lblMunicipio->text(), "São Paulo");
    ASSERT_TRUE(t.editor("COD_MUNICIPIO"));
    EXPECT_FALSE(t.editor("COD_MUNICIPIO")->isVisibleTo(&t));
    for (QLineEdit* e : t.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&t)) { EXPECT_NE(e->text(), "3830") << e->objectName().toStdString(); }
}

// The FPAS dialog shows one line per code, every row within the grid, and
// opens on the code typed on the calling screen (or the first that starts
// with it).
TEST_F(Empregador, ConsultaFpasLinhasCabemEPosicionaNoCodigoDigitado) {
    zorv::teste::garanteAplicacaoWidgets();
    struct Caso {
        const char* digitado;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"515", "515"}, Caso{"57", "574"}, Caso{"", nullptr}}) {
        SCOPED_TRACE(c.digitado);
        TFrmConsultaFpas d;
        ASSERT_TRUE(d.Prepara(db(), c.digitado));
        d.show();
        QApplication::processEvents();
        const QString atual = d.consulta.fpas.valor("CTECFP").toString().trimmed();
        if (c.esperado) {
            EXPECT_EQ(atual, c.esperado);
            EXPECT_EQ(d.grdFpas->currentIndex().row(), d.consulta.fpas.linhaAtual());
            EXPECT_TRUE(d.grdFpas->viewport()->rect().contains(d.grdFpas->visualRect(d.grdFpas->currentIndex())));
        } else {
            EXPECT_EQ(d.consulta.fpas.linhaAtual(), 0);
        }
        const int normal = d.grdFpas->verticalHeader()->defaultSectionSize();
        for (int i = 0; i < d.consulta.fpas.quantidade(); ++i) ASSERT_EQ(d.grdFpas->rowHeight(i), normal) << i;
        EXPECT_LT(normal, d.grdFpas->viewport()->height() / 4);
    }
}

TEST_F(Empregador, ConsultaFpasExigeOTerceiroQuandoHaEDevolveOsPercentuais) {
    exec("UPDATE CODIGO_TERCEIROS_INSS SET CTEPFP = 20 WHERE CTECFP = '515' AND CTECOD = '0115'");
    exec("INSERT INTO CODIGO_FPAS (CTECFP, DESCRICAO) VALUES ('999', 'SEM TERCEIROS')");
    ConsultaFpas c;
    c.DefineConexao(db());
    ASSERT_TRUE(c.Abre());

    ASSERT_TRUE(c.fpas.Localiza({{"CTECFP", "515"}}));
    ASSERT_GT(c.terceiros.quantidade(), 0);
    EXPECT_FALSE(c.EscolheFpas().has_value());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Informação", "Selecione o código de terceiros"}}));
    ASSERT_TRUE(c.terceiros.Localiza({{"CTECOD", "0115"}}));
    const auto t = c.EscolheTerceiros();
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->fpas, "515");
    EXPECT_EQ(t->terceiros, "0115");
    EXPECT_EQ(t->percTerceiros, Moeda::deCentavos(580));
    EXPECT_EQ(t->percFpas, Moeda::deCentavos(2000));

    ASSERT_TRUE(c.fpas.Localiza({{"CTECFP", "999"}}));
    EXPECT_EQ(c.terceiros.quantidade(), 0);
    const auto s = c.EscolheFpas();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->fpas, "999");
    EXPECT_TRUE(s->terceiros.isEmpty());
    EXPECT_EQ(s->percFpas, Moeda{});

    // An FPAS edited in the grid is in the table at once.
    ASSERT_TRUE(c.fpas.Edita());
    c.fpas.DefineValor("DESCRICAO", "SEM TERCEIROS - REVISTO");
    ASSERT_TRUE(c.fpas.Posta());
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM CODIGO_FPAS WHERE CTECFP = '999'").toString(), "SEM TERCEIROS - REVISTO");

    // The choice goes to the lotation.
    CadLotacoesTrib r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(dados.Incluir());
    ASSERT_TRUE(r.AplicaFpas(*t));
    EXPECT_EQ(dados.valor("COD_FPAS").toString(), "515");
    EXPECT_EQ(dados.valor("COD_TERCEIROS").toString(), "0115");
    EXPECT_EQ(dados.moeda("PERC_TERCEIROS"), Moeda::deCentavos(580));
    EXPECT_EQ(dados.moeda("PERC_FPAS"), Moeda::deCentavos(2000));
}

// The shipped third parties' rows know no employer's rate (CTEPFP null):
// choosing one fills the codes and the third parties' rate and keeps the
// employer's 20,00 already typed; an FPAS alone keeps it too.
TEST_F(Empregador, ConsultaFpasNaoApagaPercentualQueATabelaNaoTem) {
    ASSERT_EQ(escalar("SELECT COUNT(*) FROM CODIGO_TERCEIROS_INSS WHERE CTECFP = '515' AND CTECOD = '0115' "
                      "AND CTEPFP IS NULL").toInt(), 1);
    exec("INSERT INTO CODIGO_FPAS (CTECFP, DESCRICAO) VALUES ('999', 'SEM TERCEIROS')");
    ConsultaFpas c;
    c.DefineConexao(db());
    ASSERT_TRUE(c.Abre());
    ASSERT_TRUE(c.fpas.Localiza({{"CTECFP", "515"}}));
    ASSERT_TRUE(c.terceiros.Localiza({{"CTECOD", "0115"}}));
    const auto t = c.EscolheTerceiros();
    ASSERT_TRUE(t.has_value());
    EXPECT_FALSE(t->temPercFpas);
    ASSERT_TRUE(c.fpas.Localiza({{"CTECFP", "999"}}));
    const auto s = c.EscolheFpas();
    ASSERT_TRUE(s.has_value());

    CadLotacoesTrib r(&dados);
    r.Configura();
    ASSERT_TRUE(r.Abre());
    ASSERT_TRUE(dados.Incluir());
    dados.DefineMoeda("PERC_FPAS", Moeda::deCentavos(2000));
    ASSERT_TRUE(r.AplicaFpas(*t));
    EXPECT_EQ(dados.valor("COD_TERCEIROS").toString(), "0115");
    EXPECT_EQ(dados.moeda("PERC_TERCEIROS"), Moeda::deCentavos(580));
    EXPECT_EQ(dados.moeda("PERC_FPAS"), Moeda::deCentavos(2000));
    ASSERT_TRUE(r.AplicaFpas(*s));
    EXPECT_EQ(dados.valor("COD_FPAS").toString(), "999");
    EXPECT_EQ(dados.moeda("PERC_FPAS"), Moeda::deCentavos(2000));
    dados.CancelaEdicao();
}

// The banks' search shows each bank's clearing (COMPE) number, so that a
// click on its title and "260" find the bank; the names show without the
// stray quote two of the Central Bank's names carry in the shipped list.
TEST_F(Empregador, BuscaDeBancosPeloNumeroCompeESemAspas) {
    Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = DeclaracaoBancoAgencia().busca.sql;
    l.vTitulos = DeclaracaoBancoAgencia().busca.titulos;
    l.vCampo = DeclaracaoBancoAgencia().busca.campo;
    ASSERT_TRUE(l.Abrir()) << l.erro().toStdString();
    const int compe = l.indiceColuna("COMPE");
    const int nome = l.indiceColuna("BANCO");
    ASSERT_GE(compe, 0);
    ASSERT_GE(nome, 0);
    for (int i = 0; i < l.linhas(); ++i)
        EXPECT_FALSE(l.valor(i, nome).toString().contains(QLatin1Char('"'))) << l.valor(i, nome).toString().toStdString();
    l.ClicaTitulo(compe);
    l.Digita("260");
    ASSERT_GE(l.linhas(), 1);
    EXPECT_EQ(l.valor(0, compe).toString(), "260");
    EXPECT_EQ(l.valor(0, nome).toString(), "Nu Pagamentos S.A.");
}

TEST_F(Empregador, BancoComAgenciasEmMaiusculasELayoutDoCheque) {
    TFrmCadBancoAgencia f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.show();
    QCoreApplication::processEvents();
    const int banco = proximo("GEN_BANCOD");
    const int agencia = proximo("GEN_AGECOD");
    f.BtIncluir->click();
    f.cdsDados->DefineValor("BANNOM", "BANCO DO POVO");
    f.cdsDados->DefineValor("LIN_VALOR", 12);
    f.cdsDados->DefineValor("COL_VALOR", 140);
    f.cdsDados->DefineValor("ALTURA_CHEQUE", 76);
    ASSERT_TRUE(f.cdsDados->Gravar());
    ASSERT_TRUE(f.regras.acoesAgencias.Incluir());
    f.regras.agencias.DefineValor("AGENOM", "centro são joão");
    f.regras.agencias.DefineValor("AGENUM", "0123x");
    f.regras.agencias.DefineValor("AGECID", "curitiba");
    f.regras.agencias.DefineValor("AGEEST", "pr");
    ASSERT_TRUE(f.regras.acoesAgencias.Gravar());
    EXPECT_TRUE(msgs->registros.empty());

    QSqlQuery q = executar(db(), "SELECT BANCOD, AGENOM, AGENUM, AGECID, AGEEST FROM FO_AGENCIAS WHERE AGECOD = ?",
                           {agencia});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), banco);
    EXPECT_EQ(q.value(1).toString(), "CENTRO SÃO JOÃO");
    EXPECT_EQ(q.value(2).toString(), "0123X");
    EXPECT_EQ(q.value(3).toString(), "CURITIBA");
    EXPECT_EQ(q.value(4).toString().trimmed(), "PR");
    EXPECT_EQ(escalar("SELECT LIN_VALOR * 1000 + COL_VALOR FROM FO_BANCOS WHERE BANCOD = ?", {banco}).toInt(), 12140);

    // Closing hands the bank back to the caller.
    f.close();
    EXPECT_EQ(f.pCodigo, banco);
}

}  // namespace

namespace {

// The look-up frame's registry button and F4 open the registry it names
// through the program's screen opener, with the working company.
TEST(PesquisaCadastro, F4EOBotaoAbremATelaDoCadastro) {
    zorv::teste::garanteAplicacaoWidgets();
    QStringList abertas;
    RegistroTelas::Registra(QStringLiteral("TFrmCadBancoAgencia"), [&](const ContextoTela& c) {
        abertas << c.tela + QLatin1Char('/') + QString::number(c.p.empresa);
        return 0;
    });
    TFrmPesqPadrao f;
    f.logica.sessao.empresa = 7;
    f.SBCadastro->click();  // no registry named: left to the owner
    EXPECT_TRUE(abertas.isEmpty());
    f.telaCadastro = QStringLiteral("TFrmCadBancoAgencia");
    f.SBCadastro->click();
    QTest::keyClick(f.edtPesquisa, Qt::Key_F4);
    EXPECT_EQ(abertas, (QStringList{"TFrmCadBancoAgencia/7", "TFrmCadBancoAgencia/7"}));
    RegistroTelas::Remove(QStringLiteral("TFrmCadBancoAgencia"));
}

}  // namespace
