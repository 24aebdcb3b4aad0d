#include "cad_estabelecimento.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "fap.h"
#include "mensagens.h"
#include "rotinas.h"
#include "selecao.h"

namespace zorv {

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
enum Pagina { Geral, Complementares, Folha, Sped };
}  // namespace

const DeclaracaoTela& DeclaracaoEstabelecimento() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadEstabelecimento");
        d.titulo = QStringLiteral("Estabelecimento/Filial");
        d.abertaPor = {QStringLiteral("TFrmCadEmpresa")};
        d.tabela = QStringLiteral("FILIAIS");
        d.sql = QStringLiteral("select * from FILIAIS \r\nwhere id_empresa = :in_empresa\r\norder by cod_filial");
        d.parametros = {{QStringLiteral("in_empresa"), -1}};
        d.parametroChave = QStringLiteral("in_empresa");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_FILIAL");
        d.gerador = QStringLiteral("GEN_ID_FILIAL");
        d.paginas = {S("&1 - Geral "), S("&2 - Informações complementares"), S("&3 - Folha "), S("&7 - Sped")};
        using E = EditorCampo;
        DocumentoCampo inscricao{moCGC, QStringLiteral("TIPO_INSCRICAO"),
                                 {{QStringLiteral("1"), moCGC}, {QStringLiteral("2"), moCEI}, {QStringLiteral("3"), moCPF}}};
        const auto lista = [](const char* nome) { return OpcoesDaLista(QLatin1String(nome)); };
        std::vector<OpcaoCampo> agua;
        for (int c : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 20, 21, 22, 23, 24, 25, 26, 27, 80, 90, 91, 92, 93, 94, 95, 96, 97, 99})
            agua.push_back({QString::number(c), QString::number(c)});
        const auto numeros = [](int ate) {
            std::vector<OpcaoCampo> r;
            for (int i = 1; i <= ate; ++i) r.push_back({QString::number(i), QString::number(i)});
            return r;
        };
        d.campos = {
            // General page: identification, address and contact.
            {QStringLiteral("COD_FILIAL"), S("Código"), E::Inteiro, true, QString(), Geral, 5},
            {QStringLiteral("NOME_FILIAL"), S("Nome Estabelecimento"), E::Texto, true, QString(), Geral, 100},
            {QStringLiteral("TIPO_INSCRICAO"), S("Tipo de cadastro"), E::Lista, true, QString(), Geral, 0,
             lista("FILIAIS.TIPO_INSCRICAO")},
            CampoDocumento(QStringLiteral("CNPJ_CPF"), S("CNPJ/CEI/CPF"), inscricao, true, Geral),
            {QStringLiteral("IE"), S("Inscrição estadual"), E::Texto, false, QString(), Geral, 20},
            {QStringLiteral("IM"), S("Inscrição municipal"), E::Texto, false, QString(), Geral, 20},
            {QStringLiteral("SUFRAMA"), S("Inscrição SUFRAMA"), E::Texto, false, QString(), Geral, 9},
            {QStringLiteral("ATIVA"), S("Ativa"), E::Marca, false, QString(), Geral, 0},
            {QStringLiteral("ENDERECO"), S("Logradouro"), E::Texto, false, QString(), Geral, 50},
            {QStringLiteral("NUMERO"), S("Número"), E::Inteiro, false, QString(), Geral, 6},
            {QStringLiteral("COMPLEMENTO"), S("Complemento"), E::Texto, false, QString(), Geral, 10},
            {QStringLiteral("BAIRRO"), S("Bairro"), E::Texto, false, QString(), Geral, 20},
            {QStringLiteral("UF"), S("UF"), E::Texto, false, QString(), Geral, 2},
            {QStringLiteral("CEP"), S("CEP"), E::Texto, false, QString(), Geral, 9},
            {QStringLiteral("FONE1"), S("Telefone 1"), E::Texto, false, FormatoTelefone(), Geral, 15},
            {QStringLiteral("FONE2"), S("Telefone 2"), E::Texto, false, FormatoTelefone(), Geral, 15},
            {QStringLiteral("EMAIL"), S("E-mail"), E::Texto, false, QString(), Geral, 40},
            // Complementary page.
            {QStringLiteral("COD_CNAE"), S("CNAE"), E::Texto, false, QString(), Complementares, 7},
            {QStringLiteral("NOME_JUNTA"), S("Nome da junta"), E::Texto, false, QString(), Complementares, 30},
            {QStringLiteral("NIRE"), S("NIRE"), E::Texto, false, QString(), Complementares, 15},
            {QStringLiteral("DATA_REG_JUNTA"), S("Data de registro"), E::Data, false, QStringLiteral("dd/mm/yyyy"),
             Complementares, 10},
            // Payroll page.
            {QStringLiteral("COD_FPAS"), S("Código FPAS"), E::Texto, false, QString(), Folha, 3},
            {QStringLiteral("COD_GPS"), S("Código GPS"), E::Texto, false, QString(), Folha, 4},
            {QStringLiteral("COD_TERCEIROS"), S("Código terceiros"), E::Texto, false, QString(), Folha, 4},
            {QStringLiteral("PERC_FPAS"), S("% de FPAS"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("PERC_TERCEIROS"), S("% de terceiros"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("PERC_FAP"), S("% FAP"), E::Decimal, false, QStringLiteral("#,0.0000"), Folha, 8},
            {QStringLiteral("PERC_ACIDENTE_TRABALHO"), S("% RAT"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("PERC_ISENCAO_FIL"), S("% Isenção Filantr."), E::Decimal, false, QStringLiteral("#,0.00"),
             Folha, 8},
            {QStringLiteral("PERC_EMP_AUT"), S("% empregadores e autônomos"), E::Decimal, false, QStringLiteral("#,0.00"),
             Folha, 8},
            {QStringLiteral("BH_HORAS"), S("Limite banco de horas"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("BH_QT1"), S("Quant. 1"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("BH_PROV1"), S("Evento 1"), E::Inteiro, false, QString(), Folha, 4},
            {QStringLiteral("BH_QT2"), S("Quant. 2"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("BH_PROV2"), S("Evento 2"), E::Inteiro, false, QString(), Folha, 4},
            {QStringLiteral("BH_QT3"), S("Quant. 3"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("BH_PROV3"), S("Evento 3"), E::Inteiro, false, QString(), Folha, 4},
            {QStringLiteral("BH_QT4"), S("Quant 4"), E::Decimal, false, QStringLiteral("#,0.00"), Folha, 8},
            {QStringLiteral("BH_PROV4"), S("Evento 4"), E::Inteiro, false, QString(), Folha, 4},
            {QStringLiteral("PERC_AD_QUINZENAL"), S("% ad. quinzenal"), E::Decimal, false, QStringLiteral("#,0.00"),
             Folha, 8},
            {QStringLiteral("TIPO_FGTS"), S("Tipo FGTS"), E::Lista, false, QString(), Folha, 0, lista("FILIAIS.TIPO_FGTS")},
            {QStringLiteral("MES_BASE"), S("Mês base"), E::Inteiro, false, QString(), Folha, 2},
            // F4 is the screen's (the agencies registry answers with a bank).
            CampoPesquisa(QStringLiteral("BANCO_AGENCIA"), S("Agência"),
                          {TipoPesquisa::ttBancoAgencia, QStringLiteral("I"), QString(), false, true}, false, Folha),
            {QStringLiteral("BANCO_CONTA"), S("C.Corrente/DV"), E::Texto, false, QString(), Folha, 20},
            {QStringLiteral("BANCO_CONVENIO"), S("Convênio"), E::Texto, false, QString(), Folha, 20},
            {QStringLiteral("ESOCIAL_LIVROP"), S("Controle livro ponto"), E::Lista, false, QString(), Folha, 0,
             lista("FILIAIS.ESOCIAL_LIVROP")},
            {QStringLiteral("ESOCIAL_APR_ID"), S("Indicativo"), E::Lista, false, QString(), Folha, 0,
             lista("FILIAIS.ESOCIAL_APR_ID")},
            {QStringLiteral("ESOCIAL_APR_PROCESSO"), S("Processo judicial número"), E::Texto, false, QString(), Folha, 20},
            {QStringLiteral("ESOCIAL_APR_FLUC"), S(" Contrato sem fins lucrativos "), E::Lista, false, QString(), Folha, 0,
             {{QStringLiteral("1"), S("Sim")}, {QStringLiteral("0"), S("Não")}}},
            {QStringLiteral("ESOCIAL_APR_ENTID"), S(" CNPJ entidades (separar por ;)"), E::Texto, false, QString(), Folha,
             150},
            // The fiscal application's settings.
            {QStringLiteral("SPED_IND_PERFIL"), S("Perfil Sped ICMS/IPI"), E::Lista, false, QString(), Sped, 0,
             {{QStringLiteral("A"), S("A")}, {QStringLiteral("B"), S("B")}, {QStringLiteral("C"), S("C")}}},
            {QStringLiteral("SPED_IND_ATIV"), S("Tipo de atividade"), E::Lista, false, QString(), Sped, 0,
             {{QStringLiteral("0"), S("Industrial ou equiparado")}, {QStringLiteral("1"), S("Prestador de serviços")},
              {QStringLiteral("2"), S("Atividade de comércio")}, {QStringLiteral("3"), S("Atividade financeira")},
              {QStringLiteral("4"), S("Atividade imobiliária")}, {QStringLiteral("9"), S("Outros")}}},
            {QStringLiteral("COD_CONS"), S("Classe de consumo e. elétrica / gás (C500)"), E::Lista, false, QString(),
             Sped, 0, numeros(7)},
            {QStringLiteral("TP_ASSINANTE"), S("Assinante serv. (tele)comunicação (D500)"), E::Lista, false, QString(),
             Sped, 0, numeros(6)},
            {QStringLiteral("COD_CONS_AGUA"), S("Classe de consumo água encanada (C500)"), E::Lista, false, QString(),
             Sped, 0, agua},
        };
        d.tamanho = QSize(1180, 640);
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadEstabelecimento>(c); };
        return d;
    }();
    return d;
}

CadEstabelecimento::CadEstabelecimento(ControladorRegistro* dados)
    : RegrasRegistro(dados, DeclaracaoEstabelecimento()) {}

void CadEstabelecimento::Configura() { RegrasRegistro::Configura(); }

bool CadEstabelecimento::Abre() {
    dados()->DefineParametro(QStringLiteral("in_empresa"), pEmpresa);
    if (!RegrasRegistro::Abre()) return false;
    // The screen's show says so when the company is unknown
    // (VerificaGrupoEmpresa); opening alone only records it.
    QSqlQuery q = executar(dados()->conexao(), QStringLiteral("select count(*) from empresas where id_empresa = ?"),
                           {pEmpresa});
    empresaOk_ = q.next() && q.value(0).toInt() > 0;
    if (pFilial > 0) dados()->Localiza({{QStringLiteral("ID_FILIAL"), pFilial}});
    return true;
}

bool CadEstabelecimento::VerificaGrupoEmpresa() {
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select first 1 cod_emp, nome from empresas where id_empresa = ?"), {pEmpresa});
    empresaOk_ = q.next();
    if (empresaOk_) {
        codEmpresa_ = q.value(0).toString();
        nomeEmpresa_ = q.value(1).toString().trimmed();
        return true;
    }
    codEmpresa_.clear();
    nomeEmpresa_.clear();
    MostraAtencao(QStringLiteral("Grupo da Empresa não cadastrada !"));
    return false;
}

void CadEstabelecimento::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("TIPO_INSCRICAO"), 1);
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select coalesce(max(cod_filial), 0) + 1 from filiais where id_empresa = ?"),
                           {pEmpresa});
    dados()->DefineValor(QStringLiteral("COD_FILIAL"), q.next() ? q.value(0).toInt() : 1);
    dados()->DefineValor(QStringLiteral("ATIVA"), 1);
    dados()->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
}

bool CadEstabelecimento::AntesDeGravar() {
    // The FAP multiplies the RAT within 0.5000 and 2.0000.
    if (!ConfereFap(*dados())) return false;
    if (dados()->estado() == EstadoRegistro::Inserindo) dados()->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
    // The entities' CNPJs are kept as their digits, however typed.
    const QVariant entidades = dados()->valor(QStringLiteral("ESOCIAL_APR_ENTID"));
    if (!entidades.isNull()) {
        QStringList cnpjs;
        for (const QString& parte : entidades.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString digitos = SoNumeros(parte);
            if (!digitos.isEmpty()) cnpjs << digitos;
        }
        const QString limpo = cnpjs.join(QLatin1Char(';'));
        if (limpo != entidades.toString())
            dados()->DefineValor(QStringLiteral("ESOCIAL_APR_ENTID"), limpo.isEmpty() ? QVariant() : QVariant(limpo));
    }
    return true;
}

bool CadEstabelecimento::Incluir() {
    if (!VerificaGrupoEmpresa()) return false;
    return dados()->Incluir();
}

bool CadEstabelecimento::Alterar() {
    if (!empresaOk_) return false;
    return dados()->Alterar();
}

bool CadEstabelecimento::Excluir(bool* fechar) {
    if (fechar) *fechar = false;
    if (!empresaOk_ || dados()->editando() || !dados()->temRegistro()) return false;
    for (const char* t : {"Como o cadastro é integrado os dados serão excluídos de TODOS os sistemas. Confirma?",
                          "Não será possível recuperar os dados, deseja continuar a exclusão?"})
        if (!Pergunta(IconeMensagem::Atencao, QStringLiteral("Atenção"), S(t), false)) return false;
    const bool unico = dados()->quantidade() == 1;
    if (unico) {
        if (!Confirma(QStringLiteral("Deseja realmente excluir este registro?"), false)) return false;
    } else if (!Pergunta(IconeMensagem::Pergunta, QStringLiteral("Atenção"),
                         QStringLiteral("Confirma a exclusão do estabelecimento atual?"), true)) {
        return false;
    }
    const int id = dados()->valor(QStringLiteral("ID_FILIAL")).toInt();
    if (!(unico ? dados()->Exclui() : dados()->Excluir())) return false;
    try {
        // The head office moves to the lowest-coded establishment left.
        executar(dados()->conexao(),
                 QStringLiteral("update empresas set id_empresa_matriz = (select first 1 id_filial from filiais "
                                "where id_empresa = ? order by cod_filial) where id_empresa = ? and "
                                "id_empresa_matriz = ?"),
                 {pEmpresa, pEmpresa, id});
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
    }
    if (filialDeTrabalho == id) {
        QSqlQuery q = executar(dados()->conexao(),
                               QStringLiteral("select first 1 id_filial from filiais where id_empresa = ? "
                                              "order by cod_filial"),
                               {pEmpresa});
        filialDeTrabalho = q.next() ? q.value(0).toInt() : -1;
        AplicaFilial(filialDeTrabalho);
        filialDeTrabalhoExcluida = true;
    }
    if (fechar) *fechar = unico;
    return true;
}

CadEstabelecimento::Documento CadEstabelecimento::ModoDocumento() const {
    switch (dados()->valor(QStringLiteral("TIPO_INSCRICAO")).toInt()) {
    case 1: return Documento::Cnpj;
    case 2: return Documento::Cei;
    default: return Documento::Cpf;
    }
}

bool CadEstabelecimento::SaiDocumento() {
    if (!dados()->editando()) return true;
    const QString doc = dados()->valor(QStringLiteral("CNPJ_CPF")).toString().trimmed();
    if (SoNumeros(doc).toULongLong() == 0) {
        MostraAviso(QStringLiteral("Aviso!\r\n- Informar um número de documento válido!"));
        dados()->PedeFoco(QStringLiteral("TIPO_INSCRICAO"));
        return false;
    }
    const QVariant id = dados()->valor(QStringLiteral("ID_FILIAL"));
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select count(id_filial) from filiais where cnpj_cpf = ? and id_filial <> ?"),
                           {doc, id.isNull() ? QVariant(0) : id});
    if (q.next() && q.value(0).toInt() > 0) {
        MostraAviso(QStringLiteral("Aviso!\r\n- Este número de documento já foi cadastrado!"));
        dados()->DefineValor(QStringLiteral("CNPJ_CPF"), QVariant());
        dados()->PedeFoco(QStringLiteral("TIPO_INSCRICAO"));
        return false;
    }
    return true;
}

bool CadEstabelecimento::SaiCodigo() {
    if (!dados()->editando()) return true;
    const QVariant id = dados()->valor(QStringLiteral("ID_FILIAL"));
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select count(*) from filiais where id_empresa = ? and cod_filial = ? "
                                          "and id_filial <> ?"),
                           {pEmpresa, dados()->valor(QStringLiteral("COD_FILIAL")), id.isNull() ? QVariant(0) : id});
    if (q.next() && q.value(0).toInt() > 0) {
        MostraAviso(QStringLiteral("Aviso!\r\n- Este código já foi cadastrado!"));
        dados()->PedeFoco(QStringLiteral("COD_FILIAL"));
        return false;
    }
    return true;
}

void CadEstabelecimento::EntraNome() {
    if (dados()->editando() && dados()->valor(QStringLiteral("NOME_FILIAL")).toString().trimmed().isEmpty())
        dados()->DefineValor(QStringLiteral("NOME_FILIAL"), nomeEmpresa_);
}

void CadEstabelecimento::SaiContaBancaria() {
    if (!dados()->editando()) return;
    const QVariant v = dados()->valor(QStringLiteral("BANCO_CONTA"));
    if (v.isNull()) return;
    dados()->DefineValor(QStringLiteral("BANCO_CONTA"), FormataContaBancaria(v.toString()));
}

bool CadEstabelecimento::PesquisaMunicipio(const DialogoMunicipio& dialogo) {
    if (!dados()->temRegistro() && !dados()->editando()) return false;
    const QString uf = dados()->texto(QStringLiteral("UF")).trimmed().toUpper();
    const int codigo = !uf.isEmpty() && dialogo ? dialogo(uf) : 0;
    if (codigo <= 0) {
        MostraAtencao(QStringLiteral("Informe o estado"));
        dados()->PedeFoco(QStringLiteral("UF"));
        return false;
    }
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(QStringLiteral("COD_MUNICIPIO"), codigo);
    return true;
}

QString CadEstabelecimento::NomeDoMunicipio() const {
    if (!dados()->temRegistro() && !dados()->editando()) return {};
    const QVariant c = dados()->valor(QStringLiteral("COD_MUNICIPIO"));
    if (!c.isValid() || c.isNull()) return {};
    return NomeMunicipio(dados()->conexao(), c.toInt());
}

bool CadEstabelecimento::BuscaCep(ServicoCep& servico, const DialogoMunicipio& dialogo) {
    if (!dados()->editando()) return false;
    CamposEndereco campos = CamposEndereco::Contador();  // street, complement, district, state, CEP, town
    const auto p = PreencheEnderecoPorCep(servico, *dados(), campos);
    if (!p) return false;
    if (!p->municipio && dialogo) {
        // No town of that state has the name: the clerk picks one.
        const QString uf = dados()->texto(QStringLiteral("UF")).trimmed().toUpper();
        const int codigo = uf.isEmpty() ? 0 : dialogo(uf);
        if (codigo > 0) dados()->DefineValor(QStringLiteral("COD_MUNICIPIO"), codigo);
    }
    dados()->PedeFoco(QStringLiteral("NUMERO"));
    return true;
}

bool CadEstabelecimento::AplicaFpas(const EscolhaFpas& e) {
    if (!dados()->temRegistro() && !dados()->editando()) return false;
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(QStringLiteral("COD_FPAS"), e.fpas);
    dados()->DefineValor(QStringLiteral("COD_TERCEIROS"), e.terceiros.isEmpty() ? QVariant() : QVariant(e.terceiros));
    dados()->DefineMoeda(QStringLiteral("PERC_TERCEIROS"), e.percTerceiros);
    // A rate the code tables do not know is never blanked.
    if (e.temPercFpas) dados()->DefineMoeda(QStringLiteral("PERC_FPAS"), e.percFpas);
    dados()->PedeFoco(QStringLiteral("COD_GPS"));
    return true;
}

bool CadEstabelecimento::DefineAgencia(int agencia) {
    if (!dados()->temRegistro() && !dados()->editando()) return false;
    const QVariant atual = dados()->valor(QStringLiteral("BANCO_AGENCIA"));
    const int antes = atual.isNull() ? 0 : atual.toInt();
    if (antes == (agencia > 0 ? agencia : 0)) return false;
    if (!dados()->editando() && !dados()->Edita()) return false;
    dados()->DefineValor(QStringLiteral("BANCO_AGENCIA"), agencia > 0 ? QVariant(agencia) : QVariant());
    return true;
}

}  // namespace zorv
