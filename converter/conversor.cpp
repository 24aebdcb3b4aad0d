#include "conversor.h"

#include "importacao_funcionarios.h"

#include "backup_firebird.h"
#include "banco.h"
#include "config_conexao.h"
#include "estatisticas_indices.h"
#include "log_folha.h"
#include "mensagens.h"
#include "motivo_conexao.h"
#include "rotinas.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <atomic>

namespace zorv::mudalor {

namespace {

const QString kNomeQx = QStringLiteral("QX_IMPORTACAO.FDB");

QString pastaDe(const QString& banco) {
    QString caminho = BackupFirebird::caminhoDe(banco.toStdString()).c_str();
    const int barra = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return barra >= 0 ? caminho.left(barra + 1) : QString();
}

QString nomeDe(const QString& banco) {
    const QString caminho = QString::fromStdString(BackupFirebird::caminhoDe(banco.toStdString()));
    return caminho.mid(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))) + 1);
}

bool local(const QString& banco) { return BackupFirebird::local(banco.toStdString()); }

}  // namespace

OpcoesMudalor OpcoesDaLinhaDeComando(const QStringList& argumentos, QString* erro) {
    OpcoesMudalor o{CaminhoFbCon(), PastaPrograma() + kNomeQx, PastaPrograma() + QStringLiteral("corvanta.fbk")};
    for (const QString& a : argumentos) {
        auto valor = [&a](const char* chave, QString& destino) {
            const QString prefixo = QLatin1String(chave);
            if (!a.startsWith(prefixo)) return false;
            destino = a.mid(prefixo.size());
            return true;
        };
        if (valor("--conexao=", o.arquivoConexao) || valor("--qx=", o.bancoQx) || valor("--modelo=", o.modelo))
            continue;
        if (erro) *erro = QStringLiteral("Opção desconhecida: %1. Use --conexao=ARQUIVO, --qx=ARQUIVO ou --modelo=ARQUIVO.")
                              .arg(a);
    }
    return o;
}

QString NomeBackupAnterior(const QString& banco, const QDateTime& quando) {
    QString base = banco;
    const int barra = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    const int ponto = base.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra) base.truncate(ponto);
    return base + QLatin1Char('-') + quando.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral("-antes-Mudalor.fbk");
}

ConversorMudalor::ConversorMudalor(OpcoesMudalor opcoes, AvisosImportacao avisos)
    : opcoes_(std::move(opcoes)), avisos_(std::move(avisos)) {
    static std::atomic<int> contador{0};
    const int n = ++contador;
    conexaoOrigem_ = QStringLiteral("mudalor_origem_%1").arg(n);
    conexaoDestino_ = QStringLiteral("mudalor_destino_%1").arg(n);
}

ConversorMudalor::~ConversorMudalor() { fechar(); }

void ConversorMudalor::defineRotulo(const QString& t) {
    rotulo_ = t;
    if (avisos_.rotulo) avisos_.rotulo(t);
}

void ConversorMudalor::erro(const QString& t) {
    if (avisos_.erro) avisos_.erro(t);
}

void ConversorMudalor::fechar() {
    fecharBanco(conexaoOrigem_);
    fecharBanco(conexaoDestino_);
    temporaria_.reset();
}

bool ConversorMudalor::executar() {
    defineRotulo(QStringLiteral("Progresso"));
    const ConfigLida cfg = CarregaConfigConexao(opcoes_.arquivoConexao);
    if (!cfg.ok()) {
        MostraErro(cfg.erro.isEmpty()
                       ? QStringLiteral("Não foi possível ler o arquivo de conexão %1.").arg(opcoes_.arquivoConexao)
                       : cfg.erro);
        return false;
    }
    const ParametrosConexao p = InterpretaParametros(cfg.parametros);
    if (p.banco.trimmed().isEmpty()) {
        MostraErro(TextoMotivoConexao(MotivoConexao::SemBancoNaConfiguracao));
        return false;
    }
    banco_ = p.banco.trimmed();
    usuario_ = p.usuario.isEmpty() ? QStringLiteral("SYSDBA") : p.usuario;
    senha_ = p.senha;

    if (!conectarOrigem()) return fechar(), false;
    if (!prepararDestino()) return fechar(), false;

    bool ok = false;
    try {
        ImportacaoCompleta importacao(QSqlDatabase::database(conexaoOrigem_, false),
                                      QSqlDatabase::database(conexaoDestino_, false), [this] {
                                          AvisosImportacao a = avisos_;
                                          a.rotulo = [this](const QString& t) { defineRotulo(t); };
                                          return a;
                                      }());
        ok = importacao.executar();
        if (ok) recalculaEstatisticas();
    } catch (const FalhaImportacao&) {
        // The caption and the memo already tell the story.
    } catch (const std::exception& e) {
        erro(QString::fromStdString(e.what()));
        MostraErro(QString::fromStdString(e.what()));
    }
    fechar();
    if (ok) defineRotulo(QStringLiteral("Sucesso ao importar !"));
    return ok;
}

// The import filled every table: the indexes' statistics, computed on the
// template's few rows, are recomputed on the data. A failure leaves the
// import as it is (the next payroll run recomputes them) and is logged.
void ConversorMudalor::recalculaEstatisticas() {
    defineRotulo(QStringLiteral("Atualizando as estatísticas dos índices ..."));
    try {
        RecalculaEstatisticasIndices(QSqlDatabase::database(conexaoDestino_, false));
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "estatísticas dos índices não recalculadas:" << e.mensagem();
    }
}

bool ConversorMudalor::conectarOrigem() {
    const QFileInfo fi(opcoes_.bancoQx);
    const bool padrao = fi.fileName() == kNomeQx;
    const QString falha =
        padrao ? QStringLiteral("Erro ao conectar no banco QX_IMPORTACAO.FDB! Verifique se ele esta na mesma pasta onde "
                                "esta executando o conversor.")
               : QStringLiteral("Erro ao conectar no banco %1! Verifique se o arquivo existe.").arg(fi.absoluteFilePath());
    if (!fi.isFile()) {
        MostraErro(falha);
        return false;
    }
    // An absolute path: a relative one would be resolved by the server.
    origem_ = fi.absoluteFilePath();
    if (fi.suffix().compare(QLatin1String("fbk"), Qt::CaseInsensitive) == 0) {
        temporaria_ = std::make_unique<QTemporaryDir>();
        const QString restaurado = temporaria_->filePath(kNomeQx);
        try {
            ParametrosBanco pb{restaurado.toStdString(), usuario_.toStdString(), senha_.toStdString()};
            BackupFirebird(pb).restaurar(origem_.toStdString(), false);
        } catch (const ErroBackup& e) {
            erro(QString::fromStdString(e.mensagem()));
            MostraErro(QStringLiteral("Erro ao restaurar o banco QX do arquivo %1: %2")
                           .arg(origem_, QString::fromStdString(e.mensagem())));
            return false;
        }
        origem_ = restaurado;
    }
    try {
        abrirBanco(origem_, conexaoOrigem_, usuario_, senha_);
    } catch (const ErroBanco& e) {
        erro(e.mensagem());
        const MotivoConexao m = MotivoDaFalha(origem_, e.mensagem());
        MostraErro(m == MotivoConexao::EmUso ? falha + QLatin1Char(' ') + TextoMotivoConexao(m) : falha);
        return false;
    }
    return true;
}

bool ConversorMudalor::conectarDestino(bool* ausente) {
    if (ausente) *ausente = false;
    ParametrosConexao p;
    p.banco = banco_;
    p.usuario = usuario_;
    p.senha = senha_;
    try {
        AbreConexao(p, conexaoDestino_);
        return true;
    } catch (const ErroBanco& e) {
        const MotivoConexao m = MotivoDaFalha(banco_, e.mensagem());
        if (ausente && m == MotivoConexao::ArquivoAusente) {
            *ausente = true;
            return false;
        }
        erro(e.mensagem());
        if (m == MotivoConexao::EmUso)
            MostraErro(QStringLiteral("O banco %1 está em uso por outro programa (o sistema aberto?). Feche-o e "
                                      "tente de novo: nada foi importado.")
                           .arg(banco_));
        else
            MostraErro(QStringLiteral("Erro ao conectar no banco %1! Verifique se ele esta em %2")
                           .arg(nomeDe(banco_), pastaDe(banco_)));
        return false;
    }
}

bool ConversorMudalor::prepararDestino() {
    if (!QFileInfo(opcoes_.modelo).isFile()) {
        MostraErro(QStringLiteral("Banco modelo não encontrado: %1").arg(QFileInfo(opcoes_.modelo).absoluteFilePath()));
        return false;
    }
    // Connecting first tells whether the database exists and whether
    // another program holds it.
    bool ausente = false;
    bool existe = local(banco_) ? QFileInfo::exists(banco_) : true;
    if (existe) {
        if (!conectarDestino(local(banco_) ? nullptr : &ausente)) {
            if (!ausente) return false;
            existe = false;
        }
    }
    const bool substituir = Pergunta(IconeMensagem::Atencao, QStringLiteral("IMPORTAÇÃO..."),
                                     QStringLiteral("SIM - SUBSTITUIR BANCO ORIGINAL \r\r OU \r\rNÃO - IMPORTAR POR CIMA"),
                                     false);
    if (existe && !substituir) return true;
    if (!instalarModelo(substituir, existe)) return false;
    return conectarDestino();
}

bool ConversorMudalor::instalarModelo(bool substituir, bool existe) {
    const ParametrosBanco pb{banco_.toStdString(), usuario_.toStdString(), senha_.toStdString()};
    if (existe) {
        // Nobody else may be working in the database that is replaced.
        int outras = 0;
        try {
            QSqlQuery q = zorv::executar(QSqlDatabase::database(conexaoDestino_, false),
                                         QStringLiteral("select count(*) from mon$attachments where "
                                                        "mon$system_flag = 0 and mon$attachment_id <> current_connection"));
            outras = q.next() ? q.value(0).toInt() : 0;
        } catch (const ErroBanco& e) {
            erro(e.mensagem());
            MostraErro(QStringLiteral("Não foi possível verificar quem usa o banco %1.").arg(banco_));
            return false;
        }
        if (outras > 0) {
            MostraAtencao(QStringLiteral("O banco %1 está aberto em %2 outra(s) conexão(ões). Feche o sistema em "
                                         "todos os computadores antes de substituir o banco original.")
                              .arg(banco_)
                              .arg(outras));
            return false;
        }
        fecharBanco(conexaoDestino_);
        const QString copia = NomeBackupAnterior(QString::fromStdString(BackupFirebird::caminhoDe(pb.banco)),
                                                 QDateTime::currentDateTime());
        defineRotulo(QStringLiteral("Copiando o banco atual para %1").arg(copia));
        try {
            BackupFirebird(pb).backup(copia.toStdString());
        } catch (const ErroBackup& e) {
            erro(QString::fromStdString(e.mensagem()));
            MostraErro(QStringLiteral("Erro ao copiar o banco atual para %1; o banco não foi substituído.").arg(copia));
            return false;
        }
    }
    defineRotulo(QStringLiteral("Instalando o banco modelo"));
    try {
        BackupFirebird(pb).restaurar(QFileInfo(opcoes_.modelo).absoluteFilePath().toStdString(), existe && substituir);
    } catch (const ErroBackup& e) {
        erro(QString::fromStdString(e.mensagem()));
        MostraErro(QStringLiteral("Erro ao instalar o banco modelo em %1.").arg(banco_));
        return false;
    }
    return true;
}

}  // namespace zorv::mudalor
