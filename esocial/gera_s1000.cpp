#include "gera_s1000.h"

#include "esocial_comp.h"

#include <QStringList>

namespace zorv::esocial {

namespace {

const QString kEmpresas = QStringLiteral("EMPRESAS");

}  // namespace

TGeraS1000::TGeraS1000() : TGeradorEvento(QStringLiteral("S1000")) {}

TpTpAmb TGeraS1000::AmbienteDoCabecalho() const {
    // The removal exists only in restricted production, whatever the
    // company's environment.
    return fStatusLancamento == TModoLancamento::mlExclusao ? TpTpAmb::taProducaoRestrita : ftipoAmbiente;
}

bool TGeraS1000::Monta() {
    // The first establishment by inscription decides between the company's
    // and the person's situation.
    ConsultaPreparada q = Consulta(
        QStringLiteral(
            "select first 1 e.id_empresa, f.tipo_inscricao, e.nome, e.cod_emp, e.cod_nat_juridica, "
            "e.esocial_class_trib, e.esocial_ind_coop, e.esocial_ind_const, e.esocial_ind_des_folha, "
            "e.esocial_ind_opt_reg_eletron, e.esocial_int_ent_ed, e.esocial_ind_ett, e.esocial_ise_lei, "
            "e.esocial_ise_numero, e.esocial_ise_dtemis, e.esocial_ise_dtvenc, "
            "r.nome as responsavel_nome, r.cpf as responsavel_cpf, r.fone as responsavel_fone, "
            "r.email as responsavel_email "
            "from empresas e join filiais f on f.id_empresa = e.id_empresa "
            "left join fo_resp_arquivos r on r.id_fo_resp_arquivos = e.id_responsavel_esocial "
            "where e.id_empresa = :empresa "
            "order by f.cnpj_cpf"),
        {{QStringLiteral("empresa"), fidretRegistro}});
    if (!q.next()) return false;

    auto& item = Componente().Eventos().Iniciais.S1000.Add();
    TevtInfoEmpregador& e = item.evtInfoEmpregador;
    Prepara(e);
    Linha() = {kEmpresas, QStringLiteral("ID_EMPRESA"), q.value(QStringLiteral("id_empresa")).toInt(),
               q.value(QStringLiteral("cod_emp")).toInt(), AgendaEvento::Nunca, {}};

    const bool exclusao = fStatusLancamento == TModoLancamento::mlExclusao;
    e.ModoLancamento = exclusao ? TModoLancamento::mlInclusao : fStatusLancamento;
    e.infoEmpregador.idePeriodo.IniValid = Mes(fMovInicial);

    TInfoCadastro& c = e.infoEmpregador.infoCadastro();
    if (exclusao) {
        c.NmRazao = kNomeRemocaoEmpregador;
        c.ClassTrib = TpClassTrib::ct00;
    } else {
        c.NmRazao = Texto(q.value(QStringLiteral("nome")));
        c.ClassTrib = Codigo(CodigoParaClassTrib, q.value(QStringLiteral("esocial_class_trib")), kEmpresas,
                             QStringLiteral("ESOCIAL_CLASS_TRIB"));
    }
    c.NatJurid = Texto(q.value(QStringLiteral("cod_nat_juridica")).toString().trimmed());
    // Cooperative, builder and educational-entity indicators belong to a
    // company (CNPJ) only: an employer who is a person does not send them.
    const bool cnpj = e.ideEmpregador.TpInsc == tpTpInsc::tiCNPJ;
    if (cnpj) {
        c.IndCoop = Codigo(CodigoParaIndCoop, q.value(QStringLiteral("esocial_ind_coop")), kEmpresas,
                           QStringLiteral("ESOCIAL_IND_COOP"));
        c.IndConstr = Codigo(CodigoParaIndConstr, q.value(QStringLiteral("esocial_ind_const")), kEmpresas,
                             QStringLiteral("ESOCIAL_IND_CONST"));
    }
    c.IndDesFolha = Codigo(CodigoParaIndDesFolha, q.value(QStringLiteral("esocial_ind_des_folha")), kEmpresas,
                           QStringLiteral("ESOCIAL_IND_DES_FOLHA"));
    c.IndOptRegEletron = Codigo(CodigoParaIndOptRegEletron, q.value(QStringLiteral("esocial_ind_opt_reg_eletron")),
                                kEmpresas, QStringLiteral("ESOCIAL_IND_OPT_REG_ELETRON"));
    if (cnpj)
        c.IndEntEd = Codigo(CodigoParaSimNao, q.value(QStringLiteral("esocial_int_ent_ed")), kEmpresas,
                            QStringLiteral("ESOCIAL_INT_ENT_ED"));
    c.IndEtt = Codigo(CodigoParaSimNao, q.value(QStringLiteral("esocial_ind_ett")), kEmpresas,
                      QStringLiteral("ESOCIAL_IND_ETT"));

    // The exemption of a charitable entity (class 80) and its certificate;
    // also in exclusion mode, which tests the stored class.
    if (q.value(QStringLiteral("esocial_class_trib")).toString().trimmed() == QLatin1String("80")) {
        TDadosIsencao& d = c.DadosIsencao();
        d.IdeMinLei = Texto(q.value(QStringLiteral("esocial_ise_lei")));
        d.NrCertif = Texto(q.value(QStringLiteral("esocial_ise_numero")));
        d.DtEmisCertif = Data(q.value(QStringLiteral("esocial_ise_dtemis")), kEmpresas, QStringLiteral("ESOCIAL_ISE_DTEMIS"));
        d.DtVencCertif = Data(q.value(QStringLiteral("esocial_ise_dtvenc")), kEmpresas, QStringLiteral("ESOCIAL_ISE_DTVENC"));
    }

    // Empty when the company names no responsible person.
    c.Contato.NmCtt = Texto(q.value(QStringLiteral("responsavel_nome")));
    c.Contato.CpfCtt = Digitos(q.value(QStringLiteral("responsavel_cpf")));
    c.Contato.FoneFixo = Digitos(q.value(QStringLiteral("responsavel_fone")));
    c.Contato.Email = Texto(q.value(QStringLiteral("responsavel_email")));

    const DadosSoftwareHouse& s = fSoftwareHouse ? *fSoftwareHouse : SoftwareHouseESocial();
    // Never a placeholder: without the maker's data the event fails and
    // says which keys of Config.ini to fill.
    QStringList faltam;
    if (s.cnpj.size() != 14) faltam << QStringLiteral("CNPJ");
    if (s.nmRazao.empty()) faltam << QStringLiteral("RAZAO_SOCIAL");
    if (s.nmCont.empty()) faltam << QStringLiteral("CONTATO");
    if (s.telefone.empty()) faltam << QStringLiteral("TELEFONE");
    if (s.email.empty()) faltam << QStringLiteral("EMAIL");
    if (!faltam.isEmpty())
        throw ErroDadoEvento(
            (QStringLiteral("Dados da empresa de software incompletos para o evento S-1000: preencha no arquivo "
                            "Config.ini, seção [%1], as chaves ")
                 .arg(kSecaoSoftwareHouse) +
             faltam.join(QStringLiteral(", ")) + QStringLiteral(" (CNPJ com 14 dígitos)."))
                .toStdString());
    TSoftwareHouse& casa = c.SoftwareHouse.Add();
    casa.CnpjSoftHouse = s.cnpj;
    casa.NmRazao = s.nmRazao;
    casa.NmCont = s.nmCont;
    casa.Telefone = s.telefone;
    casa.email = s.email;

    if (q.value(QStringLiteral("tipo_inscricao")).toInt() == 1)
        c.InfoComplementares.SituacaoPJ().IndSitPJ = tpIndSitPJ::isPJSitNormal;
    else
        c.InfoComplementares.SituacaoPF().IndSitPF = tpIndSitPF::isPFSitNormal;

    if (fStatusLancamento == TModoLancamento::mlAlteracao)
        e.infoEmpregador.novaValidade().IniValid = Mes(fMovimento);
    return true;
}

}  // namespace zorv::esocial
