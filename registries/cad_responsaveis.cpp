#include "cad_responsaveis.h"

#include "contexto.h"
#include "mensagens.h"

namespace zorv {

QString SoDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

namespace {

// The address editors of the three screens (page "Endereço").
void camposEndereco(std::vector<CampoTela>& c, const QString& logradouro, int complemento, const QString& municipio,
                    bool ufObrigatoria, int pagina) {
    c.push_back({QStringLiteral("CEP"), QStringLiteral("CEP"), EditorCampo::Texto, false, QString(), pagina, 9});
    c.push_back({logradouro, logradouro == QLatin1String("LOGRADOURO") ? QStringLiteral("Logradouro")
                                                                       : QStringLiteral("Endereço"),
                 EditorCampo::Texto, false, QString(), pagina, 50});
    c.push_back({QStringLiteral("NUMERO"), QStringLiteral("Número"),
                 logradouro == QLatin1String("LOGRADOURO") ? EditorCampo::Texto : EditorCampo::Inteiro, false,
                 QString(), pagina, 6});
    c.push_back({QStringLiteral("COMPLEMENTO"), QStringLiteral("Complemento"), EditorCampo::Texto, false, QString(),
                 pagina, complemento});
    c.push_back({QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), EditorCampo::Texto, false, QString(), pagina, 20});
    c.push_back({QStringLiteral("UF"), QStringLiteral("UF"), EditorCampo::Texto, ufObrigatoria, QString(), pagina, 2});
    c.push_back({municipio, QStringLiteral("Município"), EditorCampo::Inteiro, true, QString(), pagina, 5});
}

}  // namespace

const DeclaracaoTela& DeclaracaoResponsavel() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadResponsavel");
        d.titulo = QStringLiteral("Responsáveis e sócios");
        d.tabela = QStringLiteral("RESPONSAVEIS_SOCIOS");
        d.sql = QStringLiteral(
            "select * from responsaveis_socios\r\n where id_responsavel = :in_resp\r\n   and id_empresa = :in_empre");
        d.parametros = {{QStringLiteral("in_resp"), -1}, {QStringLiteral("in_empre"), -1}};
        d.parametroChave = QStringLiteral("in_resp");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_RESPONSAVEL");
        d.gerador = QStringLiteral("GEN_ID_RESPONSAVEL");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Endereço")};
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 60},
            CampoDocumento(QStringLiteral("CPF"), QStringLiteral("CPF"), {moCPF}),
            {QStringLiteral("RG"), QStringLiteral("RG"), EditorCampo::Texto, false, QString(), 0, 11},
            {QStringLiteral("FUNCAO"), QStringLiteral("Função"), EditorCampo::Texto, false, QString(), 0, 30},
            {QStringLiteral("QUALIFICACAO"), QStringLiteral("Qualificação"), EditorCampo::Inteiro, false, QString(), 0,
             4},
            {QStringLiteral("FONE"), QStringLiteral("Telefone"), EditorCampo::Texto, false, FormatoTelefone(), 0, 15},
            {QStringLiteral("EMAIL"), QStringLiteral("Email"), EditorCampo::Texto, false, QString(), 0, 40},
            {QStringLiteral("SOCIO"), QStringLiteral("Sócio"), EditorCampo::Marca, false, QString(), 0, 0},
            {QStringLiteral("ASSINA_CONT"), QStringLiteral("Assina a contabilidade pela empresa"), EditorCampo::Marca,
             false, QString(), 0, 0},
        };
        camposEndereco(d.campos, QStringLiteral("ENDERECO"), 10, QStringLiteral("COD_MUNICIPIO"), false, 1);
        // Set by the rules class before the save (the CPF is checked there).
        d.preenchidasAoGravar = {QStringLiteral("CPF")};
        d.busca.sql = QStringLiteral("select id_responsavel, nome from responsaveis_socios where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("NOME")};
        d.busca.campo = QStringLiteral("NOME");
        d.tamanho = QSize(620, 440);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadResponsavel>(c); };
        return d;
    }();
    return d;
}

const DeclaracaoTela& DeclaracaoContador() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadContador");
        d.titulo = QStringLiteral("Contabilistas");
        d.tabela = QStringLiteral("CONTABILISTAS");
        d.sql = QStringLiteral("select * \r\nfrom CONTABILISTAS\r\nwhere id_contabilista = :id_contabilista");
        d.parametros = {{QStringLiteral("id_contabilista"), -1}};
        d.parametroChave = QStringLiteral("id_contabilista");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_CONTABILISTA");
        d.gerador = QStringLiteral("GEN_ID_CONTABILISTA");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Endereço")};
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 60},
            CampoDocumento(QStringLiteral("CPF"), QStringLiteral("CPF"), {moCPF}, true),
            {QStringLiteral("UF_CRC"), QStringLiteral("UF-CRC"), EditorCampo::Texto, false, QString(), 0, 15},
            {QStringLiteral("DT_VALIDADE_CRC"), QStringLiteral("Validade do CRC"), EditorCampo::Data, false,
             QStringLiteral("dd/mm/yyyy"), 0, 10},
            {QStringLiteral("TECNICO"), QStringLiteral("Técnico"), EditorCampo::Marca, false, QString(), 0, 0},
            {QStringLiteral("NOME_ESCRITORIO"), QStringLiteral("Nome  - Escritório"), EditorCampo::Texto, false,
             QString(), 0, 60},
            CampoDocumento(QStringLiteral("CNPJ_ESCRITORIO"), QStringLiteral("CNPJ escritório"), {moCGC}),
            {QStringLiteral("FONE"), QStringLiteral("Telefone"), EditorCampo::Texto, false, FormatoTelefone(), 0, 15},
            {QStringLiteral("FAX"), QStringLiteral("Fax"), EditorCampo::Texto, false, FormatoTelefone(), 0, 14},
            {QStringLiteral("EMAIL"), QStringLiteral("Email"), EditorCampo::Texto, false, QString(), 0, 40},
        };
        camposEndereco(d.campos, QStringLiteral("ENDERECO"), 10, QStringLiteral("COD_MUNICIPIO"), true, 1);
        d.busca.sql = QStringLiteral("select id_contabilista, nome as Contador from contabilistas");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Contador")};
        d.busca.campo = QStringLiteral("Contador");
        d.tamanho = QSize(620, 440);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadContador>(c); };
        return d;
    }();
    return d;
}

const DeclaracaoTela& DeclaracaoRespArquivos() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadRespArquivos");
        d.titulo = QStringLiteral("Responsável pelo arquivo SEFIP / RAIS / DIRF");
        d.tabela = QStringLiteral("FO_RESP_ARQUIVOS");
        d.sql = QStringLiteral(
            "select *  from fo_resp_arquivos where id_fo_resp_arquivos = :pid_fo_resp_arquivos   "
            "and (:pSocial = -1 or esocial = :pSocial)");
        d.parametros = {{QStringLiteral("pid_fo_resp_arquivos"), -1}, {QStringLiteral("pSocial"), -1}};
        d.parametroChave = QStringLiteral("pid_fo_resp_arquivos");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FO_RESP_ARQUIVOS");
        d.gerador = QStringLiteral("GEN_ID_FO_RESP_ARQUIVOS");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Endereço")};
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 60},
            {QStringLiteral("TIPO_INSCRICAO"), QStringLiteral("Tipo de cadastro"), EditorCampo::Lista, false, QString(),
             0, 0, OpcoesDaLista(QStringLiteral("FO_RESP_ARQUIVOS.TIPO_INSCRICAO"))},
            CampoDocumento(QStringLiteral("CPF"), QStringLiteral("CNPJ/CPF/CEI"),
                           {moCPF,
                            QStringLiteral("TIPO_INSCRICAO"),
                            {{QStringLiteral("1"), moCGC}, {QStringLiteral("2"), moCEI}, {QStringLiteral("3"), moCPF}}},
                           true),
            {QStringLiteral("DT_NASCIMENTO"), QStringLiteral("Data de nascimento"), EditorCampo::Data, false,
             QStringLiteral("dd/mm/yyyy"), 0, 10},
            {QStringLiteral("PESSOA_CONTATO"), QStringLiteral("Nome Contato"), EditorCampo::Texto, false, QString(), 0,
             20},
            {QStringLiteral("FONE"), QStringLiteral("Telefone"), EditorCampo::Texto, false, FormatoTelefone(), 0, 15},
            {QStringLiteral("EMAIL"), QStringLiteral("email"), EditorCampo::Texto, false, QString(), 0, 50},
            {QStringLiteral("RAIS"), QStringLiteral("Rais"), EditorCampo::Marca, false, QString(), 0, 0},
            {QStringLiteral("SEFIP"), QStringLiteral("Sefip"), EditorCampo::Marca, false, QString(), 0, 0},
            {QStringLiteral("DIRF"), QStringLiteral("Dirf"), EditorCampo::Marca, false, QString(), 0, 0},
            {QStringLiteral("ESOCIAL"), QStringLiteral("E-Social"), EditorCampo::Marca, false, QString(), 0, 0},
        };
        camposEndereco(d.campos, QStringLiteral("LOGRADOURO"), 21, QStringLiteral("CMUCOD"), false, 1);
        d.busca.sql = QStringLiteral("select id_fo_resp_arquivos, nome, cpf from fo_resp_arquivos");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Nome"), QStringLiteral("CPF")};
        d.busca.campo = QStringLiteral("Nome");
        d.tamanho = QSize(620, 460);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadRespArquivos>(c); };
        return d;
    }();
    return d;
}

// ---- Shared ------------------------------------------------------------------

CadPessoaEndereco::CadPessoaEndereco(ControladorRegistro* dados, const DeclaracaoTela& d, CamposEndereco campos)
    : RegrasRegistro(dados, d), campos_(std::move(campos)) {}

bool CadPessoaEndereco::BuscaCep(ServicoCep& servico) {
    if (!dados()->temRegistro()) return false;
    const auto p = PreencheEnderecoPorCep(servico, *dados(), campos_);
    // Accountants and file responsibles go on with the number.
    if (p && declaracao().classe != QLatin1String("TFrmCadResponsavel")) dados()->PedeFoco(QStringLiteral("NUMERO"));
    return p.has_value();
}

std::optional<std::vector<Municipio>> CadPessoaEndereco::MunicipiosDoEstado() {
    const QString uf = dados()->temRegistro() ? dados()->texto(campos_.uf) : QString();
    if (uf.trimmed().isEmpty()) dados()->PedeFoco(campos_.uf);
    return MunicipiosDaUf(dados()->conexao(), uf);
}

bool CadPessoaEndereco::EscolheMunicipio(int codigo) {
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(campos_.municipio, codigo);
    return true;
}

QString CadPessoaEndereco::NomeDoMunicipio() const {
    if (!dados()->temRegistro()) return {};
    const QVariant c = dados()->valor(campos_.municipio);
    if (!c.isValid() || c.isNull()) return {};
    return NomeMunicipio(dados()->conexao(), c.toInt());
}

// ---- Responsible persons -------------------------------------------------------

CadResponsavel::CadResponsavel(ControladorRegistro* dados)
    : CadPessoaEndereco(dados, DeclaracaoResponsavel(), CamposEndereco::Responsavel()) {}

int CadResponsavel::empresa() const { return pEmpresa; }

void CadResponsavel::Configura() {
    CadPessoaEndereco::Configura();
    dados()->DefineParametro(QStringLiteral("in_empre"), empresa());
}

void CadResponsavel::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), empresa()); }

bool CadResponsavel::AntesDeGravar() {
    ControladorRegistro* d = dados();
    if (d->estado() == EstadoRegistro::Inserindo) d->DefineValor(QStringLiteral("ID_EMPRESA"), empresa());
    if (SoDigitos(d->texto(QStringLiteral("CPF"))).isEmpty()) {
        MostraAtencao(QStringLiteral("O preenchimento do CPF é obrigatório!"));
        d->PedeFoco(QStringLiteral("CPF"));
        return false;
    }
    return true;
}

QVariantList CadResponsavel::ValoresBusca() const { return {empresa()}; }

// ---- Accountants -----------------------------------------------------------------

CadContador::CadContador(ControladorRegistro* dados)
    : CadPessoaEndereco(dados, DeclaracaoContador(), CamposEndereco::Contador()) {}

// ---- File responsibles -------------------------------------------------------------

CadRespArquivos::CadRespArquivos(ControladorRegistro* dados)
    : CadPessoaEndereco(dados, DeclaracaoRespArquivos(), CamposEndereco::RespArquivos()) {}

void CadRespArquivos::Configura() {
    CadPessoaEndereco::Configura();
    dados()->DefineParametro(QStringLiteral("pSocial"), pEsocial);
}

void CadRespArquivos::NovoRegistro() {
    for (const char* c : {"RAIS", "SEFIP", "DIRF", "ESOCIAL"}) dados()->DefineValor(QLatin1String(c), 1);
}

bool CadRespArquivos::AntesDeGravar() {
    ControladorRegistro* d = dados();
    if (d->valor(QStringLiteral("ESOCIAL")).toInt() == 1 && SoDigitos(d->texto(QStringLiteral("CPF"))).size() >= 12) {
        MostraAviso(QStringLiteral("Para o E-Social só é aceito o C.P.F. do responsável"));
        d->PedeFoco(QStringLiteral("NOME"));
        return false;
    }
    return true;
}

bool CadRespArquivos::AplicaLocalizar(const QVariant& resultado) {
    if (!resultado.isValid() || resultado.isNull() || resultado.toString() == QLatin1String("-1")) return false;
    dados()->DefineParametro(QStringLiteral("pSocial"), -1);
    return AbreChave(resultado);
}

}  // namespace zorv
