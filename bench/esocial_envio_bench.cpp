// The eSocial send pass over 1,000 admissions (S-2200, the test load of
// phase 1) against the local imitation of the web services in fast mode,
// the waits at zero; then the query pass over their batches; then the same
// send pass again with the pauses between batches. Works on an embedded
// copy of the template database: the sample company switched on with the
// test PKI, grown to 1,000 employees (copies of employee 1 with their own
// CPF), its employer, establishment and tables accepted by earlier passes.
//
// Prints events per second of the send pass with its time split into the
// generation of the events (the generators with their event rows, timed
// alone on the same employees), their signing and validation (timed alone),
// the posts (timed inside the pass) and the bookkeeping (the rest of the
// pass); events per second of the query pass; the wall time of the send
// pass with the pauses (left out with --sem-pausas).
#include "bench_folha.h"
#include "classe_lote.h"
#include "configuracao_envio.h"
#include "consultas_preparadas.h"
#include "esocial_comp.h"
#include "gera_s2200.h"
#include "imitacao_esocial.h"
#include "passagem_esocial.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace zorv;
using namespace zorv::esocial;
namespace im = imitacao_esocial;
using Relogio_ = std::chrono::steady_clock;

namespace {

constexpr int kFuncionarios = 1000;
constexpr int kBase = 100000;
const QDate kHoje(2026, 11, 2);

// A valid CPF (11 digits) from a number.
QString cpf(int n) {
    QString d = QStringLiteral("%1").arg(300000000 + n, 9, 10, QLatin1Char('0'));
    for (int k = 0; k < 2; ++k) {
        int soma = 0;
        for (int i = 0; i < d.size(); ++i) soma += d[i].digitValue() * (d.size() + 1 - i);
        const int r = soma % 11;
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

// The sample company as the clerk switches it on in the test environment,
// with its 12 employees and copies of employee 1 up to `n`.
void preparaEmpresa(QSqlDatabase db, int n) {
    executar(db, "insert into fo_certificados (id_fo_certificados, certificado_ssllib, certificado_cryptlib, "
                 "certificado_httplib, certificado_xmlsignlib, certificado_caminho, certificado_senha, "
                 "geral_versaodf, webservice_uf, webservice_ssltype, webservice_timeout) "
                 "values (1, 4, 3, 2, 4, ?, '1234', 1, 'PR', 0, 60000)",
             {QString::fromStdString(im::pki("empregador.pfx"))});
    executar(db, "insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, fone, email, esocial) "
                 "values (7001, 'Ana Responsável', '526.018.159-06', 1, '(41) 3322-1100', 'ana@exemplo.com.br', 1)");
    executar(db, "update empresas set esocial_id_certificado = 1, esocial_ambiente = 1, emp_ativa_folha = 1, "
                 "emp_ativa_esocial = 1, esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_const = 0, "
                 "esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_int_ent_ed = 'N', "
                 "esocial_ind_ett = 'N', esocial_prefixo = 'X', id_responsavel_esocial = 7001, "
                 "esocial_data_inicial = '2018-07-01', esocial_carga_inicial = 0 where id_empresa = 1");
    executar(db, "update filiais set cnpj_cpf = '11.222.333/0001-81', tipo_inscricao = '1', esocial_livrop = 3, "
                 "esocial_apr_id = 0 where id_empresa = 1");
    executar(db, "insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, certificado, status, processo) "
                 "values (1, 1, 1, 0, 'AB', 1)");
    executar(db, "update fo_funcionarios set funnasc_cmucod = funcmucod, funmae = 'Maria' where id_empresa = 1");

    QSqlQuery c = executar(db, "select count(*), min(id_funcionario) from fo_funcionarios where id_empresa = 1");
    c.next();
    const int ja = c.value(0).toInt();
    const QString origem = QString::number(c.value(1).toInt());
    c.finish();
    QString corpo = bench::copiaLinhaSql(db, QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"), origem,
                          {{QStringLiteral("ID_FUNCIONARIO"), QStringLiteral(":ID")},
                           {QStringLiteral("FUNNOM"), QStringLiteral("'FUNCIONARIO ' || :I")},
                           {QStringLiteral("FUNMAT"), QStringLiteral(":ID")}});
    for (const auto& [tabela, chave] : {std::pair{"FO_F_SALARIO", "ID_F_SALARIO"},
                                        std::pair{"FO_F_FUNCAO", "ID_FO_F_FUNCAO"},
                                        std::pair{"FO_F_DEPARTAMENTO", "ID_FO_F_DEPARTAMENTO"},
                                        std::pair{"FO_F_HORARIO_GRADE", "ID_FO_F_HORARIO_GRADE"}})
        corpo += QStringLiteral("for select %2 from %1 where id_funcionario = %3 into :H do ")
                     .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave), origem) +
                 bench::copiaLinhaSql(db, QString::fromLatin1(tabela), QString::fromLatin1(chave), QStringLiteral(":H"),
                       {{QString::fromLatin1(chave), QStringLiteral("gen_id(gen_bench_envio, 1)")},
                        {QStringLiteral("ID_FUNCIONARIO"), QStringLiteral(":ID")}});
    executar(db, QStringLiteral("create sequence gen_bench_envio"));
    executar(db, QStringLiteral("alter sequence gen_bench_envio restart with 500000"));
    executar(db, QStringLiteral("EXECUTE BLOCK (N INTEGER = ?, BASE INTEGER = ?) AS\n"
                                "DECLARE VARIABLE I INTEGER = 1;\nDECLARE VARIABLE ID INTEGER;\n"
                                "DECLARE VARIABLE H INTEGER;\nBEGIN\n  WHILE (I <= N) DO\n  BEGIN\n"
                                "    ID = BASE + I;\n") +
                     corpo + QStringLiteral("    I = I + 1;\n  END\nEND"),
             {n - ja, kBase});
    // Each copy with a CPF of its own.
    for (int i = 1; i <= n - ja; ++i)
        executar(db, "update fo_funcionarios set funcpf = ? where id_funcionario = ?", {cpf(i), kBase + i});
}

struct Medida {
    double segundos = 0;
    double postagem = 0;  // seconds inside the posts
    int esperas = 0;
};

// One pass; `pausas`: the real waits instead of none.
Medida passagem(TipoPassagemESocial tipo, const QString& conexao, const AmbientePassagens& base, bool pausas) {
    std::atomic_bool parar{false};
    AmbientePassagens a = base;
    Medida m;
    auto inicioPost = std::make_shared<Relogio_::time_point>();
    if (!pausas)
        a.espera = [&m](int, const std::atomic_bool&) {
            ++m.esperas;
            return true;
        };
    a.naEmpresa = [&m, inicioPost](PassagemESocial& p, const EmpresaPassagem&) {
        TeSocialComp& comp = p.componente();
        comp.OnStatusChange = [&m, &comp, inicioPost] {
            if (comp.Status() == TStatuseSocial::stEnvLoteEventos)
                *inicioPost = Relogio_::now();
            else if (comp.Status() == TStatuseSocial::stIdle &&
                     inicioPost->time_since_epoch().count() != 0) {
                m.postagem += std::chrono::duration<double>(Relogio_::now() - *inicioPost).count();
                *inicioPost = {};
            }
        };
    };
    Sessao s;
    s.movimento = QDate(kHoje.year(), kHoje.month(), 1);
    const auto t0 = Relogio_::now();
    PassagemESocial(tipo, conexao, parar, s, a).Executa();
    m.segundos = std::chrono::duration<double>(Relogio_::now() - t0).count();
    return m;
}

int contar(QSqlDatabase db, const char* classe, const char* status) {
    QSqlQuery q = executar(db, "select count(*) from fo_es_ret_lote_retorno where classe = ? and status = ?",
                           {QString::fromLatin1(classe), QString::fromLatin1(status)});
    return q.next() ? q.value(0).toInt() : -1;
}

// The generators alone and the signing alone, on the same employees, in a
// batch deleted afterwards.
std::pair<double, double> geracaoEAssinatura(QSqlDatabase db, const QString& conexao,
                                             const ContextoConfiguracao& contexto) {
    TeSocialComp comp;
    if (!pConfigurarEnvio(conexao, comp, 1, contexto)) return {-1, -1};
    const int lote = TClassLote(db, [] { return kHoje; }).pInserirLote(1, 0);
    QList<int> ids;
    QSqlQuery q = executar(db, "select id_funcionario from fo_funcionarios where id_empresa = 1 order by funmat");
    while (q.next()) ids << q.value(0).toInt();
    q.finish();
    int seq = 0;
    double geracao = 0, assinatura = 0;
    for (int i = 0; i < ids.size(); i += 50) {
        comp.Eventos().Clear();
        auto t0 = Relogio_::now();
        // As the pass generates: one transaction a batch, with its cache
        // of prepared look-ups.
        emTransacao(db, [&] {
            ConsultasPreparadas preparadas(db);
            for (int j = i; j < std::min<int>(i + 50, ids.size()); ++j) {
                TGeraS2200 g;
                g.fIdEmpresa = 1;
                g.feSocialComp = &comp;
                g.fConexao = db;
                g.fStatusLancamento = TModoLancamento::mlInclusao;
                g.ftipoAmbiente = TpTpAmb::taProducaoRestrita;
                g.fSequencia = ++seq;
                g.fidretLote = lote;
                g.fidretRegistro = ids[j];
                g.fMovimento = QDate(2018, 7, 1);
                g.fMovInicial = QDate(2018, 7, 1);
                g.fTpProcesso = 1;
                g.fHoje = [] { return kHoje; };
                g.GeraRegistro();
            }
        });
        auto t1 = Relogio_::now();
        comp.Eventos().GerarXMLs();
        auto t2 = Relogio_::now();
        geracao += std::chrono::duration<double>(t1 - t0).count();
        assinatura += std::chrono::duration<double>(t2 - t1).count();
    }
    executar(db, "delete from fo_es_ret_lote where id_fo_es_ret_lote = ?", {lote});
    return {geracao, assinatura};
}

int mede(bool pausas) {
    QTemporaryDir dir;
    const QString banco = bench::copiaModelo(dir, ZORV_TEMPLATE_FDB);
    if (banco.isEmpty()) return 1;
    const QString conexao = QStringLiteral("bench_envio");
    QSqlDatabase db = abrirBanco(banco, conexao);
    preparaEmpresa(db, kFuncionarios);
    qputenv("XDG_DOCUMENTS_DIR", dir.path().toUtf8());

    im::Opcoes opcoes;
    opcoes.oraculo = false;
    opcoes.aguardar = 0;
    im::Imitacao imitacao(opcoes);
    AmbientePassagens base;
    base.configuracao.hoje = [] { return kHoje; };
    base.configuracao.opcoes.iniServicos = QString::fromStdString(imitacao.iniEnderecos());
    base.configuracao.opcoes.caBundle = QString::fromStdString(im::pki("ca.pem"));
    base.configuracao.origemSchemas = QString::fromStdString(im::pastaSchemas());
    base.configuracao.opcoes.softwareHouse = {"11222333000181", "Casa de Sistemas Ltda", "Beatriz Lima",
                                              "4130304040", "suporte@casadesistemas.com.br"};

    // The employer, its establishment and its tables, accepted.
    for (int i = 0; i < 4 && contar(db, "S2200", "EN") == 0; ++i) {
        if (contar(db, "S1050", "OK") > 0) break;
        passagem(TipoPassagemESocial::Envio, conexao, base, false);
        passagem(TipoPassagemESocial::Consulta, conexao, base, false);
    }
    if (contar(db, "S1005", "OK") != 1) {
        std::printf("a carga das tabelas não terminou (S0000 %d OK, %d ER; S1000 %d OK; S1005 %d OK)\n",
                    contar(db, "S0000", "OK"), contar(db, "S0000", "ER"), contar(db, "S1000", "OK"),
                    contar(db, "S1005", "OK"));
        return 1;
    }

    const Medida envio = passagem(TipoPassagemESocial::Envio, conexao, base, false);
    const int enviados = contar(db, "S2200", "EN");
    const Medida consulta = passagem(TipoPassagemESocial::Consulta, conexao, base, false);
    const int aceitos = contar(db, "S2200", "OK") + contar(db, "S2200", "ER");
    const auto [geracao, assinatura] = geracaoEAssinatura(db, conexao, base.configuracao);

    const double escrituracao = envio.segundos - geracao - assinatura - envio.postagem;
    std::printf("passagem de envio: %d eventos S-2200 em %.2f s: %.0f eventos/s (meta: 100)\n", enviados,
                envio.segundos, enviados / envio.segundos);
    std::printf("  geração (geradores e linhas do evento): %6.2f s (%4.1f%%)\n", geracao,
                100 * geracao / envio.segundos);
    std::printf("  assinatura e validação:                 %6.2f s (%4.1f%%)\n", assinatura,
                100 * assinatura / envio.segundos);
    std::printf("  postagem à imitação:                    %6.2f s (%4.1f%%)\n", envio.postagem,
                100 * envio.postagem / envio.segundos);
    std::printf("  escrituração (o restante):              %6.2f s (%4.1f%%)\n", escrituracao,
                100 * escrituracao / envio.segundos);
    std::printf("  esperas pedidas: %d\n", envio.esperas);
    std::printf("passagem de consulta: %d eventos em %.2f s: %.0f eventos/s (meta: 500)\n", aceitos,
                consulta.segundos, aceitos / consulta.segundos);
    std::fflush(stdout);
    if (!pausas) {
        db = QSqlDatabase();
        fecharBanco(conexao);
        return enviados == kFuncionarios ? 0 : 1;
    }
    // The same pass with its pauses: the admissions' batches deleted first
    // (the imitation answers the second admission of a CPF at processing,
    // after the same reception).
    executar(db, "delete from fo_es_ret_lote where id_fo_es_ret_lote in (select id_fo_es_ret_lote from "
                 "fo_es_ret_lote_retorno where classe = 'S2200')");
    const Medida comPausas = passagem(TipoPassagemESocial::Envio, conexao, base, true);
    const int enviadosComPausas = contar(db, "S2200", "EN");

    std::printf("passagem de envio com as pausas: %d eventos em %.1f s de relógio\n", enviadosComPausas,
                comPausas.segundos);
    db = QSqlDatabase();
    fecharBanco(conexao);
    return enviados == kFuncionarios ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The pass's log of every company and batch stays out of the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("zorv.esocial.info=false"));
    // --sem-pausas: leaves out the last pass (its wall time is the waits').
    const bool comPausas = !QCoreApplication::arguments().contains(QStringLiteral("--sem-pausas"));
    try {
        return mede(comPausas);
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(e.mensagem()));
        return 1;
    }
}
