#include "declaracao_tela.h"

namespace zorv {

TCheckDocMode DocumentoCampo::modoDoTipo(const QVariant& tipo) const {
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

CampoTela CampoPesquisa(const QString& coluna, const QString& rotulo, PesquisaCampo pesquisa, bool obrigatorio,
                        int pagina) {
    CampoTela c;
    c.coluna = coluna;
    c.rotulo = rotulo;
    c.editor = EditorCampo::Pesquisa;
    c.obrigatorio = obrigatorio;
    c.pagina = pagina;
    c.pesquisa = std::move(pesquisa);
    return c;
}

namespace {

// Appends the columns not yet named (case ignored).
void Acrescenta(QStringList& colunas, const QStringList& novas) {
    for (const QString& c : novas)
        if (!c.isEmpty() && !colunas.contains(c, Qt::CaseInsensitive)) colunas << c;
}

QStringList ColunasDosCampos(const std::vector<CampoTela>& campos) {
    QStringList r;
    for (const CampoTela& c : campos) r << c.coluna;
    return r;
}

}  // namespace

QString SqlDeclaracao(const DeclaracaoTela& d) {
    if (!d.sql.isEmpty()) return d.sql;
    QStringList colunas;
    Acrescenta(colunas, d.chave);
    if (d.desenho != DesenhoChave::Digitada) Acrescenta(colunas, {d.campoChave});
    Acrescenta(colunas, d.lidas);
    Acrescenta(colunas, ColunasDosCampos(d.campos));
    QString r = QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(", ")), d.tabela);
    QString filtro = d.filtro;
    if (filtro.isEmpty() && !d.parametroChave.isEmpty()) {
        const QString chave = !d.chave.isEmpty() ? d.chave.first() : d.campoChave;
        if (!chave.isEmpty()) filtro = QStringLiteral("%1 = :%2").arg(chave, d.parametroChave);
    }
    if (!filtro.isEmpty()) r += QStringLiteral(" where ") + filtro;
    return r;
}

QString SqlDetalhe(const DetalheTela& d) {
    if (!d.sql.isEmpty()) return d.sql;
    QStringList colunas;
    Acrescenta(colunas, d.chave);
    Acrescenta(colunas, {d.campoChave});
    Acrescenta(colunas, d.ligacao);
    Acrescenta(colunas, d.lidas);
    Acrescenta(colunas, ColunasDosCampos(d.campos));
    QStringList condicao;
    for (const QString& l : d.ligacao) condicao << QStringLiteral("%1 = :%1").arg(l);
    QString r = QStringLiteral("select %1 from %2").arg(colunas.join(QStringLiteral(", ")), d.tabela);
    if (!condicao.isEmpty()) r += QStringLiteral(" where ") + condicao.join(QStringLiteral(" and "));
    if (!d.ordem.isEmpty()) r += QStringLiteral(" order by ") + d.ordem;
    return r;
}

const CampoTela* DeclaracaoTela::campo(const QString& coluna) const {
    for (const CampoTela& c : campos)
        if (c.coluna.compare(coluna, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

void AplicaDeclaracao(const DeclaracaoTela& d, ControladorRegistro& dados) {
    dados.DefineSql(SqlDeclaracao(d));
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

void AplicaDetalhe(const DetalheTela& d, ControladorRegistro& dados) {
    dados.DefineSql(SqlDetalhe(d));
    dados.DefineTabela(d.tabela);
    if (!d.chave.isEmpty()) dados.DefineChave(d.chave);
    if (!d.gerador.isEmpty()) dados.DefineGerador(d.campoChave, d.gerador);
    for (const QString& c : d.somenteLeitura) dados.DefineSomenteLeitura(c);
    for (const CampoTela& c : d.campos) dados.DefineCampo(c.coluna, c.rotulo, c.obrigatorio, c.formato);
}

RegrasCadastro::RegrasCadastro(ControladorRegistro* dados, const DeclaracaoTela& declaracao)
    : dados_(dados), declaracao_(declaracao) {
    // The detail sets live as long as their master, which keeps pointing at
    // them.
    for (std::size_t i = 0; i < declaracao.detalhes.size(); ++i) detalhes_.push_back(new ControladorRegistro(dados));
}

ControladorRegistro* RegrasCadastro::detalhe(int i) const {
    return i >= 0 && i < int(detalhes_.size()) ? detalhes_[std::size_t(i)] : nullptr;
}

namespace {
// The controller remembers which rules object its hooks point at, so that
// rules configured later over the same controller keep theirs.
constexpr char kDonoGanchos[] = "zorvDonoGanchos";
}  // namespace

const Sessao& RegrasCadastro::sessao() const { return dados_->sessao; }

RegrasCadastro::~RegrasCadastro() {
    if (!vigia_) return;
    QObject::disconnect(conexaoCampo_);
    if (vigia_->property(kDonoGanchos).value<quintptr>() != reinterpret_cast<quintptr>(this)) return;
    vigia_->setProperty(kDonoGanchos, QVariant());
    vigia_->aoNovoRegistro = nullptr;
    vigia_->antesDeGravar = nullptr;
    vigia_->antesDeExcluir = nullptr;
}

void RegrasCadastro::Configura() {
    AplicaDeclaracao(declaracao_, *dados_);
    for (std::size_t i = 0; i < detalhes_.size(); ++i) {
        const DetalheTela& d = declaracao_.detalhes[i];
        AplicaDetalhe(d, *detalhes_[i]);
        dados_->AdicionaDetalhe(detalhes_[i], d.ligacao, d.ligacao);
    }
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
    if (!declaracao_.parametroChave.isEmpty()) dados_->DefineParametro(declaracao_.parametroChave, chave);
    return Abre();
}

bool RegrasCadastro::AplicaLocalizar(const QVariant& resultado) {
    if (!resultado.isValid() || resultado.isNull() || resultado.toString() == QLatin1String("-1")) return false;
    return AbreChave(resultado);
}

}  // namespace zorv
