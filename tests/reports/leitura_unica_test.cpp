// Template queries that give one row (execute procedure) fill their dataset
// with that row once and the run ends; a change with returning is refused.
// A reader that loops would never end here: the time limit fails the program.
#include "motor_layout.h"
#include "teste_relatorios.h"

#include "frame/vigia_tempo.h"

using namespace zorv;
using namespace zorv::teste;

namespace {

QString modelo(const QString& sql, const QString& campo) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<relatorio>
  <conjuntos><consulta nome="P"><sql>%1</sql></consulta></conjuntos>
  <bandas>
    <dados conjunto="P" altura="5"><texto largura="100" altura="5">[P.%2]</texto></dados>
  </bandas>
</relatorio>)")
        .arg(sql, campo);
}

QStringList textos(const TRelatorios& host) {
    QStringList r;
    for (const auto& p : host.Paginas().paginas)
        for (const auto& i : p.itens) r << i.texto;
    return r;
}

class RelatorioUmaLinha : public RelatorioTeste {};

TEST_F(RelatorioUmaLinha, ProcedimentoPreencheUmaLinhaETermina) {
    {
        VigiaTempo vigia("relatório sobre execute procedure", 30);
        prepara("proc.fr3", modelo("  EXECUTE procedure FO_SP_ARREDONDAMENTO(1234.56, 0, 10)", "OUT_VALOR"));
    }
    // 1234.56 rounded up to the next 10.00: 1240.00 - 1234.56.
    EXPECT_EQ(textos(*folha_), QStringList{"5,44"});
}

// A change with returning never runs from a template (a template only
// reads): it is refused at once, neither looping nor changing the row.
TEST_F(RelatorioUmaLinha, UpdateComReturningRecusadoSemLaco) {
    exec("create table T_CONTADOR (ID integer, N integer)");
    exec("insert into T_CONTADOR values (1, 40)");
    {
        VigiaTempo vigia("relatório sobre update returning", 30);
        gravaModelo("contador.fr3",
                    modelo("/* conta a emissão */ update T_CONTADOR set N = N + 1 where ID = 1 returning N", "N"));
        ASSERT_TRUE(folha_->AbreRelatorio("contador.fr3"));
        EXPECT_THROW(folha_->PrepareReport(), rel::ErroRelatorio);
    }
    EXPECT_EQ(escalar("select N from T_CONTADOR where ID = 1").toInt(), 40);
}

}  // namespace
