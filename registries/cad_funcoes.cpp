#include "cad_funcoes.h"

#include "banco.h"
#include "mensagens.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace zorv {

// ---- Functions -------------------------------------------------------------------

const DeclaracaoTela& DeclaracaoFuncoes() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadFuncoes");
        d.titulo = QStringLiteral("Cadastro de funções");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_FUNCOES");
        d.sql = QStringLiteral(
            "select fo_funcoes.*, codigo_cbo.cbonom  from fo_funcoes  left outer join codigo_cbo on (fo_funcoes.carcbo = "
            "codigo_cbo.cbocod) where id_empresa = :pEmp and CARCOD = :CARCOD");
        d.parametros = {{QStringLiteral("pEmp"), -1}, {QStringLiteral("CARCOD"), -1}};
        d.parametroChave = QStringLiteral("CARCOD");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("CARCOD");
        d.gerador = QStringLiteral("GEN_CARCOD");
        // Page 1 holds the public position's data, shown for a public
        // position only.
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Cargo público")};
        d.campos = {
            {QStringLiteral("CARNOM"), QStringLiteral("Função"), EditorCampo::Texto, true, QString(), 0, 30},
            {QStringLiteral("CARCBO"), QStringLiteral("CBO"), EditorCampo::Texto, false, QString(), 0, 6},
            {QStringLiteral("CARSEM"), QStringLiteral("Horas semanais"), EditorCampo::Decimal, true,
             QStringLiteral("#,0.00"), 0, 8},
            {QStringLiteral("CARMEN"), QStringLiteral("Horas mensais"), EditorCampo::Decimal, true,
             QStringLiteral("#,0.00"), 0, 8},
            {QStringLiteral("PUBLICO"), QStringLiteral("Cargo público"), EditorCampo::Marca, false, QString(), 0},
            {QStringLiteral("ACUMULACAO"), QStringLiteral("Acumulação de cargo"), EditorCampo::Lista, false, QString(),
             1, 1, OpcoesDaLista(QStringLiteral("FO_FUNCOES.ACUMULACAO"))},
            {QStringLiteral("CONTAGEM_ESP"), QStringLiteral("Contagem de tempo especial"), EditorCampo::Lista, false,
             QString(), 1, 1, OpcoesDaLista(QStringLiteral("FO_FUNCOES.CONTAGEM_ESP"))},
            {QStringLiteral("DEDIC_EXC"), QStringLiteral("Dedicação exclusiva"), EditorCampo::Lista, false, QString(),
             1, 1, OpcoesDaLista(QStringLiteral("FO_FUNCOES.DEDIC_EXC"))},
            {QStringLiteral("SIT_CARGO"), QStringLiteral("Situação gerada"), EditorCampo::Lista, false, QString(), 1, 1,
             OpcoesDaLista(QStringLiteral("FO_FUNCOES.SIT_CARGO"))},
            {QStringLiteral("NR_LEI"), QStringLiteral("Número"), EditorCampo::Texto, false, QString(), 1, 12},
            {QStringLiteral("DT_LEI"), QStringLiteral("Data"), EditorCampo::Data, false, QStringLiteral("dd/mm/yyyy"), 1,
             10},
        };
        d.busca.sql = QStringLiteral(
            "select carcod, carnom as Funcao, carcbo, carsem, carmen   from fo_funcoes where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Função"), QStringLiteral("CBO"),
                           QStringLiteral("Hrs. sem"), QStringLiteral("Hrs. mensais")};
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
        d.busca.campo = QStringLiteral("Funcao");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadFuncoes>(c); };
        return d;
    }();
    return d;
}

CadFuncoes::CadFuncoes(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoFuncoes()) {}

bool CadFuncoes::Abre() {
    dados()->DefineParametro(QStringLiteral("pEmp"), pEmpresa);
    return RegrasRegistro::Abre();
}

void CadFuncoes::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    dados()->DefineValor(QStringLiteral("PUBLICO"), 0);
}

bool CadFuncoes::CboValido(QSqlDatabase db, const QString& cbo) {
    QSqlQuery q = executar(db, QStringLiteral("select VALIDO from CHECA_CBO_VALIDO(?)"), {cbo.trimmed()});
    return q.next() && q.value(0).toInt() == 1;
}

QString CadFuncoes::NomeCbo(QSqlDatabase db, const QString& cbo) {
    if (cbo.trimmed().isEmpty()) return {};
    QSqlQuery q = executar(db, QStringLiteral("select cbonom from codigo_cbo where cbocod = ?"), {cbo.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool CadFuncoes::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    if (!CboValido(d.conexao(), d.valor(QStringLiteral("CARCBO")).toString())) {
        MostraAtencao(QStringLiteral("CBO inválido."));
        d.PedeFoco(QStringLiteral("CARCBO"));
        return false;
    }
    if (d.estado() == EstadoRegistro::Inserindo) d.DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    return true;
}

QVariantList CadFuncoes::ValoresBusca() const { return {pEmpresa}; }

// ---- CBO table -----------------------------------------------------------------------

const DeclaracaoTela& DeclaracaoCbo() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadCbo");
        d.titulo = QStringLiteral("Cadastro CBO");
        d.tabela = QStringLiteral("CODIGO_CBO");
        d.sql = QStringLiteral("select * from codigo_cbo where cbocod = :p1");
        d.parametros = {{QStringLiteral("p1"), QStringLiteral("-1")}};
        d.parametroChave = QStringLiteral("p1");
        d.desenho = DesenhoChave::Digitada;
        d.campos = {
            {QStringLiteral("CBOCOD"), QStringLiteral("CBO"), EditorCampo::Texto, true, QString(), 0, 6},
            {QStringLiteral("CBONOM"), QStringLiteral("Descrição"), EditorCampo::Texto, true, QString(), 0, 150},
        };
        d.busca.sql = QStringLiteral("select cbocod as codigo, cbocod, cbonom from codigo_cbo");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("CBO"), QStringLiteral("Descrição")};
        d.busca.campo = QStringLiteral("cbocod");
        d.busca.largura = 640;
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadCbo>(c); };
        return d;
    }();
    return d;
}

CadCbo::CadCbo(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoCbo()) {}

void CadCbo::Configura() {
    RegrasRegistro::Configura();
    QObject::connect(dados(), &ControladorRegistro::estadoMudou, dados(), [this](EstadoRegistro e) {
        if (e == EstadoRegistro::Alterando) chaveEditada_ = dados()->valor(QStringLiteral("CBOCOD"));
        else if (e != EstadoRegistro::Inserindo) chaveEditada_ = QVariant();
    });
}

bool CadCbo::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    const QString codigo = d.valor(QStringLiteral("CBOCOD")).toString().trimmed();
    QSqlQuery q = executar(d.conexao(), QStringLiteral("select cbocod from codigo_cbo where cbocod = ?"), {codigo});
    if (!q.next()) return true;
    const bool propria = d.estado() == EstadoRegistro::Alterando &&
                         chaveEditada_.toString().trimmed() == q.value(0).toString().trimmed();
    if (propria) return true;
    MostraAviso(QStringLiteral("Código CBO já existente"));
    d.CancelaEdicao();
    return false;
}

// ---- CBO look-up ------------------------------------------------------------------------

ConsultaCbo::ConsultaCbo(QSqlDatabase db) : db_(db) {}

QString ConsultaCbo::instrucao() const {
    QString base = psql.trimmed();
    // The caller's ordering gives way to the chosen one.
    static const QRegularExpression ordem(QStringLiteral("\\s+order\\s+by\\s+[^()]*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString propria;
    const QRegularExpressionMatch m = ordem.match(base);
    if (m.hasMatch()) {
        propria = m.captured(0).trimmed();
        base.truncate(m.capturedStart());
    }
    QString s = QStringLiteral("select * from (") + base + QStringLiteral(") c where upper(c.cbonom) like ?");
    if (coluna_ >= 0)
        s += QStringLiteral(" order by %1%2").arg(coluna_ + 1).arg(descendente_ ? QStringLiteral(" desc") : QString());
    else if (!propria.isEmpty())
        s += QLatin1Char(' ') + propria;
    return s;
}

bool ConsultaCbo::Abre() {
    QSqlDatabase db = db_;
    linhas_.clear();
    atual = -1;
    try {
        QSqlQuery q = executar(db, instrucao(), {QStringLiteral("%") + filtro_.toUpper() + QStringLiteral("%")});
        colunas_.clear();
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) colunas_ << r.fieldName(i).trimmed().toUpper();
        while (q.next()) linhas_.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    if (!linhas_.empty()) atual = 0;
    return true;
}

bool ConsultaCbo::Filtra(const QString& texto) {
    filtro_ = texto;
    return Abre();
}

bool ConsultaCbo::OrdenaPor(int coluna) {
    if (coluna < 0 || coluna > 1) return false;
    descendente_ = coluna_ == coluna && !descendente_;
    coluna_ = coluna;
    return Abre();
}

QString ConsultaCbo::indice() const {
    if (coluna_ < 0) return {};
    const QString nome = coluna_ < colunas_.size() ? colunas_[coluna_]
                                                   : (coluna_ == 0 ? QStringLiteral("CBOCOD") : QStringLiteral("CBONOM"));
    return descendente_ ? nome + QStringLiteral("_INV") : nome;
}

void ConsultaCbo::Move(int passo) {
    if (linhas_.empty()) {
        atual = -1;
        return;
    }
    atual = std::clamp(atual + passo, 0, int(linhas_.size()) - 1);
}

bool ConsultaCbo::Escolhe() {
    if (atual < 0 || atual >= int(linhas_.size())) return false;
    pcbocod = linhas_[size_t(atual)].codigo;
    return true;
}

}  // namespace zorv
