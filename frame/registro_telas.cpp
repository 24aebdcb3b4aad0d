#include "registro_telas.h"

#include "dm_conexao_sql.h"
#include "mensagens.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace zorv {

namespace {
QHash<QString, FabricaTela>& fabricas() {
    static QHash<QString, FabricaTela> f;
    return f;
}

// The actions the logged user may run; none set: no one logged in through
// the main window (the tools and the tests), every screen opens.
std::optional<QSet<QString>>& direitos() {
    static std::optional<QSet<QString>> d;
    return d;
}

// The actions that open each screen, set with the rights.
QHash<QString, QStringList>& acoesPorTela() {
    static QHash<QString, QStringList> m;
    return m;
}
}  // namespace

const QString kTextoSemPermissaoTela = QStringLiteral("Você não tem permissão para acessar esta tela.");

void RegistroTelas::DefineDireitos(const QSet<QString>& acoesPermitidas,
                                   const QHash<QString, QStringList>& acoesDasTelas) {
    direitos() = acoesPermitidas;
    acoesPorTela() = acoesDasTelas;
}

void RegistroTelas::LimpaDireitos() {
    direitos().reset();
    acoesPorTela().clear();
}

bool RegistroTelas::Permitida(const QString& tela) {
    if (!direitos()) return true;
    const auto it = acoesPorTela().constFind(tela);
    if (it == acoesPorTela().constEnd()) return true;  // no action opens it: the screen that opens it decides
    for (const QString& a : *it)
        if (direitos()->contains(a)) return true;
    return false;
}

void RegistroTelas::Registra(const QString& tela, FabricaTela fabrica) {
    if (fabrica) fabricas().insert(tela, std::move(fabrica));
    else fabricas().remove(tela);
}

void RegistroTelas::Remove(const QString& tela) { fabricas().remove(tela); }

bool RegistroTelas::Registrada(const QString& tela) { return fabricas().contains(tela); }

QStringList RegistroTelas::Registradas() { return fabricas().keys(); }

int RegistroTelas::Abre(const ContextoTela& contexto) {
    const auto it = fabricas().constFind(contexto.tela);
    if (contexto.tela.isEmpty() || it == fabricas().constEnd()) {
        MostraEmConstrucao();
        return 0;
    }
    // Every way into a screen (an action, a look-up's registry button, a
    // button of another screen) passes the same check of the user's rights.
    if (!Permitida(contexto.tela)) {
        MostraAtencao(kTextoSemPermissaoTela);
        return 0;
    }
    // A copy: the factory may register or remove screens while it runs.
    const FabricaTela f = it.value();
    // The screen opens on the session narrowed by the call's values, and
    // its parameters say the same company, establishment and month.
    ContextoTela c = contexto;
    c.sessao = contexto.sessao.para(contexto.p);
    const ParametrosTela daSessao = c.sessao.parametros();
    c.p.conexao = daSessao.conexao;
    c.p.empresa = daSessao.empresa;
    c.p.filial = daSessao.filial;
    c.p.ano = daSessao.ano;
    c.p.mes = daSessao.mes;
    c.p.movimento = daSessao.movimento;
    c.p.login = daSessao.login;
    if (c.usuario == 0) c.usuario = c.sessao.idUsuario;
    // What the screen prints carries its own company, not the main window's.
    const SessaoDosRelatorios impressao(c.sessao);
    return f(c);
}

int Sessao::abre(const QString& tela, const ParametrosTela& p, QWidget* dono, const QVariantMap& extras) const {
    ContextoTela c;
    c.sessao = *this;
    c.p = p;
    c.extras = extras;
    c.tela = tela;
    c.dono = dono;
    c.dm = DmConexaoSql;
    c.usuario = idUsuario;
    c.modal = true;
    return RegistroTelas::Abre(c);
}

}  // namespace zorv
