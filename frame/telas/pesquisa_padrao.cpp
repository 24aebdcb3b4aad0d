#include "pesquisa_padrao.h"

#include "banco.h"
#include "contexto.h"
#include "formato_campo.h"
#include "rotinas.h"

#include <QDate>
#include <QSqlQuery>

namespace zorv {

namespace {

struct Definicao {
    TipoPesquisa tipo;
    const char* nome;
    const char* origem;     // from clause
    const char* chave;      // ID_INDICE
    const char* codigo;     // ID_AUXILIAR (also the column of the letter C)
    int tamanhoCodigo;
    const char* descricao;  // CAMPO_1
    const char* campo2;
    const char* campo3;
    const char* letraI;
    const char* letraD;
    const char* outra;      // any other letter
    const char* filtro;     // extra condition
    bool empresa;
};

// The column names below are constants of this file: no user text ever
// enters the statements, which take the letter and the pattern as bound
// parameters.
const Definicao kDefinicoes[] = {
    {TipoPesquisa::ttEventos, "ttEventos", "fo_eventos", "procod", "procod", 10, "pronom", "propct", nullptr,
     "procod", "upper(pronom)", "pronom", nullptr, true},
    {TipoPesquisa::ttEventosSemBase, "ttEventosSemBase", "fo_eventos", "procod", "procod", 10, "pronom", "propct",
     nullptr, "procod", "upper(pronom)", "pronom", "tipo <> 'B'", true},
    {TipoPesquisa::ttTomadorServ, "ttTomadorServ", "fo_departamentos", "depcod", "depcod", 6, "depnom", "deppri",
     nullptr, "depcod", "upper(depnom)", "depcod", "deppri <> 115", true},
    {TipoPesquisa::ttDepartamento, "ttDepartamento", "fo_departamentos", "id_departamentos", "id_departamentos", 6,
     "depnom", nullptr, nullptr, "id_departamentos", "upper(depnom)", "id_departamentos", nullptr, true},
    {TipoPesquisa::ttSindicato, "ttSindicato", "fo_sindicatos", "sincod", "sincod", 6, "sinnom", nullptr, nullptr,
     "sincod", "upper(sinnom)", "sincod", nullptr, false},
    // A function belongs to one company: only the working company's are
    // offered (the histories refuse any other).
    {TipoPesquisa::ttCargo, "ttCargo", "fo_funcoes", "carcod", "carcod", 6, "carnom", nullptr, nullptr, "carcod",
     "upper(carnom)", "carcod", nullptr, true},
    {TipoPesquisa::ttTurno, "ttTurno", "fo_turnos", "turcod", "turcod", 6, "turger", nullptr, nullptr, "turcod",
     "upper(turger)", "turcod", nullptr, false},
    {TipoPesquisa::ttBancoAgencia, "ttBancoAgencia", "fo_agencias a join fo_bancos b on b.bancod = a.bancod",
     "a.agecod", "a.agenum", 6, "coalesce(a.agenum, '') || ' - ' || a.agenom", "a.agenum", "b.bannom", "a.agecod",
     "upper(a.agenom)", "a.agecod", nullptr, false},
    {TipoPesquisa::ttBanco, "ttBanco", "fo_bancos", "bancod", "bancod", 6, "bannom", nullptr, nullptr, "bancod",
     "upper(bannom)", "bancod", nullptr, false},
    {TipoPesquisa::ttTabSalario, "ttTabSalario", "fo_tab_salariais t", "t.tabcod", "t.tabcod", 6, "t.descricao",
     nullptr, nullptr, "t.tabcod", "upper(t.descricao)", "t.tabcod",
     "exists (select 1 from fo_tab_salariais_dm d where d.tabcod = t.tabcod)", true},
    // The employee's code is his registration number (FUNMAT), not the id.
    {TipoPesquisa::ttFuncionario, "ttFuncionario", "fo_funcionarios", "id_funcionario", "funmat", 10,
     "funnom", nullptr, nullptr, "id_funcionario", "upper(funnom)", "funnom", nullptr, true},
    {TipoPesquisa::ttContabilista, "ttContabilista", "contabilistas", "id_contabilista", "id_contabilista", 6, "nome",
     nullptr, nullptr, "id_contabilista", "upper(nome)", "id_contabilista", nullptr, false},
    // A company's responsible persons are its own.
    {TipoPesquisa::ttResponsavel, "ttResponsavel", "responsaveis_socios", "id_responsavel", "id_responsavel", 6,
     "nome", nullptr, nullptr, "id_responsavel", "upper(nome)", "id_responsavel", nullptr, true},
    {TipoPesquisa::ttRespArquivos, "ttRespArquivos", "fo_resp_arquivos", "id_fo_resp_arquivos",
     "id_fo_resp_arquivos", 6, "nome", nullptr, nullptr, "id_fo_resp_arquivos", "upper(nome)",
     "id_fo_resp_arquivos", "esocial = 1", false},
    {TipoPesquisa::ttLotacaoTrib, "ttLotacaoTrib", "fo_lotacao_tributaria", "id_lotacao_tributaria",
     "id_lotacao_tributaria", 6, "descricao", nullptr, nullptr, "id_lotacao_tributaria", "upper(descricao)",
     "id_lotacao_tributaria", nullptr, false},
    {TipoPesquisa::ttEventosNatureza, "ttEventosNatureza", "fo_nat_rubrica", "codigo", "codigo", 6,
     "codigo || ' - ' || coalesce(nome, '')", nullptr, nullptr, "codigo", "upper(nome)", "codigo", nullptr, false},
    {TipoPesquisa::ttPlanoContas, "ttPlanoContas", "co_plano_contas p", "p.id_co_plano_contas", "p.cod_reduzido",
     10, nullptr, nullptr, nullptr, "p.id_co_plano_contas", "upper(p.nome)", "p.cod_completo", nullptr, false},
};

const Definicao& definicao(TipoPesquisa t) {
    for (const Definicao& d : kDefinicoes)
        if (d.tipo == t) return d;
    return kDefinicoes[0];
}

// A column as text of `tamanho` characters: the engine refuses a cast that
// would cut a longer value, so the width holds the column's whole (CAMPO_3
// carries a bank's name, up to 150 characters).
QString texto(const char* c, int tamanho) {
    if (!c) return QStringLiteral("cast(null as varchar(%1))").arg(tamanho);
    return QStringLiteral("cast(%1 as varchar(%2))").arg(QLatin1String(c)).arg(tamanho);
}

QString sqlPlanoContas() {
    // ORDEM is the column the letter compares (numbers zero-padded so that
    // they sort as numbers); the description carries the parent account's
    // name between "#".
    return QStringLiteral(
        "select cast(case cast(:in_opcao as char(1))"
        " when 'I' then lpad(cast(p.id_co_plano_contas as varchar(10)), 10, '0')"
        " when 'D' then upper(p.nome)"
        " when 'C' then lpad(cast(p.cod_reduzido as varchar(10)), 10, '0')"
        " else p.cod_completo end as varchar(40)) as ORDEM,"
        " p.id_co_plano_contas as ID_INDICE,"
        " cast(p.cod_reduzido as varchar(10)) as ID_AUXILIAR,"
        " cast(trim(p.cod_completo) || '  -  ' || p.nome || '  #'"
        " || coalesce((select a.out_nome from co_calcula_conta_anterior(p.id_co_plano_contas) a), '')"
        " || '# ' as varchar(150)) as CAMPO_1,"
        " cast(substring(p.cod_completo from 1 for 2) as varchar(40)) as CAMPO_2,"
        " cast(p.nivel as varchar(40)) as CAMPO_3,"
        " cast(null as varchar(40)) as CAMPO_4,"
        " cast(null as varchar(40)) as CAMPO_5"
        " from co_plano_contas p"
        " where p.id_plano_cta = cast(:in_plano as integer)"
        " and (cast(:in_nivel as integer) = -1 or p.nivel = cast(:in_nivel as integer))"
        " and (case cast(:in_opcao as char(1))"
        " when 'I' then cast(p.id_co_plano_contas as varchar(150))"
        " when 'D' then cast(upper(p.nome) as varchar(150))"
        " when 'C' then cast(p.cod_reduzido as varchar(150))"
        " else cast(p.cod_completo as varchar(150)) end) like cast(:in_texto as varchar(110))"
        " order by 1");
}

}  // namespace

QString TextoTipoPesquisa(TipoPesquisa t) { return QLatin1String(definicao(t).nome); }

std::optional<TipoPesquisa> TipoPesquisaDeTexto(const QString& texto) {
    for (const Definicao& d : kDefinicoes)
        if (texto == QLatin1String(d.nome)) return d.tipo;
    return std::nullopt;
}

bool PesquisaPorEmpresa(TipoPesquisa t) { return definicao(t).empresa; }

QString SqlPesquisa(TipoPesquisa t) {
    if (t == TipoPesquisa::ttPlanoContas) return sqlPlanoContas();
    const Definicao& d = definicao(t);
    const QString desc = QLatin1String(d.descricao);
    QString sql = QStringLiteral("select cast(substring(%1 from 1 for 40) as varchar(40)) as ORDEM,"
                                 " %2 as ID_INDICE, %3 as ID_AUXILIAR, cast(%1 as varchar(150)) as CAMPO_1,"
                                 " %4 as CAMPO_2, %5 as CAMPO_3, cast(null as varchar(40)) as CAMPO_4,"
                                 " cast(null as varchar(40)) as CAMPO_5 from %6")
                      .arg(desc, QLatin1String(d.chave), texto(d.codigo, d.tamanhoCodigo), texto(d.campo2, 40),
                           texto(d.campo3, 150), QLatin1String(d.origem));
    sql += QStringLiteral(" where (case cast(:in_opcao as char(1)) when 'I' then %1 when 'D' then %2"
                          " when 'C' then %3 else %4 end) like cast(:in_texto as varchar(110))")
               .arg(texto(d.letraI, 150), texto(d.letraD, 150), texto(d.codigo, 150), texto(d.outra, 150));
    if (d.empresa) {
        const QString prefixo = t == TipoPesquisa::ttTabSalario ? QStringLiteral("t.") : QString();
        sql += QStringLiteral(" and %1id_empresa = :in_empre").arg(prefixo);
    }
    if (d.filtro) sql += QStringLiteral(" and ") + QLatin1String(d.filtro);
    if (t == TipoPesquisa::ttTabSalario)
        sql += QStringLiteral(" order by 4, (select max(d.ano * 100 + d.mes) from fo_tab_salariais_dm d"
                              " where d.tabcod = t.tabcod) desc");
    else
        sql += QStringLiteral(" order by 4");
    return sql;
}

PesquisaPadrao::PesquisaPadrao(const QSqlDatabase& db) : db_(db) {}

void PesquisaPadrao::Reinicia(const QSqlDatabase& db) {
    const Sessao s = sessao;
    *this = PesquisaPadrao(db);
    sessao = s;
}

QSqlDatabase PesquisaPadrao::db() const {
    if (db_.isValid()) return db_;
    return sessao.conexao.isEmpty() ? ConexaoSql() : sessao.banco();
}

void PesquisaPadrao::pInicia(TipoPesquisa vTipo, int vWidth, const QString& vWhere, bool vListaAutomatica) {
    (void)vWhere;
    textoEdit.clear();
    descricao.clear();
    vpWidth = vWidth;
    vpListaAutomatica = vListaAutomatica;
    listaVisivel = false;
    tipo_ = vTipo;
    vpTipoPesq = TextoTipoPesquisa(vTipo);
    FechaResultado();
    if (vpListaAutomatica) {
        listaVisivel = true;
        try {
            pExecutaPesquisa(QStringLiteral("P%"));
        } catch (const ErroBanco&) {
        }
    }
}

void PesquisaPadrao::pLimpaCampo() {
    textoEdit.clear();
    descricao = QStringLiteral("Sem informação.");
    vpCodPrincipal = 0;
    vpCodAuxiliar.clear();
    FechaResultado();
}

void PesquisaPadrao::FechaResultado() {
    linhas_.clear();
    aberto_ = false;
    atual = -1;
}

void PesquisaPadrao::pExecutaPesquisa(const QString& pesquisa) {
    FechaResultado();
    const QString opcao = pesquisa.left(1);
    const QString padrao = pesquisa.mid(1, 100).trimmed();
    QVector<Linha> linhas;
    try {
        QSqlDatabase banco = db();
        QVariantMap valores;
        valores[QStringLiteral("in_opcao")] = opcao;
        valores[QStringLiteral("in_texto")] = padrao;
        if (PesquisaPorEmpresa(tipo_)) valores[QStringLiteral("in_empre")] = sessao.empresa;
        if (tipo_ == TipoPesquisa::ttPlanoContas) {
            if (vpAno <= 0) vpAno = QDate::currentDate().year();
            QSqlQuery p = executar(banco, QStringLiteral("select * from co_seleciona_plcta(:in_id_empresa, :in_ano)"),
                                   QVariantMap{{QStringLiteral("in_id_empresa"), sessao.empresa},
                                               {QStringLiteral("in_ano"), vpAno}});
            QVariant plano, nivel;
            if (p.next()) {
                plano = p.value(QStringLiteral("OUT_ID_PLANO_CTA"));
                nivel = p.value(QStringLiteral("OUT_NIVEL_A"));
            }
            valores[QStringLiteral("in_plano")] = plano;
            valores[QStringLiteral("in_nivel")] = vpListaAutomatica ? QVariant(-1) : nivel;
        }
        QSqlQuery q = executar(banco, SqlPesquisa(tipo_), valores);
        while (q.next()) {
            Linha l;
            l.ordem = q.value(0).toString().trimmed();
            l.idIndice = q.value(1).toInt();
            l.idAuxiliar = q.value(2).toString().trimmed();
            for (int i = 0; i < 5; ++i) l.campos[size_t(i)] = q.value(3 + i).toString();
            linhas << l;
        }
    } catch (const ErroBanco& e) {
        throw ErroBanco(QStringLiteral("Erro ao abrir tabela: \r") + e.mensagem(), e.sqlcode());
    }
    ++pesquisas_;
    linhas_ = linhas;
    aberto_ = true;
    atual = linhas_.isEmpty() ? -1 : 0;
}

void PesquisaPadrao::pSelecionaRegistro() {
    if (atual < 0 || atual >= linhas_.size()) return;
    const Linha& l = linhas_[atual];
    vpCodPrincipal = l.idIndice;
    vpCodAuxiliar = l.idAuxiliar;
    vpDescricao = l.campos[0];
    vpCampo_1 = l.campos[0];
    vpCampo_2 = l.campos[1];
    vpCampo_3 = l.campos[2];
    vpCampo_4 = l.campos[3];
    vpCampo_5 = l.campos[4];
    if (!vpListaAutomatica) {
        textoEdit = vpCodAuxiliar;
        descricao = vpDescricao;
    }
}

void PesquisaPadrao::pBuscaDados(const QString& vtexto, const QString& vOpcao) {
    const QString t = vtexto.trimmed();
    if (t.isEmpty()) {
        pLimpaCampo();
        return;
    }
    try {
        pExecutaPesquisa(vOpcao + t);
        if (!linhas_.isEmpty()) {
            atual = 0;
            pSelecionaRegistro();
        } else {
            pLimpaCampo();
            descricao = QStringLiteral("Sem informação.");
        }
    } catch (const ErroBanco&) {
    }
    FechaResultado();
    listaVisivel = false;
}

void PesquisaPadrao::MudouTexto(const QString& novo) {
    textoEdit = novo;
    const QString t = novo.trimmed();
    if (!vpListaAutomatica && !listaVisivel && t.size() < 3) return;
    if (t.isEmpty()) {
        descricao.clear();
        listaVisivel = false;
        return;
    }
    QString busca;
    if (t == QLatin1String("&&&&&")) {
        textoEdit.clear();
        busca = QStringLiteral("D %%");
    } else if (!t.contains(QLatin1Char('.')) && t.size() > 2) {
        const QString u = Maiusculas(t);
        bool letra = false;
        for (int i = 0; i < qMin(5, u.size()); ++i)
            if (u[i] >= QLatin1Char('A') && u[i] <= QLatin1Char('Z')) letra = true;
        if (letra) busca = QStringLiteral("D %") + u + QLatin1Char('%');
        else if (vpListaAutomatica && SoNumeros(t) == t) busca = QStringLiteral("C ") + t + QLatin1Char('%');
    } else if (t.contains(QLatin1Char('.'))) {
        busca = QStringLiteral("P ") + (t.size() < 3 ? t.left(1) : t) + QLatin1Char('%');
    }
    if (busca.isEmpty()) return;
    try {
        pExecutaPesquisa(busca);
        listaVisivel = !linhas_.isEmpty() || vpListaAutomatica;
    } catch (const ErroBanco&) {
    }
}

void PesquisaPadrao::SaiuDoEdit() {
    if (vpListaAutomatica) return;
    listaVisivel = false;
    const QString t = textoEdit.trimmed();
    if (t.isEmpty()) pLimpaCampo();
    else {
        pBuscaDados(t, QStringLiteral("C"));
        if (vpCodPrincipal <= 0) textoEdit = t;
    }
    FechaResultado();
}

bool PesquisaPadrao::textoSemEscolha() const {
    if (vpListaAutomatica) return false;
    const QString t = textoEdit.trimmed();
    return !t.isEmpty() && (vpCodPrincipal <= 0 || t != vpCodAuxiliar.trimmed());
}

void PesquisaPadrao::ListaTudo() {
    listaVisivel = false;
    MudouTexto(QStringLiteral("&&&&&"));
}

void PesquisaPadrao::TiraFiltro() {
    vpDescricao.clear();
    textoEdit.clear();
    try {
        pExecutaPesquisa(QStringLiteral("P%"));
    } catch (const ErroBanco&) {
    }
}

void PesquisaPadrao::EscolheLinha(int linha) {
    if (linha < 0 || linha >= linhas_.size()) return;
    atual = linha;
    pSelecionaRegistro();
    if (!vpListaAutomatica) listaVisivel = false;
}

}  // namespace zorv
