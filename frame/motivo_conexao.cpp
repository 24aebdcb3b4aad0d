#include "motivo_conexao.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace zorv {

MotivoConexao ClassificaErroConexao(const QString& m) {
    auto tem = [&m](const char* s) { return m.contains(QLatin1String(s), Qt::CaseInsensitive); };
    // The order matters: a network failure also mentions "open", a lock
    // failure also says "I/O error".
    if (tem("Unable to complete network request") || tem("Failed to establish a connection") ||
        tem("Failed to locate host") || tem("Connection refused") || tem("Connection timed out"))
        return MotivoConexao::ServidorInacessivel;
    if (tem("user name and password are not defined") || tem("Your login") || tem("login failed") ||
        tem("password is incorrect"))
        return MotivoConexao::UsuarioSenha;
    if (tem("already opened with engine instance") || tem("\"lock\" operation") || tem("in use by another"))
        return MotivoConexao::EmUso;
    if (tem("no permission for read-write access") || tem("Permission denied") || tem("read-only"))
        return MotivoConexao::SemPermissao;
    if (tem("Is a directory")) return MotivoConexao::EPasta;
    if (tem("No such file or directory")) return MotivoConexao::ArquivoAusente;
    if (tem("is not a valid database") || tem("File size is less than expected") ||
        tem("unsupported on-disk structure") || tem("Wrong ODS"))
        return MotivoConexao::NaoEBanco;
    return MotivoConexao::Desconhecido;
}

bool BancoLocal(const QString& banco) {
    const QString b = banco.trimmed();
    if (b.isEmpty()) return false;
    // "host/port:path" or "host:path"; a one-letter prefix is a Windows drive.
    static const QRegularExpression servidor(QStringLiteral("^[^/\\\\:]+(/[0-9A-Za-z_]+)?:"));
    const auto m = servidor.match(b);
    if (!m.hasMatch()) return true;
    return m.capturedLength(0) == 2 && !m.hasCaptured(1);
}

MotivoConexao MotivoPeloArquivo(const QString& banco) {
    if (!BancoLocal(banco)) return MotivoConexao::Desconhecido;
    const QFileInfo fi(banco.trimmed());
    if (!fi.exists()) return MotivoConexao::ArquivoAusente;
    if (fi.isDir()) return MotivoConexao::EPasta;
    const QByteArray nome = QFile::encodeName(fi.absoluteFilePath());
    if (::access(nome.constData(), R_OK | W_OK) != 0) return MotivoConexao::SemPermissao;
    if (fi.size() == 0) return MotivoConexao::NaoEBanco;
    return MotivoConexao::Desconhecido;
}

MotivoConexao MotivoDaFalha(const QString& banco, const QString& mensagemMotor) {
    const MotivoConexao peloArquivo = MotivoPeloArquivo(banco);
    return peloArquivo != MotivoConexao::Desconhecido ? peloArquivo : ClassificaErroConexao(mensagemMotor);
}

QString TextoMotivoConexao(MotivoConexao motivo) {
    switch (motivo) {
    case MotivoConexao::Desconhecido: return QString();
    case MotivoConexao::SemBancoNaConfiguracao:
        return QStringLiteral("O arquivo de configuração não indica o banco de dados (linha Database).");
    case MotivoConexao::ArquivoAusente: return QStringLiteral("O arquivo do banco de dados não foi encontrado.");
    case MotivoConexao::EPasta:
        return QStringLiteral("O caminho indicado é uma pasta, não um arquivo de banco de dados.");
    case MotivoConexao::NaoEBanco: return QStringLiteral("O arquivo indicado não é um banco de dados do sistema.");
    case MotivoConexao::SemPermissao:
        return QStringLiteral(
            "Sem permissão para gravar no arquivo do banco de dados; verifique as permissões do arquivo e da pasta.");
    case MotivoConexao::EmUso:
        return QStringLiteral("O banco de dados está aberto em outro programa; no modo local só um programa pode "
                              "usá-lo de cada vez.");
    case MotivoConexao::UsuarioSenha: return QStringLiteral("O servidor recusou o usuário ou a senha do banco de dados.");
    case MotivoConexao::ServidorInacessivel:
        return QStringLiteral("Não foi possível alcançar o servidor do banco de dados; verifique o endereço, a porta e "
                              "a rede.");
    }
    return QString();
}

}  // namespace zorv
