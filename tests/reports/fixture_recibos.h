// Fixture of the pay-slip tests: the calculation fixture's company (model
// rubrics, one establishment, tax tables of 2024) with the data module and
// the report host on it, the preview replaced by a recorder that keeps each
// document shown (its text read back from the PDF) and lets a test look at
// the work tables while the run is still going on.
#pragma once

#include "fixture_modulo_dados.h"

#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "mensagens.h"
#include "rel_rec_pagto.h"
#include "relatorios.h"
#include "teste_relatorios.h"

#include <QFile>
#include <QSqlQuery>

#include <functional>
#include <memory>

namespace zorv::teste {

class FixtureRecibos : public FixtureModuloDados {
protected:
    void SetUp() override {
        FixtureModuloDados::SetUp();
        if (HasFatalFailure()) return;
        folha_ = std::make_unique<TFrmRelFolha>(*dm_);
        folha_->sessao = sessaoDaEmpresa();
        TRelatorios::GanchoPreview = [this](TRelatorios& r) {
            ++previews_;
            modelo_ = r.NomeRelatorio();
            const QString pdf = pasta() + "/previa.pdf";
            rel::ExportaPdf(r.Paginas(), pdf);
            paginas_ = paginasPdf(pdf);
            if (durante_) durante_(r);
        };
    }
    void TearDown() override {
        folha_.reset();
        FixtureModuloDados::TearDown();
    }

    // The fixture's company and establishment, user 1: the session the
    // host prints on.
    Sessao sessaoDaEmpresa() const {
        Sessao s;
        s.conexao = dm_->conexao().connectionName();
        s.idUsuario = 1;
        s.empresa = empresa;
        s.filial = filial;
        return s;
    }

    // A calculated row written directly (the trigger completes it).
    void calculado(int funcionario, int codigo, const char* valor, int movimento = 1, const char* referencia = "0",
                   int lancamento = 0, int ano = 2024, int mes = 3) {
        exec(QStringLiteral("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, "
                            "MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO) "
                            "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, PROCOD, ?, ?, ?, ID_FO_EVENTOS, ID_EMPRESA, "
                            "(SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?), 0, %1, %1, ? "
                            "FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?")
                 .arg(QString::fromLatin1(kNum)),
             {funcionario, ano, mes, movimento, funcionario, texto(M(referencia)), texto(M(valor)), lancamento, empresa,
              codigo});
    }

    // The screen's logic on the working month March 2024, list loaded.
    std::unique_ptr<RelRecPagto> tela() {
        auto t = std::make_unique<RelRecPagto>(*folha_);
        t->pEmpresa = empresa;
        t->pAno = 2024;
        t->pMes = 3;
        EXPECT_TRUE(t->Mostra());
        return t;
    }

    // Counts on the host's connection (the work tables' rows belong to it).
    int contaNoHost(const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q = executar(dm_->conexao(), sql, valores);
        return q.next() ? q.value(0).toInt() : -1;
    }
    int linhasDeTrabalho() {
        return contaNoHost("SELECT (SELECT COUNT(*) FROM FO_TEMP_RECIBOPAGTO) + (SELECT COUNT(*) FROM FO_TEMP_CHEQUE) + "
                           "(SELECT COUNT(*) FROM FO_TEMP_REL_FOLHA_SINTETICO) + (SELECT COUNT(*) FROM FO_CALCULAR) "
                           "FROM RDB$DATABASE");
    }
    QString todasPaginas() const { return paginas_.join(QLatin1Char('\f')); }

    GravadorDeMensagens msgs_;
    std::unique_ptr<TFrmRelFolha> folha_;
    int previews_ = 0;
    QString modelo_;
    QStringList paginas_;
    std::function<void(TRelatorios&)> durante_;
};

}  // namespace zorv::teste
