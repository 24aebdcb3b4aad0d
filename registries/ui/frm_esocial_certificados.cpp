#include "frm_esocial_certificados.h"
#include "registro_telas.h"

#include "ligacao_campos.h"
#include "mensagens.h"
#include "revenda.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zorv {

namespace {

QFormLayout* formulario(QWidget* pagina) { return pagina ? qobject_cast<QFormLayout*>(pagina->layout()) : nullptr; }

// Moves the rows of `de` from `inicio` on (`quantidade` of them, all when
// negative) into a group box added at its end.
QGroupBox* Agrupa(QFormLayout* de, int inicio, const QString& titulo, QWidget* pagina, int quantidade = -1) {
    auto* g = new QGroupBox(titulo, pagina);
    auto* f = new QFormLayout(g);
    f->setLabelAlignment(Qt::AlignRight);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (int n = 0; de->rowCount() > inicio && (quantidade < 0 || n < quantidade); ++n) {
        const QFormLayout::TakeRowResult r = de->takeRow(inicio);
        QWidget* rotulo = r.labelItem ? r.labelItem->widget() : nullptr;
        QWidget* campo = r.fieldItem ? r.fieldItem->widget() : nullptr;
        QLayout* campoLayout = r.fieldItem ? r.fieldItem->layout() : nullptr;
        if (campo && rotulo) f->addRow(rotulo, campo);
        else if (campo) f->addRow(campo);
        else if (campoLayout) f->addRow(rotulo, campoLayout);
        // A widget's item is only its wrapper; a layout's item is the
        // layout itself, now in the group.
        delete r.labelItem;
        if (!campoLayout) delete r.fieldItem;
    }
    de->addRow(g);
    return g;
}

// "Description|pattern|Description|pattern" as a Qt filter.
QString FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList r;
    for (int i = 0; i < partes.size(); i += 2) r << partes[i];
    return r.join(QStringLiteral(";;"));
}

QPushButton* BotaoInformacoes(QWidget* pai, const QString& nome) {
    auto* b = new QPushButton(QStringLiteral("Informações"), pai);
    b->setObjectName(nome);
    b->setToolTip(QStringLiteral("Retorna informações do certificado..."));
    b->setStatusTip(b->toolTip());
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

}  // namespace

TFrmESocial_Certificados::TFrmESocial_Certificados(QWidget* pai) : TFrmCadastro(pai), regras(cdsDados) {
    Monta(regras);
    escolheArquivo = [this](const QString& titulo, const QString& pasta, const QString& filtro) {
        return QFileDialog::getOpenFileName(this, titulo, pasta, FiltroQt(filtro));
    };
    abreEndereco = [](const QUrl& u) { QDesktopServices::openUrl(u); };

    btnGuia = new QToolButton(PArquivos);
    btnGuia->setObjectName(QStringLiteral("btnGuia"));
    btnGuia->setText(QStringLiteral("&Ajuda"));
    btnGuia->setToolTip(QStringLiteral("Ajuda (ALT+A)"));
    btnGuia->setStatusTip(btnGuia->toolTip());
    btnGuia->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    btnGuia->setIconSize(QSize(24, 24));
    btnGuia->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnGuia->setAutoRaise(true);
    btnGuia->setMinimumWidth(64);
    btnGuia->setEnabled(!RevendaAtual().enderecos.ajudaCertificados.trimmed().isEmpty());
    if (auto* barra = qobject_cast<QHBoxLayout*>(PArquivos->layout()))
        barra->insertWidget(barra->indexOf(BtLocalizar) + 1, btnGuia);
    connect(btnGuia, &QToolButton::clicked, this, &TFrmESocial_Certificados::btnGuiaClick);

    connect(cdsDados, &ControladorRegistro::registroMudou, this, &TFrmESocial_Certificados::mostraTipo);
    connect(cdsDados, &ControladorRegistro::valorMudou, this, [this](const QString& c) {
        if (c.compare(QLatin1String("WEBSERVICE_SALVARSOAP"), Qt::CaseInsensitive) == 0 ||
            c.compare(QLatin1String("CERTIFICADO_HTTPLIB"), Qt::CaseInsensitive) == 0)
            mostraTipo();
    });
    connect(cdsDados, &ControladorRegistro::estadoMudou, this, [this] { mostraTipo(); });
    resize(620, 430);
}

void TFrmESocial_Certificados::MontaPaginas() {
    TFrmCadastro::MontaPaginas();

    // Page "Dados": the description on top, the certificate in its group.
    QWidget* dados = pagina(0);
    QFormLayout* f0 = formulario(dados);
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("DESCRICAO")))) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("CERTIFICADO_VALIDADE")))) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("CERTIFICADO_SENHA")))) e->setEchoMode(QLineEdit::Password);
    if (auto* e = qobject_cast<QLineEdit*>(editor(QStringLiteral("CERTIFICADO_CAMINHO")))) e->setFixedWidth(380);

    lblTipo = new QLabel(QStringLiteral("Certificado A1"), dados);
    lblTipo->setObjectName(QStringLiteral("lblTipo"));
    QFont negrito = lblTipo->font();
    negrito.setBold(true);
    lblTipo->setFont(negrito);
    f0->insertRow(1, QString(), lblTipo);

    // The browse button beside the path, the store's pick beside the serial.
    const auto comBotao = [&](const QString& coluna, QToolButton*& botao, const QString& nome, const QString& dica) {
        QWidget* ed = editor(coluna);
        int linha = -1;
        QFormLayout::ItemRole papel;
        f0->getWidgetPosition(ed, &linha, &papel);
        if (linha < 0) return;
        botao = new QToolButton(dados);
        botao->setObjectName(nome);
        botao->setText(QStringLiteral("..."));
        botao->setToolTip(dica);
        botao->setStatusTip(dica);
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        QFormLayout::TakeRowResult r = f0->takeRow(linha);
        QWidget* rotulo = r.labelItem ? r.labelItem->widget() : nullptr;
        delete r.labelItem;
        delete r.fieldItem;
        h->addWidget(ed);
        h->addWidget(botao);
        h->addStretch(1);
        f0->insertRow(linha, rotulo, h);
    };
    comBotao(QStringLiteral("CERTIFICADO_CAMINHO"), sbtnCaminhoCert, QStringLiteral("sbtnCaminhoCert"),
             QStringLiteral("Selecione o Certificado"));
    comBotao(QStringLiteral("CERTIFICADO_NUMSERIE"), sbtnGetCert, QStringLiteral("sbtnGetCert"),
             QStringLiteral("Selecione o Certificado"));
    // No certificate store on this platform: the serial number is typed.
    if (sbtnGetCert) sbtnGetCert->setVisible(false);
    if (sbtnCaminhoCert)
        connect(sbtnCaminhoCert, &QToolButton::clicked, this, &TFrmESocial_Certificados::sbtnCaminhoCertClick);

    BitBtn1 = BotaoInformacoes(dados, QStringLiteral("BitBtn1"));
    f0->addRow(QString(), BitBtn1);
    Agrupa(f0, 1, QStringLiteral(" Certificado "), dados);

    // Page "Configurações avançadas": the connection's group.
    QWidget* avancadas = pagina(1);
    QFormLayout* f1 = formulario(avancadas);
    BitBtn2 = BotaoInformacoes(avancadas, QStringLiteral("BitBtn2"));
    f1->addRow(QString(), BitBtn2);
    Agrupa(f1, 0, QStringLiteral(" Conexão "), avancadas);
    if (QWidget* t = editor(QStringLiteral("WEBSERVICE_SSLTYPE")))
        t->setToolTip(QStringLiteral("Depende de configuração de  SSL.HttpLib"));

    for (QPushButton* b : {BitBtn1, BitBtn2})
        connect(b, &QPushButton::clicked, this, &TFrmESocial_Certificados::BitBtn1Click);

    // Page "Endereços eSocial": the addresses of each environment, the
    // official ones by default.
    QWidget* enderecos = pagina(2);
    QFormLayout* f2 = formulario(enderecos);
    int largura = 0;  // the longest official address shows whole
    for (const EnderecoESocial& e : CadESocialCertificados::Enderecos())
        largura = qMax(largura, enderecos->fontMetrics().horizontalAdvance(e.oficial) + 24);
    for (const EnderecoESocial& e : CadESocialCertificados::Enderecos()) {
        if (auto* ed = qobject_cast<QLineEdit*>(editor(e.coluna))) {
            ed->setMinimumWidth(largura);
            ed->setMaximumWidth(QWIDGETSIZE_MAX);
            ed->setPlaceholderText(e.oficial);
            ed->setToolTip(QStringLiteral("Em branco: o endereço oficial, %1").arg(e.oficial));
            ed->setStatusTip(ed->toolTip());
        }
    }
    for (QGroupBox* g : {Agrupa(f2, 0, QStringLiteral(" Produção restrita (ambiente Teste) "), enderecos, 2),
                         Agrupa(f2, 0, QStringLiteral(" Produção (ambiente Oficial) "), enderecos, 2)})
        if (auto* f = qobject_cast<QFormLayout*>(g->layout())) f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The authorities of the servers' certificates this computer lacks.
    if (auto* ed = qobject_cast<QLineEdit*>(editor(QStringLiteral("ARQUIVO_AUTORIDADES")))) {
        ed->setMinimumWidth(largura);
        ed->setMaximumWidth(QWIDGETSIZE_MAX);
        ed->setPlaceholderText(QStringLiteral("Em branco: só as autoridades deste computador"));
        ed->setToolTip(QStringLiteral("Arquivo PEM com as autoridades (raiz e intermediárias) do certificado do "
                                      "servidor do e-Social, confiadas além das deste computador"));
        ed->setStatusTip(ed->toolTip());
        QGroupBox* g = Agrupa(f2, 0, QStringLiteral(" Certificado do servidor "), enderecos, 1);
        if (auto* f = qobject_cast<QFormLayout*>(g->layout())) {
            f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            sbtnAutoridades = new QToolButton(g);
            sbtnAutoridades->setObjectName(QStringLiteral("sbtnAutoridades"));
            sbtnAutoridades->setText(QStringLiteral("..."));
            sbtnAutoridades->setToolTip(QStringLiteral("Selecione o arquivo de autoridades"));
            int linha = -1;
            QFormLayout::ItemRole papel;
            f->getWidgetPosition(ed, &linha, &papel);
            if (linha >= 0) {
                QWidget* rotulo = f->labelForField(ed);
                f->takeRow(linha);
                auto* h = new QHBoxLayout;
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(ed, 1);
                h->addWidget(sbtnAutoridades);
                f->insertRow(linha, rotulo, h);
            }
            connect(sbtnAutoridades, &QToolButton::clicked, this, [this] {
                if (!cdsDados->temRegistro() || !escolheArquivo) return;
                const QString atual = cdsDados->valor(QStringLiteral("ARQUIVO_AUTORIDADES")).toString().trimmed();
                const QString arquivo = escolheArquivo(
                    QStringLiteral("Arquivo de autoridades"),
                    atual.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(atual).absolutePath(),
                    QStringLiteral("Certificados PEM (*.pem *.crt *.cer)|*.pem;*.crt;*.cer|Todos os arquivos (*)|*"));
                if (arquivo.isEmpty()) return;
                regras.DefineArquivoAutoridades(arquivo);
            });
        }
    }
    f2->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    lblAmbiente = new QLabel(enderecos);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    lblAmbiente->setWordWrap(true);
    f2->insertRow(0, lblAmbiente);
    btnEnderecosOficiais = new QPushButton(QStringLiteral("Restaurar endereços oficiais"), enderecos);
    btnEnderecosOficiais->setObjectName(QStringLiteral("btnEnderecosOficiais"));
    btnEnderecosOficiais->setToolTip(QStringLiteral("Volta aos endereços do eSocial publicados pelo governo"));
    btnEnderecosOficiais->setStatusTip(btnEnderecosOficiais->toolTip());
    btnEnderecosOficiais->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    f2->addRow(btnEnderecosOficiais);
    connect(btnEnderecosOficiais, &QPushButton::clicked, this, [this] { regras.RestauraEnderecos(); });
    for (const char* c : {"CERTIFICADO_SSLLIB", "CERTIFICADO_CRYPTLIB", "CERTIFICADO_HTTPLIB", "CERTIFICADO_XMLSIGNLIB",
                          "WEBSERVICE_SSLTYPE"}) {
        const QString coluna = QString::fromLatin1(c);
        if (auto* cb = qobject_cast<QComboBox*>(editor(coluna)))
            connect(cb, &QComboBox::activated, this, [this, coluna, cb] { comboEscolhido(coluna, cb); });
    }
}

void TFrmESocial_Certificados::comboEscolhido(const QString& coluna, QComboBox* combo) {
    if (!cdsDados->temRegistro()) return;
    // A browsed row goes into edit; the component takes the choice and the
    // other library combos follow it.
    if (!cdsDados->editando() && !cdsDados->Edita()) return;
    if (combo->currentIndex() >= 0) cdsDados->DefineValor(coluna, combo->currentData().toInt());
}

void TFrmESocial_Certificados::mostraTipo() {
    if (lblTipo) lblTipo->setText(regras.TextoTipo());
    if (QWidget* t = editor(QStringLiteral("WEBSERVICE_SSLTYPE")))
        t->setEnabled(cdsDados->temRegistro() && regras.SSTypeHabilitado());
}

void TFrmESocial_Certificados::FormShow() {
    pagDados->setCurrentIndex(0);
    // Rows kept with back-ends this platform does not run are converted
    // before they are shown.
    CadESocialCertificados::ConverteEscolhas(cdsDados->conexao());
    cdsDados->DefineParametro(QStringLiteral("pID"), pCodigo);
    TFrmCadastro::FormShow();
    mostraTipo();
    if (lblAmbiente) {
        const QString ambiente = regras.AmbienteDaEmpresa();
        lblAmbiente->setText(ambiente.isEmpty() ? QStringLiteral("O ambiente de cada empresa (Teste ou Oficial) é "
                                                                 "escolhido no cadastro da empresa, aba Folha, em "
                                                                 "\"Selecione o Ambiente\".")
                                                : ambiente);
    }
}

void TFrmESocial_Certificados::sbtnCaminhoCertClick() {
    if (!cdsDados->temRegistro() || !escolheArquivo) return;
    const QString atual = cdsDados->valor(QStringLiteral("CERTIFICADO_CAMINHO")).toString().trimmed();
    const QString pasta = atual.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(atual).absolutePath();
    const QString arquivo = escolheArquivo(QStringLiteral("Selecione o Certificado"), pasta, kFiltroPFX);
    if (!arquivo.isEmpty()) regras.DefineArquivo(arquivo);
}

void TFrmESocial_Certificados::BitBtn1Click() {
    if (!cdsDados->temRegistro()) return;
    if (cdsDados->editando()) DsDados->GravaEditores();
    QStringList linhas;
    QString erro;
    if (!regras.Informacoes(linhas, erro)) {
        MostraErro(erro);
        return;
    }
    MostraInformacao(linhas.join(QLatin1Char('\n')));
}

void TFrmESocial_Certificados::btnGuiaClick() {
    const QString endereco = RevendaAtual().enderecos.ajudaCertificados.trimmed();
    if (!endereco.isEmpty() && abreEndereco) abreEndereco(QUrl(endereco));
}

void TFrmESocial_Certificados::Recebe(const ContextoTela& c) {
    pCodigo = c.p.codigo;
    pDescricao = c.p.descricao;
    if (c.sessao.filial >= 0) regras.pFilial = c.sessao.filial;
    if (c.sessao.empresa > 0) regras.pEmpresa = c.sessao.empresa;
}

}  // namespace zorv
