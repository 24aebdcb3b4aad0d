#include "historico_funcionario.h"

#include "banco.h"
#include "contexto.h"
#include "mensagens.h"

namespace zorv {

namespace {

const QString kData = QStringLiteral("DATA");
const QString kFuncionario = QStringLiteral("ID_FUNCIONARIO");

DeclaracaoTela base(TipoHistorico tipo) {
    DeclaracaoTela d;
    d.classe = ClasseHistorico(tipo);
    d.abertaPor = {QStringLiteral("TFrmCadFuncionario")};
    d.parametros = {{QStringLiteral("id_funcionario"), -1}};
    d.desenho = DesenhoChave::Gerador;
    d.tamanho = QSize(620, 420);
    d.criaRegras = [tipo](ControladorRegistro* c) { return std::make_unique<HistoricoFuncionario>(tipo, c); };
    return d;
}

CampoTela campoData(const QString& rotulo) {
    return {kData, rotulo, EditorCampo::Data, true, QStringLiteral("dd/mm/yyyy"), 0, 10};
}

DeclaracaoTela salario() {
    DeclaracaoTela d = base(TipoHistorico::Salario);
    d.titulo = QStringLiteral("Salários");
    d.tabela = QStringLiteral("FO_F_SALARIO");
    d.sql = QStringLiteral(
        "select DATA, ID_F_SALARIO, ID_FUNCIONARIO, MOTIVO_ALT, SALARIO from FO_F_SALARIO where id_funcionario = "
        ":id_funcionario order by data desc");
    d.campoChave = QStringLiteral("ID_F_SALARIO");
    d.gerador = QStringLiteral("GEN_ID_FO_F_SALARIO");
    d.paginas = {QStringLiteral("Dados"), QStringLiteral("Lista")};
    d.campos = {
        campoData(QStringLiteral("Data alteração")),
        {QStringLiteral("SALARIO"), QStringLiteral("Salário"), EditorCampo::Decimal, true, QStringLiteral("#,0.00"), 0,
         14},
        {QStringLiteral("MOTIVO_ALT"), QStringLiteral("Motivo"), EditorCampo::Texto, false, QString(), 0, 30},
    };
    return d;
}

DeclaracaoTela funcao() {
    DeclaracaoTela d = base(TipoHistorico::Funcao);
    d.titulo = QStringLiteral("Funções");
    d.tabela = QStringLiteral("FO_F_FUNCAO");
    d.sql = QStringLiteral(
        "select fo_funcoes.carnom, fo_funcoes.carcbo, fo_f_funcao.data, fo_f_funcao.carcod, "
        "fo_f_funcao.id_funcionario, fo_f_funcao.id_fo_f_funcao from fo_f_funcao  inner join fo_funcoes on "
        "(fo_f_funcao.carcod = fo_funcoes.carcod)  where id_funcionario = :id_funcionario order by data desc");
    d.campoChave = QStringLiteral("ID_FO_F_FUNCAO");
    d.gerador = QStringLiteral("GEN_ID_FO_F_FUNCAO");
    d.paginas = {QStringLiteral("Dados"), QStringLiteral("Histórico de funções")};
    d.campos = {campoData(QStringLiteral("Data"))};
    // Chosen in the look-up frame; required by the rules class.
    d.preenchidasAoGravar = {QStringLiteral("CARCOD")};
    return d;
}

DeclaracaoTela departamento() {
    DeclaracaoTela d = base(TipoHistorico::Departamento);
    d.titulo = QStringLiteral("Departamentos");
    d.tabela = QStringLiteral("FO_F_DEPARTAMENTO");
    d.sql = QStringLiteral(
        "select fo_f_departamento.id_fo_f_departamento, fo_f_departamento.id_funcionario, "
        "fo_f_departamento.id_departamento, fo_f_departamento.data, fo_departamentos.depnom from fo_f_departamento  "
        "inner join fo_departamentos on (fo_f_departamento.id_departamento = fo_departamentos.id_departamentos)  "
        "where id_funcionario = :id_funcionario order by data desc");
    d.campoChave = QStringLiteral("ID_FO_F_DEPARTAMENTO");
    d.gerador = QStringLiteral("GEN_ID_FO_F_DEPARTAMENTO");
    d.paginas = {QStringLiteral("Dados"), QStringLiteral("Histórico de departamentos")};
    d.campos = {campoData(QStringLiteral("Data"))};
    d.preenchidasAoGravar = {QStringLiteral("ID_DEPARTAMENTO")};
    return d;
}

DeclaracaoTela grade() {
    DeclaracaoTela d = base(TipoHistorico::HorarioGrade);
    d.titulo = QStringLiteral("Grade de horário");
    d.tabela = QStringLiteral("FO_F_HORARIO_GRADE");
    d.sql = QStringLiteral(
        "select fo_horario_grade.id_fo_horario_grade||' - '||fo_horario_grade.descricao as horario, "
        "fo_f_horario_grade.id_fo_f_horario_grade, fo_f_horario_grade.id_funcionario, "
        "fo_f_horario_grade.id_horario_grade, fo_f_horario_grade.data from fo_f_horario_grade   inner join "
        "fo_horario_grade on (fo_horario_grade.id_fo_horario_grade = fo_f_horario_grade.id_horario_grade) where "
        "id_funcionario = :id_funcionario order by data desc");
    d.campoChave = QStringLiteral("ID_FO_F_HORARIO_GRADE");
    d.gerador = QStringLiteral("GEN_ID_FO_CAD");
    d.paginas = {QStringLiteral("Dados"), QStringLiteral("Histórico da grade de horário")};
    d.campos = {campoData(QStringLiteral("Data"))};
    return d;
}

}  // namespace

QString ClasseHistorico(TipoHistorico tipo) {
    switch (tipo) {
    case TipoHistorico::Salario: return QStringLiteral("TFrmSalarios");
    case TipoHistorico::Funcao: return QStringLiteral("TFrmFuncoes");
    case TipoHistorico::Departamento: return QStringLiteral("TFrmDepartamentos");
    case TipoHistorico::HorarioGrade: break;
    }
    return QStringLiteral("TFrmHorarioGrade");
}

const DeclaracaoTela& DeclaracaoHistorico(TipoHistorico tipo) {
    static const DeclaracaoTela s = salario(), f = funcao(), d = departamento(), g = grade();
    switch (tipo) {
    case TipoHistorico::Salario: return s;
    case TipoHistorico::Funcao: return f;
    case TipoHistorico::Departamento: return d;
    case TipoHistorico::HorarioGrade: break;
    }
    return g;
}

HistoricoFuncionario::HistoricoFuncionario(TipoHistorico tipo, ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoHistorico(tipo)), tipo_(tipo) {}

int HistoricoFuncionario::empresa() const { return pEmpresa; }

QString HistoricoFuncionario::Aviso() const {
    switch (tipo_) {
    case TipoHistorico::Salario:
        return QStringLiteral(
            "Atenção: para ALTERAÇÃO salarial INCLUA um novo salário informando a data de alteração e o motivo");
    case TipoHistorico::Funcao:
        return QStringLiteral(
            "Atenção: para ALTERAÇÃO de função do funcionário INCLUA a nova função informando a data da ocorrência");
    case TipoHistorico::Departamento:
        return QStringLiteral(
            "Atenção: para ALTERAÇÃO de departamento do funcionário INCLUA o novo departamento informando a data da "
            "ocorrência");
    case TipoHistorico::HorarioGrade: break;
    }
    return QStringLiteral(
        "Atenção: para ALTERAÇÃO de grade de horário do funcionário INCLUA a nova grade informando a data da "
        "ocorrência");
}

QString HistoricoFuncionario::campoValor() const {
    switch (tipo_) {
    case TipoHistorico::Salario: return QStringLiteral("SALARIO");
    case TipoHistorico::Funcao: return QStringLiteral("CARCOD");
    case TipoHistorico::Departamento: return QStringLiteral("ID_DEPARTAMENTO");
    case TipoHistorico::HorarioGrade: break;
    }
    return QStringLiteral("ID_HORARIO_GRADE");
}

QString HistoricoFuncionario::campoFoco() const { return tipo_ == TipoHistorico::HorarioGrade ? kData : campoValor(); }

void HistoricoFuncionario::Configura() {
    RegrasRegistro::Configura();
    ControladorRegistro* d = dados();
    switch (tipo_) {
    case TipoHistorico::Salario: break;
    case TipoHistorico::Funcao:
        d->DefineCampo(QStringLiteral("CARCOD"), QStringLiteral("Função"), true);
        d->DefineCampo(QStringLiteral("CARNOM"), QStringLiteral("Função"));
        d->DefineCampo(QStringLiteral("CARCBO"), QStringLiteral("CBO"));
        break;
    case TipoHistorico::Departamento:
        d->DefineCampo(QStringLiteral("ID_DEPARTAMENTO"), QStringLiteral("Departamento"), true);
        d->DefineCampo(QStringLiteral("DEPNOM"), QStringLiteral("Departamento"));
        break;
    case TipoHistorico::HorarioGrade:
        d->DefineCampo(QStringLiteral("ID_HORARIO_GRADE"), QStringLiteral("Grade de horário"), true);
        d->DefineCampo(QStringLiteral("HORARIO"), QStringLiteral("Horário"));
        break;
    }
    // The joined columns (names, the grade's text) come back with the rows,
    // which also keeps them newest first.
    d->aposGravar = [d] { d->Reabrir(); };
}

QString TextoForaDoMovimento(const QDate& movimento) {
    return kForaDoMovimento + QStringLiteral(" Movimento aberto: %1 (datas até %2).")
                                  .arg(movimento.toString(QStringLiteral("MM/yyyy")),
                                       HistoricoFuncionario::FimDoMes(movimento).toString(QStringLiteral("dd/MM/yyyy")));
}

void HistoricoFuncionario::DefineFuncionario() {
    dados()->DefineParametro(QStringLiteral("id_funcionario"), pIdFuncionario);
}

bool HistoricoFuncionario::Abre() {
    DefineFuncionario();
    if (!RegrasRegistro::Abre()) return false;
    AposAbrir();
    return true;
}

int HistoricoFuncionario::LinhaEmVigor(const QDate& data) const {
    const ControladorRegistro* d = dados();
    if (d->quantidade() == 0) return -1;
    int melhor = -1;
    QDate dataMelhor;
    for (int i = 0; i < d->quantidade(); ++i) {
        const QDate di = d->valorNaLinha(i, kData).toDate();
        if (!di.isValid() || di > data) continue;
        if (melhor < 0 || di > dataMelhor) {
            melhor = i;
            dataMelhor = di;
        }
    }
    return melhor >= 0 ? melhor : 0;
}

void HistoricoFuncionario::AposAbrir() {
    ControladorRegistro* d = dados();
    const QDate mes = pMesAtivo;
    const int linha = LinhaEmVigor(FimDoMes(mes.isValid() ? mes : QDate::currentDate()));
    if (linha >= 0) d->IrPara(linha);
    if (pIncluindo && d->quantidade() == 0 && d->Incluir()) {
        QDate admissao = pAdmissao;
        if (!admissao.isValid() && pIdFuncionario > 0) {
            QSqlQuery q = executar(d->conexao(), QStringLiteral("select funadm from fo_funcionarios where id_funcionario = ?"),
                                   {pIdFuncionario});
            if (q.next()) admissao = q.value(0).toDate();
        }
        d->DefineValor(kData, admissao.isValid() ? admissao : QDate(mes.year(), mes.month(), 1));
        d->PedeFoco(campoFoco());
    }
}

void HistoricoFuncionario::CopiaEscolhido() {
    if (!codigoEscolhido || !dados()->editando()) return;
    if (tipo_ != TipoHistorico::Funcao && tipo_ != TipoHistorico::Departamento) return;
    const int codigo = codigoEscolhido();
    if (codigo > 0 && dados()->valor(campoValor()).toInt() != codigo) dados()->DefineValor(campoValor(), codigo);
}

bool HistoricoFuncionario::Gravar() {
    CopiaEscolhido();
    return dados()->Gravar();
}

void HistoricoFuncionario::NovoRegistro() { dados()->DefineValor(kFuncionario, pIdFuncionario); }

bool HistoricoFuncionario::AntesDeGravar() {
    ControladorRegistro* d = dados();
    const QDate data = d->valor(kData).toDate();
    const QDate movimento = sessao().movimento;
    if (data.isValid() && movimento.isValid() && data > FimDoMes(movimento)) {
        Mensagem(IconeMensagem::Informacao, QStringLiteral("Atenção"), TextoForaDoMovimento(movimento));
        d->PedeFoco(kData);
        return false;
    }
    if (d->estado() == EstadoRegistro::Inserindo) {
        // Opened with no employee, a row would belong to nobody.
        if (pIdFuncionario <= 0) {
            MostraAtencao(QStringLiteral("Nenhum funcionário selecionado: abra o histórico pelo cadastro do funcionário."));
            return false;
        }
        d->DefineValor(kFuncionario, pIdFuncionario);
    }

    if (tipo_ != TipoHistorico::Funcao && tipo_ != TipoHistorico::Departamento) return true;
    CopiaEscolhido();
    // The look-up offers codes by text; a code of another company is not
    // this employee's.
    const QVariant codigo = d->valor(campoValor());
    if (codigo.isNull() || !codigo.isValid()) return true;  // the required check names it
    const bool ehFuncao = tipo_ == TipoHistorico::Funcao;
    QSqlQuery q = executar(d->conexao(),
                           ehFuncao ? QStringLiteral("select id_empresa from fo_funcoes where carcod = ?")
                                    : QStringLiteral("select id_empresa from fo_departamentos where id_departamentos = ?"),
                           {codigo});
    if (!q.next() || q.value(0).toInt() != empresa()) {
        MostraAtencao(ehFuncao ? QStringLiteral("Função não cadastrada nesta empresa. Escolha uma função da empresa.")
                               : QStringLiteral(
                                     "Departamento não cadastrado nesta empresa. Escolha um departamento da empresa."));
        d->PedeFoco(campoValor());
        return false;
    }
    return true;
}

std::vector<std::pair<int, QString>> HistoricoFuncionario::Grades() const {
    std::vector<std::pair<int, QString>> r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select id_fo_horario_grade,  fo_horario_grade.id_fo_horario_grade||' - '||"
                                          "fo_horario_grade.descricao descricao   from fo_horario_grade   where "
                                          "ID_EMPRESA = :pID_EMPRESA order by id_fo_horario_grade"),
                           QVariantMap{{QStringLiteral("pID_EMPRESA"), empresa()}});
    while (q.next()) r.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    return r;
}

}  // namespace zorv
