#include "passagem_esocial.h"

#include "banco.h"
#include "consulta_lote.h"
#include "envio_etapas.h"
#include "envio_lote.h"
#include "erros_banco.h"
#include "esocial_comp.h"
#include "log_folha.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <stdexcept>
#include <QThread>

#include <algorithm>
#include <memory>
#include <exception>

namespace zorv::esocial {

namespace {

const QDate kInicioDataAtivo(2018, 7, 1);

// The send pass reads the companies' activity flags; the query pass does not.
const QString kSqlEmpresasEnvio = QStringLiteral(
    "select e.id_empresa, e.esocial_ambiente, e.esocial_carga_inicial, e.esocial_data_inicial, f.status, f.evento "
    "from fo_es_envio f join empresas e on e.id_empresa = f.id_empresa "
    "where f.status in (?, ?) and coalesce(e.emp_ativa_folha, 0) = ? and coalesce(e.emp_ativa_esocial, 0) = ? "
    "order by e.id_empresa");
const QString kSqlEmpresasConsulta = QStringLiteral(
    "select f.id_empresa, e.esocial_ambiente, e.esocial_carga_inicial, e.esocial_data_inicial, f.status, f.evento "
    "from fo_es_envio f left join empresas e on e.id_empresa = f.id_empresa "
    "where f.status in (?, ?) order by f.id_empresa");

void LogInfo(int empresa, const QString& etapa, const QString& mensagem) { LogESocialInfo(empresa, etapa, mensagem); }

}  // namespace

bool EsperaInterrompivel(int ms, const std::atomic_bool& parar) {
    QElapsedTimer t;
    t.start();
    while (!parar) {
        const qint64 resta = ms - t.elapsed();
        if (resta <= 0) return true;
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(resta, 20)));
    }
    return false;
}

QDate DataAtivo(const EmpresaPassagem& empresa, const QDate& movimento) {
    QDate d = empresa.dataInicial;
    if (empresa.ambiente == 0) d = movimento;
    if (!d.isValid() || d < kInicioDataAtivo) d = kInicioDataAtivo;
    return d;
}

bool GravaComNovaTentativa(int empresa, const QString& etapa, const std::function<void()>& escrita) {
    for (int tentativa = 1;; ++tentativa) {
        try {
            escrita();
            return true;
        } catch (const ErroBanco& e) {
            const bool conflito = ClassificaErroBanco(e.sqlcode(), e.mensagem()) == TipoErroBanco::Conflito;
            if (conflito && tentativa < 2) continue;
            LogESocial(empresa, etapa,
                       (conflito ? QStringLiteral("Conflito de atualização repetido; a empresa fica para a próxima "
                                                  "passagem: ")
                                 : QStringLiteral("Erro ao gravar: ")) +
                           TextoDoMotor(e.mensagem()));
            return false;
        }
    }
}

bool EmTransacaoCurta(QSqlDatabase db, int empresa, const QString& etapa, const std::function<void()>& trabalho) {
    return GravaComNovaTentativa(empresa, etapa, [&] { emTransacao(db, trabalho); });
}

PassagemESocial::PassagemESocial(TipoPassagemESocial tipo, const QString& conexao, const std::atomic_bool& parar,
                                 const Sessao& sessao, const AmbientePassagens& ambiente)
    : tipo_(tipo), conexao_(conexao), parar_(parar), sessao_(sessao), ambiente_(ambiente) {
    sessao_.conexao = conexao;
}

PassagemESocial::~PassagemESocial() = default;

QSqlDatabase PassagemESocial::banco() const { return QSqlDatabase::database(conexao_, false); }

QString PassagemESocial::etapa() const {
    return tipo_ == TipoPassagemESocial::Envio ? QStringLiteral("envio") : QStringLiteral("consulta");
}

QDate PassagemESocial::hoje() const {
    return ambiente_.configuracao.hoje ? ambiente_.configuracao.hoje() : QDate::currentDate();
}

bool PassagemESocial::Espera(int ms) {
    if (parar_) return false;
    return ambiente_.espera ? ambiente_.espera(ms, parar_) : EsperaInterrompivel(ms, parar_);
}

QList<EmpresaPassagem> PassagemESocial::Empresas() const {
    QList<EmpresaPassagem> r;
    const bool envio = tipo_ == TipoPassagemESocial::Envio;
    QVariantList valores{QStringLiteral("AB"), QStringLiteral("ZE")};
    if (envio) valores << 1 << 1;
    // Read whole before any work: no statement stays open across the pass.
    QSqlQuery q = executar(banco(), envio ? kSqlEmpresasEnvio : kSqlEmpresasConsulta, valores);
    while (proximaLinha(q)) {
        EmpresaPassagem e;
        e.id = q.value(0).toInt();
        e.ambiente = q.value(1).isNull() ? 1 : q.value(1).toInt();
        e.cargaInicial = q.value(2).toInt() != 0;
        e.dataInicial = q.value(3).toDate();
        e.status = q.value(4).toString().trimmed().toUpper();
        e.evento = q.value(5).toString().trimmed().toUpper();
        r << e;
    }
    return r;
}

void PassagemESocial::Executa() {
    QList<EmpresaPassagem> empresas;
    try {
        empresas = Empresas();
    } catch (const ErroBanco& e) {
        // Nothing of the pass ran: the scheduler is told it failed.
        // The engine's words without the driver's; only the driver's when
        // the engine said nothing.
        const QString motor = TextoDoMotor(e.mensagem());
        const QString texto = QStringLiteral("Passagem de %1: erro ao ler as empresas: %2")
                                  .arg(etapa(), motor.isEmpty() ? e.mensagem().trimmed() : motor);
        qCWarning(lcESocial).noquote() << texto;
        throw std::runtime_error(texto.toStdString());
    }
    for (EmpresaPassagem& empresa : empresas) {
        if (parar_) break;  // between two companies
        bool fim = false;
        try {
            trabalhaEmpresa(empresa);
        } catch (const std::exception& e) {
            LogESocial(empresa.id, etapa(), QString::fromUtf8(e.what()));
            // The send stages catch their own failures: one that still
            // escapes ends the send pass; the query pass goes on.
            fim = tipo_ == TipoPassagemESocial::Envio;
        }
        // Events never outlive their company.
        if (componente_) {
            componente_->Eventos().Clear();
            componente_->LimparIdentificadores();
        }
        if (fim) break;
    }
    componente_.reset();
}

void PassagemESocial::trabalhaEmpresa(EmpresaPassagem& empresa) {
    // Each company starts from the component's defaults.
    componente_ = std::make_unique<TeSocialComp>();
    const int id = empresa.id;
    const QString nomeEtapa = etapa();
    // The component's routine lines (each call's start and summary) at info
    // level; its failures ("ERRO: ...") as warnings.
    componente_->OnGerarLog = [id, nomeEtapa](const std::string& mensagem) {
        const QString texto = QString::fromStdString(mensagem);
        if (texto.startsWith(QLatin1String("ERRO:"))) LogESocial(id, nomeEtapa, texto);
        else LogESocialInfo(id, nomeEtapa, texto);
        return false;
    };
    componente_->Eventos().Clear();
    componente_->LimparIdentificadores();
    // A stop lets a post whose request went out have its answer for a few
    // seconds (a pause keeps a late answer), then ends it (the program's
    // exit never waits out a slow service); a post still connecting or
    // sending ends at once, as the service has nothing to answer yet. Its
    // rows stay EN and go again, under their identifiers, in a later pass.
    componente_->SSL().Interromper = [this, desde = std::make_shared<QElapsedTimer>()](bool pedidoEnviado) {
        if (!parar_) {
            desde->invalidate();
            return false;
        }
        if (!pedidoEnviado) return true;
        if (!desde->isValid()) desde->start();
        return desde->elapsed() >= kGracaPostagemMs;
    };

    EstadoConfiguracao estado;
    const bool configurada = tipo_ == TipoPassagemESocial::Envio
                                 ? pConfigurarEnvio(conexao_, *componente_, id, ambiente_.configuracao, &estado)
                                 : pConfigurarConsulta(conexao_, *componente_, id, ambiente_.configuracao, &estado);
    if (!configurada) return;  // logged by the configuration; left to the next pass
    ++configuradas_;
    empresa.fase = estado.fase;
    empresa.tpAmb = estado.ambiente == TpcnTipoAmbiente::taProducao ? TpTpAmb::taProducao
                                                                     : TpTpAmb::taProducaoRestrita;
    if (tipo_ == TipoPassagemESocial::Envio) empresa.dataAtivo = DataAtivo(empresa, sessao_.movimento);
    LogInfo(id, nomeEtapa,
            QStringLiteral("componente configurado (fase %1, %2)")
                .arg(estado.fase)
                .arg(estado.ambiente == TpcnTipoAmbiente::taProducao ? QStringLiteral("produção")
                                                                     : QStringLiteral("produção restrita")));
    if (ambiente_.naEmpresa) ambiente_.naEmpresa(*this, empresa);
    if (tipo_ == TipoPassagemESocial::Consulta) ConsultaLoteESocial(banco(), *componente_, parar_).ConsultaEmpresa(id);
    else if (ambiente_.enviaEventos) EtapasEnvioESocial(*this, empresa).Executa();
}

bool PassagemESocial::pEnviarLote(int empresa, int lote, int grupo, int sequencia) {
    EnvioLoteESocial envio(banco(), *componente_, empresa, lote,
                           [this](int ms, const std::atomic_bool&) { return Espera(ms); }, parar_);
    return envio.pEnviarLote(grupo, sequencia);
}

}  // namespace zorv::esocial
