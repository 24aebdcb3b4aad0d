#include "caged_tela.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "lote_selecao.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSqlQuery>

#include <algorithm>

namespace zorv {

std::vector<PessoaResponsavel> CarregaContadores(QSqlDatabase db) {
    QSqlQuery q = executar(db, QStringLiteral("select ID_CONTABILISTA, NOME from CONTABILISTAS order by NOME, ID_CONTABILISTA"));
    std::vector<PessoaResponsavel> r;
    while (proximaLinha(q)) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

TelaCaged::TelaCaged(QSqlDatabase db, int ano, int mes) : db_(db) {
    opcoes.ano = ano;
    opcoes.mes = mes;
}

void TelaCaged::inicia(int idEmpresa) {
    grade.carrega(db_);
    grade.inicia(idEmpresa);
    nomesFiliais_.clear();
    QSqlQuery q = executar(db_, QStringLiteral("select ID_FILIAL, NOME_FILIAL from FILIAIS"));
    while (proximaLinha(q)) nomesFiliais_.insert(q.value(0).toInt(), q.value(1).toString());
    contadores = CarregaContadores(db_);
    contador = contadores.empty() ? 0 : contadores.front().id;
}

QString TelaCaged::caminho() const {
    return (pasta.isEmpty() ? PastaArquivosFolha() : pasta) + QLatin1Char('/') + caged::NomeArquivo(opcoes.ano, opcoes.mes);
}

std::vector<int> TelaCaged::marcadas() const {
    std::vector<int> ids;
    for (const LinhaEstabelecimento& l : grade.linhas())
        if (l.sel) ids.push_back(l.idFilial);
    std::stable_sort(ids.begin(), ids.end(), [this](int a, int b) {
        const int c = QString::localeAwareCompare(nomesFiliais_.value(a), nomesFiliais_.value(b));
        return c != 0 ? c < 0 : a < b;
    });
    return ids;
}

QString TelaCaged::gera(const Executor& executor) {
    caged::Pedido pedido;
    pedido.opcoes = opcoes;
    pedido.contador = contador;
    pedido.caminho = caminho();
    pedido.filiais = marcadas();
    if (pedido.filiais.empty()) {
        ultimoResultado = {};
        ultimoResultado.situacao = caged::Resultado::Situacao::SemSelecao;
    } else {
        ultimoResultado = executor ? executor(pedido) : caged::GeraArquivo(db_, pedido);
    }
    return caged::MostraResultado(ultimoResultado);
}

QString TelaCaged::tituloRelatorio() const {
    return QStringLiteral("Relatório Admitidos e Demitidos  -  ") + NomeMes(opcoes.mes) + QLatin1Char('/') +
           QString::number(opcoes.ano);
}

namespace {

// The establishment batch of the report in FO_CALCULAR_TMP: committed while
// the template runs, deleted when the scope ends (also after an error).
class LoteEstabelecimentos {
public:
    LoteEstabelecimentos(QSqlDatabase db, const std::vector<int>& filiais) : db_(db) {
        id_ = NovoLoteSelecao(db_);
        emTransacao(db_, [&] {
            for (int f : filiais)
                executar(db_, QStringLiteral("insert into FO_CALCULAR_TMP (ID_FO_CALCULAR, ID_CODIGO) values (?, ?)"),
                         {id_, f});
        });
    }
    ~LoteEstabelecimentos() {
        try {
            emTransacao(db_, [&] {
                executar(db_, QStringLiteral("delete from FO_CALCULAR_TMP where ID_FO_CALCULAR = ?"), {id_});
            });
        } catch (const ErroBanco& e) {
            MostraErro(TextoErroBanco(e));
        }
    }
    int id() const { return id_; }

private:
    QSqlDatabase db_;
    int id_ = 0;
};

}  // namespace

void TelaCaged::relatorio(TRelatorios& host) {
    if (!host.AbreRelatorio(kModelo)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return;
    }
    host.Variavel(QStringLiteral("Titulo1"), tituloRelatorio());
    try {
        LoteEstabelecimentos lote(host.dm().conexao(), marcadas());
        host.Variavel(QStringLiteral("in_fo_calcular"), lote.id());
        host.Variavel(QStringLiteral("in_ano"), opcoes.ano);
        host.Variavel(QStringLiteral("in_mes"), opcoes.mes);
        host.ShowReport();
    } catch (const ErroBanco& e) {
        MostraErro(TextoErroBanco(e));
    }
}

}  // namespace zorv
