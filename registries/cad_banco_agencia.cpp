#include "cad_banco_agencia.h"

namespace zorv {

namespace {

CampoTela medida(const char* coluna, const QString& rotulo) {
    return {QLatin1String(coluna), rotulo, EditorCampo::Inteiro, false, QString(), 1, 4};
}

}  // namespace

const DeclaracaoTela& DeclaracaoBancoAgencia() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadBancoAgencia");
        d.titulo = QStringLiteral("Cadastro de bancos e agências");
        d.tabela = QStringLiteral("FO_BANCOS");
        d.sql = QStringLiteral(
            "select BANCMP, BANCOD, BANNOM, BANNUM,\r\n"
            "          COL_ANO, COL_CIDADE, COL_DIA, COL_FAVORECIDO, COL_MES, COL_VALOR, COL_VALOREXT, COL_VALOREXT2,\r\n"
            "          LIN_ANO, LIN_CIDADE, LIN_DIA, LIN_FAVORECIDO, LIN_MES, LIN_VALOR, LIN_VALOREXT, LIN_VALOREXT2,\r\n"
            "          QTD_CHAR_EXT, ALTURA_CHEQUE\r\nfrom FO_BANCOS where bancod = :bancod");
        d.parametros = {{QStringLiteral("bancod"), -1}};
        d.parametroChave = QStringLiteral("bancod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("BANCOD");
        d.gerador = QStringLiteral("GEN_BANCOD");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Layout Cheque")};
        d.campos = {
            {QStringLiteral("BANNOM"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 150},
            {QStringLiteral("BANCMP"), QStringLiteral("Compensação"), EditorCampo::Texto, false, QString(), 0, 3},
            {QStringLiteral("BANNUM"), QStringLiteral("Número"), EditorCampo::Texto, false, QString(), 0, 3},
            // Line and column of each printed item, in millimetres; the
            // form lays them out in pairs.
            medida("LIN_VALOR", QStringLiteral("Valor - linha")),
            medida("COL_VALOR", QStringLiteral("Valor - coluna")),
            medida("LIN_VALOREXT", QStringLiteral("Valor extenso (L1) - linha")),
            medida("COL_VALOREXT", QStringLiteral("Valor extenso (L1) - coluna")),
            medida("LIN_VALOREXT2", QStringLiteral("Valor extenso (L2) - linha")),
            medida("COL_VALOREXT2", QStringLiteral("Valor extenso (L2) - coluna")),
            medida("LIN_FAVORECIDO", QStringLiteral("Favorecido - linha")),
            medida("COL_FAVORECIDO", QStringLiteral("Favorecido - coluna")),
            medida("LIN_CIDADE", QStringLiteral("Cidade - linha")),
            medida("COL_CIDADE", QStringLiteral("Cidade - coluna")),
            medida("LIN_DIA", QStringLiteral("Data - dia - linha")),
            medida("COL_DIA", QStringLiteral("Data - dia - coluna")),
            medida("LIN_MES", QStringLiteral("Data - mês - linha")),
            medida("COL_MES", QStringLiteral("Data - mês - coluna")),
            medida("LIN_ANO", QStringLiteral("Data - ano - linha")),
            medida("COL_ANO", QStringLiteral("Data - ano - coluna")),
            medida("ALTURA_CHEQUE", QStringLiteral("Altura do cheque")),
            medida("QTD_CHAR_EXT", QStringLiteral("Qtde.Letra")),
        };
        // The clearing (COMPE) number beside the name, to search by either;
        // a name shows without the stray quotes the Central Bank's list left
        // in some of them.
        d.busca.sql = QStringLiteral(
            "select fo_bancos.bancod, fo_bancos.bannum as Compe, trim(both '\"' from fo_bancos.bannom) as Banco "
            "from FO_BANCOS");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("COMPE"), QStringLiteral("Banco")};
        d.busca.campo = QStringLiteral("Banco");
        // The bank's agencies, in the grid of the first page.
        DetalheTela agencias;
        agencias.tabela = QStringLiteral("FO_AGENCIAS");
        agencias.sql = QStringLiteral("select * \r\n  from FO_AGENCIAS\r\nwhere BANCOD = :bancod");
        agencias.ligacao = {QStringLiteral("BANCOD")};
        agencias.campoChave = QStringLiteral("AGECOD");
        agencias.gerador = QStringLiteral("GEN_AGECOD");
        agencias.campos = {
            {QStringLiteral("AGENOM"), QStringLiteral("Agência nome"), EditorCampo::Texto, true, QString()},
            {QStringLiteral("AGENUM"), QStringLiteral("Número"), EditorCampo::Texto, false, QString()},
            {QStringLiteral("AGECID"), QStringLiteral("Cidade"), EditorCampo::Texto, false, QString()},
            {QStringLiteral("AGEEST"), QStringLiteral("U.F."), EditorCampo::Texto, false, QString()},
        };
        d.detalhes = {agencias};
        d.tamanho = QSize(620, 480);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadBancoAgencia>(c); };
        return d;
    }();
    return d;
}

CadBancoAgencia::CadBancoAgencia(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoBancoAgencia()), agencias(*detalhe(0)) {}

void CadBancoAgencia::Configura() {
    RegrasRegistro::Configura();
    agencias.antesDeGravar = [this] { return AntesDeGravarAgencia(); };
    // Letters typed in the grid show upper-cased at once.
    QObject::connect(&agencias, &ControladorRegistro::valorMudou, &agencias, [this](const QString& campo) {
        if (!agencias.editando() || agencias.campo(campo).tipo != TipoCampo::Texto) return;
        const QVariant v = agencias.valor(campo);
        if (v.isNull() || !v.isValid()) return;
        const QString t = v.toString();
        if (t != t.toUpper()) agencias.DefineValor(campo, t.toUpper());
    });
}

bool CadBancoAgencia::AntesDeGravarAgencia() {
    for (const char* c : {"AGENOM", "AGENUM", "AGECID", "AGEEST"}) {
        const QVariant v = agencias.valor(QLatin1String(c));
        if (v.isValid() && !v.isNull()) agencias.DefineValor(QLatin1String(c), v.toString().toUpper());
    }
    return true;
}

int CadBancoAgencia::CodigoAtual() const {
    if (!dados()->aberto() || !dados()->temRegistro()) return -1;
    const QVariant v = dados()->valor(QStringLiteral("BANCOD"));
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

}  // namespace zorv
