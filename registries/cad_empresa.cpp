/*
 * Declares the company screen and runs the life of a company record: defaults, checks, save,
 * deletion, establishments, yearly chart-of-accounts rows and logo. Gravar raises a flag, the
 * controller calls AntesDeGravar, the hook set in Configura does the dependent writes inside the
 * save's transaction, and the record is then opened again so that the screen shows what was
 * stored. Values noted when a row enters edit let later checks tell what the clerk changed. Sair
 * and Resultado come last: they make a new company the working one and tell the caller what
 * happened, from state left by the save and the deletion.
 */
#include "cad_empresa.h"

#include "cad_empresa_exclusao.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "responsaveis_arquivos.h"
#include "rotinas.h"
#include "selecao.h"

#include <QDate>

namespace zorv {

namespace {

// The literals carry accents in UTF-8; read as Latin-1 they would show wrong characters.
QString S(const char* t) { return QString::fromUtf8(t); }

// Fills one field of the list below. Page comes before width and the last three arguments may be
// left out, so a plain field needs no options and is not required.
CampoTela campo(const char* coluna, const char* rotulo, EditorCampo editor, int pagina, int largura = 0,
                std::vector<OpcaoCampo> opcoes = {}, bool obrigatorio = false) {
    CampoTela c;
    c.coluna = QLatin1String(coluna);
    c.rotulo = S(rotulo);
    c.editor = editor;
    c.pagina = pagina;
    c.largura = largura;
    c.opcoes = std::move(opcoes);
    c.obrigatorio = obrigatorio;
    // The display format follows from the editor: dates and amounts get theirs here, so no entry
    // of the list gives one. The other editors keep the default.
    if (editor == EditorCampo::Data) c.formato = QStringLiteral("dd/mm/yyyy");
    if (editor == EditorCampo::Decimal) c.formato = QStringLiteral("#,0.00");
    return c;
}

// In each pair the first text is the code kept in the column and the second is what the clerk
// reads.
std::vector<OpcaoCampo> opcoes(std::initializer_list<std::pair<const char*, const char*>> l) {
    std::vector<OpcaoCampo> r;
    for (const auto& [c, t] : l) r.push_back({S(c), S(t)});
    return r;
}

// For columns that keep the letter S or N, unlike the mark fields, which NovoRegistro fills with 0
// and 1.
std::vector<OpcaoCampo> simNao() { return opcoes({{"S", "Sim"}, {"N", "Não"}}); }

// The values are indexes into d.paginas, from Geral = 0 to Logo = 9. A page added, removed or
// moved must change in both places, or fields land on the wrong page.
enum Pagina { Geral, Complementares, Folha, ESocialDados, OrgaoPublico, Contabilidade, Fiscal, Gerenciador, Sped, Logo };

// Goes through text so that character and numeric columns read alike: " 4 " gives 4, while null,
// blank or "x" gives the fallback. A plain toInt would turn the last three into 0, which is a real
// value for some fields.
int inteiroOu(const QVariant& v, int seNulo) {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return v.isNull() || !ok ? seNulo : n;
}

}  // namespace

// Text of an establishment in the head office list, for instance "2 - document - name";
// ItensMatriz pairs it with the key.
QString EstabelecimentoEmpresa::texto() const {
    return QString::number(codigo) + QStringLiteral(" - ") + documento + QStringLiteral(" - ") + nome;
}

const DeclaracaoTela& DeclaracaoEmpresa() {
    // Built on the first call and shared afterwards. The factory at its end creates a CadEmpresa,
    // whose constructor asks for this declaration, so it may run only after the block has
    // returned.
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadEmpresa");
        d.titulo = QStringLiteral("Empresa");
        d.abertaPor = {QStringLiteral("TFrmPrincipal"), QStringLiteral("TFrmCalculo")};
        d.tabela = QStringLiteral("EMPRESAS");
        // All columns are read because the rules also use some that are not in the field list,
        // such as ID_RESPONSAVEL, ID_EMPRESA_MATRIZ and SIMPLES_TABELA. A narrower select would
        // have to name those too.
        d.sql = QStringLiteral("select * from EMPRESAS where id_empresa = :in_empresa");
        d.parametros = {{QStringLiteral("in_empresa"), -1}};
        d.parametroChave = QStringLiteral("in_empresa");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_EMPRESA");
        d.gerador = QStringLiteral("GEN_ID_EMPRESA");
        // Same order as the enum Pagina. The ampersand marks the shortcut key of the tab.
        d.paginas = {S("&1 - Geral "), S("&2 - Informações complementares"), S("&3 - Folha "), S("Dados"),
                     S("Órgão público"), S("&4 - Contabilidade "), S("&5 - Fiscal "), S("&6 - Gerenciador"),
                     S("&7 - Sped"), S("&8 - Logomarca ")};
        using E = EditorCampo;
        d.campos = {
            campo("COD_EMP", "Código", E::Inteiro, Geral, 5, {}, true),
            campo("NOME", "Nome empresa", E::Texto, Geral, 100, {}, true),
            campo("COD_NAT_JURIDICA", "Natureza jurídica", E::Texto, Complementares, 4),
            campo("CATEGORIA", "Categoria", E::Lista, Complementares, 0,
                  opcoes({{"1", "1 - Entidade filantrópica"}, {"2", "2 - Clube de futebol"},
                          {"3", "3 - Pessoa física urbana"}, {"4", "4 - Pessoa física rural"},
                          {"5", "5 - Pessoa jurídica"}, {"6", "6 - Sindicato agregador de trabalhador"},
                          {"9", "9 - Outros"}})),
            campo("NR_SOCIOS", "Nº de sócios", E::Inteiro, Complementares, 4),
            campo("FEDTIPOTRIBUTACAO", "Tipo de Tributação", E::Lista, Complementares, 0,
                  opcoes({{"1", "1 - Lucro presumido"}, {"2", "2 - Lucro arbitrado"}, {"3", "3 - Lucro real"},
                          {"4", "4 - Simples nacional"}, {"5", "5 - MEI"}, {"6", "6 - Imunes/Isentas"}})),
            campo("EMP_ATIVA_FOLHA", "Folha", E::Marca, Complementares),
            campo("EMP_ATIVA_CONTABIL", "Contábil", E::Marca, Complementares),
            campo("EMP_ATIVA_FISCAL", "Fiscal", E::Marca, Complementares),
            campo("EMP_ATIVA_GERENCIADOR", "Gerenciador", E::Marca, Complementares),
            campo("PORTE_CAGED", "Tipo Porte CAGED", E::Lista, Folha, 0,
                  opcoes({{"1", "1 - Microempresa"}, {"2", "2 - Empresa de pequeno porte"},
                          {"3", "3 - Empresa que não se enquadra no item 1, 2 ou 4"},
                          {"4", "4 - Microempreendedor individual"}})),
            campo("FAT_LIM_MAX", "Fat. até limite máximo", E::Marca, Folha),
            campo("PAT", "PAT", E::Marca, Folha),
            campo("P_RURAL", "Produtor rural", E::Marca, Folha),
            campo("ARRED_MENSALISTA", "Mensalista", E::Decimal, Folha, 8),
            campo("ARRED_HORISTA", "Horista", E::Decimal, Folha, 8),
            campo("ARRED_ADIANTAMENTO", "Adiantamento", E::Decimal, Folha, 8),
            campo("PERC_CAFE_MANHA", "% Café da manhã", E::Decimal, Folha, 8),
            campo("PERC_CESTA_BASICA", "% Cesta básica", E::Decimal, Folha, 8),
            campo("PERC_ALMOCO", "% Almoço", E::Decimal, Folha, 8),
            campo("FOLHA_DIA_ADIAN", "Adiantamento", E::Inteiro, Folha, 2),
            campo("FOLHA_DIA_MENSAL", "Mensal", E::Inteiro, Folha, 2),
            campo("EMP_ATIVA_ESOCIAL", "Gerar E-Social", E::Marca, Folha),
            campo("ESOCIAL_AMBIENTE", "Selecione o Ambiente", E::Lista, Folha, 0,
                  opcoes({{"0", "Oficial"}, {"1", "Teste"}})),
            campo("ESOCIAL_OUTROSOFTWARE", "E-Social enviado por outro software (S-1000)", E::Marca, Folha),
            campo("ESOCIAL_DATA_INICIAL", "Data início obrigatoriedade", E::Data, Folha, 10),
            campo("ESOCIAL_CLASS_TRIB", "Classificação tributária", E::Lista, ESocialDados, 0,
                  opcoes({{"01", "01 - Simples Nacional com tributação previdenciária substituída"},
                          {"02", "02 - Simples Nacional com tributação previdenciária não substituída"},
                          {"03", "03 - Simples Nacional com tributação substituída e não substituída"},
                          {"04", "04 - MEI - Micro Empreendedor Individual"},
                          {"06", "06 - Agroindústria"},
                          {"07", "07 - Produtor Rural Pessoa Jurídica"},
                          {"08", "08 - Consórcio Simplificado de Produtores Rurais"},
                          {"09", "09 - Órgão Gestor de Mão de Obra"},
                          {"10", "10 - Entidade Sindical a que se refere a Lei 12.023/2009"},
                          {"11", "11 - Associação Desportiva que mantém Clube de Futebol Profissional"},
                          {"13", "13 - Banco, caixa econômica, sociedade de crédito e demais (art. 22 Lei 8.212/91)"},
                          {"14", "14 - Sindicatos em geral, exceto aquele classificado no código [10]"},
                          {"21", "21 - Pessoa Física, exceto Segurado Especial"},
                          {"22", "22 - Segurado Especial"},
                          {"60", "60 - Missão Diplomática ou Repartição Consular de carreira estrangeira"},
                          {"70", "70 - Empresa de que trata o Decreto 5.436/2005"},
                          {"80", "80 - Entidade Beneficente de Assistência Social isenta de contribuições sociais"},
                          {"85", "85 - Ente Federativo, Órgãos da União, Autarquias e Fundações Públicas"},
                          {"99", "99 - Pessoas Jurídicas em Geral"}})),
            campo("ESOCIAL_IND_COOP", "Cooperativa", E::Lista, ESocialDados, 0,
                  opcoes({{"0", "0 - Não é cooperativa"}, {"1", "1 - Cooperativa de trabalho"},
                          {"2", "2 - Cooperativa de produção"}, {"3", "3 - Outras cooperativas"}})),
            campo("ESOCIAL_IND_CONST", "Construtora", E::Marca, ESocialDados),
            campo("ESOCIAL_IND_DES_FOLHA", "Desoneração da folha (lei 12546/2011)", E::Marca, ESocialDados),
            campo("ESOCIAL_IND_OPT_REG_ELETRON", "Ponto eletônico", E::Marca, ESocialDados),
            campo("ESOCIAL_IND_ETT", "Trabalho temporário (lei 6019/1974)", E::Lista, ESocialDados, 0, simNao()),
            campo("ESOCIAL_NR_REG_ETT", "Número de registro de trabalho temporário", E::Texto, ESocialDados, 30),
            campo("ESOCIAL_INT_ENT_ED", "Entidade educativa (art 430, II, CLT)", E::Lista, ESocialDados, 0, simNao()),
            campo("ESOCIAL_IND_ACORDO_ISEN_MULTA", "Acordo internacional isenção de multa", E::Marca, ESocialDados),
            campo("ESOCIAL_IND_SIT_PJ", "Situação pessoa jurídica", E::Lista, ESocialDados, 0,
                  opcoes({{"0", "0 - Situação normal"}, {"1", "1 - Extinção"}, {"2", "2 - Fusão"},
                          {"3", "3 - Cisão"}, {"4", "4 - Incorporação"}})),
            campo("ESOCIAL_IND_SIT_PF", "Situação pessoa física", E::Lista, ESocialDados, 0,
                  opcoes({{"0", "0 - Situação normal"}, {"1", "1 - Encerramento de expólio"},
                          {"2", "2 - Saída do pais em caráter permanente"}})),
            campo("ESOCIAL_IND_CONT_SUBS", "Simples - Indicador Contribuição substituída", E::Lista, ESocialDados, 0,
                  opcoes({{"0", "0 - Contribuição substituída integralmente"},
                          {"1", "1 - Contribuição não substituída"},
                          {"2", "2 - Contribuição não substituída concomitante"}})),
            campo("ESOCIAL_PCD_ID", "Indicativo de contratação de PCD", E::Lista, ESocialDados, 0,
                  opcoes({{"0", "0 - Dispensado de acordo com a lei"},
                          {"1", "1 - Dispensado, mesmo que parcialmente, em virtude de processo judicial"},
                          {"2", "2 - Com exigibilidade suspensa..."}, {"9", "9 - Obrigado"}})),
            campo("ESOCIAL_PCD_PROCESSO", "Processo judicial número:", E::Texto, ESocialDados, 20),
            campo("ESOCIAL_ISE_LEI", "Sigla e nome Ministério ou Lei que concedeu o certificado", E::Texto,
                  ESocialDados, 70),
            campo("ESOCIAL_ISE_NUMERO", "Número do certificado:", E::Texto, ESocialDados, 40),
            campo("ESOCIAL_ISE_DTEMIS", "Data emissão", E::Data, ESocialDados, 10),
            campo("ESOCIAL_ISE_DTVENC", "Data vencimento", E::Data, ESocialDados, 10),
            campo("ESOCIAL_IDE_EFR", "Ente federativo responsável (EFR)", E::Lista, OrgaoPublico, 0, simNao()),
            campo("ESOCIAL_CNPJ_EFR", "CNPJ do EFR", E::Texto, OrgaoPublico, 20),
            campo("ESOCIAL_NM_ENTE", "Nome EFR", E::Texto, OrgaoPublico, 115),
            campo("ESOCIAL_NR_SIAFI", "Nº SIAFI", E::Texto, OrgaoPublico, 6),
            campo("ESOCIAL_UF", "UF", E::Texto, OrgaoPublico, 2),
            campo("ESOCIAL_COD_MUNIC", "Código do município", E::Texto, OrgaoPublico, 7),
            campo("ESOCIAL_SUBTETO", "Subteto", E::Lista, OrgaoPublico, 0,
                  opcoes({{"1", "1 - Executivo"}, {"2", "2 - Judiciário"}, {"3", "3 - Legislativo"},
                          {"9", "4 - Todos os poderes"}})),
            // Whole reais in the column, shown and typed as money.
            campo("ESOCIAL_VR_SUBTETO", "Valor do subteto", E::Decimal, OrgaoPublico, 14),
            campo("ESOCIAL_IND_RPPS", "Regime próprio de previdência social", E::Lista, OrgaoPublico, 0, simNao()),
            campo("RTPIS", "PIS", E::Marca, Fiscal),
            campo("RTPIS_PER", "% PIS", E::Decimal, Fiscal, 8),
            campo("RTIR", "IR", E::Marca, Fiscal),
            campo("RTIR_PER", "% IR", E::Decimal, Fiscal, 8),
            campo("RTINSS", "INSS", E::Marca, Fiscal),
            campo("RTINSS_PER", "% INSS", E::Decimal, Fiscal, 8),
            campo("RTCOFINS", "COFINS", E::Marca, Fiscal),
            campo("RTCOFINS_PER", "% COFINS", E::Decimal, Fiscal, 8),
            campo("RTCSSL", "CSLL", E::Marca, Fiscal),
            campo("RTCSSL_PER", "% CSLL", E::Decimal, Fiscal, 8),
            campo("PISCOFINS_TIPOREGIME", " Incidência ", E::Lista, Fiscal, 0,
                  opcoes({{"1", "Não cumulativo"}, {"2", "Cumulativo"}, {"3", "Ambos"}})),
            campo("PISCOFINS_TIPOALIQ", " Tipo Alíquota ", E::Lista, Fiscal, 0,
                  opcoes({{"1", "Alíquota básica"}, {"2", "Alíquota diferenciada"}})),
            campo("PISCOFINS_TIPOCREDITO", " Apropriação de Crédito ", E::Lista, Fiscal, 0,
                  opcoes({{"1", "Direta"}, {"2", "Rateio proporcional"}})),
            campo("PER_PIS", "% PIS", E::Decimal, Fiscal, 8),
            campo("PER_COFINS", "% COFINS", E::Decimal, Fiscal, 8),
            campo("PISCOFINS_TIPOAP", " Critério incidência cumulativa ", E::Lista, Fiscal, 0,
                  opcoes({{"1", "Caixa - Consolidado"}, {"2", "Competência - Consolidado"},
                          {"9", "Competência - Detalhado"}})),
            campo("CRIPI", "IPI", E::Texto, Fiscal, 4),
            campo("VIPI", "Variação", E::Texto, Fiscal, 2),
            campo("CRCOFINS", "COFINS", E::Texto, Fiscal, 4),
            campo("VCOFINS", "Variação", E::Texto, Fiscal, 2),
            campo("CRREFIS", "REFIS", E::Texto, Fiscal, 4),
            campo("VREFIS", "Variação", E::Texto, Fiscal, 2),
            campo("CRPIS", "PIS", E::Texto, Fiscal, 4),
            campo("VPIS", "Variação", E::Texto, Fiscal, 2),
            campo("CRCSSL", "CSLL", E::Texto, Fiscal, 4),
            campo("VCSSL", "Variação", E::Texto, Fiscal, 2),
            campo("CRIRPJ", "IRPJ", E::Texto, Fiscal, 4),
            campo("VIRPJ", "Variação", E::Texto, Fiscal, 2),
            campo("CRAIR", "AIR", E::Texto, Fiscal, 4),
            campo("VAIR", "Variação", E::Texto, Fiscal, 2),
            campo("SIMPLES_CPF_RESP", "CPF responsável", E::Texto, Fiscal, 14),
            campo("SIMPLES_CODIGO", "Código de acesso", E::Texto, Fiscal, 20),
            campo("CONTRIBUINTEIPI", " Contribuinte do IPI ", E::Lista, Fiscal, 0,
                  opcoes({{"0", "Não contribuinte"}, {"1", "Mensal"}, {"2", "Decendial"}})),
            campo("FEDDARF_IRPJ_CS", " Darf´s de IRPJ e Contr. Social ", E::Lista, Fiscal, 0,
                  opcoes({{"M", "Mensal"}, {"T", "Trimestral"}})),
            campo("FUNRURAL", " % Funrural", E::Decimal, Fiscal, 8),
            campo("DIA_VENC_HONORARIOS", "Dia de vencimento", E::Inteiro, Gerenciador, 2),
            campo("VENC_MES_SEGUINTE", "Vencimento no mês seguinte", E::Marca, Gerenciador),
            campo("IND_NAT_PJ", "Natureza da pessoa jurídica", E::Lista, Sped, 0,
                  opcoes({{"00", "Pessoa jurídica em geral"}, {"01", "Sociedade cooperativa"},
                          {"02", "Pis/Pasep exclusivamente sobre a folha"}})),
        };
        d.tamanho = QSize(1300, 680);
        // The yearly chart-of-accounts rows, in the screen's own grid.
        DetalheTela anual;
        anual.tabela = QStringLiteral("EMPRESAS_ANUAL");
        anual.sql = QStringLiteral("select * from EMPRESAS_ANUAL \r\nwhere id_empresa = :id_empresa \r\norder by Ano Desc");
        // Ties the yearly rows to the company shown, through the id_empresa parameter of the
        // statement above.
        anual.ligacao = {QStringLiteral("ID_EMPRESA")};
        anual.campos = {
            {QStringLiteral("ANO"), QStringLiteral("Ano"), EditorCampo::Inteiro, true, QStringLiteral("0")},
            {QStringLiteral("ID_PLANO_CTA"), QStringLiteral("Plano de contas"), EditorCampo::Lista, false, QString()},
        };
        anual.grade = false;
        // The constructor binds its member anual to detail 0, so this entry has to stay the first
        // one.
        d.detalhes = {anual};
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadEmpresa>(c); };
        return d;
    }();
    return d;
}

// The member anual refers to the controller of the first declared detail. It is dereferenced
// without a test, so the declaration must keep at least one detail.
CadEmpresa::CadEmpresa(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoEmpresa()), esocial(dados), anual(*detalhe(0)) {}

// A null key reads as 0, so a result of 0 means that the row has no key yet.
int CadEmpresa::idEmpresa() const { return dados()->valor(QStringLiteral("ID_EMPRESA")).toInt(); }

// Connects the hooks and notifications the rest of the class relies on. Without it the yearly
// check does not run, the old values are never noted and a save skips the dependent writes.
void CadEmpresa::Configura() {
    RegrasRegistro::Configura();
    // The detail has a hook of its own: a false from antesDeGravarAno refuses the yearly row,
    // apart from the checks of the company.
    anual.antesDeGravar = [this] { return antesDeGravarAno(); };
    // The year and plan as they were when the row entered edit.
    QObject::connect(&anual, &ControladorRegistro::estadoMudou, &anual, [this](EstadoRegistro e) {
        // Inserting needs no old values, since antesDeGravarAno lets new rows through before it
        // compares.
        if (e != EstadoRegistro::Alterando) return;
        anoAntigo_ = anual.valor(QStringLiteral("ANO"));
        planoAntigo_ = anual.valor(QStringLiteral("ID_PLANO_CTA"));
    });
    // Inside the save's transaction, after the company and its yearly rows:
    // the model rubrics of a new company and the eSocial state.
    dados()->naTransacaoDeGravar = [this](QSqlDatabase db, const QVariantMap& linha) {
        // The key comes from the row handed to the hook, and the statements use the db handed in,
        // so they are kept or undone together with the company.
        const int id = linha.value(QStringLiteral("ID_EMPRESA")).toInt();
        // The copy runs for a new company only; on an edit it would copy the rubrics over again at
        // each save.
        if (dados()->estado() == EstadoRegistro::Inserindo)
            executar(db, QStringLiteral("execute procedure FO_SP_COPIA_EVENTOS('N', ?)"), {id});
        esocial.AplicaAmbienteESocial(db, id);
        esocial.AplicaOutroSoftware(db, id);
        // Set when the clerk answered yes in PerguntaResponsavelESocial. The write waits until
        // here because a new company has no stored row to update at the time of the question.
        if (responsavelTambemESocial_ > 0)
            executar(db, QStringLiteral("update empresas set id_responsavel_esocial = ? where id_empresa = ?"),
                     {ResponsavelDeArquivosDoSocio(db, responsavelTambemESocial_, QStringLiteral("ESOCIAL")), id});
    };
    QObject::connect(dados(), &ControladorRegistro::estadoMudou, dados(), [this](EstadoRegistro e) {
        // The old eSocial settings must be noted before the clerk types, because the later checks
        // compare against them.
        if (e == EstadoRegistro::Alterando) esocial.GuardaAnteriores();
        if (e == EstadoRegistro::Alterando || e == EstadoRegistro::Inserindo) {
            const bool novo = e == EstadoRegistro::Inserindo;
            // A new row counts as having had no responsible person and no eSocial, so whatever the
            // clerk enters is seen as a change and the question can be asked.
            responsavelAntes_ = novo ? 0 : inteiroOu(dados()->valor(QStringLiteral("ID_RESPONSAVEL")), 0);
            esocialAntes_ = novo ? 0 : inteiroOu(dados()->valor(QStringLiteral("EMP_ATIVA_ESOCIAL")), 0);
        }
    });
}

// Set pEmpresa first. The settings are noted and the establishments read only after the row is
// there, as both depend on it; when opening fails neither is touched.
bool CadEmpresa::Abre() {
    dados()->DefineParametro(QStringLiteral("in_empresa"), pEmpresa);
    if (!RegrasRegistro::Abre()) return false;
    esocial.GuardaAnteriores();
    CarregaEstabelecimentos();
    return true;
}

void CadEmpresa::NovoRegistro() {
    // Proposes the next code: 1 in an empty table, 58 when the highest is 57. The clerk may type
    // another, and SaiCodigo looks for duplicates.
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select coalesce(max(cod_emp), 0) + 1 from empresas"));
    dados()->DefineValor(QStringLiteral("COD_EMP"), q.next() ? q.value(0).toInt() : 1);
    // Unset marks would be null, which is neither yes nor no. For the PIS/COFINS options 0 matches
    // no entry, so nothing is chosen and AjustaPisCofins leaves the rates alone until the clerk
    // picks.
    for (const char* c : {"PAT", "P_RURAL", "FAT_LIM_MAX", "RTIR", "RTPIS", "RTCSSL", "RTCOFINS", "RTINSS",
                          "CONTRIBUINTEIPI", "PISCOFINS_TIPOREGIME", "PISCOFINS_TIPOALIQ", "PISCOFINS_TIPOCREDITO",
                          "VENC_MES_SEGUINTE", "FUNRURAL"})
        dados()->DefineValor(QLatin1String(c), 0);
    for (const char* c : {"EMP_ATIVA_CONTABIL", "EMP_ATIVA_FISCAL", "EMP_ATIVA_FOLHA", "EMP_ATIVA_GERENCIADOR"})
        dados()->DefineValor(QLatin1String(c), 1);
    esocial.Padroes();
    // A new company starts in eSocial with its first month here, the working
    // month: its employer event (S-1000) is valid from that month on.
    dados()->DefineValor(QStringLiteral("ESOCIAL_DATA_INICIAL"), PrimeiroMesDaEmpresa());
    // The list still holds the establishments of the company shown before.
    filiais_.clear();
}

// A working date of 2024-05-17 gives 2024-05-01; without a valid working date the month of today
// counts.
QDate CadEmpresa::PrimeiroMesDaEmpresa() const {
    const QDate mes = sessao().movimento.isValid() ? sessao().movimento : QDate::currentDate();
    return QDate(mes.year(), mes.month(), 1);
}

// The flag salvando_ is up only while Gravar runs. A save of the row started elsewhere in the
// class, as for the head office, is no act of the clerk and goes without the eSocial checks, the
// pause and the question.
bool CadEmpresa::AntesDeGravar() {
    if (salvando_) {
        // The checks come before the pause, so a save refused by them holds nothing up. When the
        // pause is taken, Gravar ends it whether the save succeeds or not.
        if (!esocial.ValidaAmbienteESocial() || !esocial.ValidaOutroSoftware()) return false;
        // No pass may hold a row the save's transaction needs, nor work on
        // batches it deletes.
        if (esocial.MudaAmbiente() && !pausa_.Pausa(limitePausaPassagensMs)) return false;
    }
    // Cleared first, so that a yes given at an earlier save is not applied again by this one.
    responsavelTambemESocial_ = 0;
    if (salvando_ && !PerguntaResponsavelESocial()) return false;
    // A blank start: a new company's first month; an older company keeps the
    // start of eSocial itself.
    if (dados()->valor(QStringLiteral("ESOCIAL_DATA_INICIAL")).isNull())
        dados()->DefineValor(QStringLiteral("ESOCIAL_DATA_INICIAL"),
                             dados()->estado() == EstadoRegistro::Inserindo ? PrimeiroMesDaEmpresa() : QDate(2018, 1, 1));
    // The table of Simples has a meaning for taxation type 4 alone; after a change to another type
    // the old choice would stay in the row unseen. A null is left as it is, so the row is not
    // touched without need.
    if (!SimplesVisivel() && !dados()->valor(QStringLiteral("SIMPLES_TABELA")).isNull())
        dados()->DefineValor(QStringLiteral("SIMPLES_TABELA"), QVariant());
    return true;
}

// The name is compared in capitals, so its case does not matter. PER_PIS and PER_COFINS are not in
// the list, so the rates that AjustaPisCofins writes do not start it again.
void CadEmpresa::CampoMudou(const QString& coluna) {
    const QString c = coluna.toUpper();
    if (c == QLatin1String("PISCOFINS_TIPOREGIME") || c == QLatin1String("PISCOFINS_TIPOALIQ") ||
        c == QLatin1String("CONTRIBUINTEIPI") || c == QLatin1String("FEDDARF_IRPJ_CS"))
        AjustaPisCofins();
}

// False means that the database failed and the save must stop. An answer of no, or no reason to
// ask, gives true, and the save goes on without linking the person.
bool CadEmpresa::PerguntaResponsavelESocial() {
    // The question makes sense when eSocial is on, nobody answers for it yet and the company has a
    // responsible person; the three tests leave early otherwise.
    if (inteiroOu(dados()->valor(QStringLiteral("EMP_ATIVA_ESOCIAL")), 0) != 1) return true;
    if (inteiroOu(dados()->valor(QStringLiteral("ID_RESPONSAVEL_ESOCIAL")), 0) > 0) return true;
    const int responsavel = inteiroOu(dados()->valor(QStringLiteral("ID_RESPONSAVEL")), 0);
    if (responsavel <= 0) return true;
    // Asked when the clerk sets the roles up (the person chosen, or the
    // company switched on eSocial in this edit), not at every save.
    if (responsavel == responsavelAntes_ && esocialAntes_ == 1) return true;
    QString nome;
    try {
        QSqlQuery q = executar(dados()->conexao(),
                               QStringLiteral("select nome from responsaveis_socios where id_responsavel = ?"),
                               {responsavel});
        // Without a stored person there is no name to ask about, and the save continues.
        if (!q.next()) return true;
        nome = q.value(0).toString().trimmed();
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    // Only the key is remembered here; the hook in Configura turns it into a responsible person
    // for the files and links it to the company.
    if (Pergunta(IconeMensagem::Pergunta, QStringLiteral("Confirmação"),
                 QStringLiteral("O responsável pela empresa, %1, é também o responsável pelo e-Social?").arg(nome)))
        responsavelTambemESocial_ = responsavel;
    return true;
}

// The old list is emptied before the insert starts, so the screen cannot offer establishments of
// another company as head office.
bool CadEmpresa::Incluir() {
    filiais_.clear();
    return dados()->Incluir();
}

bool CadEmpresa::Alterar() { return dados()->Alterar(); }

// Saves, then opens the record again. The steps after the save need it to have succeeded; the flag
// and the pause are put back before the result is looked at.
bool CadEmpresa::Gravar() {
    if (!dados()->editando()) return false;
    // Read before the save, because the row leaves the insert state when it is stored.
    const bool inclusao = dados()->estado() == EstadoRegistro::Inserindo;
    salvando_ = true;
    const bool ok = dados()->Gravar();
    salvando_ = false;
    // AntesDeGravar may have paused the passes, and a failed save must let them run on as well, so
    // this stands before the return.
    pausa_.Retoma();
    if (!ok) return false;
    // Tells Sair and Resultado whether the last save created a company. An insert that failed does
    // not get here.
    vStateIncluir_ = inclusao;
    // What was stored, the eSocial apply steps included, is shown again.
    pEmpresa = idEmpresa();
    Abre();
    // A company without establishments leads the clerk on to register the first one, if the screen
    // has set the callback. The second reading picks up what was registered and can then fill in
    // the head office.
    if (filiais_.empty() && abreEstabelecimento) {
        abreEstabelecimento(-1, true);
        CarregaEstabelecimentos();
    }
    return true;
}

// Reads the establishments in code order and, when the company has no head office yet, stores the
// first of them as such. Besides filling the list it can therefore write to the company's row.
void CadEmpresa::CarregaEstabelecimentos() {
    filiais_.clear();
    // A company being inserted is not stored yet, so it has no establishments to read.
    if (!dados()->temRegistro() || dados()->estado() == EstadoRegistro::Inserindo) return;
    const int id = idEmpresa();
    try {
        QSqlQuery q = executar(dados()->conexao(),
                               QStringLiteral("select id_filial, cod_filial, cnpj_cpf, nome_filial from filiais "
                                              "where id_empresa = ? order by cod_filial"),
                               {id});
        while (q.next())
            filiais_.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                                q.value(3).toString().trimmed()});
    } catch (const ErroBanco& e) {
        // Leaves before the head office step: after an error the list may be incomplete, and its
        // first entry need not be the lowest.
        MostraErroBanco(e);
        return;
    }
    // While the clerk edits, the row is left alone: posting here would store a half-finished edit
    // along with the head office.
    if (filiais_.empty() || dados()->editando()) return;
    if (inteiroOu(dados()->valor(QStringLiteral("ID_EMPRESA_MATRIZ")), 0) != 0) return;
    // A company without head office takes its lowest-coded establishment.
    if (!dados()->Edita()) return;
    // The first entry has the lowest code because of the order in the select: with codes 3, 1 and
    // 2 the key of code 1 is stored.
    dados()->DefineValor(QStringLiteral("ID_EMPRESA_MATRIZ"), filiais_.front().id);
    // If the post is refused, the edit opened just above is cancelled; otherwise the row would
    // stay in edit although the clerk never asked for it.
    if (!dados()->Posta()) dados()->CancelaEdicao();
}

// Refused during an edit or without a row. All four questions need a yes, and one no leaves
// everything as it was.
bool CadEmpresa::Excluir() {
    if (dados()->editando() || !dados()->temRegistro()) return false;
    for (const char* t : {"Todas as informações e movimentos da empresa serão excluídos. Excluir a empresa?",
                          "Como o cadastro é integrado os dados serão excluídos de TODOS os sistemas. Confirma?",
                          "Não será possível recuperar os dados, deseja continuar a exclusão?"})
        if (!Pergunta(IconeMensagem::Atencao, QStringLiteral("Atenção"), S(t), false)) return false;
    if (!Confirma(QStringLiteral("Deseja realmente excluir este registro?"), false)) return false;
    // Taken before the deletion, since it is compared with the working company afterwards.
    const int id = idEmpresa();
    try {
        // The rows without a cascading key to the company go in the same
        // transaction, before the company itself.
        emTransacao(dados()->conexao(), [&] { ExcluiEmpresaCompleta(dados()->conexao(), id); });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    // With the working company gone, the session must not keep its key, so the empty selection is
    // applied. The mark excluidaAtual_ makes Resultado answer -1. Deleting some other company
    // leaves the session alone.
    if (empresaDeTrabalho() == id) {
        const EmpresaSel nenhuma = SelecaoEmpresa::Nenhuma();
        AplicaEmpresa(nenhuma);
        aplicada_ = nenhuma.id;
        excluidaAtual_ = true;
    }
    // Keeps Sair from making a company the working one after it was created and deleted on the
    // same screen.
    vStateIncluir_ = false;
    return true;
}

// Call it when the screen closes and before Resultado. It acts when the last save created a
// company, which then becomes the working one; after a plain edit the session stays as it is.
void CadEmpresa::Sair() {
    if (!vStateIncluir_ || !dados()->temRegistro()) return;
    EmpresaSel nova;
    nova.id = idEmpresa();
    nova.codigo = dados()->valor(QStringLiteral("COD_EMP")).toInt();
    nova.nome = dados()->valor(QStringLiteral("NOME")).toString().trimmed();
    AplicaEmpresa(nova);
    aplicada_ = nova.id;
}

// The selection applied by this object comes before the one in the session; if none was applied,
// the session decides.
int CadEmpresa::empresaDeTrabalho() const { return aplicada_.value_or(sessao().empresa); }

// Three outcomes: -1 when the working company was deleted, the key of the working company when one
// was created or the working establishment changed, and 0 when the caller has nothing to reload.
// For a new company the key is right only after Sair has applied it.
int CadEmpresa::Resultado() const {
    if (excluidaAtual_) return -1;
    return vStateIncluir_ || filialDeTrabalhoMudou ? empresaDeTrabalho() : 0;
}

// Each statement gives the code first and the text second, as the loop below reads them by
// position; a new list must keep that order.
std::vector<OpcaoCampo> CadEmpresa::Itens(Lista l) const {
    QString sql;
    switch (l) {
    case Lista::NaturezasJuridicas:
        sql = QStringLiteral("select n2.ju2cod2, n2.ju2cod2 || ' - ' || n2.ju2nom from codigo_nat_juridica_2 n2 "
                             "inner join codigo_nat_juridica_1 n1 on (n2.ju2cod1 = n1.ju1cod1) order by n2.ju2cod2");
        break;
    case Lista::Certificados:
        sql = QStringLiteral("select id_fo_certificados, descricao from fo_certificados order by descricao");
        break;
    case Lista::GruposHistoricos:
        sql = QStringLiteral("select id_co_grupos_historicos, descricao from co_grupos_historicos order by descricao");
        break;
    case Lista::PlanosContas: sql = QStringLiteral("select id_plano_cta, nome from co_planos order by nome"); break;
    case Lista::TabelasSimples:
        // The distinct reduces repeated rows to one entry per table, and the 2 sorts by the second
        // column, the description.
        sql = QStringLiteral("select distinct id_fi_simples_anexo_18, descricao from fi_simples_anexo_18 order by 2");
        break;
    }
    std::vector<OpcaoCampo> r;
    try {
        QSqlQuery q = executar(dados()->conexao(), sql);
        while (q.next()) r.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    } catch (const ErroBanco&) {
        // A list the other applications fill may be missing; the field stays
        // empty and the screen works.
        r.clear();
    }
    return r;
}

// Uses the list already in memory, so it is as fresh as the last CarregaEstabelecimentos. The code
// of each option is the establishment's key, the value that ID_EMPRESA_MATRIZ holds, and not its
// visible code.
std::vector<OpcaoCampo> CadEmpresa::ItensMatriz() const {
    std::vector<OpcaoCampo> r;
    for (const EstabelecimentoEmpresa& e : filiais_) r.push_back({QString::number(e.id), e.texto()});
    return r;
}

// Takes the text of a look-up into the row and returns true when the row changed. With 7 stored,
// "7" changes nothing, "9" stores 9 and an empty text clears the key.
bool CadEmpresa::SaiPesquisa(const QString& coluna, const QString& texto) {
    if (!dados()->temRegistro() && !dados()->editando()) return false;
    bool numero = false;
    const int codigo = texto.trimmed().toInt(&numero);
    // A code that is not a number is no person: the key is cleared (a 0
    // would break the foreign key of the save).
    const QVariant novo = numero && codigo > 0 ? QVariant(codigo) : QVariant();
    const QVariant atual = dados()->valor(coluna);
    // A stored null and a stored 0 both count as nobody, so leaving an empty look-up is no change.
    const bool igual = novo.isNull() ? atual.isNull() || atual.toInt() == 0 : !atual.isNull() && atual.toInt() == codigo;
    if (igual) return false;
    // Edit is opened only now, after a difference was found; otherwise passing through the field
    // would already put the company in edit.
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(coluna, novo);
    return true;
}

// Tells which registry screen the look-up of a column opens and with what code and company.
// Nothing is returned when the clerk declines to save, the save fails or no company is there.
std::optional<CadEmpresa::CadastroPesquisa> CadEmpresa::CadastroDaPesquisa(const QString& coluna,
                                                                           const QString& texto) {
    CadastroPesquisa c;
    bool numero = false;
    const int codigo = texto.trimmed().toInt(&numero);
    // A text that is no positive number becomes -1, which tells the screen that no code was typed.
    c.codigo = numero && codigo > 0 ? codigo : -1;
    const QString col = coluna.toUpper();
    if (col == QLatin1String("ID_CONTABILISTA")) {
        c.tela = QStringLiteral("TFrmCadContador");
        return c;
    }
    // A company being inserted counts as -1 even if its row already carries a key, because nothing
    // stored can refer to it yet.
    const int empresa = dados()->temRegistro() && dados()->estado() != EstadoRegistro::Inserindo ? idEmpresa() : -1;
    if (col != QLatin1String("ID_RESPONSAVEL")) {
        // The files' responsible persons belong to no company: registered
        // before the company's first save as well.
        c.tela = QStringLiteral("TFrmCadRespArquivos");
        c.esocial = 1;
        c.empresa = empresa;
        return c;
    }
    // A responsible person is registered under the company, so the company must be stored first.
    // When it is being inserted the clerk may save it now; in other states there is nothing to
    // save.
    if (empresa == -1) {
        if (dados()->estado() != EstadoRegistro::Inserindo) {
            MostraAtencao(QStringLiteral("Nenhuma empresa selecionada."));
            return std::nullopt;
        }
        if (!Pergunta(IconeMensagem::Pergunta, QStringLiteral("Confirmação"),
                      QStringLiteral("O responsável pertence à empresa, que ainda não foi gravada.\r\n"
                                     "Gravar a empresa agora para cadastrar o responsável?")))
            return std::nullopt;
        if (!Gravar()) return std::nullopt;
        // Asks again after the save: the company is now stored and has its key, so the second pass
        // reaches the end with the right company.
        return CadastroDaPesquisa(coluna, texto);
    }
    c.empresa = empresa;
    c.tela = QStringLiteral("TFrmCadResponsavel");
    return c;
}

// Highest key in the table behind the look-up, used to see whether a registry screen added
// somebody. It is 0 for an unknown column, an empty table or a database error.
int CadEmpresa::UltimaChaveDaPesquisa(const QString& coluna) const {
    const QString col = coluna.toUpper();
    QString sql;
    QVariantList valores;
    if (col == QLatin1String("ID_RESPONSAVEL")) {
        sql = QStringLiteral("select max(id_responsavel) from responsaveis_socios where id_empresa = ?");
        // Responsible persons are searched within the company; a null key becomes -1, since
        // comparing with null finds no row.
        valores << (dados()->valor(QStringLiteral("ID_EMPRESA")).isNull() ? QVariant(-1)
                                                                          : dados()->valor(QStringLiteral("ID_EMPRESA")));
    } else if (col == QLatin1String("ID_RESPONSAVEL_ESOCIAL")) {
        sql = QStringLiteral("select max(id_fo_resp_arquivos) from fo_resp_arquivos");
    } else if (col == QLatin1String("ID_CONTABILISTA")) {
        sql = QStringLiteral("select max(id_contabilista) from contabilistas");
    } else {
        return 0;
    }
    try {
        QSqlQuery q = executar(dados()->conexao(), sql, valores);
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return 0;
    }
}

// chaveAntes is the result of UltimaChaveDaPesquisa from before the registry screen was opened. If
// it was 41 and is now 42, person 42 goes into the field; if it is still 41, nobody was added and
// nothing changes.
bool CadEmpresa::TomaNovoDaPesquisa(const QString& coluna, int chaveAntes) {
    if (!dados()->temRegistro()) return false;
    const QVariant atual = dados()->valor(coluna);
    // A person already chosen stays, even if somebody was registered in the meantime.
    if (!atual.isNull() && atual.toInt() > 0) return false;
    const int nova = UltimaChaveDaPesquisa(coluna);
    if (nova <= chaveAntes) return false;
    return SaiPesquisa(coluna, QString::number(nova));
}

// Refuses a code that another company has. The company's own row is left out by its key, and a new
// row without a key uses -1 so that the comparison still works. Outside an edit there is nothing
// to check.
bool CadEmpresa::SaiCodigo() {
    if (!dados()->editando()) return true;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select count(*) from empresas where cod_emp = ? and id_empresa <> ?"),
                           {dados()->valor(QStringLiteral("COD_EMP")), dados()->valor(QStringLiteral("ID_EMPRESA")).isNull()
                                                                            ? QVariant(-1)
                                                                            : dados()->valor(QStringLiteral("ID_EMPRESA"))});
    if (q.next() && q.value(0).toInt() > 0) {
        MostraAviso(QStringLiteral("Aviso!\r\n- Este código já foi cadastrado!"));
        dados()->PedeFoco(QStringLiteral("COD_EMP"));
        return false;
    }
    return true;
}

// An empty day is accepted, and so is 0. Anything outside 0 to 31 is replaced: 32 gives the
// message, the field becomes 0 and takes the focus.
bool CadEmpresa::SaiDiaAdiantamento() {
    const QVariant v = dados()->valor(QStringLiteral("FOLHA_DIA_ADIAN"));
    if (v.isNull()) return true;
    const int dia = v.toInt();
    if (dia >= 0 && dia <= 31) return true;
    MostraAtencao(QStringLiteral("Dia de pagamento deve estar entre 0 e 31."));
    dados()->DefineValor(QStringLiteral("FOLHA_DIA_ADIAN"), 0);
    dados()->PedeFoco(QStringLiteral("FOLHA_DIA_ADIAN"));
    return false;
}

// Unlike the advance day, 0 is refused here, and a wrong day is replaced by 1.
bool CadEmpresa::SaiDiaMensal() {
    const QVariant v = dados()->valor(QStringLiteral("FOLHA_DIA_MENSAL"));
    if (v.isNull()) return true;
    const int dia = v.toInt();
    if (dia >= 1 && dia <= 31) return true;
    MostraAtencao(QStringLiteral("Dia de pagamento deve estar entre 1 e 31."));
    dados()->DefineValor(QStringLiteral("FOLHA_DIA_MENSAL"), 1);
    dados()->PedeFoco(QStringLiteral("FOLHA_DIA_MENSAL"));
    return false;
}

// Accepts 0 to 31 like the advance day, but a wrong value stays in the field for the clerk to
// correct.
bool CadEmpresa::SaiDiaHonorarios() {
    const QVariant v = dados()->valor(QStringLiteral("DIA_VENC_HONORARIOS"));
    if (v.isNull()) return true;
    const int dia = v.toInt();
    if (dia >= 0 && dia <= 31) return true;
    MostraAtencao(QStringLiteral("Dia de vencimento deve estar entre 0 e 31."));
    dados()->PedeFoco(QStringLiteral("DIA_VENC_HONORARIOS"));
    return false;
}

// True for types 1 to 3, the regimes of profit. An empty type counts as 1, so a company without
// one shows the PIS/COFINS part.
bool CadEmpresa::PisCofinsVisivel() const {
    return inteiroOu(dados()->valor(QStringLiteral("FEDTIPOTRIBUTACAO")), 1) < 4;
}

// Type 4 alone. AntesDeGravar relies on this too and empties SIMPLES_TABELA when it is false, so a
// change here also changes what is stored.
bool CadEmpresa::SimplesVisivel() const {
    return inteiroOu(dados()->valor(QStringLiteral("FEDTIPOTRIBUTACAO")), 1) == 4;
}

// Opposite of IncidenciaCumulativaVisivel: one of the two parts is shown at any time. Without a
// regime, read as 0, it is the credit part.
bool CadEmpresa::CreditoVisivel() const {
    return inteiroOu(dados()->valor(QStringLiteral("PISCOFINS_TIPOREGIME")), 0) != 2;
}

bool CadEmpresa::IncidenciaCumulativaVisivel() const {
    return inteiroOu(dados()->valor(QStringLiteral("PISCOFINS_TIPOREGIME")), 0) == 2;
}

void CadEmpresa::AjustaPisCofins() {
    // Without this test, a change notice on a row merely shown would try to write to it.
    if (!dados()->editando()) return;
    // Rates follow the regime for the basic type (1) alone; with differentiated rates the typed
    // values stay.
    if (inteiroOu(dados()->valor(QStringLiteral("PISCOFINS_TIPOALIQ")), 0) != 1) return;
    // The basic rates of each regime, typed as the clerk would.
    QString pis, cofins;
    // The texts use the decimal comma because DefineTexto takes them as typed input. Regime 1
    // gives 1,65 and 7,6, regime 2 gives 0,65 and 3,0, and regime 3 sets both to 0; without a
    // regime the rates stay as they are.
    switch (inteiroOu(dados()->valor(QStringLiteral("PISCOFINS_TIPOREGIME")), 0)) {
    case 1: pis = QStringLiteral("1,65"); cofins = QStringLiteral("7,6"); break;
    case 2: pis = QStringLiteral("0,65"); cofins = QStringLiteral("3,0"); break;
    case 3: pis = QStringLiteral("0"); cofins = QStringLiteral("0"); break;
    default: return;
    }
    dados()->DefineTexto(QStringLiteral("PER_PIS"), pis);
    dados()->DefineTexto(QStringLiteral("PER_COFINS"), cofins);
}

// The company goes into edit first, since the yearly rows are stored by its save; a row added
// beside a company at rest would have no save to go with.
bool CadEmpresa::IncluiAno() {
    if (!dados()->temRegistro()) return false;
    if (!dados()->editando() && !dados()->Edita()) return false;
    if (!anual.Incluir()) return false;
    // The link to the company must be in the new row itself, as the clerk has no field for it.
    anual.DefineValor(QStringLiteral("ID_EMPRESA"), dados()->valor(QStringLiteral("ID_EMPRESA")));
    return true;
}

// Entering edit on the yearly row notes its year and plan, which antesDeGravarAno needs for its
// comparison.
bool CadEmpresa::AlteraAno() {
    if (!anual.temRegistro()) return false;
    if (!dados()->editando() && !dados()->Edita()) return false;
    return anual.Edita();
}

// Puts the typed values into the yearly row and posts it; IncluiAno or AlteraAno must have opened
// it. A year that is no number is stored as 0. The result is false as well when antesDeGravarAno
// refuses the change.
bool CadEmpresa::GravaAno(const QString& ano, const QVariant& plano) {
    if (!anual.editando()) return false;
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    anual.DefineValor(QStringLiteral("ID_FILIAL"), -1);
    anual.DefineValor(QStringLiteral("ANO"), ok ? n : 0);
    anual.DefineValor(QStringLiteral("ID_PLANO_CTA"), plano);
    return anual.Posta();
}

// Lets a new row or an unchanged one through, and refuses to change a year and plan for which the
// journal already has entries.
bool CadEmpresa::antesDeGravarAno() {
    if (anual.estado() == EstadoRegistro::Inserindo) {
        anual.DefineValor(QStringLiteral("ID_EMPRESA"), dados()->valor(QStringLiteral("ID_EMPRESA")));
        return true;
    }
    const QVariant anoAntigo = anoAntigo_;
    // Compared as numbers, so null and 0 are the same and no change is seen between them.
    const bool mudou = anoAntigo.toInt() != anual.valor(QStringLiteral("ANO")).toInt() ||
                       planoAntigo_.toInt() != anual.valor(QStringLiteral("ID_PLANO_CTA")).toInt();
    if (!mudou) return true;
    // The journal of the company shown (not of the working one) decides.
    QSqlQuery q = executar(anual.conexao(),
                           QStringLiteral("select first 1 1 from co_lancamentos where id_empresa = ? "
                                          "and data between ? and ?"),
                           {dados()->valor(QStringLiteral("ID_EMPRESA")), QDate(anoAntigo.toInt(), 1, 1),
                            QDate(anoAntigo.toInt(), 12, 31)});
    // The period searched is the old year: moving a row from 2023 to 2024 looks for entries from
    // 2023-01-01 to 2023-12-31, because those are the ones that would lose their plan. One entry
    // is enough to refuse.
    if (!q.next()) return true;
    MostraAtencao(QStringLiteral("Esta empresa tem lançamentos nesse plano de contas e ano, não é possível a alteração."));
    return false;
}

// Read from a table of its own at each call and not kept. Without a company or a stored picture
// the result is empty.
QByteArray CadEmpresa::Logo() const {
    if (!dados()->temRegistro()) return {};
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select logo from empresas_logo where id_empresa = ?"),
                           {idEmpresa()});
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

// Writes straight to the database, outside the edit of the company, so cancelling that edit does
// not bring the old picture back. The company must be stored already, as the row carries its key.
bool CadEmpresa::GravaLogo(const QByteArray& bmp) {
    if (!dados()->temRegistro() || dados()->estado() == EstadoRegistro::Inserindo) return false;
    const int id = idEmpresa();
    try {
        emTransacao(dados()->conexao(), [&] {
            QSqlDatabase db = dados()->conexao();
            // Decides between update and insert. The count and the write share one transaction,
            // and an error in either leaves the stored logo as it was.
            QSqlQuery q = executar(db, QStringLiteral("select count(*) from empresas_logo where id_empresa = ?"), {id});
            if (q.next() && q.value(0).toInt() > 0)
                executar(db, QStringLiteral("update empresas_logo set logo = ? where id_empresa = ?"), {bmp, id});
            else
                executar(db, QStringLiteral("insert into empresas_logo (id_empresa, logo) values (?, ?)"), {id, bmp});
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    return true;
}

}  // namespace zorv
