#include "relatorios.h"

#include "leitura_sql.h"

#include "avaliador.h"
#include "banco.h"
#include "conjunto.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "exportacao.h"
#include "formatos.h"
#include "log_folha.h"
#include "lote_selecao.h"
#include "mensagens.h"
#include "registro_telas.h"
#include "motor_layout.h"
#include "rotinas.h"
#include "servicos.h"
#include "transacao_leitura.h"
#include "ui/frm_preview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProgressDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <ibase.h>

namespace zorv {

TRelatorios* Relatorios = nullptr;
TFrmRelFolha* FrmRelFolha = nullptr;

bool PodeEditarModelos() { return RegistroTelas::Permitida(QStringLiteral("TFrmRelUsu")); }

QString TextoEntreAspas(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

namespace {

const QString kSqlEmpresa = QStringLiteral(
    "select first 1"
    "  filiais.nome_filial || ' - ' || filiais.cnpj_cpf as NOME_CPF,"
    "  filiais.im as INSCMUN, filiais.nome_filial as NOME_FILIAL, filiais.endereco as ENDERECO,"
    "  filiais.numero as NUMERO, filiais.bairro as BAIRRO, filiais.cnpj_cpf as CNPJ_CPF, filiais.ie as IE,"
    "  filiais.uf as UF, filiais.complemento as COMPLEMENTO, filiais.cep as CEP, filiais.nome_junta as NOME_JUNTA,"
    "  filiais.nire as NIRE, filiais.data_reg_junta as DATA_REG_JUNTA, municipios.nome as CIDADE,"
    "  responsaveis_socios.nome as RESP_NOME, responsaveis_socios.cpf as RESP_CPF,"
    "  contabilistas.nome as CONT_NOME, contabilistas.uf_crc as CONT_CRC, contabilistas.cpf as CONT_CPF,"
    "  empresas.nome || ' - ' || filiais.cnpj_cpf as RAZAO_SOCIAL_CNPJ"
    " from filiais"
    " join empresas on empresas.id_empresa = filiais.id_empresa"
    " left join municipios on municipios.cmucod = filiais.cod_municipio"
    " left join responsaveis_socios on responsaveis_socios.id_responsavel = empresas.id_responsavel"
    " left join contabilistas on contabilistas.id_contabilista = empresas.id_contabilista"
    " where (cast(? as integer) = -1 and filiais.id_empresa = ?) or (cast(? as integer) > 0 and filiais.id_filial = ?)"
    " order by filiais.cnpj_cpf");

// A value set by a screen, in the type the template declared for it (a
// page number passed as text must not be joined to another as text).
QVariant coage(const QVariant& v, rel::TipoValor tipo) {
    if (!v.isValid() || v.isNull() || v.typeId() != QMetaType::QString) {
        if (tipo == rel::TipoValor::Data && v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        return v;
    }
    const QString t = v.toString().trimmed();
    bool ok = false;
    switch (tipo) {
    case rel::TipoValor::Inteiro: {
        const qlonglong n = t.toLongLong(&ok);
        return ok ? QVariant(n) : v;
    }
    case rel::TipoValor::Decimal: {
        const auto m = Moeda::deTexto(t.toStdString(), Moeda::kCasas);
        return m ? rel::comoDecimal(*m, 4) : v;
    }
    case rel::TipoValor::Data: {
        QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QVariant(d) : v;
    }
    case rel::TipoValor::Logico:
        return t == QLatin1String("1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
               t.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    case rel::TipoValor::Texto:
        return v;
    }
    return v;
}

// What the engine tells of a prepared statement: its type
// (isc_info_sql_stmt_*) and how many columns it gives; 0 and -1 when it
// cannot be read.
struct InfoComando {
    int tipo = 0;
    int colunas = -1;
};

InfoComando infoComando(const QSqlQuery& q) {
    InfoComando r;
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || !h.constData()) return r;
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle*>(h.constData());
    if (!stmt) return r;
    ISC_STATUS_ARRAY status{};
    char pedido[] = {isc_info_sql_stmt_type, isc_info_sql_select, isc_info_sql_num_variables};
    char resposta[64] = {};
    if (isc_dsql_sql_info(status, &stmt, static_cast<short>(sizeof pedido), pedido, static_cast<short>(sizeof resposta),
                          resposta))
        return r;
    for (const char* p = resposta; p < resposta + sizeof resposta && *p != isc_info_end;) {
        const char item = *p++;
        if (item == isc_info_sql_select) continue;  // opens the group of the output columns
        if (p + 2 > resposta + sizeof resposta) break;
        const short tamanho = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const int valor = static_cast<int>(isc_vax_integer(p, tamanho));
        p += tamanho;
        if (item == isc_info_sql_stmt_type) r.tipo = valor;
        else if (item == isc_info_sql_num_variables) r.colunas = valor;
        else break;
    }
    return r;
}

// Words a report never runs, outside strings and comments: a block (which
// the engine types as a select when it returns rows) may open a
// transaction of its own whose writes outlive the run's; a sequence moved
// stays moved (and a negative step hands out keys already taken); a
// context variable or a lock outlives the statement too.
bool palavraDeEscrita(const QStringList& p, qsizetype i) {
    const QString& w = p[i];
    const auto segue = [&](qsizetype k, const char* palavra) {
        return i + k < p.size() && p[i + k] == QLatin1String(palavra);
    };
    if (w == QLatin1String("EXECUTE")) return !segue(1, "PROCEDURE");
    if (w == QLatin1String("AUTONOMOUS") || w == QLatin1String("GEN_ID") || w == QLatin1String("RDB$SET_CONTEXT"))
        return true;
    if (w == QLatin1String("NEXT")) return segue(1, "VALUE") && segue(2, "FOR");
    if (w == QLatin1String("WITH")) return segue(1, "LOCK");
    return false;
}

const char* const kTextoSoConsulta =
    "o relatório só pode consultar dados (select); um comando que altera o banco não é executado.";

// The tables a routine's body writes (insert into, update, update or
// insert into, delete from, merge into).
QSet<QString> tabelasEscritas(const QStringList& p) {
    QSet<QString> r;
    const auto em = [&](qsizetype i) { return i < p.size() ? p[i] : QString(); };
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QString& w = p[i];
        if ((w == QLatin1String("INSERT") || w == QLatin1String("MERGE")) && em(i + 1) == QLatin1String("INTO"))
            r << em(i + 2);
        else if (w == QLatin1String("DELETE") && em(i + 1) == QLatin1String("FROM"))
            r << em(i + 2);
        else if (w == QLatin1String("UPDATE") && em(i + 1) == QLatin1String("OR"))
            r << em(i + 4);
        else if (w == QLatin1String("UPDATE"))
            r << em(i + 1);
    }
    r.remove(QString());
    return r;
}

QString textoDoCatalogo(const QVariant& v) {
    return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
}

// What the engine does not undo with the run (a sequence's step, a write in
// an autonomous transaction, a context variable, a statement built at run
// time) may come from the body of a procedure or function a template
// calls, from one that body calls, from a trigger of a table it writes, or
// from the source of a view or a computed column it reads. Every stored
// body and source of the database is read with the keywords of
// palavraDeEscrita; a routine, view or table with computed columns is
// refused when its own text has one, when it names a refused one, or when
// it writes a table whose triggers would be refused.
QSet<QString> RotinasQueNaoSeDesfazem(const std::function<QSqlQuery()>& novaConsulta) {
    struct Corpo {
        QStringList palavras;  // keywords and quoted names
        QSet<QString> escritas;
    };
    QHash<QString, Corpo> rotinas, tabelas;
    const auto le = [&](const QString& sql, QHash<QString, Corpo>& destino) {
        QSqlQuery q = novaConsulta();
        q.setForwardOnly(true);
        if (!q.prepare(sql) || !q.exec()) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
        while (q.next()) {
            const QString nome = q.value(0).toString().trimmed();
            const QString fonte = textoDoCatalogo(q.value(1));
            Corpo& c = destino[nome];
            const QStringList p = PalavrasInstrucao(fonte);
            c.palavras << p << NomesEntreAspas(fonte);
            c.escritas.unite(tabelasEscritas(p));
        }
        const QSqlError e = q.lastError();
        if (e.isValid()) throw ErroBanco(e.text(), sqlcodeDe(e));
    };
    le(QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                      "where RDB$PACKAGE_NAME is null"),
       rotinas);
    le(QStringLiteral("select RDB$FUNCTION_NAME, RDB$FUNCTION_SOURCE from RDB$FUNCTIONS where RDB$PACKAGE_NAME is null"),
       rotinas);
    le(QStringLiteral("select RDB$PACKAGE_NAME, RDB$PACKAGE_BODY_SOURCE from RDB$PACKAGES"), rotinas);
    // A view, and a table with a computed column, run their source when
    // read: a template that names one reaches what that source reaches.
    le(QStringLiteral("select RDB$RELATION_NAME, RDB$VIEW_SOURCE from RDB$RELATIONS "
                      "where RDB$VIEW_BLR is not null and coalesce(RDB$SYSTEM_FLAG, 0) = 0"),
       rotinas);
    le(QStringLiteral("select RF.RDB$RELATION_NAME, F.RDB$COMPUTED_SOURCE from RDB$RELATION_FIELDS RF "
                      "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                      "where F.RDB$COMPUTED_SOURCE is not null and coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0"),
       rotinas);
    le(QStringLiteral("select RDB$RELATION_NAME, RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
                      "where RDB$RELATION_NAME is not null and coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                      "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0"),
       tabelas);

    QSet<QString> recusadas, tabelasRecusadas;
    const auto direto = [](const Corpo& c) {
        for (qsizetype i = 0; i < c.palavras.size(); ++i)
            if (palavraDeEscrita(c.palavras, i)) return true;
        return false;
    };
    for (auto it = rotinas.cbegin(); it != rotinas.cend(); ++it)
        if (direto(it.value())) recusadas << it.key();
    for (auto it = tabelas.cbegin(); it != tabelas.cend(); ++it)
        if (direto(it.value())) tabelasRecusadas << it.key();
    const auto alcanca = [&](const Corpo& c) {
        for (const QString& w : c.palavras)
            if (recusadas.contains(w)) return true;
        return c.escritas.intersects(tabelasRecusadas);
    };
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (auto it = rotinas.cbegin(); it != rotinas.cend(); ++it)
            if (!recusadas.contains(it.key()) && alcanca(it.value())) {
                recusadas << it.key();
                mudou = true;
            }
        for (auto it = tabelas.cbegin(); it != tabelas.cend(); ++it)
            if (!tabelasRecusadas.contains(it.key()) && alcanca(it.value())) {
                tabelasRecusadas << it.key();
                mudou = true;
            }
    }
    return recusadas;
}

// A report only reads: a statement that is not a select or an executed
// procedure with outputs, or that holds a word of palavraDeEscrita, is
// refused before it runs. What a procedure writes is undone when the run
// ends, and the run's transaction is read-only besides.
void confereSomenteLeitura(const QSqlQuery& q, const QString& sql, const QSet<QString>& rotinasRecusadas) {
    // The driver gives the engine its own rewrite of the text (":name" made
    // "?", its quotes read without comments or q'...' strings): that text,
    // and the one written, are both read.
    const QString enviado = q.executedQuery().isEmpty() ? sql : q.executedQuery();
    for (const QString& texto : {sql, enviado}) {
        const QStringList p = PalavrasInstrucao(texto);
        for (qsizetype i = 0; i < p.size(); ++i)
            if (palavraDeEscrita(p, i)) throw std::runtime_error(kTextoSoConsulta);
        for (const QStringList& nomes : {p, NomesEntreAspas(texto)})
            for (const QString& nome : nomes)
                if (rotinasRecusadas.contains(nome))
                    throw std::runtime_error(
                        QStringLiteral("o relatório só pode consultar dados: %1 (procedimento, função, visão ou "
                                       "coluna calculada) altera o banco de um modo que não se desfaz ao fim do "
                                       "relatório, por isso não é executado.")
                            .arg(nome)
                            .toStdString());
    }
    const InfoComando info = infoComando(q);
    // The engine gives a change with returning the type of an executed
    // procedure too: the text tells them apart.
    const bool procedimento =
        info.tipo == isc_info_sql_stmt_exec_procedure && ClassificaInstrucao(enviado) == TipoInstrucao::Procedimento;
    if (info.tipo != isc_info_sql_stmt_select && !procedimento) throw std::runtime_error(kTextoSoConsulta);
    // A procedure without outputs gives no row set to read.
    if (info.colunas == 0)
        throw std::runtime_error(
            "o comando do relatório não devolve colunas; use um select ou um procedimento que devolva valores.");
}

}  // namespace

// ---------------------------------------------------------------------------

TRelatorios::TRelatorios(TDmConexaoSql& dm) : dm_(dm), avaliador_(std::make_unique<rel::Avaliador>()) {}

TRelatorios::~TRelatorios() = default;

std::unique_ptr<QSqlQuery> TRelatorios::abreConsulta(const QString& sql, const QVariantList& valores) {
    ++consultas_;
    auto q = leitura_ ? std::make_unique<QSqlQuery>(leitura_->consulta()) : std::make_unique<QSqlQuery>(dm_.conexao());
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(sql)) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
    // The stored bodies are read once a run.
    if (!rotinasRecusadas_)
        rotinasRecusadas_ = RotinasQueNaoSeDesfazem([this] {
            return leitura_ ? leitura_->consulta() : QSqlQuery(dm_.conexao());
        });
    confereSomenteLeitura(*q, sql, *rotinasRecusadas_);
    for (int i = 0; i < valores.size(); ++i) q->bindValue(i, valores[i]);
    if (!q->exec()) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
    return q;
}

std::shared_ptr<rel::Conjunto> TRelatorios::consulta(const QString& nome, const QString& sql, const QVariantList& valores) {
    auto q = abreConsulta(sql, valores);
    return rel::LeConsulta(*q, nome);
}

std::unique_ptr<rel::ModeloRelatorio> TRelatorios::carregaModelo(const QByteArray& xml) {
    auto m = rel::CarregaModelo(xml);
    if (!m->pai.isEmpty()) {
        // Whatever parent the template names, the parent is the MODELO row.
        auto pai = consulta(QStringLiteral("pai"), QStringLiteral("select STREAM from SI_RELATORIOS where MODELO = 1"), {});
        if (pai->tamanho() > 0) {
            try {
                auto mp = rel::CarregaModelo(pai->valor(0, 0).toByteArray());
                m->herdaDe(*mp);
            } catch (const rel::ErroModelo& e) {
                throw rel::ErroModelo(e.linha(), QStringLiteral("modelo pai: ") + e.mensagem());
            }
        }
    }
    return m;
}

bool TRelatorios::AbreRelatorio(const QString& nome) {
    dm_.xSqlAuxiliar(QStringLiteral("CLOSE"));
    if (nome.isEmpty()) return false;
    std::shared_ptr<rel::Conjunto> r;
    try {
        r = consulta(QStringLiteral("modelo"), QStringLiteral("select stream from si_relatorios where nome = ?"), {nome});
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "AbreRelatorio:" << e.mensagem();
        return false;
    }
    if (r->tamanho() == 0) return false;
    try {
        auto m = carregaModelo(r->valor(0, 0).toByteArray());
        modelo_ = std::move(m);
        nome_ = nome;
        variaveis_.clear();
        // Each report starts from its template's page.
        paginaModelo_ = modelo_->pagina;
        paginaExecucao_.reset();
        return true;
    } catch (const rel::ErroModelo& e) {
        MostraErro(QStringLiteral("O modelo de relatório \"%1\" é inválido (linha %2): %3")
                       .arg(nome)
                       .arg(e.linha())
                       .arg(e.mensagem()));
        return false;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
}

QString TRelatorios::fRetornaNomeEmpresaFilial(int vFilial, bool razaosocial) {
    QString r;
    try {
        auto c = consulta(QStringLiteral("Empresa"), kSqlEmpresa, {vFilial, sessao.empresa, vFilial, vFilial});
        if (c->tamanho() > 0)
            r = c->valor(0, razaosocial ? QStringLiteral("RAZAO_SOCIAL_CNPJ") : QStringLiteral("NOME_CPF")).toString();
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "fRetornaNomeEmpresaFilial:" << e.mensagem();
    }
    return r;
}

int TRelatorios::fRetornaIDFilial(const QString& vCod) {
    bool ok = false;
    const int codigo = vCod.trimmed().toInt(&ok);
    if (!ok) return -1;
    ++consultas_;
    const QString r = dm_.xSqlAuxiliar(
        QStringLiteral("select first 1 filiais.id_filial from filiais  where id_empresa = ? and "
                       "((cod_filial = ?) or (cast(? as integer) = -1)) order by filiais.cnpj_cpf"),
        {sessao.empresa, codigo, codigo}, true);
    dm_.xSqlAuxiliar(QStringLiteral("CLOSE"));
    const int id = r.toInt(&ok);
    return ok ? id : -1;
}

void TRelatorios::Variavel(const QString& nome, const QVariant& valor) { variaveis_[nome.toLower()] = {nome, valor}; }

QVariant TRelatorios::Variavel(const QString& nome) const {
    auto it = variaveis_.constFind(nome.toLower());
    if (it != variaveis_.constEnd()) return it->second;
    if (modelo_)
        if (const rel::Variavel* v = modelo_->variavel(nome)) return v->valor;
    return {};
}

void TRelatorios::DefineConjunto(const QString& nome, std::shared_ptr<const rel::Conjunto> dados) {
    conjuntos_[nome.toLower()] = std::move(dados);
}

void TRelatorios::RemoveConjunto(const QString& nome) { conjuntos_.remove(nome.toLower()); }

std::shared_ptr<const rel::Conjunto> TRelatorios::conjuntoHost(const QString& nome) {
    auto it = conjuntos_.constFind(nome.toLower());
    if (it != conjuntos_.constEnd()) return *it;
    const QString k = nome.toLower();
    if (k == QLatin1String("empresa")) {
        const QVariant vf = Variavel(QStringLiteral("pFilial")), ve = Variavel(QStringLiteral("pEmpresa"));
        const int filial = vf.isValid() && !vf.isNull() ? vf.toInt() : sessao.filial;
        const int empresa = ve.isValid() && !ve.isNull() ? ve.toInt() : sessao.empresa;
        auto c = consulta(QStringLiteral("Empresa"), kSqlEmpresa, {filial, empresa, filial, filial});
        // The dataset offers every field but the company-name one.
        auto r = std::make_shared<rel::Conjunto>();
        r->nome = QStringLiteral("Empresa");
        QStringList campos = c->campos;
        const int omitido = c->indice(QStringLiteral("RAZAO_SOCIAL_CNPJ"));
        if (omitido >= 0) campos.removeAt(omitido);
        r->defineCampos(campos);
        for (auto linha : c->linhas) {
            if (omitido >= 0) linha.erase(linha.begin() + omitido);
            r->adiciona(std::move(linha));
        }
        return r;
    }
    if (k == QLatin1String("darfs")) {
        if (idDarfs_ == -1) return consulta(QStringLiteral("Darfs"), QStringLiteral("select * from FI_DARFS"), {});
        return consulta(QStringLiteral("Darfs"), QStringLiteral("select * from FI_DARFS where ID_DARFS = ?"), {idDarfs_});
    }
    return nullptr;
}

bool TRelatorios::PrepareReport(bool limpa, const std::function<bool(int, int)>& progresso) {
    return prepara(limpa, nullptr, progresso);
}

bool TRelatorios::GeraPdf(const QString& arquivo, const std::function<bool(int, int)>& progresso) {
    if (!modelo_) return false;
    rel::EscritorPdf pdf(arquivo, rel::FormataValor(Variavel(QStringLiteral("Titulo1"))));
    rel::SaidaPaginas saida;
    saida.pagina = [&pdf](const rel::DocumentoPreparado& d, int i) { pdf.pagina(d, i); };
    saida.recomeca = [&pdf] { pdf.recomeca(); };
    try {
        prepara(true, &saida, progresso);
    } catch (...) {
        Clear();
        throw;
    }
    // The document holds only the pages' sizes now: nothing to preview.
    Clear();
    pdf.conclui();
    return true;
}

bool TRelatorios::prepara(bool limpa, const rel::SaidaPaginas* saida, const std::function<bool(int, int)>& progresso) {
    if (!modelo_) return false;
    AntesDePreparar();
    if (limpa) {
        doc_.limpa();
        preparacoes_ = 0;
    }
    modelo_->pagina = PaginaAtual();
    rel::Avaliador& av = *avaliador_;
    av.limpaVariaveis();
    av.limpaConjuntos();
    av.agora = QDateTime::currentDateTime();
    for (const auto& v : modelo_->variaveis) av.defineVariavel(v.nome, v.valor);
    for (auto it = variaveis_.constBegin(); it != variaveis_.constEnd(); ++it) {
        // A declared variable keeps the name (and case) the template gave it.
        const rel::Variavel* d = modelo_->variavel(it->first);
        av.defineVariavel(d ? d->nome : it->first, d ? coage(it->second, d->tipo) : it->second);
    }
    if (doc_.titulo.isEmpty()) doc_.titulo = rel::FormataValor(Variavel(QStringLiteral("Titulo1")));

    rel::FontesDados fontes;
    fontes.consulta = [this](const QString& nome, const QString& sql, const QVariantList& valores) -> rel::ConjuntoPtr {
        try {
            return consulta(nome, sql, valores);
        } catch (const ErroBanco& e) {
            // The clerk reads what went wrong; the engine's text is logged.
            throw std::runtime_error(TextoErroBanco(e).toStdString());
        }
    };
    fontes.cursor = [this](const QString& nome, const QString& sql,
                           const QVariantList& valores) -> std::unique_ptr<rel::CursorConjunto> {
        try {
            return std::make_unique<rel::CursorConjunto>(abreConsulta(sql, valores), nome);
        } catch (const ErroBanco& e) {
            throw std::runtime_error(TextoErroBanco(e).toStdString());
        }
    };
    fontes.host = [this](const QString& nome) -> rel::ConjuntoPtr {
        try {
            return conjuntoHost(nome);
        } catch (const ErroBanco& e) {
            throw rel::ErroRelatorio(QStringLiteral("Erro no conjunto %1: %2").arg(nome, e.mensagem()));
        }
    };

    // Every dataset of the run is read in one transaction started read-only
    // through the client library: the engine refuses whatever a template's
    // statement (or a procedure it calls) would write. A run inside its
    // caller's transaction (a form written, printed and deleted in one)
    // reads in that one, which sees the caller's rows, and is undone to a
    // savepoint, the caller's own work kept.
    QSqlDatabase db = dm_.conexao();
    dm_.xSqlAuxiliar(QStringLiteral("CLOSE"));
    // A transaction the driver can begin means the caller has none open;
    // it is ended at once, nothing done in it.
    const bool chamador = !db.transaction();
    if (!chamador) {
        db.rollback();
        try {
            leitura_ = std::make_unique<TransacaoSomenteLeitura>(db);
        } catch (const ErroBanco& e) {
            throw std::runtime_error(TextoErroBanco(e).toStdString());
        }
    }
    bool ponto = false;
    if (chamador) {
        try {
            executar(db, QStringLiteral("SAVEPOINT ZORV_RELATORIO"));
            ponto = true;
        } catch (const ErroBanco& e) {
            qCWarning(lcFolha).noquote() << "Relatório sem ponto de retorno:" << e.mensagem();
        }
    }
    const auto desfaz = [&] {
        leitura_.reset();
        rotinasRecusadas_.reset();
        if (ponto) {
            try {
                executar(db, QStringLiteral("ROLLBACK TO SAVEPOINT ZORV_RELATORIO"));
                executar(db, QStringLiteral("RELEASE SAVEPOINT ZORV_RELATORIO ONLY"));
            } catch (const ErroBanco& e) {
                qCWarning(lcFolha).noquote() << "Relatório: ponto de retorno não desfeito:" << e.mensagem();
            }
        }
    };
    const size_t antes = doc_.paginas.size();
    try {
        rel::MotorLayout motor(*modelo_, av, fontes);
        if (saida) motor.defineSaida(*saida);
        motor.defineProgresso(progresso);
        motor.executa(doc_);
    } catch (...) {
        desfaz();
        doc_.paginas.resize(antes);
        throw;
    }
    desfaz();
    ++preparacoes_;
    return true;
}

void TRelatorios::DefineOrientacao(bool paisagem) {
    rel::Pagina p = paginaModelo_;
    if ((p.largura > p.altura) != paisagem) std::swap(p.largura, p.altura);
    paginaExecucao_ = p;
}

void TRelatorios::Clear() {
    doc_.limpa();
    preparacoes_ = 0;
}

void TRelatorios::ShowPreparedReport() {
    PreparaPadroesPreview();
    if (GanchoPreview) {
        GanchoPreview(*this);
        return;
    }
    TFrmPreview preview(*this, QApplication::activeWindow());
    preview.exec();
}

void TRelatorios::ShowReport() {
    // The progress of a long run, with "Cancelar", where the program's
    // windows are (the tests and the screenshot tool replace the preview).
    std::unique_ptr<QProgressDialog> janela;
    std::function<bool(int, int)> progresso;
    if (!GanchoPreview && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progresso = [&janela](int feitos, int total) {
            if (!janela) {
                janela = std::make_unique<QProgressDialog>(QStringLiteral("Preparando o relatório..."),
                                                           QStringLiteral("&Cancelar"), 0, total,
                                                           QApplication::activeWindow());
                janela->setWindowTitle(QStringLiteral("Relatório"));
                janela->setWindowModality(Qt::WindowModal);
                janela->setMinimumDuration(500);
            }
            janela->setMaximum(total > 0 ? total : 1);
            janela->setValue(feitos < total ? feitos : total);
            janela->setLabelText(QStringLiteral("Preparando o relatório... %1 de %2").arg(feitos).arg(total));
            QApplication::processEvents();
            return !janela->wasCanceled();
        };
    }
    try {
        const bool ok = PrepareReport(true, progresso);
        janela.reset();
        if (!ok) return;
    } catch (const rel::RelatorioCancelado&) {
        return;
    } catch (const rel::ErroRelatorio& e) {
        janela.reset();
        MostraErro(e.mensagem());
        return;
    } catch (const std::exception& e) {
        janela.reset();
        MostraErro(QString::fromUtf8(e.what()));
        return;
    }
    ShowPreparedReport();
}

void TRelatorios::PreparaPadroesPreview() {
    // 1. The PDF's default name: the title as the screens passed it, without
    // accents and with no "/" (a folder separator).
    const QVariant titulo = Variavel(QStringLiteral("Titulo1"));
    const QString textoTitulo = rel::FormataValor(titulo);
    if (!NomeArquivoProposto.trimmed().isEmpty()) {
        NomeArquivoPdf = LimpaNomeArquivo(NomeArquivoProposto).trimmed() + QStringLiteral(".pdf");
        NomeArquivoProposto.clear();
    } else if (!titulo.isValid()) NomeArquivoPdf = QStringLiteral("Lista.pdf");
    else NomeArquivoPdf = TrocaTexto(SemAcentos(textoTitulo), QStringLiteral("/"), QStringLiteral("-")) +
                          QStringLiteral(".pdf");

    // 2. The sender of the logged user.
    try {
        auto c = consulta(QStringLiteral("conta"),
                          QStringLiteral("select FROMMAIL, FROMNAME, LOGIN, PASSWORD, SMTPHOST, SMTPPORT "
                                         "  from SI_CONTAS_EMAIL  where id_usuario = ?"),
                          {sessao.idUsuario});
        if (c->tamanho() > 0) {
            ContaEmail.remetente = c->valor(0, 0).toString();
            ContaEmail.nomeRemetente = c->valor(0, 1).toString();
            ContaEmail.login = c->valor(0, 2).toString();
            ContaEmail.senha = c->valor(0, 3).toString();
            ContaEmail.servidor = c->valor(0, 4).toString();
            const QVariant porta = c->valor(0, 5);
            ContaEmail.porta = porta.isNull() ? 25 : porta.toInt();
            AssuntoEmail = textoTitulo;
            AssuntoEmail.remove(QLatin1Char('\''));
            TextoEmail = QStringLiteral("Segue ") + AssuntoEmail + QStringLiteral(" em anexo.\n\n\nAtenciosamente,\n") +
                         ContaEmail.nomeRemetente;
        }
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Conta de e-mail:" << e.mensagem();
    }

    // 3. The recipients of the working company, each address once.
    EnderecosEmail.clear();
    try {
        auto c = consulta(QStringLiteral("agenda"),
                          QStringLiteral("select EMAIL from SI_AGENDA_EMAIL  where id_empresa = ?"), {sessao.empresa});
        QStringList lista;
        for (int i = 0; i < c->tamanho(); ++i) {
            const QString e = c->valor(i, 0).toString().trimmed();
            if (e.isEmpty()) continue;
            if (lista.contains(e, Qt::CaseInsensitive)) continue;
            lista << e;
            EnderecosEmail += e + QLatin1Char(';');
        }
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Agenda de e-mail:" << e.mensagem();
    }
}

bool TRelatorios::EnviaEmail(const rel::ContaEmail& conta, const QString& para, const QString& assunto,
                             const QString& texto, bool confirmacaoLeitura) {
    const QString pasta = QDir(PastaTemporaria()).filePath(QStringLiteral("zorv_email"));
    QDir().mkpath(pasta);
    QString nome = LimpaNomeArquivo(NomeArquivoPdf).trimmed();
    if (nome.isEmpty() || nome == QLatin1String(".pdf")) nome = QStringLiteral("Relatorio.pdf");
    const QString arquivo = QDir(pasta).filePath(nome);
    try {
        // Exported to a temporary name, then moved to the wanted one.
        const QString temporario = arquivo + QStringLiteral(".tmp");
        rel::ExportaPdf(doc_, temporario);
        QFile::remove(arquivo);
        if (!QFile::rename(temporario, arquivo))
            throw rel::ErroExportacao(QStringLiteral("Não foi possível criar o anexo \"%1\".").arg(arquivo));
        rel::MensagemEmail m;
        m.destinatarios = rel::SeparaEnderecos(para);
        m.assunto = assunto;
        m.texto = texto;
        m.confirmacaoLeitura = confirmacaoLeitura;
        m.anexos.push_back({arquivo, nome});
        rel::EnviaEmail(conta, m);
        // One row of the e-mail log per message sent; the message has gone
        // even when the row cannot be written.
        try {
            executar(dm_.conexao(),
                     QStringLiteral("insert into SI_LOG_EMAIL (ID_LOG_EMAIL, SISTEMA, ID_USUARIO, ID_EMPRESA, ID_FILIAL, "
                                    "DATA, HORA, DESTINATARIOS, ASSUNTO, ANEXO) values (gen_id(GEN_SI_LOG_EMAIL, 1), "
                                    "?, ?, ?, ?, current_date, current_time, ?, ?, ?)"),
                     {kCodigoSistema, sessao.idUsuario, sessao.empresa > 0 ? QVariant(sessao.empresa) : QVariant(),
                      sessao.filial,
                      m.destinatarios.join(QStringLiteral("; ")).left(1000),
                      assunto.left(200), nome.left(200)});
        } catch (const ErroBanco& e) {
            qCWarning(lcFolha).noquote() << "Log de e-mail:" << e.mensagem();
        }
    } catch (const rel::ErroEmail& e) {
        MostraErro(e.mensagem());
        return false;
    } catch (const rel::ErroExportacao& e) {
        MostraErro(e.mensagem());
        return false;
    }
    MostraInformacao(QStringLiteral("Relatório enviado via email."));
    return true;
}

// ---------------------------------------------------------------------------

TFrmRelFolha::TFrmRelFolha(TDmConexaoSql& dm) : TRelatorios(dm) {}

void TFrmRelFolha::CarregaFuncionarios(const QDate& data, int tipoFiltro, bool semPreliminares) {
    funcionarios_.Carrega(dm().conexao(), sessao.filial, data, tipoFiltro, semPreliminares);
}

void TFrmRelFolha::AntesDePreparar() {
    // The footer names the maker, whatever the screen passed.
    Variavel(QStringLiteral("Rodape"), kRodape);
}

// ---------------------------------------------------------------------------

LoteSelecao::LoteSelecao(TDmConexaoSql& dm, const ModeloFuncionarios& lista, bool comIdTemp) : dm_(dm) {
    id_ = NovoLoteSelecao(dm_.conexao());
    if (comIdTemp) idTemp_ = dm_.GeraCodigo(QStringLiteral("Gen_Id_Temp"));
    const std::vector<int> ids = lista.Selecionados();
    if (ids.empty()) return;
    emTransacao(dm_.conexao(), [&] { quantidade_ = GravaLoteSelecao(dm_.conexao(), id_, ids); });
}

LoteSelecao::~LoteSelecao() {
    ApagaLoteSelecaoSemErro(dm_.conexao(), id_);
    try {
        for (const auto& [tabela, coluna, valor] : limpezas_)
            executar(dm_.conexao(), QStringLiteral("delete from %1 where %2 = ?").arg(tabela, coluna), QVariantList{valor});
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Lote de seleção:" << e.mensagem();
    }
}

bool LoteSelecao::Confere() const {
    if (quantidade_ > 0) return true;
    // A plain box, titled with the program's title.
    Mensagem(IconeMensagem::Informacao, QStringLiteral("Folha Corvanta"), QStringLiteral("Não há funcionários selecionados."));
    return false;
}

void LoteSelecao::LimpaAoFinal(const QString& tabela, const QString& coluna, int valor) {
    if (!identificadorValido(tabela) || !identificadorValido(coluna))
        throw ErroBanco(QStringLiteral("Nome inválido para uso em SQL: \"%1.%2\".").arg(tabela, coluna));
    limpezas_.emplace_back(tabela, coluna, valor);
}

// ---------------------------------------------------------------------------

ExecucaoMultipla::ExecucaoMultipla(TRelatorios& host) : host_(host) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

ExecucaoMultipla::~ExecucaoMultipla() {
    // a name meant for this run's preview goes with it, shown or not
    host_.NomeArquivoProposto.clear();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
}

bool ExecucaoMultipla::Documento(const QString& nome, const std::function<void(TRelatorios&)>& variaveis) {
    if (parada_) return false;
    if (!host_.AbreRelatorio(nome)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        prepare_ = false;
        parada_ = true;
        return false;
    }
    try {
        if (variaveis) variaveis(host_);
        if (host_.PrepareReport(prepare_)) prepare_ = false;
    } catch (const rel::ErroRelatorio& e) {
        if (prepare_) MostraErro(e.mensagem());
        parada_ = true;
        return false;
    } catch (const std::exception& e) {
        if (prepare_) MostraErro(QString::fromUtf8(e.what()));
        parada_ = true;
        return false;
    }
    return true;
}

void ExecucaoMultipla::Finaliza() {
    if (parada_) return;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    if (!prepare_) host_.ShowPreparedReport();
    else MostraAtencao(QStringLiteral("Nenhum relatório para imprimir."));
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setOverrideCursor(Qt::WaitCursor);
}

// ---------------------------------------------------------------------------

namespace {

class ServicosRelatoriosZorv : public ServicosRelatorios {
public:
    void Inicia(TDmConexaoSql& dm) override {
        Finaliza();
        rel::CarregaFontes();
        relatorios_ = std::make_unique<TRelatorios>(dm);
        Relatorios = relatorios_.get();
        folha_ = std::make_unique<TFrmRelFolha>(dm);
        FrmRelFolha = folha_.get();
    }
    void DefineSessao(const Sessao& s) override {
        sessao_ = s;
        if (relatorios_) relatorios_->sessao = s;
        if (folha_) folha_->sessao = s;
    }
    Sessao SessaoAtual() const override { return sessao_; }
    void Finaliza() override {
        FrmRelFolha = nullptr;
        folha_.reset();
        Relatorios = nullptr;
        relatorios_.reset();
    }
    bool AbreRelatorio(const QString& nome) override { return FrmRelFolha && FrmRelFolha->AbreRelatorio(nome); }
    int fRetornaIDFilial(const QString& codigo) override { return Relatorios ? Relatorios->fRetornaIDFilial(codigo) : -1; }
    ~ServicosRelatoriosZorv() override { Finaliza(); }

private:
    std::unique_ptr<TRelatorios> relatorios_;
    std::unique_ptr<TFrmRelFolha> folha_;
    Sessao sessao_;
};

}  // namespace

void InstalaRelatorios() { InstalaServicosRelatorios(std::make_unique<ServicosRelatoriosZorv>()); }

}  // namespace zorv
