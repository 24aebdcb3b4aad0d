// The registration-data check files on the template's sample company: the
// request file byte by byte, its refusals (no file left behind), the result
// file's flags and reasons, the import with its copy and the qualified
// employees leaving the list, the report through pdftotext, and the screen's
// company search, double clicks, filter and addresses.
#include "teste_base.h"
#include "teste_relatorios.h"
#include "teste_widgets.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "frm_qualificacao.h"
#include "mensagens.h"
#include "qualificacao_cadastral.h"
#include "registro_telas.h"
#include "relatorios.h"
#include "revenda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>
#include <ostream>
#include <tuple>

namespace {

using namespace zorv;
using Funcionario = QualificacaoCadastral::Funcionario;

const QString kCnpj = QStringLiteral("27384615000115");  // the sample establishment's
const QString kCpfResp = QStringLiteral("11144477735");
const QString kEmpresa = QStringLiteral("Exemplo Comércio de Informática Ltda");
const QDate kMovimento(2018, 1, 1);

class Qualificacao : public teste::BancoTeste {
protected:
    void SetUp() override {
        teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        documentos_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DOCUMENTS_DIR", documentos_->path().toUtf8());
        empresa_ = escalar("select min(id_empresa) from empresas").toInt();
        filial_ = escalar("select min(id_filial) from filiais where id_empresa = ?", {empresa_}).toInt();
        exec(
            "insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, esocial) "
            "select 901, 'Helena Prado', '111.444.777-35', cod_municipio, 1 from filiais where id_filial = ?",
            {filial_});
        exec("update empresas set id_responsavel_esocial = 901 where id_empresa = ?", {empresa_});
        // Only the employees a test prepares are waiting for the check.
        exec("update fo_funcionarios set esocial_qualif_cad = 1");
        QSqlQuery q = executar(db(),
                               "select id_funcionario from fo_funcionarios where id_filial = ? "
                               "order by id_funcionario",
                               {filial_});
        while (q.next()) livres_.push_back(q.value(0).toInt());
    }
    void TearDown() override {
        qunsetenv("XDG_DOCUMENTS_DIR");
        BancoTeste::TearDown();
    }

    // One of the sample's employees with these data, waiting for the check.
    int funcionario(const QString& nome, const QString& cpf, const QString& pis, const QDate& nascimento) {
        const int id = livres_.at(usados_++);
        exec(
            "update fo_funcionarios set funnom = ?, funcpf = ?, funpis = ?, funnct = ?, esocial_qualif_cad = 0 "
            "where id_funcionario = ?",
            {nome, cpf, pis, nascimento.isValid() ? QVariant(nascimento) : QVariant(QMetaType(QMetaType::QDate)), id});
        return id;
    }
    std::unique_ptr<QualificacaoCadastral> logica() {
        auto q = std::make_unique<QualificacaoCadastral>(db(), kMovimento);
        q->relogio = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)); };
        q->CarregaEstabelecimentos();
        q->CarregaFuncionarios(q->IndiceFilial(filial_));
        return q;
    }
    QString pastaEmpresa() const {
        return documentos_->path() + QStringLiteral("/Arquivos Zorv/Folha/ESocial/") + kEmpresa;
    }
    QStringList arquivosDaPasta() const { return QDir(pastaEmpresa()).entryList(QDir::Files); }
    int qualificado(int id) {
        return escalar("select esocial_qualif_cad from fo_funcionarios where id_funcionario = ?", {id}).toInt();
    }
    static QString grava(const QString& caminho, const QByteArray& conteudo) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    std::unique_ptr<QTemporaryDir> documentos_;
    int empresa_ = 0, filial_ = 0;
    std::vector<int> livres_;
    size_t usados_ = 0;
};

// ---- the request file ---------------------------------------------------------------

TEST_F(Qualificacao, ArquivoDePedidoByteAByte) {
    funcionario(QStringLiteral("José da Conceição"), QStringLiteral("529.982.247-25"), QStringLiteral("12345678901"),
                QDate(1980, 3, 7));
    // A CPF kept without its mask, a PIS with one, a letter without an
    // accentless twin (Ø) and a born-in-1900 employee.
    funcionario(QStringLiteral("Renée Øster Ñandú"), QStringLiteral("39053344705"), QStringLiteral("170.33259.50-4"),
                QDate(1900, 1, 1));
    auto q = logica();
    ASSERT_EQ(q->Funcionarios().size(), 2u);
    GravadorDeMensagens g;
    int invalido = -7;
    const QString arquivo = q->GerarArquivo(&invalido);
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(invalido, -1);
    EXPECT_EQ(arquivo, pastaEmpresa() + "/D.CNS.CPF.001.20261213090507." + kCnpj + "." + kCpfResp + ".TXT");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = QByteArray("\xEF\xBB\xBF") +
                                "52998224725;12345678901;JOSE DA CONCEICAO;07031980\r\n"
                                "39053344705;17033259504;RENEE ?STER NANDU;01011900\r\n";
    EXPECT_EQ(f.readAll(), esperado);
    f.close();

    // Another run in the same second replaces the file whole.
    exec("update fo_funcionarios set funnom = 'Zeca Ramos' where funcpf = '529.982.247-25'");
    q->CarregaFuncionarios(q->EstabelecimentoAtual());
    EXPECT_EQ(q->GerarArquivo(), arquivo);
    EXPECT_EQ(arquivosDaPasta().size(), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("52998224725;12345678901;ZECA RAMOS;07031980\r\n"));
}

// A name with a slash makes one folder, cleaned as the engine cleans its own.
TEST_F(Qualificacao, NomeComBarraNumaPastaSo) {
    exec("update empresas set nome = 'Comércio S/A' where id_empresa = ?", {empresa_});
    exec("update filiais set nome_filial = 'Comércio S/A' where id_empresa = ?", {empresa_});
    funcionario(QStringLiteral("José da Conceição"), QStringLiteral("529.982.247-25"), QStringLiteral("12345678901"),
                QDate(1980, 3, 7));
    auto q = logica();
    const QString arquivo = q->GerarArquivo();
    const QString pasta = documentos_->path() + QStringLiteral("/Arquivos Zorv/Folha/ESocial/Comércio SA");
    EXPECT_EQ(QFileInfo(arquivo).absolutePath(), pasta);
    EXPECT_TRUE(QFileInfo::exists(arquivo));
}

TEST(QualificacaoLinha, NomeCortadoEmSetentaEmMaiusculas) {
    Funcionario f;
    f.cpf = QStringLiteral("123");  // zero-filled on the left
    f.pis = QStringLiteral("1.2");
    f.nome = QString(75, QLatin1Char('a'));
    f.nascimento = QDate(2001, 12, 31);
    EXPECT_EQ(QualificacaoCadastral::LinhaPedido(f),
              QStringLiteral("00000000123;00000000012;") + QString(70, QLatin1Char('A')) + QStringLiteral(";31122001"));
}

// A refused run names what to fix and leaves no file, not even the lines
// of the employees before the one refused.
TEST_F(Qualificacao, PedidoRecusadoNaoDeixaArquivo) {
    struct Caso {
        const char* nome;
        QString funNome, cpf, pis;
        QDate nascimento;
        bool semResponsavel;
        QString titulo, texto;
    };
    const QString invalido = QStringLiteral("Funcionário selecionado inválido, processo abortado!");
    const Caso casos[] = {
        {"nome de quatro letras", QStringLiteral("Luiz  "), "529.982.247-25", "12345678901", QDate(1980, 1, 1), false,
         "Erro", invalido},
        {"sem CPF", QStringLiteral("Maria Souza"), "", "12345678901", QDate(1980, 1, 1), false, "Erro", invalido},
        {"PIS zerado", QStringLiteral("Maria Souza"), "529.982.247-25", "000.00000.00-0", QDate(1980, 1, 1), false,
         "Erro", invalido},
        {"nascido em 1899", QStringLiteral("Maria Souza"), "529.982.247-25", "12345678901", QDate(1899, 12, 31), false,
         "Erro", invalido},
        {"sem nascimento", QStringLiteral("Maria Souza"), "529.982.247-25", "12345678901", QDate(), false, "Erro",
         invalido},
        {"sem responsável", QStringLiteral("Maria Souza"), "529.982.247-25", "12345678901", QDate(1980, 1, 1), true,
         "Aviso", QStringLiteral("No cadastro da empresa deve ser informar o Responsável pelo E-Social.")},
    };
    // A fit employee listed first ("ANA ...").
    funcionario(QStringLiteral("Ana Beatriz Lima"), QStringLiteral("390.533.447-05"), QStringLiteral("17033259504"),
                QDate(1990, 5, 5));
    const int id = funcionario(QStringLiteral("x"), {}, {}, {});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("update fo_funcionarios set funnom = ?, funcpf = ?, funpis = ?, funnct = ? where id_funcionario = ?",
             {c.funNome, c.cpf, c.pis,
              c.nascimento.isValid() ? QVariant(c.nascimento) : QVariant(QMetaType(QMetaType::QDate)), id});
        exec("update empresas set id_responsavel_esocial = ? where id_empresa = ?",
             {c.semResponsavel ? QVariant(QMetaType(QMetaType::Int)) : QVariant(901), empresa_});
        auto q = logica();
        ASSERT_EQ(q->Funcionarios().size(), 2u);
        GravadorDeMensagens g;
        int posicao = -7;
        EXPECT_TRUE(q->GerarArquivo(&posicao).isEmpty());
        ASSERT_EQ(g->registros.size(), 1u);
        EXPECT_EQ(g->registros[0].titulo, c.titulo);
        EXPECT_EQ(g->registros[0].texto, c.texto);
        EXPECT_EQ(posicao, c.semResponsavel ? -1 : 1);
        EXPECT_TRUE(arquivosDaPasta().isEmpty());
    }
}

// ---- the result file ----------------------------------------------------------------

TEST(QualificacaoRetorno, FlagsViramItensEMotivos) {
    // Fields 1-4 as sent, 5-21 the flags.
    const auto linha = [](std::map<int, QString> marcados) {
        QStringList c{QStringLiteral("52998224725"), QStringLiteral("12345678901"), QStringLiteral("JOSE"),
                      QStringLiteral("07031980")};
        for (int i = 5; i <= 21; ++i) c << (marcados[i].isNull() ? QStringLiteral("0") : marcados[i]);
        return c;
    };
    const QString v = QStringLiteral("Válido"), x = QStringLiteral("Inválido");
    struct Caso {
        const char* nome;
        QStringList campos;
        QString nome_, cpf, nis, dn, obs;  // obs after the "antes\r\n" already held
    } casos[] = {
        {"tudo zero", linha({}), v, v, v, v, ""},
        {"orientação NIS 2", linha({{21, "2"}}), v, v, x, v,
         "- NIS:\r\nAtualizar o cadastro NIS da CAIXA - Utilizar cadastro NIS empresa pelo conectividade social "
         "ou em uma agência da CAIXA\r\n"},
        {"nome diverge do CPF", linha({{19, "1  X"}}), x, v, v, v,
         "- NOME:\r\nNome informado diverge do existente no cadastro do CPF  - X\r\n"},
        // Within an item the reasons follow the fields' order.
        {"CPF suspenso e orientação", linha({{20, "1"}, {17, "1"}, {6, "1"}}), v, x, v, v,
         "- CPF:\r\nCPF inválido\r\nCPF informado SUSPENSO no cadastro CPF\r\n"
         "Procurar conveniadas da RFB: Correios, Banco do Brasil ou CAIXA\r\n"},
        {"datas: só o primeiro caractere do 10", linha({{10, "1 19800307"}, {18, "1"}}), v, v, v, x,
         "- DATA NASCIMENTO:\r\nData de nascimento informada diverge da existente no CNIS\r\n"
         "Data de nascimento informada diverge da existente no cadastro CPF\r\n"},
        {"um item por vez, na ordem nome, CPF, NIS, data", linha({{8, "1"}, {5, "1"}, {13, "1"}, {7, "1"}}), x, x, x, x,
         "- NOME:\r\nNome inválido\r\n- CPF:\r\nCPF não preenchido no CNIS\r\n- NIS:\r\nNIS inválido\r\n"
         "- DATA NASCIMENTO:\r\nData de nascimento inválida\r\n"},
        {"NIS com óbito, orientação 1", linha({{11, "1"}, {21, "1"}}), v, v, x, v,
         "- NIS:\r\nNIS com óbito no CNIS\r\nAtualizar NIS no INSS - Ligar 135 para agendar atendimento\r\n"},
        {"orientação desconhecida", linha({{21, "9"}}), v, v, v, v, ""},
        {"linha curta", QStringList{QStringLiteral("52998224725"), QStringLiteral("1")}, v, v, v, v, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Funcionario f;
        f.retObs = QStringLiteral("antes\r\n");
        QualificacaoCadastral::AplicaRetorno(f, c.campos);
        EXPECT_EQ(f.retNome, c.nome_);
        EXPECT_EQ(f.retCpf, c.cpf);
        EXPECT_EQ(f.retNis, c.nis);
        EXPECT_EQ(f.retDn, c.dn);
        EXPECT_EQ(f.retObs, QStringLiteral("antes\r\n") + c.obs);
    }
}

TEST_F(Qualificacao, ImportaRetornoQualificaECopia) {
    const int jose = funcionario(QStringLiteral("José da Conceição"), QStringLiteral("529.982.247-25"),
                                 QStringLiteral("12345678901"), QDate(1980, 3, 7));
    // Stored without the mask: found by its digits all the same.
    const int renata = funcionario(QStringLiteral("Renata Dias"), QStringLiteral("39053344705"),
                                   QStringLiteral("17033259504"), QDate(1975, 8, 1));
    const QString zeros16 = QStringLiteral("0;").repeated(16);
    QTemporaryDir baixados;
    const QString nome = "D.CNS.CPF.002.20261214101010." + kCnpj + "." + kCpfResp + ".TXT";
    const QString retorno =
        grava(baixados.path() + "/download_" + nome, ("\xEF\xBB\xBF"
                                                      "CPF;NIS;NOME;DN;COD_NIS_INV;...\r\n"
                                                      "52998224725;12345678901;JOSE DA CONCEICAO;07031980;" +
                                                      zeros16 +
                                                      "0\r\n"
                                                      "39053344705;17033259504;RENATA DIAS;01081975;" +
                                                      zeros16 +
                                                      "2\r\n"
                                                      "86288366757;11111111111;OUTRO;01011990;" +
                                                      zeros16 + "0\r\n")
                                                         .toUtf8());
    // A copy from an earlier import is kept.
    QDir().mkpath(pastaEmpresa());
    grava(pastaEmpresa() + "/" + nome, "antiga");

    auto q = logica();
    GravadorDeMensagens g;
    EXPECT_EQ(q->ImportarRetorno(retorno), pastaEmpresa() + "/" + nome);
    EXPECT_TRUE(g->registros.empty());
    const auto& fs = q->Funcionarios();
    ASSERT_EQ(fs.size(), 2u);
    EXPECT_EQ(fs[0].id, jose);
    EXPECT_TRUE(fs[0].todosValidos());
    EXPECT_EQ(fs[0].retObs, QString());
    EXPECT_EQ(fs[1].retNis, QStringLiteral("Inválido"));
    EXPECT_EQ(fs[1].retCpf, QStringLiteral("Válido"));
    EXPECT_EQ(qualificado(jose), 1);
    EXPECT_EQ(qualificado(renata), 0);
    QFile copia(pastaEmpresa() + "/" + nome);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("antiga"));
    copia.close();

    // "Filtrar inválido" leaves Renata; the next reload has only her.
    q->Filtra(true);
    EXPECT_EQ(q->Visiveis(), std::vector<int>{1});
    q->CarregaFuncionarios(q->EstabelecimentoAtual());
    ASSERT_EQ(q->Funcionarios().size(), 1u);
    EXPECT_EQ(q->Funcionarios()[0].id, renata);

    // Without an earlier copy, the file is copied under its own name.
    QFile::remove(pastaEmpresa() + "/" + nome);
    EXPECT_EQ(q->ImportarRetorno(retorno), pastaEmpresa() + "/" + nome);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copia.readAll().contains("RENATA DIAS"));
}

TEST_F(Qualificacao, RetornoRecusadoNaoMudaNada) {
    const int jose = funcionario(QStringLiteral("José da Conceição"), QStringLiteral("529.982.247-25"),
                                 QStringLiteral("12345678901"), QDate(1980, 3, 7));
    const QByteArray linha = "52998224725;12345678901;JOSE;07031980;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n";
    QTemporaryDir baixados;
    const QString b = baixados.path() + "/";
    struct Caso {
        const char* nome;
        QString caminho;
        QString texto;  // empty: nothing shown
    } casos[] = {
        {"cancelado", QString(), QStringLiteral("Arquivo inválido, não é possível importar.")},
        {"sem D.CNS.CPF.002", grava(b + "D.CNS.CPF.001.1." + kCnpj + ".TXT", linha),
         QStringLiteral("Arquivo inválido, não é possível importar.")},
        {"outro estabelecimento", grava(b + "D.CNS.CPF.002.1.01234567000100.TXT", linha),
         QStringLiteral("CNPJ do arquivo difere da empresa selecionada.")},
        {"arquivo que não existe", b + "D.CNS.CPF.002.9." + kCnpj + ".TXT", QString()},
    };
    auto q = logica();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        GravadorDeMensagens g;
        EXPECT_TRUE(q->ImportarRetorno(c.caminho).isEmpty());
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(g->registros.empty());
        } else {
            ASSERT_EQ(g->registros.size(), 1u);
            EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
            EXPECT_EQ(g->registros[0].texto, c.texto);
        }
        EXPECT_EQ(qualificado(jose), 0);
        EXPECT_TRUE(q->Funcionarios()[0].retNome.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(pastaEmpresa()));
    }
}

// ---- the report -----------------------------------------------------------------------

TEST_F(Qualificacao, RelatorioImpresso) {
    funcionario(QStringLiteral("Renata Dias"), QStringLiteral("390.533.447-05"), QStringLiteral("17033259504"),
                QDate(1975, 8, 1));
    auto q = logica();
    QTemporaryDir baixados;
    const QString retorno = grava(baixados.path() + "/D.CNS.CPF.002.1." + kCnpj + ".TXT",
                                  "39053344705;17033259504;RENATA DIAS;01081975;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;3\r\n");
    ASSERT_FALSE(q->ImportarRetorno(retorno).isEmpty());

    const QString ini = teste::gravaIniConexao(pasta(), caminhoBanco());
    TDmConexaoSql dm(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm.ErroConexao);
    TRelatorios host(dm);
    GravadorDeMensagens g;
    ASSERT_TRUE(q->PreparaRelatorio(host));
    const QString pdf = pasta() + "/qualificacao.pdf";
    ASSERT_TRUE(host.GeraPdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* esperado :
         {"Qualificação cadastral", "27.384.615/0001-15 - Exemplo Comércio", "Funcionário", "C.P.F.", "NIS/PIS",
          "Data nascimento", "Histórico", "Renata Dias", "390.533.447-05", "01/08/1975",
          "- NIS:", "Atualizar o cadastro NIS em uma agência do", "Banco do Brasil"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // Without the template: the notice, nothing printed.
    exec("delete from si_relatorios where nome = 'fo_qualificacao_cadastral.fr3'");
    EXPECT_FALSE(q->PreparaRelatorio(host));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Relatório não encontrado."));
}

// ---- the screen -------------------------------------------------------------------------

TEST_F(Qualificacao, TelaPesquisaDuplosCliquesFiltroEEnderecos) {
    const int jose = funcionario(QStringLiteral("José da Conceição"), QStringLiteral("529.982.247-25"),
                                 QStringLiteral("12345678901"), QDate(1980, 3, 7));
    const int luiz = funcionario(QStringLiteral("Luiz"), QStringLiteral("39053344705"), QStringLiteral("17033259504"),
                                 QDate(1975, 8, 1));
    std::vector<ContextoTela> abertas;
    struct Registros {
        Registros(std::vector<ContextoTela>& a) {
            for (const char* t : {"TFrmCadEmpresa", "TFrmCadFuncionario"})
                RegistroTelas::Registra(QString::fromLatin1(t), [&a](const ContextoTela& c) {
                    a.push_back(c);
                    return 0;
                });
        }
        ~Registros() {
            RegistroTelas::Remove(QStringLiteral("TFrmCadEmpresa"));
            RegistroTelas::Remove(QStringLiteral("TFrmCadFuncionario"));
        }
    } registros(abertas);
    TFrmQualificacao t;
    t.pConexao = db();
    t.pFilial = filial_;
    t.pMovimento = kMovimento;
    std::vector<QUrl> urls;
    QStringList copiados;
    t.abreEndereco = [&](const QUrl& u) { urls.push_back(u); };
    t.copiaTexto = [&](const QString& s) { copiados << s; };
    // Another company active in the payroll, and one that is not.
    for (const auto& [nome, ativa, cnpj] : {std::tuple{"Zeta Transportes Ltda", 1, "01.234.567/0001-00"},
                                            std::tuple{"Alfa Encerrada Ltda", 0, "11.222.333/0001-81"}}) {
        const int e = escalar("select gen_id(gen_id_empresa, 1) from rdb$database").toInt();
        exec("insert into empresas (id_empresa, cod_emp, nome, emp_ativa_folha) values (?, ?, ?, ?)",
             {e, e, QString::fromUtf8(nome), ativa});
        exec(
            "insert into filiais (id_filial, id_empresa, cod_filial, nome_filial, tipo_inscricao, cnpj_cpf) "
            "values (gen_id(gen_id_filial, 1), ?, 1, ?, 1, ?)",
            {e, QString::fromUtf8(nome), QString::fromLatin1(cnpj)});
    }
    t.Prepara();
    ASSERT_EQ(t.grdEmpresas->rowCount(), 2);
    EXPECT_EQ(t.grdEmpresas->currentRow(), 0);
    EXPECT_EQ(t.grdEmpresas->item(1, 0)->text(), QStringLiteral("01.234.567/0001-00 - Zeta Transportes Ltda"));
    t.PesquisaEmpresa(QStringLiteral("zeta"));
    EXPECT_EQ(t.grdEmpresas->currentRow(), 1);
    EXPECT_EQ(t.grdFuncionarios->rowCount(), 0);
    t.PesquisaEmpresa(QStringLiteral("alfa"));  // not in the payroll: stays
    EXPECT_EQ(t.grdEmpresas->currentRow(), 1);
    t.PesquisaEmpresa(QStringLiteral("EXEMPLO"));
    EXPECT_EQ(t.grdEmpresas->currentRow(), 0);
    ASSERT_EQ(t.grdFuncionarios->rowCount(), 2);
    EXPECT_EQ(t.grdFuncionarios->item(0, 0)->text(), QStringLiteral("José da Conceição"));

    t.EmpresaDuploClique(t.grdEmpresas->currentRow());
    t.FuncionarioDuploClique(0);
    ASSERT_EQ(abertas.size(), 2u);
    EXPECT_EQ(abertas[0].tela, QStringLiteral("TFrmCadEmpresa"));
    EXPECT_EQ(abertas[0].p.empresa, empresa_);
    EXPECT_EQ(abertas[1].tela, QStringLiteral("TFrmCadFuncionario"));
    EXPECT_EQ(abertas[1].p.empresa, empresa_);
    EXPECT_EQ(abertas[1].p.filial, filial_);
    EXPECT_EQ(abertas[1].p.codigo, jose);
    EXPECT_EQ(abertas[1].p.ano, 2018);
    EXPECT_EQ(abertas[1].p.mes, 1);

    // Luiz (four letters) stops the run and becomes the current row.
    {
        GravadorDeMensagens g;
        t.grdFuncionarios->setCurrentCell(0, 0);
        t.btnGerar->click();
        EXPECT_EQ(t.grdFuncionarios->currentRow(), 1);
        EXPECT_TRUE(t.edtArquivo->text().isEmpty());
        EXPECT_TRUE(copiados.isEmpty());
        EXPECT_EQ(g->registros.size(), 1u);
    }
    // Fixed in the employee registry: the list comes back with the new name.
    exec("update fo_funcionarios set funnom = ? where id_funcionario = ?", {QStringLiteral("Luiz Antônio"), luiz});
    t.FuncionarioDuploClique(1);
    EXPECT_EQ(t.grdFuncionarios->item(1, 0)->text(), QStringLiteral("Luiz Antônio"));
    t.btnGerar->click();
    ASSERT_EQ(copiados.size(), 1);
    EXPECT_EQ(t.edtArquivo->text(), copiados[0]);
    EXPECT_TRUE(QFileInfo(copiados[0]).isFile());
    t.btnAbrirArquivo->click();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], QUrl::fromLocalFile(copiados[0]));

    // An import shows the filter and the history; the filter keeps Luiz.
    QTemporaryDir baixados;
    const QString retorno = grava(baixados.path() + "/D.CNS.CPF.002.1." + kCnpj + ".TXT",
                                  "52998224725;1;J;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n"
                                  "39053344705;1;L;1;0;0;1;0;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n");
    t.escolheArquivo = [&] { return retorno; };
    EXPECT_FALSE(t.btnFiltrar->isVisibleTo(&t));
    t.btnImportar->click();
    EXPECT_TRUE(t.btnFiltrar->isVisibleTo(&t));
    EXPECT_TRUE(t.gbHistorico->isVisibleTo(&t));
    EXPECT_EQ(t.grdFuncionarios->item(1, 4)->text(), QStringLiteral("Inválido"));
    EXPECT_EQ(t.grdFuncionarios->item(1, 0)->foreground().color(), QColor(Qt::red));
    t.btnFiltrar->click();
    EXPECT_EQ(t.btnFiltrar->text(), QStringLiteral("Filtrar todos"));
    ASSERT_EQ(t.grdFuncionarios->rowCount(), 1);
    EXPECT_EQ(t.memHistorico->toPlainText(), QStringLiteral("- NOME:\nNome inválido\n"));
    t.btnFiltrar->click();
    EXPECT_EQ(t.btnFiltrar->text(), QStringLiteral("Filtrar inválido"));
    EXPECT_EQ(t.grdFuncionarios->rowCount(), 2);

    // The two addresses, from the settings; a blank one disables its button.
    urls.clear();
    t.btnSite->click();
    t.btnAjuda->click();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], QUrl(RevendaAtual().enderecos.siteQualificacao));
    EXPECT_EQ(urls[1], QUrl(RevendaAtual().enderecos.ajudaQualificacao));
    const ConfiguracaoRevenda antes = RevendaAtual();
    QTemporaryDir instalacao;
    grava(
        instalacao.path() + "/Config.ini",
        "[ENDERECOS]\r\nSITE_QUALIFICACAO=https://gov.exemplo/lote\r\nAJUDA_QUALIFICACAO=https://ajuda.exemplo/q\r\n");
    ConfiguracaoRevenda lida = CarregaRevenda(instalacao.path() + "/");
    EXPECT_EQ(lida.enderecos.siteQualificacao, QStringLiteral("https://gov.exemplo/lote"));
    EXPECT_EQ(lida.enderecos.ajudaQualificacao, QStringLiteral("https://ajuda.exemplo/q"));
    lida.enderecos.siteQualificacao.clear();
    DefineRevendaAtual(lida);
    TFrmQualificacao semSite;
    DefineRevendaAtual(antes);
    EXPECT_FALSE(semSite.btnSite->isEnabled());
    EXPECT_TRUE(semSite.btnAjuda->isEnabled());
}

}  // namespace
