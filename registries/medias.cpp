#include "medias.h"

#include "banco.h"
#include "contexto.h"
#include "mensagens.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zorv {

namespace {

const QString kTipo = QStringLiteral("TIPO_MOVIMENTO");
const QString kMes = QStringLiteral("DT_MOVIMENTO");
const QString kChave = QStringLiteral("ID_FUNCIONARIOS_MEDIA");
const QString kTitulo = QStringLiteral("Lançamento de Médias Anuais");
const QString kJaLancada = QStringLiteral("Esta média já foi lançada.");

// What both declarations share: the table, the employee's rows newest
// first, the key from its generator.
DeclaracaoTela declaracaoBase() {
    DeclaracaoTela d;
    d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
    d.tabela = QStringLiteral("FO_FUNCIONARIOS_MEDIA");
    d.sql = QStringLiteral("select * from FO_FUNCIONARIOS_MEDIA where id_funcionario = :pIdFuncionario "
                           "order by dt_movimento desc, tipo_movimento");
    d.parametros = {{QStringLiteral("pIdFuncionario"), -1}};
    d.desenho = DesenhoChave::Gerador;
    d.campoChave = kChave;
    d.gerador = QStringLiteral("GEN_ID_FO_FUNCIONARIOS_MEDIA_ID");
    d.busca.campo = QStringLiteral("Nome");
    return d;
}

CampoTela decimal(const char* coluna, const char* rotulo) {
    return {QString::fromLatin1(coluna), QString::fromUtf8(rotulo), EditorCampo::Decimal, false, QStringLiteral("#,0.00"), 0,
            15};
}

}  // namespace

const DeclaracaoTela& DeclaracaoFuncionariosMedia() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d = declaracaoBase();
        d.classe = QStringLiteral("TFrmFuncionariosMedia");
        d.titulo = kTitulo;
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Lista")};
        d.campos = {
            decimal("VALOR", "Valor"),
            decimal("HORAS", "Horas"),
            {kTipo, QStringLiteral("Tipo Movimento"), EditorCampo::Lista, true, QString(), 0, 1,
             {{QStringLiteral("F"), QStringLiteral("Férias")}, {QStringLiteral("D"), QStringLiteral("Décimo")}}},
            decimal("FALTAS", "Faltas"),
            decimal("VLRULTIMO", "Vlr.Último"),
        };
        d.busca.sql = QStringLiteral(
            "select id_funcionario as Cod, funnom as Nome, funcpf as CPF, funcat as Categoria   from fo_funcionarios  "
            "where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF"),
                           QStringLiteral("Categoria")};
        d.tamanho = QSize(640, 660);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadFuncionariosMedia>(c); };
        return d;
    }();
    return d;
}

const DeclaracaoTela& DeclaracaoMedias() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d = declaracaoBase();
        d.classe = QStringLiteral("TFrmMedias");
        d.titulo = QStringLiteral("Médias");
        d.campos = {
            decimal("VALOR", "Valor"),
            decimal("HORAS", "Horas"),
            {kTipo, QStringLiteral("Tipo média"), EditorCampo::Lista, true, QString(), 0, 1,
             {{QStringLiteral("D"), QStringLiteral("13º salário")}, {QStringLiteral("F"), QStringLiteral("Férias")}}},
        };
        d.busca.sql = QStringLiteral(
            "select id_funcionario as Cod, funnom as Nome, funcpf as CPF   from fo_funcionarios  where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF")};
        d.tamanho = QSize(640, 560);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadMedias>(c); };
        return d;
    }();
    return d;
}

// ---- RegrasMedias --------------------------------------------------------------

RegrasMedias::RegrasMedias(ControladorRegistro* dados, const DeclaracaoTela& declaracao)
    : RegrasRegistro(dados, declaracao) {}

std::optional<QDate> RegrasMedias::MesDigitado(const QString& texto) {
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString RegrasMedias::TextoMes(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("MM/yyyy")) : QString();
}

void RegrasMedias::LeNome() {
    nomeFuncionario.clear();
    if (pIdFuncionario <= 0) return;
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select funnom from fo_funcionarios where id_funcionario = ?"),
                           {pIdFuncionario});
    if (q.next()) nomeFuncionario = q.value(0).toString().trimmed();
}

bool RegrasMedias::Abre() {
    dados()->DefineParametro(QStringLiteral("pIdFuncionario"), pIdFuncionario);
    LeNome();
    return RegrasRegistro::Abre();
}

bool RegrasMedias::Incluir() {
    if (pIdFuncionario <= 0) {
        semFuncionario();
        return false;
    }
    mesDigitado.clear();
    return dados()->Incluir();
}

void RegrasMedias::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("ID_FUNCIONARIO"), pIdFuncionario);
    // the list starts on its first kind
    dados()->DefineValor(kTipo, declaracao().campo(kTipo)->opcoes.front().codigo);
}

bool RegrasMedias::AntesDeGravar() {
    const std::optional<QDate> mes = MesDigitado(mesDigitado);
    if (!mes) {
        MostraAtencao(QStringLiteral("O mes e ano não são válidos. Favor verificar."));
        return false;
    }
    dados()->DefineValor(kMes, *mes);
    return true;
}

bool RegrasMedias::Gravar() {
    ControladorRegistro* d = dados();
    if (!d->editando()) return false;
    if (const std::optional<QDate> mes = MesDigitado(mesDigitado)) {
        const QVariant chave = d->valor(kChave);
        QSqlQuery q = executar(d->conexao(),
                               QStringLiteral("select count(*) from fo_funcionarios_media where id_funcionario = ? "
                                              "and dt_movimento = ? and tipo_movimento = ? and id_funcionarios_media <> ?"),
                               {pIdFuncionario, *mes, d->valor(kTipo).toString().trimmed(),
                                chave.isNull() ? QVariant(-1) : chave});
        if (q.next() && q.value(0).toInt() > 0) {
            repetida();
            return false;
        }
    }
    return d->Gravar();
}

QVariantList RegrasMedias::ValoresBusca() const { return {sessao().empresa}; }

bool RegrasMedias::AplicaLocalizar(const QVariant& resultado) {
    if (!resultado.isValid() || resultado.isNull() || resultado.toString() == QLatin1String("-1")) return false;
    if (dados()->editando()) dados()->CancelaEdicao();
    pIdFuncionario = resultado.toInt();
    return Abre();
}

// ---- CadFuncionariosMedia --------------------------------------------------------

CadFuncionariosMedia::CadFuncionariosMedia(ControladorRegistro* dados)
    : RegrasMedias(dados, DeclaracaoFuncionariosMedia()) {
    dados->DefineMensagemUnica(QStringLiteral("UNQ1_FO_FUNCIONARIOS_MEDIA"), kJaLancada);
}

QString CadFuncionariosMedia::TextoTipo(const QString& tipo) {
    return tipo.trimmed() == QLatin1String("D") ? QStringLiteral("Décimo") : QStringLiteral("Férias");
}

QString CadFuncionariosMedia::Titulo() const {
    return nomeFuncionario.isEmpty() ? kTitulo : kTitulo + QStringLiteral("  - ") + nomeFuncionario;
}

void CadFuncionariosMedia::semFuncionario() const {
    MostraAtencao(QStringLiteral("Para lançar os dados, um funcionário deve ser selecionado."));
}

void CadFuncionariosMedia::repetida() {
    MostraAtencao(kJaLancada);
    dados()->CancelaEdicao();
}

std::vector<MediaCalculada> CadFuncionariosMedia::Calculadas() const {
    std::vector<MediaCalculada> r;
    if (pIdFuncionario <= 0 || !sessao().movimento.isValid()) return r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select out_per, out_tip, out_fal, out_vlr, out_hrs, out_rep "
                                          "from fo_sp_media_mostrar(?, ?, ?) order by out_per desc, out_tip"),
                           {pIdFuncionario, sessao().mes(), sessao().ano()});
    // Read by position: by name, every amount asked the driver for the columns.
    const auto moeda = [&q](int coluna) { return lerMoeda(q, coluna).value_or(Moeda{}); };
    while (q.next())
        r.push_back({q.value(0).toDate(), q.value(1).toString().trimmed(), moeda(2), moeda(3), moeda(4), moeda(5)});
    return r;
}

// ---- CadMedias ------------------------------------------------------------------

CadMedias::CadMedias(ControladorRegistro* dados) : RegrasMedias(dados, DeclaracaoMedias()) {
    dados->DefineMensagemUnica(QStringLiteral("UNQ1_FO_FUNCIONARIOS_MEDIA"),
                               QStringLiteral("Este movimento já foi lançado, permitido apenas exclusão ou alteração."));
}

QString CadMedias::TextoTipo(const QString& tipo) {
    return tipo.trimmed() == QLatin1String("D") ? QStringLiteral("13º salário") : QStringLiteral("Férias");
}

QString CadMedias::Titulo() const {
    return nomeFuncionario.isEmpty() ? declaracao().titulo : QStringLiteral("Médias anuais  - ") + nomeFuncionario;
}

void CadMedias::semFuncionario() const {
    MostraInformacao(QStringLiteral("Selecione um funcionário antes de incluir a média."));
}

void CadMedias::repetida() {
    MostraAtencao(QStringLiteral("Este movimento já foi lançado, permitido apenas exclusão ou alteração."));
}

}  // namespace zorv
