#include "cad_cat.h"

#include "banco.h"
#include "mensagens.h"
#include "municipios.h"
#include "relatorios.h"

#include <QDate>

namespace zorv {

namespace {

const QString kUf = QStringLiteral("UF");
const QString kMunicipio = QStringLiteral("CODMUNIC");
const QString kTipoLocal = QStringLiteral("TPLOCAL");

std::vector<OpcaoCampo> simNao() { return {{QStringLiteral("S"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("Não")}}; }

}  // namespace

std::vector<OpcaoCampo> CadCat::TiposLocal() {
    return {{QStringLiteral("1"), QStringLiteral("Empregador no Brasil")},
            {QStringLiteral("2"), QStringLiteral("Empregador no exterior")},
            {QStringLiteral("3"), QStringLiteral("Estabelecimento de terceiro")},
            {QStringLiteral("4"), QStringLiteral("Via pública")},
            {QStringLiteral("5"), QStringLiteral("Área rural")},
            {QStringLiteral("6"), QStringLiteral("Embarcação")},
            {QStringLiteral("9"), QStringLiteral("Outros")}};
}

const DeclaracaoTela& DeclaracaoCat() {
    static const DeclaracaoTela d = [] {
        using E = EditorCampo;
        const auto S = [](const char* t) { return QString::fromUtf8(t); };
        const QString data = QStringLiteral("dd/mm/yyyy");
        const QString hora = QStringLiteral("hh:mm");
        enum { Dados, Atestado, Testemunhas };
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadCat");
        d.titulo = S("CAT - Comunicação de Acidente de Trabalho");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_CAT");
        d.sql = QStringLiteral("select * from FO_CAT where id_cat = :p1");
        d.parametros = {{QStringLiteral("p1"), -1}};
        d.parametroChave = QStringLiteral("p1");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_CAT");
        d.gerador = QStringLiteral("GEN_ID_FO_CAT");
        d.paginas = {S("Dados da CAT"), S("Atestado médico"), S("Testemunhas")};
        d.campos = {
            {QStringLiteral("INDRETIF"), S("Retificadora"), E::Opcoes, false, QString(), Dados, 1,
             {{QStringLiteral("1"), S("Não")}, {QStringLiteral("2"), S("Sim")}}},
            {QStringLiteral("NRRECIBO"), S("Nº do recibo a ser retificado"), E::Texto, false, QString(), Dados, 40},
            {QStringLiteral("DTACID"), S("Data do acidente"), E::Data, true, data, Dados, 10},
            {QStringLiteral("TPACID"), S("Tipo do acidente"), E::Texto, true, QString(), Dados, 6},
            {QStringLiteral("HRACID"), S("Hora do acidente"), E::Texto, false, hora, Dados, 5},
            {QStringLiteral("HRSTRABANTESACID"), S("Horas de trabalho antes do acidente"), E::Texto, false, hora, Dados, 5},
            {QStringLiteral("TPCAT"), S("Tipo de CAT"), E::Lista, false, QString(), Dados, 0,
             {{QStringLiteral("1"), S("Inicial")}, {QStringLiteral("2"), S("Reabertura")},
              {QStringLiteral("3"), S("Comunicação de óbito")}}},
            {QStringLiteral("INICIATCAT"), S("Iniciativa CAT"), E::Lista, false, QString(), Dados, 0,
             {{QStringLiteral("1"), S("Iniciativa da empresa")}, {QStringLiteral("2"), S("Ordem judicial")},
              {QStringLiteral("3"), S("Determinação de órgão fiscalizador")}}},
            {QStringLiteral("INDCATOBITO"), S("Houve óbito"), E::Lista, false, QString(), Dados, 0, simNao()},
            {QStringLiteral("DTOBITO"), S("Data óbito"), E::Data, false, data, Dados, 10},
            {QStringLiteral("INDCOMUNPOLICIA"), S("Efetuada comunicação a polícia"), E::Lista, false, QString(), Dados, 0,
             simNao()},
            {QStringLiteral("CODSITGERADORA"), S("Situação geradora do acidente"), E::Texto, false, QString(), Dados, 9},
            {QStringLiteral("OBSERVACAO1"), S("Observação"), E::Texto, false, QString(), Dados, 250},
            {kTipoLocal, S("Tipo local acidente"), E::Lista, false, QString(), Dados, 0, CadCat::TiposLocal()},
            {QStringLiteral("DSCLOCAL"), S("Especificação do local"), E::Texto, false, QString(), Dados, 80},
            {QStringLiteral("DSCLOGRAD"), S("Descrição do logradouro"), E::Texto, false, QString(), Dados, 80},
            {QStringLiteral("NRLOGRAD"), S("Nº do logradouro"), E::Texto, false, QString(), Dados, 10},
            {kUf, S("UF"), E::Texto, false, QString(), Dados, 2},
            {QStringLiteral("CNPJLOCALACID"), S("CNPJ localidade"), E::Texto, false, QString(), Dados, 17},
            {QStringLiteral("CODPOSTAL"), S("CEP"), E::Texto, false, QString(), Dados, 12},
            {QStringLiteral("CODCNES"), S("CNES"), E::Texto, false, QString(), Atestado, 7},
            {QStringLiteral("DTATENDIMENTO"), S("Data atendimento"), E::Data, false, data, Atestado, 10},
            {QStringLiteral("HRATENDIMENTO"), S("Hora atendimento"), E::Texto, false, hora, Atestado, 5},
            {QStringLiteral("INDINTERNACAO"), S("Indicativo de internação"), E::Lista, false, QString(), Atestado, 0,
             simNao()},
            {QStringLiteral("DURTRAT"), S("Duração estimada do tratamento em dias"), E::Inteiro, false, QString(), Atestado,
             4},
            {QStringLiteral("INDAFAST"), S("Indicativo de afastamento"), E::Lista, false, QString(), Atestado, 0, simNao()},
            {QStringLiteral("DSCLESAO"), S("Código lesão"), E::Texto, false, QString(), Atestado, 9},
            {QStringLiteral("DSCCOMPLESAO"), S("Descrição da lesão"), E::Texto, false, QString(), Atestado, 200},
            {QStringLiteral("DIAGPROVAVEL"), S("Diagnóstico provável"), E::Texto, false, QString(), Atestado, 100},
            {QStringLiteral("CODCID"), S("CID"), E::Texto, false, QString(), Atestado, 4},
            {QStringLiteral("OBSERVACAO2"), S("Observação"), E::Texto, false, QString(), Atestado, 250},
            {QStringLiteral("NMEMIT"), S("Nome do médico"), E::Texto, false, QString(), Atestado, 70},
            {QStringLiteral("IDEOC"), S("Órgão de classe"), E::Lista, false, QString(), Atestado, 0,
             {{QStringLiteral("1"), S("Conselho regional de medicina (CRM)")},
              {QStringLiteral("2"), S("Registro do ministério da saúde (RMS)")},
              {QStringLiteral("3"), S("Conselho regional de odontologia (CRO)")}}},
            {QStringLiteral("NROC"), S("Número de inscrição O.C."), E::Texto, false, QString(), Atestado, 14},
            {QStringLiteral("UFOC"), S("UF"), E::Texto, false, QString(), Atestado, 2},
            {QStringLiteral("DTCATORIG"), S("Data CAT origem"), E::Data, false, data, Atestado, 10},
            {QStringLiteral("NRCATORIG"), S("CAT origem"), E::Texto, false, QString(), Atestado, 40},
        };
        // The two witnesses, column for column.
        for (const char* t : {"T1", "T2"}) {
            const QString p = QString::fromLatin1(t) + QLatin1Char('_');
            const std::pair<const char*, int> colunas[] = {{"NOME", 50},   {"ENDERECO", 50}, {"BAIRRO", 20}, {"CEP", 9},
                                                            {"MUNICIPIO", 20}, {"UF", 2},     {"FONE", 15}};
            const char* rotulos[] = {"Nome", "Endereço", "Bairro", "CEP", "Município", "UF", "Fone"};
            for (size_t i = 0; i < std::size(colunas); ++i)
                d.campos.push_back({p + QLatin1String(colunas[i].first), S(rotulos[i]), E::Texto, false,
                                    qstrcmp(colunas[i].first, "FONE") == 0 ? FormatoTelefone() : QString(),
                                    Testemunhas, colunas[i].second});
        }
        d.preenchidasAoGravar = {QStringLiteral("ID_FUNCIONARIO")};
        d.busca.sql = QStringLiteral("select id_cat, dtacid from fo_cat where id_funcionario = ?");
        d.busca.titulos = {QStringLiteral("COD"), S("Data acidente")};
        d.busca.campo = QStringLiteral("dtacid");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadCat>(c); };
        return d;
    }();
    return d;
}

CadCat::CadCat(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoCat()) {}

void CadCat::NovoRegistro() {
    ControladorRegistro* d = dados();
    d->DefineValor(QStringLiteral("ID_FUNCIONARIO"), pIdFuncionario);
    d->DefineValor(QStringLiteral("TPCAT"), 1);
    d->DefineValor(QStringLiteral("INICIATCAT"), 1);
    d->DefineValor(QStringLiteral("INDRETIF"), 1);
    for (const char* c : {"INDCATOBITO", "INDCOMUNPOLICIA", "INDINTERNACAO", "INDAFAST"})
        d->DefineValor(QString::fromLatin1(c), QStringLiteral("N"));
}

bool CadCat::AntesDeGravar() {
    ControladorRegistro* d = dados();
    if (pIdFuncionario <= 0) {
        // Opened with no employee, a communication would belong to nobody.
        MostraAtencao(QStringLiteral("Nenhum funcionário selecionado: abra a CAT pelo cadastro do funcionário."));
        return false;
    }
    QString texto;
    const QString tipo = d->valor(kTipoLocal).toString().trimmed();
    for (const OpcaoCampo& o : TiposLocal())
        if (o.codigo == tipo) texto = o.texto;
    d->DefineValor(QStringLiteral("TPLOCAL_DESC"), texto.isEmpty() ? QVariant() : QVariant(texto));
    d->DefineValor(QStringLiteral("ID_FUNCIONARIO"), pIdFuncionario);
    return true;
}

QVariantList CadCat::ValoresBusca() const { return {pIdFuncionario}; }

bool CadCat::PesquisaMunicipio(const DialogoMunicipio& dialogo) {
    if (!dados()->temRegistro() && !dados()->editando()) return false;
    const QString uf = dados()->texto(kUf).trimmed().toUpper();
    const int codigo = !uf.isEmpty() && dialogo ? dialogo(uf) : 0;
    if (codigo <= 0) {
        MostraAviso(QStringLiteral("Informe o estado"));
        dados()->PedeFoco(kUf);
        return false;
    }
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(kMunicipio, codigo);
    return true;
}

QString CadCat::NomeDoMunicipio() const {
    if (!dados()->temRegistro() && !dados()->editando()) return {};
    const QVariant c = dados()->valor(kMunicipio);
    if (!c.isValid() || c.isNull()) return {};
    return NomeMunicipio(dados()->conexao(), c.toInt());
}

std::vector<OpcaoCampo> CadCat::SituacoesGeradoras() const {
    std::vector<OpcaoCampo> r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select CODIGO, DESCRICAO from FO_CAT_CODSITGERADORA order by CODIGO"));
    while (q.next()) r.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return r;
}

bool CadCat::Imprime(TRelatorios& host) const {
    if (!dados()->temRegistro()) return false;
    ExecucaoMultipla run(host);
    const bool ok = run.Documento(kModelo, [&](TRelatorios& r) {
        r.Variavel(QStringLiteral("Titulo1"), kTitulo);
        r.Variavel(QStringLiteral("in_id_cat"), dados()->valor(QStringLiteral("ID_CAT")).toInt());
        r.Variavel(QStringLiteral("in_dt_ref"),
                   dados()->valor(QStringLiteral("DTACID")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    });
    run.Finaliza();
    return ok;
}

}  // namespace zorv
