#include "pendencias_esocial.h"

#include "banco.h"
#include "configuracao_envio.h"
#include "excecoes.h"
#include "moeda.h"
#include "pastas.h"

#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <exception>
#include <vector>

namespace zorv::esocial {

namespace {

const QDate kInicioLeitura(2018, 7, 1);
const QDate kMenorData(1900, 1, 1);

// Firebird's floating-point types (the low bit marks a nullable column).
constexpr int kSqlDouble = 480;
constexpr int kSqlFloat = 482;
constexpr int kSqlDFloat = 530;

const QString kSqlEmpresas = QStringLiteral(
    "select e.id_empresa, e.cod_emp||' - '||e.nome as nome, e.esocial_data_inicial, e.nome emp_nome, "
    "case when coalesce(e.esocial_carga_inicial, 0) = 0 then 'Não enviada' else 'Enviada' end as carga_inicial, "
    "e.esocial_ambiente, f.cnpj_cpf, f.id_filial "
    "from empresas e left join filiais f on f.id_filial = e.id_empresa_matriz "
    "where (coalesce(e.emp_ativa_folha, 0) = 1) and (:pEmp = -1 or e.id_empresa = :pEmp) "
    "and coalesce(e.emp_ativa_esocial, 0) = :pAtiva "
    "order by e.nome");

// The tables with mandatory columns, by name.
const QString kSqlTabelas = QStringLiteral(
    "select distinct let.tabela, let.campo_key, let.campo_id from log_es_campos lec "
    "inner join log_es_tabelas let on let.id_log_es_tabelas = lec.id_log_es_tabelas "
    "where lec.obrigatorio = 1 order by 1, 2, 3");

const QString kSqlRegras = QStringLiteral(
    "select lec.local, lec.nome_usuario, lec.campo, lec.validacao from log_es_campos lec "
    "inner join log_es_tabelas let on let.id_log_es_tabelas = lec.id_log_es_tabelas "
    "where lec.obrigatorio = 1 and let.tabela = :pTabela order by lec.id_log_es_campos");

// Department, function and schedule of an employee at a date.
const QString kSqlHistoricos = QStringLiteral(
    "select (select count(out_id_f_departamento) from fo_sel_departamento(:pFun, :pDat)) as vdep, "
    "(select count(out_id_f_funcao) from fo_sel_funcao(:pFun, :pDat)) as vfun, "
    "(select count(out_id_f_horario_grade) from fo_sel_horario_grade(:pFun, :pDat)) as vhor "
    "from fo_funcionarios where id_empresa = :pEmp and id_funcionario = :pFun");

const QString kAtivos = QStringLiteral(" fo_funcionarios_ativos_emp(:pEmp, :pHoje, 0, 1) ativ");

std::optional<Moeda> numero(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return Moeda::deTexto(t.toStdString(), Moeda::kCasas);
}

// The value as the "=" rules compare it: "4", "12", "0.5".
QString textoNumero(const QVariant& v, TipoCampoPendencia tipo) {
    if (tipo == TipoCampoPendencia::Inteiro) return QString::number(v.toLongLong());
    const std::optional<Moeda> m = numero(v);
    if (!m) return v.toString().trimmed();
    QString t = QString::fromStdString(m->texto(Moeda::kCasas));
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

// The number of a ">=n" or ">n" rule: up to ten characters, 0 when unreadable.
Moeda limite(const QString& regra, int inicio) {
    return Moeda::deTexto(regra.mid(inicio, 10).trimmed().toStdString(), Moeda::kCasas).value_or(Moeda());
}

void exigeIdentificador(const QString& nome, const QString& tabela) {
    if (!identificadorValido(nome))
        throw ErroBanco(QStringLiteral("Nome inválido nas regras de pendências do e-Social (tabela %1): \"%2\"")
                            .arg(tabela, nome));
}

}  // namespace

QList<EmpresaPendencia> CarregarEmpresasPendencia(QSqlDatabase db, int empresa, bool esocialSelecionado) {
    QList<EmpresaPendencia> r;
    QSqlQuery q = executar(db, kSqlEmpresas,
                           QVariantMap{{QStringLiteral("pEmp"), empresa},
                                       {QStringLiteral("pAtiva"), esocialSelecionado ? 1 : 0}});
    while (proximaLinha(q)) {
        EmpresaPendencia e;
        e.id = q.value(0).toInt();
        e.nome = q.value(1).toString();
        e.dataInicial = q.value(2).toDate();
        e.empNome = q.value(3).toString();
        e.cargaInicial = q.value(4).toString().trimmed();
        e.ambiente = q.value(5).toInt();
        e.cnpjMatriz = q.value(6).toString();
        e.idFilial = q.value(7).toInt();
        r << e;
    }
    return r;
}

TipoCampoPendencia TipoCampo(const QSqlField& campo) {
    switch (campo.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        return TipoCampoPendencia::Inteiro;
    case QMetaType::Double: {
        const int tipo = campo.typeID() & ~1;
        const bool flutuante = tipo == kSqlDouble || tipo == kSqlFloat || tipo == kSqlDFloat;
        return flutuante ? TipoCampoPendencia::Outro : TipoCampoPendencia::Decimal;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return TipoCampoPendencia::Texto;
    case QMetaType::QDate:
        return TipoCampoPendencia::Data;
    default:
        return TipoCampoPendencia::Outro;
    }
}

bool CampoMarca(const QString& validacao) { return validacao.toUpper().contains(QStringLiteral("MARCA")); }

QStringList ValoresAceitos(const QString& validacao) {
    const QString regra = validacao.trimmed();
    if (!regra.startsWith(QLatin1Char('=')) || regra.startsWith(QStringLiteral("=>"))) return {};
    const QString lista = regra.mid(1).section(QLatin1Char(' '), 0, 0);
    QStringList r;
    for (const QString& v : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) r << v.trimmed().toUpper();
    return r;
}

bool CampoFalha(const QVariant& valor, TipoCampoPendencia tipo, const QString& validacao) {
    const QString regra = validacao.trimmed();
    const bool nuloPode = regra.toUpper().contains(QStringLiteral("NULO"));
    // An unticked check box may be stored empty: it says "no" all the same.
    if (valor.isNull() && CampoMarca(regra)) return CampoFalha(QVariant(0), TipoCampoPendencia::Inteiro, regra);
    if (valor.isNull()) return !nuloPode;
    switch (tipo) {
    case TipoCampoPendencia::Inteiro:
    case TipoCampoPendencia::Decimal: {
        const Moeda v = numero(valor).value_or(Moeda());
        if (regra.startsWith(QLatin1Char('='))) return !regra.contains(textoNumero(valor, tipo));
        if (regra.startsWith(QStringLiteral(">="))) return limite(regra, 2) > v;
        if (regra.startsWith(QLatin1Char('>'))) return limite(regra, 1) >= v;
        return v.zero() && !nuloPode;
    }
    case TipoCampoPendencia::Texto: {
        const QString texto = valor.toString().trimmed();
        if (texto.isEmpty()) return !nuloPode;
        // "=S,N": the codes the event accepts, one of them exactly.
        const QStringList aceitos = ValoresAceitos(regra);
        return !aceitos.isEmpty() && !aceitos.contains(texto.toUpper());
    }
    case TipoCampoPendencia::Data:
        return valor.toDate() < kMenorData;
    case TipoCampoPendencia::Outro:
        return false;
    }
    return false;
}

std::optional<RegraCampo> LeRegraCampo(QSqlDatabase db, const QString& tabela, const QString& coluna) {
    QSqlQuery q = executar(db,
                           QStringLiteral("select first 1 c.local, c.nome_usuario, c.validacao, c.obrigatorio "
                                          "from log_es_campos c "
                                          "join log_es_tabelas t on t.id_log_es_tabelas = c.id_log_es_tabelas "
                                          "where t.tabela = :tabela and c.campo = :campo"),
                           QVariantMap{{QStringLiteral("tabela"), tabela.toUpper()},
                                       {QStringLiteral("campo"), coluna.toUpper()}});
    if (!q.next()) return std::nullopt;
    return RegraCampo{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                      q.value(2).toString().trimmed(), q.value(3).toInt() == 1};
}

QString NomeTabela(const QString& tabela) {
    static const QHash<QString, QString> nomes{
        {QStringLiteral("EMPRESAS"), QStringLiteral("Empresas")},
        {QStringLiteral("FILIAIS"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("FO_RESP_ARQUIVOS"), QStringLiteral("Responsável e-Social")},
        {QStringLiteral("FO_LOTACAO_TRIBUTARIA"), QStringLiteral("Lotação tributária")},
        {QStringLiteral("FO_EVENTOS"), QStringLiteral("Eventos")},
        {QStringLiteral("FO_FUNCOES"), QStringLiteral("Funções")},
        {QStringLiteral("FO_HORARIO"), QStringLiteral("Horário")},
        {QStringLiteral("FO_SINDICATOS"), QStringLiteral("Sindicato")},
        {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("Funcionários")},
        {QStringLiteral("FO_FUNCIONARIOS_DEP"), QStringLiteral("Funcionários/Dependente")},
        {QStringLiteral("FO_FUNCIONARIOS_AFAST"), QStringLiteral("Funcionários/Afastamento")},
    };
    return nomes.value(tabela.toUpper(), tabela);
}

QString MontarConsulta(const TabelaPendencia& t, const QString& campos) {
    QString lista = campos;
    const QString separador = QStringLiteral(", ");
    if (!t.campoKey.isEmpty() && !lista.contains(t.campoKey.toUpper())) lista = t.campoKey + separador + lista;
    if (!t.campoId.isEmpty() && !lista.contains(t.campoId.toUpper())) lista = t.campoId + separador + lista;

    const QString tabela = t.tabela.toUpper();
    QString select = QStringLiteral("select ") + lista;
    QString from = QStringLiteral(" from ") + t.tabela;
    QString where = QStringLiteral(" where id_empresa = :pEmp");
    QString order = QStringLiteral(" order by ") + t.campoId;

    if (tabela == QLatin1String("FILIAIS")) {
        where += QStringLiteral(" and coalesce(ativa, 0) = 1");
    } else if (tabela == QLatin1String("FO_RESP_ARQUIVOS")) {
        where = QStringLiteral(
            " where esocial = 1 and id_fo_resp_arquivos = "
            "(select first 1 id_responsavel_esocial from empresas where id_empresa = :pEmp)");
    } else if (tabela == QLatin1String("FO_LOTACAO_TRIBUTARIA")) {
        select = QStringLiteral(
            "select distinct fo_lotacao_tributaria.id_lotacao_tributaria, descricao, tipo_lotacao, cod_fpas, "
            "fo_lotacao_tributaria.cod_terceiros");
        from += QStringLiteral(
                    " inner join fo_departamentos fdp on fdp.id_lotacao_tributaria = "
                    "fo_lotacao_tributaria.id_lotacao_tributaria inner join") +
                kAtivos +
                QStringLiteral(
                    " on 1 = 1 inner join fo_f_departamento fdpfu on fdpfu.id_departamento = fdp.id_departamentos "
                    "and fdpfu.id_funcionario = ativ.out_id_funcionario");
        where = QStringLiteral(" where fo_lotacao_tributaria.id_empresa = :pEmp");
        order = QStringLiteral(" order by 1");
    } else if (tabela == QLatin1String("FO_EVENTOS")) {
        where += QStringLiteral(
            " and ((tipo in ('C', 'D')) or (coalesce(cod_nat_rubrica, -1) <> 0))"
            " and exists(select 1 from fo_eventos_calculados c where c.id_fo_eventos = fo_eventos.id_fo_eventos "
            "and c.data >= date '2018-04-01')");
    } else if (tabela == QLatin1String("FO_FUNCOES")) {
        select = QStringLiteral("select distinct fo_funcoes.carcod, fo_funcoes.carnom, fo_funcoes.carcbo");
        from += QStringLiteral(" inner join") + kAtivos +
                QStringLiteral(
                    " on 1 = 1 inner join fo_f_funcao fnc on fnc.carcod = fo_funcoes.carcod "
                    "and fnc.id_funcionario = ativ.out_id_funcionario");
        where = QStringLiteral(" where fo_funcoes.id_empresa = :pEmp");
        order = QStringLiteral(" order by fo_funcoes.carcod");
    } else if (tabela == QLatin1String("FO_HORARIO")) {
        select = QStringLiteral("select distinct fo_horario.id_fo_horario, entrada, saida, duracao");
        from += QStringLiteral(" inner join fo_horario_dias fdia on fdia.id_fo_horario = fo_horario.id_fo_horario "
                               "inner join") +
                kAtivos +
                QStringLiteral(
                    " on 1 = 1 inner join fo_f_horario_grade fnc on fnc.id_horario_grade = fdia.id_fo_horario_grade "
                    "and fnc.id_funcionario = ativ.out_id_funcionario");
        where = QStringLiteral(" where fo_horario.id_empresa = :pEmp");
        order = QStringLiteral(" order by 1");
    } else if (tabela == QLatin1String("FO_SINDICATOS")) {
        select = QStringLiteral("select distinct sincod, sinnom, sindis, sincgc");
        from += QStringLiteral(" inner join") + kAtivos +
                QStringLiteral(" on 1 = 1 inner join fo_funcionarios f on f.id_funcionario = ativ.out_id_funcionario");
        where = QStringLiteral(" where fo_sindicatos.sincod = f.funsin");
    } else if (tabela == QLatin1String("FO_FUNCIONARIOS")) {
        from = QStringLiteral(" from") + kAtivos +
               QStringLiteral(" inner join fo_funcionarios ffun on ffun.id_funcionario = ativ.out_id_funcionario");
        where = QStringLiteral(
            " where ffun.id_empresa = :pEmp and (coalesce(ffun.esocial_preliminar, 0) = 0)"
            " and (ffun.funcat in (101, 102, 103, 104, 105, 106, 111, 301, 302, 303, 306, 307, 309))");
    } else if (tabela == QLatin1String("FO_FUNCIONARIOS_DEP")) {
        from += QStringLiteral(" inner join") + kAtivos + QStringLiteral(" on 1 = 1");
        where = QStringLiteral(" where id_funcionario = ativ.out_id_funcionario");
    } else if (tabela == QLatin1String("FO_FUNCIONARIOS_AFAST")) {
        where = QStringLiteral(
            " where exists(select 1 from fo_funcionarios f "
            "where f.id_funcionario = fo_funcionarios_afast.id_funcionario and f.id_empresa = :pEmp)"
            " and fo_funcionarios_afast.afaini >= :pDesde");
    }
    return select + from + where + order;
}

AnalisePendencias::AnalisePendencias(QSqlDatabase db)
    : pastaSchemas(PastaSchemasPadrao()), origemSchemas(PastaSchemasPrograma()), db_(db) {}

void AnalisePendencias::garanteSchemas() {
    if (QDir(QString::fromStdString(pastaSchemas)).exists()) return;
    // From the copy beside the program only: no network and no box, so the
    // send pass's thread runs it as well as the screen.
    PreencherPastaSchemas(pastaSchemas, origemSchemas);
}

ResultadoPendencias AnalisePendencias::Analisar(const QList<EmpresaPendencia>& empresas, bool soSelecionadas) {
    r_ = {};
    funcionarios_.clear();
    empresasComFalha_ = 0;
    if (empresas.isEmpty()) return r_;
    informa(kAguardeAnalisando);
    try {
        garanteSchemas();
        for (const EmpresaPendencia& e : empresas)
            if (e.selecionado || !soSelecionadas) analisarEmpresa(e);
    } catch (const ErroBanco& e) {
        r_.completa = false;
        r_.motivo = e.mensagem();
    } catch (const std::exception& e) {
        r_.completa = false;
        r_.motivo = QString::fromUtf8(e.what());
    }
    return r_;
}

void AnalisePendencias::analisarEmpresa(const EmpresaPendencia& empresa) {
    falhouNaEmpresa_ = false;
    QList<TabelaPendencia> tabelas;
    QSqlQuery q = executar(db_, kSqlTabelas);
    while (proximaLinha(q)) {
        const QString nome = q.value(0).toString().trimmed().toUpper();
        // A table is analysed once, with the first key and code that come for it.
        if (!tabelas.isEmpty() && tabelas.back().tabela == nome) continue;
        tabelas << TabelaPendencia{nome, q.value(1).toString().trimmed().toUpper(),
                                   q.value(2).toString().trimmed().toUpper()};
    }
    for (const TabelaPendencia& t : tabelas) {
        analisarTabela(empresa, t);
        // The invisible run stops at the first table with issues.
        if (externo && !r_.linhas.isEmpty()) break;
    }
}

void AnalisePendencias::analisarTabela(const EmpresaPendencia& empresa, const TabelaPendencia& t) {
    exigeIdentificador(t.tabela, t.tabela);
    if (!t.campoKey.isEmpty()) exigeIdentificador(t.campoKey, t.tabela);
    if (!t.campoId.isEmpty()) exigeIdentificador(t.campoId, t.tabela);
    const QString nomeTabela = NomeTabela(t.tabela);
    informa(kAguardeAnalisando + nomeTabela);

    QHash<QString, Regra> regras;
    QStringList campos;
    QSqlQuery qr = executar(db_, kSqlRegras, QVariantMap{{QStringLiteral("pTabela"), t.tabela}});
    while (proximaLinha(qr)) {
        Regra r{qr.value(0).toString(), qr.value(1).toString(), qr.value(2).toString().trimmed().toUpper(),
                qr.value(3).toString()};
        exigeIdentificador(r.campo, t.tabela);
        if (!regras.contains(r.campo)) campos << r.campo;
        regras.insert(r.campo, r);
    }
    if (campos.isEmpty()) return;

    const QString sql = MontarConsulta(t, campos.join(QStringLiteral(", ")));
    QVariantMap valores{{QStringLiteral("pEmp"), empresa.id}};
    const QDate hoje = this->hoje ? this->hoje() : QDate::currentDate();
    if (sql.contains(QStringLiteral(":pHoje"))) valores.insert(QStringLiteral("pHoje"), hoje);
    if (sql.contains(QStringLiteral(":pDesde"))) valores.insert(QStringLiteral("pDesde"), hoje.addDays(-180));
    QSqlQuery q = executar(db_, sql, valores);

    // Each column's kind and rule, read once for the whole query.
    const QSqlRecord registro = q.record();
    const int colunas = registro.count();
    std::vector<TipoCampoPendencia> tipos(static_cast<size_t>(colunas));
    std::vector<const Regra*> regraDe(size_t(colunas), nullptr);
    for (int i = 0; i < colunas; ++i) {
        tipos[size_t(i)] = TipoCampo(registro.field(i));
        const auto it = regras.constFind(registro.fieldName(i).toUpper());
        if (it != regras.constEnd()) regraDe[size_t(i)] = &it.value();
    }
    const int colunaKey = t.campoKey.isEmpty() ? -1 : registro.indexOf(t.campoKey);
    const int colunaId = registro.indexOf(t.campoId);

    const bool funcionarios = t.tabela == QLatin1String("FO_FUNCIONARIOS");
    // The employee's own records name him, never his internal key.
    const bool doFuncionario = funcionarios || t.tabela == QLatin1String("FO_FUNCIONARIOS_DEP") ||
                               t.tabela == QLatin1String("FO_FUNCIONARIOS_AFAST");
    std::optional<QSqlQuery> historicos;
    QDate dataHistoricos;
    if (funcionarios) {
        historicos.emplace(db_);
        if (!historicos->prepare(kSqlHistoricos)) throw ErroBanco(historicos->lastError().text());
        dataHistoricos = empresa.dataInicial.isValid() && empresa.dataInicial >= kInicioLeitura
                             ? empresa.dataInicial
                             : kInicioLeitura;
    }

    while (proximaLinha(q)) {
        const QVariant chave = colunaKey >= 0 ? q.value(colunaKey) : QVariant();
        const QString codigo = colunaId >= 0 ? q.value(colunaId).toString().trimmed() : QString();
        if (aoAnalisar)
            informa(kAguardeAnalisando + nomeTabela + QStringLiteral("(") + chave.toString() + QStringLiteral(")"));
        for (int i = 0; i < colunas; ++i) {
            const Regra* regra = regraDe[size_t(i)];
            if (!CampoFalha(q.value(i), tipos[size_t(i)], regra ? regra->validacao : QString())) continue;
            // The company counts once, at its first failing column.
            if (!falhouNaEmpresa_) {
                falhouNaEmpresa_ = true;
                ++empresasComFalha_;
            }
            if (regra && colunaKey >= 0)
                incluir(empresa, regra->local,
                        (doFuncionario ? identificaFuncionario(chave.toInt()) + QStringLiteral(": ")
                                       : QStringLiteral("(") + codigo + QStringLiteral(") ")) +
                            regra->nomeUsuario,
                        t.tabela, chave.toInt(), regra->campo);
        }
        if (funcionarios) {
            const int funcionario = chave.toInt();
            historicos->bindValue(QStringLiteral(":pFun"), funcionario);
            historicos->bindValue(QStringLiteral(":pDat"), dataHistoricos);
            historicos->bindValue(QStringLiteral(":pEmp"), empresa.id);
            if (!historicos->exec()) throw ErroBanco(historicos->lastError().text());
            if (!proximaLinha(*historicos)) continue;
            const QString id = identificaFuncionario(funcionario) + QStringLiteral(": ");
            const int dep = historicos->value(0).toInt(), fun = historicos->value(1).toInt(),
                      hor = historicos->value(2).toInt();
            historicos->finish();
            const auto falta = [&](const QString& oque) {
                incluir(empresa, kLocalCadastroFuncionario, id + oque, t.tabela, funcionario);
            };
            if (dep == 0) falta(QStringLiteral("Departamento"));
            if (fun == 0) falta(QStringLiteral("Função"));
            if (hor == 0) falta(QStringLiteral("Turno/Horário"));
        }
    }
}

QString AnalisePendencias::identificaFuncionario(int id) {
    const auto achado = funcionarios_.constFind(id);
    if (achado != funcionarios_.constEnd()) return *achado;
    QSqlQuery q = executar(db_, QStringLiteral("select FUNMAT, FUNNOM from FO_FUNCIONARIOS where ID_FUNCIONARIO = ?"), {id});
    QString texto;
    if (q.next()) {
        const QString matricula = q.value(0).toString().trimmed();
        const QString nome = q.value(1).toString().trimmed();
        texto = matricula.isEmpty() ? nome + QStringLiteral(" (sem matrícula)")
                                    : QStringLiteral("Matrícula ") + matricula + QStringLiteral(" - ") + nome;
    } else {
        texto = QStringLiteral("Funcionário não encontrado");
    }
    funcionarios_.insert(id, texto);
    return texto;
}

void AnalisePendencias::incluir(const EmpresaPendencia& empresa, const QString& local, const QString& mensagem,
                                const QString& tabela, int id, const QString& campo) {
    LinhaPendencia l;
    l.ordem = int(r_.linhas.size()) + 1;
    l.Empresa = empresa.nome;
    l.Local = QStringLiteral(" ") + local;
    l.Descricao = QStringLiteral(" ") + mensagem;
    l.tabela = tabela;
    l.id = id;
    l.Cor = empresasComFalha_ % 2 == 1 ? 1 : 0;
    l.idEmpresa = empresa.id;
    l.campo = campo;
    r_.linhas << l;
}

QString ResumoPendencias(const QList<LinhaPendencia>& linhas) {
    if (linhas.isEmpty()) return {};
    const LinhaPendencia& l = linhas.first();
    QString texto = QStringLiteral("Cadastro incompleto para o e-Social: ") + l.Local.trimmed() +
                    QStringLiteral(": ") + l.Descricao.trimmed();
    if (const qsizetype mais = linhas.size() - 1; mais > 0)
        texto += mais == 1 ? QStringLiteral(" (e mais 1 pendência)")
                           : QStringLiteral(" (e mais %1 pendências)").arg(mais);
    return texto + QStringLiteral(". Corrija o cadastro (botão Pendências) e baixe este registro para enviar a empresa.");
}

std::optional<QString> StatusPendenciasEnvio(AnalisePendencias& analise, int empresa, QString* motivo) {
    analise.externo = true;
    ResultadoPendencias r;
    try {
        const QList<EmpresaPendencia> empresas = CarregarEmpresasPendencia(analise.banco(), empresa, true);
        if (empresas.isEmpty()) {
            // Switched off since the pass read it: nothing was checked.
            r.completa = false;
            r.motivo = QStringLiteral("a empresa não está ativa na folha e no e-Social.");
        } else {
            r = analise.Analisar(empresas, false);
        }
    } catch (const ErroBanco& e) {
        r.completa = false;
        r.motivo = e.mensagem();
    }
    if (!r.completa) {
        LogESocial(empresa, QStringLiteral("pendências"),
                   QStringLiteral("Verificação de pendências incompleta; a empresa fica para a próxima passagem: ") +
                       r.motivo);
        return std::nullopt;
    }
    if (r.linhas.isEmpty()) return QStringLiteral("OK");
    if (motivo) *motivo = ResumoPendencias(r.linhas);
    return QStringLiteral("ER");
}

}  // namespace zorv::esocial
