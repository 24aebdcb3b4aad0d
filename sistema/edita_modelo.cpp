#include "edita_modelo.h"

#include "banco.h"
#include "desenho_relatorio.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

namespace zorv {

EditaModelo::EditaModelo(QSqlDatabase db, const QString& nome) : db_(db), nome_(nome) {}

bool EditaModelo::Abre() {
    try {
        // The row the host opens by the name (the first one).
        QSqlQuery q = executar(db_,
                               QStringLiteral("select first 1 id_relatorios, stream, coalesce(usuario, 0) from "
                                              "si_relatorios where nome = ? order by id_relatorios"),
                               {nome_});
        if (!q.next()) return false;
        id_ = q.value(0).toInt();
        texto_ = q.value(1).toByteArray();
        usuario_ = q.value(2).toInt() == 1;
        return true;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
}

bool EditaModelo::Grava(const QByteArray& xml) {
    if (id_ < 0) return false;
    // Checked again here: the window may have been reached some other way.
    if (!PodeEditarModelos()) {
        MostraAtencao(kTextoSemPermissaoModelo);
        return false;
    }
    if (const std::optional<FalhaModelo> f = ConfereModelo(xml)) {
        MostraErro(f->texto());
        return false;
    }
    if (!usuario_ &&
        !Confirma(QStringLiteral("Este é um modelo do sistema: a atualização dos relatórios substituirá esta "
                                 "alteração. Deseja gravar assim mesmo?"),
                  false))
        return false;
    try {
        emTransacao(db_, [&] {
            executar(db_, QStringLiteral("update si_relatorios set stream = ?, data = ?, hora = ? where id_relatorios = ?"),
                     {xml, QDate::currentDate(), QTime::currentTime(), id_});
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    texto_ = xml;
    return true;
}

}  // namespace zorv
