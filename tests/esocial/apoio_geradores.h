// The fixture of the event generator tests: company 1 of the template with
// its eSocial data filled in, a person responsible for eSocial, an open
// batch, a component signing with the test PKI and validating against the
// repository's schemas, a fixed day, and the command-line oracles (xmllint
// against the official schema, xmlsec1 against the test CA).
#pragma once

#include "apoio_esocial.h"
#include "banco.h"
#include "classe_lote.h"
#include "esocial_comp.h"
#include "gerador_evento.h"
#include "teste_base.h"

#include <QSqlQuery>

namespace zorv::teste {

using namespace zorv::esocial;

class GeradoresTeste : public BancoTeste {
protected:
    // A Wednesday: tomorrow is a working day.
    static QDate hoje() { return QDate(2026, 11, 4); }

    void SetUp() override {
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        empresa = escalar("select first 1 id_empresa from empresas order by id_empresa").toInt();
        matriz = escalar("select id_empresa_matriz from empresas where id_empresa = ?", {empresa}).toInt();
        exec("insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, fone, email) "
             "values (7001, 'Ana Responsável', '526.018.159-06', 1, '(41) 3322-1100', 'ana@exemplo.com.br')");
        exec("update empresas set esocial_class_trib = '99', esocial_ind_coop = 0, esocial_ind_const = 0, "
             "esocial_ind_des_folha = 0, esocial_ind_opt_reg_eletron = 0, esocial_int_ent_ed = 'N', "
             "esocial_ind_ett = 'N', esocial_prefixo = 'Zorv', id_responsavel_esocial = 7001 "
             "where id_empresa = ?",
             {empresa});
        teste_esocial::configurar(comp, teste_esocial::pki("empregador.pfx"), schemas.str(), salvar.str());
        comp.Configuracoes().Arquivos().Salvar = false;
        comp.Configuracoes().Geral().ExibirErroSchema = true;
        comp.Configuracoes().Geral().IdEmpregador = "27384615000115";
        lote = TClassLote(db(), [] { return hoje(); }).pInserirLote(empresa, matriz);
        ASSERT_GT(lote, 0);
    }

    // The fields every generator takes from its caller.
    void prepara(TGeradorEvento& g, int registro, TModoLancamento modo = TModoLancamento::mlInclusao) {
        g.fIdEmpresa = empresa;
        g.fMovInicial = QDate(2018, 1, 1);
        g.fMovimento = QDate(2026, 11, 1);
        g.feSocialComp = &comp;
        g.fConexao = db();
        g.fStatusLancamento = modo;
        g.ftipoAmbiente = TpTpAmb::taProducaoRestrita;
        g.fSequencia = ++sequencia;
        g.fidretLote = lote;
        g.fidretRegistro = registro;
        g.fHoje = [] { return hoje(); };
    }

    // One row of FO_ES_RET_LOTE_RETORNO.
    struct Linha {
        int id = 0;
        QString tabela, campo, status, classe, envioRetorno;
        int idCampo = 0, idItem = 0, sequencia = 0, codigo = 0;
        QDate agenda;
        qint64 limite = -1;  // -1: null
    };
    Linha linha(int id) {
        QSqlQuery q = executar(db(),
                               "select id_fo_es_ret_lote_retorno, tabela, campo, status, classe, xml_envio_retorno, "
                               "id_campo, id_item, sequencia, codigo, agenda_dt, id_log_limite "
                               "from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?",
                               {id});
        Linha l;
        if (!q.next()) return l;
        l.id = q.value(0).toInt();
        l.tabela = q.value(1).toString();
        l.campo = q.value(2).toString();
        l.status = q.value(3).toString();
        l.classe = q.value(4).toString();
        l.envioRetorno = QString::fromUtf8(q.value(5).toByteArray());
        l.idCampo = q.value(6).toInt();
        l.idItem = q.value(7).toInt();
        l.sequencia = q.value(8).toInt();
        l.codigo = q.value(9).toInt();
        l.agenda = q.value(10).toDate();
        l.limite = q.value(11).isNull() ? -1 : q.value(11).toLongLong();
        return l;
    }
    // The newest row, or an empty one.
    Linha ultimaLinha() {
        return linha(escalar("select max(id_fo_es_ret_lote_retorno) from fo_es_ret_lote_retorno").toInt());
    }
    int linhas() { return escalar("select count(*) from fo_es_ret_lote_retorno").toInt(); }

    // The signed event checked by the command-line oracles: xmllint with the
    // official schema `xsd` ("evtTabRubrica") and xmlsec1 with the test CA.
    void conferirOraculos(TeSocialEvento& e, const std::string& xsd) {
        ASSERT_TRUE(e.GerarXML());
        const std::string arquivo = salvar.str() + "evento.xml";
        teste_esocial::gravarTexto(arquivo, e.XML());
        const teste_esocial::Saida schema =
            teste_esocial::executar("xmllint --noout --nonet --schema " +
                                    teste_esocial::aspas(teste_esocial::pastaSchemasOficial() + xsd + ".xsd") + " " +
                                    teste_esocial::aspas(arquivo));
        EXPECT_EQ(schema.codigo, 0) << schema.texto;
        const teste_esocial::Saida assinatura =
            teste_esocial::verificarComXmlSec(arquivo, teste_esocial::pki("ca.pem"));
        EXPECT_EQ(assinatura.codigo, 0) << assinatura.texto;
    }

    int empresa = 0;
    int matriz = 0;
    int lote = 0;
    int sequencia = 0;
    teste_esocial::PastaSchemas schemas;
    teste_esocial::PastaTemporaria salvar;
    TeSocialComp comp;
};

}  // namespace zorv::teste
