// Time and peak memory of the A4 pay slips (two copies an employee) of 100
// and 1,000 employees: the slip procedure, the template's queries (fetch),
// the rest of the preparation (layout) and the PDF, written page by page as
// the engine lays them out. The company holds as many employees as the
// largest run, so the smaller runs show whether the cost per slip grows
// with the company. The last line sums up the last run:
//   recibos: N funcionários, M ms/funcionário, P MB
//   zorv_bench_recibos [employees...]      (default: 100 1000)
// The memory (pico_mb, P) is the peak resident set of the process during
// the run (procedure, queries, layout and PDF): its high-water mark is
// cleared just before the run, so the peak reached while the company was
// created does not count, but what the process holds at that moment does
// (antes_mb, the resident set just before the run).
// /usr/bin/time -v gives the process's own peak, company included.
// ZORV_RECIBOS_PDF=<folder> keeps each run's PDF there;
// ZORV_RECIBOS_SEM_CURSOR=1 holds the slip rows in memory, as before the
// engine read them through a cursor. The queries' time (busca_ms) is that of
// their execution and, for the rows held in memory, of reading them: the
// rows read through the cursor count in layout_ms.
#include "alocador.h"
#include "banco.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "mensagens.h"
#include "lote_selecao.h"
#include "relatorios.h"
#include "avaliador.h"
#include "conjunto.h"
#include "motor_layout.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The process's peak resident set since the last zeraPico() (VmHWM), in
// kB; the whole run's (getrusage) where /proc does not tell it.
long picoKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// The present resident set (VmRSS), in kB.
long residenteKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Sets the peak resident set back to the present one.
void zeraPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

QVariant valor(const char* t) { return QString::fromLatin1(t); }
const char* kNumero = "CAST(CAST(? AS VARCHAR(20)) AS NUMERIC(15,2))";

// Employees of the sample establishment with a finished March 2024:
// salary 3000.00, INSS 360.00, IRRF 28.56, FGTS 240.00 and the bases.
std::vector<int> admite(QSqlDatabase db, int empresa, int filial, int quantos) {
    std::vector<int> ids;
    zorv::emTransacao(db, [&] {
        QSqlQuery c = zorv::executar(db, "SELECT MIN(CARCOD) FROM FO_FUNCOES WHERE ID_EMPRESA = ?", {empresa});
        c.next();
        const int funcao = c.value(0).toInt();
        QSqlQuery d = zorv::executar(db, "SELECT MIN(ID_DEPARTAMENTOS) FROM FO_DEPARTAMENTOS WHERE ID_EMPRESA = ?", {empresa});
        d.next();
        const int departamento = d.value(0).toInt();
        const std::vector<std::pair<int, const char*>> linhas{{1, "3000.00"},   {501, "360.00"},  {502, "28.56"},
                                                              {903, "3000.00"}, {904, "388.56"},  {905, "2611.44"},
                                                              {906, "240.00"},  {909, "3000.00"}, {910, "3000.00"},
                                                              {923, "3000.00"}, {924, "2640.00"}};
        for (int i = 0; i < quantos; ++i) {
            QSqlQuery g = zorv::executar(db, "SELECT GEN_ID(GEN_ID_FUNCIONARIO, 1) FROM RDB$DATABASE");
            g.next();
            const int id = g.value(0).toInt();
            ids.push_back(id);
            zorv::executar(db,
                           "INSERT INTO FO_FUNCIONARIOS (ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNMAT, FUNNOM, FUNNAC, FUNSEX, "
                           "FUNADM, FUNPAG, FUNCAT, FUNCPF, FUNPIS) VALUES (?, ?, ?, ?, ?, 10, 'F', DATE '2020-01-02', '1', '101', "
                           "'123.456.789-09', '123.45678.90-1')",
                           {id, empresa, filial, QString::number(9000 + i),
                            QStringLiteral("FUNCIONÁRIA DE TESTE %1").arg(i + 1, 5, 10, QLatin1Char('0'))});
            zorv::executar(db, QStringLiteral("INSERT INTO FO_F_SALARIO (ID_F_SALARIO, ID_FUNCIONARIO, DATA, SALARIO) "
                                              "VALUES (GEN_ID(GEN_ID_FO_F_SALARIO, 1), ?, DATE '2020-01-02', %1)")
                                   .arg(QString::fromLatin1(kNumero)),
                           {id, valor("3000.00")});
            zorv::executar(db, "INSERT INTO FO_F_FUNCAO (ID_FO_F_FUNCAO, ID_FUNCIONARIO, CARCOD, DATA) "
                               "VALUES (GEN_ID(GEN_ID_FO_F_FUNCAO, 1), ?, ?, DATE '2020-01-02')",
                           {id, funcao});
            zorv::executar(db, "INSERT INTO FO_F_DEPARTAMENTO (ID_FO_F_DEPARTAMENTO, ID_FUNCIONARIO, ID_DEPARTAMENTO, DATA) "
                               "VALUES (GEN_ID(GEN_ID_FO_F_DEPARTAMENTO, 1), ?, ?, DATE '2020-01-02')",
                           {id, departamento});
            for (const auto& [codigo, v] : linhas)
                zorv::executar(db,
                               QStringLiteral("INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, "
                                              "ANO, MES, MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, "
                                              "REFERENCIA, VALOR, LANCAMENTO) SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, "
                                              "PROCOD, 2024, 3, 1, ID_FO_EVENTOS, ID_EMPRESA, ?, 0, 0, %1, 0 FROM FO_EVENTOS "
                                              "WHERE ID_EMPRESA = ? AND PROCOD = ?")
                                   .arg(QString::fromLatin1(kNumero)),
                               {id, filial, valor(v), empresa, codigo});
        }
    });
    return ids;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program that prints; ZORV_BENCH_ALOCADOR_PADRAO=1 measures the
    // same binary on the C library's default settings.
    if (qEnvironmentVariableIsEmpty("ZORV_BENCH_ALOCADOR_PADRAO")) zorv::MantemMemoriaLiberadaNoProcesso();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty()) tamanhos = {100, 1000};

    QTemporaryDir dir;
    const QString banco = dir.filePath("corvanta.fdb");
    if (!QFile::copy(QStringLiteral(ZORV_TEMPLATE_FDB), banco)) return 1;
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    QFile ini(dir.filePath("fb_con.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    ini.write(("[ZEDERARE_CORVANTA]\nDatabase=" + banco + "\nUser_Name=SYSDBA\n").toUtf8());
    ini.close();

    zorv::GravadorDeMensagens msgs;
    zorv::TDmConexaoSql dm(ini.fileName());
    if (dm.ErroConexao) return 1;
    zorv::TFrmRelFolha host(dm);
    QSqlDatabase db = dm.conexao();
    QSqlQuery q = zorv::executar(db, "SELECT MIN(ID_EMPRESA), MIN(ID_FILIAL) FROM FILIAIS");
    q.next();
    const int empresa = q.value(0).toInt(), filial = q.value(1).toInt();
    q = QSqlQuery();
    zorv::vIdEmpresa = empresa;
    zorv::vIdFilial = filial;
    int maior = 0;
    for (int n : tamanhos) maior = std::max(maior, n);
    const std::vector<int> todos = admite(db, empresa, filial, maior);

    std::printf("funcionarios  vias  procedimento_ms  busca_ms  layout_ms  pdf_ms  total_ms  ms_por_funcionario  "
                "paginas  pdf_kb  antes_mb  pico_mb\n");
    std::fflush(stdout);
    double pico = 0, msPorFuncionario = 0;
    const QString modelo = QStringLiteral("fo_recibo_pagamento.fr3");
    if (!host.AbreRelatorio(modelo)) return 1;
    for (int n : tamanhos) {
        const std::vector<int> ids(todos.begin(), todos.begin() + n);
        const int lote = zorv::NovoLoteSelecao(db);
        zorv::emTransacao(db, [&] { zorv::GravaLoteSelecao(db, lote, ids); });
        const int idTemp = zorv::GeraCodigo(db, QStringLiteral("GEN_ID_TEMP"));
        const QVariantMap variaveis{{"pidtmp", idTemp}, {"in_movimento", 1}, {"in_fo_calcular", lote}};

        const double antes = residenteKb() / 1024.0;
        zeraPico();
        QElapsedTimer t;
        t.start();
        zorv::emTransacao(db, [&] {
            zorv::executar(db, "EXECUTE PROCEDURE FO_SP_REL_RECIBOPAGTO(2024, 3, -1, ?, 1, ?, 'S', 0, ?)",
                           {empresa, idTemp, lote});
        });
        const qint64 msProcedimento = t.elapsed();

        // The host's preparation, done here step by step so that the time
        // spent in the template's queries (fetch) is told apart from the
        // rest (layout): the same template, variables, queries and engine.
        const zorv::rel::ModeloRelatorio& m = *host.Modelo();
        zorv::rel::Avaliador av;
        for (const auto& v : m.variaveis) av.defineVariavel(v.nome, v.valor);
        for (auto it = variaveis.begin(); it != variaveis.end(); ++it) av.defineVariavel(it.key(), it.value());
        av.defineVariavel("mesano", QStringLiteral("MARÇO/2024"));
        qint64 nsBusca = 0;
        int consultas = 0;
        zorv::rel::FontesDados fontes;
        fontes.consulta = [&](const QString& nome, const QString& sql, const QVariantList& valores) {
            QElapsedTimer b;
            b.start();
            ++consultas;
            QSqlQuery c(db);
            c.setForwardOnly(true);
            c.setNumericalPrecisionPolicy(QSql::HighPrecision);
            c.prepare(sql);
            for (int i = 0; i < valores.size(); ++i) c.bindValue(i, valores[i]);
            c.exec();
            auto r = zorv::rel::LeConsulta(c, nome);
            nsBusca += b.nsecsElapsed();
            return r;
        };
        // The master rows (one per copy of a slip) read as the pages are laid
        // out; ZORV_RECIBOS_SEM_CURSOR=1 reads them all first (to compare).
        if (!qEnvironmentVariableIsSet("ZORV_RECIBOS_SEM_CURSOR")) fontes.cursor = [&](const QString& nome, const QString& sql, const QVariantList& valores) {
            QElapsedTimer b;
            b.start();
            ++consultas;
            auto c = std::make_unique<QSqlQuery>(db);
            c->setForwardOnly(true);
            c->setNumericalPrecisionPolicy(QSql::HighPrecision);
            c->prepare(sql);
            for (int i = 0; i < valores.size(); ++i) c->bindValue(i, valores[i]);
            c->exec();
            auto r = std::make_unique<zorv::rel::CursorConjunto>(std::move(c), nome);
            nsBusca += b.nsecsElapsed();
            return r;
        };
        fontes.host = [](const QString&) -> zorv::rel::ConjuntoPtr { return nullptr; };
        zorv::rel::DocumentoPreparado doc;
        const QString arquivo = dir.filePath(QStringLiteral("recibos_%1.pdf").arg(n));
        zorv::rel::EscritorPdf pdf(arquivo);
        qint64 nsPdf = 0;
        zorv::rel::SaidaPaginas saida;
        saida.pagina = [&](const zorv::rel::DocumentoPreparado& d, int i) {
            QElapsedTimer p;
            p.start();
            pdf.pagina(d, i);
            nsPdf += p.nsecsElapsed();
        };
        saida.recomeca = [&] { pdf.recomeca(); };
        t.restart();
        db.transaction();
        zorv::rel::MotorLayout motor(m, av, fontes);
        motor.defineSaida(saida);
        motor.executa(doc);
        db.commit();
        {
            QElapsedTimer p;
            p.start();
            pdf.conclui();
            nsPdf += p.nsecsElapsed();
        }
        const qint64 msPreparo = t.elapsed();
        const qint64 msBusca = nsBusca / 1000000;
        const qint64 msPdf = nsPdf / 1000000;
        const int vias = static_cast<int>(doc.paginas.size());

        const qint64 total = msProcedimento + msPreparo;
        pico = picoKb() / 1024.0;
        msPorFuncionario = double(total) / n;
        std::printf("%12d  %4d  %15lld  %8lld  %9lld  %6lld  %8lld  %18.2f  %7zu  %6lld  %8.1f  %7.1f\n", n, vias,
                    msProcedimento, msBusca, msPreparo - msBusca - msPdf, msPdf, total, msPorFuncionario,
                    doc.paginas.size(), QFileInfo(arquivo).size() / 1024, antes, pico);
        std::fflush(stdout);
        zorv::ApagaLoteSelecao(db, lote);
        zorv::executar(db, "DELETE FROM FO_TEMP_RECIBOPAGTO WHERE ID_TMP = ?", {idTemp});
        // ZORV_RECIBOS_PDF=<folder> keeps each run's PDF there (to compare
        // the text of the slips before and after a change).
        const QString guarda = qEnvironmentVariable("ZORV_RECIBOS_PDF");
        if (!guarda.isEmpty()) {
            const QString destino = QDir(guarda).filePath(QStringLiteral("recibos_%1.pdf").arg(n));
            QFile::remove(destino);
            QFile::copy(arquivo, destino);
        }
        QFile::remove(arquivo);
    }
    std::printf("recibos: %d funcionários, %.2f ms/funcionário, %.1f MB\n", tamanhos.back(), msPorFuncionario, pico);
    if (!msgs->textos().empty()) std::fprintf(stderr, "%s\n", msgs->textos().back().toLocal8Bit().constData());
    return 0;
}
