#include "atualiza_relatorios.h"

#include "assinatura.h"
#include "atualizacao.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "modelo_relatorio.h"
#include "rotinas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <zip.h>

#include <new>

namespace zorv {

namespace t = textos_atualiza_relatorios;

namespace {

QString grandeDemais() {
    return QStringLiteral("maior que o limite de %1 MB").arg(kTamanhoMaximoModelo / (1024 * 1024));
}

void recusa(QList<ModeloRecusado>* recusados, const QString& nome, const QString& motivo) {
    qCWarning(lcFolha).noquote() << "Modelo recusado:" << nome << motivo;
    if (recusados) recusados->append({nome, motivo});
}

}  // namespace

QStringList ExtraiPacoteRelatorios(const QString& pacote, const QString& pasta, QList<ModeloRecusado>* recusados,
                                   const QString& padrao) {
    int codigo = 0;
    zip_t* z = zip_open(QFile::encodeName(pacote).constData(), ZIP_RDONLY, &codigo);
    if (!z) throw ErroAtualizaRelatorios(t::kDanificado + pacote);
    struct Fecha {
        zip_t* z;
        ~Fecha() { zip_discard(z); }
    } fecha{z};
    const zip_int64_t n = zip_get_num_entries(z, 0);
    if (n <= 0) throw ErroAtualizaRelatorios(t::kDanificado + pacote);

    QStringList gravados;
    const QString destino = QDir(pasta).absolutePath() + QLatin1Char('/');
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* bruto = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!bruto) continue;
        const QString nome = QString::fromUtf8(bruto);
        if (!nome.contains(padrao)) continue;
        // Flat, by the base name: no entry writes outside the folder.
        const QString base = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
        if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) continue;
        // The size the entry declares, and then the bytes really read: a
        // few hundred kilobytes of package may expand to gigabytes.
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            st.size > static_cast<zip_uint64_t>(kTamanhoMaximoModelo)) {
            recusa(recusados, base, grandeDemais());
            continue;
        }
        zip_file_t* e = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!e) throw ErroAtualizaRelatorios(t::kDanificado + nome);
        QByteArray dados;
        char buf[65536];
        zip_int64_t lidos = 0;
        bool grande = false;
        while ((lidos = zip_fread(e, buf, sizeof buf)) > 0) {
            if (dados.size() + lidos > kTamanhoMaximoModelo) {
                grande = true;
                break;
            }
            dados.append(buf, static_cast<qsizetype>(lidos));
        }
        zip_fclose(e);
        if (grande) {
            recusa(recusados, base, grandeDemais());
            continue;
        }
        if (lidos < 0) throw ErroAtualizaRelatorios(t::kDanificado + nome);
        QSaveFile f(destino + base);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
            throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível gravar %1: %2").arg(destino + base, f.errorString()));
        if (!gravados.contains(base)) gravados << base;
    }
    return gravados;
}

QStringList CarregaRelatorios(QSqlDatabase db, const QString& pasta,
                              const std::function<void(const QString&, int, int)>& cada,
                              QList<ModeloRecusado>* recusados) {
    const QDir d(pasta);
    const QStringList arquivos = d.entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    QStringList carregados;
    QList<ModeloRecusado> recusadosAqui;
    emTransacao(db, [&] {
        carregados.clear();
        recusadosAqui.clear();
        for (int i = 0; i < arquivos.size(); ++i) {
            const QString& nome = arquivos[i];
            if (cada) cada(nome, i, static_cast<int>(arquivos.size()));
            QFile f(d.filePath(nome));
            if (!f.open(QIODevice::ReadOnly))
                throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível ler %1: %2").arg(f.fileName(), f.errorString()));
            if (f.size() > kTamanhoMaximoModelo) {
                recusa(&recusadosAqui, nome, grandeDemais());
                continue;
            }
            const QByteArray conteudo = f.readAll();
            // The report host's own check, before the stored template goes.
            try {
                rel::CarregaModelo(conteudo);
            } catch (const rel::ErroModelo& e) {
                recusa(&recusadosAqui, nome,
                       e.linha() > 0 ? QStringLiteral("linha %1: %2").arg(e.linha()).arg(e.mensagem()) : e.mensagem());
                continue;
            }
            executar(db, QStringLiteral("delete from SI_RELATORIOS where NOME = ?"), {nome});
            executar(db,
                     QStringLiteral("insert into SI_RELATORIOS (ID_RELATORIOS, NOME, STREAM, MODELO, USUARIO) "
                                    "values (gen_id(GEN_ID_RELATORIOS, 1), ?, ?, 0, 0)"),
                     {nome, conteudo});
            carregados << nome;
        }
    });
    if (recusados) *recusados += recusadosAqui;
    return carregados;
}

void MarcaModeloPai(QSqlDatabase db) {
    try {
        executar(db, QStringLiteral("update SI_RELATORIOS set MODELO = 1 where NOME = ?"), {t::kModelo});
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Modelo pai:" << e.mensagem();
    }
}

AtualizadorRelatorios::AtualizadorRelatorios(TDmConexaoSql& dm, TransferenciaFtp& ftp)
    : AtualizadorPacote(dm, ftp, textos_atualiza_relatorios::kPastaPacote, QStringLiteral("relatorios/")) {}

AtualizadorRelatorios::Resultado AtualizadorRelatorios::Atualizar() {
    if (rodando_) {
        // A press while the package downloads stops it; the load itself is
        // one short transaction and runs to its end.
        if (!carregando_) {
            ftp_.Aborta();
            ftp_.Desconecta();
        }
        return Resultado::Cancelado;
    }
    // Nothing unsigned is ever loaded: without the key there is no point in
    // downloading.
    if (!confereChave("Atualizador de relatórios:")) return Resultado::Erro;
    rodando_ = true;
    ftp_.DefineConta(pHost, pUserName, pPassword);
    if (!ftp_.Conecta()) {
        rodando_ = false;
        if (ftp_.cancelado()) return Resultado::Cancelado;
        qCWarning(lcFolha).noquote() << "Atualizador de relatórios:" << ftp_.erro();
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Aviso"), textos_ftp::kNaoConectou);
        return Resultado::SemConexao;
    }
    Resultado r = Resultado::Atualizado;
    QList<ModeloRecusado> recusados;
    QString erroAssinatura;
    if (espera) espera(true);
    auto falha = [&](const QString& texto) {
        r = Resultado::Erro;
        log(texto);
    };
    try {
        atualiza(recusados);
    } catch (const ErroAtualizaRelatorios& e) {
        if (ftp_.cancelado()) {
            r = Resultado::Cancelado;
            log(QStringLiteral("Atualização cancelada; nenhum relatório foi alterado."));
        } else {
            falha(e.texto());
            if (dynamic_cast<const ErroAssinaturaRelatorios*>(&e)) erroAssinatura = e.texto();
        }
    } catch (const ErroBanco& e) {
        falha(e.mensagem());
    } catch (const std::bad_alloc&) {
        falha(t::kSemMemoria);
    } catch (const std::exception& e) {
        qCWarning(lcFolha) << "Atualizador de relatórios:" << e.what();
        falha(t::kFalhaInesperada);
    } catch (...) {
        falha(t::kFalhaInesperada);
    }
    carregando_ = false;
    if (espera) espera(false);
    if (!erroAssinatura.isEmpty()) MostraErro(erroAssinatura);
    else if (r == Resultado::Erro) MostraAviso(t::kErro);
    MarcaModeloPai(dm_.conexao());
    ftp_.Desconecta();
    rodando_ = false;
    if (r == Resultado::Atualizado) {
        if (recusados.isEmpty()) {
            MostraAviso(t::kAtualizados);
        } else {
            QString texto = t::kAtualizadosExceto;
            for (const ModeloRecusado& m : recusados) texto += QStringLiteral("\n%1 (%2)").arg(m.nome, m.motivo);
            MostraAtencao(texto);
        }
    }
    return r;
}

void AtualizadorRelatorios::atualiza(QList<ModeloRecusado>& recusados) {
    if (limpaLog) limpaLog();
    log(t::kBuscando);
    if (!ftp_.MudaPasta(pDirFtp)) throw ErroAtualizaRelatorios(ftp_.erro());
    const qint64 tamanho = ftp_.Tamanho(t::kPacote);
    if (ftp_.cancelado()) throw ErroAtualizaRelatorios(ftp_.erro());
    progresso.bytesATransferir = std::max<qint64>(0, tamanho);

    const QString pasta = pastaDeTrabalho();
    QDir(pasta).removeRecursively();
    if (!QDir().mkpath(pasta))
        throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    const QString pacote = pasta + t::kPacote;
    if (!ftp_.Baixa(t::kPacote, pacote))
        throw ErroAtualizaRelatorios(QStringLiteral("Não foi possível baixar \"%1\": %2").arg(t::kPacote, ftp_.erro()));

    // The maker's signature, before anything is extracted.
    confereAssinatura(pacote, t::kPacote, "Atualizador de relatórios:");

    ExtraiPacoteRelatorios(pacote, pasta, &recusados);
    log(t::kLimpando + QDir::toNativeSeparators(pasta));

    carregando_ = true;
    log(t::kAtualizando);
    log(QString());
    int listados = 0;
    CarregaRelatorios(
        dm_.conexao(), pasta,
        [this, &listados](const QString& nome, int i, int total) {
            listados = total;
            log(nome);
            if (barra) barra(total, i);
            if (QCoreApplication::instance()) QCoreApplication::processEvents();
        },
        &recusados);
    if (barra) barra(listados, listados);
    for (const ModeloRecusado& m : recusados) log(QStringLiteral("%1: não atualizado (%2)").arg(m.nome, m.motivo));
}

}  // namespace zorv
