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
