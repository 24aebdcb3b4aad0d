#include "plenvik.h"

#include "backup_firebird.h"
#include "banco.h"
#include "codigo_rescisao.h"
#include "config_conexao.h"
#include "erros_banco.h"
#include "leitor_dbf.h"
#include "log_folha.h"
#include "mensagens.h"
#include "moeda.h"
#include "motivo_conexao.h"
#include "selecao.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>

#include <atomic>

namespace zorv::plenvik {

namespace {

const QStringList kUFs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// The lowest admission date that counts: the empty date of older versions
// (30/12/1899) and anything before it are no admission.
const QDate kDataVazia(1899, 12, 30);

QString chaveNome(const QString& nome) { return nome.trimmed().toUpper(); }

QString nomeDoArquivo(const QString& caminho) {
    return caminho.mid(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))) + 1);
}

QString pastaDoArquivo(const QString& caminho) {
    const int barra = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    return barra >= 0 ? caminho.left(barra + 1) : QString();
}

// A CHAR column comes padded with blanks to its width: the padding is no
// part of the value.
QString semEnchimento(QString v) {
    while (v.endsWith(QLatin1Char(' '))) v.chop(1);
    return v;
}

bool marcado(const QString& v) { return v.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }

}  // namespace

OpcoesPlenvik OpcoesDaLinhaDeComando(const QStringList& argumentos, QString* erro) {
    OpcoesPlenvik o;
    o.arquivoConexao = CaminhoFbCon();
    for (const QString& a : argumentos) {
        auto valor = [&a](const char* chave, QString& destino) {
            const QString prefixo = QLatin1String(chave);
            if (!a.startsWith(prefixo)) return false;
            destino = a.mid(prefixo.size());
            return true;
        };
        if (valor("--conexao=", o.arquivoConexao) || valor("--banco=", o.banco) || valor("--backup=", o.pastaBackup) ||
            valor("--proc=", o.raizProc))
            continue;
        if (erro)
            *erro = QStringLiteral("Opção desconhecida: %1. Use --conexao=ARQUIVO, --banco=ARQUIVO ou --backup=PASTA.")
                        .arg(a);
    }
    return o;
}

bool FolhaEmExecucao(const QString& raizProc) {
    const QDir raiz(raizProc);
    const QStringList entradas = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& pid : entradas) {
        bool numero = false;
        pid.toLongLong(&numero);
        if (!numero) continue;
        QString alvo = QFile::symLinkTarget(raiz.filePath(pid) + QStringLiteral("/exe"));
        if (alvo.isEmpty()) continue;  // gone, or not ours to read
        if (alvo.endsWith(QLatin1String(" (deleted)"))) alvo.chop(10);
        if (nomeDoArquivo(alvo).trimmed().compare(QLatin1String("folha"), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool UFValidaAjuste(const QString& texto) { return kUFs.contains(texto); }

QString NomeBackup(const QTime& hora) {
    return QStringLiteral("corvanta-") + hora.toString(QStringLiteral("HH-mm-ss")) + QStringLiteral("-BackupPlenvik.fbk");
}

Plenvik::Plenvik(OpcoesPlenvik opcoes, AvisosPlenvik avisos) : opcoes_(std::move(opcoes)), avisos_(std::move(avisos)) {
    static std::atomic<int> contador{0};
    conexao_ = QStringLiteral("plenvik_%1").arg(++contador);
}

Plenvik::~Plenvik() { fecharBanco(conexao_); }

QSqlDatabase Plenvik::db() const { return QSqlDatabase::database(conexao_, false); }

bool Plenvik::conectado() const { return db().isOpen(); }

void Plenvik::defineStatus(const QString& t) {
    status_ = t;
    if (avisos_.status) avisos_.status(t);
}

bool Plenvik::cancelado() {
    if (!cancelou_ && avisos_.cancelado && avisos_.cancelado()) cancelou_ = true;
    return cancelou_;
}

Inicio Plenvik::iniciar() {
    if (FolhaEmExecucao(opcoes_.raizProc)) {
        MostraAtencao(kFolhaEmExecucao);
        return Inicio::Recusado;
    }
    return conectar() ? Inicio::Pronto : (recusado_ ? Inicio::Recusado : Inicio::SemConexao);
}

bool Plenvik::conectar() {
    recusado_ = false;
    fecharBanco(conexao_);
    ParametrosConexao p;
    const ConfigLida cfg = CarregaConfigConexao(opcoes_.arquivoConexao);
    if (cfg.ok()) p = InterpretaParametros(cfg.parametros);
    if (!opcoes_.banco.isEmpty()) p.banco = opcoes_.banco;
    banco_ = p.banco.trimmed();
    if (banco_.isEmpty()) {
        const QString caminho = QFileInfo(opcoes_.arquivoConexao).absoluteFilePath();
        MostraErro(QStringLiteral("Erro ao carregar o arquivo de configuração fb_con.ini.\r\n") +
                   (cfg.ok() ? QStringLiteral("Arquivo sem a linha Database: %1").arg(caminho)
                             : QStringLiteral("Arquivo procurado: %1").arg(caminho)));
        return false;
    }
    // A relative path would be taken from the working folder by the engine
    // but from nowhere by the backup service: make it whole.
    if (BancoLocal(banco_)) banco_ = QFileInfo(banco_).absoluteFilePath();
    p.banco = banco_;
    usuario_ = p.usuario.isEmpty() ? QStringLiteral("SYSDBA") : p.usuario;
    senha_ = p.senha;
    p.usuario = usuario_;
    try {
        AbreConexao(p, conexao_);
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Plenvik, conexão:" << banco_ << "|" << e.mensagem();
        fecharBanco(conexao_);
        const MotivoConexao motivo = MotivoDaFalha(banco_, e.mensagem());
        if (motivo == MotivoConexao::EmUso) {
            // Another program holds the file: the payroll, most likely.
            recusado_ = true;
            MostraAtencao(kFolhaEmExecucao);
            return false;
        }
        QString texto = QStringLiteral("Erro ao conectar no banco %1! \r\rVerifique se ele esta em %2 \r\rOu se por ventura "
                                       "o sistema não esta aberto neste ou em outro computador")
                            .arg(nomeDoArquivo(BackupFirebird::caminhoDe(banco_.toStdString()).c_str()), banco_);
        if (motivo != MotivoConexao::Desconhecido) texto += QStringLiteral("\r\r") + TextoMotivoConexao(motivo);
        MostraErro(texto);
        return false;
    }
    // The adjustments rewrite rows that the desktops work on: nobody else
    // may be attached, here or on another computer.
    int outras = 0;
    try {
        QSqlQuery q = executar(db(), QStringLiteral("select count(*) from mon$attachments where mon$system_flag = 0 "
                                                    "and mon$attachment_id <> current_connection"));
        outras = q.next() ? q.value(0).toInt() : 0;
    } catch (const ErroBanco& e) {
        fecharBanco(conexao_);
        MostraErroBanco(e);
        return false;
    }
    if (outras > 0) {
        fecharBanco(conexao_);
        recusado_ = true;
        MostraAtencao(kFolhaEmExecucao);
        return false;
    }
    return true;
}

bool Plenvik::BackupBanco() {
    const QString caminho = QString::fromStdString(BackupFirebird::caminhoDe(banco_.toStdString()));
    QString pasta = opcoes_.pastaBackup.isEmpty() ? pastaDoArquivo(caminho) : opcoes_.pastaBackup;
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    arquivoBackup_ = pasta + NomeBackup(relogio().time());
    bool ok = false;
    if (BancoLocal(banco_) && QFileInfo::exists(arquivoBackup_)) {
        qCWarning(lcFolha).noquote() << "Plenvik, backup: o arquivo já existe:" << arquivoBackup_;
    } else {
        try {
            const ParametrosBanco pb{banco_.toStdString(), usuario_.toStdString(), senha_.toStdString()};
            BackupFirebird(pb).backup(arquivoBackup_.toStdString());
            ok = true;
        } catch (const ErroBackup& e) {
            qCWarning(lcFolha).noquote() << "Plenvik, backup:" << arquivoBackup_ << "|" << e.mensagem().c_str();
        }
    }
    if (!ok) {
        MostraAtencao(QStringLiteral("#Atenção#\r\rNão foi possível fazer o backup do banco! \r\rAntes de dar ok faça isso "
                                     "para garantir\r\rO banco esta localizado em: ") +
                      banco_);
        defineStatus(QStringLiteral("Não foi possível fazer o backup do banco!"));
        return false;
    }
    defineStatus(QStringLiteral("Backup do banco feito!..."));
    return true;
}

ResultadoAjustes Plenvik::ajustar(const SelecaoAjustes& s) {
    ResultadoAjustes r;
    cancelou_ = false;
    falhasVirada_.clear();
    r.backup = BackupBanco();

    using Passo = bool (Plenvik::*)();
    const std::array<std::pair<bool, Passo>, 4> depois = {{{s.ferias, &Plenvik::AjustarFeriasProporcionais},
                                                           {s.negativos, &Plenvik::AjustaValoresNegativos},
                                                           {s.preliminar, &Plenvik::CadastroPreliminar},
                                                           {s.ufRg, &Plenvik::AjustarUFRG}}};
    bool seguir = !cancelado();
    if (seguir && s.incidencias) {
        r.feitos[0] = AjustarIncidencias(s.arquivoVerbas);
        // No rubric file, or a wrong one: the run ends here.
        if (!r.feitos[0] && !cancelou_) return r;
    }
    for (size_t i = 0; i < depois.size(); ++i) {
        if (cancelado()) break;
        if (depois[i].first) r.feitos[i + 1] = (this->*depois[i].second)();
    }
    if (!falhasVirada_.isEmpty())
        MostraAtencao(QStringLiteral("A virada de mês (FO_SP_VIRADA_MES) não pôde ser executada em:\n\n") +
                      falhasVirada_.join(QLatin1Char('\n')) + QStringLiteral("\n\nOs demais meses foram ajustados."));
    if (cancelado()) {
        r.cancelado = true;
        defineStatus(QStringLiteral("Ajustes interrompidos: o que já foi feito permanece no banco."));
        return r;
    }
    defineStatus(QStringLiteral("Ajustes finalizados!"));
    r.finalizado = true;
    return r;
}

bool Plenvik::AjustarIncidencias(const QString& arquivoVerbas) {
    const QString indicado = arquivoVerbas.trimmed();
    if (indicado.isEmpty()) {
        MostraAtencao(QStringLiteral("Indique o arquivo de VERBAS.DBF do sistema do DOS"));
        return false;
    }
    const QString incorreto =
        QStringLiteral("Arquivo incorreto! Indique o caminho do arquivo de VERBAS.DBF do sistema do DOS");
    const QFileInfo fi(indicado);
    if (!fi.isFile()) {
        MostraAtencao(incorreto);
        return false;
    }
    // The rubric file of the chosen folder, whatever the case of its name.
    QString arquivo;
    if (fi.fileName().compare(QLatin1String("VERBAS.DBF"), Qt::CaseInsensitive) == 0) {
        arquivo = fi.absoluteFilePath();
    } else {
        for (const QString& n : fi.absoluteDir().entryList(QDir::Files))
            if (n.compare(QLatin1String("VERBAS.DBF"), Qt::CaseInsensitive) == 0) arquivo = fi.absoluteDir().filePath(n);
    }
    TabelaDbf verbas;
    QString erroDbf;
    if (arquivo.isEmpty() || !verbas.abrir(arquivo, &erroDbf) || verbas.indice(QStringLiteral("NOMVER")) < 0) {
        if (!erroDbf.isEmpty()) qCWarning(lcFolha).noquote() << "Plenvik:" << erroDbf;
        MostraAtencao(verbas.incompleto() ? erroDbf : incorreto);
        return false;
    }

    defineStatus(QStringLiteral("Ajustanto incidências das rubricas..."));
    // The model rubrics that the DOS file may change, and the companies'
    // rubrics of the same names, as the database spells them.
    QHash<QString, QStringList> modelo, empresas;
    try {
        QSqlQuery q = executar(db(), QStringLiteral("SELECT PROCOD, PRONOM FROM FO_EVENTOS_CAD_MODELO"));
        while (q.next()) {
            const int cod = q.value(0).toInt();
            if ((cod >= 201 && cod <= 499) || (cod >= 701 && cod <= 899))
                modelo[chaveNome(q.value(1).toString())] << q.value(1).toString();
        }
        q = executar(db(), QStringLiteral("SELECT DISTINCT PRONOM FROM FO_EVENTOS"));
        while (q.next()) empresas[chaveNome(q.value(0).toString())] << q.value(0).toString();
    } catch (const ErroBanco& e) {
        defineStatus(QStringLiteral("Erro ao executar: SELECT FO_EVENTOS_CAD_MODELO - ") + TextoErroBanco(e));
        MostraErroBanco(e);
        return false;
    }

    auto campo = [&verbas](const QStringList& reg, const char* nome) {
        const int i = verbas.indice(QLatin1String(nome));
        return i < 0 ? QString() : reg.value(i).trimmed();
    };
    for (const QStringList& reg : verbas.registros()) {
        if (cancelado()) return false;
        const QString nome = campo(reg, "NOMVER");
        const auto noModelo = modelo.constFind(chaveNome(nome));
        if (nome.isEmpty() || noModelo == modelo.constEnd()) continue;

        const int irf = marcado(campo(reg, "IIRRF")) ? 11 : 0;
        const int inss = marcado(campo(reg, "IINSS")) ? 11 : 0;
        const int fgts = marcado(campo(reg, "IFGTS")) ? 11 : 0;
        const int rais = marcado(campo(reg, "IRAIS")) ? 1 : 0;
        const QString verbres = campo(reg, "VERBRES");
        const QString perc = campo(reg, "PERC").replace(QLatin1Char(','), QLatin1Char('.'));
        const auto rescisao = verbres.isEmpty() ? std::optional<Moeda>(Moeda()) : Moeda::deTexto(verbres.toStdString(), 2);
        const auto percentual = perc.isEmpty() ? std::optional<Moeda>(Moeda()) : Moeda::deTexto(perc.toStdString(), 2);
        // The DOS field is a number: its code of the termination form is the
        // number's text ("7" for 7, "7.5" for 7,50); 0 or nothing is no
        // field (null).
        const QString codigo = rescisao ? CodigoRescisaoDeNumero(*rescisao) : QString();
        // The statement as the technician reads it when it fails.
        const QStringList linhas = {
            QStringLiteral(" PROIRF = %1,").arg(irf),
            QStringLiteral(" PROIAP = %1,").arg(inss),
            QStringLiteral(" PROFGT = %1,").arg(fgts),
            QStringLiteral(" CODRESCISAO = %1,")
                .arg(!rescisao ? verbres : codigo.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + codigo + QLatin1Char('\'')),
            QStringLiteral(" PROPCT = %1,").arg(perc.isEmpty() ? QStringLiteral("0") : perc),
            QStringLiteral(" PRORAI = %1").arg(rais),
            QStringLiteral(" WHERE PRONOM = '%1'").arg(nome)};
        if (!rescisao || !percentual) {
            const QString motivo = !rescisao ? QStringLiteral("VERBRES \"%1\" não é um número").arg(verbres)
                                             : QStringLiteral("PERC \"%1\" não é um número").arg(campo(reg, "PERC"));
            defineStatus(QStringLiteral("Erro ao executar: UPDATE FO_EVENTOS_CAD_MODELO - ") + motivo);
            MostraErro(status_ + QStringLiteral("\r\r") + QStringLiteral("UPDATE FO_EVENTOS_CAD_MODELO SET") +
                       linhas.join(QString()));
            continue;
        }
        const QVariantList valores = {irf, inss, fgts, codigo.isEmpty() ? QVariant() : QVariant(codigo),
                                      valorParametro(*percentual, 2), rais};
        aplicaIncidencia(QStringLiteral("FO_EVENTOS_CAD_MODELO"), *noModelo, valores, linhas);
        if (cancelado()) return false;
        defineStatus(QStringLiteral("Ajustanto incidências da rubrica = ") + nome);
        aplicaIncidencia(QStringLiteral("FO_EVENTOS"), empresas.value(chaveNome(nome)), valores, linhas);
    }
    return !cancelado();
}

bool Plenvik::aplicaIncidencia(const QString& tabela, const QStringList& nomes, const QVariantList& valores,
                               const QStringList& linhas) {
    bool ok = true;
    for (const QString& nome : nomes) {
        QVariantList v = valores;
        v << nome;
        try {
            executar(db(),
                     QStringLiteral("UPDATE %1 SET PROIRF = ?, PROIAP = ?, PROFGT = ?, CODRESCISAO = ?, PROPCT = ?, "
                                    "PRORAI = ? WHERE PRONOM = ?")
                         .arg(tabela),
                     v);
        } catch (const ErroBanco& e) {
            ok = false;
            defineStatus(QStringLiteral("Erro ao executar: UPDATE %1 - ").arg(tabela) + TextoErroBanco(e));
            MostraErro(status_ + QStringLiteral("\r\rUPDATE %1 SET").arg(tabela) + linhas.join(QString()));
        }
    }
    return ok;
}

bool Plenvik::AjustarFeriasProporcionais() {
    defineStatus(QStringLiteral("Ajustanto Férias Proporcionais..."));
    const QDate hoje = relogio().date();
    struct Filial {
        int id;
        QString nome;
    };
    std::vector<Filial> filiais;
    try {
        QSqlQuery q = executar(db(), QStringLiteral("SELECT ID_FILIAL, NOME_FILIAL FROM FILIAIS ORDER BY ID_FILIAL"));
        while (q.next()) filiais.push_back({q.value(0).toInt(), q.value(1).toString()});
    } catch (const ErroBanco& e) {
        defineStatus(QStringLiteral("Erro ao executar FO_SP_VIRADA_MES = ") + TextoErroBanco(e));
        MostraErroBanco(e);
        return false;
    }
    for (const Filial& f : filiais) {
        if (f.id == 1) continue;
        QDate primeira;
        try {
            QSqlQuery q = executar(db(),
                                   QStringLiteral("SELECT MIN(FUNADM) FROM FO_FUNCIONARIOS WHERE FUNADM > ? AND ID_FILIAL = ?"),
                                   {kDataVazia, f.id});
            if (q.next()) primeira = q.value(0).toDate();
        } catch (const ErroBanco& e) {
            defineStatus(QStringLiteral("Erro ao executar FO_SP_VIRADA_MES = ") + TextoErroBanco(e));
            falhasVirada_ << QStringLiteral("%1 - ID_FILIAL = %2: %3").arg(f.nome).arg(f.id).arg(TextoErroBanco(e));
            continue;
        }
        if (!primeira.isValid() || hoje.year() < primeira.year()) continue;
        for (int ano = primeira.year(); ano <= hoje.year(); ++ano) {
            const int de = ano == primeira.year() ? primeira.month() : 1;
            const int ate = ano == hoje.year() ? hoje.month() : 12;
            for (int mes = de; mes <= ate; ++mes) {
                if (cancelado()) return false;
                const QString onde =
                    QStringLiteral("%1 - ID_FILIAL = %2, MES = %3, ANO = %4").arg(f.nome).arg(f.id).arg(mes).arg(ano);
                defineStatus(onde);
                try {
                    ViradaMes(db(), f.id, mes, ano);
                } catch (const ErroBanco& e) {
                    // Passed over, as before, but told.
                    defineStatus(QStringLiteral("Erro ao executar FO_SP_VIRADA_MES = ") + TextoErroBanco(e));
                    falhasVirada_ << onde;
                }
            }
        }
    }
    return true;
}

bool Plenvik::AjustaValoresNegativos() {
    defineStatus(QStringLiteral("Ajustanto Valores Negativos..."));
    try {
        executar(db(), QStringLiteral("UPDATE FO_EVENTOS_CALCULADOS SET VALOR = ABS(VALOR) WHERE VALOR < 0"));
    } catch (const ErroBanco& e) {
        defineStatus(QStringLiteral("Erro ao executar AjustaValoresNegativos = ") + TextoErroBanco(e));
        MostraErroBanco(e);
    }
    return true;
}

bool Plenvik::CadastroPreliminar() {
    defineStatus(QStringLiteral("Ajustando Cadastro Preliminar..."));
    try {
        executar(db(), QStringLiteral("UPDATE FO_FUNCIONARIOS SET ESOCIAL_PRELIMINAR = 0, ESOCIAL_QUALIF_CAD = 0"));
    } catch (const ErroBanco& e) {
        defineStatus(QStringLiteral("Erro ao executar CadastroPreliminar = ") + TextoErroBanco(e));
        MostraErroBanco(e);
    }
    return true;
}

bool Plenvik::AjustarUFRG() {
    defineStatus(QStringLiteral("Ajustanto UF - RG..."));
    struct Func {
        int id;
        QString nome, oem, ufc, est, enc;
    };
    std::vector<Func> funcs;
    try {
        QSqlQuery q = executar(
            db(), QStringLiteral("SELECT ID_FUNCIONARIO, FUNNOM, FUNOEM, FUNUFC, FUNEST, FUNENC FROM FO_FUNCIONARIOS"));
        while (q.next())
            funcs.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), semEnchimento(q.value(2).toString()),
                             semEnchimento(q.value(3).toString()), semEnchimento(q.value(4).toString()),
                             semEnchimento(q.value(5).toString())});
    } catch (const ErroBanco& e) {
        defineStatus(QStringLiteral("Erro ao executar: UPDATE FO_FUNCIONARIOS - ") + TextoErroBanco(e));
        MostraErroBanco(e);
        return false;
    }
    for (const Func& f : funcs) {
        if (UFValidaAjuste(f.oem)) continue;
        if (cancelado()) return false;
        const QString uf = UFValidaAjuste(f.ufc)   ? f.ufc
                           : UFValidaAjuste(f.est) ? f.est
                           : UFValidaAjuste(f.enc) ? f.enc
                                                   : QStringLiteral("PR");
        defineStatus(QStringLiteral("Ajustando UF - RG do Funcionário: ") + f.nome);
        try {
            executar(db(), QStringLiteral("UPDATE FO_FUNCIONARIOS SET FUNOEM = ? WHERE ID_FUNCIONARIO = ?"), {uf, f.id});
        } catch (const ErroBanco& e) {
            defineStatus(QStringLiteral("Erro ao executar: UPDATE FO_FUNCIONARIOS - ") + TextoErroBanco(e));
            MostraErro(status_ + QStringLiteral("\r\rUPDATE FO_FUNCIONARIOS SET FUNOEM = '%1' WHERE ID_FUNCIONARIO = %2")
                                     .arg(uf)
                                     .arg(f.id));
        }
    }
    return true;
}

}  // namespace zorv::plenvik
