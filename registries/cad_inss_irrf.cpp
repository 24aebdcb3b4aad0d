#include "cad_inss_irrf.h"

#include "formato_campo.h"
#include "mensagens.h"

namespace zorv {

namespace {

const QString kMoeda = QStringLiteral("#,0.00");

CampoTela dinheiro(const char* coluna, const char* rotulo, bool obrigatorio = true) {
    return {QLatin1String(coluna), QString::fromUtf8(rotulo), EditorCampo::Decimal, obrigatorio, kMoeda, 0, 12, {}};
}

// What both tables share: the version's year and month on the page
// "A partir de", the key from the screen's generator, and the search by
// year and month, newest first.
DeclaracaoTela versao(const char* classe, const char* titulo, const char* tabela, const char* chave,
                      const char* gerador) {
    DeclaracaoTela d;
    d.classe = QLatin1String(classe);
    d.titulo = QString::fromUtf8(titulo);
    d.tabela = QLatin1String(tabela);
    const QString id = QString::fromLatin1(chave).toLower();
    const QString t = QString::fromLatin1(tabela).toLower();
    d.sql = QStringLiteral("select * from %1 where %2 = :p%2").arg(t, id);
    d.parametros = {{QStringLiteral("p") + id, -1}};
    d.parametroChave = QStringLiteral("p") + id;
    d.desenho = DesenhoChave::Gerador;
    d.campoChave = QLatin1String(chave);
    d.gerador = QLatin1String(gerador);
    d.paginas = {QStringLiteral("A partir de")};
    d.campos = {
        {QStringLiteral("ANO"), QStringLiteral("Ano"), EditorCampo::Inteiro, true, QString(), 0, 4, {}},
        {QStringLiteral("MES"), QStringLiteral("Mês"), EditorCampo::Inteiro, true, QString(), 0, 2, {}},
    };
    // The list runs by year and month as numbers: as text "2024/9" would
    // come before "2024/12".
    d.busca.sql = QStringLiteral("select %2, ano ||'/'|| mes as ano_mes from %1 order by ano desc, mes desc").arg(t, id);
    d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Ano/Mês")};
    d.busca.campo = QStringLiteral("ano_mes");
    d.busca.largura = 500;
    d.tamanho = QSize(560, 600);
    return d;
}

}  // namespace

const DeclaracaoTela& DeclaracaoInss() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d = versao("TFrmCadInss", "Tabela e informações INSS", "INSS_MES", "ID_INSS_MES",
                                  "GEN_ID_INSS_MES");
        d.campos.push_back(dinheiro("GUIA_MINIMA_INSS", "Guia mínima a recolher"));
        d.campos.push_back(dinheiro("INDSF1", "Até teto 1"));
        d.campos.push_back(dinheiro("INDQT1", "Valor 1"));
        // Since 2020 the family allowance has a single tier: the second one
        // may stay empty (stored as zero).
        d.campos.push_back(dinheiro("INDSF2", "Até teto 2", false));
        d.campos.push_back(dinheiro("INDQT2", "Valor 2", false));
        d.preenchidasAoGravar = {QStringLiteral("INDSF2"), QStringLiteral("INDQT2")};
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadInss>(c); };
        return d;
    }();
    return d;
}

const DeclaracaoTela& DeclaracaoIrrf() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d = versao("TFrmCadIrrf", "Tabela e informações IRRF", "IRRF_MES", "ID_IRRF_MES",
                                  "GEN_ID_IRRF_MES");
        d.campos.push_back(dinheiro("DEDUCAO_DEP", "Dedução por dependente"));
        // The simplified monthly discount and the monthly reduction of the
        // tax: empty when the version has none.
        d.campos.push_back(dinheiro("DESCONTO_SIMPLIFICADO", "Desconto simplificado", false));
        d.campos.push_back(dinheiro("REDUCAO_ISENTO_ATE", "Imposto zero até", false));
        d.campos.push_back(dinheiro("REDUCAO_LIMITE", "Redução até", false));
        d.campos.push_back(dinheiro("REDUCAO_PARCELA", "Parcela da redução", false));
        d.campos.push_back({QStringLiteral("REDUCAO_PERCENTUAL"), QStringLiteral("% do rendimento"), EditorCampo::Decimal,
                            false, QStringLiteral("#0.0000"), 0, 9, {}});
        d.campos.push_back(dinheiro("GUIA_MINIMA_IRRF", "Guia mínima a recolher"));
        d.tamanho = QSize(560, 720);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadIrrf>(c); };
        return d;
    }();
    return d;
}

CadTabelaImposto::CadTabelaImposto(ControladorRegistro* dados, const DeclaracaoTela& d, Faixas f)
    : RegrasRegistro(dados, d), faixas_(new ControladorRegistro(dados)), def_(std::move(f)) {
    campoVolta_ = def_.campoVolta;
    for (const CampoTela& c : def_.campos) colunasGrade_ << c.coluna;
}

void CadTabelaImposto::Configura() {
    RegrasRegistro::Configura();
    ControladorRegistro* d = dados();
    d->DefineMensagemUnica(def_.restricao, kJaExiste);
    faixas_->DefineSql(def_.sql);
    faixas_->DefineTabela(def_.tabela);
    for (const CampoTela& c : def_.campos) faixas_->DefineCampo(c.coluna, c.rotulo, c.obrigatorio, c.formato);
    d->AdicionaDetalhe(faixas_, {def_.chaveMestre}, {def_.chaveMestre});
    // Brackets typed in any order are read back by ascending limit once the
    // version is saved.
    d->aposGravar = [this] { faixas_->Reabrir(); };
    faixas_->aposGravar = [this] { faixas_->Reabrir(); };
}

bool CadTabelaImposto::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    const QVariant mes = d.valor(QStringLiteral("MES"));
    if (mes.toInt() < 1 || mes.toInt() > 12) {
        MostraAtencao(kMesInvalido);
        d.PedeFoco(QStringLiteral("MES"));
        return false;
    }
    const QVariant ano = d.valor(QStringLiteral("ANO"));
    if (ano.toInt() < 1900 || ano.toInt() > 2100) {
        MostraAtencao(kAnoInvalido);
        d.PedeFoco(QStringLiteral("ANO"));
        return false;
    }
    return true;
}

bool CadInss::AntesDeGravar() {
    if (!CadTabelaImposto::AntesDeGravar()) return false;
    ControladorRegistro& d = *dados();
    for (const QString& c : {QStringLiteral("INDSF2"), QStringLiteral("INDQT2")})
        if (d.valor(c).isNull()) d.DefineValor(c, 0);
    return true;
}

bool CadIrrf::AntesDeGravar() {
    if (!CadTabelaImposto::AntesDeGravar()) return false;
    ControladorRegistro& d = *dados();
    // The reduction is all or nothing: a band needs its four values, its
    // limits in order.
    const QStringList reducao = {QStringLiteral("REDUCAO_ISENTO_ATE"), QStringLiteral("REDUCAO_LIMITE"),
                                 QStringLiteral("REDUCAO_PARCELA"), QStringLiteral("REDUCAO_PERCENTUAL")};
    int preenchidos = 0;
    for (const QString& c : reducao) preenchidos += d.valor(c).isNull() ? 0 : 1;
    if (preenchidos != 0 && preenchidos != reducao.size()) {
        MostraAtencao(kReducaoIncompleta);
        for (const QString& c : reducao)
            if (d.valor(c).isNull()) {
                d.PedeFoco(c);
                break;
            }
        return false;
    }
    const auto isento = MoedaDeValor(d.valor(reducao[0]));
    const auto limite = MoedaDeValor(d.valor(reducao[1]));
    if (preenchidos != 0 && isento && limite && *limite < *isento) {
        MostraAtencao(kReducaoLimites);
        d.PedeFoco(reducao[1]);
        return false;
    }
    return true;
}

bool CadTabelaImposto::VoltaAoCabecalho(int linha, int quantidade, int coluna) const {
    if (coluna < 0 || coluna >= def_.colunasVolta) return false;
    return quantidade == 0 || linha <= 0;
}

CadInss::CadInss(ControladorRegistro* dados)
    : CadTabelaImposto(dados, DeclaracaoInss(),
                       Faixas{QStringLiteral("select ID_INSS_MES, PERCENTUAL, TETO \r\nfrom INSS_TABELA where "
                                             "id_inss_mes = :id_inss_mes\r\norder by teto"),
                              QStringLiteral("INSS_TABELA"),
                              QStringLiteral("ID_INSS_MES"),
                              QStringLiteral("UNQ1_INSS_MES"),
                              QStringLiteral("INDQT2"),
                              {dinheiro("TETO", "Teto"), dinheiro("PERCENTUAL", "Percentual")},
                              1}) {}

CadIrrf::CadIrrf(ControladorRegistro* dados)
    : CadTabelaImposto(dados, DeclaracaoIrrf(),
                       Faixas{QStringLiteral("select DEDUCAO, ID_IRRF_MES, PERCENTUAL, TETO \r\nfrom IRRF_TABELA "
                                             "where id_irrf_mes = :id_irrf_mes\r\norder by teto"),
                              QStringLiteral("IRRF_TABELA"),
                              QStringLiteral("ID_IRRF_MES"),
                              QStringLiteral("UNQ1_IRRF_MES"),
                              QStringLiteral("GUIA_MINIMA_IRRF"),
                              {dinheiro("TETO", "Teto"),
                               {QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), EditorCampo::Decimal, true,
                                QStringLiteral("#0.00"), 0, 6, {}},
                               dinheiro("DEDUCAO", "Dedução")},
                              2}) {}

}  // namespace zorv
