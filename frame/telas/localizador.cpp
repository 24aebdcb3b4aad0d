/*
 * Runs a search statement once, keeps its rows in memory, and filters and sorts them there without
 * going back to the database. Abrir fills colunas_ and dados_; visiveis_ holds indexes into dados_
 * for the rows that pass the filter, in display order. ClicaTitulo, Digita and TiraFiltro change
 * the sort or filter fields, call refazVisiveis to rebuild that list, and put `atual` on its first
 * row, or at -1 when it is empty. Resultado hands back the first column of the current row once
 * the choice is confirmed.
 */
#include "localizador.h"

#include "banco.h"
#include "contexto.h"
#include "leitura_sql.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace zorv {

namespace {

// How refazVisiveis tests a row: the first three comparisons set the value against filtroValor_
// through compara, while Como matches its display text with filtroPadrao_. Nenhum lets every row
// through.
enum Modo { Nenhum = 0, MaiorIgual = 1, MenorIgual = 2, Igual = 3, Como = 4 };

// Orders two values of a column: nulls first.
int compara(TipoCampo tipo, const QVariant& a, const QVariant& b) {
    const bool na = a.isNull() || !a.isValid();
    const bool nb = b.isNull() || !b.isValid();
    // Two nulls count as equal, which the sort needs for a consistent order.
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    switch (tipo) {
    case TipoCampo::Inteiro: {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TipoCampo::Decimal: {
        const auto x = MoedaDeValor(a), y = MoedaDeValor(b);
        if (!x || !y) return 0;
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    case TipoCampo::Data: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TipoCampo::DataHora: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        // Texts are ordered by the user's locale. Times also land here and are compared by their
        // text.
        return QString::localeAwareCompare(a.toString(), b.toString());
    }
}

}  // namespace

int Localizador::indiceColuna(const QString& nome) const {
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Localizador::Abrir() {
    // Everything left from an earlier opening goes first; old indexes in visiveis_ would point
    // into rows that no longer exist.
    colunas_.clear();
    dados_.clear();
    visiveis_.clear();
    indice_.clear();
    vIndiceOrdem.clear();
    filtro_.clear();
    filtroColuna_ = -1;
    filtroModo_ = Nenhum;
    maxCaracteres = 0;
    mascara.clear();
    erro_.clear();
    atual = -1;
    if (legenda.isEmpty()) legenda = QStringLiteral(" Localizar ");

    sql_ = vInstrucaoSQL;
    // A statement that already contains ORDER, in either case, runs as it stands, and vCampo is
    // then neither checked nor added.
    if (!sql_.toUpper().contains(QLatin1String("ORDER"))) {
        // The sort field is spliced into the statement: a name, optionally
        // followed by asc or desc, and nothing else.
        static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\s+(asc|desc))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
        // "nome" and "indice desc" pass; an empty field or "nome, codigo" is refused before
        // anything reaches the database.
        if (!re.match(vCampo.trimmed()).hasMatch()) {
            erro_ = QStringLiteral("Campo de ordenação inválido: ") + vCampo;
            return false;
        }
        sql_ += QStringLiteral(" order by ") + vCampo.trimmed();
    }
    try {
        QSqlQuery q = executar(vConexao.isValid() ? vConexao : ConexaoSql(), sql_, vValores);
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QSqlField f = r.field(i);
            Coluna c;
            c.nome = f.name();
            c.titulo = f.name();
            c.tipo = TipoDoCampo(f);
            c.casas = CasasDoCampo(f);
            c.largura = LarguraDoCampo(f);
            c.alinhamento = c.tipo == TipoCampo::Texto ? Qt::AlignLeft : Qt::AlignRight;
            colunas_ << c;
        }
        // The caller's statement: a procedure's row is read once.
        LeitorLinhas leitor(q, sql_);
        while (leitor.proxima()) {
            QVariantList l;
            for (int i = 0; i < colunas_.size(); ++i) {
                const QVariant v = q.value(i);
                // Nulls of every type are stored as one plain empty QVariant.
                if (v.isNull()) l << QVariant();
                else if (colunas_[i].tipo == TipoCampo::Decimal) {
                    // Amounts are kept as text at the column's places, so compara later reads them
                    // back as exact Moeda values and not as doubles.
                    auto m = lerMoeda(q, i);
                    l << (m ? QVariant(QString::fromStdString(
                                  m->arredondado(colunas_[i].casas, Arredondamento::MeioAcima).texto(colunas_[i].casas)))
                            : QVariant());
                } else if (colunas_[i].tipo == TipoCampo::Inteiro) l << QVariant(v.toLongLong());
                else if (colunas_[i].tipo == TipoCampo::Texto && CampoChar(r.field(i))) {
                    // CHAR values arrive padded with blanks to the column's size; only the
                    // trailing ones are dropped.
                    QString t = v.toString();
                    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
                    l << t;
                } else l << v;
            }
            dados_ << l;
        }
    } catch (const ErroBanco& e) {
        // Rows read before the failure are thrown away, so no partial list is offered. A filled
        // erro_ tells this case from a statement that returned no rows, which also ends in false.
        erro_ = e.mensagem();
        colunas_.clear();
        dados_.clear();
        return false;
    }

    // Captions, alignments and widths, up to the first empty caption.
    for (int i = 0; i < vTitulos.size() && i < colunas_.size(); ++i) {
        if (vTitulos[i].isEmpty()) break;
        colunas_[i].titulo = vTitulos[i];
        if (i < vALinhamento.size()) colunas_[i].alinhamento = vALinhamento[i];
        // The cap applies from four titles on: a width of 80 becomes 50 with four titles but stays
        // 80 with three.
        if (colunas_[i].largura > 50 && vTitulos.size() > 3) colunas_[i].largura = 50;
    }
    // The first column is the key that Resultado returns: hidden from the list, but still present
    // in each row.
    if (!colunas_.isEmpty()) colunas_[0].visivel = false;

    const int c = indiceColuna(vCampo.trimmed());
    if (c >= 0) {
        // The column's caption, as the clerk sees it; its name only when the
        // column has no caption.
        const QString mostrado = colunas_[c].titulo.isEmpty() ? colunas_[c].nome : colunas_[c].titulo;
        legenda = QStringLiteral(" Ordenação e busca por ") + mostrado + QLatin1Char(' ');
        // Digita searches this column until a click on another title changes it.
        vIndiceOrdem = colunas_[c].nome;
        maxCaracteres = colunas_[c].largura;
    }

    refazVisiveis();
    if (dados_.isEmpty()) return false;
    // When the sort field is not among the columns, the typing limit comes from column 1, the
    // first one shown.
    if (maxCaracteres == 0 && colunas_.size() > 1) maxCaracteres = colunas_[1].largura;
    atual = 0;
    return true;
}

// Starts again from all the rows each time, so a new filter replaces the former one instead of
// narrowing its result. Positions shift here, which is why callers set `atual` afterwards.
void Localizador::refazVisiveis() {
    visiveis_.clear();
    for (int i = 0; i < dados_.size(); ++i) {
        if (filtroModo_ != Nenhum && filtroColuna_ >= 0) {
            const Coluna& c = colunas_[filtroColuna_];
            const QVariant& v = dados_[i][filtroColuna_];
            // A null passes no filter, as in an SQL comparison.
            if (v.isNull() || !v.isValid()) continue;
            bool passa = true;
            switch (filtroModo_) {
            case MaiorIgual: passa = compara(c.tipo, v, filtroValor_) >= 0; break;
            case MenorIgual: passa = compara(c.tipo, v, filtroValor_) <= 0; break;
            case Igual: passa = compara(c.tipo, v, filtroValor_) == 0; break;
            // The pattern was upper-cased by Digita, so the value must be as well. Going through
            // the display text lets a whole number be matched by its digits.
            case Como: passa = CombinaLike(Maiusculas(TextoExibicao(c.tipo, v, QString(), c.casas)), filtroPadrao_); break;
            default: break;
            }
            if (!passa) continue;
        }
        visiveis_ << i;
    }
    ordena();
}

void Localizador::ordena() {
    // Before any title is clicked there is no index, and the rows stay in the order of the
    // statement.
    if (indice_.isEmpty()) return;
    const bool desc = indice_.endsWith(QLatin1String("_DESC"));
    // Cuts the suffix off to get the column name: "NOME_DESC" has 9 characters, less 5 leaves
    // "NOME"; "_ASC" takes 4.
    const QString nome = indice_.left(indice_.size() - (desc ? 5 : 4));
    const int c = indiceColuna(nome);
    if (c < 0) return;
    const TipoCampo tipo = colunas_[c].tipo;
    // Ties keep the statement's order, since visiveis_ was filled in that order and the sort is
    // stable. Descending tests the opposite sign, so ties hold there too and nulls move to the
    // end.
    std::stable_sort(visiveis_.begin(), visiveis_.end(), [&](int a, int b) {
        const int r = compara(tipo, dados_[a][c], dados_[b][c]);
        return desc ? r > 0 : r < 0;
    });
}

void Localizador::ClicaTitulo(int coluna) {
    if (coluna < 0 || coluna >= colunas_.size() || !colunas_[coluna].visivel) return;
    const Coluna& c = colunas_[coluna];
    // The first click on a column sorts it ascending, the next descending, then ascending again.
    indice_ = indice_ == c.nome + QStringLiteral("_ASC") ? c.nome + QStringLiteral("_DESC") : c.nome + QStringLiteral("_ASC");
    // Only a move to another column drops the filter, which was typed for the former one.
    // Reversing the order of the same column keeps it.
    if (c.nome.compare(vIndiceOrdem, Qt::CaseInsensitive) != 0) {
        legenda = QStringLiteral(" Ordenação e busca por ") + c.titulo + QLatin1Char(' ');
        vIndiceOrdem = c.nome;
        if (c.tipo == TipoCampo::Inteiro) mascara = QStringLiteral("!99999999;1; ");
        else if (c.tipo == TipoCampo::Data) mascara = QStringLiteral("!99/99/9999;1; ");
        else mascara.clear();
        filtroModo_ = Nenhum;
        filtroColuna_ = -1;
        filtro_.clear();
    }
    maxCaracteres = c.largura;
    refazVisiveis();
    atual = linhas() > 0 ? 0 : -1;
}

void Localizador::Digita(const QString& texto) {
    const QString t = Maiusculas(texto.trimmed());
    // Blank text leaves the current filter in place; taking it off is the work of TiraFiltro.
    if (t.isEmpty()) return;
    const int c = indiceColuna(vIndiceOrdem);
    if (c < 0) return;
    const Coluna& col = colunas_[c];
    int modo = Nenhum;
    QVariant alvo;
    QString padrao, descricao;
    switch (col.tipo) {
    case TipoCampo::Inteiro: {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) return;
        alvo = n;
        // The range follows the sort direction so that the typed number heads the list: for 100,
        // ascending keeps 100 and above, descending 100 and below.
        modo = indice_.contains(QLatin1String("_ASC")) ? MaiorIgual : MenorIgual;
        descricao = col.nome + (modo == MaiorIgual ? QStringLiteral(" >= ") : QStringLiteral(" <= ")) + QString::number(n);
        break;
    }
    case TipoCampo::Data: {
        // A date counts only when typed in full, 10 characters as in "05/03/2020"; until then the
        // list stays as it was.
        if (t.size() < 10) return;
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) return;
        alvo = d;
        modo = Igual;
        descricao = col.nome + QStringLiteral(" = '") + t + QLatin1Char('\'');
        break;
    }
    case TipoCampo::Decimal: {
        // Typed as on every screen: "1234,56", "1.234,56" or "1234.56".
        const auto v = ValorDeTexto(TipoCampo::Decimal, t, Moeda::kCasas);
        const auto m = v ? MoedaDeValor(*v) : std::nullopt;
        if (!m) return;
        alvo = *v;
        modo = Igual;
        // The comparison uses the amount at Moeda::kCasas places; rounding to the column's places
        // affects only the description.
        const int casas = col.casas < 0 || col.casas > Moeda::kCasas ? Moeda::kCasas : col.casas;
        descricao = col.nome + QStringLiteral(" = ") +
                    QString::fromStdString(m->arredondado(casas, Arredondamento::MeioAcima).texto(casas))
                        .replace(QLatin1Char('.'), QLatin1Char(','));
        break;
    }
    default:
        // Finds the text anywhere in the value: "banco" becomes "%BANCO%". A typed "%" or "_" acts
        // as a wildcard.
        padrao = QLatin1Char('%') + t + QLatin1Char('%');
        modo = Como;
        descricao = QStringLiteral("upper(") + col.nome + QStringLiteral(") like '") + padrao + QLatin1Char('\'');
        break;
    }
    // The filter fields are set together, and only after the text was accepted, so each early
    // return above leaves the former filter whole.
    filtroColuna_ = c;
    filtroModo_ = modo;
    filtroValor_ = alvo;
    filtroPadrao_ = padrao;
    filtro_ = descricao;
    refazVisiveis();
    // A number typed where the text column holds it nowhere (a bank's
    // clearing number "260" while the search goes by the name): the first
    // other shown column that holds it, without a click on its title.
    const bool digitos = std::all_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); });
    // An empty text has already returned, so `digitos` cannot be true for want of characters.
    if (linhas() == 0 && modo == Como && digitos) {
        // Stops at the first column that gives a row. Mode and pattern stay as set above and only
        // the column changes, so a whole-number column is matched by its digits here: "26" also
        // finds 1260.
        for (int outra = 0; outra < colunas_.size() && linhas() == 0; ++outra) {
            const Coluna& o = colunas_[outra];
            // Passes over the column already tried, the key and the other hidden ones, and kinds
            // other than text and whole numbers.
            if (outra == c || !o.visivel || outra == 0 || (o.tipo != TipoCampo::Texto && o.tipo != TipoCampo::Inteiro))
                continue;
            filtroColuna_ = outra;
            filtro_ = QStringLiteral("upper(") + o.nome + QStringLiteral(") like '") + padrao + QLatin1Char('\'');
            refazVisiveis();
        }
        if (linhas() == 0) {
            // No column held the number: the filter goes back to the chosen column, so the
            // description names the one the user searched.
            filtroColuna_ = c;
            filtro_ = descricao;
            refazVisiveis();
        }
    }
    atual = linhas() > 0 ? 0 : -1;
}

void Localizador::TiraFiltro() {
    filtroModo_ = Nenhum;
    filtroColuna_ = -1;
    filtro_.clear();
    refazVisiveis();
    atual = linhas() > 0 ? 0 : -1;
}

QVariant Localizador::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas() || coluna < 0 || coluna >= colunas_.size()) return QVariant();
    // `linha` is a position in the filtered list; visiveis_ translates it to the row in dados_.
    return dados_[visiveis_[linha]][coluna];
}

QString Localizador::textoExibicao(int linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas_.size()) return QString();
    const Coluna& c = colunas_[coluna];
    QString formato;
    // Amounts show two places in the list, whatever the scale of their column.
    if (c.tipo == TipoCampo::Decimal) formato = QStringLiteral("#,0.00");
    else if (c.tipo == TipoCampo::Data) formato = QStringLiteral("dd/mm/yyyy");
    return TextoExibicao(c.tipo, valor(linha, coluna), formato, c.casas);
}

void Localizador::IrPara(int linha) {
    // Must come before the clamp: with no rows its upper limit would be -1, below the lower limit
    // 0, which std::clamp does not allow.
    if (linhas() == 0) {
        atual = -1;
        return;
    }
    atual = std::clamp(linha, 0, linhas() - 1);
}

// Stops at the ends: from row 2, moving -5 lands on row 0.
void Localizador::Move(int passos) { IrPara(atual + passos); }

QVariant Localizador::Resultado() const {
    // Without a confirmation the answer is -1 even with a row selected, and
    // RegrasCadastro::AplicaLocalizar takes that as nothing chosen.
    if (confirmado_ && atual >= 0 && atual < linhas()) return valor(atual, 0);
    return QVariant(-1);
}

}  // namespace zorv
