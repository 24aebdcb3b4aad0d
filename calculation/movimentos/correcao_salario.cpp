#include "correcao_salario.h"

#include "banco.h"
#include "conjunto.h"
#include "formatos.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

CorrecaoSalario::CorrecaoSalario(QSqlDatabase db, int empresa, int filial, int ano, int mes)
    : db_(std::move(db)), empresa_(empresa), filial_(filial), ano_(ano), mes_(mes), primeiroDia_(ano, mes, 1) {}

namespace {

CorrecaoSalario::Opcoes LeOpcoes(QSqlDatabase db, const QString& sql, int empresa) {
    CorrecaoSalario::Opcoes o{{QStringLiteral("(Todos)"), -1}};
    QSqlQuery q = executar(db, sql, {empresa});
    while (proximaLinha(q)) o.emplace_back(q.value(0).toString().trimmed(), q.value(1).toInt());
    return o;
}

}  // namespace

CorrecaoSalario::Opcoes CorrecaoSalario::Departamentos() const {
    return LeOpcoes(db_,
                    QStringLiteral("select depnom, id_departamentos from fo_departamentos where id_empresa = ? "
                                   "order by depnom"),
                    empresa_);
}

CorrecaoSalario::Opcoes CorrecaoSalario::Funcoes() const {
    return LeOpcoes(db_, QStringLiteral("select carnom, carcod from fo_funcoes where id_empresa = ? order by carnom"),
                    empresa_);
}

void CorrecaoSalario::Filtra(int departamento, int funcao, Classificacao c) {
    QString sql = QStringLiteral(
        "select ff.id_funcionario, ff.funnom, "
        "       (select out_salario from fo_salario(?, ?, ff.id_funcionario)) "
        "  from fo_funcionarios ff "
        " inner join fo_funcionarios_ativos(?, ?, 0, 1) sp on sp.out_id_funcionario = ff.id_funcionario "
        " where ff.id_filial = ?");
    QVariantList v{ano_, mes_, filial_, primeiroDia_, filial_};
    if (departamento >= 0) {
        sql += QStringLiteral(" and (select out_id_f_departamento from fo_sel_departamento(ff.id_funcionario, ?)) = ?");
        v << primeiroDia_ << departamento;
    }
    if (funcao >= 0) {
        sql += QStringLiteral(" and (select out_id_f_funcao from fo_sel_funcao(ff.id_funcionario, ?)) = ?");
        v << primeiroDia_ << funcao;
    }
    if (c == Classificacao::Horista) sql += QStringLiteral(" and ff.funpag = 5");
    if (c == Classificacao::Mensalista) sql += QStringLiteral(" and ff.funpag = 1");
    sql += QStringLiteral(" order by ff.funnom");

    std::vector<Linha> novas;
    QSqlQuery q = executar(db_, sql, v);
    while (proximaLinha(q)) {
        Linha l;
        l.idFuncionario = q.value(0).toInt();
        l.nome = q.value(1).toString().trimmed();
        l.salario = lerMoeda(q, 2).value_or(Moeda{});
        novas.push_back(std::move(l));
    }
    linhas_ = std::move(novas);
}

void CorrecaoSalario::Alterna(int linha) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size()))
        linhas_[linha].selecionado = !linhas_[linha].selecionado;
}

void CorrecaoSalario::SelecionaTodos(bool sel) {
    for (Linha& l : linhas_) l.selecionado = sel;
}

int CorrecaoSalario::Localiza(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].nome.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

Moeda CorrecaoSalario::NovoSalario(Moeda salario, Moeda percentual, Moeda valor, Moeda arredondamento) {
    Moeda novo = salario;
    if (!percentual.zero()) novo += novo.percentual(percentual, Arredondamento::MeioAcima);
    if (!valor.zero()) novo += valor;
    // The history keeps whole cents: round before looking for the multiple.
    novo = novo.arredondado(2, Arredondamento::MeioAcima);
    if (arredondamento > Moeda{}) novo = ArredondaMultiplo(arredondamento, novo);
    return novo;
}

void CorrecaoSalario::Calcula(Moeda percentual, Moeda valor, Moeda arredondamento) {
    for (Linha& l : linhas_)
        if (l.selecionado) l.calculado = NovoSalario(l.salario, percentual, valor, arredondamento);
}

bool CorrecaoSalario::Grava(const QString& motivo) {
    if (!Confirma(QStringLiteral("Gravar Alterações?"), false)) return false;
    try {
        emTransacao(db_, [&] {
            for (const Linha& l : linhas_) {
                if (l.calculado.zero() || l.calculado == l.salario) continue;
                // One history row per employee and date: a second correction
                // in the month replaces the first.
                QSqlQuery u = executar(db_,
                                       QStringLiteral("update fo_f_salario set salario = ?, motivo_alt = ? "
                                                      " where id_funcionario = ? and data = ?"),
                                       {valorParametro(l.calculado, 2), motivo, l.idFuncionario, primeiroDia_});
                if (u.numRowsAffected() > 0) continue;
                executar(db_,
                         QStringLiteral("insert into fo_f_salario (id_f_salario, id_funcionario, data, salario, "
                                        "motivo_alt) values (gen_id(gen_id_fo_f_salario, 1), ?, ?, ?, ?)"),
                         {l.idFuncionario, primeiroDia_, valorParametro(l.calculado, 2), motivo});
            }
        });
    } catch (const ErroBanco& e) {
        MostraErro(QStringLiteral("Erro na importação.\r\n") + e.mensagem());
        return false;
    }
    MostraAtencao(QStringLiteral("Processo finalizado!"));
    return true;
}

bool CorrecaoSalario::Imprime(TRelatorios& host) const {
    auto dados = std::make_shared<rel::Conjunto>();
    dados->nome = QStringLiteral("Salarios");
    dados->defineCampos({QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("FUNNOM"), QStringLiteral("OUT_SALARIO"),
                         QStringLiteral("VLRCALCULADO")});
    for (const Linha& l : linhas_) {
        if (!(l.calculado > Moeda{}) || l.calculado == l.salario) continue;
        dados->adiciona({l.idFuncionario, l.nome, rel::comoDecimal(l.salario, 2), rel::comoDecimal(l.calculado, 2)});
    }
    ExecucaoMultipla run(host);
    const bool ok = run.Documento(kModelo, [&](TRelatorios& r) {
        r.DefineConjunto(QStringLiteral("Salarios"), dados);
        r.Variavel(QStringLiteral("NrFolhaInicial"), 1);
        r.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Relatório Correção de salários"));
        r.Variavel(QStringLiteral("Titulo2"), NomeMes(mes_) + QStringLiteral("/") + QString::number(ano_));
    });
    run.Finaliza();
    return ok;
}

}  // namespace zorv
