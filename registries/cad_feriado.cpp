#include "cad_feriado.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

namespace {

// Month and day ("MMdd", from the stored "dd/mm") order the list.
const QString kLista = QStringLiteral(
    "select fe.diames, fe.descricao, fe.tipo, fe.id_codigo,\r\n"
    "       case fe.tipo\r\n"
    "         when 1 then 'E - '||(Select first 1 est.nome from estados est where est.id_estado = fe.id_codigo)\r\n"
    "         when 2 then 'M - '||(Select first 1 mun.nome from municipios mun where mun.cmucod = fe.id_codigo)\r\n"
    "       else\r\n"
    "         'N - Nacional'\r\n"
    "       end as vNome,\r\n"
    "       right(fe.diames, 2)||left(fe.diames, 2) as vmes\r\n"
    "  from feriado fe\r\n"
    " order by 6");

}  // namespace

CadFeriado::CadFeriado(QSqlDatabase db) : db_(db) {}

QSqlDatabase CadFeriado::conexao() const { return db_; }

QStringList CadFeriado::TextosTipo() {
    return {QStringLiteral("  Nacional"), QStringLiteral("  Estadual"), QStringLiteral("  Municipal")};
}

CadFeriado::Habilitados CadFeriado::HabilitadosPara(int tipo) {
    return Habilitados{tipo == Estadual || tipo == Municipal, tipo == Municipal};
}

QString CadFeriado::DiaMes(const QDate& data) {
    // Digits only: the same on every locale.
    return data.isValid() ? data.toString(QStringLiteral("dd/MM")) : QString();
}

QString CadFeriado::SiglaDoTexto(const QString& texto) {
    const int i = texto.indexOf(QLatin1Char('('));
    return i < 0 ? QString() : texto.mid(i + 1, 2);
}

std::vector<CadFeriado::Estado> CadFeriado::Estados() const {
    std::vector<Estado> r;
    try {
        QSqlQuery q = executar(conexao(), QStringLiteral("select id_estado, nome||'('||sigla||')' from estados order by nome"));
        while (q.next()) r.push_back(Estado{q.value(0).toInt(), q.value(1).toString()});
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    return r;
}

bool CadFeriado::AbreLista() {
    linhas_.clear();
    atual = -1;
    try {
        QSqlQuery q = executar(conexao(), kLista);
        while (q.next()) {
            Linha l;
            l.diaMes = q.value(0).toString().trimmed();
            l.descricao = q.value(1).toString();
            l.tipo = q.value(2).toInt();
            l.codigo = q.value(3).toInt();
            l.localidade = q.value(4).toString();
            linhas_.push_back(l);
        }
    } catch (const ErroBanco& e) {
        linhas_.clear();
        MostraErroBanco(e);
        return false;
    }
    if (!linhas_.empty()) atual = 0;
    return true;
}

int CadFeriado::Procura(const QString& diaMes) const {
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].diaMes == diaMes) return int(i);
    return -1;
}

CadFeriado::Resultado CadFeriado::Inserir(const QString& data, const QString& descricao, int tipo, int idEstado,
                                           int cmucod) {
    const QDate d = DataDigitada(data);
    if (!d.isValid()) {
        MostraAviso(TextoDataInvalida(QStringLiteral("Data")));
        return Resultado::DataInvalida;
    }
    return Inserir(d, descricao, tipo, idEstado, cmucod);
}

CadFeriado::Resultado CadFeriado::Inserir(const QDate& data, const QString& descricao, int tipo, int idEstado,
                                           int cmucod) {
    const QString texto = descricao.trimmed();
    if (texto.isEmpty()) {
        MostraAviso(QStringLiteral("Informar Descrição válida!"));
        return Resultado::SemDescricao;
    }
    if (tipo == Municipal && cmucod <= 0) {
        MostraAviso(QStringLiteral("Informar Município válido!"));
        return Resultado::SemMunicipio;
    }
    const QString diaMes = DiaMes(data);
    if (Procura(diaMes) >= 0) {
        MostraAviso(QStringLiteral("Feriado já informado!"));
        return Resultado::JaInformado;
    }
    const int codigo = tipo == Estadual ? idEstado : tipo == Municipal ? cmucod : 0;
    try {
        emTransacao(conexao(), [&] {
            executar(conexao(),
                     QStringLiteral("Insert into Feriado (DIAMES, DESCRICAO, ID_CODIGO, TIPO) values (?, ?, ?, ?)"),
                     {diaMes, texto, codigo, tipo});
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return Resultado::Erro;
    }
    AbreLista();
    atual = Procura(diaMes);
    return Resultado::Inserido;
}

bool CadFeriado::Excluir(int linha) {
    if (linha < 0 || linha >= int(linhas_.size())) return false;
    if (!Confirma(QStringLiteral("Confirma a exclusão deste registro?"), false)) return false;
    const QString diaMes = linhas_[size_t(linha)].diaMes;
    try {
        emTransacao(conexao(), [&] {
            executar(conexao(), QStringLiteral("Delete from Feriado Where DIAMES = ?"), {diaMes});
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    AbreLista();
    if (!linhas_.empty()) atual = qMin(linha, int(linhas_.size()) - 1);
    return true;
}

}  // namespace zorv
