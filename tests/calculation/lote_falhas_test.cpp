// Runs that fail or meet another user: the clerk reads, in Portuguese, the
// employee the run stopped on and why, the engine's text goes to the log,
// and nothing of the run remains; a second desktop calculating the same
// month is told at once instead of waiting for the first.
#include "fixture_calculo.h"

#include "banco.h"
#include "contexto.h"
#include "controle_calculo.h"
#include "dm_frm_calculo.h"
#include "lote_calculo.h"
#include "mensagens.h"

#include <QElapsedTimer>

#include <future>
#include <thread>

namespace {

using zorv::ControleCalculo;
using zorv::GravadorDeMensagens;
using zorv::PedidoLote;
using zorv::ResultadoLote;
using zorv::teste::FixtureCalculo;
using zorv::teste::M;

// Every log line written while it lives.
class CapturaLog {
public:
    CapturaLog() {
        linhas().clear();
        anterior_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { linhas() << m; });
    }
    ~CapturaLog() { qInstallMessageHandler(anterior_); }
    static QStringList& linhas() {
        static QStringList l;
        return l;
    }
    bool contem(const QString& t) const {
        for (const auto& l : linhas())
            if (l.contains(t)) return true;
        return false;
    }

private:
    QtMessageHandler anterior_;
};

class FalhasLote : public FixtureCalculo {
protected:
    void SetUp() override {
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("UPDATE EMPRESAS SET FOLHA_DIA_MENSAL = 5, FOLHA_DIA_ADIAN = 20 WHERE ID_EMPRESA = ?", {empresa});
    }
    int linhasMes(int movimento = 1) {
        return escalar("SELECT COUNT(*) FROM FO_EVENTOS_CALCULADOS WHERE MOVIMENTO = ? AND ANO = 2024 AND MES = 3", {movimento}).toInt();
    }
    int linhasLote() { return escalar("SELECT COUNT(*) FROM FO_CALCULAR").toInt(); }
    PedidoLote pedidoMensal(const std::vector<std::pair<int, QString>>& fs) const {
        PedidoLote p;
        p.empresa = empresa;
        p.ano = 2024;
        p.mes = 3;
        p.dataCalculo = QDate(2024, 4, 5);
        p.dataAviso = QDate(2024, 3, 31);
        for (const auto& [id, nome] : fs) p.funcionarios.push_back({id, nome});
        return p;
    }
};

TEST_F(FalhasLote, SalarioForaDasFaixasNomeiaOFuncionarioEDeixaOMesComoEstava) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO", .salario = M("99999999.99")});
    const int d = admite({.nome = "DINO"});
    auto c = std::make_unique<ControleCalculo>(sessaoDoMes(2024, 3));
    ASSERT_TRUE(c->FormShow());
    ASSERT_EQ(c->dm.Seltotal(), 3);

    CapturaLog log;
    GravadorDeMensagens g;
    EXPECT_FALSE(c->CalcularMensal());
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(g->registros[0].texto,
              QStringLiteral("O cálculo parou no funcionário BRUNO. Um valor calculado ou informado passou do limite "
                             "que o sistema aceita; confira os valores informados. Nenhum funcionário foi alterado."));
    // The engine's words stay out of the box and go to the log.
    EXPECT_FALSE(g->registros[0].texto.contains("out of range"));
    EXPECT_TRUE(log.contem("numeric value is out of range")) << log.linhas().join('\n').toStdString();
    EXPECT_TRUE(log.contem(QStringLiteral("funcionário %1 - BRUNO").arg(b)));

    // ANA was computed before BRUNO failed: rolled back with the rest.
    EXPECT_EQ(linhasMes(), 0);
    EXPECT_EQ(linhasLote(), 0);

    // Without him the month computes, each employee once however often he
    // is listed.
    const ResultadoLote r = zorv::ExecutaLote(db(), pedidoMensal({{a, "ANA"}, {d, "DINO"}, {a, "ANA"}}));
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.calculados, 2);
    EXPECT_EQ(valor(1, a, 1, 2024, 3), M("3000"));
    EXPECT_EQ(valor(1, d, 1, 2024, 3), M("3000"));
    EXPECT_EQ(linhasLote(), 0);
}

TEST_F(FalhasLote, SegundoUsuarioNoMesmoMesSabeNaHoraENadaFicaPelaMetade) {
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO"});
    const int d = admite({.nome = "DINO"});
    const QString caminho = caminhoBanco();
    const PedidoLote pedido = pedidoMensal({{a, "ANA"}, {b, "BRUNO"}, {d, "DINO"}});

    // The first clerk, on an attachment of his own, stops after ANA was
    // computed (inside his transaction) until told to go on.
    std::promise<void> parado, seguir;
    std::future<void> podeSeguir = seguir.get_future();
    ResultadoLote primeiro;
    std::thread t([&] {
        {
            QSqlDatabase outra = zorv::abrirBanco(caminho, "primeiro_usuario");
            primeiro = zorv::ExecutaLote(outra, pedido, [&](int i, int, const QString&) {
                if (i == 1) {
                    parado.set_value();
                    podeSeguir.wait();
                }
            });
        }
        zorv::fecharBanco("primeiro_usuario");
    });
    parado.get_future().wait();

    // The second clerk, on the screen: told within seconds, nothing written.
    auto c = std::make_unique<ControleCalculo>(sessaoDoMes(2024, 3));
    ASSERT_TRUE(c->FormShow());
    GravadorDeMensagens g;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(c->CalcularMensal());
    EXPECT_LT(relogio.elapsed(), 5000);
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(g->registros[0].texto, QStringLiteral("Outro usuário está calculando este mês. Aguarde o término e tente de novo."));
    // The undo of the same month is refused the same way.
    g->registros.clear();
    EXPECT_FALSE(c->Descalcular(2, false));
    ASSERT_EQ(g->registros.size(), 1u);
    EXPECT_EQ(g->registros[0].texto, zorv::kTextoOutroUsuarioCalculando);
    // Neither run shows a row yet: the first one's are not committed.
    EXPECT_EQ(linhasMes(), 0);
    EXPECT_EQ(linhasLote(), 0);

    seguir.set_value();
    t.join();
    ASSERT_TRUE(primeiro.ok()) << primeiro.erro.toStdString();
    EXPECT_EQ(primeiro.calculados, 3);
    for (int f : {a, b, d}) EXPECT_EQ(valor(1, f, 1, 2024, 3), M("3000"));
    EXPECT_EQ(linhasLote(), 0);

    // The mark ended with the first run: the second clerk now calculates,
    // and another company's month was never marked.
    g->registros.clear();
    EXPECT_TRUE(c->CalcularMensal());
    EXPECT_TRUE(g->registros.empty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SI_PARAMETROS WHERE PARAMETRO STARTING WITH 'CALC'").toInt(), 0);
}

TEST_F(FalhasLote, MarcaDeOutraEmpresaOuOutroMesNaoImpede) {
    zorv::TravaCalculo outraEmpresa(db(), empresa + 1, 2024, 3);
    zorv::TravaCalculo outroMes(db(), empresa, 2024, 4);
    EXPECT_THROW(zorv::TravaCalculo(db(), empresa, 2024, 4), zorv::ErroBanco);
    const int a = admite({.nome = "ANA"});
    const ResultadoLote r = zorv::ExecutaLote(db(), pedidoMensal({{a, "ANA"}}));
    EXPECT_TRUE(r.ok()) << r.erro.toStdString();
}

// A run over the chosen establishments marks every company among them: a
// second desktop calculating another of those companies' month stops it at
// once, and nothing is written for any company.
TEST_F(FalhasLote, EmpresasSelecionadasMarcamCadaEmpresaDaSelecao) {
    exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (902, 902, 'OUTRA EMPRESA')");
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (902, 902, 1, 'OUTRA', 1, '11.222.333/0002-62')");
    zorv::TDmFrmCalculo(nomeConexao()).VerificaCadastroEventos(902);
    const int a = admite({.nome = "ANA"});
    const int b = admite({.nome = "BRUNO", .filial = 902});
    exec("INSERT INTO UCTABUSERS (UCIDUSER, UCUSERNAME, UCLOGIN) VALUES (77, 'TESTE', 'TESTE')");
    for (int f : {filial, 902})
        exec("INSERT INTO FILIAIS_SEL (ID_FILIALSEL, ID_FILIAL, ID_USUARIO) VALUES (GEN_ID(GEN_ID_FILIAL_SEL, 1), ?, 77)", {f});
    PedidoLote p = pedidoMensal({});
    p.empresasSelecionadas = true;
    p.usuario = 77;
    {
        QSqlDatabase outra = zorv::abrirBanco(caminhoBanco(), "outra_marca");
        zorv::TravaCalculo marca(outra, 902, 2024, 3);
        const ResultadoLote r = zorv::ExecutaLote(db(), p);
        EXPECT_EQ(r.situacao, ResultadoLote::Situacao::Erro);
        EXPECT_EQ(r.erroBanco, zorv::kTextoOutroUsuarioCalculando);
        EXPECT_EQ(linhasMes(), 0);
    }
    zorv::fecharBanco("outra_marca");
    const ResultadoLote r = zorv::ExecutaLote(db(), p);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.calculados, 2);
    EXPECT_EQ(valor(1, a, 1, 2024, 3), M("3000"));
    EXPECT_EQ(valor(1, b, 1, 2024, 3), M("3000"));
}

}  // namespace
