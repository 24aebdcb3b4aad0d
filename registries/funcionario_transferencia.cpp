#include "funcionario_transferencia.h"

#include "banco.h"
#include "mensagens.h"
#include "sql_registro.h"

#include <QSqlQuery>
#include <QStringList>

namespace zorv {

namespace {

const QString kAlerta = QStringLiteral("Alerta");

// The clerk gave up midway: the transaction is rolled back.
struct Cancelada {};

}  // namespace

TransfereFuncionarios::TransfereFuncionarios(QSqlDatabase db) : db_(std::move(db)) {}

void TransfereFuncionarios::AbreEstabelecimentos() {
    estabelecimentos.clear();
    try {
        QSqlQuery q = executar(
            db_, QStringLiteral("select rpad(f.nome_filial, 30, '.') || ' - ('|| lpad(e.cod_emp, 3, '0') || ') - '|| "
                                "rpad(f.cnpj_cpf,20, ' ') descricao, f.id_filial, f.id_empresa, f.nome_filial, e.cod_emp\r\n"
                                "  from filiais f\r\n "
                                "inner join empresas e on e.id_empresa = f.id_empresa\r\n where (e.emp_ativa_folha = 1)\r\n "
                                "order by f.nome_filial"));
        while (q.next())
            estabelecimentos.push_back({q.value(1).toInt(), q.value(2).toInt(), q.value(0).toString(),
                                        q.value(3).toString().trimmed(), q.value(4).toInt()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

int TransfereFuncionarios::IndiceFilial(int filial) const {
    for (size_t i = 0; i < estabelecimentos.size(); ++i)
        if (estabelecimentos[i].filial == filial) return int(i);
    return -1;
}

void TransfereFuncionarios::EscolheDe(int indice) {
    de = indice >= 0 && indice < int(estabelecimentos.size()) ? indice : -1;
    carregaFuncionarios();
}

void TransfereFuncionarios::carregaFuncionarios() {
    funcionarios.clear();
    todos_ = false;
    if (de < 0) return;
    try {
        QSqlQuery q = executar(db_, QStringLiteral("select id_funcionario, funnom, funmat\r\n      from fo_funcionarios\r\n   "
                                                   "where id_filial = ?\r\n   order by funnom"),
                               {estabelecimentos[size_t(de)].filial});
        while (q.next())
            funcionarios.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), false, q.value(2).toString().trimmed()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

QString TransfereFuncionarios::TextoSelecionar() const {
    return todos_ ? QStringLiteral("Desmarca todos") : QStringLiteral("Seleciona todos");
}

void TransfereFuncionarios::AlternaTodos() {
    todos_ = !todos_;
    for (FuncionarioTransferencia& f : funcionarios) f.selecionado = todos_;
}

void TransfereFuncionarios::Alterna(int linha) {
    if (linha < 0 || linha >= int(funcionarios.size())) return;
    funcionarios[size_t(linha)].selecionado = !funcionarios[size_t(linha)].selecionado;
}

int TransfereFuncionarios::selecionados() const {
    int n = 0;
    for (const FuncionarioTransferencia& f : funcionarios) n += f.selecionado ? 1 : 0;
    return n;
}

int TransfereFuncionarios::Localiza(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < funcionarios.size(); ++i)
        if (funcionarios[i].nome.startsWith(texto, Qt::CaseInsensitive)) return int(i);
    return -1;
}

bool TransfereFuncionarios::Transferir() {
    if (de >= 0 && de == para) {
        Mensagem(IconeMensagem::Atencao, kAlerta, QStringLiteral("Informação inválida! Empresas tem que ser diferente."));
        return false;
    }
    if (de < 0) {
        Mensagem(IconeMensagem::Atencao, kAlerta, QStringLiteral("Informar DE!"));
        return false;
    }
    if (para < 0) {
        Mensagem(IconeMensagem::Atencao, kAlerta, QStringLiteral("Informar PARA!"));
        return false;
    }
    if (!data.isValid()) {
        Mensagem(IconeMensagem::Atencao, kAlerta,
                 QStringLiteral("Informe uma data da transferência válida (dia/mês/ano)."));
        return false;
    }
    std::vector<int> ids;
    for (const FuncionarioTransferencia& f : funcionarios)
        if (f.selecionado) ids.push_back(f.id);
    if (ids.empty()) {
        Mensagem(IconeMensagem::Atencao, kAlerta,
                 QStringLiteral("Nenhum funcionário selecionado. Marque na lista os funcionários a transferir."));
        return false;
    }
    if (!Confirma(QStringLiteral("Deseja transferir funcionário(s) ?"))) return false;
    const EstabelecimentoTransferencia origem = estabelecimentos[size_t(de)];
    const EstabelecimentoTransferencia destino = estabelecimentos[size_t(para)];
    bool ok = false;
    try {
        emTransacao(db_, [&] { transfere(ids, origem, destino); });
        ok = true;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    } catch (const Cancelada&) {
        MostraAviso(QStringLiteral("Transferência cancelada. Nenhum funcionário foi transferido."));
    }
    carregaFuncionarios();
    if (ok)
        MostraInformacao(QStringLiteral("%1 funcionário(s) transferido(s) para %2 (empresa %3) em %4.")
                             .arg(QString::number(ids.size()), destino.nome, QString::number(destino.codigoEmpresa),
                                  data.toString(QStringLiteral("dd/MM/yyyy"))));
    return ok;
}

void TransfereFuncionarios::transfere(const std::vector<int>& ids, const EstabelecimentoTransferencia& origem,
                                      const EstabelecimentoTransferencia& destino) {
    const bool outraEmpresa = origem.empresa != destino.empresa;
    if (outraEmpresa) {
        // Every rubric code the moved rows use must exist in the target
        // company, or the rows would keep pointing at the old company.
        QVariantList valores{destino.empresa};
        for (int id : ids) {
            valores << id;
        }
        QSqlQuery q = executar(db_,
                               QStringLiteral("select distinct o.procod from fo_eventos_calculados c "
                                              "join fo_eventos o on o.id_fo_eventos = c.id_fo_eventos "
                                              "where not exists (select 1 from fo_eventos t where t.id_empresa = ? "
                                              "and t.procod = o.procod) and c.id_funcionario in (%1) order by 1")
                                   .arg(Marcadores(qsizetype(ids.size()))),
                               valores);
        QStringList faltam;
        while (q.next()) faltam << q.value(0).toString();
        if (!faltam.isEmpty())
            throw ErroBanco(QStringLiteral("A empresa de destino não possui os eventos: ") +
                            faltam.join(QStringLiteral(", ")));
    }
    const int total = int(ids.size());
    for (int i = 0; i < total; ++i) {
        const int id = ids[size_t(i)];
        executar(db_,
                 QStringLiteral("update fo_funcionarios set id_filial = ?, id_empresa = ?, funddt = ? "
                                "where id_funcionario = ?"),
                 {destino.filial, destino.empresa, data, id});
        if (outraEmpresa)
            executar(db_,
                     QStringLiteral("update fo_eventos_calculados c set c.id_filial = ?, c.id_empresa = ?, "
                                    "c.id_fo_eventos = (select t.id_fo_eventos from fo_eventos t "
                                    "join fo_eventos o on o.procod = t.procod "
                                    "where t.id_empresa = ? and o.id_fo_eventos = c.id_fo_eventos) "
                                    "where c.id_funcionario = ?"),
                     {destino.filial, destino.empresa, destino.empresa, id});
        else
            executar(db_,
                     QStringLiteral("update fo_eventos_calculados set id_filial = ?, id_empresa = ? where id_funcionario = ?"),
                     {destino.filial, destino.empresa, id});
        executar(db_, QStringLiteral("update fo_eventos_lancados set id_empresa = ? where id_funcionario = ?"),
                 {destino.empresa, id});
        if (progresso && !progresso(i + 1, total)) throw Cancelada{};
    }
}

}  // namespace zorv
