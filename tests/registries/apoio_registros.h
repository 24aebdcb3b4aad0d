// The fixture of the employer-side registry tests: the calculation fixture
// under the widgets application, the session on the fixture's company, a
// second company (`outra`) to show the company set, the messages recorded
// and one record controller on the test's database.
#pragma once

#include "fixture_calculo.h"
#include "frm_pesq_padrao.h"

#include "contexto.h"
#include "controlador_registro.h"
#include "dbfm_sql.h"
#include "declaracao_tela.h"
#include "localizador.h"
#include "mensagens.h"
#include "teste_widgets.h"

#include <QString>
#include <QStringList>

namespace zorv::teste {

class FixtureRegistros : public FixtureCalculo {
protected:
    void SetUp() override {
        garanteAplicacaoWidgets();
        FixtureCalculo::SetUp();
        if (HasFatalFailure()) return;
        exec("INSERT INTO EMPRESAS (ID_EMPRESA, COD_EMP, NOME) VALUES (?, ?, 'OUTRA EMPRESA')", {outra, outra});
        dados.sessao.empresa = empresa;
        dados.DefineConexao(db());
    }
    // Hands the screen's look-up frames the company `empresa` on the test's
    // connection (the registry would hand them the screen's session).
    void sessaoDasPesquisas(QWidget& f, int empresa) {
        Sessao s;
        s.conexao = db().connectionName();
        s.empresa = empresa;
        EntregaSessaoAsPesquisas(&f, s);
    }
    // A screen shown without Executar gets the test's session, as Executar
    // hands it.
    void entregaSessao(TDBFmSql& f) { f.EntregaSessao(dados.sessao); }
    // The key a generator gives next.
    int proximo(const char* gerador) {
        return escalar(QStringLiteral("SELECT GEN_ID(%1, 0) + 1 FROM RDB$DATABASE").arg(QLatin1String(gerador))).toInt();
    }
    // Column `coluna` of each row the screen's search lists, as it stands.
    QStringList busca(const DeclaracaoTela& d, const RegrasCadastro& r, int coluna = 1) {
        Localizador l;
        l.vConexao = db();
        l.vInstrucaoSQL = d.busca.sql;
        l.vValores = r.ValoresBusca();
        l.vCampo = d.busca.campo;
        l.Abrir();
        QStringList valores;
        for (int i = 0; i < l.linhas(); ++i) valores << l.valor(i, coluna).toString();
        return valores;
    }

    const int outra = 902;
    GravadorDeMensagens msgs;
    ControladorRegistro dados;
};

}  // namespace zorv::teste
