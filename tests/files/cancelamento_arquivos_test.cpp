// Every long file run (SEFIP, CAGED, RAIS, DIRF and the salary-credit file)
// reports its progress and stops when cancelled from its first report: the
// run ends as cancelled, its folder holds no file (neither the file nor a
// half-written temporary one), no temporary row stays behind and the credit
// file's number is not taken. The same run uncancelled writes its file.
#include "fixture_sefip.h"

#include "caged.h"
#include "cnab240_credito.h"
#include "dirf.h"
#include "mensagens.h"
#include "rais.h"
#include "sefip.h"

#include <QDir>

#include <atomic>
#include <functional>

namespace zorv::teste {
namespace {

using Progresso = std::function<void(int feito, int total, const QString& texto)>;

class CancelamentoArquivos : public FixtureSefip {
protected:
    void SetUp() override {
        FixtureSefip::SetUp();
        if (HasFatalFailure()) return;
        // Admitted in March 2024 (a CAGED admission), paid by credit to a
        // current account, with the month's bases and net pay calculated.
        exec("INSERT INTO FO_BANCOS (BANCOD, BANNOM, BANNUM) VALUES (901, 'Banco do Brasil', '001')");
        exec("INSERT INTO FO_AGENCIAS (AGECOD, BANCOD, AGENOM, AGENUM) VALUES (901, 901, 'CENTRO', '1234')");
        exec("UPDATE FILIAIS SET BANCO_AGENCIA = 901, BANCO_CONTA = '98765-4', BANCO_CONVENIO = '123456' "
             "WHERE ID_FILIAL = ?",
             {filial});
        exec("INSERT INTO CONTABILISTAS (ID_CONTABILISTA, NOME, CPF, COD_MUNICIPIO, UF) "
             "VALUES (901, 'Maria Contadora', '123.456.789-09', ?, 'PR')",
             {municipio});
        Admissao a;
        a.nome = QStringLiteral("ANA");
        a.admissao = QDate(2024, 3, 4);
        const int ana = admite(a);
        alteraFuncionario(ana, QStringLiteral("FUNAGE"), 901);
        alteraFuncionario(ana, QStringLiteral("FUNCCO"), QStringLiteral("12345-6"));
        alteraFuncionario(ana, QStringLiteral("FUNCCC"), 1);
        alteraFuncionario(ana, QStringLiteral("FUNCPF"), QStringLiteral("111.444.777-35"));
        for (const auto& [codigo, valor] : {std::pair{1, "3000.00"}, {501, "270.00"}, {905, "2730.00"}, {909, "3000.00"},
                                            {910, "3000.00"}})
            exec("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO, "
                 "ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, DATA) "
                 "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, PROCOD, 2024, 3, 1, ID_FO_EVENTOS, ?, ?, 0, 0, " +
                     QString::fromLatin1(kNum) + ", DATE '2024-03-01' FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?",
                 {ana, empresa, filial, texto(M(valor)), empresa, codigo});
        saida = pasta() + QStringLiteral("/saida");
        QDir().mkpath(saida);
    }

    QStringList arquivos() const { return QDir(saida).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    std::string nomes() const { return arquivos().join(QStringLiteral(", ")).toStdString(); }

    QString saida;
};

TEST_F(CancelamentoArquivos, CadaArquivoCanceladoNoPrimeiroAvisoNaoGravaNadaENaoDeixaLinhas) {
    // Each run: true when it ended cancelled, false when it wrote its file.
    using Execucao = std::function<bool(const Progresso&, const std::atomic<bool>*)>;
    struct Caso {
        const char* arquivo;
        Execucao executa;
    };
    const std::vector<Caso> casos = {
        {"SEFIP",
         [&](const Progresso& pr, const std::atomic<bool>* c) {
             sefip::Pedido p;
             p.opcoes.ano = 2024;
             p.opcoes.mes = 3;
             p.filiais = {{filial, false}};
             p.caminho = saida + QStringLiteral("/SEFIP.RE");
             const auto r = sefip::GeraArquivo(db(), p, pr, c);
             EXPECT_NE(r.situacao, sefip::Resultado::Situacao::Erro) << qPrintable(r.mensagem);
             return r.situacao == sefip::Resultado::Situacao::Cancelado;
         }},
        {"CAGED",
         [&](const Progresso& pr, const std::atomic<bool>* c) {
             caged::Pedido p;
             p.opcoes.ano = 2024;
             p.opcoes.mes = 3;
             p.contador = 901;
             p.filiais = {filial};
             p.caminho = saida + QLatin1Char('/') + caged::NomeArquivo(2024, 3);
             const auto r = caged::GeraArquivo(db(), p, pr, c);
             EXPECT_NE(r.situacao, caged::Resultado::Situacao::Erro) << qPrintable(r.mensagem);
             return r.situacao == caged::Resultado::Situacao::Cancelado;
         }},
        {"RAIS",
         [&](const Progresso& pr, const std::atomic<bool>* c) {
             rais::Pedido p;
             p.opcoes.anoBase = 2024;
             p.opcoes.dataGeracao = QDate(2025, 2, 1);
             p.filiais = {filial};
             p.caminho = saida + QLatin1Char('/') + rais::NomeArquivo(2024);
             const auto r = rais::GeraArquivo(db(), p, pr, c);
             EXPECT_NE(r.situacao, rais::Resultado::Situacao::Erro) << qPrintable(r.mensagem);
             return r.situacao == rais::Resultado::Situacao::Cancelado;
         }},
        {"DIRF",
         [&](const Progresso& pr, const std::atomic<bool>* c) {
             dirf::Pedido p;
             p.opcoes.anoReferencia = QStringLiteral("2025");
             p.opcoes.anoCalendario = QStringLiteral("2024");
             p.opcoes.regime = 1;
             p.opcoes.todos = true;
             p.filial = filial;
             p.caminho = saida + QLatin1Char('/') + dirf::NomeArquivo(QStringLiteral("2025"));
             const auto r = dirf::GeraArquivo(db(), p, pr, c);
             EXPECT_NE(r.situacao, dirf::Resultado::Situacao::Erro) << qPrintable(r.mensagem);
             return r.situacao == dirf::Resultado::Situacao::Cancelado;
         }},
        {"CNAB 240",
         [&](const Progresso& pr, const std::atomic<bool>* c) {
             cnab240::PedidoCredito p;
             p.empresa = empresa;
             p.filial = filial;
             p.ano = 2024;
             p.mes = 3;
             p.pagamento = QDate(2024, 4, 5);
             p.pasta = saida;
             const auto r = cnab240::GeraArquivoCredito(db(), p, pr, c);
             EXPECT_NE(r.situacao, cnab240::ResultadoCredito::Situacao::Erro);
             return r.situacao == cnab240::ResultadoCredito::Situacao::Cancelado;
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        GravadorDeMensagens g;
        std::atomic<bool> cancelar{false};
        int avisos = 0;
        const Progresso cancelaNoPrimeiro = [&](int, int, const QString&) {
            ++avisos;
            cancelar = true;
        };
        EXPECT_TRUE(caso.executa(cancelaNoPrimeiro, &cancelar));
        EXPECT_GE(avisos, 1);
        EXPECT_EQ(nomes(), "");
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_CALCULAR_TMP").toInt(), 0);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM SI_PARAMETROS WHERE PARAMETRO STARTING WITH 'CNAB_SEQ'").toInt(), 0);

        // Uncancelled, the same run writes its file (and only it).
        std::atomic<bool> nunca{false};
        EXPECT_FALSE(caso.executa({}, &nunca));
        EXPECT_EQ(arquivos().size(), 1) << nomes();
        for (const QString& a : arquivos()) QFile::remove(QDir(saida).filePath(a));
        exec("DELETE FROM SI_PARAMETROS WHERE PARAMETRO STARTING WITH 'CNAB_SEQ'");
    }
}

}  // namespace
}  // namespace zorv::teste
