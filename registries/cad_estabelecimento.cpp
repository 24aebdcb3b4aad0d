#include "cad_estabelecimento.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "rotinas.h"

namespace zorv {

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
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
        d.campos = {
            {QStringLiteral("COD_FILIAL"), S("Código"), E::Inteiro, true, QString(), 0, 5},
            {QStringLiteral("NOME_FILIAL"), S("Nome Estabelecimento"), E::Texto, true, QString(), 0, 100},
            {QStringLiteral("TIPO_INSCRICAO"), S("Tipo de cadastro"), E::Lista, true, QString(), 0, 0,
             {{"1", S("1 - CNPJ")}, {"2", S("2 - CEI")}, {"3", S("3 - CPF")}}},
            {QStringLiteral("CNPJ_CPF"), S("CNPJ/CEI/CPF"), E::Texto, true, QString(), 0, 18},
            {QStringLiteral("IE"), S("Inscrição estadual"), E::Texto, false, QString(), 0, 20},
            {QStringLiteral("IM"), S("Inscrição municipal"), E::Texto, false, QString(), 0, 20},
            {QStringLiteral("ATIVA"), S("Ativa"), E::Marca, false, QString(), 0, 0},
            {QStringLiteral("ENDERECO"), S("Logradouro"), E::Texto, false, QString(), 0, 50},
            {QStringLiteral("NUMERO"), S("Número"), E::Inteiro, false, QString(), 0, 6},
            {QStringLiteral("COMPLEMENTO"), S("Complemento"), E::Texto, false, QString(), 0, 10},
            {QStringLiteral("BAIRRO"), S("Bairro"), E::Texto, false, QString(), 0, 20},
            {QStringLiteral("UF"), S("UF"), E::Texto, false, QString(), 0, 2},
            {QStringLiteral("CEP"), S("CEP"), E::Texto, false, QString(), 0, 9},
            {QStringLiteral("COD_FPAS"), S("Código FPAS"), E::Texto, false, QString(), 2, 3},
            {QStringLiteral("COD_GPS"), S("Código GPS"), E::Texto, false, QString(), 2, 4},
            {QStringLiteral("COD_TERCEIROS"), S("Código terceiros"), E::Texto, false, QString(), 2, 4},
            {QStringLiteral("BANCO_CONTA"), S("C.Corrente/DV"), E::Texto, false, QString(), 2, 15},
        };
        d.tamanho = QSize(900, 640);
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
    if (dados()->estado() == EstadoRegistro::Inserindo) dados()->DefineValor(QStringLiteral("ID_EMPRESA"), pEmpresa);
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
    if (vIdFilial == id) {
        QSqlQuery q = executar(dados()->conexao(),
                               QStringLiteral("select first 1 id_filial from filiais where id_empresa = ? "
                                              "order by cod_filial"),
                               {pEmpresa});
        vIdFilial = q.next() ? q.value(0).toInt() : -1;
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

}  // namespace zorv
