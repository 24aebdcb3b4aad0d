// The termination's statutory files: "GRRF.RE" and the unemployment-
// insurance request "DESLIGAMENTO_nnnnnn.SD". Their layouts, the fields of
// each record read back by name, the files of fixture terminations against
// reviewed golden files (tests/calculation/dados/), the runs' messages and
// refusals, a write that fails, and the calculated-rubric reader
// FO_SP_RETORNO_EVENTOS they and the reports use.
#include "fixture_calculo.h"
#include "teste_widgets.h"

#include "aba_rescisao.h"
#include "arquivos_rescisao_aba.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "frm_calculo.h"
#include "frm_calculo_data_grrf.h"
#include "grrf.h"
#include "layouts_rescisao.h"
#include "mensagens.h"
#include "seguro_desemprego.h"
#include "texto_ansi.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>

using namespace zorv;
using zorv::teste::M;

namespace {

QDate D(int d, int m, int a) { return QDate(a, m, d); }

QByteArray leBytes(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The lines of a file's bytes, each of which must end with CR LF.
std::vector<QByteArray> linhasCrlf(const QByteArray& bytes) {
    std::vector<QByteArray> linhas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        const qsizetype fim = bytes.indexOf("\r\n", inicio);
        if (fim < 0) {
            ADD_FAILURE() << "linha sem CR LF no fim do arquivo";
            break;
        }
        linhas.push_back(bytes.mid(inicio, fim - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

QStringList arquivosDe(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// ---- Layouts -------------------------------------------------------------------

TEST(ArquivosRescisaoLayouts, CobremCadaPosicaoUmaVez) {
    std::vector<const LayoutRegistro*> todos = grrf::Layouts();
    for (const LayoutRegistro* l : seguro::Layouts()) todos.push_back(l);
    ASSERT_EQ(todos.size(), 7u);
    for (const LayoutRegistro* l : todos) {
        SCOPED_TRACE((l->arquivo + QLatin1Char(' ') + l->tipo).toStdString());
        EXPECT_EQ(VerificaCobertura(*l), QString());
        EXPECT_EQ(l->comprimento, l->arquivo == QStringLiteral("GRRF") ? 360 : 300);
    }
    // The check catches a transcription slip in these tables: a field moved
    // one position over leaves a gap before it and an overlap after it.
    LayoutRegistro errado = grrf::Layout40();
    for (CampoLayout& c : errado.campos)
        if (c.texto == QStringLiteral("REM_MES_ANTERIOR")) c.inicio += 1;
    EXPECT_TRUE(VerificaCobertura(errado).contains(QStringLiteral("209"))) << VerificaCobertura(errado).toStdString();
}

// ---- GRRF records ------------------------------------------------------------------

grrf::Dados dadosBase() {
    grrf::Dados d;
    d.filNome = QStringLiteral("COMERCIO BOA VISTA");
    d.filInscricao = QStringLiteral("11.222.333/0001-81");
    d.nome = QStringLiteral("ANA SOUZA");
    d.categoria = QStringLiteral("01");
    d.admissao = D(2, 1, 2020);
    d.remMesAnterior = M("2400.00");
    d.remMesRescisao = M("1500.00");
    d.avisoIndenizado = M("3000.00");
    return d;
}

grrf::Rescisao rescisaoBase() {
    grrf::Rescisao r;
    r.motivoOficial = 2;
    r.aviso = TipoAviso::Indenizado;
    r.dataAviso = D(15, 3, 2024);
    r.afastamento = D(15, 3, 2024);
    r.saldoFgts = M("10000.00");
    r.recolhimento = D(25, 3, 2024);
    return r;
}

QString campo40(const grrf::Dados& d, const grrf::Rescisao& r, const char* nome) {
    return LeCampo(grrf::Layout40(), grrf::Registro40(d, r), QString::fromLatin1(nome));
}

TEST(GrrfRegistros, InscricaoPorCnpjCpfOuCei) {
    struct Caso {
        const char* inscricao;
        const char* tipo;
        const char* digitos;
    } casos[] = {
        {"11.222.333/0001-81", "1", "11222333000181"},
        {"123.456.789-09", "2", "00012345678909"},   // CPF
        {"12.345.67890/12", "2", "00123456789012"},  // CEI
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inscricao);
        grrf::Dados d = dadosBase();
        d.filInscricao = QString::fromLatin1(c.inscricao);
        const QString r00 = grrf::Registro00(d, D(25, 3, 2024));
        EXPECT_EQ(r00.mid(54, 1), QString::fromLatin1(c.tipo));  // position 55
        EXPECT_EQ(r00.mid(55, 14), QString::fromLatin1(c.digitos));
        const QString r10 = grrf::Registro10(d);
        EXPECT_EQ(LeCampo(grrf::Layout10(), r10, QStringLiteral("TIPO_INSC")), QString::fromLatin1(c.tipo));
        EXPECT_EQ(LeCampo(grrf::Layout10(), r10, QStringLiteral("INSCRICAO")), QString::fromLatin1(c.digitos));
        EXPECT_EQ(campo40(d, rescisaoBase(), "INSCRICAO"), QString::fromLatin1(c.digitos));
    }
}

TEST(GrrfRegistros, NomeCortadoEmSetentaEmMaiusculasSemAcentos) {
    grrf::Dados d = dadosBase();
    d.nome = QString::fromUtf8("João ") + QString(75, QLatin1Char('x'));  // 80 characters
    const QString linha = grrf::Registro40(d, rescisaoBase());
    const QString nome = LeCampo(grrf::Layout40(), linha, QStringLiteral("NOME"));
    EXPECT_EQ(nome, QStringLiteral("JOAO ") + QString(65, QLatin1Char('X')));
    const QByteArray bytes = ParaWin1252(linha);
    ASSERT_EQ(bytes.size(), 360);
    EXPECT_EQ(bytes.mid(53, 4), QByteArray("JOAO"));  // positions 54-57
    EXPECT_EQ(bytes.mid(123, 1), QByteArray("0"));    // the work card follows at 124
}

TEST(GrrfRegistros, AvisoTrabalhadoOuIndenizado) {
    struct Caso {
        TipoAviso aviso;
        const char* codigo;
        const char* data;   // 177-184
        const char* valor;  // 239-253
    } casos[] = {
        {TipoAviso::Trabalhado, "1", "01032024", "000000000000000"},
        {TipoAviso::Indenizado, "2", "        ", "000000000300000"},
        {TipoAviso::AusenciaDispensa, "3", "        ", "000000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        grrf::Rescisao r = rescisaoBase();
        r.aviso = c.aviso;
        r.dataAviso = D(1, 3, 2024);
        const QString linha = grrf::Registro40(dadosBase(), r);
        EXPECT_EQ(linha.mid(175, 1), QString::fromLatin1(c.codigo));
        EXPECT_EQ(linha.mid(176, 8), QString::fromLatin1(c.data));
        EXPECT_EQ(linha.mid(238, 15), QString::fromLatin1(c.valor));
    }
}

TEST(GrrfRegistros, MovimentacaoESaquePorCategoriaEMotivo) {
    struct Caso {
        const char* categoria;
        int motivo;
        const char* movimentacao;
        const char* saque;
    } casos[] = {
        {"01", 2, "I1", "01 "}, {"06", 2, "I4", "01 "}, {"01", 3, "I1", "01 "}, {"01", 5, "I2", "   "},
        {"01", 6, "I3", "04 "}, {"01", 33, "I5", "07 "}, {"01", 1, "L ", "   "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.categoria) + " motivo " + std::to_string(c.motivo));
        grrf::Dados d = dadosBase();
        d.categoria = QString::fromLatin1(c.categoria);
        grrf::Rescisao r = rescisaoBase();
        r.motivoOficial = c.motivo;
        const QString linha = grrf::Registro40(d, r);
        EXPECT_EQ(linha.mid(51, 2), QString::fromLatin1(c.categoria));
        EXPECT_EQ(linha.mid(162, 2), QString::fromLatin1(c.movimentacao));
        EXPECT_EQ(linha.mid(172, 3), QString::fromLatin1(c.saque));
    }
}

TEST(GrrfRegistros, ValoresEmCentavosEReboque) {
    grrf::Dados d = dadosBase();
    d.remMesAnterior = M("2400.00");
    d.remMesRescisao = M("1234.56");
    grrf::Rescisao r = rescisaoBase();
    r.saldoFgts = M("10000.00");
    const QString linha = grrf::Registro40(d, r);
    EXPECT_EQ(linha.mid(208, 15), QStringLiteral("000000000240000"));  // 209-223
    EXPECT_EQ(linha.mid(223, 15), QStringLiteral("000000000123456"));  // 224-238
    EXPECT_EQ(linha.mid(305, 15), QStringLiteral("000000001000000"));  // 306-320
    // A termination not yet calculated: the bases are zeros.
    const grrf::Dados vazio = [] {
        grrf::Dados v = dadosBase();
        v.remMesAnterior = v.remMesRescisao = v.avisoIndenizado = Moeda{};
        return v;
    }();
    EXPECT_EQ(grrf::Registro40(vazio, r).mid(208, 45), QString(45, QLatin1Char('0')));

    const QString reboque = grrf::Registro90();
    EXPECT_EQ(reboque, QStringLiteral("90") + QString(51, QLatin1Char('9')) + QString(306, QLatin1Char(' ')) +
                           QStringLiteral("*"));
}

// ---- Unemployment-insurance records ---------------------------------------------------

seguro::Requerimento requerimentoBase() {
    seguro::Requerimento r;
    r.nome = QStringLiteral("ANA SOUZA");
    r.telefone = QStringLiteral("(11) 3456-7890");
    r.complemento = QStringLiteral("APTO 12");
    r.admissao = D(2, 1, 2020);
    r.demissao = D(15, 3, 2024);
    r.salario1 = M("2500.00");
    r.salario2 = M("2400.00");
    r.salario3 = M("2300.00");
    return r;
}

TEST(SeguroDesempregoRegistros, CamposDoEmpregado) {
    EXPECT_EQ(seguro::NomeArquivo(42), QStringLiteral("DESLIGAMENTO_000042.SD"));

    seguro::Requerimento r = requerimentoBase();
    const QString linha = seguro::Registro01(r, 15);
    auto campo = [&](const char* nome) { return LeCampo(seguro::Layout01(), linha, QString::fromLatin1(nome)); };
    EXPECT_EQ(campo("DDD"), QStringLiteral("11"));
    EXPECT_EQ(campo("TELEFONE"), QStringLiteral(" 34567890"));
    EXPECT_EQ(linha.mid(119, 11), QStringLiteral("11 34567890"));  // 120-130
    EXPECT_EQ(linha.mid(231, 30), QStringLiteral("000023000000002400000000250000"));  // 232-261
    EXPECT_EQ(campo("AVISO_INDENIZADO"), QStringLiteral("1"));
    EXPECT_EQ(campo("COMPLEMENTO"), QStringLiteral("APTO 12         "));

    struct Caso {
        const char* complemento;
        int dias;
        const char* esperadoComplemento;
        const char* aviso;
    } casos[] = {
        {"", 0, "sem             ", "2"},
        {"   ", 30, "sem             ", "1"},
        {"BLOCO B", -1, "BLOCO B         ", "2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.complemento);
        r.complemento = QString::fromLatin1(c.complemento);
        const QString l = seguro::Registro01(r, c.dias);
        EXPECT_EQ(l.mid(93, 16), QString::fromLatin1(c.esperadoComplemento));  // 94-109
        EXPECT_EQ(l.mid(264, 1), QString::fromLatin1(c.aviso));                 // 265
    }
    EXPECT_EQ(seguro::Registro99(), QStringLiteral("9900001") + QString(293, QLatin1Char(' ')));
}

TEST(ArquivosRescisaoDialogo, PedidoLidoDosControlesDaAba) {
    teste::garanteAplicacaoWidgets();
    QWidget aba;
    auto combo = [&](const char* nome, const QStringList& itens, int atual) {
        auto* c = new QComboBox(&aba);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        c->setCurrentIndex(atual);
    };
    auto texto = [&](const char* nome, const QString& t) {
        auto* e = new QLineEdit(t, &aba);
        e->setObjectName(QString::fromLatin1(nome));
    };
    combo("JvCBMotivo", {QStringLiteral("01 - Justa causa"), QStringLiteral("02 - Sem justa causa")}, 1);
    combo("jvCBTipoAviso", {QStringLiteral("Indenizado"), QStringLiteral("Trabalhado"), QStringLiteral("Ausência/Dispensa")}, 1);
    texto("jvDTAviso", QStringLiteral("14/02/2024"));
    texto("jvDTAfasta", QStringLiteral("15/03/2024"));
    texto("jvDTPagto", QStringLiteral("25/03/2024"));
    texto("jvVlrFgts", QStringLiteral("12.345,67"));
    const grrf::Pedido p = PedidoGrrfDaAba(&aba, 7, 2024, 3);
    EXPECT_EQ(p.idFuncionario, 7);
    EXPECT_EQ(p.motivo, 2);
    EXPECT_EQ(p.aviso, TipoAviso::Trabalhado);
    EXPECT_EQ(p.dataAviso, D(14, 2, 2024));
    EXPECT_EQ(p.afastamento, D(15, 3, 2024));
    EXPECT_EQ(p.pagamento, D(25, 3, 2024));
    EXPECT_EQ(p.saldoFgts, M("12345.67"));
}

// ---- Fixture: a dismissed employee in a database ----------------------------------------

class ArquivosRescisao : public teste::FixtureCalculo {
protected:
    void SetUp() override {
        // Widgets need their application before the database's plain one.
        teste::garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        pastaArquivos = pasta() + QStringLiteral("/Arquivos Zorv/Folha");
        exec("INSERT INTO MUNICIPIOS (CMUCOD, COD_IBGE, COD_FAZENDA, NOME, UF) "
             "VALUES (9901, '9999901', '999901', 'SÃO JOSÉ DOS CAMPOS', 'SP')");
        exec("INSERT INTO RESPONSAVEIS_SOCIOS (ID_RESPONSAVEL, ID_EMPRESA, NOME, CPF, COD_MUNICIPIO) "
             "VALUES (901, ?, 'José Antônio Prado', '111.444.777-35', 9901)",
             {empresa});
        exec("UPDATE EMPRESAS SET ID_RESPONSAVEL = 901, FEDTIPOTRIBUTACAO = 4 WHERE ID_EMPRESA = ?", {empresa});
        exec("UPDATE FILIAIS SET NOME_FILIAL = 'Comércio Boa Vista Ltda.', ENDERECO = 'Av. São João', NUMERO = 1234, "
             "BAIRRO = 'Jardim Aquárius', COD_MUNICIPIO = 9901, CEP = '12242-000', FONE1 = '(12) 3921-4455', "
             "EMAIL = 'rh@boavista.com.br', COD_FPAS = '515', COD_CNAE = '4711302' WHERE ID_FILIAL = ?",
             {filial});

        teste::FixtureCalculo::Admissao a;
        a.nome = QStringLiteral("JOÃO DA CONCEIÇÃO");
        a.admissao = D(2, 1, 2020);
        a.salario = M("2500.00");
        joao = admite(a);
        const std::pair<const char*, QVariant> colunas[] = {
            {"FUNPIS", "123.45678.90-0"}, {"FUNCPF", "123.456.789-09"}, {"FUNCTP", "1234567"},
            {"FUNSER", "00123"},          {"FUNSEX", "M"},              {"FUNESC", "07"},
            {"FUNNCT", D(15, 5, 1990)},   {"FUNMAE", "Maria da Conceição"}, {"FUNEND", "Rua das Acácias, 45"},
            {"FUNEND_COMP", ""},          {"FUNCEP", "12245-010"},      {"FUNEST", "SP"},
            {"FUNFON", "(12) 3456-7890"}, {"FUNUFC", "SP"},
        };
        for (const auto& [coluna, valor] : colunas) alteraFuncionario(joao, QString::fromLatin1(coluna), valor);

        // The salaries of December, January and February, the March
        // termination's bases.
        grava(1, joao, 938, 2023, 12, M("0"), M("2300.00"));
        grava(1, joao, 938, 2024, 1, M("0"), M("2400.00"));
        grava(1, joao, 938, 2024, 2, M("0"), M("2500.00"));
        grava(1, joao, 926, 2024, 3, M("0"), M("1250.00"));
        grava(1, joao, 927, 2024, 3, M("0"), M("2500.00"));
        rescisao(joao, 1, D(1, 3, 2024), D(15, 3, 2024), M("2400.00"), M("10000.00"));
    }

    void rescisao(int funcionario, int id, QDate aviso, QDate afastamento, Moeda remAnterior, Moeda saldo) {
        exec(QStringLiteral("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, "
                            "DT_AVISO_PREVIO, DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, "
                            "REM_MES_ANTERIOR, DT_MOVIMENTO, ARTIGO_479_481, COMPLEMENTAR) "
                            "VALUES (?, ?, 2, ?, ?, ?, ?, 0, 30, %1, %1, ?, 0, 0)")
                 .arg(QString::fromLatin1(teste::kNum)),
             {funcionario, id, afastamento, aviso, afastamento.addDays(10), afastamento.addDays(30), teste::texto(saldo),
              teste::texto(remAnterior), QDate(afastamento.year(), afastamento.month(), 1)});
    }

    grrf::Pedido pedidoGrrf() const {
        grrf::Pedido p;
        p.idFuncionario = joao;
        p.ano = 2024;
        p.mes = 3;
        p.motivo = 2;
        p.aviso = TipoAviso::Indenizado;
        p.dataAviso = D(15, 3, 2024);
        p.afastamento = D(15, 3, 2024);
        p.pagamento = D(25, 3, 2024);
        p.saldoFgts = M("10000.00");
        return p;
    }

    seguro::Pedido pedidoSeguro() const { return {joao, 2024, 3, 30}; }

    // The GRRF run answering the date dialog with `resposta`; counts the
    // questions in `perguntas`.
    bool executaGrrf(const grrf::Pedido& p, std::optional<QDate> resposta) {
        return grrf::Executa(db(), p, pastaArquivos, [&](const QDate& proposta) {
            ++perguntas;
            propostas.push_back(proposta);
            return resposta;
        });
    }

    QByteArray dourado(const char* nome) {
        const QByteArray b = leBytes(teste::pastaFonte() + QStringLiteral("/tests/calculation/dados/") +
                                     QString::fromLatin1(nome));
        EXPECT_FALSE(b.isEmpty()) << nome;
        return b;
    }

    void confereLinhas(const QByteArray& bytes, int quantas, int comprimento, bool asterisco) {
        const std::vector<QByteArray> linhas = linhasCrlf(bytes);
        ASSERT_EQ(int(linhas.size()), quantas);
        for (const QByteArray& l : linhas) {
            EXPECT_EQ(l.size(), comprimento) << l.left(2).toStdString();
            EXPECT_FALSE(l.contains('\r') || l.contains('\n'));
            if (asterisco) {
                EXPECT_EQ(l.right(1), QByteArray("*"));
            }
        }
    }

    QString pastaArquivos;
    int joao = 0;
    int perguntas = 0;
    std::vector<QDate> propostas;
};

TEST_F(ArquivosRescisao, GrrfIndenizadoIgualAoArquivoRevisado) {
    GravadorDeMensagens g;
    g->respostas = {true};  // the FGTS Digital's warning of a March 2024 departure: go on
    ASSERT_TRUE(executaGrrf(pedidoGrrf(), D(5, 4, 2024)));
    ASSERT_EQ(perguntas, 1);
    EXPECT_EQ(propostas[0], D(25, 3, 2024));  // the dialog opens with the payment date
    const QString caminho = pastaArquivos + QStringLiteral("/GRRF.RE");
    const QByteArray bytes = leBytes(caminho);
    confereLinhas(bytes, 4, 360, true);
    EXPECT_EQ(bytes, dourado("GRRF_indenizado.RE"));

    ASSERT_EQ(g->registros.size(), 2u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("GRRF"));
    EXPECT_EQ(g->registros[1].icone, IconeMensagem::Informacao);
    EXPECT_EQ(g->registros[1].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(g->registros[1].texto, QStringLiteral("Valide o arquivo gerado: \r\n") + caminho +
                                         QStringLiteral("\r\nPelo módulo GRRF do Conectividade Social.\r\n"
                                                        "Confira os dados após a importação."));
    EXPECT_EQ(arquivosDe(pastaArquivos), QStringList{QStringLiteral("GRRF.RE")});
}

TEST_F(ArquivosRescisao, GrrfTrabalhadoDeEstabelecimentoCei) {
    exec("UPDATE FILIAIS SET TIPO_INSCRICAO = 2, CNPJ_CPF = '12.345.67890/12' WHERE ID_FILIAL = ?", {filial});
    exec("UPDATE EMPRESAS SET FEDTIPOTRIBUTACAO = 1 WHERE ID_EMPRESA = ?", {empresa});
    alteraFuncionario(joao, QStringLiteral("FUNCAT"), QStringLiteral("104"));  // "06"
    grrf::Pedido p = pedidoGrrf();
    p.aviso = TipoAviso::Trabalhado;
    p.dataAviso = D(14, 2, 2024);
    p.saldoFgts = M("8765.43");
    GravadorDeMensagens g;
    g->respostas = {true};
    ASSERT_TRUE(executaGrrf(p, D(25, 3, 2024)));
    const QByteArray bytes = leBytes(pastaArquivos + QStringLiteral("/GRRF.RE"));
    confereLinhas(bytes, 4, 360, true);
    EXPECT_EQ(bytes, dourado("GRRF_trabalhado_cei.RE"));
}

// An employee of a second establishment of the company, with accents in
// every text and the occupation 782310: the file's bytes by position.
TEST_F(ArquivosRescisao, GrrfTextosEmMaiusculasSemAcentosECboDaFamilia) {
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF, ENDERECO, NUMERO, "
         "BAIRRO, COD_MUNICIPIO, CEP, FONE1, EMAIL, COD_FPAS, COD_CNAE) "
         "VALUES (902, ?, 2, 'Filial São Sebastião', 1, '11.222.333/0002-62', 'Rua Íris', 45, 'Vila Ipê', 9901, "
         "'12245-000', '(12) 3921-0000', 'Filial@BoaVista.com.br', '515', '4930202')",
         {empresa});
    const int motorista = escalar("SELECT GEN_ID(GEN_CARCOD, 1) FROM RDB$DATABASE").toInt();
    exec("INSERT INTO FO_FUNCOES (CARCOD, CARNOM, CARMEN, CARSEM, CARCBO, ID_EMPRESA) "
         "VALUES (?, 'MOTORISTA', 220, 44, '782310', ?)",
         {motorista, empresa});
    teste::FixtureCalculo::Admissao a;
    a.nome = QString::fromUtf8("Antônio Carlos Ribeiro");
    a.admissao = D(2, 5, 2022);
    a.filial = 902;
    const int antonio = admite(a);
    exec("UPDATE FO_F_FUNCAO SET CARCOD = ? WHERE ID_FUNCIONARIO = ?", {motorista, antonio});
    alteraFuncionario(antonio, QStringLiteral("FUNPIS"), QStringLiteral("120.12345.67-8"));
    alteraFuncionario(antonio, QStringLiteral("FUNCPF"), QStringLiteral("222.333.444-05"));
    grava(1, antonio, 926, 2024, 3, M("0"), M("1000.00"));
    rescisao(antonio, 2, D(1, 3, 2024), D(15, 3, 2024), M("2000.00"), M("5000.00"));

    grrf::Pedido p = pedidoGrrf();
    p.idFuncionario = antonio;
    GravadorDeMensagens g;
    g->respostas = {true};
    ASSERT_TRUE(executaGrrf(p, D(5, 4, 2024)));
    const std::vector<QByteArray> l = linhasCrlf(leBytes(pastaArquivos + QStringLiteral("/GRRF.RE")));
    ASSERT_EQ(l.size(), 4u);
    struct Caso {
        int registro;  // 0 header 00, 1 company 10, 2 employee 40
        int ini, fim;
        const char* esperado;
    } casos[] = {
        {0, 56, 69, "11222333000262"},
        {0, 70, 99, "FILIAL SAO SEBASTIAO          "},
        {0, 100, 119, "JOSE ANTONIO PRADO  "},
        {0, 120, 169, "RUA IRIS 45                                       "},
        {0, 170, 189, "VILA IPE            "},
        {0, 198, 219, "SAO JOSE DOS CAMPOS SP"},
        {0, 232, 291, "Filial@BoaVista.com.br                                      "},  // the e-mail as typed
        {1, 4, 17, "11222333000262"},
        {1, 54, 93, "FILIAL SAO SEBASTIAO                    "},
        {1, 94, 143, "RUA IRIS 45                                       "},
        {1, 144, 163, "VILA IPE            "},
        {1, 172, 193, "SAO JOSE DOS CAMPOS SP"},
        {2, 4, 17, "11222333000262"},
        {2, 44, 51, "02052022"},
        {2, 54, 123, "ANTONIO CARLOS RIBEIRO                                                "},
        {2, 149, 154, "07823 "},  // "0" and the occupation's family, as the SEFIP file writes it
        {2, 163, 172, "I115032024"},
        {2, 209, 238, "000000000200000000000000100000"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.registro) + ": " + std::to_string(k.ini) + "-" + std::to_string(k.fim));
        EXPECT_EQ(l[k.registro].mid(k.ini - 1, k.fim - k.ini + 1), QByteArray(k.esperado));
    }
}

TEST_F(ArquivosRescisao, SeguroDesempregoIgualAoArquivoRevisado) {
    GravadorDeMensagens g;
    ASSERT_TRUE(seguro::Executa(db(), pedidoSeguro(), pastaArquivos));
    const QString caminho = pastaArquivos + QStringLiteral("/") + seguro::NomeArquivo(joao);
    const QByteArray bytes = leBytes(caminho);
    confereLinhas(bytes, 3, 300, false);
    EXPECT_EQ(bytes, dourado("DESLIGAMENTO.SD"));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].icone, IconeMensagem::Informacao);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Valide o arquivo gerado: \r\n") + caminho +
                                         QStringLiteral("\r\nPelo módulo MTE seguro-desemprego.\r\n"
                                                        "Confira os dados após a importação."));
}

TEST_F(ArquivosRescisao, SeguroDesempregoLeARescisaoMaisRecenteNaoComplementar) {
    // A complementary termination of April does not move the departure.
    rescisao(joao, 2, D(1, 4, 2024), D(20, 4, 2024), M("0"), M("0"));
    exec("UPDATE FO_FUNCIONARIOS_RESC SET COMPLEMENTAR = 1 WHERE ID_RESCISAO = 2");
    const auto r = seguro::LeRequerimento(db(), 2024, 3, joao);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->demissao, D(15, 3, 2024));
    EXPECT_EQ(r->salario1, M("2500.00"));
    EXPECT_EQ(r->salario3, M("2300.00"));
    EXPECT_EQ(r->horasSemanais, M("44.00"));
    EXPECT_EQ(r->cbo, QStringLiteral("411005"));
}

TEST_F(ArquivosRescisao, RecusasNaoGravamNada) {
    // Without a termination row: no unemployment-insurance file.
    const int semRescisao = admite();
    {
        GravadorDeMensagens g;
        EXPECT_FALSE(seguro::Executa(db(), {semRescisao, 2024, 3, 30}, pastaArquivos));
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Funcionário sem rescisão registrada, arquivo não gerado."));
    }
    // Without a departure date: stopped before the dialog.
    {
        GravadorDeMensagens g;
        grrf::Pedido p = pedidoGrrf();
        p.afastamento = QDate();
        EXPECT_FALSE(executaGrrf(p, D(25, 3, 2024)));
        EXPECT_EQ(perguntas, 0);
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Aviso"));
        EXPECT_EQ(g->registros[0].texto, QStringLiteral("Informe a data de afastamento (último dia de trabalho)."));
    }
    // "&Sair" in the dialog: nothing written, nothing shown after the
    // FGTS Digital's warning.
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        EXPECT_FALSE(executaGrrf(pedidoGrrf(), std::nullopt));
        EXPECT_EQ(perguntas, 1);
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("GRRF"));
    }
    EXPECT_TRUE(arquivosDe(pastaArquivos).isEmpty());
}

// From 01/03/2024 the termination's FGTS is collected by the FGTS Digital's
// guide, issued from the eSocial, and the GRRF no longer takes it: a
// departure from that day is warned of before the date is asked. "Não"
// writes nothing; a departure of February 2024 is asked nothing.
TEST_F(ArquivosRescisao, GrrfDaRescisaoDoFgtsDigitalAvisaAntes) {
    {
        GravadorDeMensagens g;
        g->respostas = {false};
        EXPECT_FALSE(executaGrrf(pedidoGrrf(), D(25, 3, 2024)));
        EXPECT_EQ(perguntas, 0);
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].icone, IconeMensagem::Atencao);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("GRRF"));
        EXPECT_EQ(g->registros[0].texto,
                  QStringLiteral("Desde a competência 03/2024 o FGTS rescisório é recolhido pelo FGTS Digital, com a "
                                 "guia emitida a partir do eSocial. O arquivo GRRF da rescisão com afastamento em "
                                 "15/03/2024 não substitui essa guia.\r\nGerar o arquivo mesmo assim?"));
        EXPECT_TRUE(arquivosDe(pastaArquivos).isEmpty());
    }
    {
        GravadorDeMensagens g;
        grrf::Pedido p = pedidoGrrf();
        p.dataAviso = p.afastamento = D(29, 2, 2024);
        EXPECT_TRUE(executaGrrf(p, D(7, 3, 2024)));
        EXPECT_EQ(perguntas, 1);
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].icone, IconeMensagem::Informacao);
        EXPECT_EQ(arquivosDe(pastaArquivos), QStringList{QStringLiteral("GRRF.RE")});
    }
}

TEST(ArquivosRescisaoDialogo, DataSoConfirmadaPeloBotaoConfirmar) {
    teste::garanteAplicacaoWidgets();
    TFrmCalculo_DataGrrf sair;
    EXPECT_EQ(sair.windowTitle(), QStringLiteral("GRRF"));
    EXPECT_FALSE(sair.vResult);
    sair.findChild<QPushButton*>(QStringLiteral("btnSair"))->click();
    EXPECT_FALSE(sair.vResult);

    TFrmCalculo_DataGrrf confirmar;
    auto* botao = confirmar.findChild<QPushButton*>(QStringLiteral("btnConfirmar"));
    EXPECT_EQ(botao->text(), QStringLiteral("C&onfirmar"));
    EXPECT_TRUE(botao->isDefault());
    botao->click();
    EXPECT_TRUE(confirmar.vResult);
}

TEST_F(ArquivosRescisao, FalhaMantemOArquivoAnteriorESemTemporario) {
    const QByteArray anterior("arquivo anterior\r\n");
    auto gravaAnterior = [&](const QString& nome) {
        QDir().mkpath(pastaArquivos);
        QFile f(pastaArquivos + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(anterior);
    };
    gravaAnterior(QStringLiteral("GRRF.RE"));
    gravaAnterior(seguro::NomeArquivo(joao));

    // A database failure while reading: an "Erro" box.
    emTransacao(db(), [&] {
        exec("CREATE OR ALTER PROCEDURE FO_SP_RET_FUNCAT_ANTIGA (IN_FUNCAT VARCHAR(3)) RETURNS (OUT_FUNCAT VARCHAR(2)) "
             "AS BEGIN OUT_FUNCAT = 1 / 0; SUSPEND; END");
        exec("CREATE OR ALTER PROCEDURE FO_SP_REL_REQUERIMENTO_SD (IN_ANO SMALLINT, IN_MES SMALLINT, "
             "IN_ID_FUNCIONARIO INTEGER) RETURNS (OUT_NOME VARCHAR(60)) AS BEGIN OUT_NOME = 1 / 0; SUSPEND; END");
    });
    {
        GravadorDeMensagens g;
        g->respostas = {true};
        EXPECT_FALSE(executaGrrf(pedidoGrrf(), D(25, 3, 2024)));
        EXPECT_FALSE(seguro::Executa(db(), pedidoSeguro(), pastaArquivos));
        ASSERT_EQ(g->registros.size(), 3u);
        EXPECT_EQ(g->registros[0].titulo, QStringLiteral("GRRF"));  // the FGTS Digital's warning
        g->registros.erase(g->registros.begin());
        for (const auto& r : g->registros) {
            EXPECT_EQ(r.titulo, QStringLiteral("Erro"));
            EXPECT_FALSE(r.texto.isEmpty());
        }
    }

    // The disk refuses the bytes half-way (a file size limit below the
    // file's size): the writer reports it and the old file stays.
    struct sigaction ignora {}, antes {};
    ignora.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignora, &antes);
    rlimit limite{}, original{};
    getrlimit(RLIMIT_FSIZE, &original);
    limite = original;
    limite.rlim_cur = 500;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    const QString erro = GravaLinhas(pastaArquivos + QStringLiteral("/GRRF.RE"),
                                     QStringList(4, QString(360, QLatin1Char('x'))));
    setrlimit(RLIMIT_FSIZE, &original);
    sigaction(SIGXFSZ, &antes, nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("GRRF.RE"))) << erro.toStdString();

    EXPECT_EQ(leBytes(pastaArquivos + QStringLiteral("/GRRF.RE")), anterior);
    EXPECT_EQ(leBytes(pastaArquivos + QLatin1Char('/') + seguro::NomeArquivo(joao)), anterior);
    EXPECT_EQ(arquivosDe(pastaArquivos), (QStringList{seguro::NomeArquivo(joao), QStringLiteral("GRRF.RE")}));
}

// The termination tab of the calculation screen: its two buttons run the
// files for the employee of the list, into the Documents folder.
TEST_F(ArquivosRescisao, BotoesDaAbaDeRescisaoGravamOsArquivos) {
    // Documents in a folder of the test's own, as user-dirs.dirs names it.
    QTemporaryDir casa;
    {
        QFile dirs(casa.filePath(QStringLiteral("user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"" + casa.filePath(QStringLiteral("Documentos")).toUtf8() + "\"\n");
    }
    const QByteArray configAnterior = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", casa.path().toUtf8());
    struct Restaura {
        QByteArray anterior;
        ~Restaura() {
            if (anterior.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
            else qputenv("XDG_CONFIG_HOME", anterior);
        }
    } restaura{configAnterior};
    const QString saida = casa.path() + QStringLiteral("/Documentos/Arquivos Zorv/Folha");

    ParametrosTela p;
    p.conexao = nomeConexao();
    p.empresa = empresa;
    p.ano = 2024;
    p.mes = 3;
    p.descricao = QStringLiteral("Cálculo referente 03/2024");

    GravadorDeMensagens g;
    TFrmCalculo tela(sessaoDoMes(2024, 3), p);
    tela.show();
    QApplication::processEvents();
    tela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    const int linha = tela.controle().dm.IndiceFuncionario(joao);
    ASSERT_GE(linha, 0);
    tela.grdFuncionarios->setCurrentIndex(tela.grdFuncionarios->model()->index(linha, 1));
    QApplication::processEvents();
    ASSERT_NE(tela.controle().FuncionarioAtual(), nullptr);
    ASSERT_EQ(tela.controle().FuncionarioAtual()->OUT_ID_FUNCIONARIO, joao);
    const size_t antes = g->registros.size();

    // The tab as the clerk left it: dismissal without cause, notice
    // indemnified, no departure date yet.
    auto* motivo = tela.findChild<QComboBox*>(QStringLiteral("JvCBMotivo"));
    ASSERT_NE(motivo, nullptr);
    if (motivo->findData(2) < 0) motivo->addItem(QStringLiteral("02 - Sem justa causa"), 2);
    motivo->setCurrentIndex(motivo->findData(2));
    tela.findChild<QComboBox*>(QStringLiteral("jvCBTipoAviso"))->setCurrentIndex(int(TipoAviso::Indenizado));
    auto texto = [&](const char* nome, const QString& t) {
        auto* e = tela.findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_NE(e, nullptr) << nome;
        e->setText(t);
    };
    texto("jvDTAviso", QStringLiteral("15/03/2024"));
    texto("jvDTAfasta", QString());
    texto("jvDTPagto", QStringLiteral("25/03/2024"));
    texto("jvVlrFgts", QStringLiteral("10.000,00"));
    tela.findChild<QSpinBox*>(QStringLiteral("jvDiasAvisoInden"))->setValue(30);

    auto* botaoGrrf = tela.findChild<QPushButton*>(QStringLiteral("BtnGRRF"));
    auto* botaoSeguro = tela.findChild<QPushButton*>(QStringLiteral("SEGURO"));
    ASSERT_NE(botaoGrrf, nullptr);
    ASSERT_NE(botaoSeguro, nullptr);
    EXPECT_EQ(botaoGrrf->text(), QStringLiteral("Arquivo GRRF"));
    EXPECT_EQ(botaoSeguro->text(), QStringLiteral("Gerar arquivo "));

    // Without the departure: stopped before the dialog.
    botaoGrrf->click();
    ASSERT_EQ(g->registros.size(), antes + 1);
    EXPECT_EQ(g->registros.back().texto, QStringLiteral("Informe a data de afastamento (último dia de trabalho)."));

    // With it: the FGTS Digital's warning of a March 2024 departure, which
    // the clerk passes; the dialog proposes the payment date and she
    // confirms the collection on 05/04/2024.
    texto("jvDTAfasta", QStringLiteral("15/03/2024"));
    g->respostas = {true};
    QDate proposta;
    QTimer::singleShot(0, &tela, [&] {
        auto* d = qobject_cast<TFrmCalculo_DataGrrf*>(QApplication::activeModalWidget());
        if (!d) return;
        proposta = d->jvDTFgts->date();
        d->jvDTFgts->setDate(D(5, 4, 2024));
        d->findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();
    });
    botaoGrrf->click();
    EXPECT_EQ(proposta, D(25, 3, 2024));
    ASSERT_EQ(g->registros.size(), antes + 3);
    EXPECT_EQ(g->registros[antes + 1].titulo, QStringLiteral("GRRF"));
    EXPECT_EQ(g->registros.back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(leBytes(saida + QStringLiteral("/GRRF.RE")), dourado("GRRF_indenizado.RE"));

    botaoSeguro->click();
    ASSERT_EQ(g->registros.size(), antes + 4);
    EXPECT_EQ(g->registros.back().titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(leBytes(saida + QLatin1Char('/') + seguro::NomeArquivo(joao)), dourado("DESLIGAMENTO.SD"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone

    // A balance that is not an amount is refused, naming the field, before
    // any file is written.
    QFile::remove(saida + QStringLiteral("/GRRF.RE"));
    texto("jvVlrFgts", QStringLiteral("10.000,0x"));
    botaoGrrf->click();
    ASSERT_EQ(g->registros.size(), antes + 5);
    EXPECT_EQ(g->registros.back().texto, rescisao::SaldoFgtsInvalido());
    EXPECT_TRUE(g->registros.back().texto.contains(QStringLiteral("\"Saldo do Fgts\"")));
    EXPECT_FALSE(QFile::exists(saida + QStringLiteral("/GRRF.RE")));
}

// "Saldo do Fgts" typed in the calculation screen's own field: the balance
// the tab and the GRRF request read, or the refusal naming the field before
// any file. "1500.50" is 1500.50 (a lone dot before two digits is the
// decimal mark), never 150050.00; a balance is never negative.
TEST_F(ArquivosRescisao, SaldoDoFgtsDigitadoNaTela) {
    ParametrosTela p;
    p.conexao = nomeConexao();
    p.empresa = empresa;
    p.ano = 2024;
    p.mes = 3;
    p.descricao = QStringLiteral("Cálculo referente 03/2024");
    GravadorDeMensagens g;
    TFrmCalculo tela(sessaoDoMes(2024, 3), p);
    tela.show();
    QApplication::processEvents();
    tela.PagDados->setCurrentIndex(ControleCalculo::AbaRescisao);
    tela.grdFuncionarios->setCurrentIndex(tela.grdFuncionarios->model()->index(tela.controle().dm.IndiceFuncionario(joao), 1));
    QApplication::processEvents();
    ASSERT_NE(tela.controle().FuncionarioAtual(), nullptr);
    auto* campo = tela.findChild<QLineEdit*>(QStringLiteral("jvVlrFgts"));
    auto* botaoGrrf = tela.findChild<QPushButton*>(QStringLiteral("BtnGRRF"));
    ASSERT_TRUE(campo && botaoGrrf);

    struct Caso {
        const char* texto;
        const char* saldo;  // nullptr: refused
    } casos[] = {
        {"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"1500.50", "1500.50"}, {"-0,5", nullptr},
        {"1,2,3", nullptr},      {"", "0.00"},           {" 7 ", "7.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        campo->setText(QString::fromUtf8(c.texto));
        CamposRescisao lidos;
        LeCamposRescisao(&tela, lidos);
        if (c.saldo) {
            EXPECT_FALSE(lidos.saldoFgtsInvalido);
            EXPECT_EQ(lidos.saldoFgts, M(c.saldo));
            EXPECT_EQ(PedidoGrrfDaAba(&tela, joao, 2024, 3).saldoFgts, M(c.saldo));
            continue;
        }
        EXPECT_TRUE(lidos.saldoFgtsInvalido);
        g->registros.clear();
        botaoGrrf->click();
        EXPECT_EQ(g->textos(),
                  std::vector<QString>{"Valor inválido em \"Saldo do Fgts\": informe só o valor, como 1.500,00."});
    }
}

// ---- FO_SP_RETORNO_EVENTOS ------------------------------------------------------------

TEST_F(ArquivosRescisao, RetornoEventosLeALinhaDoMesOuDoAno) {
    const int ana = admite();
    grava(1, ana, 1, 2024, 2, M("30.00"), M("2000.00"), {}, {}, 0, QStringLiteral("FEVEREIRO"));
    grava(1, ana, 1, 2024, 5, M("30.00"), M("2100.00"), {}, {}, 0, QStringLiteral("MAIO"));
    grava(1, ana, 1, 2025, 1, M("30.00"), M("2200.00"), {}, {}, 0, QStringLiteral("OUTRO ANO"));
    grava(3, ana, 1, 2024, 6, M("15.00"), M("900.00"), {}, {}, 0, QStringLiteral("OUTRO MOVIMENTO"));
    struct Caso {
        int movimento, codigo, mes, ano;
        const char* referencia;
        const char* valor;
        QVariant historico;
    } casos[] = {
        {1, 1, 2, 2024, "30.00", "2000.00", QStringLiteral("FEVEREIRO")},
        {1, 1, 5, 2024, "30.00", "2100.00", QStringLiteral("MAIO")},
        {1, 1, 3, 2024, "0", "0", QVariant()},  // none in March
        {1, 1, 0, 2024, "30.00", "2100.00", QStringLiteral("Movimento 5/2024 (MAIO)")},
        {1, 1, 0, 2025, "30.00", "2200.00", QStringLiteral("Movimento 1/2025 (OUTRO ANO)")},
        {1, 1, 0, 2023, "0", "0", QVariant()},
        {3, 1, 0, 2024, "15.00", "900.00", QStringLiteral("Movimento 6/2024 (OUTRO MOVIMENTO)")},
        {1, 2, 2, 2024, "0", "0", QVariant()},  // another rubric
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.movimento) + "/" + std::to_string(c.mes) + "/" + std::to_string(c.ano));
        QSqlQuery q = executar(db(), QStringLiteral("SELECT OUT_REFER, OUT_VALOR, OUT_HISTORICO "
                                                    "FROM FO_SP_RETORNO_EVENTOS(?, ?, ?, ?, ?)"),
                               {c.movimento, c.codigo, ana, c.mes, c.ano});
        ASSERT_TRUE(proximaLinha(q));
        EXPECT_EQ(lerMoedaOuZero(q, QStringLiteral("OUT_REFER")), M(c.referencia));
        EXPECT_EQ(lerMoedaOuZero(q, QStringLiteral("OUT_VALOR")), M(c.valor));
        EXPECT_EQ(q.value(2).isNull(), !c.historico.isValid());
        if (c.historico.isValid()) {
            EXPECT_EQ(q.value(2).toString(), c.historico.toString());
        }
        EXPECT_FALSE(proximaLinha(q));
    }
}

}  // namespace
