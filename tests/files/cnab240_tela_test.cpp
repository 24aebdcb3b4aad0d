// The bank-credit screen without its window: the default payment date, the
// credit list grouped by bank and agency for each form of payment, and the
// file run followed by the list.
#include "fixture_recibos.h"

#include "frm_rel_cred_banco.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <atomic>

namespace zorv::teste {
namespace {

class Cnab240Tela : public FixtureRecibos {
protected:
    void SetUp() override {
        FixtureRecibos::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'Banco do Brasil', '001')");
        exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM, AGECID) VALUES (901, 901, 'CENTRO', '1234', 'Campinas')");
        exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM, AGECID) VALUES (902, 901, 'PAULISTA', '4321', 'Osasco')");
        exec("UPDATE FILIAIS SET BANCO_AGENCIA = 901, BANCO_CONTA = '98765-4', BANCO_CONVENIO = '123456' WHERE ID_FILIAL = ?",
             {filial});
        pessoa("BRUNO", "2500.50", 902);
        pessoa("ANA", "100.00", 902);
        pessoa("CARLA", "0.01", 901);
        pessoa("DAVI", "700.00", 901, 0);
    }

    void pessoa(const char* nome, const char* valor, int agencia, int credito = 1) {
        Admissao a;
        a.nome = QString::fromLatin1(nome);
        const int id = admite(a);
        exec("UPDATE FO_FUNCIONARIOS SET FUNAGE = ?, FUNCCO = '12345-6', FUNCCC = ? WHERE ID_FUNCIONARIO = ?",
             {agencia, credito, id});
        calculado(id, 905, valor, 1, "0", 0, 2024, 4);
    }

    RelCredBanco logica() {
        RelCredBanco t(*folha_);
        t.pEmpresa = empresa;
        t.pFilial = filial;
        t.pAno = 2024;
        t.pMes = 4;
        t.dataPagamento = QDate(2024, 5, 3);
        t.pasta = pasta() + QStringLiteral("/saida");
        return t;
    }
};

// The payment date follows the working month (April 2024), never today:
// the date the option's calculation stored, else the company's pay day,
// else the first day of the month after, these two moved back to a working
// day. The screen takes it on opening and again on each change of option.
TEST_F(Cnab240Tela, DataPadraoDoMesDeTrabalho) {
    exec("UPDATE EMPRESAS SET FOLHA_DIA_MENSAL = NULL, FOLHA_DIA_ADIAN = NULL WHERE ID_EMPRESA = ?", {empresa});
    RelCredBanco t = logica();
    struct Caso {
        const char* sql;  // what the company and the calculation hold
        int opcao;
        QDate data;
    };
    exec("DELETE FROM FERIADO");
    const Caso casos[] = {
        // 01/05/2024, a Wednesday.
        {"", 0, QDate(2024, 5, 1)},
        {"", 3, QDate(2024, 5, 1)},
        // ... a holiday: Tuesday 30/04.
        {"INSERT INTO FERIADO (DIAMES, DESCRICAO, TIPO) VALUES ('01/05', 'Dia do Trabalhador', 0)", 0,
         QDate(2024, 4, 30)},
        // The pay day: up to the 14th, the monthly payroll's in the month
        // after; 05/05 a Sunday and 20/04 a Saturday: the Friday before.
        {"UPDATE EMPRESAS SET FOLHA_DIA_MENSAL = 5, FOLHA_DIA_ADIAN = 20", 0, QDate(2024, 5, 3)},
        {"", 1, QDate(2024, 4, 19)},
        {"UPDATE EMPRESAS SET FOLHA_DIA_MENSAL = 31", 0, QDate(2024, 4, 30)},
        // The date the calculation stored.
        {"UPDATE FO_EVENTOS_CALCULADOS SET DATA_PAGTO = '2024-05-06' WHERE MOVIMENTO = 1", 0, QDate(2024, 5, 6)},
    };
    for (const Caso& c : casos) {
        if (*c.sql) exec(c.sql);
        t.opcao = c.opcao;
        EXPECT_EQ(t.DataPadrao(), c.data) << c.sql << " " << c.opcao;
    }

    TFrmRelCredBanco f(*folha_);
    f.pEmpresa = empresa;
    f.pFilial = filial;
    f.pAno = 2024;
    f.pMes = 4;
    f.Prepara();
    EXPECT_EQ(f.DTPagto->date(), QDate(2024, 5, 6));
    EXPECT_EQ(f.rgp_opcao->checkedId(), 0);
    EXPECT_EQ(f.RgpFormaPag->checkedId(), 0);
    f.rgp_opcao->button(1)->click();
    EXPECT_EQ(f.DTPagto->date(), QDate(2024, 4, 19));
}

// The cursor where a click leaves it, then digits typed one by one.
void digitaAposClique(QDateEdit* d, int posicao, const QString& digitos) {
    auto* edicao = d->findChild<QLineEdit*>();
    edicao->deselect();
    edicao->setCursorPosition(posicao);
    for (const QChar c : digitos) {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(d, &k);
    }
}

TEST_F(Cnab240Tela, DataDePagamentoTomaOsDigitosDepoisDeUmClique) {
    TFrmRelCredBanco f(*folha_);
    f.Prepara();
    f.DTPagto->setDate(QDate(2026, 12, 13));
    digitaAposClique(f.DTPagto, 0, QStringLiteral("05012027"));  // over the whole date
    EXPECT_EQ(f.DTPagto->date(), QDate(2027, 1, 5));
    digitaAposClique(f.DTPagto, 3, QStringLiteral("03"));  // the month only, after the slash
    EXPECT_EQ(f.DTPagto->date(), QDate(2027, 3, 5));
    digitaAposClique(f.DTPagto, 2, QStringLiteral("10"));  // on the slash: the next digit
    EXPECT_EQ(f.DTPagto->date(), QDate(2027, 10, 5));
}

TEST_F(Cnab240Tela, ListaAgrupaPorBancoEAgenciaComTotalPorGrupo) {
    RelCredBanco t = logica();
    t.formaPagamento = 1;
    t.Relatorio();
    ASSERT_EQ(previews_, 1);
    EXPECT_EQ(modelo_, QStringLiteral("fo_credito_banco.fr3"));
    const QString p = todasPaginas();
    EXPECT_TRUE(p.contains(QStringLiteral("Relação de creditos referente a pagamento mensal"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Abril/2024")));
    EXPECT_TRUE(p.contains(QStringLiteral("Folha: 1")));
    for (const char* coluna : {"Matrícula", "Funcionário", "CPF", "C/Corrente", "Valor"})
        EXPECT_TRUE(p.contains(QString::fromUtf8(coluna))) << coluna;
    // Agency 1234 (CARLA) before 4321 (ANA, BRUNO), each with its total.
    const int centro = p.indexOf(QStringLiteral("Agência: 1234 CENTRO Campinas"));
    const int paulista = p.indexOf(QStringLiteral("Agência: 4321 PAULISTA Osasco"));
    ASSERT_GE(centro, 0);
    ASSERT_GT(paulista, centro);
    EXPECT_LT(p.indexOf(QStringLiteral("CARLA")), paulista);
    EXPECT_LT(p.indexOf(QStringLiteral("Total:")), paulista);
    EXPECT_GT(p.indexOf(QStringLiteral("ANA")), paulista);
    EXPECT_LT(p.indexOf(QStringLiteral("ANA")), p.indexOf(QStringLiteral("BRUNO")));
    EXPECT_TRUE(p.contains(QStringLiteral("2.600,50")));
    EXPECT_EQ(p.count(QStringLiteral("Total:")), 2);
    EXPECT_FALSE(p.contains(QStringLiteral("DAVI")));
    EXPECT_FALSE(p.contains(QStringLiteral("Outras formas de pagamento")));

    t.formaPagamento = 0;
    t.opcao = 0;
    t.Relatorio();
    const QString o = todasPaginas();
    EXPECT_TRUE(o.contains(QStringLiteral("Outras formas de pagamento")));
    EXPECT_TRUE(o.contains(QStringLiteral("DAVI")));
    EXPECT_TRUE(o.contains(QStringLiteral("700,00")));
    EXPECT_FALSE(o.contains(QStringLiteral("ANA")));
    EXPECT_TRUE(msgs_->textos().empty());
}

// The list's last line: the caption and the sum, in their two columns.
QRegularExpression totalDoArquivo(const char* valor) {
    return QRegularExpression(QStringLiteral("Total do arquivo: +") + QRegularExpression::escape(QString::fromLatin1(valor)) +
                              QStringLiteral("\\s"));
}

TEST_F(Cnab240Tela, GerarEscreveOArquivoEImprimeALista) {
    RelCredBanco t = logica();
    const auto r = t.Gerar();
    ASSERT_EQ(r.situacao, cnab240::ResultadoCredito::Situacao::Gerado);
    EXPECT_EQ(r.creditos, 3);
    EXPECT_TRUE(QFile::exists(t.pasta + QStringLiteral("/CNAB_240_01042024_1_000001.TXT")));
    EXPECT_EQ(previews_, 1);
    // The list of the file, whatever the first page's form of payment
    // ("Outras"): DAVI, paid another way, is not in it.
    const QString p = todasPaginas();
    EXPECT_FALSE(p.contains(QStringLiteral("DAVI"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Arquivo: CNAB_240_01042024_1_000001.TXT")));
    // 100,00 + 2.500,50 + 0,01
    EXPECT_TRUE(p.contains(totalDoArquivo("2.600,51"))) << p.toStdString();

    // A refusal prints nothing.
    t.dataPagamento = QDate();
    EXPECT_EQ(t.Gerar().situacao, cnab240::ResultadoCredito::Situacao::Recusado);
    EXPECT_EQ(previews_, 1);
}

// Two establishments, each with its own account: the list printed after
// each file holds exactly the credits of that file (its segments A, read
// back from the file), names the establishment and the file, and ends with
// the file's total (its batch trailer's sum); the other establishment's
// credit and the payee paid another way stay out.
TEST_F(Cnab240Tela, ListaDoArquivoSoComOsCreditosDoSeuEstabelecimento) {
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF, BANCO_AGENCIA, "
         "BANCO_CONTA, BANCO_CONVENIO, ENDERECO, NUMERO, CEP, UF) "
         "VALUES (902, ?, 2, 'Filial Sul', 1, '11.222.333/0002-62', 902, '55555-5', '654321', 'Rua do Porto', 7, "
         "'90010-000', 'RS')",
         {empresa});
    Admissao a;
    a.nome = QStringLiteral("DIEGO");
    a.filial = 902;
    const int diego = admite(a);
    exec("UPDATE FO_FUNCIONARIOS SET FUNAGE = 901, FUNCCO = '7777-7', FUNCCC = 1 WHERE ID_FUNCIONARIO = ?", {diego});
    calculado(diego, 905, "800.00", 1, "0", 0, 2024, 4);
    const QString matriz = escalar("SELECT COD_FILIAL || ' - ' || NOME_FILIAL FROM FILIAIS WHERE ID_FILIAL = ?",
                                   {filial}).toString();

    struct Caso {
        int filial;
        const char* arquivo;
        QString estabelecimento;
        QStringList nomes;    // the file's payees, in the file's order
        const char* total;    // the list's, in reais
        const char* trailer;  // the batch trailer's sum, in cents (positions 24-41)
        QStringList fora;
    };
    const std::vector<Caso> casos = {
        // 100,00 + 2.500,50 + 0,01 = 2.600,51
        {filial, "CNAB_240_01042024_1_000001_EST1.TXT", matriz, {"ANA", "BRUNO", "CARLA"}, "2.600,51",
         "000000000000260051", {"DIEGO", "DAVI"}},
        {902, "CNAB_240_01042024_1_000002_EST2.TXT", QStringLiteral("2 - Filial Sul"), {"DIEGO"}, "800,00",
         "000000000000080000", {"ANA", "BRUNO", "CARLA", "DAVI"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        RelCredBanco t = logica();
        t.pFilial = c.filial;
        const int antes = previews_;
        const auto r = t.Gerar();
        ASSERT_EQ(r.situacao, cnab240::ResultadoCredito::Situacao::Gerado);
        EXPECT_EQ(QFileInfo(r.caminho).fileName(), QString::fromLatin1(c.arquivo));
        ASSERT_EQ(previews_, antes + 1);

        QFile f(r.caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QStringList noArquivo;
        for (const QString& l : linhas)
            if (l.mid(13, 1) == QStringLiteral("A")) noArquivo << l.mid(43, 30).trimmed();
        EXPECT_EQ(noArquivo, c.nomes);
        ASSERT_GE(linhas.size(), 2);
        EXPECT_EQ(linhas[linhas.size() - 2].mid(23, 18), QString::fromLatin1(c.trailer));

        const QString p = todasPaginas();
        EXPECT_TRUE(p.contains(QStringLiteral("Estabelecimento: ") + c.estabelecimento)) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Arquivo: ") + QString::fromLatin1(c.arquivo)));
        for (const QString& nome : c.nomes) EXPECT_TRUE(p.contains(nome)) << nome.toStdString();
        for (const QString& nome : c.fora) EXPECT_FALSE(p.contains(nome)) << nome.toStdString();
        EXPECT_TRUE(p.contains(totalDoArquivo(c.total)));
    }

    // The first page's list still covers the whole company, without a file.
    RelCredBanco t = logica();
    t.formaPagamento = 1;
    t.Relatorio();
    const QString p = todasPaginas();
    for (const char* nome : {"ANA", "BRUNO", "CARLA", "DIEGO"}) EXPECT_TRUE(p.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_FALSE(p.contains(QStringLiteral("Arquivo:")));
    EXPECT_FALSE(p.contains(QStringLiteral("Estabelecimento:")));
    EXPECT_FALSE(p.contains(QStringLiteral("Total do arquivo")));
}

// The window lays the file out on a worker's attachment and then writes it
// and prints the list; a run cancelled during the preparation writes
// nothing, takes no number and prints nothing.
TEST_F(Cnab240Tela, GerarPelaJanelaECancelado) {
    const QString pasta = logica().pasta;
    RelCredBanco t = logica();
    std::atomic<bool> cancelar{true};
    const auto r = t.Gerar([&](const cnab240::PedidoCredito& p) {
        return cnab240::PreparaCredito(folha_->dm().conexao(), p, {}, &cancelar);
    });
    EXPECT_EQ(r.situacao, cnab240::ResultadoCredito::Situacao::Cancelado);
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(previews_, 0);
    EXPECT_TRUE(msgs_->textos().empty());

    TFrmRelCredBanco janela(*folha_);
    janela.pEmpresa = empresa;
    janela.pFilial = filial;
    janela.pAno = 2024;
    janela.pMes = 4;
    janela.Prepara();
    janela.logica().pasta = pasta;
    janela.DTPagto->setDate(QDate(2024, 5, 3));
    janela.btnGerar->click();
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/CNAB_240_01042024_1_000001.TXT")));
    EXPECT_EQ(previews_, 1);
    EXPECT_TRUE(janela.btnGerar->isEnabled());
    EXPECT_FALSE(janela.BtCancelar->isEnabled());
}

TEST_F(Cnab240Tela, ModeloAusente) {
    exec("DELETE FROM SI_RELATORIOS WHERE NOME = 'fo_credito_banco.fr3'");
    RelCredBanco t = logica();
    t.Relatorio();
    EXPECT_EQ(previews_, 0);
    EXPECT_EQ(msgs_->textos(), std::vector<QString>{QStringLiteral("Relatório não encontrado.")});
}

}  // namespace
}  // namespace zorv::teste
