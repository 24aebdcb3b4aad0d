/*
 * Copies payroll master data from a staging database (origem_) into the payroll database
 * (destino_), using Firebird-style SQL through Qt. executar first brings in the model rubrics,
 * then walks the establishments one by one, and the order matters because each new company
 * receives its own copy of the model rubrics. An establishment becomes a company, a lotation row,
 * possibly an accountant and a responsible person, and a branch, inside one payroll transaction;
 * the staging row is tied to the new company only after that commit. The steps run through passo,
 * which turns a failure into caption text and a FalhaImportacao. Establishments whose inscription
 * is already among the branches are skipped, so an interrupted run can be started again.
 */
#include "importacao_qx.h"

#include "banco.h"
#include "codigo_rescisao.h"
#include "mascaras.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace zorv::mudalor {

namespace {

// These texts are suffixes, which is why they begin with a separator: passo appends them to
// whatever caption stands at that moment.
const QString kFalhaRubricas = QStringLiteral(" - Erro ao importar Cadastro de Rubricas!");
const QString kFalhaEmpresa = QStringLiteral(" - Erro ao importar Empresa!");
const QString kFalhaContabilista = QStringLiteral(" - Erro ao importar Contabilista!");
const QString kFalhaResponsavel = QStringLiteral(" - Erro ao importar Responsavel!");
const QString kFalhaFilial = QStringLiteral(" - Erro ao importar Filial!");

// The model-rubric columns the staging database shares with the payroll's.
const QStringList kColunasModelo = {
    QStringLiteral("ID_FO_EVENTOS"), QStringLiteral("PROCOD"), QStringLiteral("PRONOM"), QStringLiteral("TIPO"),
    QStringLiteral("COD_NAT_RUBRICA"), QStringLiteral("PROPCT"), QStringLiteral("PROCDC"), QStringLiteral("PROCCC"),
    QStringLiteral("PROCCD"), QStringLiteral("CODRESCISAO"), QStringLiteral("PRODEC"), QStringLiteral("PROFER"),
    QStringLiteral("PROIAP"), QStringLiteral("PROIRF"), QStringLiteral("PROFGT"), QStringLiteral("PROPER"),
    QStringLiteral("PRORAI"), QStringLiteral("PRODSR"), QStringLiteral("PROPEN"), QStringLiteral("PROCFD"),
    QStringLiteral("PROANU"), QStringLiteral("PROBIE"), QStringLiteral("PROQUI"), QStringLiteral("PROVTR"),
    QStringLiteral("PROSFA"), QStringLiteral("PROINS"), QStringLiteral("PROPTL"), QStringLiteral("PRODSC"),
    QStringLiteral("PROHAT"), QStringLiteral("PROREL"), QStringLiteral("PROVAD"), QStringLiteral("PROSAL"),
    QStringLiteral("PROBHE"), QStringLiteral("PROBAN"), QStringLiteral("PROBIN"), QStringLiteral("ORDEM"),
    QStringLiteral("ACUMULATOTAL"), QStringLiteral("REF_SINTETICO"), QStringLiteral("HISTORICO_CTB"),
    QStringLiteral("PROCOD_VERBA_AD"), QStringLiteral("ALTERADO"), QStringLiteral("PROSINDLAB"),
    QStringLiteral("ESOCIAL_STATUS")};

// The model-rubric columns each company's copy takes.
const QString kColunasCopia = QStringLiteral(
    "PROCOD, PRONOM, PROPCT, PROCDC, PROCCC, PROCCD, CODRESCISAO, PRODEC, PROFER, PROIAP, PROIRF, PROFGT, PROPER, "
    "PRORAI, PRODSR, PROPEN, PROCFD, PROANU, PROBIE, PROQUI, PROVTR, PROSFA, PROINS, PROPTL, PRODSC, PROHAT, PROREL, "
    "PROVAD, PROSAL, PROBHE, PROBAN, PROBIN");

// The rows read with this list are handed to the import steps in place of new queries, so a column
// that a step reads from the establishment has to be listed here first.
const QString kColunasEstabelecimento = QStringLiteral(
    "ID, NOME, CPF, CNPJ, CEI, CLASSTRIB, NATJURID, PONTOELETRO, FPAS, PERFPA, CODTERCEIROS, PERTER, COD_GPS, FAP, "
    "CNAEPREP, IE, IM, REGCOM_DATA, ENDERECO_LOGRADOURO, ENDERECO_NUMERO, ENDERECO_COMPLEMENTO, ENDERECO_BAIRRO, "
    "ENDERECO_CEP, ENDERECO_FONE, ENDERECO_EMAIL, ENDERECO_MUNICIPIO");


// An invalid QVariant binds as SQL NULL. Having it as a function gives both branches of a ?: the
// same type, as with the municipality code of the branch.
QVariant nulo() { return QVariant(); }

// An amount written as text, or 0, bound at two places.
QVariant percentual(const QString& t) { return valorParametro(NumeroDe(t).value_or(Moeda()), 2); }

// Empty text goes in as NULL instead of an empty string, so a blank staging field does not look
// like a filled one in the payroll.
QVariant ouNulo(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// NULL counts as off, and so does text that is not a number, since toInt then gives 0.
bool ativo(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

}  // namespace

// destino is copied, not moved, because both destino_ and gravador_ are built from it. Copies of a
// QSqlDatabase share one connection, so the writer's inserts and the direct queries on destino_
// fall into the same transaction.
ImportacaoQx::ImportacaoQx(QSqlDatabase origem, QSqlDatabase destino, AvisosImportacao avisos)
    : origem_(std::move(origem)), destino_(destino), gravador_(destino), avisos_(std::move(avisos)) {}

// The text is stored before the callback runs, so acrescentaRotulo has something to extend and
// rotulo() answers even when no callback was given.
void ImportacaoQx::defineRotulo(const QString& t) {
    rotulo_ = t;
    if (avisos_.rotulo) avisos_.rotulo(rotulo_);
}

void ImportacaoQx::acrescentaRotulo(const QString& t) { defineRotulo(rotulo_ + t); }

void ImportacaoQx::registraErro(const QString& t) {
    if (avisos_.erro) avisos_.erro(t);
}

// Runs trabalho and returns quietly when it succeeds. On failure the message is recorded once, by
// the innermost passo, while each passo on the way out adds its own suffix. If the accountant's
// insert fails on company 3 of 10, the caption ends as "Importando empresa 3 de 10 - Erro ao
// importar Contabilista! - Erro ao importar Empresa!", with a single entry in the error text.
void ImportacaoQx::passo(const QString& textoFalha, const std::function<void()>& trabalho) {
    try {
        trabalho();
        return;
    } catch (const FalhaImportacao&) {
        // The inner step already wrote its message.
    } catch (const ErroBanco& e) {
        // This handler and the next one see only failures that no inner passo has handled.
        // FalhaImportacao has to stay caught ahead of std::exception, from which it derives;
        // otherwise its fixed text would be recorded again at each level.
        registraErro(e.mensagem());
    } catch (const std::exception& e) {
        registraErro(QString::fromStdString(e.what()));
    }
    // Reached after any of the three handlers. Whatever was caught leaves here as FalhaImportacao,
    // so an outer passo adds its suffix without a second message.
    acrescentaRotulo(textoFalha);
    throw FalhaImportacao();
}

// Returns true when the list was walked to its end, even if establishments were left out, and
// false only on cancellation. A failing step leaves by exception, so the establishments after it
// are not tried.
bool ImportacaoQx::executar() {
    importadas_ = 0;
    passo(kFalhaRubricas, [this] { importarRubricasModelo(); });

    // The rows are collected before the loop and the query ends with the lambda, so no cursor on
    // origem_ stays open while the loop runs its own transactions on that connection.
    std::vector<QSqlRecord> estabelecimentos;
    passo(kFalhaEmpresa, [&] {
        QSqlQuery q = zorv::executar(
            origem_, QStringLiteral("SELECT %1 FROM G_ESTABELECIMENTO ORDER BY ID").arg(kColunasEstabelecimento));
        estabelecimentos = LinhasDe(q);
    });
    const int total = int(estabelecimentos.size());
    if (avisos_.progresso) avisos_.progresso(0, total);
    for (int i = 0; i < total; ++i) {
        // Asked before an establishment is touched, so cancelling never cuts one in half, and
        // those already committed stay. Stopping ahead of the fourth of 10 reports 3 de 10, a
        // number that includes skipped establishments. importarPosEmpresas is not run in this
        // case.
        if (avisos_.cancelado && avisos_.cancelado()) {
            defineRotulo(QStringLiteral("Importação cancelada: %1 de %2 empresas verificadas.").arg(i).arg(total));
            return false;
        }
        const QSqlRecord& e = estabelecimentos[size_t(i)];
        const Inscricao insc = InscricaoDe(texto(e, "CPF"), texto(e, "CNPJ"), texto(e, "CEI"));
        // Without an inscription the branch could not be recognised by a later run, so the
        // establishment is only reported. This is not a failure: the loop goes on and the progress
        // still advances.
        if (insc.tipo == 0) {
            registraErro(QStringLiteral("Estabelecimento %1 - %2 sem CPF, CNPJ ou CEI: não importado.")
                             .arg(texto(e, "ID"), texto(e, "NOME")));
        } else {
            bool existe = false;
            passo(kFalhaEmpresa, [&] {
                // The text compared is the one importarFilial stores in CNPJ_CPF, both built by
                // InscricaoDe from the same three fields. The two must keep the same format, or a
                // repeated run would import the establishment twice. A second establishment with
                // the same inscription in this run is skipped as well, since the first has been
                // committed by then.
                QSqlQuery f = zorv::executar(destino_, QStringLiteral("select 1 from FILIAIS where CNPJ_CPF = ?"),
                                             {insc.texto});
                existe = f.next();
            });
            // A branch with the same inscription: imported by an earlier run.
            if (!existe) importarEstabelecimento(e, i + 1, total);
        }
        if (avisos_.progresso) avisos_.progresso(i + 1, total);
    }
    // Called outside any passo, so an override that wants its failures shown in the caption has to
    // wrap its own work in passo.
    importarPosEmpresas();
    return true;
}

// The whole set goes in as one transaction, so a failure in one rubric leaves none of this run's
// rubrics behind. Rows already present are never updated, which makes the step repeatable.
void ImportacaoQx::importarRubricasModelo() {
    QSqlQuery q = zorv::executar(origem_, QStringLiteral("SELECT %1 FROM FO_EVENTOS_CAD_MODELO ORDER BY ID_FO_EVENTOS")
                                              .arg(kColunasModelo.join(QStringLiteral(", "))));
    const std::vector<QSqlRecord> modelos = LinhasDe(q);
    emTransacao(destino_, [&] {
        for (const QSqlRecord& m : modelos) {
            // The lookup runs inside the same transaction as the inserts, so it also finds a
            // rubric inserted earlier in this loop. Two staging rubrics that share a PROCOD
            // therefore end with the first one stored and the second reported.
            QSqlQuery j = zorv::executar(
                destino_, QStringLiteral("select ID_FO_EVENTOS from FO_EVENTOS_CAD_MODELO where ID_FO_EVENTOS = ? or PROCOD = ?"),
                {m.value(QStringLiteral("ID_FO_EVENTOS")), m.value(QStringLiteral("PROCOD"))});
            if (j.next()) {
                // Present already (the template's own rows) or its code taken
                // by another model rubric, which the copy to the companies
                // could not hold twice.
                if (j.value(0).toLongLong() != m.value(QStringLiteral("ID_FO_EVENTOS")).toLongLong())
                    registraErro(QStringLiteral("Rubrica modelo %1 - %2 não importada: o código já existe no "
                                                "cadastro de rubricas.")
                                     .arg(texto(m, "PROCOD"), texto(m, "PRONOM")));
                continue;
            }
            // Model rows carry company 0. copiarEventosModelo does not copy this column but puts
            // the new company's number in its place.
            Colunas c{{QStringLiteral("ID_EMPRESA"), 0}};
            for (const QString& nome : kColunasModelo) {
                QVariant v = m.value(nome);
                if (nome == QLatin1String("PROPCT"))
                    v = v.isNull() ? v : valorParametro(NumeroDe(v.toString()).value_or(Moeda()), 2);
                // The staging field is a number: its code of the termination
                // form is the number's text (66.10 is "66.1"); 0 is no field.
                if (nome == QLatin1String("CODRESCISAO") && !v.isNull()) {
                    // Text that cannot be read as a number is treated like 0 and so ends as NULL.
                    // PROPCT above differs: there NULL stays NULL, but unreadable text is stored
                    // as 0.
                    const QString codigo = CodigoRescisaoDeNumero(NumeroDe(v.toString()).value_or(Moeda()));
                    v = codigo.isEmpty() ? QVariant() : QVariant(codigo);
                }
                c.emplace_back(nome, v);
            }
            gravador_.inserir(QStringLiteral("FO_EVENTOS_CAD_MODELO"), c);
        }
    });
}

// Creates everything for one establishment or nothing. idEmpresa is declared outside the
// transaction because the cross-reference needs it after the commit. The number itself comes from
// a generator, which a rollback does not rewind, so a failed establishment leaves a gap in the
// numbering.
void ImportacaoQx::importarEstabelecimento(const QSqlRecord& estab, int numero, int total) {
    int idEmpresa = 0;
    try {
        // The order follows the keys: the branch row needs the company's number, and the employee
        // step receives both. importarFuncionarios has no passo around it, so an override should
        // use passo for its own failure text; an ErroBanco that leaves it raw is reported below
        // under the company's text.
        emTransacao(destino_, [&] {
            passo(kFalhaEmpresa, [&] { idEmpresa = importarEmpresa(estab, numero, total); });
            int idFilial = 0;
            passo(kFalhaFilial, [&] { idFilial = importarFilial(estab, idEmpresa); });
            importarFuncionarios(estab, idEmpresa, idFilial);
        });
    } catch (const FalhaImportacao&) {
        // The message and the suffixes were already written by the inner passo, so only the hook
        // is told before the same exception goes on.
        estabelecimentoEncerrado(false);
        throw;
    } catch (const ErroBanco& e) {  // the commit itself
        // No passo surrounds emTransacao here, so this handler does by hand what passo would do:
        // message, suffix, then FalhaImportacao.
        estabelecimentoEncerrado(false);
        registraErro(e.mensagem());
        acrescentaRotulo(kFalhaEmpresa);
        throw FalhaImportacao();
    }
    // From here on the company is permanent. The hook hears of it before the cross-reference is
    // written, so a failure below does not take back this confirmation.
    estabelecimentoEncerrado(true);
    // The cross-reference only after the establishment is in for good.
    passo(kFalhaEmpresa, [&] {
        // This is a separate transaction because the staging tables sit on another connection,
        // which a payroll rollback cannot undo. Written any earlier, the reference could point to
        // a company that was rolled back. Here passo is on the outside, so a failing commit also
        // gets the suffix.
        emTransacao(origem_, [&] {
            AtualizarIntermediaria(origem_, QStringLiteral("EMPRESAS"), QStringLiteral("ID_EMPRESA"),
                                   estab.value(QStringLiteral("ID")), QStringLiteral("ID"),
                                   QStringLiteral("G_ESTABELECIMENTO"), idEmpresa);
        });
    });
    // Reached only when both transactions have succeeded, so skipped and failed establishments are
    // not counted.
    ++importadas_;
}

// Must run inside the transaction opened by importarEstabelecimento, since it writes several
// dependent rows and starts none of its own. The accountant comes before the company because
// EMPRESAS stores his number; the responsible person comes after because his row stores the
// company's.
int ImportacaoQx::importarEmpresa(const QSqlRecord& e, int numero, int total) {
    // Replaces the caption, which drops the previous company's text; failure suffixes from here on
    // attach to this one. numero is the position in the full list, so it jumps over skipped
    // establishments.
    defineRotulo(QStringLiteral("Importando empresa %1 de %2").arg(numero).arg(total));
    const int idEmpresa = ProximoGenerator(destino_, QStringLiteral("gen_id_empresa"));
    const int codEmp = ProximoCodigo(destino_, QStringLiteral("COD_EMP"), QStringLiteral("EMPRESAS"));

    int idContabilista = 0;
    // A result of 0 means no accountant row was created; ID_CONTABILISTA is then left out of the
    // insert.
    passo(kFalhaContabilista, [&] { idContabilista = importarContabilista(e); });

    const QVariant um(1), zero(0);
    Colunas c{
        {QStringLiteral("ID_EMPRESA"), idEmpresa},
        {QStringLiteral("COD_EMP"), codEmp},
        {QStringLiteral("EMP_ATIVA_FOLHA"), um},
        {QStringLiteral("EMP_ATIVA_FISCAL"), um},
        {QStringLiteral("EMP_ATIVA_CONTABIL"), um},
        {QStringLiteral("EMP_ATIVA_GERENCIADOR"), um},
        {QStringLiteral("NOME"), texto(e, "NOME")},
    };
    // The columns in these lists have no source in the staging data and start at 0 for each
    // imported company.
    for (const char* n : {"PAT", "P_RURAL", "FAT_LIM_MAX", "RTIR", "RTPIS", "RTCSSL", "RTCOFINS", "RTINSS",
                          "CONTRIBUINTEIPI", "PISCOFINS_TIPOREGIME", "PISCOFINS_TIPOALIQ", "PISCOFINS_TIPOCREDITO"})
        c.emplace_back(QLatin1String(n), zero);
    c.emplace_back(QStringLiteral("VENC_MES_SEGUINTE"), um);
    for (const char* n : {"EMP_ATIVA_ESOCIAL", "ESOCIAL_CARGA_INICIAL", "ESOCIAL_AMBIENTE"})
        c.emplace_back(QLatin1String(n), zero);
    c.emplace_back(QStringLiteral("ESOCIAL_CLASS_TRIB"), ouNulo(texto(e, "CLASSTRIB")));
    // Only the digits are kept, and the column becomes NULL when none are left.
    c.emplace_back(QStringLiteral("COD_NAT_JURIDICA"), ouNulo(SomenteNumeros(texto(e, "NATJURID"))));
    for (const char* n : {"ESOCIAL_IND_COOP", "ESOCIAL_IND_CONST", "ESOCIAL_IND_DES_FOLHA"})
        c.emplace_back(QLatin1String(n), zero);
    c.emplace_back(QStringLiteral("ESOCIAL_IND_ETT"), QStringLiteral("N"));
    c.emplace_back(QStringLiteral("ESOCIAL_IND_OPT_REG_ELETRON"), e.value(QStringLiteral("PONTOELETRO")));
    c.emplace_back(QStringLiteral("CATEGORIA"), 5);
    if (idContabilista > 0) c.emplace_back(QStringLiteral("ID_CONTABILISTA"), idContabilista);
    // Has to precede the lotation, the responsible person and the rubric copy, which all carry
    // this idEmpresa.
    gravador_.inserir(QStringLiteral("EMPRESAS"), c);

    importarLotacao(e, idEmpresa);

    int idResponsavel = 0;
    passo(kFalhaResponsavel, [&] { idResponsavel = importarResponsavel(e, idEmpresa); });
    // Company and responsible person refer to each other, so the link back can only be set once
    // both rows exist. With 0 there was no new person and the column stays untouched.
    if (idResponsavel > 0)
        zorv::executar(destino_, QStringLiteral("update EMPRESAS set ID_RESPONSAVEL = ? where ID_EMPRESA = ?"),
                       {idResponsavel, idEmpresa});

    // Works on the model table as importarRubricasModelo left it, including rows that were there
    // before the import.
    copiarEventosModelo(idEmpresa);
    return idEmpresa;
}

// Codes and percentages treat blanks differently: an empty FPAS is stored as NULL, while an empty
// PERFPA becomes 0 with two places. It has no failure text of its own, so an error here shows as
// the company's.
void ImportacaoQx::importarLotacao(const QSqlRecord& e, int idEmpresa) {
    gravador_.inserir(QStringLiteral("FO_LOTACAO_TRIBUTARIA"),
                      {{QStringLiteral("ID_LOTACAO_TRIBUTARIA"), ProximoGenerator(destino_, QStringLiteral("GEN_ID_FO_CAD"))},
                       {QStringLiteral("ID_EMPRESA"), idEmpresa},
                       {QStringLiteral("DESCRICAO"), texto(e, "NOME")},
                       {QStringLiteral("TIPO_LOTACAO"), 1},
                       {QStringLiteral("TP_INSCR"), 1},
                       {QStringLiteral("NR_INSCR"), ouNulo(texto(e, "CNPJ"))},
                       {QStringLiteral("COD_FPAS"), ouNulo(texto(e, "FPAS"))},
                       {QStringLiteral("PERC_FPAS"), percentual(texto(e, "PERFPA"))},
                       {QStringLiteral("COD_TERCEIROS"), ouNulo(texto(e, "CODTERCEIROS"))},
                       {QStringLiteral("PERC_TERCEIROS"), percentual(texto(e, "PERTER"))}});
}

// An establishment may have several accountants linked; the one with the lowest ID is taken.
// Returns the new number, or 0 when nothing was inserted.
int ImportacaoQx::importarContabilista(const QSqlRecord& e) {
    QSqlQuery q = zorv::executar(
        origem_,
        QStringLiteral("SELECT FIRST 1 C.NOME, C.CPF, C.CRC, C.VALIDADECRC, C.CNPJ, C.ENDERECO_LOGRADOURO, "
                       "C.ENDERECO_NUMERO, C.ENDERECO_COMPLEMENTO, C.ENDERECO_BAIRRO, C.ENDERECO_CEP, C.ENDERECO_FONE, "
                       "C.ENDERECO_FAX, C.ENDERECO_EMAIL, C.ENDERECO_MUNICIPIO"
                       " FROM G_CONTABILISTA C JOIN G_CONTAB_ESTAB CE ON C.ID = CE.CONTABILISTA"
                       " WHERE CE.IDESTABELECIMENTO = ? ORDER BY C.ID"),
        {e.value(QStringLiteral("ID"))});
    if (!q.next()) return 0;
    const QSqlRecord c = q.record();
    // The mask comes before the lookup because the column holds masked values; comparing the raw
    // staging text could miss a person already there.
    const QString cpf = AplicaMascara(texto(c, "CPF"), kMascaraCpf);
    QSqlQuery j = zorv::executar(destino_, QStringLiteral("select 1 from CONTABILISTAS where CPF = ?"), {cpf});
    // A CPF already registered is not inserted again, and the caller gets the same 0 as for an
    // establishment without accountant. The generator is called only after this point, so no
    // number is used up.
    if (j.next()) return 0;

    const int id = ProximoGenerator(destino_, QStringLiteral("GEN_ID_CONTABILISTA"));
    const int municipio = BuscarMunicipio(origem_, destino_, c.value(QStringLiteral("ENDERECO_MUNICIPIO")));
    // A house number that is not an integer, such as "S/N", becomes NULL here, whereas the
    // responsible person and the branch store 0 for it.
    const auto numero = InteiroDe(texto(c, "ENDERECO_NUMERO"));
    gravador_.inserir(QStringLiteral("CONTABILISTAS"),
                      {{QStringLiteral("ID_CONTABILISTA"), id},
                       {QStringLiteral("NOME"), texto(c, "NOME")},
                       {QStringLiteral("CPF"), cpf},
                       {QStringLiteral("UF_CRC"), ouNulo(texto(c, "CRC"))},
                       {QStringLiteral("COD_MUNICIPIO"), municipio},
                       {QStringLiteral("ENDERECO"), ouNulo(texto(c, "ENDERECO_LOGRADOURO"))},
                       {QStringLiteral("NUMERO"), numero ? QVariant(*numero) : nulo()},
                       {QStringLiteral("COMPLEMENTO"), ouNulo(texto(c, "ENDERECO_COMPLEMENTO"))},
                       {QStringLiteral("BAIRRO"), ouNulo(texto(c, "ENDERECO_BAIRRO"))},
                       {QStringLiteral("CEP"), AplicaMascara(texto(c, "ENDERECO_CEP"), kMascaraCep)},
                       {QStringLiteral("FONE"), ouNulo(texto(c, "ENDERECO_FONE"))},
                       {QStringLiteral("FAX"), ouNulo(texto(c, "ENDERECO_FAX"))},
                       {QStringLiteral("EMAIL"), ouNulo(texto(c, "ENDERECO_EMAIL"))},
                       {QStringLiteral("CNPJ_ESCRITORIO"), ouNulo(texto(c, "CNPJ"))},
                       {QStringLiteral("UF"), BuscarUF(destino_, municipio)},
                       {QStringLiteral("DT_VALIDADE_CRC"), c.value(QStringLiteral("VALIDADECRC"))},
                       {QStringLiteral("TECNICO"), 0}});
    return id;
}

// The person comes from G_RESPONSAVEL_ESTAB, but that query brings no address, so street,
// municipality and phone are taken from the establishment. Keep r and e apart when editing: only
// name, CPF, flags, function and e-mail belong to the person. The return value follows
// importarContabilista, with 0 when nothing was inserted.
int ImportacaoQx::importarResponsavel(const QSqlRecord& e, int idEmpresa) {
    QSqlQuery q = zorv::executar(origem_,
                                 QStringLiteral("SELECT FIRST 1 NOME, CPF, ISSOCIO, ASSINADOC, FUNCAO, EMAIL"
                                                " FROM G_RESPONSAVEL_ESTAB WHERE IDESTABELECIMENTO = ? ORDER BY ID"),
                                 {e.value(QStringLiteral("ID"))});
    if (!q.next()) return 0;
    const QSqlRecord r = q.record();
    const QString cpf = AplicaMascara(texto(r, "CPF"), kMascaraCpf);
    QSqlQuery j = zorv::executar(destino_, QStringLiteral("select 1 from RESPONSAVEIS_SOCIOS where CPF = ?"), {cpf});
    if (j.next()) return 0;

    const int id = ProximoGenerator(destino_, QStringLiteral("GEN_ID_RESPONSAVEL"));
    const int municipio = BuscarMunicipio(origem_, destino_, e.value(QStringLiteral("ENDERECO_MUNICIPIO")));
    gravador_.inserir(QStringLiteral("RESPONSAVEIS_SOCIOS"),
                      {{QStringLiteral("ID_RESPONSAVEL"), id},
                       {QStringLiteral("ID_EMPRESA"), idEmpresa},
                       {QStringLiteral("NOME"), texto(r, "NOME")},
                       {QStringLiteral("CPF"), cpf},
                       {QStringLiteral("SOCIO"), ativo(r.value(QStringLiteral("ISSOCIO"))) ? 1 : 0},
                       {QStringLiteral("ASSINA_CONT"), ativo(r.value(QStringLiteral("ASSINADOC"))) ? 1 : 0},
                       {QStringLiteral("FUNCAO"), ouNulo(texto(r, "FUNCAO"))},
                       {QStringLiteral("COD_MUNICIPIO"), municipio},
                       {QStringLiteral("ENDERECO"), ouNulo(texto(e, "ENDERECO_LOGRADOURO"))},
                       {QStringLiteral("NUMERO"), InteiroDe(texto(e, "ENDERECO_NUMERO")).value_or(0)},
                       {QStringLiteral("COMPLEMENTO"), ouNulo(texto(e, "ENDERECO_COMPLEMENTO"))},
                       {QStringLiteral("BAIRRO"), ouNulo(texto(e, "ENDERECO_BAIRRO"))},
                       {QStringLiteral("CEP"), AplicaMascara(texto(e, "ENDERECO_CEP"), kMascaraCep)},
                       {QStringLiteral("FONE"), ouNulo(texto(e, "ENDERECO_FONE"))},
                       {QStringLiteral("EMAIL"), ouNulo(texto(r, "EMAIL"))},
                       {QStringLiteral("UF"), ouNulo(BuscarUF(destino_, municipio))}});
    return id;
}

// One statement copies the model rubrics for the company. arg fills both %1 markers with the same
// list, which keeps the insert and select columns aligned; the others match by position, so a
// column must be added to both sides at the same place. gen_id runs per row and gives each copy
// its own key, which is why ID_FO_EVENTOS is not in kColunasCopia. The cast gives the parameter a
// type in the select list and limits the company number to 32767.
void ImportacaoQx::copiarEventosModelo(int idEmpresa) {
    zorv::executar(destino_,
                   QStringLiteral("insert into fo_eventos (ID_EMPRESA, %1, ID_FO_EVENTOS, TIPO, ORDEM, ACUMULATOTAL, "
                                  "COD_NAT_RUBRICA, REF_SINTETICO)\n"
                                  " select cast(? as smallint), %1, gen_id(GEN_ID_FO_EVENTOS, 1), TIPO, ORDEM, "
                                  "ACUMULATOTAL, COD_NAT_RUBRICA, REF_SINTETICO\n"
                                  "   from fo_eventos_cad_modelo")
                       .arg(kColunasCopia),
                   {idEmpresa});
}

int ImportacaoQx::importarFilial(const QSqlRecord& e, int idEmpresa) {
    const int id = ProximoGenerator(destino_, QStringLiteral("gen_id_filial"));
    const Inscricao insc = InscricaoDe(texto(e, "CPF"), texto(e, "CNPJ"), texto(e, "CEI"));
    // A result below 1 is treated as no municipality: code and UF both go in as NULL, and the UF
    // lookup is not made.
    const int municipio = BuscarMunicipio(origem_, destino_, e.value(QStringLiteral("ENDERECO_MUNICIPIO")));
    const QString logradouro = texto(e, "ENDERECO_LOGRADOURO");
    // FPAS passes through an integer here, so an empty or unreadable value is stored as the text
    // "0", while the lotation keeps the original text or NULL.
    const auto fpas = InteiroDe(texto(e, "FPAS"));
    gravador_.inserir(
        QStringLiteral("FILIAIS"),
        {{QStringLiteral("ID_FILIAL"), id},
         {QStringLiteral("ID_EMPRESA"), idEmpresa},
         {QStringLiteral("TIPO_INSCRICAO"), insc.tipo},
         {QStringLiteral("CNPJ_CPF"), insc.texto},
         {QStringLiteral("COD_FILIAL"), ProximoCodigo(destino_, QStringLiteral("COD_FILIAL"), QStringLiteral("FILIAIS"))},
         {QStringLiteral("NOME_FILIAL"), texto(e, "NOME")},
         {QStringLiteral("ENDERECO"), ouNulo(logradouro)},
         {QStringLiteral("NUMERO"), InteiroDe(texto(e, "ENDERECO_NUMERO")).value_or(0)},
         {QStringLiteral("BAIRRO"), ouNulo(texto(e, "ENDERECO_BAIRRO"))},
         {QStringLiteral("COMPLEMENTO"), ouNulo(texto(e, "ENDERECO_COMPLEMENTO"))},
         {QStringLiteral("FONE1"), ouNulo(texto(e, "ENDERECO_FONE"))},
         {QStringLiteral("CEP"), AplicaMascara(texto(e, "ENDERECO_CEP"), kMascaraCep)},
         {QStringLiteral("ATIVA"), 1},
         {QStringLiteral("COD_MUNICIPIO"), municipio >= 1 ? QVariant(municipio) : nulo()},
         {QStringLiteral("IE"), ouNulo(texto(e, "IE"))},
         {QStringLiteral("IM"), ouNulo(texto(e, "IM"))},
         {QStringLiteral("EMAIL"), ouNulo(texto(e, "ENDERECO_EMAIL"))},
         {QStringLiteral("UF"), municipio >= 1 ? ouNulo(BuscarUF(destino_, municipio)) : nulo()},
         {QStringLiteral("NIRE"), QString()},
         {QStringLiteral("DATA_REG_JUNTA"), e.value(QStringLiteral("REGCOM_DATA"))},
         {QStringLiteral("ENDERECO_TIPO"), TipoLogradouro(logradouro)},
         {QStringLiteral("COD_CNAE"), ouNulo(texto(e, "CNAEPREP"))},
         {QStringLiteral("COD_FPAS"), QString::number(fpas.value_or(0))},
         {QStringLiteral("PERC_FPAS"), percentual(texto(e, "PERFPA"))},
         {QStringLiteral("COD_TERCEIROS"), ouNulo(texto(e, "CODTERCEIROS"))},
         {QStringLiteral("PERC_TERCEIROS"), percentual(texto(e, "PERTER"))},
         {QStringLiteral("COD_GPS"), ouNulo(texto(e, "COD_GPS"))},
         {QStringLiteral("PERC_FAP"), valorParametro(NumeroDe(texto(e, "FAP")).value_or(Moeda()), 4)},
         {QStringLiteral("PERC_ACIDENTE_TRABALHO"), valorParametro(Moeda(), 2)}});
    // importarEstabelecimento hands this number on to importarFuncionarios.
    return id;
}

}  // namespace zorv::mudalor
