// Fixtures of Plenvik's tests: a DOS rubric file written here, a private
// copy of the template with the tool's connection file, and a row copier
// for the companies, establishments and employees the cases need.
#pragma once

#include "leitor_dbf.h"
#include "plenvik.h"
#include "teste_base.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <memory>

namespace zorv::teste {

struct LinhaVerbas {
    QString nomver, iirrf, iinss, ifgts, irais, verbres, perc;
    bool apagada = false;
};

// The bytes of the text in CP850 (0x02) or CP437 (0x01), inverting the
// reader's tables; a character neither holds fails the test.
inline QByteArray codificaDos(const QString& texto, unsigned char idioma) {
    QHash<QChar, char> inversa;
    for (int b = 0x80; b < 0x100; ++b) {
        const QString c = plenvik::DecodificaDbf(QByteArray(1, char(b)), idioma);
        inversa.insert(c[0], char(b));
    }
    QByteArray r;
    for (QChar c : texto) {
        if (c.unicode() < 0x80) {
            r.append(char(c.unicode()));
        } else {
            EXPECT_TRUE(inversa.contains(c)) << "sem byte para " << QString(c).toStdString();
            r.append(inversa.value(c, '?'));
        }
    }
    return r;
}

// A dBase III file with the DOS rubric fields, written byte by byte.
inline void EscreveVerbas(const QString& arquivo, const std::vector<LinhaVerbas>& linhas, unsigned char idioma = 0x02) {
    const std::vector<std::pair<const char*, int>> campos = {{"NOMVER", 30}, {"IIRRF", 1}, {"IINSS", 1}, {"IFGTS", 1},
                                                             {"IRAIS", 1},   {"VERBRES", 3}, {"PERC", 6}};
    int tamanho = 1;
    for (const auto& c : campos) tamanho += c.second;
    const int cabecalho = 32 + 32 * int(campos.size()) + 1;
    QByteArray d(32, '\0');
    d[0] = 0x03;
    d[1] = char(98);
    d[2] = 3;
    d[3] = 1;
    const unsigned n = unsigned(linhas.size());
    for (int i = 0; i < 4; ++i) d[4 + i] = char((n >> (8 * i)) & 0xff);
    d[8] = char(cabecalho & 0xff);
    d[9] = char(cabecalho >> 8);
    d[10] = char(tamanho & 0xff);
    d[11] = char(tamanho >> 8);
    d[29] = char(idioma);
    for (const auto& c : campos) {
        QByteArray desc(32, '\0');
        desc.replace(0, int(qstrlen(c.first)), c.first);
        desc[11] = 'C';
        desc[16] = char(c.second);
        d += desc;
    }
    d += '\r';
    for (const LinhaVerbas& l : linhas) {
        d += l.apagada ? '*' : ' ';
        const QStringList v = {l.nomver, l.iirrf, l.iinss, l.ifgts, l.irais, l.verbres, l.perc};
        for (size_t i = 0; i < campos.size(); ++i) {
            QByteArray b = codificaDos(v[int(i)], idioma).left(campos[i].second);
            d += b.leftJustified(campos[i].second, ' ');
        }
    }
    d += '\x1A';
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(d);
}

class AjustesTeste : public BancoTeste {
protected:
    void SetUp() override {
        BancoTeste::SetUp();
        QDir(pasta()).mkpath(QStringLiteral("proc"));
        fbCon_ = pasta() + QStringLiteral("/fb_con.ini");
        QFile f(fbCon_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[ZEDERARE_CORVANTA]\nDatabase=%1\nUser_Name=SYSDBA\n").arg(caminhoBanco()).toUtf8());
    }
    void TearDown() override {
        plenvik_.reset();
        BancoTeste::TearDown();
    }

    // No process list of this machine: the tests of other suites may run a
    // "folha" at the same time.
    plenvik::OpcoesPlenvik opcoes() const {
        plenvik::OpcoesPlenvik o;
        o.arquivoConexao = fbCon_;
        o.raizProc = pasta() + QStringLiteral("/proc");
        return o;
    }

    // Closes the fixture's attachment (the tool refuses to start beside
    // another one), starts the tool at `quando` and reopens the fixture.
    plenvik::Plenvik& inicia(QDateTime quando = QDateTime(QDate(2017, 6, 20), QTime(10, 11, 12)),
                             plenvik::AvisosPlenvik avisos = {}) {
        fecharBanco(nomeConexao());
        plenvik_ = std::make_unique<plenvik::Plenvik>(opcoes(), std::move(avisos));
        plenvik_->relogio = [quando] { return quando; };
        EXPECT_EQ(plenvik_->iniciar(), plenvik::Inicio::Pronto);
        abrirBanco(caminhoBanco(), nomeConexao());
        return *plenvik_;
    }

    // A copy of one row with some columns changed.
    void copiaLinha(const QString& tabela, const QString& chave, const QVariant& de, const QVariantMap& muda) {
        QSqlQuery q = executar(db(),
                               "SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                               "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? "
                               "AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION",
                               {tabela});
        QStringList colunas;
        while (q.next()) colunas << q.value(0).toString();
        QSqlQuery linha = executar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunas.join(','), tabela, chave),
                                   {de});
        ASSERT_TRUE(linha.next()) << tabela.toStdString();
        QVariantList valores;
        for (int i = 0; i < colunas.size(); ++i)
            valores << (muda.contains(colunas[i]) ? muda.value(colunas[i]) : linha.value(i));
        linha.finish();
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(tabela, colunas.join(','), QStringList(colunas.size(), QStringLiteral("?")).join(',')),
             valores);
    }

    std::unique_ptr<plenvik::Plenvik> plenvik_;
    QString fbCon_;
};

}  // namespace zorv::teste
