#include "dm_conexao_sql.h"

#include "banco.h"
#include "leitura_sql.h"
#include "erros_banco.h"
#include "log_folha.h"
#include "mensagens.h"
#include "motivo_conexao.h"
#include "sql_registro.h"

#include <QFileInfo>

#include <QHash>
#include <QSqlError>

#include <mutex>

namespace zorv {

TDmConexaoSql* DmConexaoSql = nullptr;

namespace {
// Attachment ids of the program's worker connections, by connection name.
std::mutex gTravaAuxiliares;
QHash<QString, qint64> gAuxiliares;

// The line that tells which connection file was not usable and why.
QString ArquivoConfigNaoUsado(const ConfigLida& c, const QString& arquivo) {
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    if (!c.arquivoLido)
        return QFileInfo::exists(arquivo) ? QStringLiteral("Não foi possível ler o arquivo: %1").arg(caminho)
                                          : QStringLiteral("Arquivo procurado: %1").arg(caminho);
    if (!c.secaoEncontrada) return QStringLiteral("Arquivo sem a seção [%1]: %2").arg(kSecaoConexao, caminho);
    return QStringLiteral("Arquivo sem a linha Database: %1").arg(caminho);
}
}  // namespace

TDmConexaoSql::TDmConexaoSql(const QString& arquivoConfig, const QString& nomeConexao)
    : nome_(nomeConexao), arquivoConfig_(arquivoConfig) {
    DmConexaoSql = this;
    ErroConexao = false;

    // Settings of the connection, read before every connect.
    const ConfigLida c = CarregaConfigConexao(arquivoConfig);
    parametros_ = InterpretaParametros(c.parametros);
    vBanco = parametros_.linhaBanco;
    vServer = parametros_.servidor;
    if (!c.ok() || parametros_.banco.isEmpty()) {
        qCWarning(lcFolha).noquote() << "fb_con.ini:" << (c.erro.isEmpty() ? QStringLiteral("sem a linha Database") : c.erro);
        MostraErro(QStringLiteral("Erro ao carregar o arquivo de configuração fb_con.ini.\r\nNão será possível iniciar o sistema.") +
                   QStringLiteral("\r\n") + ArquivoConfigNaoUsado(c, arquivoConfig));
    }

    if (!MotorLocalResponde(parametros_)) {
        qCWarning(lcFolha).noquote() << "Conexão:" << parametros_.banco << "| o motor embutido não respondeu em"
                                     << LimiteMotorLocal().count() << "ms";
        ErroConexao = true;
        MotorTravado = true;
        MostraErro(kMensagemMotorTravado);
        return;
    }
    try {
        AbreConexao(parametros_, nome_);
    } catch (const ErroBanco& e) {
        // The engine's text (English) stays in the log; the user reads the
        // cause when it is one they can fix.
        qCWarning(lcFolha).noquote() << "Conexão:" << parametros_.banco << "|" << e.mensagem();
        ErroConexao = true;
        const MotivoConexao motivo = parametros_.banco.isEmpty() ? MotivoConexao::SemBancoNaConfiguracao
                                                                 : MotivoDaFalha(parametros_.banco, e.mensagem());
        QString texto = QStringLiteral("Erro de conexão com o banco de dados, verifique as configurações.");
        if (motivo != MotivoConexao::Desconhecido) texto += QLatin1Char('\n') + TextoMotivoConexao(motivo);
        MostraAtencao(texto);
    }
}

TDmConexaoSql::~TDmConexaoSql() {
    sqlAux_.reset();
    fecharBanco(nome_);
    if (DmConexaoSql == this) DmConexaoSql = nullptr;
}

QSqlDatabase TDmConexaoSql::conexao() const { return QSqlDatabase::database(nome_, false); }

int TDmConexaoSql::GeraCodigo(const QString& gerador) { return zorv::GeraCodigo(conexao(), gerador); }

int TDmConexaoSql::MaxCodigo(const QString& campo, const QString& tabela, const QString& condicao,
                             const QVariantList& valores) {
    for (const QString& nome : {campo, tabela})
        if (!identificadorValido(nome))
            throw ErroBanco(QStringLiteral("Nome inválido para uso em SQL: \"%1\".").arg(nome));
    fechaAux();
    QString sql = QStringLiteral("select coalesce(max(%1), 0) from %2").arg(campo, tabela);
    if (!condicao.trimmed().isEmpty()) sql += QStringLiteral(" where ") + condicao;
    QSqlQuery q = executar(conexao(), sql, valores);
    return (proximaLinha(q) ? q.value(0).toInt() : 0) + 1;
}

void TDmConexaoSql::fechaAux() {
    if (sqlAux_) sqlAux_->finish();
    sqlAux_.reset();
}

QSqlQuery& TDmConexaoSql::sql_aux() {
    if (!sqlAux_) {
        sqlAux_ = std::make_unique<QSqlQuery>(conexao());
        sqlAux_->setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    return *sqlAux_;
}

QString TDmConexaoSql::xSqlAuxiliar(const QString& comando, const QVariantList& valores, bool retornaCampo) {
    QString resultado;
    fechaAux();
    if (comando.trimmed().toUpper() == QStringLiteral("CLOSE")) return resultado;
    QSqlQuery& q = sql_aux();
    bool ok = q.prepare(comando);
    if (ok) {
        for (int i = 0; i < valores.size(); ++i) q.bindValue(i, valores[i]);
        ok = q.exec();
    }
    if (!ok) {
        qCWarning(lcFolha).noquote() << "xSqlAuxiliar:" << q.lastError().text() << "|" << comando;
        fechaAux();
        return resultado;
    }
    // A procedure's output row (or a change's returning row) would come back
    // forever from next(): sql_aux keeps that one row only.
    if (q.isSelect() && InstrucaoDeUmaLinha(comando)) q = ConsultaDeUmaLinha(q);
    if (q.isSelect() && retornaCampo && q.next()) resultado = q.value(0).toString();
    return resultado;
}

std::unique_ptr<QSqlQuery> TDmConexaoSql::xSqlQuery(const QString& comando, const QVariantList& valores, bool ativo) {
    auto q = std::make_unique<QSqlQuery>(conexao());
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    bool ok = q->prepare(comando);
    if (ok) {
        for (int i = 0; i < valores.size(); ++i) q->bindValue(i, valores[i]);
        if (ativo && comando.trimmed().toUpper().contains(QStringLiteral("SELECT"))) ok = q->exec();
    }
    if (!ok) {
        const ErroBanco e(q->lastError().text(), sqlcodeDe(q->lastError()));
        MostraAtencao(TextoErroBanco(e));
        return nullptr;
    }
    // Opened on a one-row statement: the caller gets that row only (see
    // xSqlAuxiliar). Run later by the caller, it is read with LeitorLinhas.
    if (q->isActive() && q->isSelect() && InstrucaoDeUmaLinha(comando))
        return std::make_unique<QSqlQuery>(ConsultaDeUmaLinha(*q));
    return q;
}

void TDmConexaoSql::CriaIndices(int ano, int mes) {
    executar(conexao(), QStringLiteral("execute procedure FO_SP_CRIA_INDICES(:IN_MES, :IN_ANO)"),
             QVariantMap{{QStringLiteral("IN_MES"), mes}, {QStringLiteral("IN_ANO"), ano}});
}

void TDmConexaoSql::GravaEmpresa(int idUsuario, int idSistema, int idEmpresa) {
    fechaAux();
    executar(conexao(),
             QStringLiteral("update or insert into si_emp_mov (id_usuario, id_empresa, id_sistema) "
                            "values (:id_usuario, :id_empresa, :id_sistema) matching (id_usuario, id_sistema)"),
             QVariantMap{{QStringLiteral("id_usuario"), idUsuario},
                         {QStringLiteral("id_empresa"), idEmpresa},
                         {QStringLiteral("id_sistema"), idSistema}});
}

void TDmConexaoSql::GravaMovimento(int idUsuario, int idEmpresa, int idSistema, const QDate& movimento) {
    fechaAux();
    executar(conexao(),
             QStringLiteral("update or insert into si_emp_mov (movimento, id_usuario, id_empresa, id_sistema) "
                            "values (:movimento, :id_usuario, :id_empresa, :id_sistema) "
                            "matching (id_usuario, id_empresa, id_sistema)"),
             QVariantMap{{QStringLiteral("movimento"), movimento},
                         {QStringLiteral("id_usuario"), idUsuario},
                         {QStringLiteral("id_empresa"), idEmpresa},
                         {QStringLiteral("id_sistema"), idSistema}});
}

int TDmConexaoSql::LeEmpresa(int idUsuario, int idSistema) {
    fechaAux();
    QSqlQuery q = executar(conexao(),
                           QStringLiteral("select coalesce(id_empresa, (select first 1(id_empresa) from empresas)) "
                                          "from si_emp_mov where (id_usuario = :id_usuario) and (id_sistema = :id_sistema)"),
                           QVariantMap{{QStringLiteral("id_usuario"), idUsuario}, {QStringLiteral("id_sistema"), idSistema}});
    return q.next() ? q.value(0).toInt() : 0;
}

QDate TDmConexaoSql::LeMovimento(int idUsuario, int idEmpresa, int idSistema) {
    fechaAux();
    QDate data;
    {
        QSqlQuery q = executar(conexao(),
                               QStringLiteral("select movimento from si_emp_mov where (id_usuario = :id_usuario) "
                                              "and (id_empresa = :id_empresa) and (id_sistema = :id_sistema)"),
                               QVariantMap{{QStringLiteral("id_usuario"), idUsuario},
                                           {QStringLiteral("id_empresa"), idEmpresa},
                                           {QStringLiteral("id_sistema"), idSistema}});
        if (q.next() && !q.value(0).isNull()) data = q.value(0).toDate();
    }
    if (!data.isValid()) {
        // No month of the user's for this company yet: the newest month of
        // its payroll; a new company has none and starts on today's month
        // (its index row is made below), not on an old month of the data.
        QSqlQuery q = executar(conexao(),
                               QStringLiteral("select first 1 ano, mes from fo_eventos_calculados "
                                              "where id_empresa = :id_empresa order by ano desc, mes desc"),
                               QVariantMap{{QStringLiteral("id_empresa"), idEmpresa}});
        if (q.next()) data = QDate(q.value(0).toInt(), q.value(1).toInt(), 1);
    }
    if (!data.isValid()) data = QDate::currentDate();
    CriaIndices(data.year(), data.month());
    return QDate(data.year(), data.month(), 1);
}

QString TDmConexaoSql::InformaUltimoBkp() {
    fechaAux();
    QSqlQuery q = executar(conexao(), QStringLiteral("select first 1 data, hora, usuario, local from si_backup order by id_backup desc"));
    if (!q.next()) return QStringLiteral("Nenhum backup efetuado.");
    return QStringLiteral("Último backup realizado %1 às %2 por %3 em %4.")
        .arg(q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")),
             q.value(1).toTime().toString(QStringLiteral("HH:mm:ss")), q.value(2).toString(), q.value(3).toString());
}

bool TDmConexaoSql::VerificaBackup() {
    fechaAux();
    QSqlQuery q = executar(conexao(), QStringLiteral("select first(1) data from si_backup order by data desc"));
    return q.next() && q.value(0).toDate() >= QDate::currentDate();
}

int TDmConexaoSql::xConexoesBanco() {
    fechaAux();
    QList<qint64> proprias;
    {
        std::lock_guard<std::mutex> g(gTravaAuxiliares);
        proprias = gAuxiliares.values();
    }
    QString sql = QStringLiteral("select count(mon$attachment_id) from mon$attachments where mon$system_flag = 0");
    QVariantList valores;
    if (!proprias.isEmpty()) {
        for (qint64 id : proprias) valores << id;
        sql += QStringLiteral(" and mon$attachment_id not in (") + Marcadores(proprias.size()) + QLatin1Char(')');
    }
    QSqlQuery q = executar(conexao(), sql, valores);
    return q.next() ? q.value(0).toInt() : 0;
}

bool TDmConexaoSql::EmpSelecionada(int idEmpresa) {
    if (idEmpresa != -1) return true;
    MostraAtencao(QStringLiteral("Nenhuma empresa selecionada."));
    return false;
}

QDate TDmConexaoSql::xDiaUtil(const QString& tipo, const QDate& data) { return DiaUtil(conexao(), tipo, data); }

QDate DiaUtil(QSqlDatabase db, const QString& tipo, const QDate& data) {
    const bool anterior = tipo.toUpper() == QStringLiteral("A");
    const int passo = anterior ? -1 : 1;
    QDate d = data;
    // A year has at most 366 holidays; more passes mean every day is one.
    for (int voltas = 0; voltas < 800; ++voltas) {
        bool moveu = false;
        if (d.dayOfWeek() == 7) {
            d = d.addDays(anterior ? -2 : 1);
            moveu = true;
        } else if (d.dayOfWeek() == 6) {
            d = d.addDays(anterior ? -1 : 2);
            moveu = true;
        }
        if (ehFeriado(db, d)) {
            d = d.addDays(passo);
            moveu = true;
        }
        if (!moveu) return d;
    }
    throw ErroBanco(QStringLiteral("Não há dia útil perto de %1.").arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
}

QDate VencimentoAntecipado(QSqlDatabase db, const QDate& dia) {
    try {
        return DiaUtil(db, QStringLiteral("A"), dia);
    } catch (const ErroBanco&) {
        if (dia.dayOfWeek() == Qt::Sunday) return dia.addDays(-2);
        if (dia.dayOfWeek() == Qt::Saturday) return dia.addDays(-1);
        return dia;
    }
}

int TDmConexaoSql::VerificaUserConexao(const QString& aplicacao, int idUsuario) {
    QSqlQuery q = executar(conexao(), QStringLiteral("select out_logados from SI_VERIFICA_USER_CONEXAO(?, ?)"),
                           {aplicacao, idUsuario});
    return q.next() ? q.value(0).toInt() : 0;
}

QList<TDmConexaoSql::Filial> TDmConexaoSql::Filiais(int idEmpresa) {
    QSqlQuery q = executar(conexao(),
                           QStringLiteral("select cnpj_cpf || ' - ' || nome_filial nome, id_filial from FILIAIS "
                                          "where id_empresa = :in_empresa"),
                           QVariantMap{{QStringLiteral("in_empresa"), idEmpresa}});
    QList<Filial> r;
    while (q.next()) r.append({q.value(1).toInt(), q.value(0).toString()});
    return r;
}

// ---- Per-user settings --------------------------------------------------

QString TDmConexaoSql::CaminhoIniForm(const QString& nomeForm, int idUsuario, const QString& prefixo) {
    return prefixo + QLatin1Char('\\') + nomeForm + QStringLiteral("\\U") + QString::number(idUsuario);
}

QString TDmConexaoSql::LeIniForm(const QString& secao, const QString& controle, const QString& padrao) {
    QSqlQuery q = executar(conexao(),
                           QStringLiteral("select first 1 \"VALUE\" from SI_INI_FORM where SECTION = ? and CONTROL = ?"),
                           {secao, controle});
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : padrao;
}

bool TDmConexaoSql::LeIniFormBool(const QString& secao, const QString& controle, bool padrao) {
    const QString v = LeIniForm(secao, controle).trimmed().toUpper();
    if (v == QStringLiteral("TRUE") || v == QStringLiteral("YES") || v == QStringLiteral("Y") || v == QStringLiteral("1"))
        return true;
    if (v == QStringLiteral("FALSE") || v == QStringLiteral("NO") || v == QStringLiteral("N") || v == QStringLiteral("0"))
        return false;
    return padrao;
}

int TDmConexaoSql::LeIniFormInt(const QString& secao, const QString& controle, int padrao) {
    bool ok = false;
    const int v = LeIniForm(secao, controle).trimmed().toInt(&ok);
    return ok ? v : padrao;
}

void TDmConexaoSql::GravaIniForm(const QString& secao, const QString& controle, const QString& valor) {
    if (valor.size() > 20)
        throw ErroBanco(QStringLiteral("O valor de %1 tem mais de 20 caracteres e não pode ser guardado.").arg(controle));
    executar(conexao(),
             QStringLiteral("update or insert into SI_INI_FORM (SECTION, CONTROL, \"VALUE\") values (?, ?, ?) "
                            "matching (SECTION, CONTROL)"),
             {secao, controle, valor});
}

void TDmConexaoSql::GravaIniFormBool(const QString& secao, const QString& controle, bool valor) {
    GravaIniForm(secao, controle, valor ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void TDmConexaoSql::ApagaIniForm(const QString& secao, const QString& controle) {
    executar(conexao(), QStringLiteral("delete from SI_INI_FORM where SECTION = ? and CONTROL = ?"), {secao, controle});
}

// ---- Worker attachments -------------------------------------------------

QSqlDatabase TDmConexaoSql::AbreConexaoAuxiliar(const QString& nome) {
    QSqlDatabase db = AbreConexao(parametros_, nome);
    QSqlQuery q = executar(db, QStringLiteral("select current_connection from rdb$database"));
    const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
    std::lock_guard<std::mutex> g(gTravaAuxiliares);
    gAuxiliares.insert(nome, id);
    return db;
}

void TDmConexaoSql::FechaConexaoAuxiliar(const QString& nome) {
    {
        std::lock_guard<std::mutex> g(gTravaAuxiliares);
        gAuxiliares.remove(nome);
    }
    fecharBanco(nome);
}

bool ehFeriado(QSqlDatabase db, const QDate& dia) {
    QSqlQuery q = executar(db,
                           QStringLiteral("Select Count(*) From FERIADO Where DIAMES = :pdt "
                                          "and (ANO_INICIO is null or ANO_INICIO <= :pano)"),
                           QVariantMap{{QStringLiteral("pdt"), dia.toString(QStringLiteral("dd/MM"))},
                                       {QStringLiteral("pano"), dia.year()}});
    return q.next() && q.value(0).toInt() > 0;
}

}  // namespace zorv
