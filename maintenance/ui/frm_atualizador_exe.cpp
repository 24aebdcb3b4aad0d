#include "frm_atualizador_exe.h"

#include "assinatura.h"
#include "atualizacao.h"
#include "frm_atualiza_esocial_schema.h"
#include "frm_atualiza_relatorios.h"
#include "rotinas.h"
#include "servicos_manutencao_zorv.h"
#include "sessao.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zorv {

namespace {

QLabel* painel(QStatusBar* sb, int largura, const char* nome) {
    auto* l = new QLabel(sb);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(largura);
    return l;
}

}  // namespace

TFrmAtualizadorExe::TFrmAtualizadorExe(TDmConexaoSql& dm, QWidget* parent) : QDialog(parent), logica_(dm, ftp_) {
    setObjectName(QStringLiteral("FrmAtualizadorExe"));
    setWindowTitle(textos_atualizador_exe::kTitulo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* grupo = new QGroupBox(QStringLiteral("Instruções"), this);
    Memo = new QPlainTextEdit(grupo);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setPlainText(QStringLiteral("1) Seu micro deverá estar conectado na Internet\n"
                                      "2) Se estiver em rede os outros usuários não podem estar acessando o sistema\n"
                                      "3) Clique em baixar versão\n"
                                      "4) Aguarde o término do download, o sistema será fechado no final\n"
                                      "5) Reinicie o sistema e siga as instruções"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics fm(Memo->font());
    Memo->setFixedHeight(fm.lineSpacing() * 5 + 16);
    Memo->setMinimumWidth(fm.horizontalAdvance(
                              QStringLiteral("2) Se estiver em rede os outros usuários não podem estar acessando o sistema")) +
                          24);
    auto* vg = new QVBoxLayout(grupo);
    vg->addWidget(Memo);

    BtnBaixar = new QPushButton(QStringLiteral("Baixar versão da internet"), this);
    BtnBaixar->setObjectName(QStringLiteral("BtnBaixar"));
    BtnBaixar->setToolTip(QStringLiteral("Clique aqui para baixar a última versão"));
    connect(BtnBaixar, &QPushButton::clicked, this, [this] { Baixar(); });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    Sb = new QStatusBar(this);
    Sb->setObjectName(QStringLiteral("Sb"));
    Sb->setSizeGripEnabled(false);
    Painel[0] = painel(Sb, 190, "Painel0");
    Painel[1] = painel(Sb, 110, "Painel1");
    Painel[2] = painel(Sb, 200, "Painel2");
    Sb->addWidget(Painel[0]);
    Sb->addWidget(Painel[1]);
    Sb->addWidget(Painel[2], 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(BtnBaixar, 0, Qt::AlignHCenter);
    v->addWidget(ProgressBar1);
    v->addWidget(Sb);
    v->setSizeConstraint(QLayout::SetFixedSize);

    logica_.painel = [this](int p, const QString& s) {
        if (p >= 0 && p < 3) Painel[p]->setText(s);
    };
    logica_.progresso.barra = [this](qint64 maximo, qint64 posicao) {
        // The bar counts in kilobytes: sizes above 2 GB do not fit an int.
        ProgressBar1->setRange(0, static_cast<int>(std::max<qint64>(1, maximo / 1024)));
        ProgressBar1->setValue(static_cast<int>(posicao / 1024));
    };
    logica_.botao = [this](bool on) { BtnBaixar->setEnabled(on); };
}

void TFrmAtualizadorExe::passaCampos() {
    logica_.pHost = pHost;
    logica_.pUserName = pUserName;
    logica_.pPassword = pPassword;
    logica_.pDirFtp = pDirFtp;
    logica_.pArquivo = pArquivo;
    logica_.vVersao = vVersao;
}

int TFrmAtualizadorExe::Execute() {
    pArquivo = pArquivo.toLower();
    passaCampos();
    return exec();
}

AtualizadorPrograma::Resultado TFrmAtualizadorExe::Baixar() {
    if (!ftp_.conectado()) passaCampos();
    const auto r = logica_.BotaoBaixar();
    if (r == AtualizadorPrograma::Resultado::Concluido && isVisible()) accept();
    return r;
}

void TFrmAtualizadorExe::closeEvent(QCloseEvent* e) {
    logica_.Fecha();
    QDialog::closeEvent(e);
}

void TFrmAtualizadorExe::reject() {
    logica_.Fecha();
    QDialog::reject();
}

namespace {

QString pastaDaConfig() {
    auto* s = dynamic_cast<ServicosManutencaoZorv*>(&ServicoManutencao());
    return s && !s->pastaConfig.isEmpty() ? s->pastaConfig : PastaPrograma();
}

QByteArray chaveDaInstalacao() { return ChaveAtualizacao(pastaDaConfig()); }

}  // namespace

bool AbreTelaAtualizador(const QString& tela, const ParametrosTela& p, TDmConexaoSql* dm, QWidget* dono) {
    if (!dm) return false;
    if (tela == QStringLiteral("TFrmAtualizaRelatoriosZip")) {
        TFrmAtualizaRelatoriosZip f(*dm, chaveDaInstalacao(), dono);
        f.logica().chavePublica = ChavePublicaAtualizacao(pastaDaConfig());
        f.pMostraForm = p.mostraForm;
        f.Executar();
        return true;
    }
    if (tela == QStringLiteral("TFrmAtualizaESocialSchema")) {
        TFrmAtualizaESocialSchema f(*dm, chaveDaInstalacao(), dono);
        f.logica().chavePublica = ChavePublicaAtualizacao(pastaDaConfig());
        f.pMostraForm = p.mostraForm;
        f.Executar();
        return true;
    }
    if (tela != QStringLiteral("TFrmAtualizadorExe")) return false;
    // "Baixar atualização" without a version: the update check asks the
    // version server, offers the newer program and opens this window again
    // with the version it announced (the one the signature must name).
    if (p.descricao.trimmed().isEmpty()) {
        ServicoManutencao().VerificaAtualizacao(true, SessaoDaJanela().para(p));
        return true;
    }
    const QByteArray chave = chaveDaInstalacao();
    TFrmAtualizadorExe f(*dm, dono);
    f.pHost = LeParametroCifrado(*dm, QStringLiteral("Ftp_Host"), chave);
    f.pUserName = LeParametroCifrado(*dm, QStringLiteral("Ftp_User"), chave);
    f.pPassword = LeParametroCifrado(*dm, QStringLiteral("Ftp_Pass"), chave);
    const QString pasta = LeParametroCifrado(*dm, QStringLiteral("Ftp_Dir"), chave);
    f.pDirFtp = p.descricao.isEmpty() && !pasta.isEmpty() ? pasta : textos_atualizador_exe::kPastaProgramas;
    f.vVersao = p.descricao;
    f.pArquivo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QByteArray chavePublica = ChavePublicaAtualizacao(pastaDaConfig());
    f.logica().chavePublica = chavePublica;
    f.logica().atualizaRelatorios = [dm, chave, chavePublica, &f] {
        TFrmAtualizaRelatoriosZip r(*dm, chave, &f);
        r.logica().chavePublica = chavePublica;
        r.pMostraForm = false;
        r.Executar();
    };
    f.logica().encerra = [] {
        if (GanchosDaManutencao().encerraPrograma) GanchosDaManutencao().encerraPrograma(0);
        else QCoreApplication::exit(0);
    };
    f.Execute();
    return true;
}

}  // namespace zorv
