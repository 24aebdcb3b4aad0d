// The report of the e-mails sent ("Log de E-mail"): the choices of the
// screen TFrmRelLogEmail (ui/), its date rules and the run of the template
// "si_logemail.fr3" over SI_LOG_EMAIL, whose rows TRelatorios::EnviaEmail
// writes.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class TRelatorios;
class TDmConexaoSql;

class RelLogEmail {
public:
    struct Item {
        QString texto;
        int id;  // -1: "Consolidado" / "99 - Todos"
    };

    // The log of the e-mails of `empresa` (-1: none chosen).
    explicit RelLogEmail(int empresa = -1) : empresa(empresa) {}
    int empresa;

    // "Consolidado" and then the establishments of `empresa`.
    static std::vector<Item> Filiais(TDmConexaoSql& dm, int empresa);
    // "99 - Todos" and then every login row by id; each keeps its own id
    // (ids of 100 and more are not cut to two digits).
    static std::vector<Item> Usuarios(QSqlDatabase db);

    // The end date after leaving the start date: one month after a start
    // later than the end, less one day; else the end as it was.
    static QDate FimAposInicio(const QDate& inicio, const QDate& fim);
    // The period check; false after its message.
    static bool ConfereDatas(const QDate& inicio, const QDate& fim);

    // Runs the report of `empresa` on `host`; false (after its message) when the period
    // is refused, the template is missing or the report fails.
    bool Executa(TRelatorios& host, int filial, int usuario, const QDate& inicio, const QDate& fim,
                 int nrFolhaInicial = 1);

    static inline const QString kModelo = QStringLiteral("si_logemail.fr3");
};

}  // namespace zorv
