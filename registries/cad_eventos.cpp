#include "cad_eventos.h"

#include "banco.h"
#include "codigo_rescisao.h"
#include "contexto.h"
#include "eventos_modelo.h"
#include "erros_banco.h"
#include "listas_codigos.h"
#include "mensagens.h"
#include "regras_codigo_evento.h"

#include <QSqlQuery>

namespace zorv {

namespace {

std::vector<OpcaoCampo> opcoes(std::initializer_list<std::pair<const char*, const char*>> itens) {
    std::vector<OpcaoCampo> r;
    for (const auto& [c, t] : itens) r.push_back({QString::fromUtf8(c), QString::fromUtf8(t)});
    return r;
}

CampoTela lista(const char* coluna, const char* rotulo, int pagina, std::vector<OpcaoCampo> itens) {
    return {QLatin1String(coluna), QString::fromUtf8(rotulo), EditorCampo::Lista, true, QString(), pagina, 0,
            std::move(itens)};
}

CampoTela marca(const char* coluna, const char* rotulo) {
    return {QLatin1String(coluna), QString::fromUtf8(rotulo), EditorCampo::Marca, false, QString(), 1, 0, {}};
}

const char* const kIncidencias[] = {"PROIAP", "PROIRF", "PROFGT", "PROSINDLAB"};
const char* const kMarcasZeradas[] = {"PROVTR", "PROSAL", "PROPER", "PRODSR", "PROANU", "PROPEN",
                                      "PROCFD", "PRODSC", "PROHAT", "PROVAD", "PROPTL", "PROREL",
                                      "PROBAN", "PROBIN", "PROINS", "PROBIE", "PROQUI"};

}  // namespace

const DeclaracaoTela& DeclaracaoEventos() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadEventos");
        d.titulo = QStringLiteral("Cadastro de eventos");
        d.abertaPor = {QStringLiteral("TFrmCalculo")};
        d.tabela = CadEventos::kTabelaEmpresa;
        d.sql = QStringLiteral("select * from FO_EVENTOS where (id_empresa = :idempresa) and (procod = :procod)");
        d.parametros = {{QStringLiteral("idempresa"), -1}, {QStringLiteral("procod"), -1}};
        d.parametroChave = QStringLiteral("procod");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FO_EVENTOS");
        d.gerador = QStringLiteral("GEN_ID_FO_EVENTOS");
        d.paginas = {QStringLiteral("Dados"), QStringLiteral("Incidências e bases")};
        const auto medias = opcoes({{"H", "Em horas"}, {"V", "Em valor"}, {"R", "Repete último"}, {"N", "Não considerar"}});
        d.campos = {
            {QStringLiteral("PROCOD"), QStringLiteral("Código"), EditorCampo::Inteiro, true, QString(), 0, 4, {}},
            {QStringLiteral("PRONOM"), QStringLiteral("Descrição"), EditorCampo::Texto, true, QString(), 0, 40, {}},
            lista("TIPO", "Tipo do Evento", 0,
                  opcoes({{"C", "Provento"}, {"D", "Desconto"}, {"IC", "Informativo Provento"},
                          {"ID", "Informativo Desconto"}, {"I", "Informativo"}, {"B", "Base"},
                          {"TC", "Totalizador Provento"}, {"TD", "Totalizador Desconto"}, {"T", "Totalizador"}})),
            {QStringLiteral("PROPCT"), QStringLiteral("Percentual"), EditorCampo::Decimal, true,
             QStringLiteral("#,0.00"), 0, 10, {}},
            // The field of the termination form as typed ("66.10" is not
            // "66.1"); a comma is taken as the point when it is saved.
            {QStringLiteral("CODRESCISAO"), QStringLiteral("Cód. rubrica rescisão"), EditorCampo::Decimal, false,
             QString(), 0, kTamanhoCodigoRescisao, {}},
            {QStringLiteral("HISTORICO_CTB"), QStringLiteral("Histórico alternativo"), EditorCampo::Texto, false,
             QString(), 0, 100, {}},
            {QStringLiteral("PROCCD"), QStringLiteral("Conta de débito"), EditorCampo::Texto, false, QString(), 0, 8, {}},
            {QStringLiteral("PROCCC"), QStringLiteral("Conta de crédito"), EditorCampo::Texto, false, QString(), 0, 8, {}},
            lista("PROIAP", "INSS", 1,
                  opcoes({{"0", "00 - Não é base"}, {"11", "11 - Mensal"}, {"12", "12 - 13º salário"},
                          {"21", "21 - Salário maternidade"}, {"22", "22 - Salário maternidade 13º salário"},
                          {"91", "91 - Suspensa por decisão judicial (mensal)"},
                          {"92", "92 - Suspensa por decisão judicial (13º salário)"}})),
            lista("PROIRF", "IRRF", 1,
                  opcoes({{"0", "00 - Não é base"}, {"11", "11 - Mensal"}, {"12", "12 - 13º salário"},
                          {"13", "13 - Férias"}, {"14", "14 - PLR"}, {"21", "21 - Salário maternidade"},
                          {"22", "22 - Salário maternidade 13º salário"},
                          {"91", "91 - Suspensa por decisão judicial (mensal)"},
                          {"92", "92 - Suspensa por decisão judicial (13º salário)"},
                          {"93", "93 - Suspensa por decisão judicial (Férias)"},
                          {"94", "94 - Suspensa por decisão judicial (PLR)"}})),
            lista("PROFGT", "FGTS", 1,
                  opcoes({{"0", "00 - Não é base"}, {"11", "11 - Mensal"}, {"12", "12 - 13º salário"},
                          {"21", "21 - Rescisório (aviso prévio)"}, {"91", "91 - Suspensa por decisão judicial"}})),
            lista("PROSINDLAB", "Contribuição Sindical Laboral", 1,
                  opcoes({{"0", "00 - Não é base"}, {"11", "11 - Base de cálculo"},
                          {"31", "31 - Valor da contribuição descontada"},
                          {"91", "91 - Suspensa por decisão judicial"}})),
            lista("PRODEC", "Para 13º salário", 1, medias),
            lista("PROFER", "Para férias", 1, medias),
            lista("PROCDC", "Natureza da rubrica - informe de rendimentos", 1,
                  opcoes({{"00", "Não considerar"}, {"01", "Rendimento tributável"},
                          {"12", "Dedução - previdência privada e fapi"}, {"05", "Dedução - pensão alimentícia"},
                          {"10", "Imposto de renda retido na fonte"}, {"16", "Isentos - diária e ajuda de custo"},
                          {"15", "Isentos - indenização e rescisão de contrato inclusive PDV"},
                          {"17", "Isentos - abono pecuniário"}, {"06", "Assistência médica"}})),
            marca("PROPER", "Periculosidade"),
            marca("PRODSR", "Desc. semanal remunerado"),
            marca("PROCFD", "Contrib. confederativa"),
            marca("PROANU", "Anuênio,biênio,quinquênio"),
            marca("PROVTR", "Vale transporte"),
            marca("PROSFA", "Salário família"),
            marca("PRODSC", "DSR de professores"),
            marca("PROHAT", "Hora atividade"),
            marca("PROPTL", "Pagamento em percentual"),
            marca("PROPEN", "Pensão alimentícia"),
            marca("PRORAI", "Relacionar na rais"),
            marca("PROREL", "Imprimir no relatório de médias"),
            marca("PROBHE", "Base para horas extras (eventos 50 a 59)"),
            marca("PROBAN", "Adicional noturno"),
            marca("ACUMULATOTAL", "Soma na totalização (eventos 903,904 e 905)"),
            marca("PROVAD", "Base para Evento"),
            {QStringLiteral("PROCOD_VERBA_AD"), QStringLiteral("Evento"), EditorCampo::Inteiro, false, QString(), 1, 4,
             {}},
        };
        d.busca.sql = QStringLiteral(
            "select e.procod, e.procod as Codigo, e.pronom as Descricao, cod_nat_rubrica as esocial, nome as "
            "nome_rubrica from FO_EVENTOS e left join fo_nat_rubrica on fo_nat_rubrica.codigo = e.cod_nat_rubrica "
            "where id_empresa = ?");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                           QStringLiteral("Nat.e-Social"), QStringLiteral("Nat.Descrição")};
        d.busca.campo = QStringLiteral("Descricao");
        d.busca.largura = 760;
        d.tamanho = QSize(860, 640);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadEventos>(c); };
        return d;
    }();
    return d;
}

CadEventos::CadEventos(ControladorRegistro* dados) : RegrasRegistro(dados, DeclaracaoEventos()), daSessao_(true) {}

CadEventos::CadEventos(ControladorRegistro* dados, const QString& tabela, int empresa, int procod)
    : RegrasRegistro(dados, DeclaracaoEventos()) {
    pTable = tabela;
    pEmpresa = empresa;
    pProcod = procod;
}

QString CadEventos::titulo() const {
    return modelo() ? QStringLiteral("Cadastro de eventos - Modelo") : QStringLiteral("Cadastro de eventos");
}

void CadEventos::Configura() {
    // Only the two fixed names ever reach the statements.
    if (pTable.trimmed().toUpper() == kTabelaModelo) {
        pTable = kTabelaModelo;
        pEmpresa = 0;
    } else {
        pTable = kTabelaEmpresa;
    }
    RegrasRegistro::Configura();
    ControladorRegistro* d = dados();
    if (modelo()) {
        d->DefineSql(QStringLiteral("select * from FO_EVENTOS_CAD_MODELO where (id_empresa = :idempresa) and "
                                    "(procod = :procod)"));
        d->DefineTabela(kTabelaModelo);
    }
    d->DefineParametro(QStringLiteral("idempresa"), pEmpresa);
    d->DefineParametro(QStringLiteral("procod"), pProcod);
    LeContas();

    // The save and the renaming of the base that follows the rubric are one
    // transaction.
    d->naTransacaoDeGravar = [this](QSqlDatabase db, const QVariantMap& v) {
        const int base = BaseDoEvento(v.value(QStringLiteral("PROCOD")).toInt());
        if (base == 0) return;
        executar(db,
                 QStringLiteral("update %1 set pronom = ? where (id_empresa = ?) and (procod = ?)").arg(pTable),
                 {QString(QStringLiteral("BASE PARA ") + v.value(QStringLiteral("PRONOM")).toString()).left(40),
                  pEmpresa, base});
    };
}

void CadEventos::LeContas() {
    if (!dados()->conexao().isOpen()) return;
    try {
        QSqlQuery q = executar(dados()->conexao(),
                               QStringLiteral("select count(*) from EMPRESAS_ANUAL where id_empresa = ?"), {pEmpresa});
        vTemPlcta = q.next() && q.value(0).toInt() > 0;
    } catch (const ErroBanco&) {
        vTemPlcta = false;  // no connection yet: read again when the screen opens
    }
}

bool CadEventos::Abre() {
    if (daSessao_ && !modelo()) {
        pEmpresa = sessao().empresa;
        dados()->DefineParametro(QStringLiteral("idempresa"), pEmpresa);
        LeContas();
    }
    VerificaCadastro();
    return RegrasRegistro::Abre();
}

void CadEventos::VerificaCadastro() {
    if (!modelo() && !verificou_) {
        verificou_ = true;
        try {
            VerificaCadastroEventos(dados()->conexao(), pEmpresa);
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
        }
    }
}

int CadEventos::BaseDoEvento(int codigo) {
    switch (codigo) {
    case 17: return 940;
    case 42: return 947;
    case 61: return 941;
    case 68: return 945;
    default: return 0;
    }
}

bool CadEventos::IncluirProvento() {
    vprovento = true;
    return dados()->Incluir();
}

bool CadEventos::IncluirDesconto() {
    vprovento = false;
    return dados()->Incluir();
}

QSet<int> CadEventos::codigosExistentes() const {
    QSet<int> r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select procod from %1 where id_empresa = ?").arg(pTable), {pEmpresa});
    while (q.next()) r.insert(q.value(0).toInt());
    return r;
}

void CadEventos::NovoRegistro() {
    ControladorRegistro* d = dados();
    const bool p = vprovento;
    d->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    d->DefineValor(QStringLiteral("TIPO"), p ? QStringLiteral("C") : QStringLiteral("D"));
    try {
        d->DefineValor(QStringLiteral("PROCOD"), RegrasCodigoEvento::Proposta(p, codigosExistentes()));
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    for (const char* c : kIncidencias) d->DefineValor(QLatin1String(c), p ? 11 : 0);
    d->DefineValor(QStringLiteral("PROCDC"), p ? QStringLiteral("01") : QStringLiteral("00"));
    for (const char* c : {"PROSFA", "PRORAI", "PROBHE"}) d->DefineValor(QLatin1String(c), p ? 1 : 0);
    d->DefineMoeda(QStringLiteral("PROPCT"), Moeda::deInteiro(100));
    for (const char* c : {"PRODEC", "PROFER"}) d->DefineValor(QLatin1String(c), QStringLiteral("N"));
    for (const char* c : {"ORDEM", "REF_SINTETICO", "ACUMULATOTAL"}) d->DefineValor(QLatin1String(c), 1);
    for (const char* c : kMarcasZeradas) d->DefineValor(QLatin1String(c), 0);
    d->PedeFoco(QStringLiteral("PRONOM"));
}

bool CadEventos::AntesDeGravar() {
    ControladorRegistro* d = dados();
    const int codigo = d->valor(QStringLiteral("PROCOD")).toInt();
    const auto recusa = [d](const QString& m) {
        MostraInformacao(m);
        d->PedeFoco(QStringLiteral("PROCOD"));
        return false;
    };
    if (codigo > 0) {
        const QVariant id = d->valor(QStringLiteral("ID_FO_EVENTOS"));
        QSqlQuery q = executar(d->conexao(),
                               QStringLiteral("select count(*) from %1 where procod = ? and id_empresa = ? and "
                                              "id_fo_eventos <> ?")
                                   .arg(pTable),
                               {codigo, pEmpresa, id.isNull() ? QVariant(0) : id});
        if (q.next() && q.value(0).toInt() != 0) return recusa(RegrasCodigoEvento::kDuplicado);
    }
    const VerificacaoCodigo v = RegrasCodigoEvento::Verifica(d->valor(QStringLiteral("TIPO")).toString(), codigo);
    if (v.resultado == VerificacaoCodigo::Resultado::Recusado) return recusa(v.mensagem);
    // A rubric cannot be the base of its own additional value.
    if (!VerificaVerbaAd()) return false;
    if (!VerificaCodigoRescisao()) return false;
    if (v.resultado == VerificacaoCodigo::Resultado::Aviso) MostraInformacao(v.mensagem);
    d->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    return true;
}

bool CadEventos::AntesDeExcluir() {
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select count(*) from fo_eventos_calculados where procod = ?"),
                           {dados()->valor(QStringLiteral("PROCOD"))});
    if (q.next() && q.value(0).toInt() >= 1) {
        MostraInformacao(kComLancamentos);
        return false;
    }
    return true;
}

bool CadEventos::VerificaVerbaAd(QString* descricao) {
    if (descricao) descricao->clear();
    ControladorRegistro* d = dados();
    if (!d->temRegistro() || d->valor(QStringLiteral("PROVAD")).toInt() != 1) return true;
    const int ad = d->valor(QStringLiteral("PROCOD_VERBA_AD")).toInt();
    if (ad <= 0) return true;
    if (ad == d->valor(QStringLiteral("PROCOD")).toInt()) {
        MostraInformacao(kVerbaAdIgual);
        d->PedeFoco(QStringLiteral("PROCOD_VERBA_AD"));
        return false;
    }
    if (descricao) {
        QSqlQuery q = executar(d->conexao(),
                               QStringLiteral("select pronom from %1 where (id_empresa = ?) and (procod = ?)").arg(pTable),
                               {pEmpresa, ad});
        if (q.next()) *descricao = q.value(0).toString().trimmed();
    }
    return true;
}

bool CadEventos::VerificaCodigoRescisao() {
    ControladorRegistro* d = dados();
    const QVariant v = d->valor(QStringLiteral("CODRESCISAO"));
    const auto codigo = CodigoRescisaoDigitado(v.isNull() ? QString() : v.toString());
    if (!codigo) {
        MostraInformacao(kCodigoRescisaoInvalido);
        d->PedeFoco(QStringLiteral("CODRESCISAO"));
        return false;
    }
    d->DefineValor(QStringLiteral("CODRESCISAO"), codigo->isEmpty() ? QVariant() : QVariant(*codigo));
    return true;
}

bool CadEventos::mostraIncidencias() const {
    if (!dados()->temRegistro()) return false;
    const QString t = dados()->valor(QStringLiteral("TIPO")).toString().trimmed();
    return t == QLatin1String("C") || t == QLatin1String("D");
}

QVariantList CadEventos::ValoresBusca() const { return {pEmpresa}; }

QString CadEventos::sqlBusca() const {
    QString s = declaracao().busca.sql;
    if (modelo()) s.replace(QStringLiteral("from FO_EVENTOS e"), QStringLiteral("from FO_EVENTOS_CAD_MODELO e"));
    return s;
}

bool CadEventos::AplicaLocalizar(const QVariant& resultado) {
    if (!resultado.isValid() || resultado.isNull() || resultado.toString() == QLatin1String("-1")) return false;
    pProcod = resultado.toInt();
    dados()->DefineParametro(QStringLiteral("idempresa"), pEmpresa);
    return AbreChave(pProcod);
}

}  // namespace zorv
