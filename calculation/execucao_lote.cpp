#include "execucao_lote.h"

#include "erros_banco.h"
#include "lote_calculo.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QThread>

namespace zorv {

ExecucaoLote::ExecucaoLote(const QString& conexao, QObject* pai) : QObject(pai), conexao_(conexao) {}

ExecucaoLote::~ExecucaoLote() = default;

void ExecucaoLote::cancela() { cancelar_ = true; }

ResultadoLote ExecucaoLote::executa(const PedidoLote& pedido) {
    static std::atomic<int> contador{0};
    const QString nome = QStringLiteral("%1_lote_%2").arg(conexao_).arg(++contador);
    cancelar_ = false;
    executando_ = true;

    ResultadoLote resultado;
    QEventLoop laco;
    QThread* thread = QThread::create([this, nome, pedido, &resultado] {
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(conexao_, nome);
            if (!db.open()) {
                resultado.situacao = ResultadoLote::Situacao::Erro;
                resultado.erroBanco = db.lastError().text();
                resultado.erro = TextoErroBanco(ErroBanco(resultado.erroBanco, sqlcodeDe(db.lastError())));
            } else {
                resultado = ExecutaLote(
                    db, pedido,
                    [this](int i, int total, const QString& n) {
                        QMetaObject::invokeMethod(this, [this, i, total, n] { emit progresso(i, total, n); }, Qt::QueuedConnection);
                    },
                    &cancelar_);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(nome);
    });
    connect(thread, &QThread::finished, &laco, &QEventLoop::quit);
    thread->start();
    laco.exec();
    thread->wait();
    delete thread;
    // Progress posted just before the end is delivered before returning.
    QCoreApplication::sendPostedEvents(this);
    executando_ = false;
    return resultado;
}

}  // namespace zorv
