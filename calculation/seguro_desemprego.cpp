#include "seguro_desemprego.h"

#include "banco.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "layout_registro.h"
#include "layouts_rescisao.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QDir>
#include <QSqlQuery>

namespace zorv::seguro {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
QString simples(const QString& t) { return SemPontuacao(t).trimmed(); }

const QString kSemRescisao = QStringLiteral("Funcionário sem rescisão registrada, arquivo não gerado.");

}  // namespace

QString NomeArquivo(int idFuncionario) {
    return QStringLiteral("DESLIGAMENTO_%1.SD").arg(idFuncionario, 6, 10, QLatin1Char('0'));
}

QString Registro00(const Requerimento& r) {
    ValoresRegistro v;
    v.define(s("TIPO_INSC"), QString::number(r.tipoInscricao)).define(s("INSCRICAO"), simples(r.inscricao));
    return MontaRegistro(Layout00(), v);
}

QString Registro01(const Requerimento& r, int diasIndenizados) {
    const QString fone = SoNumeros(r.telefone);
    const QString complemento = simples(r.complemento);
    ValoresRegistro v;
    v.define(s("CPF"), SoNumeros(r.cpf))
        .define(s("NOME"), simples(r.nome))
        .define(s("ENDERECO"), simples(r.endereco))
        .define(s("COMPLEMENTO"), complemento.isEmpty() ? s("sem") : complemento)
        .define(s("CEP"), SoNumeros(r.cep))
        .define(s("UF"), simples(r.uf))
        .define(s("DDD"), fone.left(2))
        .define(s("TELEFONE"), fone.mid(2, 9))
        .define(s("MAE"), simples(r.mae))
        .define(s("PIS"), SoNumeros(r.pis))
        .define(s("CTPS"), SoNumeros(r.ctps))
        .define(s("SERIE"), SoNumeros(r.serie))
        .define(s("UF_CTPS"), simples(r.ufSerie))
        .define(s("CBO"), SoNumeros(r.cbo))
        .define(s("ADMISSAO"), TextoData(r.admissao))
        .define(s("DEMISSAO"), TextoData(r.demissao))
        .define(s("SEXO"), r.sexo.trimmed() == s("M") ? s("1") : s("2"))
        .define(s("ESCOLARIDADE"), SoNumeros(r.escolaridade))
        .define(s("NASCIMENTO"), TextoData(r.nascimento))
        // Whole weekly hours: 44.00 is "44", 8.00 "08".
        .define(s("HORAS_SEMANAIS"), QString::number(r.horasSemanais.centavos(Arredondamento::Truncar) / 100))
        .define(s("SALARIO_3"), TextoValor(r.salario3))
        .define(s("SALARIO_2"), TextoValor(r.salario2))
        .define(s("SALARIO_1"), TextoValor(r.salario1))
        .define(s("AVISO_INDENIZADO"), diasIndenizados > 0 ? s("1") : s("2"));
    return MontaRegistro(Layout01(), v);
}

QString Registro99() { return MontaRegistro(Layout99(), {}); }

QStringList Linhas(const Requerimento& r, int diasIndenizados) {
    return {Registro00(r), Registro01(r, diasIndenizados), Registro99()};
}

std::optional<Requerimento> LeRequerimento(QSqlDatabase db, int ano, int mes, int idFuncionario) {
    QSqlQuery q = executar(db, s("select * from FO_SP_REL_REQUERIMENTO_SD(?, ?, ?)"), {ano, mes, idFuncionario});
    if (!proximaLinha(q)) return std::nullopt;
    ColunasResultado c(q);
    auto t = [&](const char* nome) { return c.campo(nome).toString().trimmed(); };
    Requerimento r;
    r.nome = t("OUT_NOME");
    r.mae = t("OUT_MAE");
    r.endereco = t("OUT_ENDERECO");
    r.complemento = t("OUT_END_COMP");
    r.cep = t("OUT_CEP");
    r.uf = t("OUT_UF");
    r.telefone = t("OUT_TELEFONE");
    r.pis = t("OUT_PIS");
    r.ctps = t("OUT_CTPS");
    r.serie = t("OUT_SERIE");
    r.ufSerie = t("OUT_UFSERIE");
    r.cpf = t("OUT_CPF");
    r.admissao = c.data("OUT_DTADMISSAO");
    r.demissao = c.data("OUT_DTDEMISSAO");
    r.sexo = t("OUT_SEXO");
    r.escolaridade = t("OUT_ESCOLA");
    r.nascimento = c.data("OUT_DTNASC");
    r.tipoInscricao = t("OUT_CNPJTIPO").toInt();
    r.inscricao = t("OUT_CNPJ");
    r.cnae = t("OUT_CNAE");
    r.cbo = t("OUT_CBOCODIGO");
    r.horasSemanais = c.moeda("OUT_CBOSEMANA");
    r.salario1 = c.moeda("OUT_VALOR1");
    r.salario2 = c.moeda("OUT_VALOR2");
    r.salario3 = c.moeda("OUT_VALOR3");
    return r;
}

Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const QString& pasta) {
    Resultado res;
    res.caminho = QDir(pasta).filePath(NomeArquivo(p.idFuncionario));
    QStringList linhas;
    try {
        const std::optional<Requerimento> r = LeRequerimento(db, p.ano, p.mes, p.idFuncionario);
        if (!r) {
            res.mensagem = QStringLiteral("Funcionário não encontrado.");
            return res;
        }
        if (!r->demissao.isValid()) {
            res.situacao = Resultado::Situacao::SemMovimento;
            return res;
        }
        linhas = Linhas(*r, p.diasIndenizados);
    } catch (const ErroBanco& e) {
        res.mensagem = TextoErroBanco(e);
        return res;
    } catch (const std::exception& e) {
        res.mensagem = QString::fromUtf8(e.what());
        return res;
    }
    res.mensagem = GravaLinhas(res.caminho, linhas);
    if (res.mensagem.isEmpty()) res.situacao = Resultado::Situacao::Gerado;
    return res;
}

void MostraResultado(const Resultado& r) {
    MostraResultadoArquivo(r, MensagensRescisao(QStringLiteral("MTE seguro-desemprego"), kSemRescisao));
}

bool Executa(QSqlDatabase db, const Pedido& p, const QString& pasta, const std::function<void(bool)>& ocupado) {
    const Resultado r = GeraNaPasta(pasta, ocupado, [&] { return GeraArquivo(db, p, pasta); });
    MostraResultado(r);
    return r.gerado();
}

}  // namespace zorv::seguro
