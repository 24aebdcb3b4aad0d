// Moving employees with their payroll history to another establishment:
// the checks, the question, the whole selection in one transaction dated by
// the transfer date, the calculated rows pointed to the target company's
// rubrics, the closing message.
#include "apoio_registros.h"

#include "banco.h"
#include "frm_funcionario_transferencia.h"
#include "funcionario_transferencia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zorv;
using zorv::teste::FixtureRegistros;
using zorv::teste::M;

namespace {

class Transferencia : public FixtureRegistros {
protected:
    void SetUp() override {
        FixtureRegistros::SetUp();
        if (HasFatalFailure()) return;
        exec("EXECUTE PROCEDURE FO_SP_COPIA_EVENTOS('N', ?)", {outra});
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (?, ?, 1, 'LOJA NOVA', 1, '44.555.666/0001-20')",
             {destino, outra});
        // A company not active for the payroll is offered on neither side.
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA) VALUES (903, 903, 'INATIVA', 0)");
        exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
             "VALUES (903, 903, 1, 'FECHADA', 1, '77.888.999/0001-04')");
        exec("UPDATE EMPRESAS SET EMP_ATIVA_FOLHA = 1 WHERE ID_EMPRESA IN (?, ?)", {empresa, outra});
        // Rubric 231, a copy of the salary, in both companies. The target's
        // counts for neither average, the source's for both: the moved rows
        // must take the target's flags.
        for (int e : {empresa, outra}) criaRubrica(e, 231);
        exec("UPDATE FO_EVENTOS SET PRODEC = 'S', PROFER = 'S' WHERE PROCOD = 231 AND ID_EMPRESA = ?", {empresa});
        exec("UPDATE FO_EVENTOS SET PRODEC = 'N', PROFER = 'N' WHERE PROCOD = 231 AND ID_EMPRESA = ?", {outra});

        for (const char* nome : {"ANA", "BRUNO"}) {
            Admissao a;
            a.nome = QString::fromLatin1(nome);
            const int f = admite(a);
            ids.push_back(f);
            for (int mes = 1; mes <= 6; ++mes) {
                grava(1, f, 1, 2024, mes, M("30.00"), M("3000.00"));
                grava(1, f, 231, 2024, mes, M("10.00"), M("150.00"));
            }
            Lancamento l;
            l.codigo = 231;
            l.valor = M("150.00");
            lanca(f, l);
        }
        total = escalar("select count(*) from fo_eventos_calculados where id_funcionario in (?, ?)", {ids[0], ids[1]})
                    .toInt();
        ASSERT_EQ(escalar("select count(*) from fo_eventos_calculados where procod = 231").toInt(), 12);
        t = std::make_unique<TransfereFuncionarios>(db());
        t->AbreEstabelecimentos();
        t->EscolheDe(t->IndiceFilial(filial));
        t->EscolhePara(t->IndiceFilial(destino));
        t->data = dataTransferencia;
        t->AlternaTodos();
    }
    void TearDown() override {
        t.reset();
        FixtureRegistros::TearDown();
    }
    void criaRubrica(int emp, int codigo) {
        QSqlQuery q = executar(db(), QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf "
                                                    "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                                    "where rf.rdb$relation_name = 'FO_EVENTOS' and f.rdb$computed_blr is null"));
        QStringList colunas, valores;
        while (q.next()) {
            const QString c = q.value(0).toString();
            colunas << c;
            valores << (c == QLatin1String("ID_FO_EVENTOS") ? QStringLiteral("gen_id(GEN_ID_FO_EVENTOS, 1)")
                        : c == QLatin1String("PROCOD")      ? QStringLiteral("?")
                                                            : c);
        }
        exec(QStringLiteral("insert into fo_eventos (%1) select %2 from fo_eventos where id_empresa = ? and procod = 1")
                 .arg(colunas.join(','), valores.join(',')),
             {codigo, emp});
    }
    int contaNo(int emp, int fil) {
        return escalar("select count(*) from fo_funcionarios where id_empresa = ? and id_filial = ?", {emp, fil}).toInt();
    }
    int calculadosNo(int emp, int fil) {
        return escalar("select count(*) from fo_eventos_calculados where id_empresa = ? and id_filial = ?", {emp, fil})
            .toInt();
    }

    // The employees' transfer date, on each moved employee only.
    QDate funddt(int funcionario) {
        return escalar("select funddt from fo_funcionarios where id_funcionario = ?", {funcionario}).toDate();
    }

    const int destino = 904;
    const QDate dataTransferencia{2024, 7, 1};
    int total = 0;  // calculated rows of the two employees
    std::vector<int> ids;
    std::unique_ptr<TransfereFuncionarios> t;
};

TEST_F(Transferencia, ListasEMarcacao) {
    QStringList nomes;
    for (const auto& e : t->estabelecimentos) nomes << e.descricao;
    // Name padded with dots to 30, company code with zeros to 3,
    // inscription padded to 20; the inactive company's establishment is
    // not offered.
    EXPECT_TRUE(nomes.contains(QStringLiteral("LOJA NOVA..................... - (902) - 44.555.666/0001-20  ")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("MATRIZ........................ - (901) - 11.222.333/0001-81  ")));
    EXPECT_EQ(t->IndiceFilial(903), -1);

    ASSERT_EQ(t->funcionarios.size(), 2u);
    // Each employee by his registration number, not the internal id.
    exec("UPDATE FO_FUNCIONARIOS SET FUNMAT = 'M-ANA' WHERE ID_FUNCIONARIO = ?", {ids[0]});
    t->EscolheDe(t->IndiceFilial(filial));
    ASSERT_EQ(t->funcionarios.size(), 2u);
    EXPECT_EQ(t->funcionarios[0].nome, QStringLiteral("ANA"));
    EXPECT_EQ(t->funcionarios[0].matricula, QStringLiteral("M-ANA"));
    // A new "De:" comes with nobody ticked.
    EXPECT_EQ(t->selecionados(), 0);
    EXPECT_EQ(t->TextoSelecionar(), QStringLiteral("Seleciona todos"));
    t->AlternaTodos();
    EXPECT_EQ(t->selecionados(), 2);
    EXPECT_EQ(t->TextoSelecionar(), QStringLiteral("Desmarca todos"));
    t->AlternaTodos();
    EXPECT_EQ(t->selecionados(), 0);
    t->Alterna(1);
    EXPECT_EQ(t->selecionados(), 1);
    EXPECT_EQ(t->Localiza(QStringLiteral("bru")), 1);
    EXPECT_EQ(t->Localiza(QStringLiteral("x")), -1);
}

TEST_F(Transferencia, RecusasNaoMudamNada) {
    t->EscolhePara(t->de);
    EXPECT_FALSE(t->Transferir());
    t->EscolhePara(t->IndiceFilial(destino));
    // No date, then nobody ticked: refused before the question.
    t->data = QDate();
    EXPECT_FALSE(t->Transferir());
    t->data = dataTransferencia;
    t->AlternaTodos();
    EXPECT_FALSE(t->Transferir());
    t->AlternaTodos();
    msgs->respostas = {false};
    EXPECT_FALSE(t->Transferir());
    ASSERT_EQ(msgs->registros.size(), 4u);
    EXPECT_EQ(msgs->registros[0].titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(msgs->registros[1].titulo, QStringLiteral("Alerta"));
    EXPECT_EQ(msgs->textos(),
              (std::vector<QString>{QStringLiteral("Informação inválida! Empresas tem que ser diferente."),
                                    QStringLiteral("Informe uma data da transferência válida (dia/mês/ano)."),
                                    QStringLiteral("Nenhum funcionário selecionado. Marque na lista os "
                                                   "funcionários a transferir."),
                                    QStringLiteral("Deseja transferir funcionário(s) ?")}));
    EXPECT_EQ(contaNo(empresa, filial), 2);
    EXPECT_EQ(calculadosNo(empresa, filial), total);
    EXPECT_FALSE(funddt(ids[0]).isValid());
}

TEST_F(Transferencia, OutraEmpresaLevaCalculadosParaSuasRubricas) {
    msgs->respostas = {true};
    std::vector<int> passos;
    t->progresso = [&](int feito, int total) {
        passos.push_back(feito * 10 + total);
        return true;
    };
    ASSERT_TRUE(t->Transferir());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[0].texto, QStringLiteral("Deseja transferir funcionário(s) ?"));
    EXPECT_EQ(msgs->registros[1].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(msgs->registros[1].texto,
              QStringLiteral("2 funcionário(s) transferido(s) para LOJA NOVA (empresa 902) em 01/07/2024."));
    EXPECT_EQ(passos, (std::vector<int>{12, 22}));
    EXPECT_TRUE(t->funcionarios.empty());  // the list reloaded
    for (int f : ids) EXPECT_EQ(funddt(f), dataTransferencia);

    EXPECT_EQ(contaNo(outra, destino), 2);
    EXPECT_EQ(calculadosNo(outra, destino), total);
    EXPECT_EQ(escalar("select count(*) from fo_eventos_lancados where id_empresa = ?", {outra}).toInt(), 2);
    // Every row on the target's rubric of its own code, with its flags.
    EXPECT_EQ(escalar("select count(*) from fo_eventos_calculados c join fo_eventos e on e.id_fo_eventos = "
                      "c.id_fo_eventos where e.id_empresa = ? and e.procod = c.procod and c.mediadecimo = e.prodec "
                      "and c.mediaferias = e.profer",
                      {outra})
                  .toInt(),
              total);
    EXPECT_EQ(escalar("select count(*) from fo_eventos_calculados where procod = 231 and mediadecimo = 'N' "
                      "and mediaferias = 'N'")
                  .toInt(),
              12);
    // The old company's rubrics no longer hold the moved history.
    exec("delete from fo_eventos where id_empresa = ?", {empresa});
    EXPECT_EQ(calculadosNo(outra, destino), total);
}

TEST_F(Transferencia, EventoQueFaltaNoDestinoRecusaTudo) {
    exec("delete from fo_eventos where id_empresa = ? and procod = 231", {outra});
    msgs->respostas = {true};
    EXPECT_FALSE(t->Transferir());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(msgs->registros[1].texto, QStringLiteral("A empresa de destino não possui os eventos: 231"));
    EXPECT_EQ(contaNo(empresa, filial), 2);
    EXPECT_EQ(calculadosNo(empresa, filial), total);
}

TEST_F(Transferencia, ErroNoSegundoFuncionarioDesfazOPrimeiro) {
    exec(QStringLiteral("create trigger t_falha_transferencia for fo_funcionarios before update as begin "
                        "if (new.id_funcionario = %1 and new.id_filial <> old.id_filial) then "
                        "new.id_filial = new.id_filial / 0; end")
             .arg(ids[1]));
    msgs->respostas = {true};
    EXPECT_FALSE(t->Transferir());
    ASSERT_EQ(msgs->registros.size(), 2u);
    EXPECT_EQ(msgs->registros[1].titulo, QStringLiteral("Erro"));
    EXPECT_EQ(contaNo(empresa, filial), 2);
    EXPECT_EQ(calculadosNo(empresa, filial), total);
    EXPECT_EQ(escalar("select count(*) from fo_eventos_lancados where id_empresa = ?", {empresa}).toInt(), 2);
    EXPECT_EQ(t->funcionarios.size(), 2u);
}

// Moving inside the same company keeps the rubrics.
TEST_F(Transferencia, MesmaEmpresaSoMudaOEstabelecimento) {
    exec("INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
         "VALUES (905, ?, 2, 'FILIAL', 1, '11.222.333/0002-62')",
         {empresa});
    t->AbreEstabelecimentos();
    t->EscolheDe(t->IndiceFilial(filial));
    t->EscolhePara(t->IndiceFilial(905));
    t->Alterna(1);  // BRUNO only
    msgs->respostas = {true};
    ASSERT_TRUE(t->Transferir());
    EXPECT_EQ(contaNo(empresa, 905), 1);
    EXPECT_EQ(calculadosNo(empresa, 905), total / 2);
    EXPECT_EQ(escalar("select funnom from fo_funcionarios where id_filial = 905").toString().trimmed(),
              QStringLiteral("BRUNO"));
    EXPECT_EQ(funddt(ids[1]), dataTransferencia);
    EXPECT_FALSE(funddt(ids[0]).isValid());  // ANA stayed
    EXPECT_EQ(msgs->textos().back(),
              QStringLiteral("1 funcionário(s) transferido(s) para FILIAL (empresa 901) em 01/07/2024."));
    // ANA is left in the list, not ticked.
    ASSERT_EQ(t->funcionarios.size(), 1u);
    EXPECT_EQ(t->selecionados(), 0);
}

// The screen opens on the working establishment with nobody ticked and each
// employee by registration number and name; the date is refused empty or
// invalid; after a transfer the list is back with nobody ticked.
TEST_F(Transferencia, TelaAbreSemMarcadosEDataObrigatoria) {
    exec("UPDATE FO_FUNCIONARIOS SET FUNMAT = 'M-ANA' WHERE ID_FUNCIONARIO = ?", {ids[0]});
    exec("UPDATE FO_FUNCIONARIOS SET FUNMAT = 'M-BRUNO' WHERE ID_FUNCIONARIO = ?", {ids[1]});
    TFrmTransferirFuncFilial f;
    f.pConexao = db();
    f.pFilial = filial;
    f.FormShow();
    EXPECT_EQ(f.dbc_DE->currentData().toInt(), filial);
    EXPECT_EQ(f.dbc_PARA->currentIndex(), -1);
    ASSERT_EQ(f.DbgFun->rowCount(), 2);
    for (int linha = 0; linha < 2; ++linha) EXPECT_EQ(f.DbgFun->item(linha, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.DbgFun->item(0, 1)->text(), QStringLiteral("M-ANA"));
    EXPECT_EQ(f.DbgFun->item(0, 2)->text(), QStringLiteral("ANA"));
    EXPECT_EQ(f.DbgFun->item(1, 1)->text(), QStringLiteral("M-BRUNO"));
    EXPECT_EQ(f.BtnSelecionar->text(), QStringLiteral("Seleciona todos"));
    f.BtnSelecionar->click();
    EXPECT_EQ(f.DbgFun->item(1, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.BtnSelecionar->text(), QStringLiteral("Desmarca todos"));
    f.BtnSelecionar->click();
    EXPECT_EQ(f.DbgFun->item(1, 0)->checkState(), Qt::Unchecked);
    f.BtGerar->click();  // no "Para:" chosen
    EXPECT_EQ(msgs->textos(), (std::vector<QString>{QStringLiteral("Informar PARA!")}));

    const int para = f.dbc_PARA->findData(destino);
    f.dbc_PARA->setCurrentIndex(para);
    emit f.dbc_PARA->activated(para);
    emit f.DbgFun->cellClicked(1, 0);  // BRUNO
    for (const char* data : {"", "31/02/2024", "15/13/2024"}) {
        msgs->registros.clear();
        f.EdtData->setText(QString::fromLatin1(data));
        f.BtGerar->click();
        EXPECT_EQ(msgs->textos(),
                  (std::vector<QString>{QStringLiteral("Informe uma data da transferência válida (dia/mês/ano).")}))
            << data;
    }
    EXPECT_EQ(contaNo(empresa, filial), 2);

    msgs->registros.clear();
    msgs->respostas = {true};
    f.EdtData->setText(QStringLiteral("01/07/2024"));
    f.BtGerar->click();
    EXPECT_EQ(funddt(ids[1]), dataTransferencia);
    EXPECT_EQ(msgs->textos().back(),
              QStringLiteral("1 funcionário(s) transferido(s) para LOJA NOVA (empresa 902) em 01/07/2024."));
    ASSERT_EQ(f.DbgFun->rowCount(), 1);
    EXPECT_EQ(f.DbgFun->item(0, 2)->text(), QStringLiteral("ANA"));
    EXPECT_EQ(f.DbgFun->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.BtnSelecionar->text(), QStringLiteral("Seleciona todos"));
}

}  // namespace
