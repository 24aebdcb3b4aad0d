#include "importacao_funcionarios.h"

#include "banco.h"
#include "mascaras.h"
#include "sql_registro.h"
#include "rotinas.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace zorv::mudalor {

namespace {

const QString kFalhaFuncionario = QStringLiteral(" - Erro ao importar Funcionário!");
const QString kFalhaSalario = QStringLiteral(" - Erro ao importar Salário!");
const QString kFalhaDepartamentos = QStringLiteral(" - Erro ao importar Departamentos!");
const QString kFalhaFuncoes = QStringLiteral(" - Erro ao importar Funções!");
const QString kFalhaDependentes = QStringLiteral(" - Erro ao importar Dependentes!");
const QString kFalhaHorarios = QStringLiteral(" - Erro ao importar Horarios!");
const QString kFalhaMovimento = QStringLiteral(" - Erro ao importar Movimento de Rubricas!");

// The workers whose latest contract (by admission date) belongs to the
// establishment, with that contract's data. The one-row tables joined here
// may hold more than one row for a worker; the repeated worker rows are
// passed over when read.
const QString kSqlFuncionarios = QStringLiteral(
    "SELECT T.ID, T.NOMETRAB, T.SEXO, T.PAISNACION, T.RACACOR, T.NOMEMAE, T.NOMEPAI, T.SERIECPTS, T.NRCPTS, "
    "T.UFCPTS, T.CPFTRAB, T.NRRG, T.ORGEMISRG, T.DTEXPEDRG, T.NISTRAB, T.DTNASCTO, T.MUNICIPIO, T.TRABEST_NRRNE, "
    "T.TRABEST_ORGAOEMISSOR, T.TRABEST_DTEXPEDICAO, T.TRABEST_DTCHEGADA, T.CONTATO_FONEPRINCIPAL, T.CONTCORR,\n"
    " E.DESCLOGRADOURO, E.CEP, E.BAIRRO, E.TPLOGRADOURO, E.NRLOGRADOURO, E.COMPLEMENTO, E.COD_MUNICIPIO,\n"
    " D.ID AS DEFICIENTE, G.GRAUINSTRUCAO, C.NRCNH, A.CODAGENC, A.CODBANC, EC.TIPOESTDCV,\n"
    " F.MATRIC, F.FUNVEM, F.CODVCRAIZ, F.QTDEXP, F.QTDPRO, F.ID AS IDFUNC, F.DTADM, F.CODCATEG,\n"
    " (SELECT FIRST 1 S.TPSAL FROM RH_FUNC_SALARIO S WHERE S.IDFUNC = F.ID ORDER BY S.ID) AS TPSAL\n"
    " FROM RH_TRAB T\n"
    " JOIN RH_FUNC F ON F.ID = (SELECT FIRST 1 X.ID FROM RH_FUNC X WHERE X.TRAB = T.ID ORDER BY X.DTADM DESC, X.ID DESC)\n"
    " LEFT JOIN RH_END_TRAB E ON E.IDTRAB = T.ID\n"
    " LEFT JOIN RH_DEFICIENTE D ON D.IDTRAB = T.ID\n"
    " LEFT JOIN RH_GRAUINS G ON G.IDTRAB = T.ID\n"
    " LEFT JOIN RH_CNH C ON C.IDTRAB = T.ID\n"
    " LEFT JOIN RH_AGENCIA A ON A.ID = T.AGENCIABANC\n"
    " LEFT JOIN RH_ESTDCIVIL EC ON EC.IDTRAB = T.ID\n"
    " WHERE F.IDESTAB = ?\n"
    " ORDER BY T.ID");


QVariant ouNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// An integer column: its value, or nothing when empty or not a number.
std::optional<int> inteiro(const QSqlRecord& r, const char* coluna) {
    const QVariant v = r.value(QLatin1String(coluna));
    if (v.isNull()) return std::nullopt;
    return InteiroDe(v.toString().trimmed());
}

// A NUMERIC column bound as an amount at two places (0 when empty).
QVariant moeda(const QSqlRecord& r, const char* coluna) {
    const QString t = texto(r, coluna);
    Moeda m;
    if (!t.isEmpty()) {
        auto lido = Moeda::deTexto(t.toStdString(), 2, Arredondamento::MeioAcima);
        if (!lido) throw ErroBanco(QStringLiteral("Valor numérico inválido em %1: %2").arg(QLatin1String(coluna), t));
        m = *lido;
    }
    return valorParametro(m, 2);
}

// Digits laid into a mask, or nothing when there is no digit.
QVariant mascarado(const QString& t, const QString& mascara) {
    const QString d = SomenteNumeros(t);
    return d.isEmpty() ? QVariant() : QVariant(AplicaMascara(d, mascara));
}

bool dataValida(const QVariant& v) {
    const QDate d = v.toDate();
    return !v.isNull() && d.isValid() && d > QDate(1899, 12, 30);
}

// An empty date, time or text read from the staging database is bound as
// null (the driver would write an empty date as 17 November 1858).
QVariant semValorVazio(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().isValid() ? v : QVariant();
    case QMetaType::QTime: return v.toTime().isValid() ? v : QVariant();
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? v : QVariant();
    case QMetaType::QString: return v.toString().isNull() ? QVariant() : v;
    default: return v;
    }
}

QVariant codigoMapeado(int valor, std::initializer_list<const char*> codigos) {
    if (valor < 0 || valor >= int(codigos.size())) return {};
    return QString::fromLatin1(*(codigos.begin() + valor));
}

}  // namespace

// ---- the statements of the run ----------------------------------------

const ImportacaoCompleta::Comando& ImportacaoCompleta::preparada(const QString& sql) {
    auto it = preparadas_.find(sql);
    if (it == preparadas_.end()) {
        auto q = std::make_shared<QSqlQuery>(destino_);
        q->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q->prepare(sql)) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
        it = preparadas_.insert(sql, std::move(q));
    }
    return *it;
}

ImportacaoCompleta::Comando ImportacaoCompleta::executarDestino(const QString& sql, const QVariantList& valores) {
    Comando q = preparada(sql);
    for (int i = 0; i < valores.size(); ++i) q->bindValue(i, semValorVazio(valores[i]));
    if (!q->exec()) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
    return q;
}

void ImportacaoCompleta::inserir(const QString& tabela, const Colunas& colunas) {
    if (!identificadorValido(tabela)) throw ErroBanco(QStringLiteral("Nome inválido: %1").arg(tabela));
    QStringList nomes;
    QVariantList valores;
    const QSet<QString>& exigidas = obrigatorias(tabela);
    for (const auto& [nome, valor] : colunas) {
        if (!identificadorValido(nome)) throw ErroBanco(QStringLiteral("Nome inválido: %1").arg(nome));
        // The driver would write a null into a NOT NULL column as a zero
        // value (a date of 1858, a 0, an empty text) instead of refusing it.
        if (exigidas.contains(nome) && semValorVazio(valor).isNull())
            throw ErroBanco(QStringLiteral("O campo %1 de %2 é obrigatório e está vazio no banco QX.").arg(nome, tabela));
        nomes << nome;
        valores << gravador_.ajustado(tabela, nome, valor);
    }
    executarDestino(SqlInsercao(tabela, nomes), valores);
}

const QSet<QString>& ImportacaoCompleta::obrigatorias(const QString& tabela) {
    auto it = obrigatorias_.find(tabela);
    if (it != obrigatorias_.end()) return *it;
    QSet<QString> nomes;
    QSqlQuery q = zorv::executar(destino_,
                                 QStringLiteral("select trim(rf.rdb$field_name) from rdb$relation_fields rf"
                                                " join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"
                                                " where rf.rdb$relation_name = ?"
                                                " and (rf.rdb$null_flag = 1 or f.rdb$null_flag = 1)"),
                                 {tabela});
    while (q.next()) nomes.insert(q.value(0).toString());
    return *obrigatorias_.insert(tabela, nomes);
}

ImportacaoCompleta::Comando ImportacaoCompleta::consultarOrigem(const QString& sql, const QVariantList& valores) {
    // Inside the establishment's read transaction the statements are kept
    // prepared; outside it each runs on its own.
    if (!leituraAberta_) return std::make_shared<QSqlQuery>(zorv::executar(origem_, sql, valores));
    auto it = preparadasOrigem_.find(sql);
    if (it == preparadasOrigem_.end()) {
        auto q = std::make_shared<QSqlQuery>(origem_);
        q->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q->prepare(sql)) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
        it = preparadasOrigem_.insert(sql, std::move(q));
    }
    Comando q = *it;
    for (int i = 0; i < valores.size(); ++i) q->bindValue(i, valores[i]);
    if (!q->exec()) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
    return q;
}

void ImportacaoCompleta::intermediaria(const QString& tabelaDestino, const QString& campoDestino,
                                       const QString& tabelaOrigem, const QVariant& valorOrigem,
                                       const QVariant& valorDestino) {
    intermediarias_.push_back({tabelaDestino, campoDestino, tabelaOrigem, valorOrigem, valorDestino});
}

ImportacaoCompleta::Municipio ImportacaoCompleta::municipio(const QVariant& idQx) {
    Municipio m;
    const qint64 id = idQx.toLongLong();
    if (idQx.isNull() || id <= 0) return m;
    m.codigo = BuscarMunicipio(origem_, destino_, idQx);
    const Comando q = consultarOrigem(QStringLiteral("SELECT G_MUNICIPIO.NOME, G_ESTADO.SIGLA FROM G_MUNICIPIO "
                                                     "LEFT JOIN G_ESTADO ON G_MUNICIPIO.ESTADO = G_ESTADO.ID "
                                                     "WHERE G_MUNICIPIO.ID = ?"),
                                      {id});
    if (q->next()) {
        m.nome = q->value(0).toString().trimmed().left(40);
        m.uf = q->value(1).toString().trimmed().left(2);
    }
    return m;
}

void ImportacaoCompleta::estabelecimentoEncerrado(bool confirmado) {
    preparadas_.clear();
    if (confirmado) {
        // The cross-references only once the rows they name are committed.
        passo(QStringLiteral(" - Erro ao importar Funcionário!"), [this] {
            emTransacao(origem_, [this] {
                for (const Intermediaria& i : intermediarias_)
                    AtualizarIntermediaria(origem_, i.tabelaDestino, i.campoDestino, i.valorOrigem,
                                           QStringLiteral("ID"), i.tabelaOrigem, i.valorDestino);
            });
        });
    }
    intermediarias_.clear();
}

// ---- workers ----------------------------------------------------------

void ImportacaoCompleta::importarFuncionarios(const QSqlRecord& estab, int idEmpresa, int idFilial) {
    preparadas_.clear();
    std::vector<QSqlRecord> trabalhadores;
    passo(kFalhaFuncionario, [&] {
        const Comando q = consultarOrigem(kSqlFuncionarios, {estab.value(QStringLiteral("ID"))});
        qint64 anterior = -1;
        for (const QSqlRecord& r : LinhasDe(*q)) {
            const qint64 id = r.value(0).toLongLong();
            if (id == anterior) continue;
            anterior = id;
            trabalhadores.push_back(r);
        }
    });
    const int total = int(trabalhadores.size());
    // The staging database is read in one transaction per establishment: a
    // transaction per query would commit (and flush) thousands of times.
    passo(kFalhaFuncionario, [&] {
        if (!origem_.transaction()) throw ErroBanco(origem_.lastError().text());
    });
    leituraAberta_ = true;
    auto encerraLeitura = [this](bool ok) {
        preparadasOrigem_.clear();
        leituraAberta_ = false;
        ok ? origem_.commit() : origem_.rollback();
    };
    try {
        for (int i = 0; i < total; ++i) {
            defineRotulo(QStringLiteral("Importando funcionário %1 de %2").arg(i + 1).arg(total));
            importarFuncionario(estab, trabalhadores[size_t(i)], idEmpresa, idFilial);
        }
    } catch (...) {
        encerraLeitura(false);
        throw;
    }
    encerraLeitura(true);
}

void ImportacaoCompleta::importarFuncionario(const QSqlRecord& estab, const QSqlRecord& w, int idEmpresa,
                                             int idFilial) {
    Funcionario f;
    f.fonte = w;
    f.idTrab = w.value(QStringLiteral("ID")).toLongLong();
    f.idFunc = w.value(QStringLiteral("IDFUNC")).toLongLong();
    f.nome = texto(w, "NOMETRAB");
    f.idEmpresa = idEmpresa;
    f.idFilial = idFilial;

    passo(kFalhaFuncionario, [&] {
        Colunas c;
        const Municipio mora = municipio(w.value(QStringLiteral("COD_MUNICIPIO")));
        if (w.value(QStringLiteral("COD_MUNICIPIO")).toLongLong() > 0) {
            if (mora.codigo > 0) c.emplace_back(QStringLiteral("FUNCMUCOD"), mora.codigo);
            c.emplace_back(QStringLiteral("FUNCID"), ouNulo(mora.nome));
            c.emplace_back(QStringLiteral("FUNEST"), ouNulo(mora.uf));
        }
        c.emplace_back(QStringLiteral("FUNMAT"), ouNulo(texto(w, "MATRIC")));
        f.id = ProximoGenerator(destino_, QStringLiteral("GEN_ID_FUNCIONARIO"));
        c.emplace_back(QStringLiteral("ID_FUNCIONARIO"), f.id);
        c.emplace_back(QStringLiteral("ID_EMPRESA"), idEmpresa);
        c.emplace_back(QStringLiteral("FUNNOM"), f.nome.left(60));
        c.emplace_back(QStringLiteral("FUNEND"), ouNulo(texto(w, "DESCLOGRADOURO").left(50)));
        c.emplace_back(QStringLiteral("FUNCEP"), mascarado(texto(w, "CEP"), kMascaraCep));
        c.emplace_back(QStringLiteral("FUNBAI"), ouNulo(texto(w, "BAIRRO").left(20)));
        c.emplace_back(QStringLiteral("ID_FILIAL"), idFilial);
        c.emplace_back(QStringLiteral("FUNNAC"), inteiro(w, "PAISNACION") == 105 ? 10 : 0);
        c.emplace_back(QStringLiteral("FUNSEX"), texto(w, "SEXO"));
        c.emplace_back(QStringLiteral("FUNADM"), w.value(QStringLiteral("DTADM")));
        c.emplace_back(QStringLiteral("FUNPAG"), InteiroDe(texto(w, "TPSAL")).value_or(1) == 4 ? QStringLiteral("1")
                                                                                            : QStringLiteral("5"));
        c.emplace_back(QStringLiteral("FUNCAT"), QString::number(InteiroDe(texto(w, "CODCATEG")).value_or(101)));
        const QString tipoLogradouro = texto(w, "TPLOGRADOURO");
        c.emplace_back(QStringLiteral("FUNEND_TIPO"),
                       tipoLogradouro.isEmpty() ? QStringLiteral("R") : tipoLogradouro.left(3));
        c.emplace_back(QStringLiteral("FUNEND_NUM"), ouNulo(texto(w, "NRLOGRADOURO").left(10)));
        c.emplace_back(QStringLiteral("FUNEND_COMP"), ouNulo(texto(w, "COMPLEMENTO").left(30)));
        c.emplace_back(QStringLiteral("FUNFON"), ouNulo(texto(w, "CONTATO_FONEPRINCIPAL").left(11)));
        c.emplace_back(QStringLiteral("FUNMAE"), ouNulo(texto(w, "NOMEMAE").left(60)));
        c.emplace_back(QStringLiteral("FUNPAI"), ouNulo(texto(w, "NOMEPAI").left(60)));
        c.emplace_back(QStringLiteral("FUNSER"), ouNulo(texto(w, "SERIECPTS").left(5)));
        c.emplace_back(QStringLiteral("FUNCTP"), ouNulo(texto(w, "NRCPTS").left(14)));
        c.emplace_back(QStringLiteral("FUNUFC"), ouNulo(texto(w, "UFCPTS")));
        c.emplace_back(QStringLiteral("FUNCPF"), mascarado(texto(w, "CPFTRAB"), kMascaraCpf));
        c.emplace_back(QStringLiteral("FUNRGE"), ouNulo(texto(w, "NRRG")));
        // "SSP#PR": the body without the "#" and, when the two letters after
        // it name a state, that state.
        const QString orgao = texto(w, "ORGEMISRG");
        QString orgao2 = orgao.left(20);
        const int cerquilha2 = orgao2.indexOf(QLatin1Char('#'));
        if (cerquilha2 >= 0) orgao2.remove(cerquilha2, 1);
        c.emplace_back(QStringLiteral("RG_OEM2"), ouNulo(orgao2));
        const int cerquilha = orgao.indexOf(QLatin1Char('#'), 1);
        if (cerquilha >= 0) {
            const QString uf = orgao.mid(cerquilha + 1).trimmed().toUpper();
            if (uf.size() == 2 && uf != QLatin1String("EX") && UFValida(uf)) c.emplace_back(QStringLiteral("FUNOEM"), uf);
        }
        c.emplace_back(QStringLiteral("RG_DT_EXP"), w.value(QStringLiteral("DTEXPEDRG")));
        c.emplace_back(QStringLiteral("FUNPIS"), ouNulo(texto(w, "NISTRAB")));
        c.emplace_back(QStringLiteral("FUNTIT"), QStringLiteral(""));
        c.emplace_back(QStringLiteral("FUNZON"), QStringLiteral(""));
        c.emplace_back(QStringLiteral("FUNSEC"), QStringLiteral(""));
        c.emplace_back(QStringLiteral("FUNNCT"), w.value(QStringLiteral("DTNASCTO")));
        if (w.value(QStringLiteral("MUNICIPIO")).toLongLong() > 0) {
            const Municipio nasc = municipio(w.value(QStringLiteral("MUNICIPIO")));
            if (nasc.codigo > 0) c.emplace_back(QStringLiteral("FUNNASC_CMUCOD"), nasc.codigo);
            c.emplace_back(QStringLiteral("FUNCNC"), ouNulo(nasc.nome));
            c.emplace_back(QStringLiteral("FUNENC"), ouNulo(nasc.uf));
        }
        c.emplace_back(QStringLiteral("RNE_NUMERO"), ouNulo(texto(w, "TRABEST_NRRNE")));
        c.emplace_back(QStringLiteral("RNE_EMISSOR"), ouNulo(texto(w, "TRABEST_ORGAOEMISSOR")));
        c.emplace_back(QStringLiteral("RNE_DT_EXP"), w.value(QStringLiteral("TRABEST_DTEXPEDICAO")));
        c.emplace_back(QStringLiteral("FUNCHE"), w.value(QStringLiteral("TRABEST_DTCHEGADA")));
        if (auto civil = inteiro(w, "TIPOESTDCV")) {
            const QVariant v = codigoMapeado(*civil, {"01", "02", "04", "06", "03", "05"});
            if (!v.isNull()) c.emplace_back(QStringLiteral("FUNCIV"), v);
        }
        const QString grau = texto(w, "GRAUINSTRUCAO");
        c.emplace_back(QStringLiteral("FUNESC"), grau.size() == 1   ? QStringLiteral("0") + grau
                                                 : grau.size() == 2 ? grau
                                                                    : QStringLiteral(""));
        if (auto cor = inteiro(w, "RACACOR")) {
            const QVariant v = codigoMapeado(*cor, {"2", "4", "8", "6", "1", "9"});
            if (!v.isNull()) c.emplace_back(QStringLiteral("FUNCOR"), v);
        }
        c.emplace_back(QStringLiteral("FUNDEF"),
                       w.value(QStringLiteral("DEFICIENTE")).toLongLong() < 1 ? QStringLiteral("0") : QStringLiteral("1"));
        c.emplace_back(QStringLiteral("FUNVIN"), ouNulo(texto(w, "CODVCRAIZ")));
        c.emplace_back(QStringLiteral("FUNVEM"), ouNulo(texto(w, "FUNVEM")));
        c.emplace_back(QStringLiteral("P_ALIM_TIPO"), QStringLiteral(""));
        c.emplace_back(QStringLiteral("FUNPEN"), valorParametro(Moeda(), 2));
        c.emplace_back(QStringLiteral("FUNCMO"), ouNulo(texto(w, "NRCNH")));
        c.emplace_back(QStringLiteral("FUNEXP1"), w.value(QStringLiteral("QTDEXP")));
        c.emplace_back(QStringLiteral("FUNEXP2"), w.value(QStringLiteral("QTDPRO")));
        c.emplace_back(QStringLiteral("FUNCCO"), ouNulo(texto(w, "CONTCORR")));
        // FUNAGE is filled after the agencies are imported.
        for (const char* n : {"TPADMISSAO", "INDADMISSAO", "TPREGJOR", "TPCONTR"}) c.emplace_back(QLatin1String(n), 1);
        for (const char* n : {"TMPPARC", "FUNTAB", "FUNINS", "FUNALV", "FUNADT", "FUNVAT", "FUNNOT", "FUNCSI", "FUNPRO",
                              "FUNVAD", "FUNCEB", "FUNCAM", "FUNALM", "FUNANU", "FUNBIE", "FUNQUI", "FUNHAT", "FUNFGT",
                              "FUNCCC"})
            c.emplace_back(QLatin1String(n), 0);
        c.emplace_back(QStringLiteral("FUNSIN"), importarSindicato(f.idTrab));
        intermediaria(QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"), QStringLiteral("RH_TRAB"),
                      f.idTrab, f.id);
        inserir(QStringLiteral("FO_FUNCIONARIOS"), c);
    });
    ultimaEmpresa_ = idEmpresa;

    const QString contrato = QString::number(f.idFunc) + QStringLiteral(" - ") + f.nome;
    passo(kFalhaSalario, [&] { importarSalario(f); });
    passo(kFalhaDepartamentos, [&] { importarDepartamentos(f); });
    passo(kFalhaFuncoes, [&] { importarFuncoes(f); });
    passo(kFalhaDependentes, [&] { importarDependentes(f); });
    passo(kFalhaHorarios, [&] { importarHorarios(f, texto(estab, "NOME")); });
    passo(QStringLiteral(" - Erro ao importar Afastamento do funcionário: ") + contrato,
          [&] { importarAfastamentos(f); });
    passo(QStringLiteral(" - Erro ao importar Desligamento do funcionario: ") + contrato,
          [&] { importarDesligamento(f); });
    importarFerias(f);
    passo(kFalhaMovimento, [&] { importarMovimento(f); });
}

int ImportacaoCompleta::importarSindicato(qint64 idTrab) {
    const Comando q = consultarOrigem(
        QStringLiteral("SELECT S.ID, S.NOME, S.MESCONT, S.ENDERECO, S.CIDADE, S.UF, S.CEP, S.NUMERO, S.BAIRRO, "
                       "S.CODSIND, S.CNPJ FROM RH_SDITO_CLAS S JOIN RH_FUNC_FILS L ON S.ID = L.SDC "
                       "WHERE L.IDFUNC = ? ORDER BY L.ID"),
        {idTrab});
    int resultado = 0;
    for (const QSqlRecord& s : LinhasDe(*q)) {
        const qint64 id = s.value(QStringLiteral("ID")).toLongLong();
        auto it = sindicatos_.find(id);
        if (it != sindicatos_.end()) {
            resultado = *it;
            continue;
        }
        const int sincod = ProximoGenerator(destino_, QStringLiteral("GEN_SINCOD"));
        // The collection month must be a month; anything else takes March.
        const auto mes = InteiroDe(texto(s, "MESCONT"));
        const auto numero = InteiroDe(texto(s, "NUMERO"));
        Colunas c{{QStringLiteral("SINCOD"), sincod},
                  {QStringLiteral("SINNOM"), texto(s, "NOME").left(40)},
                  {QStringLiteral("SINSMC"), valorParametro(Moeda(), 2)},
                  {QStringLiteral("SINDIS"), mes && *mes >= 1 && *mes <= 12 ? *mes : 3},
                  {QStringLiteral("SINEND"), ouNulo(texto(s, "ENDERECO"))},
                  {QStringLiteral("SINCID"), ouNulo(texto(s, "CIDADE"))},
                  {QStringLiteral("SINEST"), ouNulo(texto(s, "UF"))},
                  {QStringLiteral("SINCEP"), mascarado(texto(s, "CEP"), kMascaraCep).toString()}};
        if (numero) c.emplace_back(QStringLiteral("SINNUM"), *numero);
        c.emplace_back(QStringLiteral("SINBAI"), ouNulo(texto(s, "BAIRRO")));
        c.emplace_back(QStringLiteral("SINCES"), ouNulo(texto(s, "CODSIND")));
        c.emplace_back(QStringLiteral("SINFON"), QStringLiteral(""));
        c.emplace_back(QStringLiteral("SINCGC"), mascarado(texto(s, "CNPJ"), kMascaraCnpj).toString());
        inserir(QStringLiteral("FO_SINDICATOS"), c);
        sindicatos_.insert(id, sincod);
        resultado = sincod;
    }
    return resultado;
}

// ---- histories --------------------------------------------------------

void ImportacaoCompleta::importarSalario(const Funcionario& f) {
    // By the contract: the salary rows belong to a contract, not a worker.
    // "+ 0" keeps the server from reading every salary value of the staging
    // database to reach the contract's few.
    const Comando q = consultarOrigem(QStringLiteral("SELECT V.DT, V.VALOR FROM RH_FUNC_SALARIO S "
                                                     "JOIN RH_FUNC_VALSALARIO V ON V.IDSAL = S.ID + 0 "
                                                     "WHERE S.IDFUNC = ? ORDER BY V.DT, V.ID"),
                                      {f.idFunc});
    for (const QSqlRecord& r : LinhasDe(*q)) {
        inserir(QStringLiteral("FO_F_SALARIO"),
                {{QStringLiteral("ID_F_SALARIO"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_F_SALARIO"))},
                 {QStringLiteral("ID_FUNCIONARIO"), f.id},
                 {QStringLiteral("DATA"), r.value(QStringLiteral("DT"))},
                 {QStringLiteral("SALARIO"), moeda(r, "VALOR")}});
    }
}

void ImportacaoCompleta::importarDepartamentos(const Funcionario& f) {
    const Comando q = consultarOrigem(QStringLiteral("SELECT FD.DT, D.ID AS ID_DPTO, D.DESC_DEPARTAMENTO FROM RH_FUNC_DPTO FD "
                                                     "LEFT JOIN RH_ESTRUT_ORG O ON FD.LOTACAO = O.ID "
                                                     "LEFT JOIN RH_DPTO D ON O.DPTO = D.ID "
                                                     "WHERE FD.IDFUNC = ? ORDER BY FD.DT, FD.ID"),
                                      {f.idTrab});
    for (const QSqlRecord& r : LinhasDe(*q)) {
        // A lotation without department names nothing to point at.
        if (r.value(QStringLiteral("ID_DPTO")).isNull()) continue;
        const qint64 idDpto = r.value(QStringLiteral("ID_DPTO")).toLongLong();
        int idDepartamento = 0;
        const Comando j = executarDestino(
            QStringLiteral("select first 1 ID_DEPARTAMENTOS from FO_DEPARTAMENTOS where DEPCOD = ? order by ID_DEPARTAMENTOS"),
            {idDpto});
        if (j->next()) {
            idDepartamento = j->value(0).toInt();
        } else {
            idDepartamento = ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_DEPARTAMENTOS"));
            Colunas c{{QStringLiteral("ID_EMPRESA"), f.idEmpresa},
                      {QStringLiteral("ID_DEPARTAMENTOS"), idDepartamento},
                      {QStringLiteral("DEPCOD"), idDpto},
                      {QStringLiteral("DEPNOM"), texto(r, "DESC_DEPARTAMENTO").left(30)},
                      {QStringLiteral("DEPTIP"), 0},
                      {QStringLiteral("DEPPRI"), 115}};
            const Comando l = executarDestino(QStringLiteral("select first 1 ID_LOTACAO_TRIBUTARIA from FO_LOTACAO_TRIBUTARIA "
                                                             "where ID_EMPRESA = ? order by ID_LOTACAO_TRIBUTARIA"),
                                              {f.idEmpresa});
            if (l->next()) c.emplace_back(QStringLiteral("ID_LOTACAO_TRIBUTARIA"), l->value(0));
            intermediaria(QStringLiteral("FO_DEPARTAMENTOS"), QStringLiteral("ID_DEPARTAMENTOS"), QStringLiteral("RH_DPTO"),
                          idDpto, idDepartamento);
            inserir(QStringLiteral("FO_DEPARTAMENTOS"), c);
        }
        inserir(QStringLiteral("FO_F_DEPARTAMENTO"),
                {{QStringLiteral("ID_FO_F_DEPARTAMENTO"),
                  ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_F_DEPARTAMENTO"))},
                 {QStringLiteral("ID_FUNCIONARIO"), f.id},
                 {QStringLiteral("DATA"), r.value(QStringLiteral("DT"))},
                 {QStringLiteral("ID_DEPARTAMENTO"), idDepartamento}});
    }
}

void ImportacaoCompleta::importarFuncoes(const Funcionario& f) {
    const Comando q = consultarOrigem(QStringLiteral("SELECT C.ID AS ID_CARGO, C.DESCCARGO, C.CODCBO, FC.DT FROM RH_FUNC_CF FC "
                                                     "LEFT JOIN RH_CARGO C ON FC.CARGO = C.ID "
                                                     "WHERE FC.IDFUNC = ? AND FC.CARGO IS NOT NULL ORDER BY FC.DT, FC.ID"),
                                      {f.idTrab});
    for (const QSqlRecord& r : LinhasDe(*q)) {
        const qint64 idCargo = r.value(QStringLiteral("ID_CARGO")).toLongLong();
        int carcod = 0;
        auto it = funcoes_.find(idCargo);
        if (it != funcoes_.end()) {
            carcod = *it;
        } else {
            carcod = ProximoGenerator(destino_, QStringLiteral("GEN_CARCOD"));
            intermediaria(QStringLiteral("FO_FUNCOES"), QStringLiteral("CARCOD"), QStringLiteral("RH_CARGO"), idCargo,
                          carcod);
            inserir(QStringLiteral("FO_FUNCOES"), {{QStringLiteral("ID_EMPRESA"), f.idEmpresa},
                                                   {QStringLiteral("CARCOD"), carcod},
                                                   {QStringLiteral("CARNOM"), texto(r, "DESCCARGO").left(30)},
                                                   {QStringLiteral("CARMEN"), valorParametro(Moeda::deInteiro(220), 2)},
                                                   {QStringLiteral("CARSEM"), valorParametro(Moeda::deInteiro(44), 2)},
                                                   {QStringLiteral("CARCBO"), ouNulo(texto(r, "CODCBO"))}});
            funcoes_.insert(idCargo, carcod);
        }
        inserir(QStringLiteral("FO_F_FUNCAO"),
                {{QStringLiteral("ID_FO_F_FUNCAO"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_F_FUNCAO"))},
                 {QStringLiteral("ID_FUNCIONARIO"), f.id},
                 {QStringLiteral("DATA"), r.value(QStringLiteral("DT"))},
                 {QStringLiteral("CARCOD"), carcod}});
    }
}

void ImportacaoCompleta::importarDependentes(const Funcionario& f) {
    const Comando q = consultarOrigem(
        QStringLiteral("SELECT ID, NOMEDEP, DTNASCTO, TPDEP FROM RH_DEP WHERE IDTRAB = ? ORDER BY ID"), {f.idTrab});
    for (const QSqlRecord& r : LinhasDe(*q)) {
        const int tipo = inteiro(r, "TPDEP").value_or(0);
        inserir(QStringLiteral("FO_FUNCIONARIOS_DEP"),
                {{QStringLiteral("ID_FUNCIONARIO"), f.id},
                 {QStringLiteral("FDPNUM"), r.value(QStringLiteral("ID"))},
                 {QStringLiteral("FDPNOM"), texto(r, "NOMEDEP").left(60)},
                 {QStringLiteral("FDPSEX"), QStringLiteral("")},
                 {QStringLiteral("FDPNCT"), r.value(QStringLiteral("DTNASCTO"))},
                 {QStringLiteral("FDPPAR"), tipo == 1 ? 1 : tipo == 3 ? 3 : tipo == 5 ? 11 : 99},
                 {QStringLiteral("FDPCON"), 1},
                 {QStringLiteral("FDPINS"), 0},
                 {QStringLiteral("FDPIRF"), 0}});
    }
}

void ImportacaoCompleta::importarAfastamentos(const Funcionario& f) {
    const Comando q = consultarOrigem(
        QStringLiteral("SELECT DTAFST, DTFINAL FROM RH_FUNC_AFAST WHERE IDFUNC = ? ORDER BY ID"), {f.idFunc});
    while (q->next()) {
        const QVariant inicio = q->value(0);
        if (!dataValida(inicio)) continue;
        const Comando j = executarDestino(
            QStringLiteral("select 1 from FO_FUNCIONARIOS_AFAST where ID_FUNCIONARIO = ? and AFAINI = ?"), {f.id, inicio});
        if (j->next()) continue;
        inserir(QStringLiteral("FO_FUNCIONARIOS_AFAST"), {{QStringLiteral("ID_FUNCIONARIO"), f.id},
                                                          {QStringLiteral("AFAINI"), inicio},
                                                          {QStringLiteral("AFAFIM"), q->value(1)},
                                                          {QStringLiteral("AFAMOT"), 1}});
    }
}

void ImportacaoCompleta::importarDesligamento(const Funcionario& f) {
    const Comando q = consultarOrigem(QStringLiteral("SELECT MOTDESLG, DTDESLG, DTAVPRV, AVPRV, SALDOFGTS FROM RH_FUNC_DESLG "
                                                     "WHERE IDFUNC = ? ORDER BY ID"),
                                      {f.idFunc});
    for (const QSqlRecord& r : LinhasDe(*q)) {
        const QVariant data = r.value(QStringLiteral("DTDESLG"));
        inserir(QStringLiteral("FO_FUNCIONARIOS_RESC"),
                {{QStringLiteral("ID_FUNCIONARIO"), f.id},
                 {QStringLiteral("ID_RESCISAO"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_RESCISAO"))},
                 {QStringLiteral("MOTIVO"), r.value(QStringLiteral("MOTDESLG"))},
                 {QStringLiteral("DT_AFASTAMENTO"), data},
                 {QStringLiteral("DT_PAGAMENTO"), data},
                 {QStringLiteral("DT_MOVIMENTO"), data},
                 {QStringLiteral("DT_AVISO_PREVIO"), r.value(QStringLiteral("DTAVPRV"))},
                 {QStringLiteral("DT_PROJECAO"), QDate(1899, 12, 30)},
                 {QStringLiteral("AVP_TRABALHADO"), 0},
                 {QStringLiteral("AVP_INDENIZADO"), 0},
                 {QStringLiteral("COMPLEMENTAR"), 0},
                 {QStringLiteral("ARTIGO_479_481"), 0},
                 {QStringLiteral("SALDO_FGTS"), moeda(r, "SALDOFGTS")},
                 {QStringLiteral("TIPO_AVISO"), inteiro(r, "AVPRV") == -1 ? 0 : 1}});
    }
}

void ImportacaoCompleta::importarFerias(const Funcionario& f) {
    // A vacation row that fails is named in the memo and undone on its own;
    // the worker's other rows and the run go on.
    std::vector<QSqlRecord> linhas;
    try {
        const Comando q = consultarOrigem(QStringLiteral("SELECT ID, DTINIFER, DTINIPER, DTFINPER, DTPGFER FROM RH_FUNC_FERIAS "
                                                         "WHERE IDFUNC = ? ORDER BY ID"),
                                          {f.idFunc});
        linhas = LinhasDe(*q);
    } catch (const ErroBanco& e) {
        registraErro(QStringLiteral("Férias do funcionário %1 - %2 não importadas: %3")
                         .arg(QString::number(f.idFunc), f.nome, e.mensagem()));
        return;
    }
    for (const QSqlRecord& r : linhas) {
        zorv::executar(destino_, QStringLiteral("SAVEPOINT MUDALOR_FERIAS"));
        try {
            const QVariant aquisicao = r.value(QStringLiteral("DTINIFER"));
            // One acquisition period per start: a second enjoyment of the
            // same period joins the first.
            int idFerias = 0;
            const Comando j = executarDestino(QStringLiteral("select ID_FUNC_FERIAS from FO_FUNCIONARIOS_FERIAS "
                                                             "where ID_FUNCIONARIO = ? and INICIO_PER_AQUIS = ?"),
                                              {f.id, aquisicao});
            if (j->next()) {
                idFerias = j->value(0).toInt();
            } else {
                idFerias = ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_FUNCIONARIOS_FERIAS"));
                inserir(QStringLiteral("FO_FUNCIONARIOS_FERIAS"), {{QStringLiteral("ID_FUNC_FERIAS"), idFerias},
                                                                   {QStringLiteral("ID_FUNCIONARIO"), f.id},
                                                                   {QStringLiteral("INICIO_PER_AQUIS"), aquisicao},
                                                                   {QStringLiteral("SITUACAO"), 3}});
            }
            const QDate inicio = r.value(QStringLiteral("DTINIPER")).toDate();
            const QDate fim = r.value(QStringLiteral("DTFINPER")).toDate();
            const QVariant dias = inicio.isValid() && fim.isValid() ? QVariant(int(inicio.daysTo(fim)) + 1) : QVariant();
            inserir(QStringLiteral("FO_FUNCIONARIOS_FERIAS_GOZO"),
                    {{QStringLiteral("ID_FUNC_FERIAS_GOZO"),
                      ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_FUNCIONARIOS_FERIAS_G"))},
                     {QStringLiteral("ID_FUNC_FERIAS"), idFerias},
                     {QStringLiteral("INICIO_GOZO"), r.value(QStringLiteral("DTINIPER"))},
                     {QStringLiteral("TERMINO_GOZO"), r.value(QStringLiteral("DTFINPER"))},
                     {QStringLiteral("ABONO"), 0},
                     {QStringLiteral("AD_DECIMO"), 0},
                     {QStringLiteral("SITUACAO"), 0},
                     {QStringLiteral("DTPAGTO"), r.value(QStringLiteral("DTPGFER"))},
                     {QStringLiteral("INSALUB"), 0},
                     {QStringLiteral("FERIASDOBRO"), 0},
                     {QStringLiteral("DIAS"), dias}});
            zorv::executar(destino_, QStringLiteral("RELEASE SAVEPOINT MUDALOR_FERIAS"));
        } catch (const ErroBanco& e) {
            zorv::executar(destino_, QStringLiteral("ROLLBACK TO SAVEPOINT MUDALOR_FERIAS"));
            registraErro(QStringLiteral("Férias do funcionário %1 - %2 (linha %3 do QX) não importadas: %4")
                             .arg(QString::number(f.idFunc), f.nome, texto(r, "ID"), e.mensagem()));
        }
    }
}

void ImportacaoCompleta::importarMovimento(const Funcionario& f) {
    const Comando q = consultarOrigem(QStringLiteral("SELECT CODIGO_EVENTO, ANO, MES, MOVIMENTO, REFERENCIA, VALOR, "
                                                     "MEDIA_FERIAS, MEDIA_DECIMO FROM FO_CNV_EVENTOS_CALCULADOS "
                                                     "WHERE CODIGO_FUNC = ? ORDER BY ID"),
                                      {f.idFunc});
    std::vector<QVariantList> linhas;
    for (const QSqlRecord& r : LinhasDe(*q)) {
        const int procod = inteiro(r, "CODIGO_EVENTO").value_or(0);
        if (procod <= 0) continue;
        for (const char* n : {"ANO", "MES", "MOVIMENTO"})
            if (r.value(QLatin1String(n)).isNull())
                throw ErroBanco(QStringLiteral("O campo %1 de FO_CNV_EVENTOS_CALCULADOS está vazio.").arg(QLatin1String(n)));
        // The rubric of the employee's own company.
        const qint64 chave = (qint64(f.idEmpresa) << 32) | quint32(procod);
        auto it = rubricas_.find(chave);
        if (it == rubricas_.end()) {
            const Comando e = executarDestino(QStringLiteral("select first 1 ID_FO_EVENTOS from FO_EVENTOS "
                                                             "where PROCOD = ? and ID_EMPRESA = ? order by ID_FO_EVENTOS"),
                                              {procod, f.idEmpresa});
            it = rubricas_.insert(chave, e->next() ? e->value(0).toInt() : 0);
        }
        if (*it == 0) {
            registraErro(QStringLiteral("Movimento do funcionário %1 - %2 em %3/%4: a rubrica %5 não existe na empresa; "
                                        "linha não importada.")
                             .arg(QString::number(f.idFunc), f.nome, texto(r, "MES"), texto(r, "ANO"))
                             .arg(procod));
            continue;
        }
        linhas.push_back({procod, r.value(QStringLiteral("ANO")), r.value(QStringLiteral("MES")),
                          r.value(QStringLiteral("MOVIMENTO")), moeda(r, "REFERENCIA"), moeda(r, "VALOR"),
                          ouNulo(texto(r, "MEDIA_FERIAS").left(1)), ouNulo(texto(r, "MEDIA_DECIMO").left(1)), *it});
    }
    // Written a dozen rows per statement: the rows of a worker are many and
    // each statement call costs more than the row it writes.
    constexpr int kPorBloco = 12;
    for (size_t inicio = 0; inicio < linhas.size(); inicio += kPorBloco) {
        const int n = int(std::min<size_t>(kPorBloco, linhas.size() - inicio));
        QString parametros = QStringLiteral("F INTEGER = ?, E INTEGER = ?, L INTEGER = ?");
        QString corpo;
        QVariantList valores{f.id, f.idEmpresa, f.idFilial};
        for (int i = 0; i < n; ++i) {
            parametros += QStringLiteral(", P%1 INTEGER = ?, A%1 INTEGER = ?, M%1 INTEGER = ?, V%1 INTEGER = ?, "
                                         "R%1 NUMERIC(15,2) = ?, X%1 NUMERIC(15,2) = ?, MF%1 CHAR(1) = ?, "
                                         "MD%1 CHAR(1) = ?, EV%1 INTEGER = ?")
                              .arg(i);
            corpo += QStringLiteral(" INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, ID_EMPRESA, "
                                    "ID_FILIAL, PROCOD, ANO, MES, MOVIMENTO, REFERENCIA, VALOR, MEDIAFERIAS, MEDIADECIMO, "
                                    "LANCAMENTO, ID_FO_EVENTOS, DEPARTAMENTO) VALUES (GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), "
                                    ":F, :E, :L, :P%1, :A%1, :M%1, :V%1, :R%1, :X%1, :MF%1, :MD%1, 0, :EV%1, 0);")
                         .arg(i);
            valores += linhas[inicio + size_t(i)];
        }
        executarDestino(QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN%2 END").arg(parametros, corpo), valores);
    }
}

}  // namespace zorv::mudalor
