// The three updater windows against a private FTP server and a copy of the
// template, kept open for scripts/screenshot_atualizador.sh:
//   maintenance_captura_atualizadores <ready file> <seconds> exe|relatorios|schemas
// "exe": the program updater during a slowed download (the bar, the speed
// and the remaining time); "relatorios": the report updater after a run;
// "schemas": the eSocial schema updater after a run, with the schemas the
// build puts beside the program as the package, into a Documents folder of
// its own.
// The ready file is written once the window shows what is wanted; removing
// it (or the seconds running out) stops the download and ends the program.
#include "assinatura_teste.h"
#include "atualizacao.h"
#include "banco.h"
#include "captura.h"
#include "dm_conexao_sql.h"
#include "frm_atualiza_esocial_schema.h"
#include "frm_atualiza_relatorios.h"
#include "frm_atualizador_exe.h"
#include "mensagens.h"
#include "parametros_cifrados.h"
#include "servidor_ftp.h"
#include "teste_base.h"
#include "texto_ansi.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <list>

using namespace zorv;

namespace {

const QByteArray kChave = QByteArrayLiteral("k3y.captura");

// The download server's account, enciphered as a deployment writes it.
void configura(TDmConexaoSql& dm, const teste::ServidorFtp& s) {
    teste::GravaParametrosCifrados(dm.conexao(), kChave,
                                   {{"Ftp_Host", s.host()}, {"Ftp_User", s.usuario()}, {"Ftp_Pass", s.senha()}});
}

// A zip of (name, content) entries.
QByteArray zipDe(const QList<QPair<QString, QByteArray>>& entradas, const QString& pasta) {
    const QString caminho = pasta + QStringLiteral("/p.zip");
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    std::list<QByteArray> dados;
    for (const auto& [nome, conteudo] : entradas) {
        dados.push_back(conteudo);
        zip_source_t* s = zip_source_buffer(z, dados.back().constData(), dados.back().size(), 0);
        zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The templates of the copy, as a package.
QByteArray pacote(TDmConexaoSql& dm, const QString& pasta) {
    QList<QPair<QString, QByteArray>> l;
    QSqlQuery q = executar(dm.conexao(), QStringLiteral("select NOME, STREAM from SI_RELATORIOS order by NOME"));
    while (q.next()) l.append({QStringLiteral("relatorios/") + q.value(0).toString(), q.value(1).toByteArray()});
    return zipDe(l, pasta);
}

// The schemas beside the program, as the schema package.
QByteArray pacoteSchemas(const QString& pasta) {
    const QDir d(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/v02_04_02"));
    QList<QPair<QString, QByteArray>> l;
    for (const QString& nome : d.entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        f.open(QIODevice::ReadOnly);
        l.append({QStringLiteral("v2_04_02/") + nome, f.readAll()});
    }
    return zipDe(l, pasta);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    const bool exe = std::strcmp(argv[3], "exe") == 0;
    const bool schemas = std::strcmp(argv[3], "schemas") == 0;
    const QString pronto = QString::fromLocal8Bit(argv[1]);

    teste::ServidorFtp servidor;
    if (!servidor.iniciar()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return 1;
    }
    QTemporaryDir dir;
    const QString banco = teste::copiaTemplate(dir.path());
    const QString ini = teste::gravaIniConexao(dir.path(), banco, QStringLiteral("masterkey"));
    InstalaMensageiro(std::make_shared<MensageiroGravador>());
    TDmConexaoSql dm(ini);
    if (dm.ErroConexao) return 1;
    configura(dm, servidor);
    // The maker's key of this run: the package is signed, the windows trust it.
    const teste::ChaveTeste chave;

    std::unique_ptr<QDialog> janela;
    std::function<void()> para = [] {};
    // Removing the ready file (or the seconds running out) stops the
    // download and ends the program.
    auto marcaPronto = [&] { teste::MarcaPronto(pronto, {}, [&] { para(); }); };
    if (exe) {
        // 6 MB at 48 KB/s: the download runs for minutes.
        QByteArray programa(6 * 1024 * 1024, '\0');
        for (char& c : programa) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
        servidor.grava(QStringLiteral("downloads/zederare/folha"), programa);
        servidor.lento(48 * 1024);
        QDir().mkpath(dir.filePath(QStringLiteral("programa")));
        QFile::copy(QStringLiteral("/bin/true"), dir.filePath(QStringLiteral("programa/folha")));
        auto* f = new TFrmAtualizadorExe(dm);
        f->pHost = servidor.host();
        f->pUserName = servidor.usuario();
        f->pPassword = servidor.senha();
        f->pDirFtp = textos_atualizador_exe::kPastaProgramas;
        f->pArquivo = QStringLiteral("folha");
        f->vVersao = QStringLiteral("7.2.0");
        f->logica().pasta = dir.filePath(QStringLiteral("programa"));
        f->logica().chavePublica = chave.publica();
        janela.reset(f);
        QTimer::singleShot(300, f, [f] { f->BtnBaixar->click(); });
        QTimer::singleShot(4000, f, marcaPronto);
        para = [f] {
            if (f->logica().ftp().conectado()) f->Baixar();
        };
    } else if (schemas) {
        qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("Documentos"))));
        servidor.grava(QStringLiteral("downloads/esocial/schemas/v2_04_02.zip"), pacoteSchemas(dir.path()));
        auto* f = new TFrmAtualizaESocialSchema(dm, kChave);
        f->logica().pastaTrabalho = dir.filePath(QStringLiteral("trabalho"));
        f->logica().LeConfiguracao(kChave);
        janela.reset(f);
        QTimer::singleShot(300, f, [f, marcaPronto] {
            f->Atualizar();
            marcaPronto();
        });
    } else {
        const QByteArray p = pacote(dm, dir.path());
        servidor.grava(QStringLiteral("downloads/relatorios.zip"), p);
        servidor.grava(QStringLiteral("downloads/relatorios.zip.sig"), chave.assina(p));
        auto* f = new TFrmAtualizaRelatoriosZip(dm, kChave);
        f->logica().chavePublica = chave.publica();
        f->logica().pastaTrabalho = dir.filePath(QStringLiteral("trabalho"));
        f->logica().LeConfiguracao(kChave);
        janela.reset(f);
        QTimer::singleShot(300, f, [f, marcaPronto] {
            f->Atualizar();
            marcaPronto();
        });
    }
    janela->move(330, 120);
    janela->show();

    QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, [&] {
        para();
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    const int r = app.exec();
    janela.reset();
    return r;
}
