// The monthly indices registry: its rules on the record controller, and the
// screen itself driven through its buttons and editors (offscreen).
#include "apoio_telas.h"
#include "cad_indice.h"
#include "frm_cad_indice.h"
#include "ligacao_campos.h"
#include "localizador.h"
#include "teste_base.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zorv;
using zorv::teste::Mensagens;

namespace {

using Registro = MensageiroGravador::Registro;

class CadIndiceTeste : public zorv::teste::BancoTeste {
protected:
    void SetUp() override {
        zorv::teste::garanteAplicacaoWidgets();
        BancoTeste::SetUp();
        c.DefineConexao(db());
        regras.Configura();
    }
    bool abre(int ano, int mes) {
        regras.pAno = ano;
        regras.pMes = mes;
        return regras.AbreMes(ano, mes);
    }
    QString doBanco(const QString& coluna, int ano, int mes) {
        return escalar(QStringLiteral("select cast(%1 as varchar(20)) from fo_indices where anomov = ? and mesmov = ?")
                           .arg(coluna),
                       {ano, mes})
            .toString();
    }

    ControladorRegistro c;
    CadIndice regras{&c};
};

TEST_F(CadIndiceTeste, AbreNoMesDeTrabalhoEIncluiComOMesEZeros) {
    ASSERT_TRUE(abre(2018, 1));
    ASSERT_EQ(c.quantidade(), 1);
    EXPECT_EQ(c.texto(QStringLiteral("INDSAL")), QStringLiteral("954,00"));
    // January 2018: 31 days less 4 Sundays and the 1st of January.
    EXPECT_EQ(c.texto(QStringLiteral("INDHMT")), QStringLiteral("26"));

    ASSERT_TRUE(abre(2018, 2));
    EXPECT_EQ(c.quantidade(), 0);
    ASSERT_TRUE(c.Incluir());
    EXPECT_EQ(c.valor(QStringLiteral("ANOMOV")).toInt(), 2018);
    EXPECT_EQ(c.valor(QStringLiteral("MESMOV")).toInt(), 2);
    for (const char* campo : {"INDMIP", "INDMFR", "INDSAL", "INDIFG", "INDHMT", "INDDSR"})
        EXPECT_EQ(c.valor(QLatin1String(campo)).toString(), QStringLiteral("0.00")) << campo;
}

TEST_F(CadIndiceTeste, DiasUteisSaoOsDiasDoMesMenosODescanso) {
    struct Caso {
        int ano, mes;
        const char* dsr;
        const char* uteis;
    } casos[] = {{2018, 2, "4", "24.00"}, {2024, 2, "4", "25.00"}, {2024, 4, "5", "25.00"}, {2024, 5, "4.5", "26.50"}};
    for (const Caso& k : casos) {
        ASSERT_TRUE(abre(k.ano, k.mes));
        ASSERT_TRUE(c.Incluir());
        c.DefineValor(QStringLiteral("INDDSR"), QString::fromLatin1(k.dsr));
        c.DefineValor(QStringLiteral("INDHMT"), 99);  // typed, and overwritten
        ASSERT_TRUE(c.Gravar()) << k.ano << "/" << k.mes;
        EXPECT_EQ(doBanco(QStringLiteral("INDHMT"), k.ano, k.mes), QLatin1String(k.uteis)) << k.ano << "/" << k.mes;
    }
}

TEST_F(CadIndiceTeste, AnoEMesObrigatoriosEMesRepetido) {
    Mensagens m;
    QString foco;
    QObject::connect(&c, &ControladorRegistro::focoNoCampo, [&](const QString& f) { foco = f; });
    ASSERT_TRUE(abre(2018, 2));
    ASSERT_TRUE(c.Incluir());
    c.DefineValor(QStringLiteral("ANOMOV"), QVariant());
    c.DefineValor(QStringLiteral("MESMOV"), QVariant());
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(foco, QStringLiteral("MESMOV"));
    c.DefineValor(QStringLiteral("MESMOV"), 2);
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(foco, QStringLiteral("ANOMOV"));
    c.DefineValor(QStringLiteral("ANOMOV"), 2018);
    c.DefineValor(QStringLiteral("MESMOV"), 13);
    EXPECT_FALSE(c.Gravar());
    c.DefineValor(QStringLiteral("MESMOV"), 1);
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(c.estado(), EstadoRegistro::Inserindo);

    const QString titulo = QStringLiteral("Atenção");
    EXPECT_EQ(m->registros,
              (std::vector<Registro>{
                  {IconeMensagem::Atencao, titulo, QStringLiteral("Obrigatório informar:\r\n- ANO!\r\n- MÊS!\r\n")},
                  {IconeMensagem::Atencao, titulo, QStringLiteral("Obrigatório informar:\r\n- ANO!\r\n")},
                  {IconeMensagem::Atencao, titulo, QStringLiteral("Obrigatório informar:\r\n- MÊS!\r\n")},
                  {IconeMensagem::Atencao, titulo, QStringLiteral("Ano e mês já existente, verifique o cadastro.")}}));

    // Saving a month's own row again is no repetition; moving it onto
    // another month's is refused by the database's key.
    m->registros.clear();
    ASSERT_TRUE(abre(2018, 1));
    ASSERT_TRUE(c.Alterar());
    c.DefineValor(QStringLiteral("INDSAL"), QStringLiteral("960"));
    EXPECT_TRUE(c.Gravar());
    EXPECT_EQ(doBanco(QStringLiteral("INDSAL"), 2018, 1), QStringLiteral("960.00"));
    ASSERT_TRUE(c.Alterar());
    c.DefineValor(QStringLiteral("ANOMOV"), 2016);
    EXPECT_FALSE(c.Gravar());
    EXPECT_EQ(m->textos(), std::vector<QString>{QStringLiteral("Cadastro duplicado !")});
    EXPECT_EQ(c.valor(QStringLiteral("ANOMOV")).toInt(), 2016);
}

TEST_F(CadIndiceTeste, LocalizarOrdenaOsMesesDoMaisNovoEReabre) {
    // Typed out of order; as text "202410" would come before "20249".
    for (int mes : {10, 9, 12, 11})
        exec(QStringLiteral("insert into fo_indices values (2024, ?, 1412, 24, 4, 0, 8, 0)"), {mes});
    const BuscaTela& b = DeclaracaoIndices().busca;
    Localizador l;
    l.vConexao = db();
    l.vInstrucaoSQL = b.sql;
    l.vTitulos = b.titulos;
    l.vCampo = b.campo;
    ASSERT_TRUE(l.Abrir());
    QStringList primeiros;
    for (int i = 0; i < 6; ++i) primeiros << l.valor(i, 1).toString();
    EXPECT_EQ(primeiros, (QStringList{QStringLiteral("2024/12"), QStringLiteral("2024/11"), QStringLiteral("2024/10"),
                                      QStringLiteral("2024/9"), QStringLiteral("2018/1"), QStringLiteral("2016/1")}));
    EXPECT_EQ(l.colunas()[1].titulo, QStringLiteral("Ano/Mês"));

    l.IrPara(3);
    l.Seleciona();
    ASSERT_TRUE(abre(2018, 1));
    EXPECT_TRUE(regras.AplicaLocalizar(l.Resultado()));
    EXPECT_EQ(c.valor(QStringLiteral("ANOMOV")).toInt(), 2024);
    EXPECT_EQ(c.valor(QStringLiteral("MESMOV")).toInt(), 9);
    EXPECT_TRUE(regras.AplicaLocalizar(202412));
    EXPECT_EQ(c.valor(QStringLiteral("MESMOV")).toInt(), 12);
    // Nothing chosen, or no month: the record stays.
    for (const QVariant& nada : {QVariant(-1), QVariant(202413), QVariant(QStringLiteral("abc"))})
        EXPECT_FALSE(regras.AplicaLocalizar(nada)) << nada.toString().toStdString();
    EXPECT_EQ(c.valor(QStringLiteral("MESMOV")).toInt(), 12);
}

// ---- The screen -------------------------------------------------------------

TEST_F(CadIndiceTeste, TelaIncluiPelosBotoesEEditores) {
    Mensagens m;
    TFrmCadIndice f;
    f.pCon = db();
    f.cdsDados->DefineConexao(db());
    f.pAno = 2018;
    f.pMes = 2;
    f.show();
    ASSERT_TRUE(f.dadosAbertos());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Índices mensais"));
    EXPECT_EQ(f.SBPainel1->text(), QStringLiteral("Consultando"));
    EXPECT_FALSE(f.BtGravar->isEnabled());
    EXPECT_FALSE(f.BtRelatorios->isVisibleTo(&f));

    f.BtIncluir->click();
    EXPECT_EQ(f.SBPainel1->text(), QStringLiteral("Inserindo"));
    EXPECT_TRUE(f.BtGravar->isEnabled());
    EXPECT_FALSE(f.BtIncluir->isEnabled());
    EXPECT_EQ(f.edAno->text(), QStringLiteral("2018"));
    EXPECT_EQ(f.edSalario->text(), QStringLiteral("0,00"));
    f.edSalario->clear();
    QTest::keyClicks(f.edSalario, QStringLiteral("1.100,50"));
    f.edDsr->clear();
    QTest::keyClicks(f.edDsr, QStringLiteral("4"));
    f.BtGravar->click();
    EXPECT_TRUE(m->registros.empty()) << m->registros.front().texto.toStdString();
    EXPECT_EQ(f.SBPainel1->text(), QStringLiteral("Consultando"));
    EXPECT_EQ(doBanco(QStringLiteral("INDSAL"), 2018, 2), QStringLiteral("1100.50"));
    EXPECT_EQ(f.edDiasUteis->text(), QStringLiteral("24"));
    EXPECT_TRUE(f.vAlterado());

    // Typing in the saved record puts it into edit; Esc asks and cancels.
    QTest::keyClicks(f.edSalario, QStringLiteral("9"));
    EXPECT_EQ(f.SBPainel1->text(), QStringLiteral("Alterando"));
    m->respostas = {true};
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(m->textos(), std::vector<QString>{QStringLiteral("Cancela a alteração dos dados?")});
    EXPECT_EQ(f.SBPainel1->text(), QStringLiteral("Consultando"));
    EXPECT_EQ(f.edSalario->text(), QStringLiteral("1.100,50"));
    EXPECT_TRUE(f.isVisible());

    // Focus colours of the editors.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(f.edAno, &entra);
    EXPECT_EQ(f.edAno->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x99));
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(f.edAno, &sai);
    EXPECT_EQ(f.edAno->palette().color(QPalette::Base), QColor(Qt::white));

    f.BtSair->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.cdsDados->aberto());
}

TEST_F(CadIndiceTeste, TelaSemDadosMostraOErroEFecha) {
    Mensagens m;
    TDBFmSql f;
    f.cdsDados->DefineConexao(db());
    f.cdsDados->DefineSql(QStringLiteral("select * from TABELA_QUE_NAO_EXISTE"));
    f.show();
    EXPECT_FALSE(f.dadosAbertos());
    ASSERT_EQ(m->registros.size(), 1u);
    EXPECT_EQ(m->registros[0].titulo, QStringLiteral("Erro"));
    QTest::qWait(20);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

TEST_F(CadIndiceTeste, ExecutarLigaTodosOsConjuntosDaTelaAConexaoDoChamador) {
    Mensagens m;
    TFrmCadIndice f;
    // A further record set of a descendant (a look-up of its own).
    auto* outro = new ControladorRegistro(&f);
    outro->DefineSql(QStringLiteral("select count(*) as N from fo_indices"));
    ASSERT_NE(outro->conexao().connectionName(), db().connectionName());
    f.pCon = db();
    f.pAno = 2018;
    f.pMes = 1;
    bool abriu = false, abriuOutro = false;
    QTimer::singleShot(0, &f, [&] {
        abriu = f.dadosAbertos();
        abriuOutro = outro->Abrir();
        f.BtSair->click();
    });
    f.Executar();
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(abriuOutro);
    EXPECT_EQ(outro->conexao().connectionName(), db().connectionName());
    EXPECT_TRUE(m->registros.empty());
}

}  // namespace
