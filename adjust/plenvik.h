// Plenvik, the adjustment tool, without its window: the start check, the
// program's own connection, the backup that opens every run and the five
// adjustments. Messages go through the message layer; the status line and
// the cancel button through callbacks.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace zorv::plenvik {

inline const QString kFolhaEmExecucao =
    QStringLiteral("O sistema da Folha.exe esta em execução! finalize ele primeiramente.");

struct OpcoesPlenvik {
    QString arquivoConexao;  // the fb_con.ini that folha reads
    QString banco;           // when set, used in place of its Database line
    QString pastaBackup;     // when set, the backups go here, not beside the database
    QString raizProc = QStringLiteral("/proc");  // where the running programs are looked up
};

// CaminhoFbCon() by default, overridden by --conexao=, --banco=, --backup=
// and --proc= (a test's own view of the running programs, so that a folha
// elsewhere on the machine does not stop it). An unknown argument goes into
// `erro`.
OpcoesPlenvik OpcoesDaLinhaDeComando(const QStringList& argumentos, QString* erro = nullptr);

// True when a process of this machine runs an executable whose base name is
// "folha" (any case). Processes whose executable cannot be read are skipped.
bool FolhaEmExecucao(const QString& raizProc = QStringLiteral("/proc"));

// One of the 27 state codes, exactly (upper case, no blanks).
bool UFValidaAjuste(const QString& texto);

// "corvanta-hh-mm-ss-BackupPlenvik.fbk" of that time.
QString NomeBackup(const QTime& hora);

struct AvisosPlenvik {
    std::function<void(const QString&)> status;  // the status line (repaint there)
    std::function<bool()> cancelado;             // true once the user asked to stop
};

enum class Inicio { Pronto, Recusado, SemConexao };

struct SelecaoAjustes {
    bool incidencias = true;
    bool ferias = true;
    bool negativos = true;
    bool preliminar = true;
    bool ufRg = true;
    QString arquivoVerbas;
};

struct ResultadoAjustes {
    bool backup = false;                  // the backup was written
    std::array<bool, 5> feitos{};         // each adjustment that ran, in order
    bool finalizado = false;              // "Ajustes finalizados!" was reached
    bool cancelado = false;
};

class Plenvik {
public:
    explicit Plenvik(OpcoesPlenvik opcoes, AvisosPlenvik avisos = {});
    ~Plenvik();
    Plenvik(const Plenvik&) = delete;
    Plenvik& operator=(const Plenvik&) = delete;

    // When the window shows: the payroll program or another user on the
    // database refuses the start (the program then ends); a connection that
    // fails leaves "Ajustar" off.
    Inicio iniciar();
    bool conectado() const;

    // "Ajustar": the backup, then the ticked adjustments in their order.
    ResultadoAjustes ajustar(const SelecaoAjustes& selecao);

    bool BackupBanco();
    bool AjustarIncidencias(const QString& arquivoVerbas);
    bool AjustarFeriasProporcionais();
    bool AjustaValoresNegativos();
    bool CadastroPreliminar();
    bool AjustarUFRG();

    const QString& status() const { return status_; }
    const QString& banco() const { return banco_; }
    // The file the last backup wrote or tried to write.
    const QString& arquivoBackup() const { return arquivoBackup_; }

    // The clock of the backup name and of the month-turn adjustment.
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

private:
    QSqlDatabase db() const;
    bool conectar();
    void defineStatus(const QString& t);
    bool cancelado();
    bool aplicaIncidencia(const QString& tabela, const QStringList& nomes, const QVariantList& valores,
                          const QStringList& linhas);

    OpcoesPlenvik opcoes_;
    AvisosPlenvik avisos_;
    QString conexao_;
    QString banco_;
    QString usuario_;
    QString senha_;
    QString status_;
    QString arquivoBackup_;
    QStringList falhasVirada_;
    bool cancelou_ = false;
    bool recusado_ = false;
};

}  // namespace zorv::plenvik
