#include "detalhes_funcionario.h"

#include "banco.h"
#include "cad_funcionario.h"
#include "contexto.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QSqlQuery>

namespace zorv {

namespace itens_funcionario {

const QStringList& Sexo() {
    static const QStringList l{QStringLiteral("Feminino"), QStringLiteral("Masculino")};
    return l;
}

const QStringList& Parentesco() {
    static const QStringList l{
        QStringLiteral("01 - Cônjuge"),
        QStringLiteral("02 - Companheira(a) com o(a) qual tenha filho ou via há mais de cinco anos ou união estável"),
        QStringLiteral("03 - Filho(a) ou enteado(a)"),
        QStringLiteral("06 - Irmão(ã), neto(a), ou bisneto(a)"),
        QStringLiteral("09 - Pais, avós e bisavós"),
        QStringLiteral("10 - Menor pobre do qual detenha guarda judicial"),
        QStringLiteral("11 - A pessoa absolutamente incapaz, da qual seja tutor ou curador"),
        QStringLiteral("12 - Ex-cônjuge"),
        QStringLiteral("99 - Outros")};
    return l;
}

const QStringList& Condicao() {
    static const QStringList l{QStringLiteral("Normal"), QStringLiteral("Universitário"), QStringLiteral("Inválido"),
                               QStringLiteral("Outros")};
    return l;
}

const QStringList& SimNao() {
    static const QStringList l{QStringLiteral("Não"), QStringLiteral("Sim")};
    return l;
}

const QStringList& Situacao() {
    static const QStringList l{QStringLiteral("PENDENTE"), QStringLiteral("EM GOZO"), QStringLiteral("QUITADA")};
    return l;
}

const QStringList& TipoFerias() {
    static const QStringList l{QStringLiteral("Normal"), QStringLiteral("Coletiva")};
    return l;
}

int CodigoParentesco(const QString& item) {
    bool ok = false;
    const int n = item.left(2).toInt(&ok);
    return ok ? n : 99;
}

int IndiceParentesco(int codigo) {
    const QString prefixo = QString::number(codigo).rightJustified(2, QLatin1Char('0'));
    for (int i = 0; i < Parentesco().size(); ++i)
        if (Parentesco()[i].left(2) == prefixo) return i;
    return -1;
}

QString TextoSexo(const QString& codigo) {
    if (codigo == QLatin1String("F")) return QStringLiteral("Feminino");
    if (codigo == QLatin1String("M")) return QStringLiteral("Masculino");
    return {};
}

QString TextoParentesco(int codigo) {
    switch (codigo) {
    case 1: return QStringLiteral("Cônjuge");
    case 2: return QStringLiteral("Companheira(a)");
    case 3: return QStringLiteral("Filho(a)");
    case 6: return QStringLiteral("Irmão(ã)");
    case 9: return QStringLiteral("Pais/Avós");
    case 10: return QStringLiteral("Menor");
    case 11: return QStringLiteral("Incapaz");
    case 12: return QStringLiteral("Ex-cônjuge");
    case 99: return QStringLiteral("Outros");
    }
    return {};
}

QString TextoCondicao(int codigo) {
    switch (codigo) {
    case 1: return QStringLiteral("Normal");
    case 2: return QStringLiteral("Univesitário");
    case 3: return QStringLiteral("Inválido");
    case 4: return QStringLiteral("Outros");
    }
    return {};
}

QString TextoSimNao(int codigo) {
    if (codigo == 0) return QStringLiteral("Não");
    if (codigo == 1) return QStringLiteral("Sim");
    return {};
}

QString TextoSituacao(int codigo) {
    if (codigo == 2) return QStringLiteral("EM GOZO");
    if (codigo == 3) return QStringLiteral("QUITADA");
    return QStringLiteral("PENDENTE");
}

QString TextoAdDecimo(int codigo) {
    if (codigo == 0) return QStringLiteral("NÃO");
    if (codigo == 1) return QStringLiteral("SIM");
    return {};
}

QString TextoTipoFerias(const QString& codigo) {
    return codigo == QLatin1String("C") ? QStringLiteral("Coletiva") : QStringLiteral("Normal");
}

}  // namespace itens_funcionario

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// The dependant's name column (the domain of people's names).
constexpr int kTamanhoNomeDependente = 60;

QDate lerData(const QString& texto) { return QDate::fromString(texto.trimmed(), kFormatoData); }

QString textoData(const QVariant& v) { return v.toDate().isValid() ? v.toDate().toString(kFormatoData) : QString(); }

// An integer typed in an editor; `padrao` when empty or no number.
QVariant inteiro(const QString& texto, const QVariant& padrao) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : padrao;
}

int valorInt(const ControladorRegistro& c, const char* campo, int padrao = -1) {
    const QVariant v = c.valor(QString::fromLatin1(campo));
    return v.isValid() && !v.isNull() ? v.toInt() : padrao;
}

// The row whose `campo` equals `valor`, -1 when none.
int procura(const ControladorRegistro& c, const QString& campo, const QVariant& valor) {
    for (int i = 0; i < c.quantidade(); ++i) {
        const QVariant v = c.valorNaLinha(i, campo);
        if (valor.typeId() == QMetaType::QString ? v.toString().trimmed() == valor.toString() : v == valor) return i;
    }
    return -1;
}

}  // namespace

DetalhesFuncionario::DetalhesFuncionario(CadFuncionario& cadastro)
    : dependentes(*new ControladorRegistro(cadastro.dados())),
      ferias(*new ControladorRegistro(cadastro.dados())),
      gozo(*new ControladorRegistro(cadastro.dados())),
      vale(*new ControladorRegistro(cadastro.dados())),
      material(*new ControladorRegistro(cadastro.dados())),
      cad_(cadastro) {
    gravaFuncionario = [this] { return cad_.Gravar(); };
    ControladorRegistro* f = cad_.dados();
    const QStringList id{QStringLiteral("ID_FUNCIONARIO")};

    dependentes.DefineSql(QStringLiteral(
        "select *\r\n  from FO_FUNCIONARIOS_DEP\r\nwhere ID_FUNCIONARIO = :ID_FUNCIONARIO\r\n order by FDPNUM"));
    dependentes.DefineTabela(QStringLiteral("FO_FUNCIONARIOS_DEP"));
    ferias.DefineSql(QStringLiteral("select *\r\n  from FO_FUNCIONARIOS_FERIAS\r\nwhere ID_FUNCIONARIO = "
                                    ":ID_FUNCIONARIO\r\n order by INICIO_PER_AQUIS DESC"));
    ferias.DefineTabela(QStringLiteral("FO_FUNCIONARIOS_FERIAS"));
    ferias.DefineMensagemUnica(QStringLiteral("UNQ1_FO_FUNCIONARIOS_FERIAS"),
                               QStringLiteral("Já existe período aquisitivo com essa data de início."));
    gozo.DefineSql(QStringLiteral("select *\r\n  from FO_FUNCIONARIOS_FERIAS_GOZO\r\nwhere ID_FUNC_FERIAS = "
                                  ":ID_FUNC_FERIAS\r\n order by INICIO_GOZO desc"));
    gozo.DefineTabela(QStringLiteral("FO_FUNCIONARIOS_FERIAS_GOZO"));
    gozo.DefineSomenteLeitura(QStringLiteral("ANO"));
    gozo.DefineSomenteLeitura(QStringLiteral("MES"));
    vale.DefineSql(QStringLiteral("SELECT *\r\n  FROM FO_FUNCIONARIOS_VT\r\nWHERE ID_FUNCIONARIO = :ID_FUNCIONARIO"));
    vale.DefineTabela(QStringLiteral("FO_FUNCIONARIOS_VT"));
    material.DefineSql(QStringLiteral("select ID_FO_F_MATERIAL, ID_FUNCIONARIO, MATCOD, DATA, QTD, DATA_DEVOLUCAO "
                                      "from FO_F_MATERIAL where ID_FUNCIONARIO = :ID_FUNCIONARIO"));
    material.DefineTabela(QStringLiteral("FO_F_MATERIAL"));

    for (ControladorRegistro* c : {&dependentes, &ferias, &gozo, &vale, &material}) c->restringeInclusao = false;
    f->AdicionaDetalhe(&dependentes, id, id);
    f->AdicionaDetalhe(&ferias, id, id);
    f->AdicionaDetalhe(&vale, id, id);
    f->AdicionaDetalhe(&material, id, id);
    ferias.AdicionaDetalhe(&gozo, {QStringLiteral("ID_FUNC_FERIAS")}, {QStringLiteral("ID_FUNC_FERIAS")});
}

QSqlDatabase DetalhesFuncionario::db() const { return cad_.dados()->conexao(); }

int DetalhesFuncionario::idFuncionario() const { return cad_.idAtual(); }

bool DetalhesFuncionario::editaFuncionario() {
    ControladorRegistro* f = cad_.dados();
    return f->editando() || f->Edita();
}

bool DetalhesFuncionario::confirmaExclusao(ControladorRegistro& c) {
    if (!c.temRegistro() || c.editando()) return false;
    if (!Confirma(QStringLiteral("Deseja excluir esse item ?"), false)) return false;
    // The delete waits for the employee's save, as the rows typed do; a set
    // with details of its own (the periods) deletes at once.
    if (c.detalhes().isEmpty() && !editaFuncionario()) return false;
    return c.Exclui();
}

// ---- Dependants ----------------------------------------------------------------

void DetalhesFuncionario::EntraDependentes() {
    vSeqDependente = 1;
    const int id = idFuncionario();
    if (id <= 0) return;
    try {
        QSqlQuery q = executar(db(), QStringLiteral("select coalesce(max(FDPNUM), 0) from FO_FUNCIONARIOS_DEP "
                                                    "where id_funcionario = ?"),
                               {id});
        vSeqDependente = (q.next() ? q.value(0).toInt() : 0) + 1;
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    // Rows waiting for the employee's save hold numbers too.
    for (int i = 0; i < dependentes.quantidade(); ++i)
        vSeqDependente = qMax(vSeqDependente, dependentes.valorNaLinha(i, QStringLiteral("FDPNUM")).toInt() + 1);
}

bool DetalhesFuncionario::GravaDependente() {
    QString faltam;
    const QString nome = dep.nome.trimmed();
    const QDate nascimento = lerData(dep.nascimento);
    if (nome.isEmpty()) faltam += QStringLiteral("Nome\r\n");
    // A date not typed to its end is as good as none.
    if (dep.nascimento.trimmed().size() <= 7) faltam += QStringLiteral("Data Nasc.\r\n");
    if (dep.sexo < 0) faltam += QStringLiteral("Sexo\r\n");
    if (dep.parentesco < 0) faltam += QStringLiteral("Parentesco\r\n");
    if (dep.condicao < 0) faltam += QStringLiteral("Condição\r\n");
    if (dep.familia < 0) faltam += QStringLiteral("Sal.Família\r\n");
    if (dep.renda < 0) faltam += QStringLiteral("Imp.Renda\r\n");
    if (!faltam.isEmpty()) {
        MostraAtencao(QStringLiteral("Obrigatório informar:\r\n") + faltam);
        dependentes.PedeFoco(QStringLiteral("FDPNOM"));
        return false;
    }
    // A date typed that is no date, and a name longer than its column, are
    // refused naming the field, never taken for a blank or cut.
    if (!nascimento.isValid()) {
        MostraAtencao(TextoDataInvalida(QStringLiteral("Data Nasc.")));
        dependentes.PedeFoco(QStringLiteral("FDPNCT"));
        return false;
    }
    if (nome.size() > kTamanhoNomeDependente) {
        MostraAtencao(TextoAcimaDoLimite(QStringLiteral("Nome"), kTamanhoNomeDependente, int(nome.size())));
        dependentes.PedeFoco(QStringLiteral("FDPNOM"));
        return false;
    }
    // The dependant's CPF goes to the income-tax and eSocial files: checked
    // as the employee's is; a blank one passes.
    const QString cpf = DocumentoLimpo(dep.cpf);
    if (!cpf.isEmpty() && !CPFValido(cpf)) {
        MostraAtencao(QStringLiteral("CPF do dependente inválido: confira o número e os dígitos verificadores."));
        dependentes.PedeFoco(QStringLiteral("FDPCPF"));
        return false;
    }
    if (!cad_.dados()->temRegistro() || !editaFuncionario()) return false;
    const int linha = procura(dependentes, QStringLiteral("FDPNOM"), nome);
    if (linha >= 0) {
        if (!dependentes.IrPara(linha) || !dependentes.Edita()) return false;
    } else {
        if (!dependentes.Insere()) return false;
        dependentes.DefineValor(QStringLiteral("ID_FUNCIONARIO"), idFuncionario());
        dependentes.DefineValor(QStringLiteral("FDPNUM"), vSeqDependente++);
    }
    dependentes.DefineValor(QStringLiteral("FDPNOM"), nome);
    dependentes.DefineValor(QStringLiteral("FDPSEX"), itens_funcionario::Sexo().value(dep.sexo).left(1));
    dependentes.DefineValor(QStringLiteral("FDPNCT"), nascimento);
    dependentes.DefineValor(QStringLiteral("FDPPAR"),
                            itens_funcionario::CodigoParentesco(itens_funcionario::Parentesco().value(dep.parentesco)));
    dependentes.DefineValor(QStringLiteral("FDPCON"), dep.condicao + 1);
    dependentes.DefineValor(QStringLiteral("FDPINS"), dep.familia);
    dependentes.DefineValor(QStringLiteral("FDPIRF"), dep.renda);
    dependentes.DefineValor(QStringLiteral("FDPCPF"), cpf.isEmpty() ? QVariant() : QVariant(dep.cpf.trimmed()));
    dependentes.DefineValor(QStringLiteral("FDPPENSAO"), dep.pensao);
    if (!dependentes.Posta()) {
        dependentes.CancelaEdicao();
        return false;
    }
    dep = EditorDependente{};
    dependentes.PedeFoco(QStringLiteral("FDPNOM"));
    return true;
}

bool DetalhesFuncionario::ExcluiDependente() { return confirmaExclusao(dependentes); }

void DetalhesFuncionario::CarregaDependente(int linha) {
    if (dependentes.editando() || !dependentes.IrPara(linha)) return;
    const ControladorRegistro& d = dependentes;
    dep.nome = d.valor(QStringLiteral("FDPNOM")).toString().trimmed();
    dep.nascimento = textoData(d.valor(QStringLiteral("FDPNCT")));
    dep.cpf = d.valor(QStringLiteral("FDPCPF")).toString().trimmed();
    const QString sexo = d.valor(QStringLiteral("FDPSEX")).toString();
    dep.sexo = sexo == QLatin1String("F") ? 0 : sexo == QLatin1String("M") ? 1 : -1;
    dep.parentesco = itens_funcionario::IndiceParentesco(valorInt(d, "FDPPAR"));
    const int condicao = valorInt(d, "FDPCON");
    dep.condicao = condicao >= 1 && condicao <= 4 ? condicao - 1 : -1;
    const auto simNao = [&](const char* campo) {
        const int v = valorInt(d, campo);
        return v == 0 || v == 1 ? v : -1;
    };
    dep.familia = simNao("FDPINS");
    dep.renda = simNao("FDPIRF");
    dep.pensao = simNao("FDPPENSAO");
}

// ---- Acquisition periods ---------------------------------------------------------

void DetalhesFuncionario::EntraFerias() {
    ControladorRegistro* f = cad_.dados();
    if (!f->temRegistro() || !ferias.aberto() || ferias.quantidade() > 0) return;
    const int id = idFuncionario();
    const QDate admissao = f->valor(QStringLiteral("FUNADM")).toDate();
    if (id <= 0 || !admissao.isValid()) return;
    QDate inicio(cad_.pAno, admissao.month(), admissao.day());
    // Admitted on 29 February: the 28th in a year without that day, as the
    // month turn counts it.
    if (!inicio.isValid()) inicio = QDate(cad_.pAno, admissao.month(), 28);
    if (!inicio.isValid() || inicio > cad_.primeiroDiaMes()) return;
    try {
        const int chave = GeraCodigo(db(), QStringLiteral("GEN_ID_FO_FUNCIONARIOS_FERIAS"));
        if (!editaFuncionario() || !ferias.Insere()) return;
        ferias.DefineValor(QStringLiteral("ID_FUNC_FERIAS"), chave);
        ferias.DefineValor(QStringLiteral("ID_FUNCIONARIO"), id);
        ferias.DefineValor(QStringLiteral("INICIO_PER_AQUIS"), inicio);
        ferias.DefineValor(QStringLiteral("SITUACAO"), 1);
        if (!ferias.Posta()) ferias.CancelaEdicao();
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

bool DetalhesFuncionario::GravaPeriodo() {
    if (per.inicio.trimmed().size() < 8) {
        MostraAtencao(QStringLiteral("Obrigatório informar data início."));
        ferias.PedeFoco(QStringLiteral("INICIO_PER_AQUIS"));
        return false;
    }
    const QDate inicio = lerData(per.inicio);
    if (!inicio.isValid() || !cad_.dados()->temRegistro()) return false;
    if (gz.adDecimo < 0) gz.adDecimo = 0;
    if (!editaFuncionario()) return false;
    if (vEditandoFerias == -1) {
        int chave = 0;
        try {
            chave = GeraCodigo(db(), QStringLiteral("GEN_ID_FO_FUNCIONARIOS_FERIAS"));
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
            return false;
        }
        if (!ferias.Insere()) return false;
        ferias.DefineValor(QStringLiteral("ID_FUNC_FERIAS"), chave);
        ferias.DefineValor(QStringLiteral("ID_FUNCIONARIO"), idFuncionario());
    } else {
        const int linha = procura(ferias, QStringLiteral("ID_FUNC_FERIAS"), vEditandoFerias);
        if (linha < 0 || !ferias.IrPara(linha) || !ferias.Edita()) return false;
    }
    ferias.DefineValor(QStringLiteral("INICIO_PER_AQUIS"), inicio);
    ferias.DefineValor(QStringLiteral("SITUACAO"), per.situacao + 1);
    if (!ferias.Posta()) {
        ferias.CancelaEdicao();
        return false;
    }
    per = EditorPeriodo{};
    vEditandoFerias = -1;
    // The period is stored at once, with the employee and all that waits.
    return gravaFuncionario();
}

bool DetalhesFuncionario::ExcluiPeriodo() {
    if (!confirmaExclusao(ferias)) return false;
    per = EditorPeriodo{};
    vEditandoFerias = -1;
    return true;
}

void DetalhesFuncionario::CarregaPeriodo(int linha) {
    if (ferias.editando() || !ferias.IrPara(linha)) return;
    per.inicio = textoData(ferias.valor(QStringLiteral("INICIO_PER_AQUIS")));
    const int s = valorInt(ferias, "SITUACAO");
    per.situacao = s >= 1 && s <= 3 ? s - 1 : -1;
    vEditandoFerias = valorInt(ferias, "ID_FUNC_FERIAS");
}

void DetalhesFuncionario::SelecionaPeriodo(int linha) {
    if (linha == ferias.linhaAtual() || !ferias.IrPara(linha)) return;
    per = EditorPeriodo{};
    vEditandoFerias = -1;
}

// ---- Enjoyment -------------------------------------------------------------------

bool DetalhesFuncionario::GravaGozo() {
    const QDate inicio = lerData(gz.inicio), termino = lerData(gz.termino);
    if (gz.inicio.trimmed().size() <= 7 || gz.termino.trimmed().size() <= 7 || !inicio.isValid() ||
        !termino.isValid()) {
        MostraAtencao(QStringLiteral("Obrigatório informar data inicio e término."));
        gozo.PedeFoco(QStringLiteral("INICIO_GOZO"));
        return false;
    }
    if (!ferias.temRegistro() || ferias.editando()) {
        MostraAtencao(QStringLiteral("Selecione o período aquisitivo."));
        return false;
    }
    // The enjoyment row refers to its period in the database: a period
    // still waiting for the employee's save (the automatic first one) is
    // stored with the employee first.
    if (cad_.dados()->editando()) {
        const int periodo = valorInt(ferias, "ID_FUNC_FERIAS");
        if (!gravaFuncionario()) return false;
        const int linha = procura(ferias, QStringLiteral("ID_FUNC_FERIAS"), periodo);
        if (linha < 0 || !ferias.IrPara(linha)) return false;
    }
    const int linha = procura(gozo, QStringLiteral("INICIO_GOZO"), inicio);
    if (linha >= 0) {
        if (!gozo.IrPara(linha) || !gozo.Edita()) return false;
    } else {
        int chave = 0;
        try {
            chave = GeraCodigo(db(), QStringLiteral("GEN_ID_FO_FUNCIONARIOS_FERIAS_G"));
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
            return false;
        }
        if (!gozo.Insere()) return false;
        gozo.DefineValor(QStringLiteral("ID_FUNC_FERIAS_GOZO"), chave);
        gozo.DefineValor(QStringLiteral("ID_FUNC_FERIAS"), ferias.valor(QStringLiteral("ID_FUNC_FERIAS")));
        gozo.DefineValor(QStringLiteral("INICIO_GOZO"), inicio);
        gozo.DefineValor(QStringLiteral("INSALUB"), 0);
        gozo.DefineValor(QStringLiteral("FERIASDOBRO"), 0);
        // Not yet paid.
        gozo.DefineValor(QStringLiteral("SITUACAO"), 0);
    }
    gozo.DefineValor(QStringLiteral("TERMINO_GOZO"), termino);
    gozo.DefineValor(QStringLiteral("ABONO"), inteiro(gz.abono, 0));
    gozo.DefineValor(QStringLiteral("DIAS"), inteiro(gz.dias, QVariant()));
    gozo.DefineValor(QStringLiteral("AD_DECIMO"), qMax(gz.adDecimo, 0));
    gozo.DefineValor(QStringLiteral("TIPO_FERIAS"), itens_funcionario::TipoFerias().value(qMax(gz.tipo, 0)).left(1));
    if (!gozo.Posta()) {
        gozo.CancelaEdicao();
        return false;
    }
    gz.inicio.clear();
    gz.termino.clear();
    gz.abono.clear();
    gz.dias.clear();
    gozo.PedeFoco(QStringLiteral("INICIO_GOZO"));
    return true;
}

bool DetalhesFuncionario::ExcluiGozo() { return confirmaExclusao(gozo); }

void DetalhesFuncionario::CarregaGozo(int linha) {
    if (gozo.editando() || !gozo.IrPara(linha)) return;
    gz.inicio = textoData(gozo.valor(QStringLiteral("INICIO_GOZO")));
    gz.termino = textoData(gozo.valor(QStringLiteral("TERMINO_GOZO")));
    const int abono = valorInt(gozo, "ABONO"), dias = valorInt(gozo, "DIAS");
    gz.abono = abono >= 0 ? QString::number(abono) : QString();
    gz.dias = dias >= 0 ? QString::number(dias) : QString();
    const int ad = valorInt(gozo, "AD_DECIMO");
    gz.adDecimo = ad == 0 || ad == 1 ? ad : -1;
    gz.tipo = gozo.valor(QStringLiteral("TIPO_FERIAS")).toString() == QLatin1String("C") ? 1 : 0;
}

// ---- Transport-voucher lines ----------------------------------------------------

void DetalhesFuncionario::AbreLinhas() {
    linhas.clear();
    try {
        QSqlQuery q = executar(db(), QStringLiteral("select etrcod, coalesce(etrlin, '') || ' - ' ||etriti as linha, "
                                                    "etrvpa as Valor from fo_empresas_transporte order by etriti"));
        while (q.next()) linhas.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

QString DetalhesFuncionario::NomeLinha(int codigo) const {
    for (const ItemConsulta& i : linhas)
        if (i.codigo == codigo) return i.texto;
    return {};
}

bool DetalhesFuncionario::GravaLinha() {
    if (vt.linha <= 0) {
        MostraAtencao(QStringLiteral("Obrigatório informar nome da linha."));
        return false;
    }
    if (!cad_.dados()->temRegistro() || !editaFuncionario()) return false;
    const int linha = vid_funcio_vt != 0 ? procura(vale, QStringLiteral("ID_FUNCIONARIOS_VT"), vid_funcio_vt) : -1;
    if (linha >= 0) {
        if (!vale.IrPara(linha) || !vale.Edita()) return false;
    } else {
        int chave = 0;
        try {
            chave = GeraCodigo(db(), QStringLiteral("GEN_ID_FO_FUNCIONARIOS_VT"));
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
            return false;
        }
        if (!vale.Insere()) return false;
        vale.DefineValor(QStringLiteral("ID_FUNCIONARIOS_VT"), chave);
        vale.DefineValor(QStringLiteral("ID_FUNCIONARIO"), idFuncionario());
    }
    vale.DefineValor(QStringLiteral("ID_EMPRESA_TRANSPORTE"), vt.linha);
    vale.DefineValor(QStringLiteral("QUANTIDADE"), inteiro(vt.quantidade, 0));
    if (!vale.Posta()) {
        vale.CancelaEdicao();
        return false;
    }
    vt = EditorLinha{};
    vid_funcio_vt = 0;
    return true;
}

bool DetalhesFuncionario::ExcluiLinha() { return confirmaExclusao(vale); }

void DetalhesFuncionario::CarregaLinha(int linha) {
    if (vale.editando() || !vale.IrPara(linha)) return;
    vt.linha = valorInt(vale, "ID_EMPRESA_TRANSPORTE", 0);
    vt.quantidade = vale.valor(QStringLiteral("QUANTIDADE")).toString();
    vid_funcio_vt = valorInt(vale, "ID_FUNCIONARIOS_VT", 0);
}

// ---- Materials ---------------------------------------------------------------------

void DetalhesFuncionario::AbreMateriais() {
    materiais.clear();
    try {
        QSqlQuery q = executar(db(), QStringLiteral("SELECT MATCOD,  MATNOM FROM FO_MATERIAL\r\nWHERE ID_EMPRESA = ?"),
                               {cad_.pEmpresa});
        while (q.next()) materiais.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
}

QString DetalhesFuncionario::NomeMaterial(int codigo) const {
    for (const ItemConsulta& i : materiais)
        if (i.codigo == codigo) return i.texto;
    return {};
}

bool DetalhesFuncionario::GravaMaterial() {
    if (mat.material <= 0) {
        MostraAtencao(QStringLiteral("Obrigatório informar Nome do material."));
        return false;
    }
    const QDate entrega = lerData(mat.entrega);
    if (mat.entrega.trimmed().size() < 8 || !entrega.isValid()) {
        MostraAtencao(QStringLiteral("Obrigatório informar data entrega."));
        return false;
    }
    if (!cad_.dados()->temRegistro() || !editaFuncionario()) return false;
    const int linha = vid_funcio_mat != 0 ? procura(material, QStringLiteral("ID_FO_F_MATERIAL"), vid_funcio_mat) : -1;
    if (linha >= 0) {
        if (!material.IrPara(linha) || !material.Edita()) return false;
    } else {
        int chave = 0;
        try {
            chave = GeraCodigo(db(), QStringLiteral("GEN_ID_FO_F_MATERIAL"));
        } catch (const ErroBanco& e) {
            MostraErro(e.mensagem());
            return false;
        }
        if (!material.Insere()) return false;
        material.DefineValor(QStringLiteral("ID_FO_F_MATERIAL"), chave);
        material.DefineValor(QStringLiteral("ID_FUNCIONARIO"), idFuncionario());
    }
    material.DefineValor(QStringLiteral("MATCOD"), mat.material);
    material.DefineValor(QStringLiteral("QTD"), inteiro(mat.quantidade, 0));
    material.DefineValor(QStringLiteral("DATA"), entrega);
    const QDate devolucao = lerData(mat.devolucao);
    if (devolucao.isValid() && devolucao > QDate(2000, 1, 1))
        material.DefineValor(QStringLiteral("DATA_DEVOLUCAO"), devolucao);
    if (!material.Posta()) {
        material.CancelaEdicao();
        return false;
    }
    mat = EditorMaterial{};
    vid_funcio_mat = 0;
    return true;
}

bool DetalhesFuncionario::ExcluiMaterial() { return confirmaExclusao(material); }

void DetalhesFuncionario::CarregaMaterial(int linha) {
    if (material.editando() || !material.IrPara(linha)) return;
    mat.material = valorInt(material, "MATCOD", 0);
    mat.quantidade = material.valor(QStringLiteral("QTD")).toString();
    mat.entrega = textoData(material.valor(QStringLiteral("DATA")));
    mat.devolucao = textoData(material.valor(QStringLiteral("DATA_DEVOLUCAO")));
    vid_funcio_mat = valorInt(material, "ID_FO_F_MATERIAL", 0);
}

// ---- Photo and history -------------------------------------------------------------

DetalhesFuncionario::Foto DetalhesFuncionario::CarregaFoto() const {
    Foto f;
    const int id = idFuncionario();
    if (id <= 0) return f;
    try {
        QSqlQuery q = executar(db(), QStringLiteral("select id_funcionario, fotogr, historico from "
                                                    "fo_funcionarios_foto_hist where id_funcionario = ?"),
                               {id});
        if (q.next()) {
            f.existe = true;
            f.foto = q.value(1).toByteArray();
            f.historico = q.value(2).toString();
        }
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
    }
    return f;
}

namespace {
// The photo row of a stored employee: a new one is saved first.
bool funcionarioGravado(const CadFuncionario& cad) {
    if (cad.idAtual() > 0 && !cad.incluindo()) return true;
    MostraAtencao(QStringLiteral("Grave o funcionário antes da foto e do histórico."));
    return false;
}
}  // namespace

bool DetalhesFuncionario::SalvaFoto(const QByteArray& jpeg) {
    if (!funcionarioGravado(cad_)) return false;
    try {
        emTransacao(db(), [&] {
            executar(db(), QStringLiteral("update or insert into fo_funcionarios_foto_hist (id_funcionario, fotogr) "
                                          "values (?, ?) matching (id_funcionario)"),
                     {idFuncionario(), jpeg.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(jpeg)});
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

bool DetalhesFuncionario::SalvaHistorico(const QString& texto) {
    if (!funcionarioGravado(cad_)) return false;
    try {
        emTransacao(db(), [&] {
            executar(db(), QStringLiteral("update or insert into fo_funcionarios_foto_hist (id_funcionario, historico) "
                                          "values (?, ?) matching (id_funcionario)"),
                     {idFuncionario(), texto});
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

bool DetalhesFuncionario::ExcluiFoto() {
    if (!CarregaFoto().existe) return false;
    try {
        emTransacao(db(), [&] {
            executar(db(), QStringLiteral("update fo_funcionarios_foto_hist set fotogr = null where id_funcionario = ?"),
                     {idFuncionario()});
        });
    } catch (const ErroBanco& e) {
        MostraErro(e.mensagem());
        return false;
    }
    return true;
}

// ---- Buttons ------------------------------------------------------------------------

bool DetalhesFuncionario::AbreTelaFuncionario(const QString& tela) {
    const int id = idFuncionario();
    if (id <= 0) {
        MostraAtencao(QStringLiteral("Nenhum funcionário selecionado"));
        return false;
    }
    cad_.AbreTela(tela, cad_.parametrosTela(id));
    return true;
}

bool DetalhesFuncionario::AbreAfastamentos() {
    if (idFuncionario() <= 0) {
        MostraAtencao(QStringLiteral("Nenhum funcionário selecionado"));
        return false;
    }
    cad_.AbreAfastamentos();
    return true;
}

}  // namespace zorv
