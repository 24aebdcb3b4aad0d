#include "fixture_principal.h"

#include "contexto.h"
#include "frm_login.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace zorv::teste {

int ComModais(const std::function<void()>& acao, const std::function<bool(QWidget*)>& responde) {
    int respondidas = 0;
    QWidget* ultima = nullptr;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == ultima) return;
        ultima = w;
        // Let the window finish showing before answering it.
        QTimer::singleShot(0, w, [&, w] {
            if (responde(w)) ++respondidas;
            ultima = nullptr;
        });
    });
    t.start(5);
    acao();
    t.stop();
    return respondidas;
}

void Preenche(QWidget* janela, const QString& edit, const QString& texto) {
    auto* e = janela->findChild<QLineEdit*>(edit);
    if (e) e->setText(texto);
}

void Clica(QWidget* janela, const QString& botao) {
    auto* b = janela->findChild<QAbstractButton*>(botao);
    if (b) b->click();
}

void PrincipalTeste::SetUp() {
    garanteAplicacaoWidgets();
    // An earlier case's window may have ended the program.
    reabreLacoDeEventos();
    BancoTeste::SetUp();
    if (HasFatalFailure()) return;
    ini_ = pasta() + QStringLiteral("/fb_con.ini");
    QFile f(ini_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("[ZEDERARE_CORVANTA]\nDatabase=" + caminhoBanco() + "\n").toUtf8());
    f.close();
    pastaPrograma_ = pasta() + QStringLiteral("/programa/");
    QDir().mkpath(pastaPrograma_);
    dm_ = std::make_unique<TDmConexaoSql>(ini_, QStringLiteral("principal_teste"));
    ASSERT_FALSE(dm_->ErroConexao);
    LimpaContexto();
    vConexaoSql = dm_->nomeConexao();
    idExemplo_ = escalar("select id_empresa from empresas where emp_ativa_folha = 1").toInt();
}

void PrincipalTeste::TearDown() {
    dm_.reset();
    LimpaContexto();
    BancoTeste::TearDown();
}

void JanelaTeste::SetUp() {
    PrincipalTeste::SetUp();
    if (HasFatalFailure()) return;
    uc = std::make_unique<TControleUsuarios>(dm_->nomeConexao(), kAplicacaoFolha);
    uc->iteracoes = 1000;
    janela = std::make_unique<TFrmPrincipal>(*dm_, pastaPrograma_);
    janela->loginAutomatico = false;
    janela->abreEndereco = [this](const QUrl& u) { enderecos << u; };
}

void JanelaTeste::TearDown() {
    janela.reset();
    uc.reset();
    PrincipalTeste::TearDown();
}

int JanelaTeste::usuario(const QString& login, const std::function<void(UsuarioUC&)>& ajusta) {
    const auto existente = uc->Autentica(login, QStringLiteral("senha"));
    if (existente.resultado != ResultadoLogin::Invalido) return existente.usuario.id;
    UsuarioUC u;
    u.nome = login;
    u.login = login;
    u.privilegiado = true;
    if (ajusta) ajusta(u);
    const int id = uc->Inclui(u, QStringLiteral("x"));
    uc->AlteraSenha(id, QStringLiteral("senha"));
    return id;
}

void JanelaTeste::entra(const QString& login, int empresa) {
    const int id = usuario(login);
    janela->dialogoLogin = [this, id](TControleUsuarios&, UsuarioUC& u) {
        u = uc->Usuario(id);
        return static_cast<int>(TFrmLogin::Entrou);
    };
    janela->dialogoEmpresa = [this, empresa](int ultima) {
        empresasOferecidas << ultima;
        SelecaoEmpresa s(dm_->nomeConexao());
        return s.DaEmpresa(empresa == -2 ? ultima : empresa == 0 ? idExemplo() : empresa);
    };
    janela->ExecutaLogin();
}

}  // namespace zorv::teste
