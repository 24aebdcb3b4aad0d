// Downloads from the maker's download server over FTP (libcurl: passive
// mode, binary transfers, IPv4, no proxy): the login, the folder, the size
// query and the download into a file, with progress events and cancel.
// Shared by the program updater and the report package updater.
//
// Runs on the user-interface thread: every progress event processes the
// pending window events, so a window stays responsive and a button pressed
// meanwhile may call Aborta or Desconecta (which then take effect when the
// running transfer returns).
//
// ProgressoTransferencia turns the events into what the two windows show:
// the bar, "Tempo restante: " and the speed in KB/s.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace zorv {

namespace textos_ftp {
inline const QString kNaoConectou =
    QStringLiteral("Não foi possível conectar, verifique sua conexão com a internet.");
}  // namespace textos_ftp

struct EventosTransferencia {
    // A download starts; the size the server announced (0 when none).
    std::function<void(qint64 anunciado)> inicio;
    // The bytes received so far.
    std::function<void(qint64 bytes)> progresso;
    // The download ended, well or not.
    std::function<void()> fim;
    // The connection's state in words (the third status panel).
    std::function<void(const QString&)> status;
};

class TransferenciaFtp {
public:
    TransferenciaFtp();
    ~TransferenciaFtp();
    TransferenciaFtp(const TransferenciaFtp&) = delete;
    TransferenciaFtp& operator=(const TransferenciaFtp&) = delete;

    // The account of the next Conecta: "name" or "name:port" (21 when no
    // port is given).
    void DefineConta(const QString& host, const QString& usuario, const QString& senha);

    // Logs in. False, with erro(), when the server cannot be reached or
    // refuses the account.
    bool Conecta();
    bool conectado() const { return conectado_; }
    // Sends QUIT and closes the connection; while a command runs (a
    // progress event called this), aborts it and closes when it returns.
    void Desconecta();
    // The running command stops at its next progress event.
    void Aborta();
    bool transferindo() const { return transferindo_; }
    // True when a command of this connection was stopped by Aborta or
    // Desconecta (until the next Conecta).
    bool cancelado() const { return cancelado_; }

    // The server folder of the next transfers, relative to the login folder
    // ("../downloads/zederare"). False, with erro(), when the server has no
    // such folder.
    bool MudaPasta(const QString& pasta);
    // The server's size of a file of the folder; -1, with erro(), when it
    // cannot tell.
    qint64 Tamanho(const QString& arquivo);
    // Downloads a file of the folder into `destino`, which is replaced only
    // when the download ends well (a failed one leaves it as it was). False,
    // with erro() (the server's reply when it refused the file).
    bool Baixa(const QString& arquivo, const QString& destino);

    const QString& erro() const { return erro_; }

    EventosTransferencia eventos;
    // Seconds allowed to reach the server (0: the system's limit).
    int tempoLimiteConexaoSeg = 30;

private:
    enum class Modo { Login, Pasta, Tamanho, Download };
    bool executa(const QString& caminho, Modo modo, void* saida, const QString& arquivo);
    QString url(const QString& caminho) const;
    QString caminhoArquivo(const QString& arquivo) const;
    void fechaConexao();
    void status(const QString& texto);

    friend struct GanchosCurl;

    void* curl_ = nullptr;  // the easy handle, which keeps the connection
    QString host_, usuario_, senha_, pasta_;
    QString erro_;
    QString respostaErro_;  // the server's last refusal ("550 ...")
    bool conectado_ = false;
    bool transferindo_ = false;
    bool executando_ = false;
    bool abortar_ = false;
    bool desconectarAoFim_ = false;
    bool cancelado_ = false;
    bool iniciou_ = false;
    qint64 ultimo_ = -1;
};

// The bar and the first two status panels during a transfer.
class ProgressoTransferencia {
public:
    // BytesToTransfer: the size query's answer, the bar's maximum when the
    // transfer announces none.
    qint64 bytesATransferir = 0;

    void Inicio(qint64 anunciado);
    void Progresso(qint64 bytes);
    // The same with the time since the start given (tests).
    void Progresso(qint64 bytes, qint64 decorridoMs);
    void Fim();

    qint64 maximo() const { return maximo_; }
    qint64 posicao() const { return posicao_; }
    double velocidade() const { return velocidade_; }  // KB/s

    // The bar (maximum, position) and panels 0 and 1.
    std::function<void(qint64 maximo, qint64 posicao)> barra;
    std::function<void(int painel, const QString& texto)> painel;

    // Connects the transfer's events to this object.
    void Liga(TransferenciaFtp& ftp);

private:
    QElapsedTimer relogio_;
    qint64 maximo_ = 0, posicao_ = 0;
    double velocidade_ = 0;
};

// "Tempo restante: " + "%2d:%2d:%2d" of the whole seconds left at that speed
// (empty at speed 0); the speed as "0,00 KB/s".
QString TextoTempoRestante(qint64 maximo, qint64 bytes, double velocidadeKBs);
QString TextoVelocidade(double velocidadeKBs);

}  // namespace zorv
