// The preliminary registration: an admission after today, the defaults of
// the stored row, the working establishment, and only flagged employees on
// the screen.
#include "apoio_registros.h"

#include "cad_func_preliminar.h"

using namespace zorv;

namespace {

using Registro = MensageiroGravador::Registro;

class Preliminar : public zorv::teste::FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        dados.sessao.filial = filial;
        regras.pEmpresa = empresa;
        regras.hoje = [] { return QDate(2024, 5, 20); };
        regras.Configura();
        ASSERT_TRUE(regras.Abre());
    }
    void preenche() {
        ASSERT_TRUE(dados.Incluir());
        dados.DefineValor("FUNNOM", "FUTURO EMPREGADO");
        dados.DefineValor("FUNCPF", "529.982.247-25");
        dados.DefineValor("FUNNCT", QDate(1990, 4, 1));
    }
    CadFuncPreliminar regras{&dados};
};

TEST_F(Preliminar, AdmissaoDepoisDeHojeComOsPadroes) {
    preenche();
    // The default admission is today.
    EXPECT_EQ(dados.valor("FUNADM").toDate(), QDate(2024, 5, 20));
    EXPECT_FALSE(dados.Gravar());
    EXPECT_EQ(msgs->registros,
              (std::vector<Registro>{{IconeMensagem::Informacao, "Aviso", "Data de admissão tem que ser superior a data atual!"}}));
    EXPECT_EQ(dados.estado(), EstadoRegistro::Inserindo);

    dados.DefineValor("FUNADM", QDate(2024, 5, 21));
    ASSERT_TRUE(dados.Gravar());
    const int id = dados.valor("ID_FUNCIONARIO").toInt();
    ASSERT_GT(id, 0);
    QSqlQuery q = executar(db(),
                           "SELECT ID_EMPRESA, ID_FILIAL, FUNCAT, FUNPAG, FUNNAC, FUNSEX, ESOCIAL_PRELIMINAR, "
                           "ESOCIAL_QUALIF_CAD, FUNTAB + FUNINS + FUNALV + FUNADT + FUNVAT + FUNNOT + FUNCSI + FUNPRO + "
                           "FUNVAD + FUNCEB + FUNCAM + FUNALM + FUNANU + FUNBIE + FUNQUI + FUNHAT + FUNFGT + FUNCCC "
                           "FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?",
                           {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), empresa);
    EXPECT_EQ(q.value(1).toInt(), filial);
    EXPECT_EQ(q.value(2).toString().trimmed(), "101");
    EXPECT_EQ(q.value(3).toString().trimmed(), "1");
    EXPECT_EQ(q.value(4).toInt(), 10);
    EXPECT_EQ(q.value(5).toString().trimmed(), "M");
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 0);  // every flag 0
    // Out of the month lists before the month of admission.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS_ATIVOS(?, '2024-04-01', 0, 1) WHERE OUT_ID_FUNCIONARIO = ?",
                      {filial, id}).toInt(), 0);
}

TEST_F(Preliminar, SoFuncionariosMarcadosDaEmpresa) {
    const int comum = admite();
    const int marcado = admite();
    alteraFuncionario(marcado, "ESOCIAL_PRELIMINAR", 1);
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (?, ?, 1, 'OUTRA', 1, '11.444.777/0001-61')",
         {outra, outra});
    zorv::teste::FixtureCalculo::Admissao a;
    a.filial = outra;
    const int alheio = admite(a);
    exec("UPDATE FO_FUNCIONARIOS SET ID_EMPRESA = ?, ESOCIAL_PRELIMINAR = 1 WHERE ID_FUNCIONARIO = ?", {outra, alheio});

    ASSERT_TRUE(regras.Abre());
    ASSERT_EQ(dados.quantidade(), 1);
    EXPECT_EQ(dados.valor("ID_FUNCIONARIO").toInt(), marcado);
    EXPECT_EQ(busca(regras.declaracao(), regras, 0), QStringList{QString::number(marcado)});
    EXPECT_TRUE(regras.AplicaLocalizar(marcado));
    EXPECT_FALSE(regras.AplicaLocalizar(comum));
}

TEST_F(Preliminar, TodosOsEstabelecimentosNaoRecebemInclusao) {
    for (const int contexto : {-1, 0}) {
        SCOPED_TRACE(contexto);
        dados.sessao.filial = contexto;
        msgs->registros.clear();
        EXPECT_FALSE(regras.PodeIncluir());
        preenche();
        dados.DefineValor("FUNADM", QDate(2024, 6, 1));
        EXPECT_FALSE(dados.Gravar());
        EXPECT_EQ(msgs->textos().back(), "Selecione um estabelecimento para incluir funcionário.");
        dados.CancelaEdicao();
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM FO_FUNCIONARIOS WHERE ESOCIAL_PRELIMINAR = 1").toInt(), 0);
}

}  // namespace
