#include "dirf.h"

#include "banco.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "leitura_arquivo.h"
#include "mensagens.h"
#include "rotinas.h"
#include "texto_ansi.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>
#include <unordered_map>

namespace zorv::dirf {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// Fields joined, each followed by "|"; a "|" inside a field (a name, an
// address) becomes a blank, as a control character does, so it cannot add
// a field.
QString linha(const QStringList& campos) {
    QString r;
    for (QString c : campos) r += c.replace(QLatin1Char('|'), QLatin1Char(' ')) + QLatin1Char('|');
    return r;
}

QString direitaZeros(const QString& t, int largura) { return t.right(largura).rightJustified(largura, QLatin1Char('0')); }

class Colunas : public ColunasResultado {
public:
    using ColunasResultado::ColunasResultado;
    QString texto(const char* nome) { return campo(nome).toString().trimmed(); }
    qint64 inteiro(const char* nome) { return campo(nome).toString().trimmed().toLongLong(); }
};

Moeda reais(qint64 centavos) { return Moeda::deCentavos(centavos); }
QString textoReais(qint64 centavos) { return QString::fromStdString(reais(centavos).textoBr(2)); }

qint64 somaMeses(const Valores& v) {
    qint64 t = 0;
    for (int i = 1; i <= 12; ++i) t += v[i];
    return t;
}

bool temValorPositivo(const Valores& v) {
    for (qint64 x : v)
        if (x > 0) return true;
    return false;
}

}  // namespace

int Opcoes::calendario() const {
    bool ok = false;
    const int a = anoCalendario.trimmed().toInt(&ok);
    return ok ? a : 1900;
}

QString NomeArquivo(const QString& anoReferencia) { return QStringLiteral("DIRF") + anoReferencia + QStringLiteral(".TXT"); }

// The layout wants amounts without non-significant zeros, and a month
// without a value as an empty field.
QString CampoValor(qint64 centavos) { return centavos == 0 ? QString() : QString::number(centavos); }

QString LinhaCabecalho(const Opcoes& o) {
    return linha({s("Dirf"), o.anoReferencia, o.anoCalendario, o.retificadora ? s("S") : s("N"), o.recibo, s("Q84FV63")});
}

QString TextoAvisoDirfExtinta(int anoCalendario) {
    return QStringLiteral("A DIRF foi substituída pelo eSocial e pela EFD-Reinf para os fatos geradores a partir de "
                          "01/01/2025 (Instrução Normativa RFB nº 2.043/2021, art. 3º, § 1º, na redação da Instrução "
                          "Normativa RFB nº 2.181/2024): a última DIRF recebida pela Receita Federal é a do "
                          "ano-calendário %1. O arquivo do ano-calendário %2 não será aceito.\r\nGerar o arquivo "
                          "mesmo assim?")
        .arg(kUltimoAnoCalendarioDirf)
        .arg(anoCalendario);
}

QString LinhaResponsavel(const Responsavel& r) {
    const QString fone = SoNumeros(r.telefone);
    return linha({s("RESPO"), direitaZeros(SoNumeros(r.cpf), 11), r.nome.left(60).leftJustified(60, QLatin1Char(' ')),
                  fone.left(2).rightJustified(2, QLatin1Char(' ')), fone.mid(2, 11), QString(), QString(),
                  r.email.left(50).leftJustified(50, QLatin1Char(' '))});
}

QString LinhaDeclarante(const Declarante& d) {
    if (d.tipoInscricao == 1)
        return linha({s("DECPJ"), direitaZeros(SoNumeros(d.cnpj), 14), d.razaoSocial, s("0"), SoNumeros(d.cpfResponsavel),
                      s("N"), s("N"), s("N"), s("N"), s("N"), s("N"), s("N"), s("N"), QString()});
    return linha({s("DECPF"), SoNumeros(d.cpfResponsavel), d.razaoSocial, s("N"), s("N"), s("N"), s("N"), QString()});
}

QString LinhaIdrec(int codigo) { return linha({s("IDREC"), QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'))}); }

QString LinhaBeneficiario(const QString& cpf, const QString& nome) {
    return linha({s("BPFDEC"), SoNumeros(cpf).right(11).rightJustified(11, QLatin1Char(' ')), nome, QString(), s("N"), s("N")});
}

QString LinhaValor(const QString& codigo, const Valores& v) {
    QStringList campos{codigo};
    const int ultimo = codigo == s("RIDAC") ? 12 : 13;
    for (int i = 1; i <= ultimo; ++i) campos << CampoValor(v[i]);
    return linha(campos);
}

QString LinhaPensionista(const Pensionista& p) {
    return linha({s("INFPA"), p.cpf, p.nascimento.isValid() ? p.nascimento.toString(QStringLiteral("yyyyMMdd")) : QString(),
                  p.nome, p.dependencia});
}

Informe MontaInforme(const Declarante& d, const Beneficiario& b, const Responsavel& r,
                     const QMap<QString, Valores>& a) {
    Informe inf;
    auto& v = inf.variaveis;
    v[s("Titulo1")] = s("Informe de Rendimentos");
    v[s("cnpj")] = d.cnpj;
    v[s("nome_empresarial")] = d.razaoSocial;
    v[s("cpf")] = b.cpf;
    v[s("nome_beneficiario")] = b.nome;
    v[s("campo_81")] = r.nome;
    const auto meses = [&](const char* linha) { return textoReais(somaMeses(a.value(s(linha)))); };
    v[s("campo_31")] = meses("RTRT");
    v[s("campo_32")] = meses("RTPO");
    v[s("campo_33")] = meses("RTPP");
    v[s("campo_34")] = meses("RTPA");
    v[s("campo_35")] = meses("RTIRF");
    v[s("campo_42")] = meses("RIDAC");
    v[s("campo_46")] = meses("RIIRP");
    v[s("campo_47")] = meses("RIAP");
    const auto d13 = [&](const char* linha) { return a.value(s(linha))[13]; };
    // 5.01 is the 13th less its INSS, dependants and alimony; its IRRF
    // goes on 5.02 alone
    v[s("campo_51")] = textoReais(d13("RTRT") - d13("RTPO") - d13("RTDP") - d13("RTPA"));
    v[s("campo_52")] = textoReais(d13("RTIRF"));
    for (const char* c : {"campo_41", "campo_43", "campo_44", "campo_45", "campo_53", "campo_61", "campo_62", "campo_63",
                          "campo_64", "campo_65", "campo_66"})
        v[s(c)] = s("0,00");
    return inf;
}

// ---- Readers --------------------------------------------------------------

Responsavel LeResponsavel(QSqlDatabase db, int responsavel) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_DIRF_RESPO(?)"), {responsavel});
    Colunas c(q);
    Responsavel r;
    if (!proximaLinha(q)) return r;
    r.cpf = c.texto("INSC_RESP");
    r.nome = c.texto("NOME_RESP");
    r.telefone = c.texto("TELEFONE");
    r.email = c.texto("EMAIL_RESP");
    return r;
}

Declarante LeDeclarante(QSqlDatabase db, int filial) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_DIRF_DECPJ(?)"), {filial});
    Colunas c(q);
    Declarante d;
    if (!proximaLinha(q)) return d;
    d.cnpj = c.texto("CNPJ");
    d.razaoSocial = c.texto("RAZAO_SOCIAL");
    d.cpfResponsavel = c.texto("RESP_EMP");
    d.tipoInscricao = static_cast<int>(c.inteiro("OUT_TIPO_INSC"));
    return d;
}

std::vector<Beneficiario> LeBeneficiarios(QSqlDatabase db, int filial, int ano, int codigo, int regime) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_DIRF_BPFDEC(?, ?, ?, ?) order by OUT_CPF, OUT_REPETIU desc"),
                           {filial, ano, codigo, regime});
    Colunas c(q);
    std::vector<Beneficiario> r;
    while (proximaLinha(q)) {
        Beneficiario b;
        b.id = static_cast<int>(c.inteiro("OUT_ID_FUNCIONARIO"));
        b.cpf = c.texto("OUT_CPF");
        b.nome = c.texto("OUT_NOME");
        b.repetiu = c.inteiro("OUT_REPETIU") != 0;
        r.push_back(b);
    }
    return r;
}

namespace {

// One row of FO_DIRF_REGISTROS.
LinhaValores LinhaDe(Colunas& c) {
    static const char* const kCampos[14] = {nullptr,   "OUT_V01", "OUT_V02", "OUT_V03", "OUT_V04",
                                            "OUT_V05", "OUT_V06", "OUT_V07", "OUT_V08", "OUT_V09",
                                            "OUT_V10", "OUT_V11", "OUT_V12", "OUT_V13"};
    LinhaValores l;
    l.codigo = c.texto("OUT_CODIGO");
    for (int i = 1; i <= 13; ++i) l.v[i] = c.inteiro(kCampos[i]);
    l.totalRendimento = c.moeda("OUT_TT_RENDIMENTO");
    l.totalIr = c.moeda("OUT_TT_IR");
    return l;
}

// A statement whose amounts come as exact text (the value lines are whole
// cents in NUMERIC(18,0)).
QSqlQuery ConsultaExata(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(db);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sql)) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
    return q;
}

using ValoresPorFuncionario = std::unordered_map<int, std::vector<LinhaValores>>;

// The value lines of every beneficiary of one pass in one statement (the
// pass's list joined to FO_DIRF_REGISTROS), by employee in the procedure's
// order; `lido` runs once after each beneficiary's rows.
ValoresPorFuncionario LeValoresDoPasse(QSqlDatabase db, int filial, int ano, int codigo, int regime,
                                       const std::function<void(int funcionario)>& lido) {
    QSqlQuery q = ConsultaExata(db,
                                QStringLiteral("select b.OUT_ID_FUNCIONARIO as ID_BENEFICIARIO, r.* "
                                               "from FO_DIRF_BPFDEC(?, ?, ?, ?) b "
                                               "cross join FO_DIRF_REGISTROS(b.OUT_ID_FUNCIONARIO, ?, ?, ?) r"),
                                {filial, ano, codigo, regime, ano, codigo, regime});
    Colunas c(q);
    ValoresPorFuncionario r;
    int anterior = 0;
    while (proximaLinha(q)) {
        const int id = static_cast<int>(c.inteiro("ID_BENEFICIARIO"));
        if (id != anterior && anterior != 0) lido(anterior);
        anterior = id;
        r[id].push_back(LinhaDe(c));
    }
    if (anterior != 0) lido(anterior);
    return r;
}

Pensionista PensionistaDe(Colunas& c) {
    Pensionista p;
    p.cpf = c.texto("OUT_CPF");
    p.nome = c.texto("OUT_NOME");
    p.nascimento = c.data("OUT_DT_NASC");
    p.dependencia = c.texto("OUT_DEP");
    return p;
}

// The alimony beneficiaries of every employee who has one, in one statement.
std::unordered_map<int, std::vector<Pensionista>> LeTodosPensionistas(QSqlDatabase db) {
    QSqlQuery q = executar(db, QStringLiteral("select d.ID_FUNCIONARIO, p.* from (select distinct ID_FUNCIONARIO "
                                              "from FO_FUNCIONARIOS_DEP where FDPPENSAO = 1) d "
                                              "cross join FO_DIRF_INFPA(d.ID_FUNCIONARIO) p"));
    Colunas c(q);
    std::unordered_map<int, std::vector<Pensionista>> r;
    while (proximaLinha(q)) r[static_cast<int>(c.inteiro("ID_FUNCIONARIO"))].push_back(PensionistaDe(c));
    return r;
}

}  // namespace

std::vector<LinhaValores> LeValores(QSqlDatabase db, int funcionario, int ano, int codigo, int regime) {
    QSqlQuery q = ConsultaExata(db, QStringLiteral("select * from FO_DIRF_REGISTROS(?, ?, ?, ?)"),
                                {funcionario, ano, codigo, regime});
    Colunas c(q);
    std::vector<LinhaValores> r;
    while (proximaLinha(q)) r.push_back(LinhaDe(c));
    return r;
}

std::vector<Pensionista> LePensionistas(QSqlDatabase db, int funcionario) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_DIRF_INFPA(?)"), {funcionario});
    Colunas c(q);
    std::vector<Pensionista> r;
    while (proximaLinha(q)) r.push_back(PensionistaDe(c));
    return r;
}

// ---- The run ------------------------------------------------------------------

namespace {

struct Cancelado {};

const Moeda kMinimoAssalariado = Moeda::deCentavos(2855970);
const Moeda kMinimoAutonomo = Moeda::deCentavos(600000);

}  // namespace

Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const Progresso& progresso, const std::atomic<bool>* cancelar) {
    Resultado r;
    r.caminho = p.caminho;
    const Opcoes& o = p.opcoes;
    const int ano = o.calendario();
    QStringList linhas;
    try {
        TransacaoLeitura transacao(db);
        linhas << LinhaCabecalho(o);
        const Responsavel resp = LeResponsavel(db, p.responsavel);
        r.responsavelIncompleto = resp.nome.size() < 5;
        linhas << LinhaResponsavel(resp);
        const Declarante decl = LeDeclarante(db, p.filial);
        linhas << LinhaDeclarante(decl);

        const std::vector<Beneficiario> passe561 = LeBeneficiarios(db, p.filial, ano, 561, o.regime);
        const std::vector<Beneficiario> passe588 = LeBeneficiarios(db, p.filial, ano, 588, o.regime);
        const int total = static_cast<int>(passe561.size() + passe588.size());
        const auto pensionistas = LeTodosPensionistas(db);
        int feitos = 0;
        for (const auto& [codigo, lista] : {std::pair{561, &passe561}, std::pair{588, &passe588}}) {
            if (lista->empty()) continue;
            linhas << LinhaIdrec(codigo);
            // Every beneficiary's values in one read; the progress counts the
            // beneficiaries read.
            QHash<int, QString> nomes;
            for (const Beneficiario& b : *lista) nomes.insert(b.id, b.nome);
            const ValoresPorFuncionario valoresDoPasse =
                LeValoresDoPasse(db, p.filial, ano, codigo, o.regime, [&](int funcionario) {
                    if (cancelar && cancelar->load()) throw Cancelado{};
                    ++feitos;
                    if (progresso && (feitos % 20 == 0 || feitos == total)) progresso(feitos, total, nomes.value(funcionario));
                });
            static const std::vector<LinhaValores> kNenhum;
            // The rows of one CPF are summed first; the skip rule then looks
            // at the CPF's totals. Records without a CPF are never joined:
            // nothing says they are the same person.
            size_t i = 0;
            while (i < lista->size()) {
                const QString cpf = (*lista)[i].cpf;
                size_t fim = i + 1;
                if (!SoNumeros(cpf).isEmpty())
                    while (fim < lista->size() && (*lista)[fim].cpf == cpf) ++fim;
                QMap<QString, Valores> acum;
                for (const QString& l : kLinhasValores) acum[l] = Valores{};
                Moeda rendimento, ir;
                Beneficiario principal = (*lista)[i];
                for (; i < fim; ++i) {
                    if (cancelar && cancelar->load()) throw Cancelado{};
                    const Beneficiario& b = (*lista)[i];
                    if (!b.repetiu) principal = b;
                    const auto achou = valoresDoPasse.find(b.id);
                    const std::vector<LinhaValores>& valores = achou == valoresDoPasse.end() ? kNenhum : achou->second;
                    if (!valores.empty()) {
                        rendimento += valores.front().totalRendimento;
                        ir += valores.front().totalIr;
                    }
                    for (const LinhaValores& lv : valores) {
                        if (!acum.contains(lv.codigo)) continue;
                        Valores& a = acum[lv.codigo];
                        const int ultimo = lv.codigo == QStringLiteral("RIDAC") ? 12 : 13;
                        for (int m = 1; m <= ultimo; ++m) {
                            if (m == 13 && lv.codigo == QStringLiteral("RTDP") && acum[QStringLiteral("RTRT")][13] == 0)
                                continue;
                            a[m] += lv.v[m];
                        }
                    }
                }
                if (!o.todos) {
                    const bool pula = codigo == 561 ? (rendimento < kMinimoAssalariado && ir.zero())
                                                    : rendimento < kMinimoAutonomo;
                    if (pula) continue;
                }
                // A value below zero would be written without its sign.
                for (const QString& l : kLinhasValores)
                    for (int m = 1; m <= 13; ++m)
                        if (acum[l][m] < 0)
                            throw std::runtime_error(
                                QStringLiteral("O valor da linha %1 %2 do beneficiário %3 (CPF %4) é negativo (%5). "
                                               "Confira os eventos calculados desse mês.")
                                    .arg(l, m == 13 ? QStringLiteral("do 13º salário")
                                                    : QStringLiteral("do mês %1").arg(m, 2, 10, QLatin1Char('0')),
                                         principal.nome, principal.cpf, textoReais(acum[l][m]))
                                    .toStdString());
                linhas << LinhaBeneficiario(principal.cpf, principal.nome);
                ++r.beneficiarios;
                for (const QString& l : kLinhasValores) {
                    if (l == QStringLiteral("RTPA"))
                        if (const auto pa = pensionistas.find(principal.id); pa != pensionistas.end())
                            for (const Pensionista& x : pa->second) linhas << LinhaPensionista(x);
                    if (temValorPositivo(acum[l])) linhas << LinhaValor(l, acum[l]);
                }
                if (o.informe) {
                    r.informes.push_back(MontaInforme(decl, principal, resp, acum));
                    r.informes.back().variaveis[QStringLiteral("in_ano_calendario")] = o.anoCalendario;
                }
            }
        }
        linhas << LinhaFim();
    } catch (const Cancelado&) {
        r.situacao = Resultado::Situacao::Cancelado;
        r.informes.clear();
        return r;
    } catch (const ErroBanco& e) {
        r.mensagem = TextoErroBanco(e);
        r.informes.clear();
        return r;
    } catch (const std::exception& e) {
        r.mensagem = QString::fromUtf8(e.what());
        r.informes.clear();
        return r;
    }
    EscritorAnsi escritor;
    if (!escritor.abrir(p.caminho)) {
        r.mensagem = escritor.erro();
        r.informes.clear();
        return r;
    }
    for (const QString& l : linhas) escritor.linha(l);
    if (!escritor.concluir()) {
        r.mensagem = escritor.erro();
        r.informes.clear();
        return r;
    }
    r.situacao = Resultado::Situacao::Gerado;
    return r;
}

QString MostraResultado(const Resultado& r) {
    MensagensArquivo m;
    m.validador = QStringLiteral("validador DIRF");
    m.conferencia = QStringLiteral("Após a importação os cadastros e valores deverão ser conferidos no sistema da Receita "
                                   "Federal !");
    return MostraResultadoArquivo(r, m);
}

}  // namespace zorv::dirf
