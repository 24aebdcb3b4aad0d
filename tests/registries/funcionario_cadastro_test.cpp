// The employee registry: registration numbers, a new employee's defaults and
// save, the history rows of a new employee given up, the field rules, the
// navigation list and the searches, the month boxes after a history dialog,
// and the screen opened on an employee.
#include "apoio_registros.h"

#include "banco.h"
#include "cad_funcionario.h"
#include "frm_cad_funcionario.h"
#include "frame_telefone.h"
#include "frm_pesq_padrao.h"
#include "registro_telas.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTabWidget>

using namespace zorv;
using zorv::teste::FixtureRegistros;

namespace {

class CadastroFuncionario : public FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (?, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
             {outraFilial, empresa});
        dados.sessao.filial = filial;
        dados.sessao.movimento = QDate(2024, 5, 1);
        regras = std::make_unique<CadFuncionario>(&dados);
        regras->Configura();
        regras->pEmpresa = empresa;
        regras->pFilial = filial;
        regras->pAno = 2024;
        regras->pMes = 5;
        // The dialogs record how they were called; none is shown.
        for (const QString& tela : kDialogos)
            RegistroTelas::Registra(tela, [this](const ContextoTela& c) {
                chamadas.push_back({c.tela, c.p.codigo, c.extras, c.sessao});
                if (aoAbrir) aoAbrir(c.tela, c.p);
                return 0;
            });
    }
    void TearDown() override {
        for (const QString& tela : kDialogos) RegistroTelas::Remove(tela);
        regras.reset();
        FixtureRegistros::TearDown();
    }
    inline static const QStringList kDialogos = {"TFrmSalarios", "TFrmFuncoes", "TFrmDepartamentos", "TFrmHorarioGrade",
                                                 "TFrmAfastamentos"};
    void rescisao(int f, QDate afastamento) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, COMPLEMENTAR, DT_MOVIMENTO, "
             "ARTIGO_479_481) VALUES (?, GEN_ID(GEN_ID_FO_RESCISAO, 1), 2, ?, ?, ?, ?, 0, 30, 0, 0, ?, 0)",
             {f, afastamento, afastamento.addDays(-30), afastamento.addDays(10), afastamento.addDays(30),
              QDate(afastamento.year(), afastamento.month(), 1)});
    }
    void salario(int f, QDate data, const char* valor) {
        exec(QStringLiteral("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) VALUES "
                            "(GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, ?, %1)").arg(QLatin1String(zorv::teste::kNum)),
             {f, data, QString::fromLatin1(valor)});
    }
    // The rows each of the four dialogs writes for an employee.
    void historicos(int f, QDate data) {
        salario(f, data, "2500.00");
        exec("INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), ?, ?, ?)",
             {f, funcao, data});
        exec("INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
             "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, ?)",
             {f, departamento, data});
        exec("UPDATE OR INSERT INTO FO_HORARIO_GRADE (ID_FO_HORARIO_GRADE, ID_EMPRESA, TIPO_JND, RESUMO_HORARIO, "
             "DESCRICAO) VALUES (?, ?, 2, '08:00-17:00', 'GRADE') MATCHING (ID_FO_HORARIO_GRADE)",
             {grade, empresa});
        exec("INSERT INTO FO_F_HORARIO_GRADE (ID_FO_F_HORARIO_GRADE, ID_FUNCIONARIO, ID_HORARIO_GRADE, DATA) "
             "VALUES (GEN_ID(GEN_ID_FO_CAD, 1), ?, ?, ?)",
             {f, grade, data});
    }
    int linhasHistorico(int f) {
        int n = 0;
        for (const char* t : {"FO_F_SALARIO", "FO_F_FUNCAO", "FO_F_DEPARTAMENTO", "FO_F_HORARIO_GRADE"})
            n += escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_FUNCIONARIO = ?").arg(QLatin1String(t)), {f})
                     .toInt();
        return n;
    }
    // What the record needs besides the name, a salary and a function.
    void preencheObrigatorios() {
        dados.DefineValor("FUNSEX", "F");
        dados.DefineValor("FUNNCT", QDate(1990, 3, 4));
        dados.DefineValor("FUNESC", "07");
        dados.DefineValor("FUNCPF", "529.982.247-25");
        dados.DefineValor("FUNADM", QDate(2024, 5, 2));
    }
    QStringList busca(bool ativos) {
        Localizador l;
        l.vConexao = db();
        const BuscaTela b = ativos ? regras->BuscaAtivos() : regras->BuscaTodos();
        l.vInstrucaoSQL = b.sql;
        l.vValores = ativos ? regras->ValoresAtivos() : regras->ValoresTodos();
        l.vCampo = b.campo;
        l.Abrir();
        QStringList nomes;
        for (int i = 0; i < l.linhas(); ++i) nomes << l.valor(i, 1).toString().trimmed();
        nomes.sort();
        return nomes;
    }
    QStringList lista() {
        QStringList nomes;
        for (const FuncionarioNavegacao& f : regras->lista()) nomes << f.nome;
        nomes.sort();
        return nomes;
    }

    struct Chamada {
        QString tela;
        int codigo;
        QVariantMap extras;
        Sessao sessao;  // the one the dialog opens on
    };
    const int outraFilial = 902;
    const int grade = 901;
    std::unique_ptr<CadFuncionario> regras;
    std::vector<Chamada> chamadas;
    std::function<void(const QString&, const ParametrosTela&)> aoAbrir;
};

TEST(Matricula, MaiorNumeroMaisUm) {
    const struct {
        QStringList digitos;
        const char* esperado;
    } casos[] = {
        {{}, "1"},
        {{"7", "12", ""}, "13"},   // "7", "A-12" and an empty number
        {{"", "abc"}, "1"},
        {{"0099", "100"}, "101"},
    };
    for (const auto& c : casos) EXPECT_EQ(ProximaMatricula(c.digitos), QLatin1String(c.esperado)) << c.digitos.join(',').toStdString();
}

TEST_F(CadastroFuncionario, MatriculaPorEstabelecimento) {
    EXPECT_EQ(FUNMAT(db(), filial), QStringLiteral("1"));
    const struct {
        const char* numero;
        int filial;
    } existentes[] = {{"7", filial}, {"A-12", filial}, {"", filial}, {"99", outraFilial}};
    for (const auto& e : existentes) {
        Admissao a;
        a.filial = e.filial;
        alteraFuncionario(admite(a), "FUNMAT", QString::fromLatin1(e.numero));
    }
    EXPECT_EQ(FUNMAT(db(), filial), QStringLiteral("13"));
    EXPECT_EQ(FUNMAT(db(), outraFilial), QStringLiteral("100"));
}

TEST_F(CadastroFuncionario, NovoFuncionarioPadroesChecagemEGravacao) {
    ASSERT_TRUE(regras->Abre());
    ASSERT_TRUE(regras->Incluir());
    const int id = regras->idAtual();
    EXPECT_GT(id, 0);
    EXPECT_EQ(regras->edt_sal, QStringLiteral("R$ 0,00"));
    EXPECT_EQ(regras->edt_fun, QStringLiteral("Sem cadastro"));
    const std::pair<const char*, const char*> padroes[] = {
        {"FUNCAT", "101"}, {"FUNNAC", "10"}, {"FUNRES", "00"}, {"FUNPAG", "1"}, {"FUNSEM", "4.50"},
        {"P_ALIM_TIPO", "N"}, {"TPADMISSAO", "1"}, {"INDADMISSAO", "1"}, {"TPREGJOR", "1"}, {"TPCONTR", "1"},
        {"TMPPARC", "0"}, {"CLAUASSEC", "N"}, {"ESOCIAL_PRELIMINAR", "0"}, {"ESOCIAL_QUALIF_CAD", "0"}};
    for (const auto& [coluna, valor] : padroes)
        EXPECT_EQ(dados.valor(coluna).toString().trimmed(), QLatin1String(valor)) << coluna;
    for (const char* c : {"FUNADT", "FUNVAT", "FUNNOT", "FUNCSI", "FUNPRO", "FUNVAD", "FUNCEB", "FUNCAM", "FUNALV",
                          "FUNALM", "FUNDEF", "FUNANU", "FUNBIE", "FUNQUI", "FUNHAT", "FUNFGT", "FUNINS", "FUNMOB",
                          "FUNETR", "FUNDTR", "FUNNCO", "FUNCCC", "FUNTAB"})
        EXPECT_EQ(dados.valor(c).toString().trimmed(), QStringLiteral("0")) << c;
    EXPECT_EQ(regras->Titulo(), QStringLiteral("Cadastro de funcionário - [Novo]"));

    // No name, no salary, no function: one box, still inserting, nothing lost.
    preencheObrigatorios();
    dados.DefineValor("FUNNOM", "   ");
    EXPECT_FALSE(regras->Gravar());
    ASSERT_FALSE(msgs->registros.empty());
    EXPECT_EQ(msgs->registros.back().texto,
              QStringLiteral("Obrigatório informar:\r\n- Nome!\r\n- Salário!\r\n- Função!\r\n"));
    EXPECT_EQ(msgs->registros.back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(dados.valor("FUNSEX").toString(), QStringLiteral("F"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toInt(), 0);

    // A salary of 0,00 counts; a row after the working month does not.
    salario(id, QDate(2024, 5, 2), "0.00");
    exec("INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), ?, ?, ?)",
         {id, funcao, QDate(2024, 6, 1)});
    dados.DefineValor("FUNNOM", "MARIA DA SILVA");
    msgs->registros.clear();
    EXPECT_FALSE(regras->Gravar());
    ASSERT_EQ(msgs->textos(), std::vector<QString>{QStringLiteral("Obrigatório informar:\r\n- Função!\r\n")});

    exec("UPDATE FO_F_FUNCAO SET DATA = ? WHERE ID_FUNCIONARIO = ?", {QDate(2024, 5, 31), id});
    dados.DefineValor("FUNNTA", 5);
    dados.DefineValor("FUNPEN", "30");
    regras->codigoTabela = 7;
    ASSERT_TRUE(regras->Gravar()) << (msgs->registros.empty() ? "" : msgs->registros.back().texto.toStdString());
    QSqlQuery q = executar(db(), "SELECT FUNNTA, FUNPEN, FUNMAT, ID_FILIAL, ID_EMPRESA FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);  // individual salary: no table
    EXPECT_EQ(lerMoedaOuZero(q, "FUNPEN"), Moeda::deInteiro(0));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("1"));
    EXPECT_EQ(q.value(3).toInt(), filial);
    EXPECT_EQ(q.value(4).toInt(), empresa);
    EXPECT_EQ(regras->idAtual(), id);
    EXPECT_EQ(regras->lista().at(size_t(regras->posicaoLista())).id, id);

    // An existing employee without salary rows is still saved.
    exec("DELETE FROM FO_F_SALARIO WHERE ID_FUNCIONARIO = ?", {id});
    ASSERT_TRUE(regras->Alterar());
    dados.DefineValor("FUNNOM", "MARIA DA SILVA SANTOS");
    EXPECT_TRUE(regras->Gravar());
}

// A new employee whose monthly salary is below the union's minimum is
// saved as typed, with a notice that the payroll pays the minimum; at or
// above it, or hourly paid, nothing is said.
TEST_F(CadastroFuncionario, AdmissaoAbaixoDoPisoAvisa) {
    exec("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (911, 'SINDICATO DO PISO', 5, 1400)");
    struct Caso {
        const char* salario;
        const char* pagamento;
        bool avisa;
        const char* cpf;  // each admission a person of its own
    } casos[] = {{"1300.00", "1", true, "111.444.777-35"},
                 {"1400.00", "1", false, "390.533.447-05"},
                 {"1300.00", "5", false, "714.602.380-01"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.salario) + " " + c.pagamento);
        ASSERT_TRUE(regras->Abre());
        ASSERT_TRUE(regras->Incluir());
        const int id = regras->idAtual();
        preencheObrigatorios();
        dados.DefineValor("FUNNOM", "JOSE DO PISO");
        dados.DefineValor("FUNCPF", c.cpf);
        dados.DefineValor("FUNPAG", c.pagamento);
        historicos(id, QDate(2024, 5, 2));
        exec("UPDATE FO_F_SALARIO SET SALARIO = CAST(? AS NUMERIC(15,2)) WHERE ID_FUNCIONARIO = ?",
             {QString::fromLatin1(c.salario), id});
        regras->sindicatoDigitado = QStringLiteral("911");
        msgs->registros.clear();
        ASSERT_TRUE(regras->Gravar()) << (msgs->registros.empty() ? "" : msgs->registros.back().texto.toStdString());
        EXPECT_EQ(escalar("SELECT FUNSIN FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toInt(), 911);
        if (c.avisa)
            EXPECT_EQ(msgs->textos(),
                      std::vector<QString>{QStringLiteral(
                          "O salário cadastrado (R$ 1.300,00) está abaixo do piso da categoria do sindicato "
                          "(R$ 1.400,00): a folha pagará o piso. Confira o salário no histórico de salários.")});
        else
            EXPECT_TRUE(msgs->textos().empty()) << msgs->textos().front().toStdString();
    }
}

// The PIS/PASEP/NIT's check digit is checked at the save, and a
// registration number belongs to one employee of the company (the files and
// eSocial identify the bond by it): the box names the one who has it.
TEST_F(CadastroFuncionario, PisEMatriculaConferidosAoGravar) {
    Admissao a;
    a.nome = "JOSE DOS SANTOS";
    const int jose = admite(a);
    alteraFuncionario(jose, "FUNMAT", "7");
    a.nome = "ANA DA FILIAL 2";
    a.filial = outraFilial;
    const int ana = admite(a);
    alteraFuncionario(ana, "FUNMAT", "8");
    ASSERT_TRUE(regras->Abre());
    ASSERT_TRUE(regras->Incluir());
    const int id = regras->idAtual();
    historicos(id, QDate(2024, 5, 1));
    preencheObrigatorios();
    dados.DefineValor("FUNNOM", "MARIA DA SILVA");

    // 1209876543: 1*3+2*2+0*9+9*8+8*7+7*6+6*5+5*4+4*3+3*2 = 245; 245 mod 11 = 3;
    // 11 - 3 = 8, so 12098765438 is right and 12098765430 is not.
    dados.DefineValor("FUNPIS", "12098765430");
    msgs->registros.clear();
    EXPECT_FALSE(regras->Gravar());
    EXPECT_EQ(msgs->textos(),
              std::vector<QString>{"Nº do Pis/Nis inválido: confira o número e o dígito verificador."});
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);

    dados.DefineValor("FUNPIS", "12098765438");
    dados.DefineValor("FUNMAT", " 7");
    msgs->registros.clear();
    EXPECT_FALSE(regras->Gravar());
    // Named by his registration number and name, not by the internal id.
    EXPECT_EQ(msgs->textos(),
              std::vector<QString>{QStringLiteral("A matrícula 7 já é de JOSE DOS SANTOS.\r\nInforme outra matrícula.")});
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toInt(), 0);

    // Left blank: this establishment's next (8) is Ana's in the other one,
    // so the number goes on from the company's largest.
    dados.DefineValor("FUNMAT", QVariant());
    msgs->registros.clear();
    ASSERT_TRUE(regras->Gravar()) << (msgs->textos().empty() ? "" : msgs->textos().back().toStdString());
    EXPECT_EQ(escalar("SELECT TRIM(FUNMAT) || '/' || FUNPIS FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id})
                  .toString(),
              "9/12098765438");
    // Changing another employee to a number in use is refused as well;
    // keeping his own is not.
    regras->CarregaFuncionario(jose);
    ASSERT_TRUE(regras->Alterar());
    preencheObrigatorios();
    dados.DefineValor("FUNCPF", "123.456.789-09");  // his own: Maria's is hers
    dados.DefineValor("FUNMAT", "9");
    msgs->registros.clear();
    EXPECT_FALSE(regras->Gravar());
    ASSERT_EQ(msgs->textos().size(), 1u);
    EXPECT_TRUE(msgs->textos()[0].contains("MARIA DA SILVA")) << msgs->textos()[0].toStdString();
    dados.DefineValor("FUNMAT", "7");
    EXPECT_TRUE(regras->Gravar());
}

// The alimony is a share of the pay from 0 to 100 %: 150 % would take more
// than the pay, -10 % would silently be none. Refused naming the field,
// nothing saved; a type that discounts nothing keeps no percentage.
TEST_F(CadastroFuncionario, PercentualDaPensaoDe0A100) {
    ASSERT_TRUE(regras->Abre());
    ASSERT_TRUE(regras->Incluir());
    const int id = regras->idAtual();
    historicos(id, QDate(2024, 5, 1));
    preencheObrigatorios();
    dados.DefineValor("FUNNOM", "MARIA DA PENSAO");
    dados.DefineValor("P_ALIM_TIPO", "L");
    for (const char* fora : {"150.00", "-10.00", "100.01"}) {
        SCOPED_TRACE(fora);
        dados.DefineValor("FUNPEN", fora);
        msgs->registros.clear();
        EXPECT_FALSE(regras->Gravar());
        EXPECT_EQ(msgs->textos(), std::vector<QString>{kPensaoAlimenticiaForaDaFaixa});
        EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toInt(), 0);
    }
    dados.DefineValor("FUNPEN", "100.00");
    msgs->registros.clear();
    ASSERT_TRUE(regras->Gravar()) << (msgs->textos().empty() ? "" : msgs->textos().back().toStdString());
    EXPECT_EQ(escalar("SELECT FUNPEN FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toDouble(), 100.0);
    ASSERT_TRUE(regras->Alterar());
    dados.DefineValor("P_ALIM_TIPO", "N");
    dados.DefineValor("FUNPEN", "150.00");
    ASSERT_TRUE(regras->Gravar());
    EXPECT_EQ(escalar("SELECT FUNPEN FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toDouble(), 0.0);
}

// A CPF or PIS of another active employee of the company is refused naming
// him by registration number and name; a dismissed one's (a rehire) is
// accepted after a question, asked once and only when the number is new.
TEST_F(CadastroFuncionario, CpfEPisDeOutroFuncionarioDaEmpresa) {
    Admissao a;
    a.nome = "JOSE DOS SANTOS";
    const int jose = admite(a);
    alteraFuncionario(jose, "FUNMAT", "7");
    alteraFuncionario(jose, "FUNCPF", "529.982.247-25");
    alteraFuncionario(jose, "FUNPIS", "12098765438");
    a.nome = "ANA DESLIGADA";
    const int ana = admite(a);
    alteraFuncionario(ana, "FUNMAT", "8");
    alteraFuncionario(ana, "FUNCPF", "111.444.777-35");
    rescisao(ana, QDate(2023, 3, 10));
    ASSERT_TRUE(regras->Abre());
    ASSERT_TRUE(regras->Incluir());
    const int id = regras->idAtual();
    historicos(id, QDate(2024, 5, 1));
    preencheObrigatorios();
    dados.DefineValor("FUNNOM", "MARIA DA SILVA");
    const auto gravados = [&] {
        return escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toInt();
    };

    const struct {
        const char* cpf;
        const char* pis;
        const char* documento;
    } ativos[] = {{"52998224725", "", "O CPF"}, {"123.456.789-09", "120.98765.43-8", "O Nº do Pis/Nis"}};
    for (const auto& c : ativos) {
        dados.DefineValor("FUNCPF", c.cpf);
        dados.DefineValor("FUNPIS", c.pis);
        msgs->registros.clear();
        EXPECT_FALSE(regras->Gravar()) << c.documento;
        EXPECT_EQ(msgs->textos(),
                  std::vector<QString>{QString::fromUtf8(c.documento) +
                                       QStringLiteral(" informado já é do funcionário ativo de matrícula 7 - JOSE DOS "
                                                      "SANTOS.\r\nConfira o número: um funcionário ativo não pode ser "
                                                      "cadastrado duas vezes.")});
        EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
        EXPECT_EQ(gravados(), 0);
    }

    // The dismissed Ana comes back: the question; "Não" saves nothing.
    dados.DefineValor("FUNCPF", "111.444.777-35");
    dados.DefineValor("FUNPIS", QVariant());
    msgs->registros.clear();
    msgs->respostas = {false};
    EXPECT_FALSE(regras->Gravar());
    ASSERT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(msgs->registros[0].texto, QStringLiteral("O CPF informado é de ANA DESLIGADA, matrícula 8, já desligado.\r\n"
                                                       "Trata-se de uma readmissão? Confirme para gravar."));
    EXPECT_EQ(gravados(), 0);
    msgs->registros.clear();
    msgs->respostas = {true};
    ASSERT_TRUE(regras->Gravar());
    EXPECT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(gravados(), 1);
    // The number already stored is not asked about again.
    ASSERT_TRUE(regras->Alterar());
    dados.DefineValor("FUNNOM", "ANA DE SOUZA");
    msgs->registros.clear();
    EXPECT_TRUE(regras->Gravar());
    EXPECT_TRUE(msgs->registros.empty());
}

TEST_F(CadastroFuncionario, NovoFuncionarioDesistidoLevaOsHistoricos) {
    const int antigo = admite();
    ASSERT_TRUE(regras->Abre());
    ASSERT_TRUE(regras->Incluir());
    const int id = regras->idAtual();
    historicos(id, QDate(2024, 5, 1));
    ASSERT_EQ(linhasHistorico(id), 4);
    msgs->respostas = {true};  // "Cancela a inclusão dos dados?"
    ASSERT_TRUE(regras->Cancelar());
    EXPECT_EQ(linhasHistorico(id), 0);
    EXPECT_EQ(linhasHistorico(antigo), 3);
    EXPECT_EQ(regras->idAtual(), antigo);

    // A first save the database refuses keeps the rows for the next try;
    // giving up then takes them.
    ASSERT_TRUE(regras->Incluir());
    const int novo = regras->idAtual();
    historicos(novo, QDate(2024, 5, 1));
    preencheObrigatorios();
    dados.DefineValor("FUNNOM", "JOSE");
    dados.DefineValor("FUNADT", 2);  // the flag's domain refuses it
    msgs->registros.clear();
    EXPECT_FALSE(regras->Gravar());
    EXPECT_EQ(msgs->registros.size(), 1u);
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);
    EXPECT_EQ(linhasHistorico(novo), 4);
    EXPECT_EQ(regras->edt_sal, QStringLiteral("R$ 2.500,00"));
    msgs->respostas = {true};
    ASSERT_TRUE(regras->Cancelar());
    EXPECT_EQ(linhasHistorico(novo), 0);
}

// A save refused by a check, by the database or by a text too long for its
// column keeps what the clerk chose in the dialogs and look-ups (the month's
// boxes, the union, the bank agency) and says what to fix; the next save
// stores them.
TEST_F(CadastroFuncionario, GravacaoRecusadaGuardaOQueFoiEscolhido) {
    Admissao a;
    a.nome = "JOSE DOS SANTOS";
    const int jose = admite(a);
    alteraFuncionario(jose, "FUNMAT", "7");
    exec("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (901, 'SINDICATO DOS COMERCIARIOS', 5, 0)");
    exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'BANCO TESTE', '999')");
    exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (902, 901, 'CENTRO', '1234')");
    aoAbrir = [this](const QString& tela, const ParametrosTela& p) {
        if (tela == QLatin1String("TFrmSalarios")) historicos(p.codigo, QDate(2024, 5, 1));
    };
    TFrmCadFuncionario f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pFilial = filial;
    f.pCodigo = jose;
    f.pAno = 2024;
    f.pMes = 5;
    f.show();
    QCoreApplication::processEvents();
    f.BtIncluirClick();
    ASSERT_EQ(f.cdsDados->estado(), EstadoRegistro::Inserindo);
    const int id = f.regras.idAtual();
    QTest::mouseClick(f.edt_sal, Qt::LeftButton);  // the dialog writes the four histories
    ASSERT_EQ(f.edt_sal->text(), QStringLiteral("R$ 2.500,00"));
    const QString funcao = f.edt_fun->text();
    ASSERT_NE(funcao, QStringLiteral("Sem cadastro"));
    f.FrmPesqSindicato->pBuscaDados("901", "I");
    f.FrmPesqBancoAgencia->pBuscaDados("902", "I");
    ASSERT_EQ(f.FrmPesqBancoAgencia->vpCodPrincipal(), 902);
    ControladorRegistro& d = *f.cdsDados;
    d.DefineValor("FUNNOM", "MARIA DA SILVA");
    d.DefineValor("FUNSEX", "F");
    d.DefineValor("FUNNCT", QDate(1990, 3, 4));
    d.DefineValor("FUNESC", "07");
    d.DefineValor("FUNCPF", "529.982.247-25");
    d.DefineValor("FUNADM", QDate(2024, 5, 2));
    const auto mantido = [&](const char* caso) {
        EXPECT_EQ(d.estado(), EstadoRegistro::Inserindo) << caso;
        EXPECT_EQ(f.regras.idAtual(), id) << caso;
        EXPECT_EQ(f.edt_sal->text(), QStringLiteral("R$ 2.500,00")) << caso;
        EXPECT_EQ(f.edt_fun->text(), funcao) << caso;
        EXPECT_NE(f.edt_dep->text(), QStringLiteral("Sem cadastro")) << caso;
        EXPECT_NE(f.edt_turno->text(), QStringLiteral("Sem cadastro")) << caso;
        EXPECT_EQ(f.FrmPesqSindicato->edtPesquisa->text().trimmed(), QStringLiteral("901")) << caso;
        EXPECT_EQ(f.FrmPesqBancoAgencia->vpCodPrincipal(), 902) << caso;
        EXPECT_EQ(linhasHistorico(id), 4) << caso;
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id}).toInt(), 0) << caso;
    };

    d.DefineValor("FUNADT", 2);  // refused by the database
    msgs->registros.clear();
    f.BtGravarClick();
    EXPECT_EQ(msgs->registros.size(), 1u);
    mantido("recusa do banco");

    d.DefineValor("FUNADT", 0);
    d.DefineValor("FUNMAT", "7");
    msgs->registros.clear();
    f.BtGravarClick();
    EXPECT_EQ(msgs->textos(),
              std::vector<QString>{QStringLiteral("A matrícula 7 já é de JOSE DOS SANTOS.\r\nInforme outra matrícula.")});
    mantido("matrícula repetida");

    // A text longer than its column is refused before the database, by
    // the field's label, on the field's tab.
    d.DefineValor("FUNMAT", QVariant());
    d.DefineValor("FUNRGE", QString(21, QLatin1Char('9')));
    msgs->registros.clear();
    f.BtGravarClick();
    EXPECT_EQ(msgs->textos(), std::vector<QString>{QStringLiteral(
                                  "O campo \"RG\" aceita no máximo 20 caracteres e o texto informado tem 21: encurte-o "
                                  "antes de gravar.")});
    EXPECT_EQ(f.pagDados->currentIndex(), 1);
    mantido("texto longo");

    // A masked mobile number fits.
    d.DefineValor("FUNRGE", "1234567");
    f.pagDados->setCurrentIndex(2);
    f.FrameTelefone->ed_Fone->clear();
    QTest::keyClicks(f.FrameTelefone->ed_Fone, QStringLiteral("54999988776"));
    msgs->registros.clear();
    f.BtGravarClick();
    ASSERT_TRUE(msgs->registros.empty()) << msgs->textos().front().toStdString();
    EXPECT_EQ(d.estado(), EstadoRegistro::Consultando);
    QSqlQuery q = executar(db(), "SELECT FUNSIN, FUNAGE, FUNFON FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?", {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 901);
    EXPECT_EQ(q.value(1).toInt(), 902);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("(54) 99998-8776"));
    EXPECT_EQ(linhasHistorico(id), 4);
    f.BtSairClick();
}

TEST_F(CadastroFuncionario, IncluirExigeUmEstabelecimento) {
    for (const int f : {-1, 0}) {
        CadFuncionario r(&dados);
        r.Configura();
        r.pEmpresa = empresa;
        r.pFilial = f;
        ASSERT_TRUE(r.Abre());
        msgs->registros.clear();
        EXPECT_FALSE(r.Incluir());
        EXPECT_EQ(msgs->textos(), std::vector<QString>{QStringLiteral("Selecione um estabelecimento para incluir funcionário.")});
        EXPECT_NE(dados.estado(), EstadoRegistro::Inserindo);
    }
}

TEST_F(CadastroFuncionario, RegrasDosCampos) {
    regras->pCodigo = admite();
    ASSERT_TRUE(regras->Abre());
    ASSERT_TRUE(regras->Alterar());

    // Category list: a header keeps the category, a code is stored in three digits.
    const auto& cats = regras->categorias();
    ASSERT_FALSE(cats.empty());
    EXPECT_TRUE(cats.front().cabecalho());
    EXPECT_TRUE(cats.front().texto.startsWith(QStringLiteral("+ [")));
    EXPECT_EQ(cats[1].texto.left(9), QStringLiteral("   101 - "));
    int indice701 = -1;
    for (size_t i = 0; i < cats.size(); ++i)
        if (cats[i].codigo == 701) indice701 = int(i);
    ASSERT_GT(indice701, 0);
    EXPECT_FALSE(regras->EscolheCategoria(0));
    EXPECT_EQ(msgs->registros.back().texto, QStringLiteral("Categoria inválido!\r\nSelecione um item com código."));
    EXPECT_EQ(msgs->registros.back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(dados.valor("FUNCAT").toString(), QStringLiteral("101"));
    EXPECT_EQ(regras->TextoAfastamento(), QStringLiteral("Afastamentos"));
    EXPECT_TRUE(regras->EscolheCategoria(indice701));
    EXPECT_EQ(dados.valor("FUNCAT").toString(), QStringLiteral("701"));
    EXPECT_EQ(regras->IndiceCategoria(), indice701);
    EXPECT_EQ(regras->TextoAfastamento(), QStringLiteral("Inativar"));

    // UF edits.
    const struct {
        const char* uf;
        bool aceita;
    } ufs[] = {{"XX", false}, {"EX", true}, {"", true}, {"sp", true}};
    for (const char* coluna : {"FUNUFC", "FUNOEM", "CNH_UF", "EXAME_UF", "FUNEST", "FUNENC"})
        for (const auto& u : ufs) {
            msgs->registros.clear();
            dados.DefineValor(coluna, QString::fromLatin1(u.uf));
            EXPECT_EQ(regras->SaiUF(QString::fromLatin1(coluna)), u.aceita) << coluna << " " << u.uf;
            EXPECT_EQ(msgs->textos(), u.aceita ? std::vector<QString>{} : std::vector<QString>{QStringLiteral("U.F. inválida !")});
        }

    // Birth country.
    const struct {
        const char* uf;
        QVariant pais;
        bool aviso;
    } paises[] = {{"SP", 105, false}, {"EX", QVariant(), true}};
    for (const auto& p : paises) {
        msgs->registros.clear();
        dados.DefineValor("FUNENC", QString::fromLatin1(p.uf));
        dados.DefineValor("DTNASC_COD_PAIS", QVariant());
        regras->SaiPaisNascimento();
        EXPECT_EQ(dados.valor("DTNASC_COD_PAIS").isNull(), p.pais.isNull()) << p.uf;
        if (!p.pais.isNull()) { EXPECT_EQ(dados.valor("DTNASC_COD_PAIS").toInt(), 105); }
        EXPECT_EQ(msgs->textos(),
                  p.aviso ? std::vector<QString>{QStringLiteral(
                                "Informe código do País válido conforme tabela 6 do eSocial!\r\nEx.:Brasil = 105")}
                          : std::vector<QString>{});
    }

    // Account, arrival date, account box, term panel.
    dados.DefineValor("FUNCCO", "0012345");
    regras->SaiConta();
    EXPECT_EQ(dados.valor("FUNCCO").toString(), QStringLiteral("001234-5"));
    for (const auto& [nac, visivel] : std::vector<std::pair<int, bool>>{{10, false}, {20, true}, {50, true}}) {
        dados.DefineValor("FUNNAC", nac);
        EXPECT_EQ(regras->ChegadaVisivel(), visivel) << nac;
    }
    EXPECT_FALSE(regras->ContaVisivel());
    dados.DefineValor("FUNCCC", 1);
    EXPECT_TRUE(regras->ContaVisivel());
    EXPECT_FALSE(regras->PrazoVisivel());
    dados.DefineValor("TPCONTR", 2);
    EXPECT_TRUE(regras->PrazoVisivel());
    dados.DefineValor("EMAIL", "maria@exemplo.com.br");
    EXPECT_EQ(regras->EnderecoEmail().toString(), QStringLiteral("mailto:maria@exemplo.com.br"));
    dados.DefineValor("EMAIL", "maria");
    EXPECT_TRUE(regras->EnderecoEmail().isEmpty());
}

TEST_F(CadastroFuncionario, ListaEBuscasDoMes) {
    dados.sessao.movimento = QDate(2024, 6, 1);
    regras->pMes = 6;
    Admissao a;
    a.nome = "ANA ATIVA";
    const int ativa = admite(a);
    a.nome = "BRUNO JUNHO";
    rescisao(admite(a), QDate(2024, 6, 10));
    a.nome = "CARLOS MAIO";
    rescisao(admite(a), QDate(2024, 5, 20));
    a.nome = "DIANA OUTRA FILIAL";
    a.filial = outraFilial;
    const int outra = admite(a);

    ASSERT_TRUE(regras->Abre());
    EXPECT_EQ(lista(), (QStringList{"ANA ATIVA", "BRUNO JUNHO"}));
    EXPECT_EQ(regras->idAtual(), ativa);  // the first name
    EXPECT_EQ(busca(true), (QStringList{"ANA ATIVA"}));
    EXPECT_EQ(busca(false), (QStringList{"ANA ATIVA", "BRUNO JUNHO", "CARLOS MAIO"}));

    // Navigation stops at the ends.
    EXPECT_FALSE(regras->Navega(CadFuncionario::Movimento::Anterior));
    EXPECT_TRUE(regras->Navega(CadFuncionario::Movimento::Proximo));
    EXPECT_EQ(dados.valor("FUNNOM").toString(), QStringLiteral("BRUNO JUNHO"));
    EXPECT_FALSE(regras->Navega(CadFuncionario::Movimento::Ultimo));
    EXPECT_TRUE(regras->Navega(CadFuncionario::Movimento::Primeiro));
    EXPECT_EQ(regras->idAtual(), ativa);
    ASSERT_TRUE(regras->Alterar());
    EXPECT_FALSE(regras->Navega(CadFuncionario::Movimento::Proximo));
    dados.CancelaEdicao();

    // A search result is loaded even when it is not in the list.
    EXPECT_TRUE(regras->AplicaLocalizar(outra));
    EXPECT_EQ(dados.valor("FUNNOM").toString(), QStringLiteral("DIANA OUTRA FILIAL"));
    EXPECT_FALSE(regras->AplicaLocalizar(-1));
    EXPECT_EQ(regras->idAtual(), outra);

    // Opened on an employee of another establishment: shown, the list stays.
    CadFuncionario r(&dados);
    r.Configura();
    r.pEmpresa = empresa;
    r.pFilial = filial;
    r.pCodigo = outra;
    r.pAno = 2024;
    r.pMes = 6;
    ASSERT_TRUE(r.Abre());
    EXPECT_EQ(r.idAtual(), outra);
    EXPECT_EQ(r.lista().size(), 2u);
}

TEST_F(CadastroFuncionario, CaixasDoMesAposOsDialogos) {
    const int id = admite();  // 3000.00 since 02/01/2020
    regras->pCodigo = id;
    ASSERT_TRUE(regras->Abre());
    EXPECT_EQ(regras->edt_sal, QStringLiteral("R$ 3.000,00"));
    EXPECT_NE(regras->edt_fun, QStringLiteral("Sem cadastro"));
    EXPECT_NE(regras->edt_dep, QStringLiteral("Sem cadastro"));
    EXPECT_EQ(regras->edt_turno, QStringLiteral("Sem cadastro"));

    aoAbrir = [this](const QString& tela, const ParametrosTela& p) {
        if (tela == QLatin1String("TFrmSalarios")) salario(p.codigo, QDate(2024, 5, 15), "3300.00");
        if (tela == QLatin1String("TFrmSalarios")) salario(p.codigo, QDate(2024, 6, 1), "9999.99");
    };
    regras->AbreHistorico(Historico::Salario);
    EXPECT_EQ(regras->edt_sal, QStringLiteral("R$ 3.300,00"));
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].tela, QStringLiteral("TFrmSalarios"));
    EXPECT_EQ(chamadas[0].codigo, id);
    EXPECT_FALSE(chamadas[0].extras.value("pIncluindo").toBool());
    // On the registry's company, establishment and month.
    EXPECT_EQ(chamadas[0].sessao.empresa, empresa);
    EXPECT_EQ(chamadas[0].sessao.filial, filial);
    EXPECT_EQ(chamadas[0].sessao.movimento, QDate(2024, 5, 1));

    // An employee being included: the dialogs get the drawn id.
    ASSERT_TRUE(regras->Incluir());
    regras->AbreHistorico(Historico::HorarioGrade);
    ASSERT_EQ(chamadas.size(), 2u);
    EXPECT_EQ(chamadas[1].tela, QStringLiteral("TFrmHorarioGrade"));
    EXPECT_EQ(chamadas[1].codigo, regras->idAtual());
    EXPECT_TRUE(chamadas[1].extras.value("pIncluindo").toBool());
    dados.CancelaEdicao();

    // Self-employed: the leave button inactivates.
    alteraFuncionario(id, "FUNCAT", "701");
    regras->CarregaFuncionario(id);
    regras->AbreAfastamentos();
    ASSERT_EQ(chamadas.size(), 3u);
    EXPECT_EQ(chamadas[2].tela, QStringLiteral("TFrmAfastamentos"));
    EXPECT_TRUE(chamadas[2].extras.value("pInativar").toBool());
}

// The screen, opened on an employee, stands on him; the salary box opens the
// dialog registered under its class name.
TEST_F(CadastroFuncionario, TelaAbertaNoFuncionario) {
    admite();
    Admissao a;
    a.nome = "ZULMIRA";
    const int id = admite(a);
    int aberto = 0;
    RegistroTelas::Registra("TFrmSalarios", [&](const ContextoTela& c) {
        aberto = c.p.codigo;
        return 0;
    });
    TFrmCadFuncionario f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pFilial = filial;
    f.pCodigo = id;
    f.pAno = 2024;
    f.pMes = 5;
    f.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.regras.idAtual(), id);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de funcionário - ZULMIRA"));
    EXPECT_EQ(f.edt_sal->text(), QStringLiteral("R$ 3.000,00"));
    EXPECT_EQ(f.pagDados->count(), 9);
    EXPECT_TRUE(f.pagDados->isTabEnabled(2));
    QTest::mouseClick(f.edt_sal, Qt::LeftButton);
    EXPECT_EQ(aberto, id);
    RegistroTelas::Remove("TFrmSalarios");
    f.BtSairClick();
    EXPECT_TRUE(msgs->registros.empty()) << msgs->registros.front().texto.toStdString();
}

// The union's list, dropped while the name is typed in the main tab, lies
// over the window: the window keeps its size and height needs, nothing
// moves, and the list stays inside the window. F3 drops it too (the
// look-up's F3, not the window's municipality shortcut).
TEST_F(CadastroFuncionario, ListaDoSindicatoNaoCresceAJanela) {
    const int id = admite();
    exec("INSERT INTO FO_SINDICATOS (SINCOD, SINNOM, SINDIS, SINSMC) VALUES (901, 'SINDICATO DOS COMERCIARIOS', 5, 0)");
    TFrmCadFuncionario f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pEmpresa = empresa;
    f.pFilial = filial;
    f.pCodigo = id;
    f.pAno = 2024;
    f.pMes = 5;
    f.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.regras.idAtual(), id);
    const QSize tamanho = f.size();
    const int alturaMinima = f.minimumSizeHint().height();
    TFrmPesqPadrao* sindicato = f.FrmPesqSindicato;
    const QRect quadro = sindicato->geometry();
    sindicato->edtPesquisa->selectAll();
    QTest::keyClicks(sindicato->edtPesquisa, QStringLiteral("sin"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(sindicato->dbgLista->isVisible());
    EXPECT_GE(sindicato->dbgLista->rowCount(), 2);
    EXPECT_EQ(f.size(), tamanho);
    EXPECT_EQ(f.minimumSizeHint().height(), alturaMinima);
    EXPECT_EQ(sindicato->geometry(), quadro);
    const QRect lista(sindicato->dbgLista->mapTo(&f, QPoint(0, 0)), sindicato->dbgLista->size());
    EXPECT_TRUE(f.rect().contains(lista));
    QTest::keyClick(sindicato->edtPesquisa, Qt::Key_Escape);
    EXPECT_FALSE(sindicato->dbgLista->isVisible());
    QTest::keyClick(sindicato->edtPesquisa, Qt::Key_F3);
    EXPECT_TRUE(sindicato->dbgLista->isVisible());
    QTest::keyClick(sindicato->edtPesquisa, Qt::Key_Escape);
    f.BtSairClick();
}

}  // namespace
