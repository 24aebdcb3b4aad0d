#include "cad_inss_irrf.h"

namespace zorv {

namespace {

const QString kMoeda = QStringLiteral("#,0.00");

CampoTela dinheiro(const char* coluna, const char* rotulo) {
    return {QLatin1String(coluna), QString::fromUtf8(rotulo), EditorCampo::Decimal, true, kMoeda, 0, 12, {}};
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
        d.campos.push_back(dinheiro("INDSF2", "Até teto 2"));
        d.campos.push_back(dinheiro("INDQT2", "Valor 2"));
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
        d.campos.push_back(dinheiro("GUIA_MINIMA_IRRF", "Guia mínima a recolher"));
        d.tamanho = QSize(560, 560);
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
