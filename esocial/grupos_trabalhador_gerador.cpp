#include "grupos_trabalhador_gerador.h"

#include "banco.h"
#include "consultas_preparadas.h"
#include "rotinas.h"

#include <QSqlQuery>

#include <algorithm>
#include <stdexcept>

namespace zorv::esocial {

namespace {

const QString kFuncionarios = QStringLiteral("FO_FUNCIONARIOS");
const QString kDependentes = QStringLiteral("FO_FUNCIONARIOS_DEP");

std::string ParaTexto(const QString& s) { return s.toStdString(); }

tpSimNao SimSe(bool condicao) { return condicao ? tpSimNao::tpSim : tpSimNao::tpNao; }

// A null column is empty: a null number would print as "0", a valid code of
// some tables.
QString Aparado(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A stored code read as a whole number; nothing when it is none.
std::optional<int> Inteiro(const QVariant& v) {
    bool ok = false;
    const int n = Aparado(v).toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// Inscription type of a department (DEPTIP) or establishment (TIPO_INSCRICAO):
// 2 is a CEI, sent as the works' CNO; 3 a CPF; anything else a CNPJ.
tpTpInsc TipoInscricao(const QVariant& tipo) {
    const QString t = Aparado(tipo);
    if (t == QLatin1String("2")) return tpTpInsc::tiCNO;
    if (t == QLatin1String("3")) return tpTpInsc::tiCPF;
    return tpTpInsc::tiCNPJ;
}

}  // namespace

TGruposTrabalhador::TGruposTrabalhador(QSqlDatabase conexao, QSqlRecord funcionario,
                                       const TCabecalhoSocial& cabecalho, ErroDado erro)
    : conexao_(std::move(conexao)), funcionario_(std::move(funcionario)), cabecalho_(cabecalho),
      erro_(std::move(erro)) {}

std::optional<TGruposTrabalhador> TGruposTrabalhador::DoFuncionario(QSqlDatabase conexao, int idFuncionario,
                                                                   const TCabecalhoSocial& cabecalho, ErroDado erro) {
    ConsultaPreparada q = executarPreparada(conexao, QStringLiteral("select * from fo_funcionarios where id_funcionario = :funcionario"),
                           QVariantMap{{QStringLiteral("funcionario"), idFuncionario}});
    if (!q.next()) return std::nullopt;
    return TGruposTrabalhador(conexao, q.record(), cabecalho, std::move(erro));
}

QVariant TGruposTrabalhador::Valor(const char* coluna) const { return funcionario_.value(QLatin1String(coluna)); }

QString TGruposTrabalhador::Texto(const char* coluna) const {
    const QVariant v = Valor(coluna);
    return v.isNull() ? QString() : v.toString();
}

int TGruposTrabalhador::IdFuncionario() const { return Valor("ID_FUNCIONARIO").toInt(); }

QDate TGruposTrabalhador::Admissao() const { return Valor("FUNADM").toDate(); }

void TGruposTrabalhador::Invalido(const QString& tabela, const QString& coluna, const QVariant& valor) {
    if (erro_) erro_(tabela, coluna, valor);
    // The callback must not return: a value the event cannot carry never
    // goes out silently.
    throw ErroDadoEvento(
        ParaTexto(QStringLiteral("Dado inválido: ") + tabela + QLatin1Char('.') + coluna + QStringLiteral(" = '") +
                  Aparado(valor) + QLatin1Char('\'')));
}

template <class E>
E TGruposTrabalhador::Codigo(E (*conversor)(std::string_view, bool&), const QVariant& valor,
                             const QString& tabela, const QString& coluna, const QVariant& guardado) {
    const std::string texto = ParaTexto(Aparado(valor));
    bool ok = false;
    const E r = conversor(texto, ok);
    if (texto.empty() || !ok) Invalido(tabela, coluna, guardado.isValid() ? guardado : valor);
    return r;
}

DataHora TGruposTrabalhador::Data(const QVariant& valor, const QString& tabela, const QString& coluna) {
    const QDate d = valor.toDate();
    if (valor.isNull() || !d.isValid()) Invalido(tabela, coluna, valor);
    return DataHora::data(d.year(), d.month(), d.day());
}

DataHora TGruposTrabalhador::DataOuZero(const QVariant& valor) {
    const QDate d = valor.toDate();
    if (valor.isNull() || !d.isValid()) return {};
    return DataHora::data(d.year(), d.month(), d.day());
}

QDate TGruposTrabalhador::FimDoMes(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// --- rules

int TGruposTrabalhador::fRacaCor(const QVariant& funcor) {
    switch (Inteiro(funcor).value_or(-1)) {
        case 1: return 5;
        case 2: return 1;
        case 4: return 2;
        case 6: return 4;
        case 8: return 3;
        default: return 6;
    }
}

int TGruposTrabalhador::fEstadoCivil(const QVariant& funciv) {
    switch (Inteiro(funciv).value_or(-1)) {
        case 2: return 2;
        case 3: return 5;
        case 4: return 3;
        case 6: return 4;
        default: return 1;
    }
}

std::string TGruposTrabalhador::FonePrincipal(const QVariant& funfon) {
    const QString digitos = SoNumeros(funfon.toString());
    if (digitos.size() < 8 || digitos.size() > 13) return {};
    return ParaTexto(digitos);
}

int TGruposTrabalhador::ItemDaMatricula(const QVariant& funmat, int semDigitos) {
    const QString digitos = SoNumeros(funmat.toString());
    bool ok = false;
    const int n = digitos.toInt(&ok);
    return ok ? n : semDigitos;
}

// --- worker

void TGruposTrabalhador::GeraTrabalhador(TTrabalhador& t) {
    t.CpfTrab = ParaTexto(SoNumeros(Texto("FUNCPF")));
    t.NisTrab = ParaTexto(SoNumeros(Texto("FUNPIS")));
    t.NmTrab = ParaTexto(Texto("FUNNOM").left(70));
    t.Sexo = ParaTexto(Aparado(Valor("FUNSEX")));
    t.RacaCor = fRacaCor(Valor("FUNCOR"));
    t.EstCiv = fEstadoCivil(Valor("FUNCIV"));
    t.GrauInstr = ParaTexto(Aparado(Valor("FUNESC")));
    t.IndPriEmpr = SimSe(Aparado(Valor("FUNFGT")) == QLatin1String("1"));
    t.ExtrangeiroSN = false;

    TNascimento& n = t.Nascimento;
    n.dtNascto = Data(Valor("FUNNCT"), kFuncionarios, QStringLiteral("FUNNCT"));
    const QString uf = Aparado(Valor("FUNENC"));
    if (uf.compare(QLatin1String("EX"), Qt::CaseInsensitive) != 0) {
        n.codMunic = 0;
        const QVariant municipio = Valor("FUNNASC_CMUCOD");
        if (!municipio.isNull()) {
            ConsultaPreparada q = executarPreparada(conexao_,
                                   QStringLiteral("select cod_ibge from municipios where cmucod = :municipio"),
                                   QVariantMap{{QStringLiteral("municipio"), municipio}});
            if (q.next()) n.codMunic = Inteiro(q.value(0)).value_or(0);
        }
        n.UF = ParaTexto(uf);
        n.PaisNascto = "105";
        n.PaisNac = "105";
    } else {
        n.codMunic = 0;
        n.UF.clear();
        // The country code is kept as a number: "63" is sent as "063".
        const QString pais = Aparado(Valor("DTNASC_COD_PAIS"));
        n.PaisNascto = ParaTexto(pais.isEmpty() ? pais : pais.rightJustified(3, QLatin1Char('0')));
        n.PaisNac = n.PaisNascto;
    }
    n.NmMae = ParaTexto(Texto("FUNMAE").left(70));
    n.NmPai = ParaTexto(Texto("FUNPAI").left(70));

    t.Aposentadoria.TrabAposent = tpSimNao::tpNao;
    t.Contato.FonePrinc = FonePrincipal(Valor("FUNFON"));
    t.Contato.EmailPrinc = ParaTexto(Texto("EMAIL").trimmed().left(60));
}

void TGruposTrabalhador::GeraDocumentos(TDocumentos& d, FormaOrgaoRG forma) {
    d.CTPS.NrCtps = ParaTexto(SoNumeros(Texto("FUNCTP")).left(11));
    d.CTPS.SerieCtps = ParaTexto(SoNumeros(Texto("FUNSER")).left(5));
    d.CTPS.UfCtps = ParaTexto(Aparado(Valor("FUNUFC")));

    d.RG.NrRg = ParaTexto(SoNumeros(Texto("FUNRGE")).left(14));
    const QString emissor = Texto("RG_OEM2").left(17);
    if (forma == FormaOrgaoRG::Hifen)
        d.RG.OrgaoEmissor = ParaTexto(emissor + QLatin1Char('-') + Texto("FUNOEM"));
    else
        d.RG.OrgaoEmissor = ParaTexto((emissor + QLatin1Char(' ') + Texto("FUNOEM")).trimmed());
    d.RG.DtExped = DataOuZero(Valor("RG_DT_EXP"));

    d.RNE.NrRne = ParaTexto(SoNumeros(Texto("RNE_NUMERO")).left(14));
    d.RNE.OrgaoEmissor = ParaTexto(Texto("RNE_EMISSOR").left(20));
    d.RNE.DtExped = DataOuZero(Valor("RNE_DT_EXP"));

    d.CNH = TCNH();
    d.CNH.nrRegCnh = ParaTexto(SoNumeros(Texto("FUNCMO")).left(12));
    if (!d.CNH.nrRegCnh.empty()) {
        // The licence's state, validity and category go with its number.
        d.CNH.DtExped = DataOuZero(Valor("CNH_DT_EXP"));
        d.CNH.ufCnh = Codigo(CodigoParaUF, Valor("CNH_UF"), kFuncionarios, QStringLiteral("CNH_UF"));
        d.CNH.DtValid = Data(Valor("FUNVCM"), kFuncionarios, QStringLiteral("FUNVCM"));
        d.CNH.dtPriHab = DataOuZero(Valor("CNH_DT_PRIMEIRA"));
        d.CNH.categoriaCnh = Codigo(CodigoParaCategoriaCnh, QVariant(Aparado(Valor("FUNCCM")).left(2)),
                                    kFuncionarios, QStringLiteral("FUNCCM"), Valor("FUNCCM"));
    }
}

void TGruposTrabalhador::GeraEndereco(TEndereco& e) {
    TBrasil& b = e.Brasil;
    b.TpLograd = ParaTexto(Texto("FUNEND_TIPO").trimmed().left(4));
    b.DscLograd = ParaTexto(Texto("FUNEND").left(80));
    // The whole number as stored (up to 10 characters, as the event takes it):
    // a cut number names another house.
    b.NrLograd = ParaTexto(Texto("FUNEND_NUM").trimmed().left(10));
    b.Complemento = ParaTexto(Texto("FUNEND_COMP").left(30));
    b.Bairro = ParaTexto(Texto("FUNBAI").left(20));
    b.Cep = ParaTexto(SoNumeros(Texto("FUNCEP")).left(8));
    b.CodMunic = 0;
    const QVariant municipio = Valor("FUNCMUCOD");
    if (!municipio.isNull()) {
        ConsultaPreparada q = executarPreparada(conexao_, QStringLiteral("select cod_ibge from municipios where cmucod = :municipio"),
                               QVariantMap{{QStringLiteral("municipio"), municipio}});
        if (q.next()) b.CodMunic = Inteiro(q.value(0)).value_or(0);
    }
    b.UF = Codigo(CodigoParaUF, Valor("FUNEST"), kFuncionarios, QStringLiteral("FUNEST"));
}

void TGruposTrabalhador::GeraInfoDeficiencia(TInfoDeficiencia& d) {
    const QString codigo = Aparado(Valor("FUNDEF"));
    auto se = [&](const char* c) { return SimSe(codigo == QLatin1String(c)); };
    d.DefFisica = se("1");
    d.DefVisual = se("3");
    d.DefAuditiva = se("2");
    d.DefMental = se("4");
    d.DefIntelectual = se("7");
    d.ReabReadap = se("6");
    d.DefMotora = tpSimNao::tpNao;
    d.infoCota = tpSimNao::tpNao;
}

void TGruposTrabalhador::GeraDependentes(TDependenteCollection& lista) {
    lista.Clear();
    ConsultaPreparada q = executarPreparada(conexao_,
                           QStringLiteral("select fdppar, fdpnom, fdpnct, fdpcpf, fdpirf, fdpins, fdpcon "
                                          "from fo_funcionarios_dep where id_funcionario = :funcionario "
                                          "order by fdpnum"),
                           QVariantMap{{QStringLiteral("funcionario"), IdFuncionario()}});
    while (q.next()) {
        TDependenteCollectionItem& d = lista.Add();
        // Stored as a number: 3 is the code "03".
        const QString parentesco = Aparado(q.value(0));
        const QVariant codigo =
            parentesco.isEmpty() ? QVariant() : QVariant(parentesco.rightJustified(2, QLatin1Char('0')));
        d.tpDep = Codigo(CodigoParaTpDep, codigo, kDependentes, QStringLiteral("FDPPAR"), q.value(0));
        d.nmDep = ParaTexto(q.value(1).toString().left(70));
        d.dtNascto = Data(q.value(2), kDependentes, QStringLiteral("FDPNCT"));
        d.cpfDep = ParaTexto(SoNumeros(q.value(3).toString()).left(11));
        d.depIRRF = SimSe(Aparado(q.value(4)) == QLatin1String("1"));
        d.depSF = SimSe(Aparado(q.value(5)) == QLatin1String("1"));
        d.incTrab = SimSe(Aparado(q.value(6)) == QLatin1String("3"));
    }
}

// --- bond and contract

void TGruposTrabalhador::GeraInfoCeletista(TInfoCeletista& c) {
    c.TpRegJor = Codigo(CodigoParaTpRegJor, Valor("TPREGJOR"), kFuncionarios, QStringLiteral("TPREGJOR"));
    const int vinculo = Inteiro(Valor("FUNVIN")).value_or(-1);
    c.NatAtividade = (vinculo == 20 || vinculo == 25 || vinculo == 70 || vinculo == 75) ? tpNatAtividade::navRural
                                                                                         : tpNatAtividade::navUrbano;
    c.dtBase = 1;
    c.cnpjSindCategProf.clear();
    const QVariant sindicato = Valor("FUNSIN");
    if (!sindicato.isNull()) {
        ConsultaPreparada q = executarPreparada(conexao_,
                               QStringLiteral("select sindis, sincgc from fo_sindicatos where sincod = :sindicato"),
                               QVariantMap{{QStringLiteral("sindicato"), sindicato}});
        if (q.next()) {
            c.dtBase = Inteiro(q.value(0)).value_or(1);
            c.cnpjSindCategProf = ParaTexto(SoNumeros(q.value(1).toString()));
        }
    }
}

void TGruposTrabalhador::GeraInfoContrato(TInfoContrato& c, const QDate& referencia) {
    GeraCargoCategoria(c, referencia);
    GeraRemuneracao(c.Remuneracao, referencia);
    GeraDuracao(c.Duracao);
    GeraLocalTrabalho(c.LocalTrabalho, referencia);
    GeraHorContratual(c.HorContratual, referencia);
}

void TGruposTrabalhador::GeraInfoContratoNoDia(TInfoContrato& c, const QDate& dia) {
    noDia_ = true;
    try {
        GeraInfoContrato(c, dia);
    } catch (...) {
        noDia_ = false;
        throw;
    }
    noDia_ = false;
}

void TGruposTrabalhador::GeraCargoCategoria(TInfoContrato& c, const QDate& referencia) {
    c.CodCargo.clear();
    ConsultaPreparada q = executarPreparada(conexao_,
                           QStringLiteral("select out_id_f_funcao from fo_sel_funcao(:funcionario, :data)"),
                           QVariantMap{{QStringLiteral("funcionario"), IdFuncionario()},
                                       {QStringLiteral("data"), Vigencia(referencia)}});
    if (q.next() && !q.value(0).isNull()) c.CodCargo = cabecalho_.Codigo(q.value(0));
    c.CodCateg = Inteiro(Valor("FUNCAT")).value_or(101);
}

void TGruposTrabalhador::GeraRemuneracao(TRemuneracao& r, const QDate& referencia) {
    bool ok = false;
    r.UndSalFixo = CodigoParaUndSalFixo(Aparado(Valor("FUNPAG")) == QLatin1String("5") ? "1" : "5", ok);
    if (noDia_) {
        // The row in force that day; before the first row, the first row.
        ConsultaPreparada q = executarPreparada(conexao_,
                               QStringLiteral("select first 1 salario from fo_f_salario "
                                              "where id_funcionario = :funcionario "
                                              "order by case when data <= :dia then 0 else 1 end, "
                                              "case when data <= :dia2 then data end desc nulls last, data, "
                                              "id_f_salario desc"),
                               QVariantMap{{QStringLiteral("funcionario"), IdFuncionario()},
                                           {QStringLiteral("dia"), referencia},
                                           {QStringLiteral("dia2"), referencia}});
        r.VrSalFx = q.next() ? lerMoeda(q.consulta(), 0).value_or(Moeda()) : Moeda();
        return;
    }
    // FO_SALARIO finds nothing before the first salary row, dated at the
    // admission: a month before it reads the admission month.
    QDate mes = FimDoMes(referencia);
    const QDate admissao = Admissao();
    if (admissao.isValid()) mes = std::max(mes, FimDoMes(admissao));
    ConsultaPreparada q = executarPreparada(conexao_,
                           QStringLiteral("select out_salario from fo_salario(:ano, :mes, :funcionario)"),
                           QVariantMap{{QStringLiteral("ano"), mes.year()},
                                       {QStringLiteral("mes"), mes.month()},
                                       {QStringLiteral("funcionario"), IdFuncionario()}});
    r.VrSalFx = q.next() ? lerMoeda(q.consulta(), 0).value_or(Moeda()) : Moeda();
}

void TGruposTrabalhador::GeraDuracao(TDuracao& d) {
    d.TpContr = Codigo(CodigoParaTpContr, Valor("TPCONTR"), kFuncionarios, QStringLiteral("TPCONTR"));
    d.dtTerm = {};
    d.clauAssec = tpSimNao::tpNao;
    if (d.TpContr == tpTpContr::PrazoDeterminado) {
        d.dtTerm = DataOuZero(Valor("DTTERM"));
        d.clauAssec = Codigo(CodigoParaSimNao, Valor("CLAUASSEC"), kFuncionarios, QStringLiteral("CLAUASSEC"));
    }
}

void TGruposTrabalhador::GeraLocalTrabalho(TLocalTrabalho& l, const QDate& referencia) {
    TLocalTrabGeral& g = l.LocalTrabGeral;
    g = TLocalTrabGeral();
    ConsultaPreparada q = executarPreparada(conexao_,
                           QStringLiteral("select d.deppri, d.deptip, d.depmat, f.tipo_inscricao, f.cnpj_cpf "
                                          "from fo_sel_departamento(:funcionario, :data) s "
                                          "join fo_departamentos d on d.id_departamentos = s.out_id_f_departamento "
                                          "left join filiais f on f.id_filial = :filial"),
                           QVariantMap{{QStringLiteral("funcionario"), IdFuncionario()},
                                       {QStringLiteral("data"), Vigencia(referencia)},
                                       {QStringLiteral("filial"), Valor("ID_FILIAL")}});
    if (!q.next()) return;
    if (Inteiro(q.value(0)).value_or(0) == 115) {
        // Collected at the establishment itself.
        g.TpInsc = TipoInscricao(q.value(3));
        g.NrInsc = ParaTexto(SoNumeros(q.value(4).toString()));
    } else {
        g.TpInsc = TipoInscricao(q.value(1));
        g.NrInsc = ParaTexto(SoNumeros(q.value(2).toString()));
    }
}

void TGruposTrabalhador::GeraHorContratual(THorContratual& h, const QDate& referencia) {
    h = THorContratual();
    ConsultaPreparada q = executarPreparada(conexao_,
                           QStringLiteral("select out_id_f_horario_grade, out_horario_grade, out_tipo_jnd, "
                                          "cast(coalesce(out_total_duracao, 0) as bigint) "
                                          "from fo_sel_horario_grade(:funcionario, :data)"),
                           QVariantMap{{QStringLiteral("funcionario"), IdFuncionario()},
                                       {QStringLiteral("data"), Vigencia(referencia)}});
    if (!q.next()) return;
    const int grade = q.value(0).toInt();
    if (q.value(0).isNull() || grade == 0) return;  // no grade in force

    // Whole hours: 2,650 minutes are 44 hours.
    h.QtdHrsSem = Moeda::deInteiro(q.value(3).toLongLong() / 60);
    h.TpJornada = Codigo(CodigoParaTpJornada, q.value(2), QStringLiteral("FO_HORARIO_GRADE"),
                         QStringLiteral("TIPO_JND"));
    h.DscTpJorn = ParaTexto(q.value(1).toString().trimmed());
    h.tmpParc = Codigo(CodigoParaTmpParc, Valor("TMPPARC"), kFuncionarios, QStringLiteral("TMPPARC"));

    ConsultaPreparada dias = executarPreparada(conexao_,
                              QStringLiteral("select dia, id_fo_horario from fo_horario_dias "
                                             "where id_fo_horario_grade = :grade order by dia, id_fo_horario_dias"),
                              QVariantMap{{QStringLiteral("grade"), grade}});
    while (dias.next()) {
        THorarioCollectionItem& i = h.horario.Add();
        i.Dia = Codigo(CodigoParaDiaSemana, dias.value(0), QStringLiteral("FO_HORARIO_DIAS"), QStringLiteral("DIA"));
        i.CodHorContrat = cabecalho_.Codigo(dias.value(1));
    }
}

}  // namespace zorv::esocial
