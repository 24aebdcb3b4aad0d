#include "importacao_ponto.h"

#include "banco.h"
#include "texto_ansi.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace zorv {

int LeiauteRelogio::comprimentoMinimo() const {
    return std::max({codigoI - 1 + larguraCartao(), diaF, mesF, anoF, horaI + 1, minutoI + 1});
}

namespace {

// Characters from `i` to `f` inclusive (1-based).
QString Campo(const QString& linha, int i, int f) { return linha.mid(i - 1, f - i + 1); }

int Numero(const QString& texto, bool* ok) { return texto.trimmed().toInt(ok); }

// A line's punch; false on an impossible date or time.
bool LeBatida(const QString& linha, const LeiauteRelogio& l, int anoTrabalho, Batida* b) {
    bool okAno = false, okMes = false, okDia = false, okHora = false, okMinuto = false;
    const QString campoAno = Campo(linha, l.anoI, l.anoF).trimmed();
    int ano = Numero(campoAno, &okAno);
    const int mes = Numero(Campo(linha, l.mesI, l.mesF), &okMes);
    const int dia = Numero(Campo(linha, l.diaI, l.diaF), &okDia);
    const int hora = Numero(linha.mid(l.horaI - 1, 2), &okHora);
    const int minuto = Numero(linha.mid(l.minutoI - 1, 2), &okMinuto);
    if (okAno) {
        if (ano == 0)
            ano = anoTrabalho;
        else if (campoAno.size() != 4)
            ano += 2000;
    }
    b->data = QDate(ano, mes, dia);
    if (!okAno || !okMes || !okDia || !b->data.isValid()) return false;
    b->hora = QTime(hora, minuto);
    return okHora && okMinuto && b->hora.isValid();
}

// A control character (a NUL of a UTF-16 file, a lone CR) in the line.
bool TemControle(const QString& linha) {
    return std::any_of(linha.begin(), linha.end(), [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
}

// Nothing but blanks and NULs (the NUL after the last line end of a
// UTF-16 file).
bool EmBranco(const QByteArray& bruta) {
    return std::all_of(bruta.begin(), bruta.end(), [](char c) { return c == 0 || c == ' ' || c == '\t'; });
}

}  // namespace

ArquivoPonto::ArquivoPonto(const QByteArray& conteudo, const LeiauteRelogio& leiaute) {
    const int minimo = leiaute.comprimentoMinimo();
    const int largura = leiaute.larguraCartao();
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = conteudo.indexOf('\n', inicio);
        const bool semFim = fim < 0;
        if (semFim) fim = conteudo.size();
        qsizetype ate = fim;
        if (ate > inicio && conteudo[ate - 1] == '\r') --ate;
        const QByteArray bruta = conteudo.mid(inicio, ate - inicio);
        inicio = fim + 1;
        ++numero;
        if (EmBranco(bruta)) continue;
        ++linhas_;
        const QString linha = DeWin1252(bruta);
        // A year of 0 is checked in a leap year: the working year decides
        // later.
        Batida b;
        const bool legivel = largura > 0 && leiaute.codigoI >= 1 && linha.size() >= minimo && !TemControle(linha) &&
                             LeBatida(linha, leiaute, 2000, &b);
        // A last line without its line end is what a copy cut short leaves.
        if (!legivel || semFim) {
            ++ignoradas_;
            if (primeiraIgnorada_ == 0) primeiraIgnorada_ = numero;
            if (semFim) ultimaCortada_ = true;
            continue;
        }
        porCartao_[linha.mid(leiaute.codigoI - 1, largura)].push_back(linha);
    }
}

const std::vector<QString>& ArquivoPonto::LinhasDo(const QString& cartao) const {
    static const std::vector<QString> nenhuma;
    const auto it = porCartao_.constFind(cartao);
    return it == porCartao_.constEnd() ? nenhuma : *it;
}

QString ArquivoPonto::CartaoComparado(const QString& funcrt, const LeiauteRelogio& leiaute) {
    return funcrt.trimmed().rightJustified(leiaute.larguraCartao(), QLatin1Char('0'));
}

std::vector<Batida> ArquivoPonto::Batidas(const std::vector<QString>& linhas, const LeiauteRelogio& l,
                                          int anoTrabalho) {
    std::vector<Batida> r;
    r.reserve(linhas.size());
    for (const QString& linha : linhas) {
        Batida b;
        if (!LeBatida(linha, l, anoTrabalho, &b)) {
            if (!b.data.isValid())
                throw ErroArquivoPonto(QStringLiteral("Data inválida na linha \"%1\".").arg(linha.trimmed()));
            throw ErroArquivoPonto(QStringLiteral("Hora inválida na linha \"%1\".").arg(linha.trimmed()));
        }
        r.push_back(b);
    }
    return r;
}

QString TextoLinhasIgnoradas(const ArquivoPonto& arquivo) {
    const int n = arquivo.ignoradas();
    QString t = n == 1 ? QStringLiteral("1 de %1 linhas do arquivo não pôde ser lida e foi ignorada (linha %2).")
                             .arg(arquivo.linhas())
                             .arg(arquivo.primeiraIgnorada())
                       : QStringLiteral("%1 de %2 linhas do arquivo não puderam ser lidas e foram ignoradas "
                                        "(a primeira é a linha %3).")
                             .arg(n)
                             .arg(arquivo.linhas())
                             .arg(arquivo.primeiraIgnorada());
    if (arquivo.ultimaCortada())
        t += QStringLiteral("\r\nA última linha não termina com quebra de linha: o arquivo pode ter sido cortado.");
    return t;
}

void ApagaBatidas(QSqlDatabase db, const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio,
                  const QDate& fim) {
    QSqlQuery batidas(db), dias(db);
    batidas.prepare(QStringLiteral("delete from fo_funcionarios_bp_imp where id_funcionario = ? and data between ? and ?"));
    dias.prepare(QStringLiteral("delete from fo_funcionarios_bp where id_funcionario = ? and bhodia between ? and ?"));
    for (const FuncionarioPonto& f : funcionarios) {
        for (QSqlQuery* q : {&batidas, &dias}) {
            q->bindValue(0, f.id);
            q->bindValue(1, inicio);
            q->bindValue(2, fim);
            if (!q->exec()) throw ErroBanco(q->lastError().text(), sqlcodeDe(q->lastError()));
        }
    }
}

PlanoPonto PlanejaImportacao(const ArquivoPonto& arquivo, const LeiauteRelogio& leiaute,
                             const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio, const QDate& fim,
                             int anoTrabalho, bool substituir) {
    const int total = static_cast<int>(funcionarios.size());
    PlanoPonto p;
    p.doPeriodo.resize(funcionarios.size());
    QSet<QDate> dias;
    for (int i = 0; i < total; ++i) {
        const FuncionarioPonto& f = funcionarios[i];
        if (f.cartao.trimmed().isEmpty()) continue;
        const auto& linhas = arquivo.LinhasDo(ArquivoPonto::CartaoComparado(f.cartao, leiaute));
        for (const Batida& b : ArquivoPonto::Batidas(linhas, leiaute, anoTrabalho))
            if (b.data >= inicio && b.data <= fim) {
                p.doPeriodo[i].push_back(b);
                dias.insert(b.data);
            }
        if (p.doPeriodo[i].empty()) ++p.semBatida;
        p.batidas += static_cast<int>(p.doPeriodo[i].size());
    }
    if (substituir && arquivo.ignoradas() > 0)
        throw ErroArquivoPonto(QStringLiteral("O arquivo não foi importado e nenhuma batida foi apagada.\r\n") +
                               TextoLinhasIgnoradas(arquivo) +
                               QStringLiteral("\r\nConfira se o arquivo está completo e gravado como texto ANSI "
                                              "(Windows-1252) e se as posições do leiaute estão corretas."));
    if (p.batidas == 0)
        throw ErroArquivoPonto(
            QStringLiteral("O arquivo não foi importado e nenhuma batida foi apagada: nenhuma linha do arquivo traz "
                           "batida de %1 a %2 com o cartão de um funcionário listado.")
                .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy"))) +
            (arquivo.ignoradas() > 0 ? QStringLiteral("\r\n") + TextoLinhasIgnoradas(arquivo) : QString()) +
            QStringLiteral("\r\nConfira o arquivo, o período da importação e as posições do cartão."));
    p.dias.assign(dias.begin(), dias.end());
    std::sort(p.dias.begin(), p.dias.end());
    return p;
}

QString TextoSubstituicao(const ResultadoImportacao& r, int semBatida) {
    const QString de = r.primeiroDia.toString(QStringLiteral("dd/MM")), ate = r.ultimoDia.toString(QStringLiteral("dd/MM"));
    const QString funcionarios =
        r.funcionarios == 1 ? QStringLiteral("1 funcionário") : QStringLiteral("%1 funcionários").arg(r.funcionarios);
    const QString dias = r.dias == 1 ? QStringLiteral("1 dia (%1)").arg(de)
                                     : QStringLiteral("%1 dias, de %2 a %3").arg(r.dias).arg(de, ate);
    QString t = QStringLiteral("Batidas substituídas de %1 em %2; os demais dias do período foram mantidos.")
                    .arg(funcionarios, dias);
    if (semBatida == 1)
        t += QStringLiteral("\r\n1 funcionário listado não tem batida no arquivo e manteve as suas.");
    else if (semBatida > 1)
        t += QStringLiteral("\r\n%1 funcionários listados não têm batida no arquivo e mantiveram as suas.").arg(semBatida);
    return t;
}

namespace {

// Runs of consecutive days of an ascending list, as (first, last).
std::vector<std::pair<QDate, QDate>> Faixas(const std::vector<QDate>& dias) {
    std::vector<std::pair<QDate, QDate>> r;
    for (const QDate& d : dias) {
        if (!r.empty() && r.back().second.addDays(1) == d)
            r.back().second = d;
        else if (r.empty() || r.back().second != d)
            r.emplace_back(d, d);
    }
    return r;
}

void Executa(QSqlQuery& q, const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
    if (!q.exec()) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
}

void Prepara(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql)) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
}

}  // namespace

ResultadoImportacao ImportaBatidas(QSqlDatabase db, const PlanoPonto& plano,
                                   const std::vector<FuncionarioPonto>& funcionarios, bool substituir,
                                   const ProgressoPonto& progresso, const std::atomic<bool>* cancelar,
                                   const PosFuncionarioPonto& posFuncionario) {
    const int total = static_cast<int>(funcionarios.size());
    const auto cobertos = Faixas(plano.dias);
    QSqlQuery insere(db), horario(db), apagaBatidas(db), apagaDias(db);
    Prepara(insere, QStringLiteral("execute procedure fo_inserir_bp_imp(?, ?, ?)"));
    Prepara(horario, QStringLiteral("execute procedure fo_insere_horario(?, ?, ?)"));
    Prepara(apagaBatidas,
            QStringLiteral("delete from fo_funcionarios_bp_imp where id_funcionario = ? and data between ? and ?"));
    // A day the clerk marked as an absence, a rest day or a leave is not
    // the clock's to replace.
    Prepara(apagaDias, QStringLiteral("delete from fo_funcionarios_bp where id_funcionario = ? and bhodia between ? "
                                      "and ? and coalesce(trim(bhoesp), '0') = '0'"));
    ResultadoImportacao r;
    r.dias = static_cast<int>(plano.dias.size());
    if (!plano.dias.empty()) {
        r.primeiroDia = plano.dias.front();
        r.ultimoDia = plano.dias.back();
    }
    for (int i = 0; i < total; ++i) {
        if (cancelar && cancelar->load()) throw ImportacaoCancelada();
        const FuncionarioPonto& f = funcionarios[i];
        const std::vector<Batida>& batidas = plano.doPeriodo[i];
        // Only an employee with a punch in the file is replaced: one the
        // file leaves out keeps his punches and days.
        if (!f.cartao.trimmed().isEmpty() && !batidas.empty()) {
            if (substituir)
                for (const auto& [de, ate] : cobertos) {
                    Executa(apagaBatidas, {f.id, de, ate});
                    Executa(apagaDias, {f.id, de, ate});
                }
            std::vector<QDate> seus;
            for (const Batida& b : batidas) {
                Executa(insere, {f.id, b.data, b.hora});
                ++r.batidas;
                seus.push_back(b.data);
            }
            std::sort(seus.begin(), seus.end());
            for (const auto& [de, ate] : Faixas(seus)) Executa(horario, {f.id, de, ate});
            ++r.funcionarios;
            if (posFuncionario) {
                if (substituir && !cobertos.empty())
                    posFuncionario(f.id, cobertos.front().first, cobertos.back().second);
                else if (!seus.empty())
                    posFuncionario(f.id, seus.front(), seus.back());
            }
        }
        if (progresso) progresso(i + 1, total, r.batidas);
    }
    return r;
}

ResultadoImportacao ImportaBatidas(QSqlDatabase db, const ArquivoPonto& arquivo, const LeiauteRelogio& leiaute,
                                   const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio,
                                   const QDate& fim, int anoTrabalho, bool substituir,
                                   const ProgressoPonto& progresso, const std::atomic<bool>* cancelar,
                                   const PosFuncionarioPonto& posFuncionario) {
    const PlanoPonto plano = PlanejaImportacao(arquivo, leiaute, funcionarios, inicio, fim, anoTrabalho, substituir);
    ResultadoImportacao r = ImportaBatidas(db, plano, funcionarios, substituir, progresso, cancelar, posFuncionario);
    r.ignoradas = arquivo.ignoradas();
    r.primeiraIgnorada = arquivo.primeiraIgnorada();
    return r;
}

bool ConverteLeiautesAntigos(QSqlDatabase db) {
    bool converteu = false;
    emTransacao(db, [&] {
        QSqlQuery q = executar(db, QStringLiteral("select 1 from SI_PARAMETROS where PARAMETRO = ?"),
                               {kParametroLeiautePonto});
        if (proximaLinha(q)) return;
        // The mark first: a second desktop converting at the same moment
        // stops on its key instead of converting twice.
        executar(db, QStringLiteral("insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?)"),
                 {kParametroLeiautePonto, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))});
        executar(db, QStringLiteral("update fo_config_relogio_ponto set codigo_f = codigo_f - 1 "
                                    " where codigo_i >= 1 and codigo_f > codigo_i"));
        converteu = true;
    });
    return converteu;
}

}  // namespace zorv
