#include "grrf.h"

#include "banco.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "layout_registro.h"
#include "layouts_rescisao.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QDir>
#include <QSqlQuery>

namespace zorv::grrf {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }

// Punctuation dropped, then accents.
QString limpo(const QString& t) { return SemAcentos(SemPontuacao(t)).trimmed(); }
// The alphanumeric fields as the government's programs read them (and as
// the SEFIP file writes them): upper case, without accents or punctuation.
QString texto(const QString& t) { return TextoNome(SemPontuacao(t)); }

QString endereco(const Dados& d) { return texto(d.filEndereco.trimmed() + QLatin1Char(' ') + d.filNumero.trimmed()); }

// The inscription and the address fields shared by records 00 and 10.
ValoresRegistro estabelecimento(const Dados& d) {
    ValoresRegistro v;
    v.define(s("TIPO_INSC"), TipoInscricao(d.filInscricao))
        .define(s("INSCRICAO"), limpo(d.filInscricao))
        .define(s("ENDERECO"), endereco(d))
        .define(s("BAIRRO"), texto(d.filBairro))
        .define(s("CEP"), SoNumeros(d.filCep))
        .define(s("CIDADE"), texto(d.filCidade))
        .define(s("UF"), texto(d.filUf))
        .define(s("FONE"), SoNumeros(d.filFone));
    return v;
}

}  // namespace

QString TipoInscricao(const QString& inscricao) { return SoNumeros(inscricao).size() == 14 ? s("1") : s("2"); }

QString CodigoSaque(int motivoOficial) {
    switch (motivoOficial) {
    case 2:
    case 3: return s("01 ");
    case 6: return s("04 ");
    case 33: return s("07 ");
    default: return s("   ");
    }
}

QString Registro00(const Dados& d, const QDate& recolhimento) {
    ValoresRegistro v = estabelecimento(d);
    v.define(s("NOME"), texto(d.filNome))
        .define(s("RESPONSAVEL"), texto(d.responsavel))
        .define(s("EMAIL"), SemAcentos(d.filEmail).trimmed())
        .define(s("DATA_RECOLHIMENTO"), TextoData(recolhimento));
    return MontaRegistro(Layout00(), v);
}

QString Registro10(const Dados& d) {
    ValoresRegistro v = estabelecimento(d);
    v.define(s("NOME"), texto(d.filNome))
        .define(s("CNAE"), limpo(d.cnae))
        .define(s("TRIBUTACAO"), d.tributacao == 4 ? s("2") : s("1"))
        .define(s("FPAS"), d.filFpas.trimmed());
    return MontaRegistro(Layout10(), v);
}

QString Registro40(const Dados& d, const Rescisao& r) {
    bool numero = false;
    const int categoria = d.categoria.trimmed().toInt(&numero);
    const int aviso = rescisao::AvisoDaGuia(r.aviso);
    ValoresRegistro v;
    v.define(s("TIPO_INSC"), TipoInscricao(d.filInscricao))
        .define(s("INSCRICAO"), limpo(d.filInscricao))
        .define(s("PIS"), limpo(d.pis))
        .define(s("ADMISSAO"), TextoData(d.admissao))
        .define(s("CATEGORIA"), d.categoria.trimmed())
        .define(s("NOME"), TextoNome(d.nome))
        .define(s("CTPS"), limpo(d.ctps))
        .define(s("SERIE"), limpo(d.serie))
        .define(s("SEXO"), d.sexo.trimmed() == s("M") ? s("1") : s("2"))
        .define(s("ESCOLARIDADE"), limpo(d.escolaridade))
        .define(s("NASCIMENTO"), TextoData(d.nascimento))
        .define(s("HORAS_SEMANAIS"), QString::number(d.horasSemanais.centavos(Arredondamento::Truncar) / 100))
        // The occupation's family (its first 4 digits) after a "0", as the
        // SEFIP file writes it: 782310 gives "07823".
        .define(s("CBO"), SoNumeros(d.cbo).isEmpty() ? QString() : s("0") + SoNumeros(d.cbo).left(4))
        .define(s("OPCAO_FGTS"), TextoData(d.admissao))
        .define(s("MOVIMENTACAO"), rescisao::CodigoMovimentacao(numero ? categoria : -1, r.motivoOficial))
        .define(s("DATA_MOVIMENTACAO"), TextoData(r.afastamento))
        .define(s("SAQUE"), CodigoSaque(r.motivoOficial))
        .define(s("AVISO"), QString::number(aviso))
        .define(s("DATA_AVISO"), aviso == 1 ? TextoData(r.dataAviso) : QString())
        .define(s("REM_MES_ANTERIOR"), TextoValor(d.remMesAnterior))
        .define(s("REM_MES_RESCISAO"), TextoValor(d.remMesRescisao))
        .define(s("AVISO_INDENIZADO"), aviso == 2 ? TextoValor(d.avisoIndenizado) : QString())
        .define(s("CPF"), limpo(d.cpf))
        .define(s("SALDO_FGTS"), TextoValor(r.saldoFgts));
    return MontaRegistro(Layout40(), v);
}

QString Registro90() { return MontaRegistro(Layout90(), {}); }

QStringList Linhas(const Dados& d, const Rescisao& r) {
    return {Registro00(d, r.recolhimento), Registro10(d), Registro40(d, r), Registro90()};
}

// ---- Database --------------------------------------------------------------

int MotivoOficial(QSqlDatabase db, int motivo) {
    if (motivo <= 0) return 0;
    QSqlQuery q = executar(db, s("select out_motivo from FO_SP_RETORNA_MOTIVO(?)"),
                           {QStringLiteral("%1").arg(motivo, 2, 10, QLatin1Char('0'))});
    return proximaLinha(q) ? q.value(0).toString().trimmed().toInt() : 0;
}

std::optional<Dados> LeDados(QSqlDatabase db, int idFuncionario, int ano, int mes) {
    const QDate dataMes(ano, mes, 1);
    QSqlQuery q = executar(db, s(
        "SELECT FUN.ID_FUNCIONARIO, FIL.NOME_FILIAL fil_nom, FIL.CNPJ_CPF fil_cnpj, FIL.endereco fil_end,"
        "       FIL.numero fil_num, FIL.bairro fil_bai, MUN.nome fil_cid, MUN.uf fil_est, FIL.cep fil_cep,"
        "       FIL.cod_fpas fil_fpas, FIL.fone1 fil_fon, FIL.email fil_ema, RES.nome res_nome,"
        "       FIL.cod_cnae emp_cnae, EMP.fedtipotributacao emp_trib,"
        "       FUN.funnom fun_nome, FUN.funpis fun_pis, FUN.funadm fun_admissao, FUN.funnct fun_nasc,"
        "       FUN.funcpf fun_cpf, FUN.functp fun_carteira, FUN.funser fun_serie, FUN.funsex fun_sex,"
        "       FUN.funesc fun_esc,"
        "       (select OUT_CARCBO from FO_SEL_FUNCAO(FUN.id_funcionario, CAST(? AS DATE))) fun_cbo,"
        "       (select OUT_CARSEM from FO_SEL_FUNCAO(FUN.id_funcionario, CAST(? AS DATE))) fun_sem,"
        "       (select OUT_VALOR from FO_SP_RETORNO_EVENTOS(1, 926, FUN.id_funcionario, CAST(? AS SMALLINT),"
        "                                                    CAST(? AS SMALLINT))) grfc_26,"
        "       (select OUT_VALOR from FO_SP_RETORNO_EVENTOS(1, 927, FUN.id_funcionario, CAST(? AS SMALLINT),"
        "                                                    CAST(? AS SMALLINT))) grfc_27,"
        "       (select first 1 R.REM_MES_ANTERIOR from FO_FUNCIONARIOS_RESC R"
        "         where R.ID_FUNCIONARIO = FUN.ID_FUNCIONARIO and COALESCE(R.COMPLEMENTAR, 0) = 0"
        "         order by R.DT_MOVIMENTO desc, R.ID_RESCISAO desc) rem_anterior,"
        "       (select * from FO_SP_RET_FUNCAT_ANTIGA(FUN.funcat)) fun_cat"
        "  FROM FO_FUNCIONARIOS FUN"
        " INNER JOIN FILIAIS FIL ON (FIL.ID_FILIAL = FUN.ID_FILIAL)"
        "  LEFT JOIN EMPRESAS EMP ON (EMP.id_empresa = FUN.id_empresa)"
        "  LEFT JOIN MUNICIPIOS MUN ON (MUN.cmucod = FIL.cod_municipio)"
        "  LEFT JOIN RESPONSAVEIS_SOCIOS RES ON (RES.id_responsavel = EMP.id_responsavel)"
        " WHERE FUN.id_funcionario = ?"),
        {dataMes, dataMes, mes, ano, mes, ano, idFuncionario});
    if (!proximaLinha(q)) return std::nullopt;
    ColunasResultado c(q);
    auto t = [&](const char* nome) { return c.campo(nome).toString().trimmed(); };
    Dados d;
    d.filNome = t("FIL_NOM");
    d.filInscricao = t("FIL_CNPJ");
    d.filEndereco = t("FIL_END");
    d.filNumero = t("FIL_NUM");
    d.filBairro = t("FIL_BAI");
    d.filCidade = t("FIL_CID");
    d.filUf = t("FIL_EST");
    d.filCep = t("FIL_CEP");
    d.filFpas = t("FIL_FPAS");
    d.filFone = t("FIL_FON");
    d.filEmail = t("FIL_EMA");
    d.responsavel = t("RES_NOME");
    d.cnae = t("EMP_CNAE");
    d.tributacao = t("EMP_TRIB").toInt();
    d.nome = t("FUN_NOME");
    d.pis = t("FUN_PIS");
    d.admissao = c.data("FUN_ADMISSAO");
    d.nascimento = c.data("FUN_NASC");
    d.cpf = t("FUN_CPF");
    d.ctps = t("FUN_CARTEIRA");
    d.serie = t("FUN_SERIE");
    d.sexo = t("FUN_SEX");
    d.escolaridade = t("FUN_ESC");
    d.cbo = t("FUN_CBO");
    d.horasSemanais = c.moeda("FUN_SEM");
    d.remMesRescisao = c.moeda("GRFC_26");
    d.avisoIndenizado = c.moeda("GRFC_27");
    d.remMesAnterior = c.moeda("REM_ANTERIOR");
    d.categoria = t("FUN_CAT");
    return d;
}

// ---- The run -----------------------------------------------------------------

std::optional<QString> Verifica(const Pedido& p) {
    if (!p.afastamento.isValid()) return QStringLiteral("Informe a data de afastamento (último dia de trabalho).");
    return std::nullopt;
}

bool RescisaoFgtsDigital(const QDate& afastamento) {
    return afastamento.isValid() && CompetenciaFgtsDigital(afastamento.year(), afastamento.month());
}

QString TextoAvisoFgtsDigital(const QDate& afastamento) {
    return QStringLiteral("Desde a competência 03/2024 o FGTS rescisório é recolhido pelo FGTS Digital, com a guia "
                          "emitida a partir do eSocial. O arquivo GRRF da rescisão com afastamento em %1 não "
                          "substitui essa guia.\r\nGerar o arquivo mesmo assim?")
        .arg(afastamento.toString(QStringLiteral("dd/MM/yyyy")));
}

QString TextoAvisoFgtsDigitalGrfc(const QDate& afastamento) {
    return QStringLiteral("Desde a competência 03/2024 o FGTS rescisório é recolhido pelo FGTS Digital, com a guia "
                          "emitida a partir do eSocial. A GRFC da rescisão com afastamento em %1 não substitui essa "
                          "guia.\r\nImprimir a GRFC mesmo assim?")
        .arg(afastamento.toString(QStringLiteral("dd/MM/yyyy")));
}

Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const QString& caminho) {
    Resultado r;
    r.caminho = caminho;
    if (auto falha = Verifica(p)) {
        r.mensagem = *falha;
        return r;
    }
    QStringList linhas;
    try {
        const std::optional<Dados> d = LeDados(db, p.idFuncionario, p.ano, p.mes);
        if (!d) {
            r.mensagem = QStringLiteral("Funcionário não encontrado.");
            return r;
        }
        Rescisao res;
        res.motivoOficial = MotivoOficial(db, p.motivo);
        res.aviso = p.aviso;
        res.dataAviso = p.dataAviso;
        res.afastamento = p.afastamento;
        res.saldoFgts = p.saldoFgts;
        res.recolhimento = p.recolhimento;
        linhas = Linhas(*d, res);
    } catch (const ErroBanco& e) {
        r.mensagem = TextoErroBanco(e);
        return r;
    } catch (const std::exception& e) {
        r.mensagem = QString::fromUtf8(e.what());
        return r;
    }
    r.mensagem = GravaLinhas(caminho, linhas);
    if (r.mensagem.isEmpty()) r.situacao = Resultado::Situacao::Gerado;
    return r;
}

void MostraResultado(const Resultado& r) {
    MostraResultadoArquivo(r, MensagensRescisao(QStringLiteral("GRRF do Conectividade Social")));
}

bool Executa(QSqlDatabase db, Pedido p, const QString& pasta, const PerguntaRecolhimento& pergunta,
             const std::function<void(bool)>& ocupado) {
    if (auto falha = Verifica(p)) {
        MostraAviso(*falha);
        return false;
    }
    if (RescisaoFgtsDigital(p.afastamento) &&
        !Pergunta(IconeMensagem::Atencao, QStringLiteral("GRRF"), TextoAvisoFgtsDigital(p.afastamento), false))
        return false;
    const std::optional<QDate> recolhimento = pergunta(p.pagamento);
    if (!recolhimento) return false;
    p.recolhimento = *recolhimento;
    const Resultado r =
        GeraNaPasta(pasta, ocupado, [&] { return GeraArquivo(db, p, QDir(pasta).filePath(kNomeArquivo)); });
    MostraResultado(r);
    return r.gerado();
}

}  // namespace zorv::grrf
