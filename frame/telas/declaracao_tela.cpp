/*
 * Turns a screen's declaration into the set-up of its record controller and ties the virtual hooks
 * of a rules object to that controller. Configura applies the declaration, then installs lambdas
 * that capture the rules object and marks the controller with its address; Abre and AbreChave open
 * the statement set up that way. The destructor undoes those ties, and the mark tells it whether
 * the hooks are still its own. The declaration is held by reference, so it must outlive the rules
 * object.
 */
#include "declaracao_tela.h"

namespace zorv {

TCheckDocMode DocumentoCampo::modoDoTipo(const QVariant& tipo) const {
    // Trimming lets a blank-padded "1 " match the entry "1". A null or invalid type is looked up
    // as an empty text, so it gets `modo` unless an entry has an empty value. The first matching
    // entry wins.
    const QString t = tipo.isValid() && !tipo.isNull() ? tipo.toString().trimmed() : QString();
    for (const auto& [valor, m] : modos)
        if (valor == t) return m;
    return modo;
}

CampoTela CampoDocumento(const QString& coluna, const QString& rotulo, DocumentoCampo documento, bool obrigatorio,
                         int pagina) {
    CampoTela c;
    c.coluna = coluna;
    c.rotulo = rotulo;
    c.editor = EditorCampo::Documento;
    c.obrigatorio = obrigatorio;
    c.pagina = pagina;
    c.largura = 18;
    c.documento = std::move(documento);
    return c;
}

const CampoTela* DeclaracaoTela::campo(const QString& coluna) const {
    for (const CampoTela& c : campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void AplicaDeclaracao(const DeclaracaoTela& d, ControladorRegistro& dados) {
    dados.DefineSql(d.sql);
    dados.DefineTabela(d.tabela);
    if (!d.chave.isEmpty()) dados.DefineChave(d.chave);
    for (auto it = d.parametros.begin(); it != d.parametros.end(); ++it) dados.DefineParametro(it.key(), it.value());
    switch (d.desenho) {
    case DesenhoChave::Gerador: dados.DefineGerador(d.campoChave, d.gerador); break;
    case DesenhoChave::Maxima: dados.DefineChaveMaxima(d.campoChave, d.condicaoMaxima); break;
    case DesenhoChave::Digitada: break;
    }
    for (const CampoTela& c : d.campos) dados.DefineCampo(c.coluna, c.rotulo, c.obrigatorio, c.formato);
}

RegrasCadastro::RegrasCadastro(ControladorRegistro* dados, const DeclaracaoTela& declaracao)
    : dados_(dados), declaracao_(declaracao) {}

namespace {
// The controller remembers which rules object its hooks point at, so that
// rules configured later over the same controller keep theirs.
constexpr char kDonoGanchos[] = "zorvDonoGanchos";
}  // namespace

const Sessao& RegrasCadastro::sessao() const { return dados_->sessao; }

RegrasCadastro::~RegrasCadastro() {
    // Null when Configura never ran or when the controller was destroyed first; dados_ may then
    // dangle, so the destructor works through vigia_ only.
    if (!vigia_) return;
    // The connection's context object is the controller, so Qt would keep calling the lambda after
    // this object is gone.
    QObject::disconnect(conexaoCampo_);
    // Another rules object configured later has replaced the mark, and the hooks are now that
    // object's.
    if (vigia_->property(kDonoGanchos).value<quintptr>() != reinterpret_cast<quintptr>(this)) return;
    vigia_->setProperty(kDonoGanchos, QVariant());
    vigia_->aoNovoRegistro = nullptr;
    vigia_->antesDeGravar = nullptr;
    vigia_->antesDeExcluir = nullptr;
}

void RegrasCadastro::Configura() {
    AplicaDeclaracao(declaracao_, *dados_);
    dados_->aoNovoRegistro = [this] { NovoRegistro(); };
    dados_->antesDeGravar = [this] { return AntesDeGravar(); };
    dados_->antesDeExcluir = [this] { return AntesDeExcluir(); };
    vigia_ = dados_;
    dados_->setProperty(kDonoGanchos, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    conexaoCampo_ = QObject::connect(dados_, &ControladorRegistro::valorMudou, dados_,
                                     [this](const QString& c) { CampoMudou(c); });
}

bool RegrasCadastro::Abre() { return dados_->aberto() ? dados_->Reabrir() : dados_->Abrir(); }

bool RegrasCadastro::AbreChave(const QVariant& chave) {
    // Without a parametroChave the key is not used and the statement reopens with its current
    // parameters.
    if (!declaracao_.parametroChave.isEmpty()) dados_->DefineParametro(declaracao_.parametroChave, chave);
    return Abre();
}

bool RegrasCadastro::AplicaLocalizar(const QVariant& resultado) {
    // Compared as text, so a numeric -1 and the string "-1" both count as nothing chosen.
    if (!resultado.isValid() || resultado.isNull() || resultado.toString() == QLatin1String("-1")) return false;
    return AbreChave(resultado);
}

}  // namespace zorv
