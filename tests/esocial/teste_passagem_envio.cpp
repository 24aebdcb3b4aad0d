// The send pass on a private template copy against the local imitation (fast
// mode, no wait in the query): the chain of stages per company, the batches
// of each stage, the rows re-sent from their event rows, the worker changes,
// and the employer's removal. Clock and waits are injected; the waits are
// recorded, never slept.
#include "apoio_lotes.h"
#include "envio_etapas.h"

using namespace zorv;
using namespace zorv::esocial;
using namespace zorv::teste;

namespace {

class PassagemEnvio : public LotesESocial {
protected:
    imitacao_esocial::Opcoes opcoesImitacao() const override {
        imitacao_esocial::Opcoes o;
        o.oraculo = false;
        o.aguardar = 0;
        return o;
    }
    void SetUp() override {
        LotesESocial::SetUp();
        if (HasFatalFailure()) return;
        // Company 1 of the template with the employer data S-1000 needs and
        // nothing pending.
        exec("insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, fone, email) "
             "values (7001, 'Ana Responsável', '526.018.159-06', 1, '(41) 3322-1100', 'ana@exemplo.com.br')");
        exec("update empresas set esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_const = 0, "
             "esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_int_ent_ed = 'N', "
             "esocial_ind_ett = 'N', esocial_prefixo = 'Zorv', id_responsavel_esocial = 7001 where id_empresa = 1");
        exec("update fo_funcionarios set funnasc_cmucod = 1");
    }

    AmbientePassagens ambiente() {
        AmbientePassagens a;
        a.configuracao = contexto();
        a.configuracao.hoje = [this] { return hoje_; };
        a.espera = espera();
        return a;
    }
    // A whole send pass, or with `etapa` only that on each configured company.
    void passagem(std::function<void(ThreadESocialGIEnvio&, int)> etapa = {}) {
        AmbientePassagens a = ambiente();
        if (etapa) {
            a.enviaEventos = false;
            a.naEmpresa = [&](PassagemESocial& p, const EmpresaPassagem& e) {
                ThreadESocialGIEnvio t(p, e);
                etapa(t, e.id);
            };
        }
        PassagemESocial(TipoPassagemESocial::Envio, nomeConexao(), parar_, Sessao{}, a).Executa();
    }
    QString chave() { return escalar("select status from fo_es_envio where id_empresa = 1").toString(); }
    int carga() { return escalar("select esocial_carga_inicial from empresas where id_empresa = 1").toInt(); }
    // "S1000:EN" per event row, in row order.
    QStringList linhasDe(const QString& onde = QStringLiteral("1 = 1")) {
        QStringList r;
        QSqlQuery q = executar(db(), "select classe, status from fo_es_ret_lote_retorno where " + onde +
                                         " order by id_fo_es_ret_lote_retorno");
        while (q.next()) r << q.value(0).toString().trimmed() + ":" + q.value(1).toString().trimmed();
        return r;
    }

    QDate hoje_{2026, 11, 4};  // a Wednesday
};

// Phase 1 stage by stage: each pass goes only as far as the bookkeeping
// allows (S-1000 waits for its result before the establishments go, the
// tables before the admissions), and the pass after the last accepted
// admission ends the initial load.
TEST_F(PassagemEnvio, CargaInicialDaFase1EtapaPorEtapa) {
    passagem();
    EXPECT_EQ(linhasDe(), (QStringList{"S0000:OK", "S1000:EN"}));
    consulta();
    passagem();
    EXPECT_EQ(linhasDe("classe = 'S1005'"), QStringList{"S1005:EN"});
    consulta();
    passagem();
    // The template's lotation, its nine functions and two schedules of active employees.
    EXPECT_EQ(linhasDe("classe in ('S1020', 'S1030', 'S1050')").size(), 12);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where classe = 'S2200'").toInt(), 0);
    consulta();
    passagem();
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where classe = 'S2200' and status = 'EN'").toInt(), 12);
    EXPECT_EQ(chave(), "AB");
    consulta();
    passagem();
    EXPECT_EQ(chave(), "OK");
    EXPECT_EQ(carga(), 1);
    EXPECT_EQ(escalar("select count(*) from fo_es_ret_lote_retorno where status <> 'OK'").toInt(), 0);
}

}  // namespace
