#include "importacao_ponto.h"

#include "banco.h"
#include "texto_ansi.h"

#include <QSqlQuery>

#include <algorithm>

namespace zorv {

int LeiauteRelogio::comprimentoMinimo() const {
    return std::max({codigoI - 1 + larguraCartao(), diaF, mesF, anoF, horaI + 1, minutoI + 1});
}

ArquivoPonto::ArquivoPonto(const QByteArray& conteudo, const LeiauteRelogio& leiaute) {
    const int minimo = leiaute.comprimentoMinimo();
    const int largura = leiaute.larguraCartao();
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        qsizetype fim = conteudo.indexOf('\n', inicio);
        if (fim < 0) fim = conteudo.size();
        qsizetype ate = fim;
        if (ate > inicio && conteudo[ate - 1] == '\r') --ate;
        const QByteArray bruta = conteudo.mid(inicio, ate - inicio);
        inicio = fim + 1;
        if (bruta.isEmpty()) continue;
        ++linhas_;
        const QString linha = DeWin1252(bruta);
        if (linha.size() < minimo || largura <= 0 || leiaute.codigoI < 1) {
            ++ignoradas_;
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

namespace {

// Characters from `i` to `f` inclusive (1-based).
QString Campo(const QString& linha, int i, int f) { return linha.mid(i - 1, f - i + 1); }

int Numero(const QString& texto, bool* ok) { return texto.trimmed().toInt(ok); }

}  // namespace

std::vector<Batida> ArquivoPonto::Batidas(const std::vector<QString>& linhas, const LeiauteRelogio& l,
                                          int anoTrabalho) {
    std::vector<Batida> r;
    r.reserve(linhas.size());
    for (const QString& linha : linhas) {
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
        const QDate data(ano, mes, dia);
        if (!okAno || !okMes || !okDia || !data.isValid())
            throw ErroArquivoPonto(QStringLiteral("Data inválida na linha \"%1\".").arg(linha.trimmed()));
        const QTime t(hora, minuto);
        if (!okHora || !okMinuto || !t.isValid())
            throw ErroArquivoPonto(QStringLiteral("Hora inválida na linha \"%1\".").arg(linha.trimmed()));
        r.push_back({data, t});
    }
    return r;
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

ResultadoImportacao ImportaBatidas(QSqlDatabase db, const ArquivoPonto& arquivo, const LeiauteRelogio& leiaute,
                                   const std::vector<FuncionarioPonto>& funcionarios, const QDate& inicio,
                                   const QDate& fim, int anoTrabalho, bool substituir,
                                   const ProgressoPonto& progresso, const std::atomic<bool>* cancelar) {
    if (substituir) ApagaBatidas(db, funcionarios, inicio, fim);
    QSqlQuery insere(db), horario(db);
    if (!insere.prepare(QStringLiteral("execute procedure fo_inserir_bp_imp(?, ?, ?)")))
        throw ErroBanco(insere.lastError().text(), sqlcodeDe(insere.lastError()));
    if (!horario.prepare(QStringLiteral("execute procedure fo_insere_horario(?, ?, ?)")))
        throw ErroBanco(horario.lastError().text(), sqlcodeDe(horario.lastError()));
    ResultadoImportacao r;
    const int total = static_cast<int>(funcionarios.size());
    for (int i = 0; i < total; ++i) {
        if (cancelar && cancelar->load()) throw ImportacaoCancelada();
        const FuncionarioPonto& f = funcionarios[i];
        if (!f.cartao.trimmed().isEmpty()) {
            const auto& linhas = arquivo.LinhasDo(ArquivoPonto::CartaoComparado(f.cartao, leiaute));
            if (!linhas.empty()) {
                const std::vector<Batida> batidas = ArquivoPonto::Batidas(linhas, leiaute, anoTrabalho);
                bool alguma = false;
                for (const Batida& b : batidas) {
                    if (b.data < inicio || b.data > fim) continue;
                    insere.bindValue(0, f.id);
                    insere.bindValue(1, b.data);
                    insere.bindValue(2, b.hora);
                    if (!insere.exec()) throw ErroBanco(insere.lastError().text(), sqlcodeDe(insere.lastError()));
                    ++r.batidas;
                    alguma = true;
                }
                if (alguma) ++r.funcionarios;
                horario.bindValue(0, f.id);
                horario.bindValue(1, inicio);
                horario.bindValue(2, fim);
                if (!horario.exec()) throw ErroBanco(horario.lastError().text(), sqlcodeDe(horario.lastError()));
            }
        }
        if (progresso) progresso(i + 1, total, r.batidas);
    }
    return r;
}

}  // namespace zorv
