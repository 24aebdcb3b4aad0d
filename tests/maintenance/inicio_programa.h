// A start of the program as a clerk's double-click makes it, for the update
// tests: the maintenance services take the given objects and scripts, and
// the calculation module, created last, reads what the start left.
#pragma once

#include "banco.h"
#include "dm_conexao_sql.h"
#include "inicio_folha.h"
#include "mensagens.h"
#include "servicos_manutencao_zorv.h"
#include "teste_widgets.h"

#include <QObject>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <vector>

namespace zorv::teste {

// Its status, the messages said, and what the calculation module reads as it
// is created: "Versao_Banco/count of Atualizacao_Pendente rows/" followed by
// the value of `expressao`.
struct Inicio {
    int status = -1;
    QString aoAbrirCalculo;
    std::vector<QString> mensagens;
};

inline Inicio iniciaPrograma(const QString& ini, const QString& objetos, const QString& scripts,
                             const QString& expressao) {
    auto servico = std::make_unique<ServicosManutencaoZorv>();
    servico->pastaObjetos = objetos;
    servico->pastaScripts = scripts;
    auto anterior = InstalaServicosManutencao(std::move(servico));
    GravadorDeMensagens g;
    Inicio r;
    {
        ModulosInicio m;
        m.moduloCalculo = [&](TDmConexaoSql& dm) {
            QSqlQuery q = executar(dm.conexao(),
                                   "select (select VALOR from SI_PARAMETROS where PARAMETRO = 'Versao_Banco') || '/' || "
                                   "(select count(*) from SI_PARAMETROS where PARAMETRO = 'Atualizacao_Pendente') || "
                                   "'/' || " + expressao + " from RDB$DATABASE");
            r.aoAbrirCalculo = q.next() ? q.value(0).toString() : QString();
            return std::make_unique<QObject>();
        };
        InicioFolha inicio({"folha"}, std::move(m), ini);
        r.status = inicio.executar(false);
    }
    InstalaServicosManutencao(std::move(anterior));
    r.mensagens = g->textos();
    return r;
}

}  // namespace zorv::teste
