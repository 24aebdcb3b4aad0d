#include "atualiza_pacote.h"

#include "assinatura.h"
#include "atualiza_relatorios.h"
#include "atualizacao.h"
#include "log_folha.h"
#include "mensagens.h"
#include "dm_conexao_sql.h"
#include "rotinas.h"

#include <QFile>

namespace zorv {

AtualizadorPacote::AtualizadorPacote(TDmConexaoSql& dm, TransferenciaFtp& ftp, QString pastaPacote,
                                     QString subpastaTrabalho)
    : pDirFtp(pastaPacote),
      dm_(dm),
      ftp_(ftp),
      pastaPacote_(std::move(pastaPacote)),
      subpastaTrabalho_(std::move(subpastaTrabalho)) {
    progresso.Liga(ftp_);
    progresso.painel = [this](int p, const QString& s) {
        if (painel) painel(p, s);
    };
    progresso.barra = [this](qint64 m, qint64 p) {
        if (barra) barra(m, p);
    };
    ftp_.eventos.status = [this](const QString& s) {
        if (painel) painel(2, s);
    };
}

void AtualizadorPacote::LeConfiguracao(const QByteArray& chaveCifra) {
    pHost = LeParametroCifrado(dm_, QStringLiteral("Ftp_Host"), chaveCifra);
    pUserName = LeParametroCifrado(dm_, QStringLiteral("Ftp_User"), chaveCifra);
    pPassword = LeParametroCifrado(dm_, QStringLiteral("Ftp_Pass"), chaveCifra);
    pDirFtp = pastaPacote_;
    dm_.xSqlAuxiliar(QStringLiteral("CLOSE"));
}

QString AtualizadorPacote::pastaDeTrabalho() const {
    QString p = pastaTrabalho.isEmpty() ? PastaTemporaria() + QStringLiteral("corvanta/") + subpastaTrabalho_
                                        : pastaTrabalho;
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

void AtualizadorPacote::Fecha() {
    if (ftp_.conectado()) ftp_.Desconecta();
}

bool AtualizadorPacote::confereChave(const char* quem) {
    QString motivo;
    if (ChavePublicaValida(chavePublica, &motivo)) return true;
    qCWarning(lcFolha).noquote() << quem << motivo;
    MostraErro(textos_assinatura::kSemChave);
    return false;
}

void AtualizadorPacote::confereAssinatura(const QString& pacote, const QString& nome, const char* quem,
                                          const QString& versao) {
    const QString arquivoSig = nome + textos_assinatura::kExtensao;
    const QString sig = pacote + textos_assinatura::kExtensao;
    QString motivo;
    QByteArray assinatura;
    if (!ftp_.Baixa(arquivoSig, sig)) {
        if (ftp_.cancelado()) throw ErroAtualizaRelatorios(ftp_.erro());
        motivo = QStringLiteral("%1 não foi baixado: %2").arg(arquivoSig, ftp_.erro());
    } else {
        QFile f(sig);
        // A signature is 64 bytes; a larger file is no signature.
        if (f.open(QIODevice::ReadOnly) && f.size() <= 4 * kTamanhoAssinatura) assinatura = f.readAll();
    }
    QFile::remove(sig);
    const auto verifica = [&] {
        return versao.isNull() ? VerificaAssinaturaArquivo(pacote, assinatura, chavePublica, &motivo)
                               : VerificaAssinaturaPacote(nome, versao, pacote, assinatura, chavePublica, &motivo);
    };
    if (!motivo.isEmpty() || !verifica()) {
        qCWarning(lcFolha).noquote() << quem << motivo;
        throw ErroAssinaturaRelatorios(textos_assinatura::kInvalida);
    }
}

}  // namespace zorv
