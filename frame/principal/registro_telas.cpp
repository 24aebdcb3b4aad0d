#include "registro_telas.h"

#include "contexto.h"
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

// The actions that open each screen, upper-cased action names.
const QHash<QString, QStringList>& acoesPorTela() {
    static const QHash<QString, QStringList> m = [] {
        QHash<QString, QStringList> r;
        for (const DefinicaoAcao& a : Acoes())
            if (!a.tela.isEmpty()) r[a.tela] << a.nome;
        return r;
    }();
    return m;
}
}  // namespace

const QString kTextoSemPermissaoTela = QStringLiteral("Você não tem permissão para acessar esta tela.");

void RegistroTelas::DefineDireitos(const QSet<QString>& acoesPermitidas) { direitos() = acoesPermitidas; }

void RegistroTelas::LimpaDireitos() { direitos().reset(); }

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
    return f(contexto);
}

ContextoTela ContextoDaAcao(const DefinicaoAcao& acao, TDmConexaoSql* dm, const QString& login, QWidget* dono) {
    ContextoTela c;
    c.acao = acao.nome;
    c.tela = acao.tela;
    c.dm = dm;
    c.usuario = vIdUsuario;
    c.extras = acao.extras;
    c.modal = acao.modal;
    c.dono = dono;
    c.p.conexao = vConexaoSql;
    switch (acao.empresa) {
    case EmpresaTela::Contexto: c.p.empresa = vIdEmpresa; break;
    case EmpresaTela::Modelo: c.p.empresa = 0; break;
    case EmpresaTela::Nenhuma: c.p.empresa = -1; break;
    }
    c.p.filial = vIdFilial;
    c.p.movimento = vDataMovimento;
    c.p.ano = vDataMovimento.isValid() ? vDataMovimento.year() : 0;
    c.p.mes = vDataMovimento.isValid() ? vDataMovimento.month() : 0;
    c.p.codigo = acao.codigo;
    c.p.processo = acao.processo;
    c.p.login = login;
    c.p.mostraForm = true;
    return c;
}

int RegistroTelas::AbreModal(const QString& tela, const ParametrosTela& p, const QVariantMap& extras, QWidget* dono) {
    ContextoTela c;
    c.p = p;
    c.extras = extras;
    c.tela = tela;
    c.dono = dono;
    c.dm = DmConexaoSql;
    c.usuario = vIdUsuario;
    c.modal = true;
    return Abre(c);
}

}  // namespace zorv
