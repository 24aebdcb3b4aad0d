#include "cad_rescisao.h"

#include "banco.h"
#include "mensagens.h"

namespace zorv {

namespace {

const QString kMotivo = QStringLiteral("MOTIVO");
const QString kAfastamento = QStringLiteral("DT_AFASTAMENTO");

}  // namespace

const DeclaracaoTela& DeclaracaoRescisaoManual() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadRescisao");
        d.titulo = QStringLiteral("Rescisão Manual");
        d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
        d.tabela = QStringLiteral("FO_FUNCIONARIOS_RESC");
        d.sql = QStringLiteral(
            "select * from FO_FUNCIONARIOS_RESC where id_funcionario = :pIdFuncionario order by dt_afastamento desc");
        d.parametros = {{QStringLiteral("pIdFuncionario"), -1}};
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_RESCISAO");
        d.gerador = QStringLiteral("GEN_ID_FO_RESCISAO");
        d.paginas = {QStringLiteral("Rescisão"), QStringLiteral("Lista")};
        d.campos = {
            {kAfastamento, QStringLiteral("Data"), EditorCampo::Data, true, QStringLiteral("dd/mm/yyyy"), 0, 10},
            // The screen shows the code as a list of the reason table's items.
            {kMotivo, QStringLiteral("Motivo do desligamento"), EditorCampo::Inteiro, true, QString(), 0, 2},
        };
        d.preenchidasAoGravar = {QStringLiteral("DT_AVISO_PREVIO"), QStringLiteral("DT_PAGAMENTO"),
                                 QStringLiteral("DT_PROJECAO"),     QStringLiteral("AVP_TRABALHADO"),
                                 QStringLiteral("AVP_INDENIZADO"),  QStringLiteral("SALDO_FGTS"),
                                 QStringLiteral("COMPLEMENTAR"),    QStringLiteral("ARTIGO_479_481"),
                                 QStringLiteral("DT_MOVIMENTO")};
        d.tamanho = QSize(640, 380);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadRescisao>(c); };
        return d;
    }();
    return d;
}

CadRescisao::CadRescisao(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoRescisaoManual()) {}

QString CadRescisao::TextoItem(int codigo, const QString& descricao) {
    return QStringLiteral("%1 - %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(descricao);
}

std::vector<std::pair<int, QString>> CadRescisao::Motivos() const {
    std::vector<std::pair<int, QString>> r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select codigo, descricao from fo_motivos_desligamento where codigo < ? "
                                          "order by codigo"),
                           {kPrimeiroMotivoExcluido});
    while (q.next()) r.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

QMap<int, QString> CadRescisao::DescricoesMotivos() const {
    QMap<int, QString> r;
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select codigo, descricao from fo_motivos_desligamento"));
    while (q.next()) r.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

bool CadRescisao::Abre() {
    dados()->DefineParametro(QStringLiteral("pIdFuncionario"), pIdFuncionario);
    return RegrasRegistro::Abre();
}

void CadRescisao::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_FUNCIONARIO"), pIdFuncionario); }

bool CadRescisao::AntesDeGravar() {
    ControladorRegistro* d = dados();
    if (d->estado() == EstadoRegistro::Inserindo && pIdFuncionario <= 0) {
        // Opened with no employee, a departure would belong to nobody.
        MostraAtencao(
            QStringLiteral("Nenhum funcionário selecionado: abra a rescisão manual pelo cadastro do funcionário."));
        return false;
    }
    const QVariant motivo = d->valor(kMotivo);
    if (!motivo.isNull() && motivo.toInt() >= kPrimeiroMotivoExcluido) {
        // Those reasons are recorded by the calculated termination only.
        MostraAtencao(QStringLiteral("Informe um motivo de desligamento da lista."));
        d->PedeFoco(kMotivo);
        return false;
    }
    const QVariant afastamento = d->valor(kAfastamento);
    for (const char* c : {"DT_AVISO_PREVIO", "DT_PAGAMENTO", "DT_PROJECAO"})
        d->DefineValor(QString::fromLatin1(c), afastamento);
    d->DefineValor(QStringLiteral("DT_MOVIMENTO"), hoje());
    for (const char* c : {"AVP_TRABALHADO", "AVP_INDENIZADO", "SALDO_FGTS", "COMPLEMENTAR", "ARTIGO_479_481"})
        d->DefineValor(QString::fromLatin1(c), 0);
    return true;
}

}  // namespace zorv
