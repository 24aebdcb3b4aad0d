// The deadline table of the eSocial events (FO_ES_TABELA_PRAZO): days after
// the fact within which each event code is accepted, read by the batch
// bookkeeping when it schedules an event. Support staff keep it on the
// screen "Agendamento de eventos"; every change needs the day's service
// code (codigo_servico.h), checked against the secret the class receives.
//
// The class edits one row at a time as the screen does: Incluir or Alterar
// start editing, Gravar stores the row at once (its own transaction) and
// Cancelar drops it; Excluir asks first. Each of them does nothing without
// the day's code. Database errors show in an "Erro" box and leave the table
// and the editing as they were.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace zorv {

class TDmConexaoSql;

inline const QString kConfirmaExclusaoPrazo = QStringLiteral("Confirma a exclusão deste registro?");
// What a button refused for the code says ("Atenção").
inline const QString kPrazoSemCodigo = QStringLiteral(
    "Para alterar a tabela de prazos informe o código de serviço do dia no campo ao lado dos botões e clique de "
    "novo no botão.");
inline const QString kPrazoCodigoInvalido = QStringLiteral(
    "O código de serviço informado não é o de hoje: a tabela de prazos não foi alterada.");
inline const QString kPrazoSemChave = QStringLiteral(
    "Esta instalação não tem a chave do código de serviço (Config.ini, seção SUPORTE, chave CHAVE_CODIGO): a tabela "
    "de prazos só é alterada pelo suporte.");

struct PrazoEvento {
    int id = 0;
    QString eventosCod;   // "S2200"
    QString eventosDes;   // the event's name
    QVariant prazoQtde;   // days; null counts as 0
    QString prazoDes;     // free description of the deadline
    // The grid's "Evento": code "-" name.
    QString evento() const { return eventosCod + QLatin1Char('-') + eventosDes; }
    bool operator==(const PrazoEvento&) const = default;
};

class AgendaPrazos {
public:
    AgendaPrazos(TDmConexaoSql& dm, QByteArray segredo);

    // Reads the table by event code; false after an "Erro" box.
    bool Abre();
    const QList<PrazoEvento>& linhas() const { return linhas_; }

    // True when `codigo` is the service code of the database server's day; otherwise says why
    // ("Atenção": no code typed, a wrong one, no key in this installation,
    // or the code locked for the day).
    bool Liberado(const QString& codigo);

    bool editando() const { return edicao_.has_value(); }
    bool inclusao() const { return editando() && novo_; }
    // The row being edited (its id is already the one it will be stored
    // under).
    const PrazoEvento& emEdicao() const { return *edicao_; }

    // Each returns true when it acted.
    // A new row with the highest id + 1, being edited.
    bool Incluir(const QString& codigo);
    // The row `linha` of the list, being edited.
    bool Alterar(const QString& codigo, int linha);
    // Stores `valores` (its id is ignored: the row being edited keeps its
    // own) and reads the table again.
    bool Gravar(const QString& codigo, const PrazoEvento& valores);
    bool Cancelar(const QString& codigo);
    // After Yes to "Confirma a exclusão deste registro?" (default No).
    bool Excluir(const QString& codigo, int linha);

private:
    TDmConexaoSql& dm_;
    QByteArray segredo_;
    QList<PrazoEvento> linhas_;
    std::optional<PrazoEvento> edicao_;
    bool novo_ = false;
};

}  // namespace zorv
