#include "contabilizacao.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "texto_ansi.h"

#include <QDir>

namespace zorv {

namespace {

QString origem(FolhaContabil f) { return f == FolhaContabil::Decimo ? QStringLiteral("Folha-13") : QStringLiteral("Folha"); }

// The value with a comma and two places, whatever the desktop's locale.
QString valorTexto(const Moeda& v) {
    QString t = QString::fromStdString(v.arredondado(2, Arredondamento::MeioAcima).textoBr(2));
    t.remove(QLatin1Char('.'));
    return t;
}

}  // namespace

bool Contabilizacao::TemPlano() const {
    QSqlQuery q = executar(db_, QStringLiteral("select count(*) from EMPRESAS_ANUAL where ID_EMPRESA = ?"), {empresa_});
    return q.next() && q.value(0).toInt() > 0;
}

int Contabilizacao::UltimoDia(int mes, int ano) { return QDate(ano, mes, 1).daysInMonth(); }

bool Contabilizacao::Gera(int dia, int mes, int ano, FolhaContabil folha, bool separaDepartamento) {
    if (!QDate(ano, mes, dia).isValid()) {
        MostraAtencao(QStringLiteral("Dia de lançamento inválido"));
        return false;
    }
    try {
        int id = -1;
        emTransacao(db_, [&] {
            QSqlQuery q = executar(db_, QStringLiteral("select OUT_ID_TEMP from FO_SP_CONTABIL_GERAR(?, ?, ?, ?, ?, ?)"),
                                   {filial_, dia, mes, ano, separaDepartamento ? 1 : 0,
                                    folha == FolhaContabil::Decimo ? 132 : 1});
            if (proximaLinha(q)) id = q.value(0).toInt();
        });
        idTemp_ = id;
        mes_ = mes;
        ano_ = ano;
        folha_ = folha;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    return true;
}

std::vector<LancamentoContabil> Contabilizacao::Lancamentos() const {
    std::vector<LancamentoContabil> r;
    if (idTemp_ < 0) return r;
    const bool plano = TemPlano();
    const QString sql = plano
        ? QStringLiteral("select L.MOVIMENTO, L.DATA, D.COD_COMPLETO || ' - ' || D.NOME, C.COD_COMPLETO || ' - ' || C.NOME, "
                         "D.COD_REDUZIDO, C.COD_REDUZIDO, L.VALOR, L.HISTORICO from FI_LANC_CONTABIL L "
                         "left join CO_PLANO_CONTAS D on D.ID_CO_PLANO_CONTAS = L.ID_DEBITO "
                         "left join CO_PLANO_CONTAS C on C.ID_CO_PLANO_CONTAS = L.ID_CREDITO "
                         "where L.ID_TEMP = ? order by L.ID_FI_LANC_CONTABIL")
        : QStringLiteral("select MOVIMENTO, DATA, ID_DEBITO, ID_CREDITO, ID_DEBITO, ID_CREDITO, VALOR, HISTORICO "
                         "from FI_LANC_CONTABIL where ID_TEMP = ? order by ID_FI_LANC_CONTABIL");
    QSqlQuery q = executar(db_, sql, {idTemp_});
    while (q.next()) {
        LancamentoContabil l;
        l.movimento = q.value(0).toString().trimmed();
        l.data = q.value(1).toDate();
        l.debito = q.value(2).toString().trimmed();
        l.credito = q.value(3).toString().trimmed();
        l.codDebito = q.value(4).toString().trimmed();
        l.codCredito = q.value(5).toString().trimmed();
        l.valor = lerMoeda(q, 6).value_or(Moeda());
        l.historico = q.value(7).toString();
        r.push_back(l);
    }
    return r;
}

QString Contabilizacao::LinhaTamanhoFixo(const LancamentoContabil& l) {
    // Every piece at its width, the history blank-filled to the column's
    // 300 characters: each line has kLarguraTamanhoFixo characters. A code
    // wider than its column is refused before the file is written
    // (CodigoForaDoTamanhoFixo).
    return QStringLiteral("     ") + l.data.toString(QStringLiteral("ddMMyyyy")) + valorTexto(l.valor).rightJustified(21) +
           l.codDebito.rightJustified(kLarguraCodigo) + l.codCredito.rightJustified(kLarguraCodigo) +
           l.historico.leftJustified(kLarguraHistorico, QLatin1Char(' '), true);
}

QString Contabilizacao::CodigoForaDoTamanhoFixo(const std::vector<LancamentoContabil>& lancamentos) {
    for (const LancamentoContabil& l : lancamentos)
        for (const QString& c : {l.codDebito, l.codCredito})
            if (c.size() > kLarguraCodigo) return c;
    return {};
}

QString Contabilizacao::LinhaSeparador(const LancamentoContabil& l) {
    const QChar b = QLatin1Char('|');
    // A "|" inside a piece (a history, an account code) becomes a blank, as a
    // control character does, so it cannot add a field.
    const auto campo = [b](QString t) { return t.replace(b, QLatin1Char(' ')); };
    return l.data.toString(QStringLiteral("ddMMyyyy")) + b + valorTexto(l.valor) + b + campo(l.codDebito) + b +
           campo(l.codCredito) + b + campo(l.historico) + b;
}

QString Contabilizacao::NomeArquivo(int mes, int ano) {
    return QStringLiteral("Contabilidade Folha %1_%2.txt").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
}

QString Contabilizacao::GeraArquivo(TipoTextoContabil tipo, const QString& pasta) const {
    if (idTemp_ < 0) return {};
    const std::vector<LancamentoContabil> lancamentos = Lancamentos();
    if (tipo == TipoTextoContabil::TamanhoFixo) {
        const QString largo = CodigoForaDoTamanhoFixo(lancamentos);
        if (!largo.isEmpty()) {
            MostraAtencao(QStringLiteral("O código de conta ") + largo + QStringLiteral(" tem mais de ") +
                          QString::number(kLarguraCodigo) +
                          QStringLiteral(" dígitos e não cabe no arquivo de tamanho fixo: gere o arquivo com \"Separador\"."));
            return {};
        }
    }
    QDir().mkpath(pasta);
    const QString caminho = QDir(pasta).filePath(NomeArquivo(mes_, ano_));
    EscritorAnsi e;
    bool ok = e.abrir(caminho);
    if (ok) {
        for (const LancamentoContabil& l : lancamentos)
            e.linha(tipo == TipoTextoContabil::TamanhoFixo ? LinhaTamanhoFixo(l) : LinhaSeparador(l));
        ok = e.concluir();
    }
    if (!ok) {
        MostraErro(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) +
                   QStringLiteral(": ") + e.erro());
        return {};
    }
    MostraInformacao(QStringLiteral("Arquivo gerado em ") + QDir::toNativeSeparators(caminho));
    return caminho;
}

bool Contabilizacao::Transfere() {
    if (idTemp_ < 0 || Lancamentos().empty()) return false;
    const QString o = origem(folha_);
    try {
        QSqlQuery q = executar(db_,
                               QStringLiteral("select first 1 ID_CO_LANCAMENTOS from CO_LANCAMENTOS where ID_EMPRESA = ? "
                                              "and extract(month from DATA) = ? and extract(year from DATA) = ? and ORIGEM = ?"),
                               {empresa_, mes_, ano_, o});
        const bool anterior = q.next();
        q.finish();
        if (anterior &&
            !mensageiro().pergunta(IconeMensagem::Atencao, QStringLiteral("Atenção"),
                                   QStringLiteral("Todos os lançamentos deste movimento já\r\nexportados pela folha serão "
                                                  "apagados.\r\nDeseja continuar ?"),
                                   false))
            return false;
        emTransacao(db_, [&] {
            executar(db_, QStringLiteral("execute procedure FI_SP_CONTABIL_SALVAR(?, ?)"), {idTemp_, o});
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    MostraInformacao(QStringLiteral("Lançamentos transferidos."));
    return true;
}

}  // namespace zorv
