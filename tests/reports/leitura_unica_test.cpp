// Template queries that give one row (execute procedure, a change with
// returning) fill their dataset with that row once and the run ends. A
// reader that loops would never end here: the time limit fails the program.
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

TEST_F(RelatorioUmaLinha, UpdateComReturningRodaUmaVez) {
    exec("create table T_CONTADOR (ID integer, N integer)");
    exec("insert into T_CONTADOR values (1, 40)");
    exec("insert into T_CONTADOR values (2, 0)");
    {
        VigiaTempo vigia("relatório sobre update returning", 30);
        prepara("contador.fr3",
                modelo("/* conta a emissão */ update T_CONTADOR set N = N + 1 where ID = 1 returning N", "N"));
    }
    EXPECT_EQ(textos(*folha_), QStringList{"41"});
    EXPECT_EQ(escalar("select N from T_CONTADOR where ID = 1").toInt(), 41);
    EXPECT_EQ(escalar("select N from T_CONTADOR where ID = 2").toInt(), 0);

    // A change that matched no row: an empty dataset, not a row of nulls.
    {
        VigiaTempo vigia("relatório sobre update sem linha", 30);
        prepara("nenhum.fr3", modelo("update T_CONTADOR set N = 0 where ID = 9 returning N", "N"));
    }
    EXPECT_TRUE(textos(*folha_).isEmpty()) << textos(*folha_).join('|').toStdString();
}

}  // namespace
