#include "controle_vale_transp.h"

#include "banco.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace zorv {

ControleValeTransp::ControleValeTransp(QSqlDatabase db, int filial, QDate movimento)
    : db_(std::move(db)), filial_(filial), movimento_(QDate(movimento.year(), movimento.month(), 1)) {}

QString ControleValeTransp::TextoCondicao(int condicao) {
    static const char* const textos[] = {"ATIVO",
                                         "C/DIREITOS INTEGRAIS",
                                         "P/ACIDENTE DE TRABALHO",
                                         "SERVIÇO MILITAR",
                                         "AUXILIO MATERNIDADE",
                                         "AUXILIO DOENÇA",
                                         "SEM DIREITOS",
                                         "EM DESLIGAMENTO (RESCISÃO)",
                                         "DESLIGADO",
                                         "TRANSFERIDO",
                                         "FÉRIAS"};
    // The active and terminated states come as 101, 108 and 109, a leave as
    // its reason (2 to 7).
    if (condicao > 100) condicao -= 100;
    if (condicao < 1 || condicao > 11) return {};
    return QString::fromUtf8(textos[condicao - 1]);
}

void ControleValeTransp::Abre() {
    std::vector<LinhaTransporte> linhas;
    QSqlQuery q = executar(db_, QStringLiteral("select etrcod, etrlin, etriti, etrvpa from fo_empresas_transporte "
                                               "order by etriti"));
    while (proximaLinha(q)) {
        LinhaTransporte l;
        l.codigo = q.value(0).toInt();
        l.tarifa = lerMoeda(q, 3).value_or(Moeda{});
        l.texto = q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().trimmed() +
                  QStringLiteral(" (R$ ") + QString::fromStdString(l.tarifa.arredondado(2, Arredondamento::MeioAcima).textoBr(2)) +
                  QStringLiteral(")");
        linhas.push_back(std::move(l));
    }
    std::vector<Funcionario> funcionarios;
    QSqlQuery f = executar(db_,
                           QStringLiteral("select sp.out_id_funcionario, sp.out_nome, sp.out_cond "
                                          "  from fo_funcionarios_ativos(?, ?, 0, 1) sp "
                                          "  join fo_funcionarios ff on ff.id_funcionario = sp.out_id_funcionario "
                                          " where ff.funvat = 1"),
                           {filial_, movimento_});
    while (proximaLinha(f))
        funcionarios.push_back({f.value(0).toInt(), f.value(1).toString().trimmed(), TextoCondicao(f.value(2).toInt()), true});
    linhas_ = std::move(linhas);
    funcionarios_ = std::move(funcionarios);
}

int ControleValeTransp::PosicaoDe(int idFuncionario) const {
    for (size_t i = 0; i < funcionarios_.size(); ++i)
        if (funcionarios_[i].id == idFuncionario) return static_cast<int>(i);
    return -1;
}

std::vector<ControleValeTransp::Lancamento> ControleValeTransp::LancamentosDe(int idFuncionario) const {
    std::vector<Lancamento> r;
    QSqlQuery q = executar(db_,
                           QStringLiteral("select id_vt_calculado, id_linha, qtd_dia, qtd_total, valor_total "
                                          "  from fo_vt_calculado where id_funcionario = ? and movimento = ? "
                                          " order by id_vt_calculado"),
                           {idFuncionario, movimento_});
    while (proximaLinha(q)) {
        Lancamento l;
        l.id = q.value(0).toInt();
        l.idLinha = q.value(1).toInt();
        if (const LinhaTransporte* t = linha(l.idLinha)) l.linha = t->texto;
        l.porDia = q.value(2).toInt();
        l.porMes = q.value(3).toInt();
        l.valor = lerMoeda(q, 4).value_or(Moeda{});
        r.push_back(std::move(l));
    }
    return r;
}

const ControleValeTransp::LinhaTransporte* ControleValeTransp::linha(int codigo) const {
    for (const LinhaTransporte& l : linhas_)
        if (l.codigo == codigo) return &l;
    return nullptr;
}

void ControleValeTransp::gravaLinha(int idFuncionario, const LinhaTransporte& l, int porDia, int porMes) {
    const QVariant custo = valorParametro((l.tarifa * porMes).arredondado(2, Arredondamento::MeioAcima), 2);
    QSqlQuery q = executar(db_,
                           QStringLiteral("select first 1 id_vt_calculado from fo_vt_calculado "
                                          " where id_funcionario = ? and movimento = ? and id_linha = ?"),
                           {idFuncionario, movimento_, l.codigo});
    if (proximaLinha(q)) {
        executar(db_,
                 QStringLiteral("update fo_vt_calculado set qtd_dia = ?, qtd_total = ?, valor_total = ?, "
                                "       id_linha = ?, lancamento = 1 where id_vt_calculado = ?"),
                 {porDia, porMes, custo, l.codigo, q.value(0).toInt()});
        return;
    }
    executar(db_,
             QStringLiteral("insert into fo_vt_calculado (id_vt_calculado, movimento, id_funcionario, id_linha, "
                            "  qtd_dia, qtd_total, valor_total, lancamento) "
                            "values (gen_id(gen_id_vt_calculado, 1), ?, ?, ?, ?, ?, ?, 1)"),
             {movimento_, idFuncionario, l.codigo, porDia, porMes, custo});
}

bool ControleValeTransp::Grava(int idFuncionario, int idLinha, int porDia, int porMes) {
    const LinhaTransporte* l = linha(idLinha);
    if (idFuncionario <= 0 || !l || porDia <= 0 || porMes <= 0) {
        MostraAtencao(QStringLiteral("Informe a linha e as quantidades por dia e por mês."));
        return false;
    }
    try {
        emTransacao(db_, [&] { gravaLinha(idFuncionario, *l, porDia, porMes); });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

bool ControleValeTransp::Exclui(int idLancamento) {
    if (idLancamento <= 0) return false;
    if (!Confirma(QStringLiteral("Deseja excluir esta linha?"), false)) return false;
    try {
        emTransacao(db_, [&] {
            executar(db_, QStringLiteral("delete from fo_vt_calculado where id_vt_calculado = ?"), {idLancamento});
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

bool ControleValeTransp::Lanca(int dias) {
    if (dias <= 0) return false;
    try {
        emTransacao(db_, [&] {
            for (const Funcionario& f : funcionarios_) {
                if (!f.selecionado) continue;
                QSqlQuery q = executar(db_,
                                       QStringLiteral("select id_empresa_transporte, quantidade "
                                                      "  from fo_funcionarios_vt where id_funcionario = ?"),
                                       {f.id});
                std::vector<std::pair<int, int>> fixos;
                while (proximaLinha(q)) fixos.emplace_back(q.value(0).toInt(), q.value(1).toInt());
                for (const auto& [codigo, quantidade] : fixos) {
                    const LinhaTransporte* l = linha(codigo);
                    if (!l || quantidade <= 0) continue;
                    gravaLinha(f.id, *l, quantidade, dias * quantidade);
                }
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

void ControleValeTransp::Alterna(int linha) {
    if (linha >= 0 && linha < static_cast<int>(funcionarios_.size()))
        funcionarios_[linha].selecionado = !funcionarios_[linha].selecionado;
}

void ControleValeTransp::SelecionaTodos(bool sel) {
    for (Funcionario& f : funcionarios_) f.selecionado = sel;
}

int ControleValeTransp::Localiza(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < funcionarios_.size(); ++i)
        if (funcionarios_[i].nome.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

}  // namespace zorv
