// The change-log triggers, driven by the same declarative table they are
// generated from, and the older journal triggers of functions and rubrics.
#include "apoio_log.h"
#include "log_esocial.h"

#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <map>

using namespace zorv;
using namespace zorv::teste;

namespace {

// New value of each table's first logged column (a valid value of its type
// and foreign key); the test checks that it is the first column of the table.
const std::map<QString, std::pair<QString, QString>> kNovoValor = {
    {"EMPRESAS", {"NOME", "'Empresa Renomeada'"}},
    {"FILIAIS", {"CNPJ_CPF", "'11.222.333/0001-81'"}},
    {"FO_DEPARTAMENTOS", {"PERC_RAT", "coalesce(PERC_RAT, 0) + 1"}},
    {"FO_EVENTOS", {"PROCOD", "(select max(e.procod) + 1 from fo_eventos e)"}},
    {"FO_FUNCOES", {"CARNOM", "'FUNCAO RENOMEADA'"}},
    {"FO_HORARIO", {"ENTRADA", "dateadd(1 minute to ENTRADA)"}},
    {"FO_LOTACAO_TRIBUTARIA", {"TIPO_LOTACAO", "TIPO_LOTACAO + 1"}},
    {"FO_SINDICATOS", {"SINNOM", "'SINDICATO RENOMEADO'"}},
    {"FO_RESP_ARQUIVOS", {"NOME", "'RESPONSAVEL RENOMEADO'"}},
    {"FO_FUNCIONARIOS", {"FUNNOM", "'FUNCIONARIO RENOMEADO'"}},
    {"FO_FUNCIONARIOS_DEP", {"FDPNOM", "'DEPENDENTE RENOMEADO'"}},
    {"FO_FUNCIONARIOS_AFAST", {"AFAINI", "dateadd(1 day to AFAINI)"}},
    {"FO_F_SALARIO", {"SALARIO", "SALARIO + 1"}},
    {"FO_F_FUNCAO", {"CARCOD", "(select max(f.carcod) from fo_funcoes f where f.carcod <> fo_f_funcao.carcod)"}},
    {"FO_F_HORARIO_GRADE",
     {"ID_HORARIO_GRADE",
      "(select max(g.id_fo_horario_grade) from fo_horario_grade g "
      "  where g.id_fo_horario_grade <> coalesce(fo_f_horario_grade.id_horario_grade, 0))"}},
};

class LogGatilhos : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        // The sample company has no responsible person and no leave.
        exec("insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod) "
             "values (1, 'RESP', '111.444.777-35', (select first 1 cmucod from municipios))");
        exec("insert into fo_funcionarios_afast (id_funcionario, afaini, afamot) "
             "values ((select min(id_funcionario) from fo_funcionarios), '2025-01-10', 1)");
        limpaLog();
    }
    void limpaLog() { exec("delete from log_es_tables"); }

    struct Linhas {
        int cabecalhos = 0;
        QString operacao;
        QString chave;
        int chaves = 0;
        QStringList campos;
        QVariant antigo;
    };
    Linhas linhasDoLog(const QString& tabela) {
        Linhas l;
        QSqlQuery q = executar(db(), "select id, operation from log_es_tables where table_name = ?", {tabela});
        qint64 id = 0;
        while (q.next()) {
            ++l.cabecalhos;
            id = q.value(0).toLongLong();
            l.operacao = q.value(1).toString();
        }
        QSqlQuery k = executar(db(), "select key_value, key_field from log_es_keys where log_tables_id = ?", {id});
        while (k.next()) {
            ++l.chaves;
            l.chave = k.value(0).toString();
        }
        QSqlQuery f = executar(db(), "select field_name, old_value from log_es_fields where log_tables_id = ?", {id});
        while (f.next()) {
            l.campos << f.value(0).toString().trimmed();
            l.antigo = f.value(1);
        }
        return l;
    }
    QSqlRecord colunas(const QString& tabela) { return db().record(tabela); }
};

// Per logged table: a copied row's insert, an update of its first logged
// column, and a save that changes no logged column.
TEST_F(LogGatilhos, CadaTabelaDaDeclaracao) {
    const auto tabelas = tabelasLogadas();
    ASSERT_EQ(tabelas.size(), 15u);
    for (const TabelaLogada& t : tabelas) {
        SCOPED_TRACE(t.tabela.toStdString());
        ASSERT_TRUE(kNovoValor.count(t.tabela));
        ASSERT_EQ(kNovoValor.at(t.tabela).first, t.colunas.first());

        // The unique and primary-key columns, and the last column of the
        // primary key, which names the copied row.
        QSqlQuery u = executar(db(),
                               "select trim(s.rdb$field_name), trim(i.rdb$index_name), i.rdb$index_name starting 'PK', "
                               "       s.rdb$field_position, "
                               "       (select count(*) from rdb$index_segments x where x.rdb$index_name = i.rdb$index_name) "
                               "  from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                               " where i.rdb$relation_name = ? and i.rdb$unique_flag = 1",
                               {t.tabela});
        QStringList trocar;
        QString colunaPk;
        while (u.next()) {
            const bool ultima = u.value(3).toInt() == u.value(4).toInt() - 1;
            if (!ultima) continue;
            trocar << u.value(0).toString();
            if (u.value(2).toBool()) colunaPk = u.value(0).toString();
        }
        ASSERT_FALSE(colunaPk.isEmpty());

        // A save that changes no logged column: header and key row only.
        const QVariant chaveOrigem = escalar("select first 1 " + t.chave + " from " + t.tabela);
        exec("update " + t.tabela + " set " + t.chave + " = " + t.chave + " where " + t.chave + " = ?", {chaveOrigem});
        Linhas nada = linhasDoLog(t.tabela);
        EXPECT_GE(nada.cabecalhos, 1);
        EXPECT_EQ(nada.chaves, 1);
        EXPECT_TRUE(nada.campos.isEmpty());
        EXPECT_EQ(esocial::pLogPendente(db(), chaveOrigem.toInt(), t.tabela), -1);
        limpaLog();

        // Insert: a copy of a row with its unique columns moved on.
        const QSqlRecord rec = colunas(t.tabela);
        QStringList nomes, valores;
        QVariant novoPk;
        for (int i = 0; i < rec.count(); ++i) {
            const QString c = rec.fieldName(i);
            if (!escalar("select rdb$computed_blr is null from rdb$relation_fields rf join rdb$fields f on "
                         "f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = ? and rf.rdb$field_name = ?",
                         {t.tabela, c}).toBool())
                continue;
            nomes << c;
            if (!trocar.contains(c)) {
                valores << c;
                continue;
            }
            const bool data = rec.field(i).metaType().id() == QMetaType::QDate;
            const QString expr = data ? "(select dateadd(4000 day to max(" + c + ")) from " + t.tabela + ")"
                                      : "(select max(" + c + ") + 1 from " + t.tabela + ")";
            if (c == colunaPk) novoPk = escalar("select first 1 " + expr + " from rdb$database");
            valores << expr;
        }
        exec("insert into " + t.tabela + " (" + nomes.join(", ") + ") select first 1 " + valores.join(", ") +
             " from " + t.tabela + " where " + t.chave + " = ?",
             {chaveOrigem});
        const QVariant novaChave = escalar("select " + t.chave + " from " + t.tabela + " where " + colunaPk + " = ?", {novoPk});
        ASSERT_TRUE(novaChave.isValid());
        Linhas ins = linhasDoLog(t.tabela);
        EXPECT_EQ(ins.cabecalhos, 1);
        EXPECT_EQ(ins.operacao, "I");
        EXPECT_EQ(ins.chaves, 1);
        EXPECT_EQ(ins.chave, novaChave.toString());
        EXPECT_EQ(ins.campos, QStringList{t.chave});
        EXPECT_TRUE(ins.antigo.isNull());
        limpaLog();

        // Update of the first logged column: the old key and one field row.
        exec("update " + t.tabela + " set " + t.colunas.first() + " = " + kNovoValor.at(t.tabela).second + " where " +
                 colunaPk + " = ?",
             {novoPk});
        Linhas upd = linhasDoLog(t.tabela);
        EXPECT_EQ(upd.cabecalhos, 1);
        EXPECT_EQ(upd.operacao, "U");
        EXPECT_EQ(upd.chave, novaChave.toString());
        EXPECT_EQ(upd.campos, QStringList{t.colunas.first()});
        limpaLog();
    }
}

TEST_F(LogGatilhos, ValoresNulosCortadosEChaveDoFuncionario) {
    // Null to an amount: a field row with a null old value and the text, at
    // the column's scale (the FAP keeps four places).
    exec("update filiais set perc_fap = null");
    limpaLog();
    exec("update filiais set perc_fap = 1500.00");
    Linhas fap = linhasDoLog("FILIAIS");
    ASSERT_EQ(fap.campos, QStringList{"PERC_FAP"});
    EXPECT_TRUE(fap.antigo.isNull());
    EXPECT_EQ(escalar("select new_value from log_es_fields where field_name = 'PERC_FAP'").toString(), "1500.0000");
    limpaLog();

    // Two dependants of one employee fall on the employee's key.
    const int funcionario = escalar("select first 1 id_funcionario from fo_funcionarios_dep group by id_funcionario "
                                    "having count(*) >= 1").toInt();
    exec("insert into fo_funcionarios_dep (id_funcionario, fdpnum, fdpnom, fdpsex, fdpnct, fdppar, fdpcon) "
         "values (?, 90, 'SEGUNDO', 'F', '2015-01-01', 1, 1)", {funcionario});
    limpaLog();
    exec("update fo_funcionarios_dep set fdpnom = fdpnom || 'X' where id_funcionario = ?", {funcionario});
    EXPECT_GE(escalar("select count(*) from log_es_tables where table_name = 'FO_FUNCIONARIOS_DEP'").toInt(), 2);
    EXPECT_EQ(escalar("select count(distinct key_value) from log_es_keys").toInt(), 1);
    EXPECT_EQ(escalar("select first 1 key_value from log_es_keys").toString(), QString::number(funcionario));
    EXPECT_GT(esocial::pLogPendente(db(), funcionario, "FO_FUNCIONARIOS_DEP"), 0);
    limpaLog();

    // A value wider than the log's column saves, cut to 255.
    exec("alter table fo_funcionarios alter funend type varchar(300)");
    const QString longo(300, QLatin1Char('R'));
    exec("update fo_funcionarios set funend = ? where id_funcionario = ?", {longo, funcionario});
    EXPECT_EQ(escalar("select funend from fo_funcionarios where id_funcionario = ?", {funcionario}).toString(), longo);
    EXPECT_EQ(escalar("select new_value from log_es_fields where field_name = 'FUNEND'").toString(), longo.left(255));
}

TEST_F(LogGatilhos, DiarioAntigoDasFuncoes) {
    const int carcod = escalar("select first 1 carcod from fo_funcoes").toInt();
    const int antes = escalar("select count(*) from fo_eventos_sped").toInt();
    exec("update fo_funcoes set carnom = carnom where carcod = ?", {carcod});
    EXPECT_EQ(escalar("select count(*) from fo_eventos_sped").toInt(), antes);
    exec("update fo_funcoes set carnom = 'OUTRO NOME' where carcod = ?", {carcod});
    ASSERT_EQ(escalar("select count(*) from fo_eventos_sped").toInt(), antes + 1);
    EXPECT_EQ(escalar("select evento || '/' || status || '/' || id_evento from fo_eventos_sped "
                      "order by id_fo_eventos_sped desc rows 1").toString(),
              "S1030/A/" + QString::number(carcod));

    // The rubric pair ships inactive.
    EXPECT_EQ(escalar("select count(*) from rdb$triggers where rdb$trigger_name in "
                      "('FO_EVENTOS_LOG_ENVIO_ESOCIAL_AI', 'FO_EVENTOS_LOG_ENVIO_ESOCIAL_AU') "
                      "and rdb$trigger_inactive = 1").toInt(), 2);
}

}  // namespace
