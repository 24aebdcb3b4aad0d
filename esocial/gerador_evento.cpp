#include "gerador_evento.h"

#include "banco.h"
#include "esocial_comp.h"
#include "log_folha.h"
#include "pendencias_esocial.h"
#include "rotinas.h"

namespace zorv::esocial {

namespace {

// The version of the emitting application the events declare.
const std::string kVerProc("7");

QString Nome(const QString& classe) { return QStringLiteral("S-") + classe.mid(1); }

QString ValorNaMensagem(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

}  // namespace

DadosSoftwareHouse& SoftwareHouseESocial() {
    static DadosSoftwareHouse dados;
    return dados;
}

QString DadoInvalido(QSqlDatabase db, const QString& classe, const QString& tabela, const QString& coluna,
                     const QString& valor) {
    QString texto = QStringLiteral("Dado inválido para o evento ") + Nome(classe) + QStringLiteral(": ") + tabela +
                    QLatin1Char('.') + coluna + QStringLiteral(" = '") + valor + QLatin1Char('\'');
    try {
        if (const auto r = LeRegraCampo(db, tabela, coluna); r && (!r->local.isEmpty() || !r->nomeUsuario.isEmpty()))
            texto += QStringLiteral(" - ") + r->local + QStringLiteral(": ") + r->nomeUsuario;
    } catch (const ErroBanco&) {
        // The bare text still says what to fix.
    }
    return texto;
}

// --- header

bool TCabecalhoSocial::GeraRegistro() {
    ConsultaPreparada q = executarPreparada(
        fConexao,
        QStringLiteral("select first 1 f.tipo_inscricao, f.cnpj_cpf, e.nome, e.cod_nat_juridica, e.esocial_prefixo "
                       "from empresas e join filiais f on f.id_empresa = e.id_empresa "
                       "where e.id_empresa = :empresa "
                       "order by case when f.id_filial = e.id_empresa_matriz then 0 else 1 end, f.id_filial"),
        QVariantMap{{QStringLiteral("empresa"), fIdEmpresa}});
    if (!q.next()) return false;
    fIdeEvento.TpAmb = fAmbiente;
    fIdeEvento.ProcEmi = TpProcEmi::peAplicEmpregador;
    fIdeEvento.VerProc = kVerProc;
    fIdeEmpregador.NrInsc = SoNumeros(q.value(1).toString()).toStdString();
    fIdeEmpregador.TpInsc = q.value(0).toString().trimmed() == QLatin1String("1") ? tpTpInsc::tiCNPJ : tpTpInsc::tiCPF;
    fPrefixo = q.value(4).toString().trimmed();
    return true;
}

std::string TCabecalhoSocial::Codigo(const QVariant& codigo) const {
    return (fPrefixo + codigo.toString().trimmed()).toStdString();
}

// --- generator

TGeradorEvento::TGeradorEvento(QString classe) : classe_(std::move(classe)) {}
TGeradorEvento::~TGeradorEvento() = default;

TeSocialComp& TGeradorEvento::Componente() {
    if (!feSocialComp) throw std::logic_error("gerador de evento sem componente");
    return *feSocialComp;
}

ConsultaPreparada TGeradorEvento::Consulta(const QString& sql, const QVariantMap& valores) {
    return executarPreparada(fConexao, sql, valores);
}

bool TGeradorEvento::EhMarca(const QString& tabela, const QString& coluna) {
    try {
        const auto r = LeRegraCampo(fConexao, tabela, coluna);
        return r && CampoMarca(r->validacao);
    } catch (const ErroBanco&) {
        return false;
    }
}

DataHora TGeradorEvento::Data(const QVariant& valor, const QString& tabela, const QString& coluna) {
    const QDate d = valor.toDate();
    if (valor.isNull() || !d.isValid()) Invalido(tabela, coluna, valor);
    return ParaDataHora(d);
}

void TGeradorEvento::Invalido(const QString& tabela, const QString& coluna, const QVariant& valor) {
    throw ErroDadoEvento(DadoInvalido(fConexao, classe_, tabela, coluna, ValorNaMensagem(valor)).toStdString());
}

std::string TGeradorEvento::Mes(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM")).toStdString(); }

DataHora TGeradorEvento::ParaDataHora(const QDate& d) {
    if (!d.isValid()) return {};
    return DataHora::data(d.year(), d.month(), d.day());
}

std::string TGeradorEvento::Digitos(const QVariant& v) { return SoNumeros(v.toString()).toStdString(); }

void TGeradorEvento::Descarta() {
    if (evento_ && feSocialComp) feSocialComp->Eventos().Remover(*evento_);
    evento_ = nullptr;
}

bool TGeradorEvento::GeraRegistro() {
    resultado_ = ResultadoGeracao::NaoEncontrado;
    erro_.clear();
    falhaBanco_ = false;
    idRetorno_ = 0;
    limiteAgenda_ = QDate();
    std::optional<qint64> limite;
    try {
        CabecalhoSocial.fConexao = fConexao;
        CabecalhoSocial.fIdEmpresa = fIdEmpresa;
        CabecalhoSocial.fAmbiente = AmbienteDoCabecalho();
        if (!CabecalhoSocial.GeraRegistro()) return false;

        TClassLote lote(fConexao, fHoje);
        // Read before the row: a change saved while the event is built is
        // not counted as carried by it.
        limite = lote.limiteLog();
        if (!Monta()) {
            Descarta();
            return false;
        }
        if (fEHAgendamento) {
            resultado_ = ResultadoGeracao::Gerado;
            return true;
        }

        DadosRetorno d;
        d.tabela = linha_.tabela;
        d.campo = linha_.campo;
        d.idCampo = linha_.idCampo;
        d.idItem = linha_.idItem;
        d.sequencia = fSequencia;
        d.idLogLimite = limite;
        d.status = QStringLiteral("EN");
        const bool agenda = linha_.agenda == AgendaEvento::Sempre ||
                            (linha_.agenda == AgendaEvento::DesdeFase3 && fTpProcesso > 2);
        if (agenda) {
            const QDate hoje = fHoje();
            d.agendaDt = lote.pDataAgenda(classe_, linha_.base.isValid() ? linha_.base : hoje, limiteAgenda_);
            if (d.agendaDt != hoje) d.status = AgendaComoAlteracao() ? QStringLiteral("GA") : QStringLiteral("GI");
        }
        idRetorno_ = lote.pInserirRE(fidretLote, fidlogtabela, classe_, d);
        if (idRetorno_ < 0) {
            // An event never travels without its row.
            idRetorno_ = 0;
            Falha(QStringLiteral("o registro do evento não foi gravado."), true);
            return false;
        }
        if (d.status != QLatin1String("EN")) {
            Descarta();
            resultado_ = ResultadoGeracao::Agendado;
            return false;
        }
        resultado_ = ResultadoGeracao::Gerado;
        return true;
    } catch (const ErroDadoEvento& e) {
        Descarta();
        RegistraErro(QString::fromStdString(e.what()), limite.value_or(0));
        return false;
    } catch (const ErroBanco& e) {
        Falha(QString::fromStdString(e.what()), true);
        return false;
    } catch (const std::exception& e) {
        Falha(QString::fromStdString(e.what()), false);
        return false;
    }
}

void TGeradorEvento::Falha(const QString& texto, bool banco) {
    Descarta();
    resultado_ = ResultadoGeracao::Falhou;
    falhaBanco_ = banco;
    erro_ = texto;
    qCWarning(lcESocial).noquote()
        << QStringLiteral("Empresa %1, evento %2 (registro %3): %4").arg(fIdEmpresa).arg(Nome(classe_)).arg(fidretRegistro).arg(erro_);
}

int TGeradorEvento::LinhaAgendada() {
    ConsultaPreparada q = Consulta(
        QStringLiteral("select first 1 r.id_fo_es_ret_lote_retorno from fo_es_ret_lote_retorno r "
                       "join fo_es_ret_lote l on l.id_fo_es_ret_lote = r.id_fo_es_ret_lote "
                       "where l.id_empresa = :empresa and r.classe = :classe and r.tabela = :tabela "
                       "and r.id_campo = :campo and r.status in ('GI', 'GA', 'MI', 'MA') "
                       "order by r.id_fo_es_ret_lote_retorno desc"),
        QVariantMap{{QStringLiteral("empresa"), fIdEmpresa},
                    {QStringLiteral("classe"), classe_},
                    {QStringLiteral("tabela"), linha_.tabela},
                    {QStringLiteral("campo"), linha_.idCampo}});
    return q.next() ? q.value(0).toInt() : 0;
}

void TGeradorEvento::RegistraErro(const QString& mensagem, qint64 limite) {
    resultado_ = ResultadoGeracao::Falhou;
    erro_ = mensagem;
    qCWarning(lcESocial).noquote() << QStringLiteral("Empresa %1: %2").arg(fIdEmpresa).arg(mensagem);
    if (linha_.tabela.isEmpty()) {
        // The row's key was not read yet: name the registry row the caller gave.
        linha_.idCampo = fidretRegistro;
        linha_.idItem = fidretRegistro;
    }
    try {
        TClassLote lote(fConexao, fHoje);
        DadosRetorno d;
        d.tabela = linha_.tabela;
        d.campo = linha_.campo;
        d.idCampo = linha_.idCampo;
        d.idItem = linha_.idItem;
        d.status = QStringLiteral("ER");
        d.codigo = 401;
        d.descricao = mensagem;
        d.sequencia = fSequencia;
        d.idLogLimite = limite;
        int linha = fEHAgendamento ? LinhaAgendada() : 0;
        int loteDaLinha = fidretLote;
        if (linha > 0) {
            lote.pAlterarRE(linha, d);
            ConsultaPreparada q = Consulta(QStringLiteral("select id_fo_es_ret_lote from fo_es_ret_lote_retorno "
                                                  "where id_fo_es_ret_lote_retorno = :id"),
                                   QVariantMap{{QStringLiteral("id"), linha}});
            if (q.next()) loteDaLinha = q.value(0).toInt();
        } else {
            linha = lote.pInserirRE(fidretLote, fidlogtabela, classe_, d);
        }
        if (linha > 0) {
            idRetorno_ = linha;
            lote.pSalvarXmlRE(loteDaLinha, QString(), kPrefixoErroEnvio + mensagem, QString(),
                              QStringLiteral("ER"), {linha});
        }
    } catch (const std::exception& e) {
        qCWarning(lcESocial).noquote() << QStringLiteral("Empresa %1: %2").arg(fIdEmpresa).arg(QString::fromStdString(e.what()));
    }
}

// --- pending-data pseudo-event

int TGeraS0000::GeraRegistro() {
    try {
        TClassLote lote(fConexao, fHoje);
        DadosRetorno d;
        d.evento = QStringLiteral("ID") + QString::number(fIdEmpresa);
        d.tabela = QStringLiteral("PENDENCIAS");
        d.campo = QStringLiteral("ID_EMPRESA");
        d.idCampo = fIdEmpresa;
        d.idItem = fIdEmpresa;
        d.sequencia = fSequencia;
        if (fStatus == QLatin1String("OK")) {
            d.status = QStringLiteral("OK");
            d.codigo = 201;
            d.descricao = QStringLiteral("Pendência processada com Sucesso");
            d.codOcorrencia = 201;
            d.descOcorrencia = QStringLiteral("Sucesso");
        } else {
            d.status = QStringLiteral("ER");
            d.codigo = 401;
            d.descricao = fMotivo.isEmpty() ? QStringLiteral("Erro pendências") : fMotivo;
            d.codOcorrencia = 401;
            d.descOcorrencia = fMotivo.isEmpty() ? QStringLiteral("Erro") : fMotivo;
        }
        return lote.pInserirRE(fidretLote, fidlogtabela, QStringLiteral("S0000"), d);
    } catch (...) {
        return -1;
    }
}

}  // namespace zorv::esocial
