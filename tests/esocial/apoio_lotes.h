// Shared fixture of the batch send and query tests: company 1 of a private
// template copy switched on in restricted production with the test PKI's
// certificate, a local imitation of the government's services started per
// test, event rows recorded with TClassLote and the component filled with
// the fixed, schema-valid events. The waits are recorded, never slept.
#pragma once

#include "classe_lote.h"
#include "configuracao_envio.h"
#include "consulta_lote.h"
#include "envio_lote.h"
#include "esocial_comp.h"
#include "eventos_fixos.h"
#include "imitacao_esocial.h"
#include "linhas_log_esocial.h"
#include "passagem_esocial.h"
#include "teste_base.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zorv::teste {

using namespace zorv::esocial;

class LotesESocial : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        if (HasFatalFailure()) return;
        documentos_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DOCUMENTS_DIR", documentos_->path().toUtf8());
        gLinhas.clear();
        gAvisos.clear();
        gAnterior = qInstallMessageHandler(guardaLinha);
        exec("insert into fo_certificados (id_fo_certificados, certificado_ssllib, certificado_cryptlib, "
             "certificado_httplib, certificado_xmlsignlib, certificado_caminho, certificado_senha, geral_versaodf, "
             "webservice_uf, webservice_ssltype, webservice_timeout) values (1, 4, 3, 2, 4, ?, '1234', 1, 'PR', 0, "
             "30000)",
             {QString::fromStdString(imitacao_esocial::pki("empregador.pfx"))});
        exec("update empresas set esocial_id_certificado = 1, id_empresa_matriz = 1, esocial_ambiente = 1, "
             "emp_ativa_folha = 1, emp_ativa_esocial = 1 where id_empresa = 1");
        exec("update filiais set cnpj_cpf = '11.222.333/0001-81', tipo_inscricao = '1' where id_filial = 1");
        exec("insert into fo_es_envio (id_fo_es_envio, id_empresa, id_filial, certificado, status, processo) "
             "values (1, 1, 1, 0, 'AB', 1)");
        imitacao_ = std::make_unique<imitacao_esocial::Imitacao>(opcoesImitacao());
    }
    void TearDown() override {
        imitacao_.reset();
        qInstallMessageHandler(gAnterior);
        qunsetenv("XDG_DOCUMENTS_DIR");
        BancoTeste::TearDown();
    }

    imitacao_esocial::Imitacao& imitacao() { return *imitacao_; }
    // A new imitation: no employer, batch or capture of before.
    void novaImitacao() {
        imitacao_.reset();
        imitacao_ = std::make_unique<imitacao_esocial::Imitacao>(opcoesImitacao());
    }
    // By default the imitation checks every batch with the schema and
    // signature oracles.
    virtual imitacao_esocial::Opcoes opcoesImitacao() const { return {}; }
    void roteiro(const std::string& json) { imitacao_->gravarRoteiro(json); }

    ContextoConfiguracao contexto() const {
        ContextoConfiguracao c;
        c.hoje = [] { return QDate(2026, 11, 2); };
        c.opcoes.iniServicos = QString::fromStdString(imitacao_->iniEnderecos());
        c.opcoes.caBundle = QString::fromStdString(imitacao_esocial::pki("ca.pem"));
        c.origemSchemas = QString::fromStdString(imitacao_esocial::pastaSchemas());
        c.opcoes.softwareHouse = {"11222333000181", "Casa de Sistemas Teste Ltda", "Beatriz Lima", "4130304040",
                                  "suporte@casateste.com.br"};
        return c;
    }
    // A send pass's component configured for the company.
    void configura(TeSocialComp& comp, int empresa = 1) {
        ASSERT_TRUE(pConfigurarEnvio(nomeConexao(), comp, empresa, contexto())) << gLinhas.join('\n').toStdString();
    }

    int novoLote(int empresa = 1) { return TClassLote(db()).pInserirLote(empresa, 0); }
    // An event row as a generator records it.
    int linha(int lote, const QString& classe, const QString& tabela, int idCampo, int sequencia,
              const QString& status = QStringLiteral("EN")) {
        DadosRetorno d;
        d.tabela = tabela;
        d.campo = QStringLiteral("ID");
        d.idCampo = idCampo;
        d.status = status;
        d.sequencia = sequencia;
        return TClassLote(db()).pInserirRE(lote, 0, classe, d);
    }
    // The test employer's S-1000 inclusion, collected in the component.
    TevtInfoEmpregador& s1000Evento(TeSocialComp& c, int seq, const std::string& razao = {}) {
        TevtInfoEmpregador& e = c.Eventos().Iniciais.S1000.Add().evtInfoEmpregador;
        teste_esocial::preencher(e);
        e.Sequencial = seq;
        if (!razao.empty()) e.infoEmpregador.infoCadastro().NmRazao = razao;
        return e;
    }
    // The same and its row.
    int s1000(TeSocialComp& c, int lote, int seq, const std::string& razao = {}) {
        s1000Evento(c, seq, razao);
        return linha(lote, QStringLiteral("S1000"), QStringLiteral("EMPRESAS"), 1, seq);
    }
    // A rubric inclusion, collected in the component.
    TEvtTabRubrica& s1010Evento(TeSocialComp& c, int seq, const std::string& codigo, int natureza = 1000) {
        TEvtTabRubrica& e = c.Eventos().Tabelas.S1010.Add().EvtTabRubrica;
        teste_esocial::preencher(e);
        e.Sequencial = seq;
        e.InfoRubrica.ideRubrica.CodRubr = codigo;
        e.InfoRubrica.DadosRubrica().natRubr = natureza;
        return e;
    }
    // The same and its row (for the registry row `idCampo`, or the sequence
    // when 0).
    int s1010(TeSocialComp& c, int lote, int seq, const std::string& codigo, int natureza = 1000, int idCampo = 0) {
        s1010Evento(c, seq, codigo, natureza);
        return linha(lote, QStringLiteral("S1010"), QStringLiteral("FO_EVENTOS"), idCampo ? idCampo : seq, seq);
    }

    EsperaPassagem espera() {
        return [this](int ms, const std::atomic_bool&) {
            esperas_.push_back(ms);
            return continuaNaEspera_;
        };
    }
    bool envia(TeSocialComp& comp, int lote, int grupo = 1) {
        return EnvioLoteESocial(db(), comp, 1, lote, espera(), parar_).pEnviarLote(grupo);
    }
    // A query pass over every switched-on company; `naEmpresa` runs on each
    // configured component before its queries.
    void consulta(std::function<void(PassagemESocial&, const EmpresaPassagem&)> naEmpresa = {}) {
        AmbientePassagens a;
        a.configuracao = contexto();
        a.espera = espera();
        a.naEmpresa = std::move(naEmpresa);
        PassagemESocial(TipoPassagemESocial::Consulta, nomeConexao(), parar_, Sessao{}, a).Executa();
    }

    // A column of an event row (BLOBs read as UTF-8).
    QString col(int linha, const char* coluna) {
        const QVariant v = escalar(QStringLiteral("select %1 from fo_es_ret_lote_retorno where id_fo_es_ret_lote_retorno = ?")
                                       .arg(QString::fromLatin1(coluna)),
                                   {linha});
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    QVariant colLote(int lote, const char* coluna) {
        return escalar(QStringLiteral("select %1 from fo_es_ret_lote where id_fo_es_ret_lote = ?").arg(QString::fromLatin1(coluna)),
                       {lote});
    }

    // The captured requests or answers of a service ("envio", "consulta"),
    // in order.
    std::vector<std::string> capturas(const std::string& servico, const std::string& parte = "pedido") {
        namespace fs = std::filesystem;
        std::vector<fs::path> arquivos;
        if (fs::exists(imitacao_->captura()))
            for (const auto& e : fs::directory_iterator(imitacao_->captura())) {
                const std::string n = e.path().filename().string();
                if (n.find("-" + servico + "-" + parte + ".xml") != std::string::npos) arquivos.push_back(e.path());
            }
        std::sort(arquivos.begin(), arquivos.end());
        std::vector<std::string> r;
        for (const auto& a : arquivos) r.push_back(imitacao_esocial::lerTexto(a));
        return r;
    }

    std::atomic_bool parar_{false};
    std::vector<int> esperas_;
    bool continuaNaEspera_ = true;

private:
    std::unique_ptr<QTemporaryDir> documentos_;
    std::unique_ptr<imitacao_esocial::Imitacao> imitacao_;
};

}  // namespace zorv::teste
