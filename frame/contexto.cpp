#include "contexto.h"

namespace zorv {

QString vConexaoSql;
int vIdUsuario = 0;
QString vLoginUsuario;
int vIdEmpresa = 0;
int vIdFilial = 0;
QDate vDataMovimento;
QString vNomeEmpresa;
QString vCodEmpresa;

QSqlDatabase ConexaoSql() { return QSqlDatabase::database(vConexaoSql, false); }

void LimpaContexto() {
    vConexaoSql.clear();
    vIdUsuario = 0;
    vLoginUsuario.clear();
    vIdEmpresa = 0;
    vIdFilial = 0;
    vDataMovimento = QDate();
    vNomeEmpresa.clear();
    vCodEmpresa.clear();
}

}  // namespace zorv
