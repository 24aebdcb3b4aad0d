/*
 * Guards and applies a company's two eSocial switches, the environment (1 test, 0 official) and
 * the use of other software. The values last taken as baseline, by Padroes for a new record or
 * GuardaAnteriores for a loaded one, are shared by all the change checks. The Valida methods
 * compare the record with that baseline, query the accepted returns and put refused values back.
 * The Aplica methods then write the consequences to the engine tables through the connection they
 * are given. They need the old baseline, so it may be renewed only after they have run.
 */
#include "empresa_esocial.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "servicos.h"

namespace zorv {

namespace {

// Accepted returns of a company, joined to its engine state.
const QString kAceitos = QStringLiteral(
    "select count(*) from fo_es_ret_lote_retorno flr"
    " inner join fo_es_ret_lote fl on fl.id_fo_es_ret_lote = flr.id_fo_es_ret_lote"
    " inner join fo_es_envio fee on fee.id_empresa = fl.id_empresa"
    " where fl.id_empresa = ? and flr.status = 'OK' ");

// Active employees of the categories that make the company an employer of
// the non-periodic events.
const QString kAtivosComVinculo = QStringLiteral(
    "select count(id_funcionario) from fo_funcionarios ffun"
    " inner join filiais fil on fil.id_empresa = ffun.id_empresa"
    " where ffun.id_empresa = ?"
    " and (ffun.funcat in (101, 102, 103, 104, 105, 106, 111, 301, 302, 303, 306, 307, 309))"
    " and (ffun.id_funcionario = (select ativ.out_id_funcionario"
    " from fo_funcionarios_ativos(fil.id_filial, current_date, 0, 1) ativ"
    " where ativ.out_id_funcionario = ffun.id_funcionario))");

const QDate kInicioObrigatoriedade(2018, 7, 16);

}  // namespace

// A null column and a text that is no number both give seNulo, so each caller decides what a
// missing value means.
int EmpresaESocial::inteiro(const QString& coluna, int seNulo) const {
    const QVariant v = dados_->valor(coluna);
    bool ok = false;
    const int n = v.toInt(&ok);
    return v.isNull() || !ok ? seNulo : n;
}

// A null flag counts as inactive, and the validations and Aplica methods then do nothing.
bool EmpresaESocial::ativo() const { return inteiro(QStringLiteral("EMP_ATIVA_ESOCIAL"), 0) == 1; }

void EmpresaESocial::Padroes() {
    dados_->DefineValor(QStringLiteral("EMP_ATIVA_ESOCIAL"), 1);
    dados_->DefineValor(QStringLiteral("ESOCIAL_AMBIENTE"), 1);
    dados_->DefineValor(QStringLiteral("ESOCIAL_OUTROSOFTWARE"), 0);
    dados_->DefineValor(QStringLiteral("ESOCIAL_CARGA_INICIAL"), 0);
    for (const char* c : {"ESOCIAL_IND_COOP", "ESOCIAL_IND_CONST", "ESOCIAL_IND_DES_FOLHA", "ESOCIAL_SUBTETO",
                          "ESOCIAL_VR_SUBTETO", "ESOCIAL_IND_SIT_PJ", "ESOCIAL_IND_SIT_PF", "ESOCIAL_IND_CONT_SUBS",
                          "ESOCIAL_IND_OPT_REG_ELETRON", "ESOCIAL_IND_ACORDO_ISEN_MULTA"})
        dados_->DefineValor(QLatin1String(c), 0);
    dados_->DefineValor(QStringLiteral("ESOCIAL_PREFIXO"), QStringLiteral("Zorv"));
    // The baseline repeats the defaults set above, so an untouched new record shows no change to
    // validate or apply.
    ambienteAnterior_ = 1;
    outroSoftwareAnterior_ = 0;
}

// The fallbacks for null (1 and 0) must stay equal to those in the Valida and Aplica methods;
// otherwise a null column would look like a change.
void EmpresaESocial::GuardaAnteriores() {
    ambienteAnterior_ = inteiro(QStringLiteral("ESOCIAL_AMBIENTE"), 1);
    outroSoftwareAnterior_ = inteiro(QStringLiteral("ESOCIAL_OUTROSOFTWARE"), 0);
}

bool EmpresaESocial::ListaAmbienteHabilitada() const { return ativo(); }

// Follows the value in the record, not the baseline, so it reacts before the environment change is
// saved.
bool EmpresaESocial::OutroSoftwareHabilitado() const { return inteiro(QStringLiteral("ESOCIAL_AMBIENTE"), 1) == 0; }

// Looks for "80" anywhere in the text; a null classification gives an empty text and hides the
// field.
bool EmpresaESocial::IsencaoVisivel() const {
    return dados_->valor(QStringLiteral("ESOCIAL_CLASS_TRIB")).toString().contains(QStringLiteral("80"));
}

// More than a query: when the answer is no, it also clears the process number of a record being
// edited.
bool EmpresaESocial::ProcessoPcdEditavel() {
    if (inteiro(QStringLiteral("ESOCIAL_PCD_ID"), -1) == 1) return true;
    // The null test avoids writing again to a column already empty each time the state is asked
    // for.
    if (dados_->editando() && !dados_->valor(QStringLiteral("ESOCIAL_PCD_PROCESSO")).isNull())
        dados_->DefineValor(QStringLiteral("ESOCIAL_PCD_PROCESSO"), QVariant());
    return false;
}

// Puts back both switches, because the other-software choice depends on the environment being
// undone.
void EmpresaESocial::restaura() {
    dados_->DefineValor(QStringLiteral("ESOCIAL_AMBIENTE"), ambienteAnterior_);
    dados_->DefineValor(QStringLiteral("ESOCIAL_OUTROSOFTWARE"), outroSoftwareAnterior_);
}

// The extra text is appended to the where clause, so it must start with " and" and hold no
// placeholder: only the company id is bound. The inner join gives 0 for a company without an
// engine row. Callers only compare the count with zero.
int EmpresaESocial::contaAceitos(QSqlDatabase db, int idEmpresa, const QString& extra) const {
    QSqlQuery q = executar(db, kAceitos + extra, {idEmpresa});
    return q.next() ? q.value(0).toInt() : 0;
}

// True lets the change go on. False means either a refusal, with both switches restored, or a
// database error, already shown, with the switches left as typed.
bool EmpresaESocial::ValidaAmbienteESocial() {
    if (!ativo()) return true;
    const int novo = inteiro(QStringLiteral("ESOCIAL_AMBIENTE"), 1);
    if (novo == ambienteAnterior_) return true;
    const int empresa = dados_->valor(QStringLiteral("ID_EMPRESA")).toInt();
    QSqlDatabase db = dados_->conexao();
    QString recusa;
    try {
        if (ambienteAnterior_ == 1 && novo == 0) {
            // The start of the obligation is never before 16/07/2018 in the
            // official environment, whether the switch is accepted or not.
            const QDate inicio = dados_->valor(QStringLiteral("ESOCIAL_DATA_INICIAL")).toDate();
            // An empty date is left alone. 01/03/2018 becomes 16/07/2018, while 16/07/2018 itself
            // stays.
            if (inicio.isValid() && inicio < kInicioObrigatoriedade) {
                if (!dados_->editando()) dados_->Edita();
                dados_->DefineValor(QStringLiteral("ESOCIAL_DATA_INICIAL"), kInicioObrigatoriedade);
            }
            QSqlQuery q = executar(db, kAtivosComVinculo, {empresa});
            const bool comVinculo = q.next() && q.value(0).toInt() > 0;
            // With active employees, one accepted S2200 or S1050 from stage 1 is enough; without
            // them, an accepted S1005 is asked for instead.
            if (comVinculo) {
                if (contaAceitos(db, empresa,
                                 QStringLiteral(" and (flr.classe = 'S2200' or flr.classe = 'S1050')"
                                                " and (fee.processo = 1)")) == 0)
                    recusa = QStringLiteral(
                        "eSocial: opção não aceita, é preciso que o evento (S1050/S2200) tenha retornado sem erro "
                        "no ambiente de TESTE!");
            } else if (contaAceitos(db, empresa,
                                    QStringLiteral(" and (flr.classe = 'S1005') and (fee.processo = 1)")) == 0) {
                recusa = QStringLiteral(
                    "eSocial: opção não aceita, é preciso que o evento (S-1005) tenha retornado sem erro no "
                    "ambiente de TESTE!");
            }
        } else if (ambienteAnterior_ == 0 && novo == 1) {
            // Stage 2 is what AplicaAmbienteESocial sets on going official, so a stage above 1
            // with an accepted S1000 blocks the way back to test.
            if (contaAceitos(db, empresa, QStringLiteral(" and flr.classe = 'S1000' and fee.processo > 1")) > 0)
                recusa = QStringLiteral(
                    "eSocial: opção não aceita, já foi informado ao eSocial a empresa no ambiente OFICIAL!");
        }
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    if (recusa.isEmpty()) return true;
    MostraAviso(recusa);
    restaura();
    return false;
}

// Turning the switch on is refused once an S1000 was accepted in the official stages, turning it
// off once an S1005 was.
bool EmpresaESocial::ValidaOutroSoftware() {
    if (!ativo()) return true;
    const int novo = inteiro(QStringLiteral("ESOCIAL_OUTROSOFTWARE"), 0);
    if (novo == outroSoftwareAnterior_) return true;
    const int empresa = dados_->valor(QStringLiteral("ID_EMPRESA")).toInt();
    const bool liga = novo == 1;
    int aceitos = 0;
    try {
        aceitos = contaAceitos(dados_->conexao(), empresa,
                               liga ? QStringLiteral(" and fee.processo > 1 and (flr.classe = 'S1000')")
                                    : QStringLiteral(" and fee.processo > 1 and (flr.classe = 'S1005')"));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    if (aceitos == 0) return true;
    MostraAviso(liga ? QStringLiteral(
                           "eSocial: opção não aceita, já foi informado ao eSocial evento(S-1000) no ambiente OFICIAL!")
                     : QStringLiteral(
                           "eSocial: opção não aceita, já foi informado ao eSocial evento(S-1005) no ambiente OFICIAL!"));
    // Only this switch goes back; a pending environment change is kept.
    dados_->DefineValor(QStringLiteral("ESOCIAL_OUTROSOFTWARE"), outroSoftwareAnterior_);
    return false;
}

bool EmpresaESocial::MudaAmbiente() const {
    return ativo() && inteiro(QStringLiteral("ESOCIAL_AMBIENTE"), 1) != ambienteAnterior_;
}

// Errors are not caught here, so an ErroBanco reaches the caller. When both switches change, this
// must run before AplicaOutroSoftware: its reset of the returns would otherwise follow the
// insertion of the synthetic S-1000.
void EmpresaESocial::AplicaAmbienteESocial(QSqlDatabase db, int idEmpresa) {
    if (!MudaAmbiente()) return;
    const int novo = inteiro(QStringLiteral("ESOCIAL_AMBIENTE"), 1);
    if (ambienteAnterior_ == 1 && novo == 0) {
        // The test returns are thrown away; the official tables start at
        // their first stage.
        ReiniciaRetornosESocial(db, idEmpresa);
        executar(db, QStringLiteral("update fo_es_envio set status = ?, processo = ?, evento = ? where id_empresa = ?"),
                 {QStringLiteral("ST"), 2, QStringLiteral("S0000"), idEmpresa});
    } else if (ambienteAnterior_ == 0 && novo == 1) {
        // Back to test the engine returns to stage 1; the stored returns and the evento column are
        // not touched.
        executar(db, QStringLiteral("update fo_es_envio set status = 'ST', processo = 1 where id_empresa = ?"),
                 {idEmpresa});
    }
}

void EmpresaESocial::AplicaOutroSoftware(QSqlDatabase db, int idEmpresa) {
    if (!ativo()) return;
    const int novo = inteiro(QStringLiteral("ESOCIAL_OUTROSOFTWARE"), 0);
    if (novo == outroSoftwareAnterior_) return;
    if (novo == 0) {
        // Giving up the other software also turns eSocial off for the company and sends the engine
        // back to stage 1.
        executar(db, QStringLiteral("update empresas set emp_ativa_esocial = 0 where id_empresa = ?"), {idEmpresa});
        executar(db, QStringLiteral("update fo_es_envio set status = 'ST', processo = 1 where id_empresa = ?"),
                 {idEmpresa});
        return;
    }
    // An S1000 already accepted makes the synthetic one needless and keeps a repeated call from
    // adding a second.
    if (contaAceitos(db, idEmpresa, QStringLiteral(" and fee.processo > 1 and (flr.classe = 'S1000')")) > 0) return;
    // A synthetic accepted S-1000: the engine takes the employer event as done.
    const int lote = GeraCodigo(db, QStringLiteral("GEN_ID_FO_CAD"));
    // The batch header comes first because contaAceitos finds the company through it, and the
    // return row below refers to its key.
    executar(db,
             QStringLiteral("insert into fo_es_ret_lote (id_fo_es_ret_lote, id_empresa, id_filial, dh_recepcao,"
                            " cod_resposta, desc_resposta) values (?, ?, 0, current_timestamp, 201, ?)"),
             {lote, idEmpresa, QStringLiteral("Enviado por outro software")});
    const int retorno = GeraCodigo(db, QStringLiteral("GEN_ID_FO_CAD_DET"));
    // Status 'OK' and class 'S1000' make contaAceitos count this row, so while the stage is above
    // 1 a later return to test is refused. The event id derives from the batch key: batch 57 gives
    // "ID57".
    executar(db,
             QStringLiteral("insert into fo_es_ret_lote_retorno (id_fo_es_ret_lote_retorno, id_fo_es_ret_lote,"
                            " id_evento, tabela, campo, id_campo, id_item, status, codigo, descricao,"
                            " cod_ocorrencia, desc_ocorrencia, sequencia, classe, id_log, dh_recepcao)"
                            " values (?, ?, ?, 'EMPRESAS', 'ID_EMPRESA', ?, ?, 'OK', 201, ?, 0, '', 1, 'S1000', 0,"
                            " current_timestamp)"),
             {retorno, lote, QStringLiteral("ID") + QString::number(lote), idEmpresa, idEmpresa,
              QStringLiteral("Sucesso.")});
}

}  // namespace zorv
