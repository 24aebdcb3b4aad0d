// The CAGED file and its report from the database: the procedures over
// admissions and termination rows inserted directly, the run of the screen's
// logic over two establishments, its failures, and the admissions and
// dismissals list with its establishment batch.
#include "fixture_recibos.h"

#include "banco.h"
#include "campos_gravados.h"
#include "leitura_arquivo.h"

#include "caged.h"
#include "caged_tela.h"
#include "frm_gerar_caged.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace zorv::teste {
namespace {

using namespace zorv::caged;

QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString pad(const char* t, int n) { return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' ')); }
QString campo(const QString& linha, int ini, int fim) { return linha.mid(ini - 1, fim - ini + 1); }

class CagedBanco : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 0");
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA = ?", {empresa});
        // Listed first in the grid (by CNPJ) but second by name.
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (903, ?, 2, 'ZONA SUL', 1, '00.111.222/0001-30')",
             {empresa});
        municipio = escalar("SELECT FIRST 1 CMUCOD FROM MUNICIPIOS ORDER BY CMUCOD").toInt();
        uf = escalar("SELECT UF FROM MUNICIPIOS WHERE CMUCOD = ?", {municipio}).toString().trimmed();
        exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF, ENDERECO, NUMERO, BAIRRO, CEP, "
             "FONE, EMAIL, CNPJ_ESCRITORIO, NOME_ESCRITORIO) VALUES (901, 'Maria Contadora', '123.456.789-09', ?, 'PR', "
             "'Rua XV', 10, 'Centro', '80000-000', '(41) 3333-4444', 'maria@contab.com', '12.345.678/0001-90', "
             "'Escritório Modelo')",
             {municipio});
        exec("UPDATE FILIAIS SET COD_MUNICIPIO = ?, CEP = '80240-000', FONE1 = '(41) 3030-2020' WHERE ID_FILIAL = ?",
             {municipio, filial});
    }

    int pessoa(const char* nome, QDate adm, int estab = 0, const char* salario = "1412.00") {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        a.admissao = adm;
        a.salario = M(salario);
        a.filial = estab;
        return admite(a);
    }

    void rescisao(int funcionario, int motivo, QDate data) {
        exec("INSERT INTO FO_FUNCIONARIOS_RESC (ID_FUNCIONARIO, ID_RESCISAO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, "
             "DT_PAGAMENTO, DT_PROJECAO, AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, DT_MOVIMENTO, ARTIGO_479_481, "
             "COMPLEMENTAR) VALUES (?, GEN_ID(GEN_ID_FO_CALCULAR, 1) + 500000, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, 0)",
             {funcionario, motivo, data, data, data, data, data});
    }

    // The screen's logic on March 2018, both establishments ticked.
    std::unique_ptr<TelaCaged> tela() {
        auto t = std::make_unique<TelaCaged>(db(), 2018, 3);
        t->pasta = pasta();
        t->inicia(empresa);
        for (size_t i = 0; i < t->grade.linhas().size(); ++i) t->grade.define(static_cast<int>(i), true);
        return t;
    }

    QStringList linhasDoArquivo(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }

    int linhasTmp() { return contaNoHost("SELECT COUNT(*) FROM FO_CALCULAR_TMP"); }

    int municipio = 0;
    QString uf;
};

TEST_F(CagedBanco, ArquivoDeMarcoComDoisEstabelecimentos) {
    pessoa("CARLOS", QDate(2017, 6, 1));  // employed on the first day, no movement
    pessoa("BRUNO", QDate(2018, 3, 20));
    pessoa("ANA", QDate(2018, 3, 5));
    pessoa("DIRCE", QDate(2018, 4, 2));  // next month
    auto t = tela();
    ASSERT_EQ(t->contadores.size(), 1u);
    EXPECT_EQ(t->contador, 901);
    EXPECT_EQ(t->marcadas(), (std::vector<int>{filial, 903}));

    const QString status = t->gera();
    const QString caminho = pasta() + QStringLiteral("/CGED2018.M03");
    EXPECT_EQ(status, QStringLiteral("Arquivo gerado em ") + caminho);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{status});
    EXPECT_EQ(msgs_->registros.at(0).titulo, QStringLiteral("Informação"));
    const QStringList l = linhasDoArquivo(caminho);
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[0].left(21), QStringLiteral("AL2009  0032018100001"));
    EXPECT_EQ(campo(l[0], 139, 148), QStringLiteral("0000100002"));
    EXPECT_EQ(campo(l[0], 37, 71), pad("ESCRITORIO MODELO", 35));
    EXPECT_EQ(l[0].size(), 240);
    EXPECT_EQ(l[1].left(21), QStringLiteral("B111222333000181") + QStringLiteral("00002"));
    EXPECT_EQ(campo(l[1], 139, 143), QStringLiteral("00001"));  // CARLOS
    EXPECT_EQ(campo(l[1], 137, 138), uf);
    EXPECT_EQ(campo(l[2], 17, 21), QStringLiteral("00003"));
    EXPECT_EQ(campo(l[2], 70, 109), pad("ANA", 40));
    EXPECT_EQ(campo(l[2], 48, 69), QStringLiteral("00141200") + QStringLiteral("44") + QStringLiteral("05032018") +
                                       QStringLiteral("20") + b(2));
    EXPECT_EQ(campo(l[2], 131, 136), QStringLiteral("411005"));
    EXPECT_EQ(campo(l[3], 17, 21), QStringLiteral("00004"));
    EXPECT_EQ(campo(l[3], 70, 109), pad("BRUNO", 40));
    EXPECT_EQ(l[4], QStringLiteral("Z") + pad("MARIA CONTADORA", 40) + pad("MARIA@CONTAB.COM", 50) +
                        QStringLiteral("0000000") + QStringLiteral("12345678909") + b(122) + QStringLiteral("010100001"));
}

// Another desktop moves an admission into the month after the run has
// read the month's movements: the establishment's record still counts the
// employees of the first day as the movements saw them.
TEST_F(CagedBanco, ArquivoDeUmSoMomento) {
    const int carlos = pessoa("CARLOS", QDate(2017, 6, 1));
    pessoa("ANA", QDate(2018, 3, 5));
    int chamadas = 0;
    GanchoEntreLeituras = [&](const char* registro) {
        ASSERT_STREQ(registro, "B");
        ++chamadas;
        QSqlDatabase outra = abrirBanco(caminhoBanco(), QStringLiteral("caged_outra"));
        executar(outra, QStringLiteral("UPDATE FO_FUNCIONARIOS SET FUNADM = '2018-03-25' WHERE ID_FUNCIONARIO = ?"), {carlos});
        outra = QSqlDatabase();
        fecharBanco(QStringLiteral("caged_outra"));
    };
    Pedido p;
    p.opcoes.ano = 2018;
    p.opcoes.mes = 3;
    p.contador = 901;
    p.filiais = {filial};
    p.caminho = pasta() + QStringLiteral("/CGED2018.M03");
    const Resultado r = GeraArquivo(db(), p);
    GanchoEntreLeituras = nullptr;
    ASSERT_EQ(r.situacao, Resultado::Situacao::Gerado) << r.mensagem.toStdString();
    EXPECT_EQ(chamadas, 1);
    const QStringList l = linhasDoArquivo(p.caminho);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(campo(l[1], 139, 143), QStringLiteral("00001"));  // CARLOS, employed on the first day
    EXPECT_EQ(campo(l[2], 70, 109), pad("ANA", 40));
}

TEST_F(CagedBanco, ArquivoGravadoPelaTelaCampoACampo) {
    // MATRIZ: ANA admitted on the 5th (schooling stored "5"), CARLOS on a
    // sick leave across the month (no movement); ZONA SUL: BRUNO dismissed
    // on the 12th (reason 2, schooling "07").
    const int ana = pessoa("ANA", QDate(2018, 3, 5));
    alteraFuncionario(ana, QStringLiteral("FUNESC"), QStringLiteral("5"));
    const int carlos = pessoa("CARLOS", QDate(2017, 6, 1));
    afastamento(carlos, QDate(2018, 2, 20), QDate(2018, 4, 10), 6);
    const int bruno = pessoa("BRUNO", QDate(2016, 1, 4), 903);
    alteraFuncionario(bruno, QStringLiteral("FUNESC"), QStringLiteral("07"));
    rescisao(bruno, 2, QDate(2018, 3, 12));

    auto t = tela();
    ASSERT_FALSE(t->gera().isEmpty());
    const QList<QByteArray> l = LinhasGravadas(pasta() + QStringLiteral("/CGED2018.M03"));
    ASSERT_EQ(l.size(), 6);
    // A, B MATRIZ, C ANA, B ZONA SUL, C BRUNO, Z: every record 240 bytes.
    for (const QByteArray& linha : l) EXPECT_EQ(linha.size(), 240) << linha.left(1).constData();
    ConfereCampos(l[0], {
        {"A tipo, leiaute, competência, alteração, sequência", 1, 21, "AL2009  0032018100001"},
        {"A registros B e C", 139, 148, "0000200002"},
        {"A brancos até o fim", 149, 240, EmBranco(92)},
    });
    ConfereCampos(l[1], {
        {"B MATRIZ inscrição e sequência", 1, 21, "B111222333000181" "00002"},
        {"B brancos até o fim", 214, 240, EmBranco(27)},
    });
    ConfereCampos(l[2], {
        {"C ANA sequência", 17, 21, "00003"},
        {"C ANA grau de instrução", 42, 43, "05"},
        {"C ANA tipo de movimento e dia", 66, 69, "20  "},
        {"C ANA nome", 70, 73, "ANA "},
    });
    ConfereCampos(l[3], {{"B ZONA SUL inscrição e sequência", 1, 21, "B100111222000130" "00004"}});
    ConfereCampos(l[4], {
        {"C BRUNO sequência", 17, 21, "00005"},
        {"C BRUNO grau de instrução", 42, 43, "07"},
        {"C BRUNO tipo de movimento e dia", 66, 69, "3112"},
        {"C BRUNO nome", 70, 75, "BRUNO "},
    });
    ConfereCampos(l[5], {
        {"Z tipo", 1, 1, "Z"},
        {"Z final", 232, 240, "010100001"},
    });
}

TEST_F(CagedBanco, TiposDeMovimentoDoArquivoEDoRelatorio) {
    // Termination reason -> movement type, for the file and the list alike.
    const std::vector<std::pair<int, const char*>> motivos{{1, "32"}, {2, "31"}, {7, "40"}, {8, "  "}, {99, "31"}};
    std::map<int, QString> esperado;
    int dia = 5;
    for (const auto& [motivo, tipo] : motivos) {
        const int f = pessoa(QStringLiteral("DEMITIDO %1").arg(motivo, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                             QDate(2016, 1, 4));
        rescisao(f, motivo, QDate(2018, 3, dia));
        esperado[f] = QString::fromLatin1(tipo);
    }
    const int transferido = pessoa("TRANSFERIDO", QDate(2018, 3, 1));
    alteraFuncionario(transferido, QStringLiteral("FUNFTR"), QStringLiteral("1"));
    alteraFuncionario(transferido, QStringLiteral("FUNFGT"), 1);
    const int primeiro = pessoa("PRIMEIRO EMPREGO", QDate(2018, 3, 1));
    alteraFuncionario(primeiro, QStringLiteral("FUNFGT"), 1);
    alteraFuncionario(primeiro, QStringLiteral("FUNESC"), QStringLiteral("07"));
    const int reemprego = pessoa("REEMPREGO", QDate(2018, 3, 31));
    esperado[transferido] = QStringLiteral("70");
    esperado[primeiro] = QStringLiteral("10");
    esperado[reemprego] = QStringLiteral("20");
    // Left before the month, and an autonomous worker: not listed.
    rescisao(pessoa("SAIU ANTES", QDate(2016, 1, 4)), 2, QDate(2018, 2, 28));
    Admissao autonomo;
    autonomo.nome = QStringLiteral("AUTONOMO");
    autonomo.admissao = QDate(2018, 3, 2);
    autonomo.categoria = QStringLiteral("701");
    admite(autonomo);

    const auto lista = LeMovimentos(db(), filial, 2018, 3);
    ASSERT_EQ(lista.size(), esperado.size());
    QStringList nomes;
    for (const Movimento& m : lista) nomes << m.nome;
    EXPECT_EQ(nomes, (QStringList{"DEMITIDO 01", "DEMITIDO 02", "DEMITIDO 07", "DEMITIDO 08", "DEMITIDO 99",
                                  "PRIMEIRO EMPREGO", "REEMPREGO", "TRANSFERIDO"}));
    for (const Movimento& m : lista) {
        SCOPED_TRACE(m.nome.toStdString());
        const QString l = RegistroC(1, m);
        if (m.nome.startsWith(QStringLiteral("DEMITIDO"))) {
            EXPECT_EQ(campo(l, 66, 69), QString::fromLatin1(motivos[nomes.indexOf(m.nome)].second) + QStringLiteral("5 "));
        } else {
            EXPECT_EQ(campo(l, 68, 69), b(2));
        }
    }
    EXPECT_EQ(campo(RegistroC(1, lista[5]), 42, 43), QStringLiteral("07"));

    // The list shows what the file declares.
    exec("INSERT INTO FO_CALCULAR_TMP (ID_FO_CALCULAR, ID_CODIGO) VALUES (77, ?)", {filial});
    QSqlQuery q = executar(db(), QStringLiteral("SELECT NOME, TIPOMOTIVO, DTDEM FROM FO_SP_REL_CAGED(77, 2018, 3)"));
    int n = 0;
    while (q.next()) {
        ++n;
        SCOPED_TRACE(q.value(0).toString().toStdString());
        const int i = nomes.indexOf(q.value(0).toString());
        ASSERT_GE(i, 0);
        EXPECT_EQ(q.value(1).toString(), lista[i].tipoMotivo);
        if (i < 5) EXPECT_EQ(q.value(2).toDate(), QDate(2018, 3, 5));
    }
    EXPECT_EQ(n, 8);
}

TEST_F(CagedBanco, CeiSemMovimentoESemMarcacao) {
    exec("UPDATE FILIAIS SET TIPO_INSCRICAO = 2, CNPJ_CPF = '12.345.67890/12' WHERE ID_FILIAL = 903");
    pessoa("CEI ADMITIDO", QDate(2018, 3, 12), 903);
    const auto lista = LeMovimentos(db(), 903, 2018, 3);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(RegistroC(1, lista[0]).left(16), QStringLiteral("C200123456789012"));
    Opcoes o;
    o.ano = 2018;
    o.mes = 3;
    EXPECT_EQ(RegistroB(1, LeEstabelecimento(db(), 903, 2018, 3), o).left(16), QStringLiteral("B200123456789012"));

    // Ticked establishments without movements: A and Z with zero totals.
    auto t = tela();
    t->opcoes.mes = 5;
    t->gera();
    QStringList l = linhasDoArquivo(pasta() + QStringLiteral("/CGED2018.M05"));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(campo(l[0], 139, 148), QStringLiteral("0000000000"));
    EXPECT_TRUE(l[1].startsWith(QLatin1Char('Z')));

    // Nothing ticked: the message and no file.
    msgs_->registros.clear();
    for (size_t i = 0; i < t->grade.linhas().size(); ++i) t->grade.define(static_cast<int>(i), false);
    t->opcoes.mes = 6;
    EXPECT_EQ(t->gera(), QString());
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{QStringLiteral("Arquivo não foi gerado ou empresa não selecionada!!!")});
    EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/CGED2018.M06")));
}

// No accountant registered (or one without a name): the run is refused with
// a box naming what to register, and no file with a blank responsible is
// written.
TEST_F(CagedBanco, SemContadorResponsavelNaoGravaArquivo) {
    pessoa("ANA", QDate(2018, 3, 5));
    const QString aviso = QStringLiteral(
        "O arquivo do CAGED não foi gerado: falta o contador responsável.\r\n"
        "Cadastre o contador (nome e CPF) em Menu Cadastro -> Contabilistas e escolha-o em \"Contador responsável\".");
    const QString caminho = pasta() + QStringLiteral("/CGED2018.M03");
    struct Caso {
        const char* sql;  // what the registry holds
    };
    for (const Caso& c : {Caso{"UPDATE CONTABILISTAS SET NOME = '  ' WHERE ID_CONTABILISTA = 901"},
                          Caso{"DELETE FROM CONTABILISTAS"}}) {
        exec(c.sql);
        auto t = tela();
        if (t->contadores.empty()) {
            EXPECT_EQ(t->contador, 0);
        }
        msgs_->registros.clear();
        EXPECT_EQ(t->gera(), QString()) << c.sql;
        EXPECT_EQ(t->ultimoResultado.situacao, Resultado::Situacao::SemContador) << c.sql;
        ASSERT_EQ(msgs_->registros.size(), 1u) << c.sql;
        EXPECT_EQ(msgs_->registros[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(msgs_->registros[0].texto, aviso);
        EXPECT_FALSE(QFile::exists(caminho)) << c.sql;
    }
}

TEST_F(CagedBanco, ErroDeRegistroOuCancelamentoNaoGravaArquivo) {
    pessoa("ANA", QDate(2018, 3, 5));
    const QString caminho = pasta() + QStringLiteral("/CGED2018.M03");
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ANTIGO\r\n");
    }
    Pedido p;
    p.opcoes.ano = 2018;
    p.opcoes.mes = 3;
    p.contador = 901;
    p.filiais = {filial};
    p.caminho = caminho;
    std::atomic<bool> cancelar{true};
    EXPECT_EQ(GeraArquivo(db(), p, {}, &cancelar).situacao, Resultado::Situacao::Cancelado);

    exec("ALTER PROCEDURE FO_SP_CAGED_C (IN_ID_FILIAL INTEGER, IN_ANO SMALLINT, IN_MES SMALLINT) RETURNS (X INTEGER) "
         "AS BEGIN X = 1 / 0; SUSPEND; END");
    const Resultado r = GeraArquivo(db(), p);
    EXPECT_EQ(r.situacao, Resultado::Situacao::Erro);
    EXPECT_EQ(r.tipoRegistro, QStringLiteral("C"));
    MostraResultado(r);
    ASSERT_EQ(msgs_->registros.size(), 1u);
    EXPECT_TRUE(msgs_->registros[0].texto.startsWith(QStringLiteral("Erro ao gerar registro Tipo C\r")));
    EXPECT_EQ(msgs_->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(linhasDoArquivo(caminho), QStringList{QStringLiteral("ANTIGO")});
}

TEST_F(CagedBanco, RelatorioUmaPaginaPorEstabelecimentoSemSobrasNoLote) {
    pessoa("ANA", QDate(2018, 3, 5));
    pessoa("BRUNO SUL", QDate(2018, 3, 6), 903);
    auto t = tela();
    int duranteTmp = -1;
    QString titulo;
    durante_ = [&](TRelatorios& r) {
        duranteTmp = linhasTmp();
        titulo = r.Variavel(QStringLiteral("Titulo1")).toString();
    };
    t->relatorio(*folha_);
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(duranteTmp, 2);
    EXPECT_EQ(linhasTmp(), 0);
    ASSERT_EQ(paginas_.size(), 2) << todasPaginas().toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Relatório Admitidos e Demitidos  -  Março/2018"));
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("Relatório Admitidos e Demitidos - Março/2018")));
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("MATRIZ")));
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("ANA")));
    EXPECT_FALSE(paginas_[0].contains(QStringLiteral("BRUNO SUL")));
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("ZONA SUL")));
    EXPECT_TRUE(paginas_[1].contains(QStringLiteral("BRUNO SUL")));
    for (const char* titulo : {"Nome do funcionário", "Admissão", "Cargo", "Salário", "CBO", "DT.Demissão", "PIS", "SIT"})
        EXPECT_TRUE(paginas_[1].contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_TRUE(paginas_[0].contains(QStringLiteral("1.412,00")));

    // Missing template: the message, no batch left behind.
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_caged.fr3'");
    msgs_->registros.clear();
    t->relatorio(*folha_);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{QStringLiteral("Relatório não encontrado.")});
    EXPECT_EQ(previews_, 1);
    EXPECT_EQ(linhasTmp(), 0);
}

TEST_F(CagedBanco, TelaComOsPadroesEGeracao) {
    // The working company's first row in the grid (by CNPJ) is ZONA SUL.
    pessoa("ANA", QDate(2018, 3, 5), 903);
    TFrmGerarCaged f;
    f.sessao = sessaoDaEmpresa();
    f.sessao.conexao = db().connectionName();
    f.sessao.movimento = QDate(2018, 3, 1);
    f.Prepara();
    f.logica()->pasta = pasta();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Geração de arquivo para CAGED"));
    EXPECT_EQ(f.DBLCBContador->currentText(), QStringLiteral("Maria Contadora"));
    EXPECT_EQ(f.alterarempresa->checkedId(), 0);
    EXPECT_EQ(f.primeiradeclaracao->checkedId(), 0);
    ASSERT_EQ(f.DbgFun->rowCount(), 2);
    f.alterarempresa->button(1)->setChecked(true);
    f.primeiradeclaracao->button(1)->setChecked(true);
    f.BtGerarClick();
    const QString caminho = pasta() + QStringLiteral("/CGED2018.M03");
    EXPECT_EQ(f.StatusBar->currentMessage(), QStringLiteral("Arquivo gerado em ") + caminho);
    const QStringList l = linhasDoArquivo(caminho);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(campo(l[0], 16, 16), QStringLiteral("2"));
    EXPECT_EQ(campo(l[1], 22, 23), QStringLiteral("12"));
}

// Esc on an empty combo (its list never opens) leaves the screen open with
// what was filled in; elsewhere Esc still closes it.
TEST_F(CagedBanco, EscNumaListaVaziaNaoFechaATela) {
    TFrmGerarCaged f;
    f.sessao = sessaoDaEmpresa();
    f.sessao.conexao = db().connectionName();
    f.sessao.movimento = QDate(2018, 3, 1);
    f.Prepara();
    f.show();
    f.DBLCBContador->clear();  // no responsible person registered
    f.DBLCBContador->setFocus();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.DBLCBContador, &esc);
    EXPECT_TRUE(f.isVisible());
    f.EdtLocaliza->setFocus();
    QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.EdtLocaliza, &esc2);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace zorv::teste
