#include "inicio_folha.h"

#include "contexto.h"
#include "encerramento.h"
#include "dm_conexao_sql.h"
#include "frm_config_conexao.h"
#include "janela_provisoria.h"
#include "largura_titulo.h"
#include "servicos.h"

#include <QApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace zorv {

namespace {
// Texts of Qt's that its Brazilian Portuguese files lack (the file types
// the file dialog lists, under the name their class has since Qt 6).
class TraducoesQtComplementares : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return {};
        static const QHash<QByteArray, QString> tabela = {
            {"Folder", QStringLiteral("Pasta")},         {"File Folder", QStringLiteral("Pasta de arquivos")},
            {"Drive", QStringLiteral("Unidade")},        {"File", QStringLiteral("Arquivo")},
            {"%1 File", QStringLiteral("Arquivo %1")},   {"Alias", QStringLiteral("Atalho")},
            {"Shortcut", QStringLiteral("Atalho")}};
        return tabela.value(QByteArray(texto));
    }
};
}  // namespace

int InstalaTraducoesQt() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return 0;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    // Dates and numbers of Qt's widgets the Brazilian way, whatever the
    // machine's language.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int carregadas = 0;
    // qtbase holds the widgets' texts; qt_pt_BR adds what the other modules
    // bring (printing dialogs among them).
    for (const QString& nome : {QStringLiteral("qtbase_pt_BR"), QStringLiteral("qt_pt_BR")}) {
        auto* t = new QTranslator(app);
        if (t->load(nome, pasta) && QCoreApplication::installTranslator(t)) ++carregadas;
        else delete t;
    }
    if (carregadas > 0) QCoreApplication::installTranslator(new TraducoesQtComplementares(app));
    return carregadas;
}

InicioFolha::InicioFolha(QStringList argumentos, ModulosInicio modulos, QString arquivoConfig)
    : argumentos_(std::move(argumentos)), modulos_(std::move(modulos)), arquivoConfig_(std::move(arquivoConfig)) {}

InicioFolha::~InicioFolha() {
    calculo_.reset();
    if (relatoriosIniciados_) ServicoRelatorios().Finaliza();
    janela_.reset();
    if (manutencaoIniciada_) ServicoManutencao().Finaliza();
    if (dm_) vConexaoSql.clear();
    dm_.reset();
    ServicoESocial().Finaliza();
    revenda_.reset();
    configurador_.reset();
}

int InicioFolha::executar(bool executarLaco) {
    QApplication::setApplicationDisplayName(QStringLiteral("Folha Corvanta"));
    InstalaLarguraTitulos();
    if (executarLaco) InstalaEncerramentoPorSinal();

    configurador_ = std::make_unique<TFrmConfigConexao>(arquivoConfig_);
    if (modulos_.configuracaoRevenda) revenda_ = modulos_.configuracaoRevenda();
    ServicoESocial().CriaAgenda();

    if (configurador_->configura(argumentos_)) {
        configuradorMostrado_ = true;
        return 0;
    }
    configurador_.reset();

    if (!ServicoManutencao().AntesDeAbrir(arquivoConfig_)) return 1;
    dm_ = std::make_unique<TDmConexaoSql>(arquivoConfig_);
    // A thread of the start is stuck in the engine for good: nothing that
    // waits for the engine (its own end among them) may run any more.
    if (dm_->MotorTravado) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
    if (dm_->ErroConexao) return 1;
    vConexaoSql = dm_->nomeConexao();

    manutencaoIniciada_ = true;
    if (!ServicoManutencao().Inicia(*dm_)) return 1;
    janela_ = modulos_.janelaPrincipal ? modulos_.janelaPrincipal(*dm_)
                                       : std::make_unique<JanelaPrincipalProvisoria>(*dm_);
    ServicoRelatorios().Inicia(*dm_);
    relatoriosIniciados_ = true;
    // The main window's context starts on all establishments.
    vIdFilial = -1;
    if (modulos_.moduloCalculo) calculo_ = modulos_.moduloCalculo(*dm_);

    janela_->show();
    return executarLaco ? ExecutaLacoPrincipal() : 0;
}

}  // namespace zorv
