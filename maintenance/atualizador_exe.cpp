#include "atualizador_exe.h"

#include "assinatura.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace zorv {

namespace t = textos_atualizador_exe;

QString ChaveVersaoSistema(const QString& versao) {
    if (versao.isEmpty()) return {};
    switch (versao.at(0).unicode()) {
    case '1': return QStringLiteral("Versao_Gerenciador");
    case '4': return QStringLiteral("Versao_Fiscal");
    case '6': return QStringLiteral("Versao_Contabil");
    case '7': return QStringLiteral("Versao_Folha");
    default: return {};
    }
}

namespace {

bool renomeia(const QString& de, const QString& para, QString* erro) {
    if (::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0) return true;
    if (erro)
        *erro = QStringLiteral("Não foi possível renomear %1 para %2: %3")
                    .arg(QFileInfo(de).fileName(), QFileInfo(para).fileName(), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

}  // namespace

bool TrocaPrograma(const QString& pasta, const QString& arquivo, QString* erro) {
    const QString base = QDir(pasta).absolutePath() + QLatin1Char('/');
    const QString atual = base + arquivo, novo = base + QStringLiteral("novo_") + arquivo,
                  anterior = base + QStringLiteral("anterior_") + arquivo,
                  guardado = base + QStringLiteral(".anterior_") + arquivo + QStringLiteral(".guardado");
    if (!QFileInfo::exists(novo)) {
        if (erro) *erro = QStringLiteral("O arquivo baixado %1 não foi encontrado.").arg(novo);
        return false;
    }
    // The older previous copy is kept aside until the swap has worked.
    const bool tinhaAnterior = QFileInfo::exists(anterior);
    QFile::remove(guardado);
    if (tinhaAnterior && !renomeia(anterior, guardado, erro)) return false;
    auto devolveAnterior = [&] {
        if (tinhaAnterior) renomeia(guardado, anterior, nullptr);
    };
    const bool tinhaAtual = QFileInfo::exists(atual);
    if (tinhaAtual && !renomeia(atual, anterior, erro)) {
        devolveAnterior();
        return false;
    }
    if (!renomeia(novo, atual, erro)) {
        if (tinhaAtual) renomeia(anterior, atual, nullptr);
        devolveAnterior();
        return false;
    }
    if (tinhaAnterior) QFile::remove(guardado);
    return true;
}

AtualizadorPrograma::AtualizadorPrograma(TDmConexaoSql& dm, TransferenciaFtp& ftp) : dm_(dm), ftp_(ftp) {
    progresso.Liga(ftp_);
    progresso.painel = [this](int p, const QString& s) {
        if (painel) painel(p, s);
    };
    ftp_.eventos.status = [this](const QString& s) {
        if (painel) painel(2, s);
    };
}

QString AtualizadorPrograma::pastaPrograma() const {
    QString p = pasta.isEmpty() ? PastaPrograma() : pasta;
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

void AtualizadorPrograma::Fecha() {
    if (ftp_.conectado()) ftp_.Desconecta();
}

AtualizadorPrograma::Resultado AtualizadorPrograma::BotaoBaixar() {
    if (rodando_ || ftp_.conectado()) {
        // The button acts as a cancel while the update runs; once the
        // downloads are over there is nothing left to stop.
        ftp_.Aborta();
        ftp_.Desconecta();
        return Resultado::Cancelado;
    }
    // An installation the user cannot write is said plainly before anything
    // is downloaded.
    const QString p = pastaPrograma();
    const QFileInfo fp(p);
    if (!fp.isDir() || ::access(QFile::encodeName(p).constData(), W_OK) != 0) {
        MostraAtencao(QStringLiteral("O sistema não pode ser atualizado: a pasta do programa (%1) não permite gravação "
                                     "para este usuário. Peça ao administrador do computador que execute a atualização.")
                          .arg(QDir::toNativeSeparators(p)));
        return Resultado::SemPermissao;
    }
    // Nothing unsigned is ever installed: without the key there is no point
    // in downloading.
    QString motivo;
    if (!ChavePublicaValida(chavePublica, &motivo)) {
        qCWarning(lcFolha).noquote() << "Atualizador:" << motivo;
        MostraErro(textos_assinatura::kSemChave);
        return Resultado::FalhaPrograma;
    }
    // The version the program is installed as is the one its signature
    // must name.
    if (vVersao.trimmed().isEmpty()) {
        MostraAtencao(textos_atualizador_exe::kSemVersao);
        return Resultado::FalhaPrograma;
    }
    rodando_ = true;
    ftp_.DefineConta(pHost, pUserName, pPassword);
    Resultado r = Resultado::SemConexao;
    if (ftp_.Conecta()) {
        r = atualiza();
    } else if (ftp_.cancelado()) {
        r = Resultado::Cancelado;
    } else {
        qCWarning(lcFolha).noquote() << "Atualizador:" << ftp_.erro();
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Aviso"), textos_ftp::kNaoConectou);
    }
    rodando_ = false;
    // A stopped download leaves the button ready for another try; a failed
    // one leaves it disabled.
    if (r != Resultado::SemConexao && botao) botao(r == Resultado::Cancelado);
    return r;
}

bool AtualizadorPrograma::baixa(const QString& arquivo, const QString& destino) {
    if (ftp_.Baixa(arquivo, destino)) return true;
    if (!ftp_.cancelado())
        MostraErro(QStringLiteral("Não foi possível baixar o arquivo \"%1\".\n%2").arg(arquivo, ftp_.erro()));
    return false;
}

bool AtualizadorPrograma::confereAssinatura(const QString& novo) {
    const QString arquivoSig = pArquivo + textos_assinatura::kExtensao;
    const QString sig = novo + textos_assinatura::kExtensao;
    QString motivo;
    QByteArray assinatura;
    if (!ftp_.Baixa(arquivoSig, sig)) {
        motivo = QStringLiteral("%1 não foi baixado: %2").arg(arquivoSig, ftp_.erro());
    } else {
        QFile f(sig);
        // A signature is 64 bytes; a larger file is no signature.
        if (f.open(QIODevice::ReadOnly) && f.size() <= 4 * kTamanhoAssinatura) assinatura = f.readAll();
    }
    QFile::remove(sig);
    if (ftp_.cancelado()) return false;
    // The signature covers the version announced for the file: an older
    // program, signed for its own version, never passes as a newer one.
    if (motivo.isEmpty() && VerificaAssinaturaVersao(vVersao, novo, assinatura, chavePublica, &motivo)) return true;
    qCWarning(lcFolha).noquote() << "Atualizador:" << pArquivo << motivo;
    MostraErro(textos_assinatura::kInvalida);
    return false;
}

AtualizadorPrograma::Resultado AtualizadorPrograma::atualiza() {
    const QString base = pastaPrograma();
    const QString novo = base + QStringLiteral("novo_") + pArquivo;
    auto cancelado = [&] {
        QFile::remove(novo);
        ftp_.Desconecta();
        return Resultado::Cancelado;
    };

    bool programaOk = false;
    qint64 tamanhoServidor = -1;
    if (!ftp_.MudaPasta(pDirFtp)) {
        if (ftp_.cancelado()) return cancelado();
        MostraErro(QStringLiteral("Não foi possível abrir a pasta \"%1\" do servidor.\n%2").arg(pDirFtp, ftp_.erro()));
    } else {
        tamanhoServidor = ftp_.Tamanho(pArquivo);
        if (ftp_.cancelado()) return cancelado();
        progresso.bytesATransferir = std::max<qint64>(0, tamanhoServidor);
        programaOk = baixa(pArquivo, novo);
        if (!programaOk && ftp_.cancelado()) return cancelado();
        if (programaOk) {
            const qint64 recebido = QFileInfo(novo).size();
            if (tamanhoServidor < 0 || recebido != tamanhoServidor) {
                programaOk = false;
                MostraErro(QStringLiteral("O arquivo \"%1\" chegou incompleto (%2 de %3 bytes); a versão instalada foi "
                                          "mantida.")
                               .arg(pArquivo)
                               .arg(recebido)
                               .arg(tamanhoServidor < 0 ? QStringLiteral("?") : QString::number(tamanhoServidor)));
            }
        }
        if (programaOk && !confereAssinatura(novo)) {
            if (ftp_.cancelado()) return cancelado();
            // Refused: not even the companion files are replaced.
            if (botao) botao(false);
            QFile::remove(novo);
            ftp_.Desconecta();
            return Resultado::FalhaPrograma;
        }
        for (const QString& ini : {t::kIniIdioma, t::kIniCidades}) {
            if (!baixa(ini, base + ini) && ftp_.cancelado()) return cancelado();
        }
    }
    if (botao) botao(false);
    if (!programaOk) {
        QFile::remove(novo);
        ftp_.Desconecta();
        return Resultado::FalhaPrograma;
    }

    QString erro;
    if (!QFile::setPermissions(novo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther)) {
        erro = QStringLiteral("Não foi possível tornar %1 executável.").arg(novo);
    } else {
        TrocaPrograma(base, pArquivo, &erro);
    }
    if (!erro.isEmpty()) {
        QFile::remove(novo);
        ftp_.Desconecta();
        MostraErro(QStringLiteral("A nova versão não pôde ser instalada; a versão atual foi mantida.\n") + erro);
        return Resultado::FalhaPrograma;
    }
    ftp_.Desconecta();

    gravaVersao();

    if (painel) painel(0, t::kAtualizandoRelatorios);
    if (atualizaRelatorios) atualizaRelatorios();
    if (painel) painel(0, QString());

    MostraAviso(t::kConcluida);
    if (encerra) encerra();
    return Resultado::Concluido;
}

void AtualizadorPrograma::gravaVersao() {
    const QString chave = ChaveVersaoSistema(vVersao);
    if (chave.isEmpty()) return;
    try {
        executar(dm_.conexao(), QStringLiteral("update SI_PARAMETROS set VALOR = ? where PARAMETRO = ?"), {vVersao, chave});
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Atualizador:" << chave << e.mensagem();
    }
}

}  // namespace zorv
