#include "frm_login.h"

#include "acoes.h"
#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "revenda.h"
#include "rotinas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zorv {

namespace {

// The dialogs' button row: the default confirming button and "Cancelar",
// aligned right, at the foot of the layout.
QHBoxLayout* linhaDeBotoes(QDialog* dono, QVBoxLayout* v, const QString& confirma, QPushButton*& ok, QPushButton*& cancela) {
    auto* b = new QHBoxLayout;
    b->addStretch();
    ok = new QPushButton(confirma, dono);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setDefault(true);
    cancela = new QPushButton(QStringLiteral("&Cancelar"), dono);
    cancela->setObjectName(QStringLiteral("BtCancela"));
    b->addWidget(ok);
    b->addWidget(cancela);
    v->addLayout(b);
    return b;
}

// The hourglass while a mail goes out.
class Ampulheta {
public:
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

// The notice of a user's event by e-mail; a notice that did not go is said.
void avisaUsuario(TControleUsuarios& controle, AvisoLogin aviso, int idUsuario, int idRemetente) {
    ResultadoAviso r;
    {
        Ampulheta a;
        r = TEmailLogin(controle).Avisa(aviso, idUsuario, idRemetente);
    }
    if (r.situacao == ResultadoAviso::Falhou) MostraAviso(TEmailLogin::TextoFalhaAviso(aviso, r));
}

QLineEdit* campoSenha(QWidget* dono, const char* nome) {
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    return e;
}

}  // namespace

// ---- Login ------------------------------------------------------------------

TFrmLogin::TFrmLogin(TControleUsuarios& controle, QWidget* parent)
    : QDialog(parent), controle_(controle), logica_(controle) {
    setObjectName(QStringLiteral("FrmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* v = new QVBoxLayout(this);
    ImgTopo = new QLabel(this);
    ImgTopo->setObjectName(QStringLiteral("ImgTopo"));
    ImgTopo->setAlignment(Qt::AlignCenter);
    const ConfiguracaoRevenda& r = RevendaAtual();
    QPixmap logo;
    if (r.mostraLogo && logo.load(r.logo)) {
        ImgTopo->setPixmap(logo.scaled(320, 90, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        ImgTopo->setText(QStringLiteral("<span style='font-size:16pt; font-weight:bold; color:#5a6b7d'>%1 Folha</span>")
                             .arg((r.vNomeRevenda.isEmpty() ? QStringLiteral("Corvanta") : r.vNomeRevenda).toHtmlEscaped()));
    }
    v->addWidget(ImgTopo);

    auto* f = new QFormLayout;
    EditUsuario = new QLineEdit(this);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    EditUsuario->setMaxLength(30);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Usuário:"), EditUsuario);
    f->addRow(QStringLiteral("Senha:"), EditSenha);
    v->addLayout(f);

    QHBoxLayout* botoes = linhaDeBotoes(this, v, QStringLiteral("&Entrar"), BtOK, BtCancela);
    BtEsqueci = new QPushButton(QStringLiteral("Esqueci a &senha"), this);
    BtEsqueci->setObjectName(QStringLiteral("BtEsqueci"));
    BtEsqueci->setAutoDefault(false);
    botoes->insertWidget(0, BtEsqueci);

    connect(BtOK, &QPushButton::clicked, this, &TFrmLogin::entrar);
    connect(BtEsqueci, &QPushButton::clicked, this, &TFrmLogin::esqueciSenha);
    connect(BtCancela, &QPushButton::clicked, this, [this] { done(Cancelado); });
    setMinimumWidth(360);
}

int TFrmLogin::executar() {
    EditUsuario->setFocus();
    return exec();
}

void TFrmLogin::entrar() {
    TLogin::Passo passo = TLogin::Passo::Recusado;
    try {
        passo = logica_.Tenta(EditUsuario->text(), EditSenha->text());
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    if (passo == TLogin::Passo::TrocarSenha) {
        TFrmTrocaSenha troca(false,
                             [this](const QString&, const QString& nova, const QString& conf) {
                                 try {
                                     return logica_.TrocaSenha(nova, conf) == TLogin::Passo::Entrou;
                                 } catch (const ErroBanco& e) {
                                     MostraErro(e.mensagem());
                                     return false;
                                 }
                             },
                             this);
        passo = troca.exec() == QDialog::Accepted ? TLogin::Passo::Entrou : TLogin::Passo::Recusado;
    }
    switch (passo) {
    case TLogin::Passo::Entrou: done(Entrou); return;
    case TLogin::Passo::Esgotado: done(Esgotado); return;
    default:
        EditSenha->clear();
        EditSenha->setFocus();
    }
}

void TFrmLogin::esqueciSenha() {
    TFrmEsqueciSenha f(controle_, EditUsuario->text(), this);
    if (f.exec() != QDialog::Accepted) return;
    EditUsuario->setText(f.EditUsuario->text().trimmed());
    EditSenha->clear();
    EditSenha->setFocus();
}

// ---- "Esqueci a senha" ------------------------------------------------------

TFrmEsqueciSenha::TFrmEsqueciSenha(TControleUsuarios& controle, const QString& login, QWidget* parent)
    : QDialog(parent), logica_(controle) {
    setObjectName(QStringLiteral("FrmEsqueciSenha"));
    setWindowTitle(QStringLiteral("Esqueci a senha"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    LblInstrucao = new QLabel(QStringLiteral("Informe o seu usuário e clique em \"Enviar código\": um código de uso único "
                                             "será enviado para o seu e-mail. Depois digite o código recebido e a nova "
                                             "senha. O código vale por %1 minutos. %2")
                                  .arg(TEmailLogin::kValidadeCodigoMinutos)
                                  .arg(kTextoRegraSenha),
                              this);
    LblInstrucao->setObjectName(QStringLiteral("LblInstrucao"));
    LblInstrucao->setWordWrap(true);
    v->addWidget(LblInstrucao);

    auto* f = new QFormLayout;
    EditUsuario = new QLineEdit(login.trimmed(), this);
    EditUsuario->setObjectName(QStringLiteral("EditUsuario"));
    EditUsuario->setMaxLength(30);
    BtEnviaCodigo = new QPushButton(QStringLiteral("&Enviar código"), this);
    BtEnviaCodigo->setObjectName(QStringLiteral("BtEnviaCodigo"));
    BtEnviaCodigo->setAutoDefault(false);
    auto* linhaUsuario = new QHBoxLayout;
    linhaUsuario->addWidget(EditUsuario, 1);
    linhaUsuario->addWidget(BtEnviaCodigo);
    f->addRow(QStringLiteral("Usuário:"), linhaUsuario);
    EditCodigo = new QLineEdit(this);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setMaxLength(TEmailLogin::kDigitosCodigo);
    f->addRow(QStringLiteral("Código recebido:"), EditCodigo);
    EditNova = campoSenha(this, "EditNova");
    EditConfirma = campoSenha(this, "EditConfirma");
    f->addRow(QStringLiteral("Nova senha:"), EditNova);
    f->addRow(QStringLiteral("Confirme a nova senha:"), EditConfirma);
    v->addLayout(f);
    linhaDeBotoes(this, v, QStringLiteral("&Confirmar"), BtOK, BtCancela);

    connect(BtEnviaCodigo, &QPushButton::clicked, this, [this] {
        if (EnviaCodigo()) EditCodigo->setFocus();
    });
    connect(BtOK, &QPushButton::clicked, this, [this] {
        if (Confirma()) accept();
    });
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(460);
    (login.trimmed().isEmpty() ? EditUsuario : EditCodigo)->setFocus();
}

namespace {
// Runs a step of the code dialog under the hourglass; a refusal or a
// database error is shown and gives false.
template <class Passo>
bool passoDoCodigo(Passo passo) {
    try {
        Ampulheta a;
        passo();
    } catch (const ErroUsuarios& e) {
        MostraAviso(e.mensagem());
        return false;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    return true;
}
}  // namespace

bool TFrmEsqueciSenha::EnviaCodigo() {
    if (!passoDoCodigo([&] { logica_.EnviaCodigo(EditUsuario->text()); })) return false;
    MostraInformacao(TEmailLogin::MensagemCodigoEnviado());
    return true;
}

bool TFrmEsqueciSenha::Confirma() {
    ResultadoAviso aviso;
    if (!passoDoCodigo([&] {
            aviso = logica_.RedefineComCodigo(EditUsuario->text(), EditCodigo->text(), EditNova->text(),
                                              EditConfirma->text());
        }))
        return false;
    MostraInformacao(QStringLiteral("Senha alterada com sucesso!"));
    if (aviso.situacao == ResultadoAviso::Falhou) MostraAviso(TEmailLogin::TextoFalhaAviso(AvisoLogin::SenhaAlterada, aviso));
    return true;
}

// ---- Password change --------------------------------------------------------

TFrmTrocaSenha::TFrmTrocaSenha(bool pedeAtual, Confirmacao confirma, QWidget* parent)
    : QDialog(parent), confirma_(std::move(confirma)) {
    setObjectName(QStringLiteral("FrmTrocaSenha"));
    setWindowTitle(QStringLiteral("Alterar senha"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    const auto campo = [this](const char* nome) { return campoSenha(this, nome); };
    if (pedeAtual) {
        EditAtual = campo("EditAtual");
        f->addRow(QStringLiteral("Senha atual:"), EditAtual);
    }
    EditNova = campo("EditNova");
    EditConfirma = campo("EditConfirma");
    f->addRow(QStringLiteral("Nova senha:"), EditNova);
    f->addRow(QStringLiteral("Confirme a nova senha:"), EditConfirma);
    v->addLayout(f);
    LblRegra = new QLabel(kTextoRegraSenha, this);
    LblRegra->setObjectName(QStringLiteral("LblRegra"));
    LblRegra->setWordWrap(true);
    v->addWidget(LblRegra);
    linhaDeBotoes(this, v, QStringLiteral("&Confirmar"), BtOK, BtCancela);
    connect(BtOK, &QPushButton::clicked, this, [this] {
        atualRecusada = false;
        if (confirma_(EditAtual ? EditAtual->text() : QString(), EditNova->text(), EditConfirma->text())) {
            accept();
            return;
        }
        if (atualRecusada && EditAtual) {
            EditAtual->selectAll();
            EditAtual->setFocus(Qt::OtherFocusReason);
            return;
        }
        EditNova->clear();
        EditConfirma->clear();
        EditNova->setFocus(Qt::OtherFocusReason);
    });
    connect(BtCancela, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(340);
}

bool AlteraSenhaUsuario(TControleUsuarios& controle, int idUsuario, QWidget* parent) {
    TFrmTrocaSenha f(true,
                     [&](const QString& atual, const QString& nova, const QString& conf) {
                         try {
                             if (!controle.ConfereSenhaUsuario(idUsuario, atual)) {
                                 f.atualRecusada = true;
                                 MostraAviso(QStringLiteral("Senha atual inválida."));
                                 return false;
                             }
                             const QString erro = TLogin::ValidaNovaSenha(atual, nova, conf);
                             if (!erro.isEmpty()) {
                                 MostraAviso(erro);
                                 return false;
                             }
                             controle.AlteraSenha(idUsuario, nova);
                         } catch (const ErroBanco& e) {
                             MostraErro(e.mensagem());
                             return false;
                         } catch (const ErroUsuarios& e) {
                             MostraAviso(e.mensagem());
                             return false;
                         }
                         MostraInformacao(QStringLiteral("Senha alterada com sucesso!"));
                         avisaUsuario(controle, AvisoLogin::SenhaAlterada, idUsuario, idUsuario);
                         return true;
                     },
                     parent);
    return f.exec() == QDialog::Accepted;
}

// ---- Users and profiles -----------------------------------------------------

TFrmUsuarios::TFrmUsuarios(TControleUsuarios& controle, QWidget* parent) : QDialog(parent), controle_(controle) {
    setObjectName(QStringLiteral("FrmUsuarios"));
    setWindowTitle(QStringLiteral("Cadastro de usuários e perfis"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    pedeSenha = [this](const QString& titulo) {
        bool ok = false;
        const QString s = QInputDialog::getText(this, titulo, kTextoRegraSenha + QStringLiteral("\nSenha:"),
                                                QLineEdit::Password, QString(), &ok);
        return ok ? s : QString();
    };

    auto* h = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Usuários e perfis"), this));
    LstUsuarios = new QListWidget(this);
    LstUsuarios->setObjectName(QStringLiteral("LstUsuarios"));
    LstUsuarios->setMinimumWidth(220);
    esquerda->addWidget(LstUsuarios);
    BtNovoUsuario = new QPushButton(QStringLiteral("Novo &usuário"), this);
    BtNovoPerfil = new QPushButton(QStringLiteral("Novo &perfil"), this);
    esquerda->addWidget(BtNovoUsuario);
    esquerda->addWidget(BtNovoPerfil);
    h->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* f = new QFormLayout;
    EdtNome = new QLineEdit(this);
    EdtNome->setMaxLength(30);
    EdtLogin = new QLineEdit(this);
    EdtLogin->setMaxLength(30);
    EdtEmail = new QLineEdit(this);
    EdtEmail->setMaxLength(150);
    CbPerfil = new QComboBox(this);
    ChkPrivilegiado = new QCheckBox(QStringLiteral("Privilegiado (todos os direitos)"), this);
    ChkInativo = new QCheckBox(QStringLiteral("Inativo"), this);
    ChkExpira = new QCheckBox(QStringLiteral("Senha expira após"), this);
    SpnDias = new QSpinBox(this);
    SpnDias->setRange(0, 3650);
    SpnDias->setSuffix(QStringLiteral(" dias"));
    f->addRow(QStringLiteral("Nome:"), EdtNome);
    f->addRow(QStringLiteral("Login:"), EdtLogin);
    f->addRow(QStringLiteral("E-mail:"), EdtEmail);
    f->addRow(QStringLiteral("Perfil:"), CbPerfil);
    f->addRow(QString(), ChkPrivilegiado);
    f->addRow(QString(), ChkInativo);
    auto* exp = new QHBoxLayout;
    exp->addWidget(ChkExpira);
    exp->addWidget(SpnDias);
    exp->addStretch();
    f->addRow(QString(), exp);
    direita->addLayout(f);
    direita->addWidget(new QLabel(QStringLiteral("Direitos (ações permitidas)"), this));
    ArvDireitos = new QTreeWidget(this);
    ArvDireitos->setObjectName(QStringLiteral("ArvDireitos"));
    ArvDireitos->setHeaderLabels({QStringLiteral("Ação"), QStringLiteral("Nome")});
    ArvDireitos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    QMap<QString, QTreeWidgetItem*> categorias;
    for (const DefinicaoAcao& a : Acoes()) {
        QTreeWidgetItem*& cat = categorias[a.categoria];
        if (!cat) {
            cat = new QTreeWidgetItem(ArvDireitos, {a.categoria});
            cat->setFlags(cat->flags() | Qt::ItemIsAutoTristate | Qt::ItemIsUserCheckable);
            cat->setCheckState(0, Qt::Unchecked);
        }
        auto* it = new QTreeWidgetItem(cat, {a.legenda, a.nome});
        it->setData(0, Qt::UserRole, a.nome);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
    }
    direita->addWidget(ArvDireitos, 1);
    auto* botoes = new QHBoxLayout;
    BtGravar = new QPushButton(QStringLiteral("&Gravar"), this);
    BtExcluir = new QPushButton(QStringLiteral("E&xcluir"), this);
    BtSenha = new QPushButton(QStringLiteral("&Redefinir senha"), this);
    BtFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BtGravar);
    botoes->addWidget(BtExcluir);
    botoes->addWidget(BtSenha);
    botoes->addStretch();
    botoes->addWidget(BtFechar);
    direita->addLayout(botoes);
    h->addLayout(direita, 1);

    connect(LstUsuarios, &QListWidget::currentRowChanged, this, &TFrmUsuarios::mostra);
    connect(BtNovoUsuario, &QPushButton::clicked, this, [this] { novo(false); });
    connect(BtNovoPerfil, &QPushButton::clicked, this, [this] { novo(true); });
    connect(BtGravar, &QPushButton::clicked, this, &TFrmUsuarios::grava);
    connect(BtExcluir, &QPushButton::clicked, this, &TFrmUsuarios::exclui);
    connect(BtSenha, &QPushButton::clicked, this, &TFrmUsuarios::redefineSenha);
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 600);
    recarrega(0);
}

void TFrmUsuarios::executar() { exec(); }

QSet<QString> TFrmUsuarios::DireitosMarcados() const {
    QSet<QString> r;
    for (int i = 0; i < ArvDireitos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* cat = ArvDireitos->topLevelItem(i);
        for (int j = 0; j < cat->childCount(); ++j)
            if (cat->child(j)->checkState(0) == Qt::Checked) r.insert(cat->child(j)->data(0, Qt::UserRole).toString());
    }
    return r;
}

void TFrmUsuarios::MarcaDireitos(const QSet<QString>& acoes) {
    for (int i = 0; i < ArvDireitos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* cat = ArvDireitos->topLevelItem(i);
        for (int j = 0; j < cat->childCount(); ++j) {
            QTreeWidgetItem* it = cat->child(j);
            it->setCheckState(0, acoes.contains(it->data(0, Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TFrmUsuarios::recarrega(int idSelecionado) {
    try {
        usuarios_ = controle_.Usuarios();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        usuarios_.clear();
    }
    QSignalBlocker b(LstUsuarios);
    LstUsuarios->clear();
    CbPerfil->clear();
    CbPerfil->addItem(QStringLiteral("(nenhum)"), 0);
    int linha = usuarios_.isEmpty() ? -1 : 0;
    for (int i = 0; i < usuarios_.size(); ++i) {
        const UsuarioUC& u = usuarios_[i];
        LstUsuarios->addItem(u.perfil ? QStringLiteral("[Perfil] ") + u.nome : u.nome + QStringLiteral(" (") + u.login + ')');
        if (u.perfil) CbPerfil->addItem(u.nome, u.id);
        if (u.id == idSelecionado) linha = i;
    }
    LstUsuarios->setCurrentRow(linha);
    mostra(linha);
}

void TFrmUsuarios::mostra(int linha) {
    atual_ = linha >= 0 && linha < usuarios_.size() ? usuarios_[linha] : UsuarioUC{};
    EdtNome->setText(atual_.nome);
    EdtLogin->setText(atual_.login);
    EdtLogin->setEnabled(!atual_.perfil);
    EdtEmail->setText(atual_.email);
    CbPerfil->setCurrentIndex(std::max(0, CbPerfil->findData(atual_.idPerfil)));
    CbPerfil->setEnabled(!atual_.perfil);
    ChkPrivilegiado->setChecked(atual_.privilegiado);
    ChkInativo->setChecked(atual_.inativo);
    ChkExpira->setChecked(atual_.senhaExpira);
    SpnDias->setValue(atual_.diasSenha);
    BtSenha->setEnabled(atual_.id != 0 && !atual_.perfil);
    BtExcluir->setEnabled(atual_.id != 0);
    QSet<QString> d;
    if (atual_.id != 0) {
        try {
            d = controle_.DireitosProprios(atual_.id);
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
        }
    }
    MarcaDireitos(d);
}

UsuarioUC TFrmUsuarios::doFormulario() const {
    UsuarioUC u = atual_;
    u.nome = EdtNome->text();
    u.login = EdtLogin->text();
    u.email = EdtEmail->text();
    u.idPerfil = CbPerfil->currentData().toInt();
    u.privilegiado = ChkPrivilegiado->isChecked();
    u.inativo = ChkInativo->isChecked();
    u.senhaExpira = ChkExpira->isChecked();
    u.diasSenha = SpnDias->value();
    return u;
}

void TFrmUsuarios::novo(bool perfil) {
    LstUsuarios->clearSelection();
    atual_ = UsuarioUC{};
    atual_.perfil = perfil;
    EdtNome->clear();
    EdtLogin->clear();
    EdtLogin->setEnabled(!perfil);
    EdtEmail->clear();
    CbPerfil->setCurrentIndex(0);
    CbPerfil->setEnabled(!perfil);
    ChkPrivilegiado->setChecked(false);
    ChkInativo->setChecked(false);
    ChkExpira->setChecked(false);
    SpnDias->setValue(0);
    MarcaDireitos({});
    BtExcluir->setEnabled(false);
    BtSenha->setEnabled(false);
    EdtNome->setFocus();
}

void TFrmUsuarios::grava() {
    UsuarioUC u = doFormulario();
    bool incluido = false;
    // Before the initial password is asked: the address the codes go to.
    if (!u.email.trimmed().isEmpty() && !EnderecoEmailValido(u.email)) {
        EdtEmail->setFocus(Qt::OtherFocusReason);
        EdtEmail->selectAll();
        MostraAtencao(TextoEmailInvalido(QStringLiteral("E-mail"), u.email));
        return;
    }
    try {
        if (u.id == 0) {
            QString senha;
            if (!u.perfil) {
                senha = pedeSenha(QStringLiteral("Senha inicial do usuário"));
                if (senha.isEmpty()) {
                    MostraAviso(QStringLiteral("Informe a senha."));
                    return;
                }
                if (const QString fraca = ConfereRegraSenha(senha); !fraca.isEmpty()) {
                    MostraAviso(fraca);
                    return;
                }
            }
            u.id = controle_.Inclui(u, senha);
            incluido = !u.perfil;
        } else {
            controle_.Altera(u);
        }
        controle_.GravaDireitos(u.id, DireitosMarcados());
    } catch (const ErroUsuarios& e) {
        MostraAviso(e.mensagem());
        return;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    recarrega(u.id);
    if (incluido) avisaUsuario(controle_, AvisoLogin::NovoUsuario, u.id, controle_.usuarioSessao());
}

void TFrmUsuarios::exclui() {
    if (atual_.id == 0) return;
    if (!Confirma(QStringLiteral("Confirma a exclusão de \"%1\"?").arg(atual_.nome))) return;
    try {
        controle_.Exclui(atual_.id);
    } catch (const ErroUsuarios& e) {
        MostraAtencao(e.mensagem());
        return;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    recarrega(0);
}

void TFrmUsuarios::redefineSenha() {
    if (atual_.id == 0 || atual_.perfil) return;
    const QString s = pedeSenha(QStringLiteral("Nova senha de %1").arg(atual_.login));
    if (s.isEmpty()) return;
    if (const QString fraca = ConfereRegraSenha(s); !fraca.isEmpty()) {
        MostraAviso(fraca);
        return;
    }
    try {
        controle_.RedefineSenha(atual_.id, s);
    } catch (const ErroUsuarios& e) {
        MostraAviso(e.mensagem());
        return;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return;
    }
    MostraInformacao(QStringLiteral("Senha redefinida: o usuário deverá trocá-la no próximo acesso."));
    avisaUsuario(controle_, AvisoLogin::TrocaForcada, atual_.id, controle_.usuarioSessao());
}

}  // namespace zorv
