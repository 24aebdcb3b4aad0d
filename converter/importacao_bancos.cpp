// After the last establishment: banks, agencies (and the agency of every
// imported employee still without one), service takers and the employees' schedule history,
// each step in its own transaction.
#include "importacao_funcionarios.h"

#include "banco.h"
#include "mascaras.h"

#include <QSqlRecord>

namespace zorv::mudalor {

namespace {

QVariant ouNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

}  // namespace

void ImportacaoCompleta::importarPosEmpresas() {
    passo(QStringLiteral(" - Erro ao importar Bancos!"), [this] { importarBancos(); });
    passo(QStringLiteral(" - Erro ao importar Agências!"), [this] { importarAgencias(); });
    passo(QStringLiteral(" - Erro ao importar Tomadores!"), [this] { importarTomadores(); });
    passo(QStringLiteral(" - Erro ao vincular Horários!"), [this] { vincularHorarios(); });
    preparadas_.clear();
}

void ImportacaoCompleta::importarBancos() {
    const Comando q = consultarOrigem(QStringLiteral("SELECT ID, NOMEBANCO, CODIGOBANCO FROM RH_BANCO ORDER BY ID"), {});
    const std::vector<QSqlRecord> bancos = LinhasDe(*q);
    preparadas_.clear();
    emTransacao(destino_, [&] {
        for (size_t i = 0; i < bancos.size(); ++i) {
            const QString nome = texto(bancos[i], "NOMEBANCO").left(30);
            const QString numero = texto(bancos[i], "CODIGOBANCO").left(3);
            const Comando j = executarDestino(QStringLiteral("select 1 from FO_BANCOS where BANNOM = ? and BANNUM = ?"),
                                              {nome, numero});
            if (j->next()) continue;
            defineRotulo(QStringLiteral("Importando Banco %1 de %2").arg(i + 1).arg(bancos.size()));
            inserir(QStringLiteral("FO_BANCOS"),
                    {{QStringLiteral("BANCOD"), ProximoGenerator(destino_, QStringLiteral("GEN_BANCOD"))},
                     {QStringLiteral("BANNOM"), nome},
                     {QStringLiteral("BANNUM"), numero}});
        }
    });
    preparadas_.clear();
}

void ImportacaoCompleta::importarAgencias() {
    const Comando q = consultarOrigem(
        QStringLiteral("SELECT ID, CODBANC, DESCRICAO, CODAGENC, COD_MUNICIPIO FROM RH_AGENCIA ORDER BY ID"), {});
    const std::vector<QSqlRecord> agencias = LinhasDe(*q);
    preparadas_.clear();
    emTransacao(destino_, [&] {
        for (size_t i = 0; i < agencias.size(); ++i) {
            const QSqlRecord& a = agencias[i];
            // The agency belongs to the payroll's bank of that number.
            const QString numeroBanco = texto(a, "CODBANC").left(3);
            const Comando b = executarDestino(
                QStringLiteral("select first 1 BANCOD from FO_BANCOS where BANNUM = ? order by BANCOD"), {numeroBanco});
            if (!b->next()) {
                registraErro(QStringLiteral("Agência %1 - %2: nenhum banco de número %3 foi importado; agência não "
                                            "importada.")
                                 .arg(texto(a, "CODAGENC"), texto(a, "DESCRICAO"), numeroBanco));
                continue;
            }
            const int bancod = b->value(0).toInt();
            const QString nome = texto(a, "DESCRICAO").left(15);
            const QString numero = texto(a, "CODAGENC").left(6);
            const Comando j = executarDestino(
                QStringLiteral("select 1 from FO_AGENCIAS where BANCOD = ? and AGENOM = ? and AGENUM = ?"),
                {bancod, nome, numero});
            if (j->next()) continue;
            defineRotulo(QStringLiteral("Importando Agencia %1 de %2").arg(i + 1).arg(agencias.size()));
            const Municipio m = texto(a, "COD_MUNICIPIO").isEmpty() ? Municipio{} : municipio(a.value(QStringLiteral("COD_MUNICIPIO")));
            inserir(QStringLiteral("FO_AGENCIAS"),
                    {{QStringLiteral("AGECOD"), ProximoGenerator(destino_, QStringLiteral("GEN_AGECOD"))},
                     {QStringLiteral("BANCOD"), bancod},
                     {QStringLiteral("AGENOM"), nome},
                     {QStringLiteral("AGENUM"), numero},
                     {QStringLiteral("AGECID"), ouNulo(m.nome)},
                     {QStringLiteral("AGEEST"), ouNulo(m.uf)}});
        }
        atualizarAgenciasFuncionarios();
    });
    preparadas_.clear();
}

// Every imported employee still without an agency takes the one of his QX
// worker, whatever run imported him: a run stopped or cancelled after some
// establishments leaves their employees without it, and the next run skips
// those establishments. The worker is found by the inscription of his
// latest contract's establishment (his branch's), his name and his
// registration number, as the import wrote them.
void ImportacaoCompleta::atualizarAgenciasFuncionarios() {
    const auto chave = [](const QString& inscricao, const QString& nome, const QString& matricula) {
        return inscricao + QChar(0x1f) + nome + QChar(0x1f) + matricula;
    };
    QMultiHash<QString, int> semAgencia;
    {
        const Comando f = executarDestino(QStringLiteral("select f.ID_FUNCIONARIO, fi.CNPJ_CPF, f.FUNNOM, f.FUNMAT "
                                                         "from FO_FUNCIONARIOS f join FILIAIS fi on fi.ID_FILIAL = f.ID_FILIAL "
                                                         "where f.FUNAGE is null or f.FUNAGE = 0"),
                                          {});
        while (f->next())
            semAgencia.insert(chave(f->value(1).toString().trimmed(), f->value(2).toString().trimmed(),
                                    f->value(3).toString().trimmed()),
                              f->value(0).toInt());
    }
    if (semAgencia.isEmpty()) return;

    const Comando e = consultarOrigem(QStringLiteral("SELECT ID, CPF, CNPJ, CEI FROM G_ESTABELECIMENTO"), {});
    QHash<qint64, QString> inscricoes;
    for (const QSqlRecord& r : LinhasDe(*e)) {
        const Inscricao insc = InscricaoDe(texto(r, "CPF"), texto(r, "CNPJ"), texto(r, "CEI"));
        if (insc.tipo != 0) inscricoes.insert(r.value(QStringLiteral("ID")).toLongLong(), insc.texto);
    }
    const Comando w = consultarOrigem(
        QStringLiteral("SELECT T.ID, T.NOMETRAB, A.CODBANC, A.CODAGENC, F.MATRIC, F.IDESTAB FROM RH_TRAB T\n"
                       " JOIN RH_AGENCIA A ON A.ID = T.AGENCIABANC\n"
                       " JOIN RH_FUNC F ON F.ID = (SELECT FIRST 1 X.ID FROM RH_FUNC X WHERE X.TRAB = T.ID "
                       "ORDER BY X.DTADM DESC, X.ID DESC)\n"
                       " ORDER BY T.ID"),
        {});
    const std::vector<QSqlRecord> trabalhadores = LinhasDe(*w);
    const QString tabela = QStringLiteral("FO_FUNCIONARIOS");
    QHash<QString, QVariant> agecods;  // "bank|agency" to AGECOD, null when missing
    for (const QSqlRecord& t : trabalhadores) {
        const auto insc = inscricoes.constFind(t.value(QStringLiteral("IDESTAB")).toLongLong());
        const QString agencia = texto(t, "CODAGENC");
        if (insc == inscricoes.constEnd() || agencia.isEmpty()) continue;
        // The name and registration number as the employee row holds them.
        const QString nome = gravador_.ajustado(tabela, QStringLiteral("FUNNOM"), texto(t, "NOMETRAB").left(60)).toString();
        const QString matricula = gravador_.ajustado(tabela, QStringLiteral("FUNMAT"), texto(t, "MATRIC")).toString();
        const QList<int> ids = semAgencia.values(chave(*insc, nome.trimmed(), matricula.trimmed()));
        if (ids.isEmpty()) continue;
        const QString banco = texto(t, "CODBANC");
        const QString par = banco.left(3) + QLatin1Char('|') + agencia.left(6);
        auto it = agecods.find(par);
        if (it == agecods.end()) {
            const Comando a = executarDestino(QStringLiteral("select first 1 a.AGECOD from FO_AGENCIAS a join FO_BANCOS b on "
                                                             "b.BANCOD = a.BANCOD where b.BANNUM = ? and a.AGENUM = ? "
                                                             "order by a.AGECOD"),
                                              {banco.left(3), agencia.left(6)});
            it = agecods.insert(par, a->next() ? a->value(0) : QVariant());
        }
        if (it->isNull()) continue;
        for (int id : ids)
            executarDestino(QStringLiteral("update FO_FUNCIONARIOS set FUNAGE = ? where ID_FUNCIONARIO = ?"), {*it, id});
    }
}

void ImportacaoCompleta::importarTomadores() {
    const Comando q = consultarOrigem(
        QStringLiteral("SELECT ID, NOME, LOGRADOURO, BAIRRO, MUNICIPIO, CPF, CEP FROM RH_TMD ORDER BY ID"), {});
    const std::vector<QSqlRecord> tomadores = LinhasDe(*q);
    if (tomadores.empty()) return;
    preparadas_.clear();
    emTransacao(destino_, [&] {
        int empresa = ultimaEmpresa_;
        if (empresa == 0) {
            const Comando e = executarDestino(
                QStringLiteral("select first 1 ID_EMPRESA from FO_FUNCIONARIOS order by ID_FUNCIONARIO"), {});
            if (e->next()) empresa = e->value(0).toInt();
        }
        if (empresa == 0) {
            registraErro(QStringLiteral("Nenhum funcionário no banco: os tomadores de serviço não foram importados."));
            return;
        }
        for (const QSqlRecord& t : tomadores) {
            const QVariant codigo = t.value(QStringLiteral("ID"));
            // A service taker of an earlier run is not written again.
            const Comando j = executarDestino(
                QStringLiteral("select 1 from FO_DEPARTAMENTOS where DEPCOD = ? and DEPPRI = 150"), {codigo});
            if (j->next()) continue;
            Colunas c{{QStringLiteral("ID_EMPRESA"), empresa},
                      {QStringLiteral("ID_DEPARTAMENTOS"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_DEPARTAMENTOS"))},
                      {QStringLiteral("DEPCOD"), codigo},
                      {QStringLiteral("DEPNOM"), texto(t, "NOME").left(30)},
                      {QStringLiteral("DEPPRI"), 150},
                      {QStringLiteral("DEPEND"), ouNulo(texto(t, "LOGRADOURO").left(50))}};
            if (t.value(QStringLiteral("MUNICIPIO")).toLongLong() > 0) {
                const Municipio m = municipio(t.value(QStringLiteral("MUNICIPIO")));
                c.emplace_back(QStringLiteral("DEPCID"), ouNulo(m.nome));
                c.emplace_back(QStringLiteral("DEPEST"), ouNulo(m.uf));
            }
            c.emplace_back(QStringLiteral("DEPBAI"), ouNulo(texto(t, "BAIRRO")));
            const QString cpf = texto(t, "CPF");
            c.emplace_back(QStringLiteral("DEPTIP"), cpf.isEmpty() ? 1 : 3);
            c.emplace_back(QStringLiteral("DEPMAT"), cpf.isEmpty() ? QVariant() : QVariant(cpf));
            c.emplace_back(QStringLiteral("DEPCEP"), ouNulo(texto(t, "CEP")));
            inserir(QStringLiteral("FO_DEPARTAMENTOS"), c);
        }
    });
    preparadas_.clear();
}

}  // namespace zorv::mudalor
