#include "cad_func_preliminar.h"

#include "contexto.h"
#include "mensagens.h"

namespace zorv {

namespace {

// The benefit and option flags a preliminary record starts without.
const char* const kMarcas[] = {"FUNTAB", "FUNINS", "FUNALV", "FUNADT", "FUNVAT", "FUNNOT", "FUNCSI",
                               "FUNPRO", "FUNVAD", "FUNCEB", "FUNCAM", "FUNALM", "FUNANU", "FUNBIE",
                               "FUNQUI", "FUNHAT", "FUNFGT", "FUNCCC", "ESOCIAL_QUALIF_CAD"};

}  // namespace

const DeclaracaoTela& DeclaracaoFuncPreliminar() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadFunc_Preliminar");
        d.titulo = QStringLiteral("Cadastro preliminar funcionários");
        d.tabela = QStringLiteral("FO_FUNCIONARIOS");
        d.sql = QStringLiteral(
            "select ID_FUNCIONARIO, ID_EMPRESA, ID_FILIAL, FUNNOM, FUNCPF, FUNNCT, FUNNAC, FUNSEX, FUNADM, FUNPAG, \r\n"
            "          FUNTAB, FUNINS, FUNALV, FUNADT, FUNVAT, FUNNOT, FUNCSI, FUNPRO, FUNVAD, FUNCEB, FUNCAM, FUNALM, "
            "\r\n          FUNANU, FUNBIE, FUNQUI, FUNHAT, FUNFGT, FUNCCC, FUNCAT, ESOCIAL_QUALIF_CAD , ESOCIAL_PRELIMINAR\r\n"
            "  from fo_funcionarios \r\nwhere esocial_preliminar = 1\r\n    and id_empresa = :pEmp");
        d.parametros = {{QStringLiteral("pEmp"), -1}};
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FUNCIONARIO");
        d.gerador = QStringLiteral("GEN_ID_FUNCIONARIO");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Lista")};
        d.campos = {
            {QStringLiteral("FUNNOM"), QStringLiteral("Nome do funcionário"), EditorCampo::Texto, true, QString(), 0,
             60},
            CampoDocumento(QStringLiteral("FUNCPF"), QStringLiteral("Documento C.P.F."), {moCPF}, true),
            {QStringLiteral("FUNNCT"), QStringLiteral("Data de nascimento"), EditorCampo::Data, true,
             QStringLiteral("dd/mm/yyyy"), 0, 10},
            {QStringLiteral("FUNADM"), QStringLiteral("Data Admissão"), EditorCampo::Data, true,
             QStringLiteral("dd/mm/yyyy"), 0, 10},
        };
        d.busca.sql = QStringLiteral(
            "select id_funcionario as Cod, funadm as dtadm, funnom as Nome, funcpf as CPF, funnct as dtnct  from "
            "fo_funcionarios  where esocial_preliminar = 1 and id_empresa = ?");
        d.busca.titulos = {QStringLiteral("Código"), QStringLiteral("Admissão"), QStringLiteral("Nome"),
                           QStringLiteral("CPF"), QStringLiteral("Nascimento")};
        d.busca.campo = QStringLiteral("Nome");
        d.tamanho = QSize(720, 340);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadFuncPreliminar>(c); };
        return d;
    }();
    return d;
}

CadFuncPreliminar::CadFuncPreliminar(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoFuncPreliminar()) {}

int CadFuncPreliminar::empresa() const { return pEmpresa; }

bool CadFuncPreliminar::PodeIncluir() const {
    if (sessao().filial > 0) return true;
    MostraAtencao(QStringLiteral("Selecione um estabelecimento para incluir funcionário."));
    return false;
}

bool CadFuncPreliminar::Abre() {
    dados()->DefineParametro(QStringLiteral("pEmp"), empresa());
    return RegrasRegistro::Abre();
}

void CadFuncPreliminar::NovoRegistro() {
    ControladorRegistro* d = dados();
    d->DefineValor(QStringLiteral("ID_EMPRESA"), empresa());
    d->DefineValor(QStringLiteral("ID_FILIAL"), sessao().filial);
    d->DefineValor(QStringLiteral("FUNNAC"), 10);
    d->DefineValor(QStringLiteral("FUNSEX"), QStringLiteral("M"));
    d->DefineValor(QStringLiteral("FUNADM"), hoje());
    d->DefineValor(QStringLiteral("FUNPAG"), QStringLiteral("1"));
    for (const char* m : kMarcas) d->DefineValor(QLatin1String(m), 0);
    d->DefineValor(QStringLiteral("FUNCAT"), QStringLiteral("101"));
    d->DefineValor(QStringLiteral("ESOCIAL_PRELIMINAR"), 1);
}

bool CadFuncPreliminar::AntesDeGravar() {
    ControladorRegistro* d = dados();
    const QDate admissao = d->valor(QStringLiteral("FUNADM")).toDate();
    if (!admissao.isValid() || admissao <= hoje()) {
        MostraAviso(QStringLiteral("Data de admissão tem que ser superior a data atual!"));
        d->PedeFoco(QStringLiteral("FUNADM"));
        return false;
    }
    if (d->estado() == EstadoRegistro::Inserindo && d->valor(QStringLiteral("ID_FILIAL")).toInt() <= 0 && !PodeIncluir())
        return false;
    return true;
}

QVariantList CadFuncPreliminar::ValoresBusca() const { return {empresa()}; }

bool CadFuncPreliminar::AplicaLocalizar(const QVariant& resultado) {
    if (!resultado.isValid() || resultado.isNull() || resultado.toString() == QLatin1String("-1")) return false;
    return dados()->Localiza({{QStringLiteral("ID_FUNCIONARIO"), resultado}});
}

}  // namespace zorv
