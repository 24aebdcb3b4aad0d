#include "sessao.h"

#include "contexto.h"
#include "servicos.h"

namespace zorv {

ParametrosTela Sessao::parametros() const {
    ParametrosTela p;
    p.conexao = conexao;
    p.empresa = empresa;
    p.filial = filial;
    p.ano = ano();
    p.mes = mes();
    p.movimento = movimento;
    p.login = login;
    return p;
}

Sessao Sessao::para(const ParametrosTela& p) const {
    Sessao s = *this;
    if (!p.conexao.isEmpty()) s.conexao = p.conexao;
    if (p.empresa >= 0) s.empresa = p.empresa;
    if (p.filial >= 0) s.filial = p.filial;
    if (p.movimento.isValid())
        s.movimento = QDate(p.movimento.year(), p.movimento.month(), 1);
    else if (p.ano > 0 && p.mes >= 1 && p.mes <= 12)
        s.movimento = QDate(p.ano, p.mes, 1);
    if (!p.login.isEmpty()) s.login = p.login;
    return s;
}

// The one reader of the working context's globals outside the main window.
Sessao SessaoDaJanela() {
    Sessao s;
    s.conexao = vConexaoSql;
    s.idUsuario = vIdUsuario;
    s.login = vLoginUsuario;
    s.empresa = vIdEmpresa;
    s.filial = vIdFilial;
    s.movimento = vDataMovimento;
    return s;
}

}  // namespace zorv
