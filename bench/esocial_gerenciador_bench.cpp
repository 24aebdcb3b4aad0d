// eSocial manager: one company of the template with 100,000 event rows
// (10,000 batches of ten events; a tenth in error, a twentieth scheduled,
// the rest processed, written off or waiting) and another company with
// 20,000 rows beside it, and a small company with ten rows beside both.
// Prints, for each company and each choice of the event list, the
// milliseconds of a first read and of a refresh (the one the screen runs
// every 21 seconds), each the median of three runs.
#include "bench_folha.h"
#include "gerenciador_esocial.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zorv;
using namespace zorv::esocial;

namespace {

constexpr int kPequena = 902;

void criaEventos(QSqlDatabase db, int empresa, int lotes, int primeiro) {
    executar(db, QStringLiteral(
                     "EXECUTE BLOCK (EMP INTEGER = ?, N INTEGER = ?, BASE INTEGER = ?) AS\n"
                     "DECLARE VARIABLE I INTEGER = 0;\nDECLARE VARIABLE J INTEGER;\n"
                     "DECLARE VARIABLE ID INTEGER;\nDECLARE VARIABLE ST VARCHAR(2);\nBEGIN\n"
                     "  WHILE (I < N) DO\n  BEGIN\n"
                     "    INSERT INTO FO_ES_RET_LOTE (ID_FO_ES_RET_LOTE, ID_EMPRESA, ID_FILIAL, COD_RESPOSTA,\n"
                     "      DESC_RESPOSTA, DH_RECEPCAO, PROTOCOLO_ENVIO, SEQUENCIA)\n"
                     "    VALUES (:BASE + :I, :EMP, 0, 201, 'Lote processado com sucesso',\n"
                     "      current_timestamp, '1.2.201911.0000000000' || :I, :I);\n"
                     "    J = 0;\n"
                     "    WHILE (J < 10) DO\n    BEGIN\n"
                     "      ID = (:BASE + :I) * 10 + J;\n"
                     "      ST = decode(mod(ID, 20), 0, 'ER', 1, 'ER', 2, 'GI', 3, 'BX', 4, 'EN', 5, 'EN',\n"
                     "                  6, 'BX', 7, 'MA', 'OK');\n"
                     "      INSERT INTO FO_ES_RET_LOTE_RETORNO (ID_FO_ES_RET_LOTE_RETORNO, ID_FO_ES_RET_LOTE,\n"
                     "        ID_EVENTO, TABELA, CAMPO, ID_CAMPO, STATUS, DH_RECEPCAO, CODIGO, DESCRICAO,\n"
                     "        COD_OCORRENCIA, DESC_OCORRENCIA, SEQUENCIA, CLASSE, ID_ITEM, DH_RETORNO, AGENDA_DT,\n"
                     "        XML_ENVIO)\n"
                     "      VALUES (:ID, :BASE + :I, 'ID1123456780000002019110100000' || :ID, 'FO_FUNCIONARIOS',\n"
                     "        'ID_FUNCIONARIO', :ID, :ST, current_timestamp, 201, 'Sucesso.', iif(:ST = 'ER', 170, null),\n"
                     "        iif(:ST = 'ER', 'Evento em duplicidade', null), :J, 'S2200', :ID, current_timestamp,\n"
                     "        current_date + mod(:ID, 30), lpad('', 2000, '<x/>'));\n"
                     "      J = J + 1;\n    END\n"
                     "    I = I + 1;\n  END\nEND"),
             {empresa, lotes, primeiro});
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString banco = bench::copiaModelo(dir, ZORV_TEMPLATE_FDB);
    if (banco.isEmpty()) return 1;
    const QString conexao = QStringLiteral("bench_gerenciador");
    try {
        QSqlDatabase db = abrirBanco(banco, conexao);
        executar(db, "update empresas set emp_ativa_folha = 1, emp_ativa_esocial = 1, esocial_ambiente = 1, "
                     "id_empresa_matriz = 1 where id_empresa = 1");
        bench::criaEmpresa(db);
        criaEventos(db, 1, 10000, 1);
        criaEventos(db, bench::kEmpresa, 2000, 20001);
        // The small company (one batch of ten rows).
        executar(db, "INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME, EMP_ATIVA_FOLHA, EMP_ATIVA_ESOCIAL, "
                     "ESOCIAL_AMBIENTE, ID_EMPRESA_MATRIZ) VALUES (?, ?, 'EMPRESA PEQUENA', 1, 1, 1, ?)",
                 {kPequena, kPequena, kPequena});
        executar(db, "INSERT INTO FILIAIS (ID_FILIAL, ID_EMPRESA, COD_FILIAL, NOME_FILIAL, TIPO_INSCRICAO, CNPJ_CPF) "
                     "VALUES (?, ?, 1, 'PEQUENA', 1, '22.333.444/0001-90')",
                 {kPequena, kPequena});
        criaEventos(db, kPequena, 1, 30001);
        QSqlQuery total = executar(db, "select count(*) from fo_es_ret_lote_retorno r join fo_es_ret_lote l "
                                       "on l.id_fo_es_ret_lote = r.id_fo_es_ret_lote where l.id_empresa = 1");
        total.next();
        std::printf("%d linhas de evento da empresa\n", total.value(0).toInt());
        total.finish();

        for (const int empresa : {1, kPequena}) {
        std::printf("%s\n", empresa == 1 ? "Empresa grande (100.000 linhas)" : "Empresa pequena (10 linhas)");
        Sessao s;
        s.conexao = conexao;
        s.empresa = empresa;
        GerenciadorESocial g(s, kModoCargaInicial);
        if (!g.AbrirEmpresas()) throw ErroBanco(g.mensagem);
        g.atual = -1;
        for (int i = 0; i < g.empresas.size(); ++i)
            if (g.empresas[i].id == empresa) g.atual = i;
        const struct {
            FiltroLotes filtro;
            const char* nome;
        } filtros[] = {{FiltroLotes::Todos, "Todos"},
                       {FiltroLotes::SomenteErros, "Somente erros"},
                       {FiltroLotes::Agendamento, "Agendamento"}};
        for (const auto& f : filtros) {
            g.filtro = f.filtro;
            std::vector<double> abrir, atualizar;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                if (!g.AbrirLotes(true)) throw ErroBanco(g.mensagem);
                abrir.push_back(t.nsecsElapsed() / 1e6);
                t.restart();
                if (!g.AbrirLotes(false)) throw ErroBanco(g.mensagem);
                atualizar.push_back(t.nsecsElapsed() / 1e6);
            }
            std::printf("%-14s abrir %7.1f ms, atualizar %7.1f ms (%d linhas lidas)\n", f.nome, mediana(abrir),
                        mediana(atualizar), int(g.lotes.size()));
            std::fflush(stdout);
        }
        }
    } catch (const ErroBanco& e) {
        std::fprintf(stderr, "erro: %s\n", qPrintable(e.mensagem()));
        return 1;
    }
    fecharBanco(conexao);
    return 0;
}
