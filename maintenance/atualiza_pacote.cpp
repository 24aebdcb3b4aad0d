#include "atualiza_pacote.h"

#include "atualizacao.h"
#include "dm_conexao_sql.h"
#include "rotinas.h"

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

}  // namespace zorv
