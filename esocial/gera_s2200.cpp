#include "gera_s2200.h"

#include "esocial_comp.h"

namespace zorv::esocial {

namespace {

const QString kFuncionarios = QStringLiteral("FO_FUNCIONARIOS");

}  // namespace

TGeraS2200::TGeraS2200() : TGeradorEvento(QStringLiteral("S2200")) {}

tpSimNao TGeraS2200::CadastroInicial(TpTpAmb ambiente, const QDate& admissao, const QDate& inicio) {
    QDate corte;
    if (ambiente == TpTpAmb::taProducaoRestrita)
        corte = QDate(2017, 3, 1);
    else if (inicio >= QDate(2018, 11, 1))
        corte = QDate(2018, 11, 1);
    else
        corte = QDate(2018, 9, 1);
    return admissao >= corte ? tpSimNao::tpNao : tpSimNao::tpSim;
}

bool TGeraS2200::Monta() {
    fIdFuncionario = fidretRegistro;
    const QDate referencia = ftipoAmbiente == TpTpAmb::taProducaoRestrita ? fHoje() : fMovimento;
    idMes = referencia.month();
    idAno = referencia.year();

    // By the id alone: the pass lists the employees of the company's
    // establishments.
    std::optional<TGruposTrabalhador> lido =
        TGruposTrabalhador::DoFuncionario(fConexao, fIdFuncionario, CabecalhoSocial, ErroDeDado());
    if (!lido) return false;
    grupos_.emplace(std::move(*lido));

    auto& item = Componente().Eventos().NaoPeriodicos.S2200.Add();
    TEvtAdmissao& e = item.EvtAdmissao;
    PreparaTrabalhador(e);
    evento_ = &e;
    // The row is named before the data is read: a data error is recorded on it.
    Linha() = {kFuncionarios, QStringLiteral("ID_FUNCIONARIO"), fIdFuncionario,
               TGruposTrabalhador::ItemDaMatricula(grupos_->Valor("FUNMAT"), 0), AgendaEvento::DesdeFase3, {}};
    // Counted from the admission; due by the day before the work starts.
    if (const QDate admissao = grupos_->Valor("FUNADM").toDate(); admissao.isValid()) {
        Linha().base = admissao;
        LimiteAgenda(admissao.addDays(-1));
    }

    GeraTrabalhador(e.Trabalhador);
    GeraVinculo(e.Vinculo);
    GeraDocumentos(e.Trabalhador.Documentos);
    GeraEndereco(e.Trabalhador.Endereco);
    GeraInfoDeficiencia(e.Trabalhador.InfoDeficiencia);
    GeraDependentes(e.Trabalhador.Dependente);
    GeraTrabTemporario(e.Vinculo.InfoRegimeTrab.InfoCeletista.TrabTemporario);
    GeraInfoContrato(e.Vinculo.InfoContrato);
    return true;
}

void TGeraS2200::GeraTrabalhador(TTrabalhador& t) { grupos_->GeraTrabalhador(t); }

void TGeraS2200::GeraVinculo(TVinculo& v) {
    const QDate admitido = grupos_->Admissao();
    // In restricted production the bond starts no earlier than the company's
    // start in eSocial.
    admissao_ = admitido;
    if (ftipoAmbiente == TpTpAmb::taProducaoRestrita && fMovimento.isValid() && admitido.isValid() &&
        admitido < fMovimento)
        admissao_ = fMovimento;

    v.Matricula = Texto(grupos_->Valor("FUNMAT"));
    v.TpRegTrab = tpTpRegTrab::trCLT;
    v.TpRegPrev = tpTpRegPrev::rpRGPS;
    v.NrRecInfPrelim = fnrRecibo.trimmed().toStdString();
    v.cadIni = CadastroInicial(ftipoAmbiente, admissao_, fMovimento);

    TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
    c.DtAdm = Data(admissao_.isValid() ? QVariant(admissao_) : QVariant(), kFuncionarios, QStringLiteral("FUNADM"));
    c.TpAdmissao = Codigo(CodigoParaTpAdmissao, grupos_->Valor("TPADMISSAO"), kFuncionarios,
                          QStringLiteral("TPADMISSAO"));
    c.IndAdmissao = Codigo(CodigoParaIndAdmissao, grupos_->Valor("INDADMISSAO"), kFuncionarios,
                           QStringLiteral("INDADMISSAO"));
    grupos_->GeraInfoCeletista(c);
    c.FGTS.OpcFGTS = tpOpcFGTS::ofOptante;
    c.FGTS.DtOpcFGTS = c.DtAdm;
}

void TGeraS2200::GeraDocumentos(TDocumentos& d) { grupos_->GeraDocumentos(d, FormaOrgaoRG::Espaco); }

void TGeraS2200::GeraEndereco(TEndereco& e) { grupos_->GeraEndereco(e); }

void TGeraS2200::GeraInfoDeficiencia(TInfoDeficiencia& d) { grupos_->GeraInfoDeficiencia(d); }

void TGeraS2200::GeraDependentes(TDependenteCollection& lista) { grupos_->GeraDependentes(lista); }

// No temporary work: a legal hypothesis of 0 leaves the group out.
void TGeraS2200::GeraTrabTemporario(TTrabTemporario& t) { t.hipLeg = 0; }

void TGeraS2200::GeraInfoContrato(TInfoContrato& c) { grupos_->GeraInfoContrato(c, Referencia()); }

}  // namespace zorv::esocial
