#include "selecao.h"

#include "banco.h"
#include "contexto.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

namespace zorv {

namespace {
bool comeca(const QString& valor, const QString& texto) {
    return valor.trimmed().toUpper().startsWith(texto.trimmed().toUpper());
}

const QStringList& colunasAtividade() {
    static const QStringList c{kAtivaFolha, QStringLiteral("EMP_ATIVA_CONTABIL"), QStringLiteral("EMP_ATIVA_FISCAL"),
                               QStringLiteral("EMP_ATIVA_GERENCIADOR")};
    return c;
}
}  // namespace

// ---- Company ----------------------------------------------------------------

SelecaoEmpresa::SelecaoEmpresa(QString conexao, QString colunaAtividade)
    : conexao_(std::move(conexao)), coluna_(colunaAtividade.trimmed().toUpper()) {
    if (!colunasAtividade().contains(coluna_)) coluna_.clear();
}

QSqlDatabase SelecaoEmpresa::db() const { return QSqlDatabase::database(conexao_, false); }

void SelecaoEmpresa::Carrega(bool ativas) {
    ativas_ = ativas;
    linhas_.clear();
    // The column comes from the fixed list above, never from outside text.
    QString sql = QStringLiteral("select empresas.id_empresa, empresas.cod_emp, empresas.nome from empresas");
    QVariantList valores;
    if (!coluna_.isEmpty()) {
        sql += QStringLiteral(" where ") + coluna_ + QStringLiteral(" = ?");
        valores << (ativas ? 1 : 0);
    }
    sql += QStringLiteral(" order by nome");
    QSqlQuery q = executar(db(), sql, valores);
    while (q.next()) linhas_.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()});
}

int SelecaoEmpresa::Localiza(int idEmpresa) const {
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].id == idEmpresa) return i;
    return -1;
}

int SelecaoEmpresa::LocalizaTexto(int coluna, const QString& texto) const {
    if (texto.trimmed().isEmpty()) return -1;
    for (int i = 0; i < linhas_.size(); ++i)
        if (comeca(coluna == 0 ? QString::number(linhas_[i].codigo) : linhas_[i].nome, texto)) return i;
    return -1;
}

void SelecaoEmpresa::Ordena(int coluna) {
    QCollator col(QLocale(QLocale::Portuguese, QLocale::Brazil));
    col.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(linhas_.begin(), linhas_.end(), [&](const EmpresaSel& a, const EmpresaSel& b) {
        return coluna == 0 ? a.codigo < b.codigo : col.compare(a.nome, b.nome) < 0;
    });
}

EmpresaSel SelecaoEmpresa::Nenhuma() {
    EmpresaSel e;
    e.id = -1;
    e.codigo = 0;
    e.nome = QStringLiteral("Nenhuma empresa selecionada");
    return e;
}

EmpresaSel SelecaoEmpresa::Seleciona(int linha) const {
    if (linha < 0 || linha >= linhas_.size()) return Nenhuma();
    return linhas_[linha];
}

EmpresaSel SelecaoEmpresa::DaEmpresa(int idEmpresa) {
    if (idEmpresa < 0) return Nenhuma();
    QSqlQuery q = executar(db(), QStringLiteral("select id_empresa, cod_emp, nome from empresas where id_empresa = ?"),
                           {idEmpresa});
    if (!q.next()) return Nenhuma();
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()};
}

EmpresaSel SelecaoEmpresa::Cancela(int idUltima) { return DaEmpresa(idUltima); }

void AplicaEmpresa(const EmpresaSel& e) {
    vIdEmpresa = e.id;
    vNomeEmpresa = e.nome;
    vCodEmpresa = QString::number(e.id == -1 ? 0 : e.codigo);
}

void AplicaFilial(int idFilial) { vIdFilial = idFilial; }

// ---- Month ------------------------------------------------------------------

MesAno AjustaMesAno(int mes, int ano) {
    if (mes <= 0) return {12, ano - 1};
    if (mes >= 13) return {1, ano + 1};
    return {mes, ano};
}

void ViradaMes(QSqlDatabase db, int idFilial, int mes, int ano) {
    emTransacao(db, [&] {
        executar(db, QStringLiteral("execute procedure FO_SP_VIRADA_MES(?, ?, ?)"), {idFilial, mes, ano});
    });
}

QList<MesAno> MesesDaVirada(MesAno anterior, MesAno novo) {
    const auto indice = [](const MesAno& m) { return m.ano * 12 + m.mes - 1; };
    const bool conhecido = anterior.mes >= 1 && anterior.mes <= 12 && anterior.ano > 0;
    if (!conhecido || indice(anterior) >= indice(novo)) return {novo};
    QList<MesAno> r;
    for (int i = indice(anterior) + 1; i <= indice(novo); ++i) r.append({i % 12 + 1, i / 12});
    return r;
}

void ViradaMesEmpresa(QSqlDatabase db, int idFilial, MesAno anterior, MesAno novo) {
    QList<int> filiais;
    QSqlQuery q = executar(db,
                           QStringLiteral("select f.id_filial from filiais f where f.id_empresa = "
                                          "(select o.id_empresa from filiais o where o.id_filial = ?) order by f.id_filial"),
                           {idFilial});
    while (q.next()) filiais.append(q.value(0).toInt());
    q.finish();
    if (filiais.isEmpty()) filiais.append(idFilial);
    const QList<MesAno> meses = MesesDaVirada(anterior, novo);
    emTransacao(db, [&] {
        for (const MesAno& m : meses)
            for (const int f : filiais)
                executar(db, QStringLiteral("execute procedure FO_SP_VIRADA_MES(?, ?, ?)"), {f, m.mes, m.ano});
    });
}

// ---- Establishments ---------------------------------------------------------

SelecaoFiliais::SelecaoFiliais(QString conexao, QString aplicacao)
    : conexao_(std::move(conexao)), aplicacao_(aplicacao.trimmed().toUpper()) {}

QSqlDatabase SelecaoFiliais::db() const { return QSqlDatabase::database(conexao_, false); }

int SelecaoFiliais::Carrega(int idUsuario) {
    linhas_.clear();
    const QVariant at = aplicacao_;
    QSqlQuery q = executar(
        db(),
        QStringLiteral("select e.cod_emp, f.id_filial, f.cod_filial, f.nome_filial nome, f.cnpj_cpf, fs.id_filialsel\n"
                       "  from filiais f\n"
                       " inner join empresas e on e.id_empresa = f.id_empresa\n"
                       "  left join filiais_sel fs on fs.id_filial = f.id_filial and fs.id_usuario = ?\n"
                       " where ((cast(? as varchar(3)) = 'TOD')\n"
                       "    or  (cast(? as varchar(3)) = 'CON' and e.emp_ativa_contabil = 1)\n"
                       "    or  (cast(? as varchar(3)) = 'FIS' and e.emp_ativa_fiscal = 1)\n"
                       "    or  (cast(? as varchar(3)) = 'FOL' and e.emp_ativa_folha = 1)\n"
                       "    or  (cast(? as varchar(3)) = 'GER' and e.emp_ativa_gerenciador = 1))\n"
                       " order by f.nome_filial, f.id_filial"),
        {idUsuario, at, at, at, at, at});
    while (q.next()) {
        FilialSel f;
        f.codEmp = q.value(0).toInt();
        f.idFilial = q.value(1).toInt();
        f.codFilial = q.value(2).toInt();
        f.nome = q.value(3).toString().trimmed();
        f.cnpjCpf = q.value(4).toString().trimmed();
        f.marcada = !q.value(5).isNull();
        // One row per establishment even if a selection was stored twice.
        if (!linhas_.isEmpty() && linhas_.last().idFilial == f.idFilial) {
            linhas_.last().marcada = linhas_.last().marcada || f.marcada;
            continue;
        }
        linhas_.append(f);
    }
    return Marcadas();
}

int SelecaoFiliais::Marcadas() const {
    return static_cast<int>(std::count_if(linhas_.begin(), linhas_.end(), [](const FilialSel& f) { return f.marcada; }));
}

bool SelecaoFiliais::TodasMarcadas() const { return !linhas_.isEmpty() && Marcadas() == linhas_.size(); }

int SelecaoFiliais::PrimeiraMarcada() const {
    if (linhas_.isEmpty()) return -1;
    for (int i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].marcada) return i;
    return 0;
}

void SelecaoFiliais::Alterna(int linha) {
    if (linha >= 0 && linha < linhas_.size()) linhas_[linha].marcada = !linhas_[linha].marcada;
}

void SelecaoFiliais::MarcaTodas(bool marca) {
    for (FilialSel& f : linhas_) f.marcada = marca;
}

int SelecaoFiliais::LocalizaTexto(int coluna, const QString& texto) const {
    if (texto.trimmed().isEmpty()) return -1;
    for (int i = 0; i < linhas_.size(); ++i) {
        const FilialSel& f = linhas_[i];
        const QString v = coluna == 0 ? QString::number(f.codEmp)
                          : coluna == 1 ? QString::number(f.idFilial)
                          : coluna == 2 ? f.cnpjCpf
                                        : f.nome;
        if (comeca(v, texto)) return i;
    }
    return -1;
}

int SelecaoFiliais::Grava(int idUsuario) {
    int gravadas = 0;
    emTransacao(db(), [&] {
        executar(db(), QStringLiteral("delete from filiais_sel where id_usuario = ?"), {idUsuario});
        for (const FilialSel& f : linhas_) {
            if (!f.marcada) continue;
            executar(db(),
                     QStringLiteral("insert into filiais_sel (id_filialsel, id_filial, id_usuario) "
                                    "values (gen_id(GEN_ID_FILIAL_SEL, 1), ?, ?)"),
                     {f.idFilial, idUsuario});
            ++gravadas;
        }
    });
    return gravadas;
}

}  // namespace zorv
