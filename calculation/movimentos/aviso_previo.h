// The notices of dismissal ("Aviso prévio"): the working establishment's
// active employees with their notices, and saving, deleting, cancelling and
// undoing a cancellation for the current row or every ticked one, as far
// as each notice's eSocial status still allows; and the notice letters of
// the ticked rows in one preview.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace zorv {

class TRelatorios;

class AvisoPrevio {
public:
    struct Linha {
        int idFuncionario = 0;
        QString nome;
        QDate dataAviso;
        QDate cancData;
        int idAviso = 0;  // 0: no notice
        QString status;        // "OK" transmitted, "ER" error, empty not sent
        QString cancelStatus;
        bool selecionado = false;
    };
    // What the screen's fields hold.
    struct Campos {
        QDate dataAviso, dataPrev;
        int diasAviso = 30;
        int diasAbono = 0;
        int motivo = -1;  // kind of notice, -1 none chosen
        QString obs;
        QDate cancData;
        int cancMotivo = -1;  // -1 none chosen
        QString cancObs;
    };
    enum class Situacao { Transmitido, Erro, NaoTransmitido, Vazio };
    enum class Carta { Empregador, Empregado };

    AvisoPrevio(QSqlDatabase db, int filial, int ano, int mes, QDate hoje = QDate::currentDate());
    int filial() const { return filial_; }

    // The list (ticks cleared) on its first row, whose notice is loaded.
    void Abre();
    const std::vector<Linha>& Linhas() const { return linhas_; }
    int atual() const { return atual_; }
    // Moves to a row and loads its notice.
    void Posiciona(int linha);

    Campos campos;
    bool cancelamentoVisivel() const { return cancelamentoVisivel_; }
    Situacao situacaoAviso() const { return situacaoAviso_; }
    Situacao situacaoCancelamento() const { return situacaoCancel_; }
    bool botoesAviso() const { return botoesAviso_; }
    bool botoesCancelamento() const { return botoesCancel_; }
    // "eSocial: Transmitido", "eSocial: Erro", "Não transmitido" or empty.
    static QString TextoSituacao(Situacao s);

    // Notice date + notice days + excused days.
    static QDate DataPrevista(const QDate& aviso, int dias, int abono);
    // On leaving a date or a number of days: the planned date again; on a
    // notice and cancellation both transmitted, a new date begins a new
    // notice.
    void Recalcula();

    // Saves the notice of the current row or of every ticked one. When an
    // employee it would be written for is on sick leave (sickness or work
    // accident, open on the notice date), the clerk confirms first (default
    // No) and No saves nothing.
    bool Grava(bool selecionados);
    bool Exclui(bool selecionados);
    bool Cancela(bool selecionados);
    bool Descancela(bool selecionados);

    // The letters of the ticked rows, with the notice days and date shown.
    bool Relatorio(TRelatorios& host, Carta carta);

    void Alterna(int linha);
    void SelecionaTodos(bool sel);
    int Localiza(const QString& texto) const;

    // The lists' items: the code is each item's first character.
    static const QStringList& MotivosDesligamento();
    static const QStringList& MotivosCancelamento();
    static QString ItemDoCodigo(const QStringList& itens, int codigo);

private:
    void carregaAviso();
    void recarrega(int idAviso, int idFuncionario);
    std::vector<int> alvos(bool selecionados);
    // "NAME - reason since dd/mm/yyyy" of each row whose employee is on sick
    // leave on the date.
    QStringList afastadosPorDoenca(const std::vector<int>& linhas, const QDate& data) const;

    QSqlDatabase db_;
    int filial_, ano_, mes_;
    QDate hoje_;
    std::vector<Linha> linhas_;
    int atual_ = -1;
    QDate dataAvisoGravada_;
    bool cancelamentoVisivel_ = false;
    Situacao situacaoAviso_ = Situacao::NaoTransmitido;
    Situacao situacaoCancel_ = Situacao::NaoTransmitido;
    bool botoesAviso_ = true;
    bool botoesCancel_ = true;
};

}  // namespace zorv
