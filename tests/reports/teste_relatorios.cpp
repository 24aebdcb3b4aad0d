#include "teste_relatorios.h"

#include "contexto.h"
#include "exportacao.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace zorv::teste {

QString executaPrograma(const QString& programa, const QStringList& argumentos, int* status) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(10000)) {
        if (status) *status = -1;
        return {};
    }
    p.waitForFinished(60000);
    if (status) *status = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList paginasPdf(const QString& pdf) {
    QString t = executaPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QStringList p = t.split(QLatin1Char('\f'));
    if (!p.isEmpty() && p.back().trimmed().isEmpty()) p.removeLast();
    return p;
}

std::vector<PalavraPdf> palavrasPdf(const QString& pdf) {
    const QString html = executaPrograma(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    std::vector<PalavraPdf> r;
    int pagina = -1;
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        PalavraPdf w;
        w.pagina = pagina;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.texto = m.captured(5);
        r.push_back(w);
    }
    return r;
}

void RelatorioTeste::SetUp() {
    garanteAplicacaoWidgets();
    BancoTeste::SetUp();
    if (HasFatalFailure()) return;
    const QString ini = gravaIniConexao(pasta(), caminhoBanco());
    ASSERT_FALSE(ini.isEmpty());
    dm_ = std::make_unique<TDmConexaoSql>(ini, nomeConexao() + "_dm");
    ASSERT_FALSE(dm_->ErroConexao);
    idEmpresa_ = escalar("select min(ID_EMPRESA) from EMPRESAS").toInt();
    idFilial_ = escalar("select min(ID_FILIAL) from FILIAIS where ID_EMPRESA = ?", {idEmpresa_}).toInt();
    relatorios_ = std::make_unique<TRelatorios>(*dm_);
    folha_ = std::make_unique<TFrmRelFolha>(*dm_);
    // The working context both hosts print on.
    Sessao s;
    s.conexao = dm_->conexao().connectionName();
    s.idUsuario = 1;
    s.empresa = idEmpresa_;
    s.filial = idFilial_;
    relatorios_->sessao = s;
    folha_->sessao = s;
    // The same context for the screens of the system folder that tests on
    // this fixture drive, which still read the window's.
    vIdEmpresa = idEmpresa_;
    vIdUsuario = 1;
    vIdFilial = idFilial_;
}

void RelatorioTeste::TearDown() {
    folha_.reset();
    relatorios_.reset();
    dm_.reset();
    TRelatorios::GanchoPreview = nullptr;
    BancoTeste::TearDown();
}

void RelatorioTeste::gravaModelo(const QString& nome, const QString& xml) {
    exec("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) "
         "values (gen_id(GEN_ID_RELATORIOS, 1), ?, ?, 0, 0)",
         {nome, xml.toUtf8()});
}

void RelatorioTeste::prepara(const QString& nome, const QString& xml, const QVariantMap& variaveis) {
    gravaModelo(nome, xml);
    ASSERT_TRUE(folha_->AbreRelatorio(nome)) << (msgs_->textos().empty() ? "" : msgs_->textos().back().toStdString());
    for (auto it = variaveis.begin(); it != variaveis.end(); ++it) folha_->Variavel(it.key(), it.value());
    try {
        ASSERT_TRUE(folha_->PrepareReport(true));
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
}

QString RelatorioTeste::pdf(const QString& nome) {
    const QString arquivo = pasta() + "/" + nome;
    rel::ExportaPdf(folha_->Paginas(), arquivo);
    return arquivo;
}

QStringList RelatorioTeste::paginas() { return paginasPdf(pdf()); }

}  // namespace zorv::teste
