#include "responsaveis_arquivos.h"

#include "banco.h"
#include "rotinas.h"

#include <QSqlQuery>
#include <QStringList>

namespace zorv {

QString ColunaDoPapelDeArquivos(const QString& papel) {
    static const QStringList kPapeis{QStringLiteral("SEFIP"), QStringLiteral("RAIS"), QStringLiteral("DIRF"),
                                     QStringLiteral("ESOCIAL")};
    const QString c = papel.toUpper();
    if (!kPapeis.contains(c)) throw ErroBanco(QStringLiteral("Papel de responsável desconhecido: ") + papel);
    return c;
}

int ResponsavelDeArquivosPorCpf(QSqlDatabase db, const QString& cpf) {
    const QString digitos = SoNumeros(cpf);
    if (digitos.isEmpty()) return 0;
    QSqlQuery q = executar(db, QStringLiteral("select id_fo_resp_arquivos, cpf from fo_resp_arquivos "
                                              "order by id_fo_resp_arquivos"));
    while (q.next())
        if (SoNumeros(q.value(1).toString()) == digitos) return q.value(0).toInt();
    return 0;
}

void DaPapelAoResponsavelDeArquivos(QSqlDatabase db, int id, const QString& papel) {
    executar(db, QStringLiteral("update fo_resp_arquivos set %1 = 1 where id_fo_resp_arquivos = ?").arg(ColunaDoPapelDeArquivos(papel)),
             {id});
}

int ResponsavelDeArquivosDoSocio(QSqlDatabase db, int responsavel, const QString& papel) {
    const QString coluna = ColunaDoPapelDeArquivos(papel);
    QSqlQuery p = executar(db,
                           QStringLiteral("select nome, cpf, cod_municipio, endereco, numero, complemento, bairro, "
                                          "cep, uf, fone, email from responsaveis_socios where id_responsavel = ?"),
                           {responsavel});
    if (!p.next()) throw ErroBanco(QStringLiteral("O responsável pela empresa não foi encontrado."));
    // The same person already registered for the files: by the CPF's digits.
    if (const int id = ResponsavelDeArquivosPorCpf(db, p.value(1).toString()); id > 0) {
        DaPapelAoResponsavelDeArquivos(db, id, coluna);
        return id;
    }
    const int id = GeraCodigo(db, QStringLiteral("GEN_ID_FO_RESP_ARQUIVOS"));
    QVariantList v{id};
    for (int i = 0; i <= 10; ++i) v << p.value(i);
    // NUMERO is text of six there.
    v[5] = p.value(4).isNull() ? QVariant() : QVariant(p.value(4).toString().left(6));
    executar(db,
             QStringLiteral("insert into fo_resp_arquivos (id_fo_resp_arquivos, nome, cpf, cmucod, logradouro, "
                            "numero, complemento, bairro, cep, uf, fone, email, %1) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)")
                 .arg(coluna),
             v);
    return id;
}

}  // namespace zorv
