// For the capture programs the screenshot scripts run: the working context
// on the template's sample company, the ready file that tells the script a
// window is on screen, and the end of the program once the script has its
// picture. The script removes the ready file and the program then ends by
// itself: a signal would reach the database engine's own handler, which
// leaves the process hanging on its locks.
#pragma once

#include "banco.h"
#include "contexto.h"
#include "dm_conexao_sql.h"
#include "mensagens.h"
#include "teste_base.h"

#include <QApplication>
#include <QFile>
#include <QRect>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>

namespace zorv::teste {

// A private copy of the template in `pasta`, opened as the connection
// "captura"; an invalid connection (with the reason on stderr) when the
// copy or the attachment fails.
inline QSqlDatabase AbreCopiaCaptura(const QString& pasta) {
    const QString banco = copiaTemplate(pasta);
    if (banco.isEmpty()) {
        qCritical("modelo não encontrado: %s", qPrintable(caminhoTemplate()));
        return {};
    }
    try {
        return abrirBanco(banco, QStringLiteral("captura"));
    } catch (const ErroBanco& e) {
        qCritical("%s", qPrintable(e.mensagem()));
        return {};
    }
}

// A capture program's failure: the reason on stderr, exit status 1.
inline int falha(const QString& m) {
    std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    return 1;
}

// A private copy of the template with its connection file in a temporary
// folder, attached through the program's data module, its messages
// recorded instead of shown. `erro` says what failed, empty when ready.
// The report host is made on `dm()` before the working company is chosen
// (the host starts with every establishment).
class BancoDeCaptura {
public:
    BancoDeCaptura() {
        const QString banco = copiaTemplate(pasta_.path());
        if (banco.isEmpty()) {
            erro = QStringLiteral("não foi possível copiar ") + caminhoTemplate();
            return;
        }
        const QString ini = gravaIniConexao(pasta_.path(), banco);
        if (ini.isEmpty()) {
            erro = QStringLiteral("fb_con.ini");
            return;
        }
        dm_ = std::make_unique<TDmConexaoSql>(ini);
        if (dm_->ErroConexao) erro = QStringLiteral("sem conexão");
    }
    TDmConexaoSql& dm() { return *dm_; }

    QString erro;
    GravadorDeMensagens mensagens;

private:
    QTemporaryDir pasta_;
    std::unique_ptr<TDmConexaoSql> dm_;
};

// The working context on the first company of `db` and its first
// establishment (by id), logged in as the user 1; false when there is none.
inline bool EntraNaPrimeiraEmpresa(QSqlDatabase db) {
    QSqlQuery q = executar(db, QStringLiteral("select first 1 e.ID_EMPRESA, e.NOME, f.ID_FILIAL from EMPRESAS e "
                                              "join FILIAIS f on f.ID_EMPRESA = e.ID_EMPRESA "
                                              "order by e.ID_EMPRESA, f.ID_FILIAL"));
    if (!q.next()) return false;
    vIdEmpresa = q.value(0).toInt();
    vNomeEmpresa = q.value(1).toString();
    vIdFilial = q.value(2).toInt();
    vIdUsuario = 1;
    return true;
}

// A window's frame as ImageMagick's -crop reads it ("WxH+X+Y").
inline QByteArray GeometriaCaptura(const QWidget& janela) {
    const QRect r = janela.frameGeometry();
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).toUtf8();
}

// Writes the ready file `pronto` (with `conteudo`) and from then on ends the
// application as soon as the file is gone, calling `antes` first (to stop
// work that is still running). Nothing when `pronto` is empty.
inline void MarcaPronto(const QString& pronto, const QByteArray& conteudo = {},
                        const std::function<void()>& antes = {}) {
    if (pronto.isEmpty()) return;
    QFile arquivo(pronto);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    arquivo.write(conteudo);
    arquivo.close();
    auto* vigia = new QTimer(qApp);
    vigia->setInterval(100);
    QObject::connect(vigia, &QTimer::timeout, qApp, [vigia, pronto, antes] {
        if (QFile::exists(pronto)) return;
        vigia->stop();
        if (antes) antes();
        QTimer::singleShot(0, qApp, &QApplication::quit);
    });
    vigia->start();
}

// Once the window manager has framed the window `achar` gives (its frame
// wider than the window), writes the ready file with the frame's geometry,
// 300 ms later so that the window is painted; `dono` owns the wait.
inline void MarcaProntoEnquadrada(const QString& pronto, QObject* dono, const std::function<QWidget*()>& achar) {
    auto* espera = new QTimer(dono);
    QObject::connect(espera, &QTimer::timeout, dono, [espera, pronto, achar] {
        QWidget* janela = achar();
        if (!janela || !janela->isVisible() || janela->frameGeometry().width() <= janela->width()) return;
        espera->stop();
        QTimer::singleShot(300, janela, [janela, pronto] { MarcaPronto(pronto, GeometriaCaptura(*janela)); });
    });
    espera->start(100);
}

// The same for a window already made.
inline void MarcaProntoEnquadrada(const QString& pronto, QWidget* janela) {
    MarcaProntoEnquadrada(pronto, janela, [janela] { return janela; });
}

}  // namespace zorv::teste
