#include "sefip.h"

#include "banco.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "leitura_arquivo.h"
#include "mensagens.h"
#include "rotinas.h"
#include "sefip_layouts.h"
#include "texto_ansi.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zorv::sefip {

namespace {

const QString kBrancos8 = QString(8, QLatin1Char(' '));

QString competencia(const Opcoes& o) {
    const QString ano = QStringLiteral("%1").arg(o.ano, 4, 10, QLatin1Char('0'));
    if (o.folha == DeclaracaoInss13) return ano + QStringLiteral("13");
    return ano + QStringLiteral("%1").arg(o.mes, 2, 10, QLatin1Char('0'));
}

// "1" for 14 digits (CNPJ), "2" otherwise.
QString tipoPorDigitos(const QString& cnpj) { return SoNumeros(cnpj).size() == 14 ? QStringLiteral("1") : QStringLiteral("2"); }

// A rate "0.0" reduced to its digits: 2.00 -> "20", 1.50 -> "15".
QString digitosTaxa(Moeda taxa) {
    const Moeda r = taxa.arredondado(1, Arredondamento::MeioAcima);
    return SoNumeros(QString::fromStdString(r.texto(1)));
}

QString valorSePositivo(Moeda v) { return v > Moeda{} ? TextoValor(v) : QString(); }

// "mm/yyyy" -> "yyyymm" (characters 4 to 7, then 1 to 2).
QString periodo(const QString& mmYyyy) { return mmYyyy.mid(3, 4) + mmYyyy.left(2); }

// SEFIP reads its procedures' texts as they come and its numbers as numbers.
class Colunas : public ColunasResultado {
public:
    using ColunasResultado::ColunasResultado;
    QString texto(const char* nome) { return campo(nome).toString(); }
    int inteiro(const char* nome) { return campo(nome).toInt(); }
};

bool entre(const QDate& d, const QDate& inicio, const QDate& fim) { return d.isValid() && d >= inicio && d <= fim; }

}  // namespace

QString CondicaoDoisDigitos(int condicao) {
    switch (condicao) {
    case 101: return QStringLiteral("01");
    case 108: return QStringLiteral("08");
    case 110: return QStringLiteral("11");
    default: break;
    }
    const int dois = std::abs(condicao) % 100;
    return QStringLiteral("%1").arg(dois, 2, 10, QLatin1Char('0'));
}

QString Registro00(const Responsavel& r, const Opcoes& o) {
    ValoresRegistro v;
    const QString cpf = SoNumeros(r.cpf);
    v.define(QStringLiteral("TIPO_INSCRICAO"),
             cpf.size() >= 14 ? QStringLiteral("1") : cpf.size() >= 12 ? QStringLiteral("2") : QStringLiteral("3"));
    v.define(QStringLiteral("INSCRICAO"), cpf);
    v.define(QStringLiteral("NOME"), TextoNome(r.nome));
    v.define(QStringLiteral("CONTATO"), TextoNome(r.contato));
    v.define(QStringLiteral("ENDERECO"), TextoEndereco(r.endereco, r.numero, r.complemento));
    v.define(QStringLiteral("BAIRRO"), TextoNome(r.bairro));
    v.define(QStringLiteral("CEP"), SoNumeros(r.cep));
    v.define(QStringLiteral("MUNICIPIO"), TextoNome(r.municipio));
    v.define(QStringLiteral("UF"), r.estado.trimmed());
    v.define(QStringLiteral("FONE"), SoNumeros(r.fone));
    v.define(QStringLiteral("EMAIL"), SemAcentos(r.email).trimmed());
    v.define(QStringLiteral("COMPETENCIA"), competencia(o));
    v.define(QStringLiteral("CODIGO_RECOLHIMENTO"), QString::number(o.codigoRecolhimento));
    // Rule 1: FGTS indicator and date.
    if (o.folha == DeclaracaoInss13 || o.codigoRecolhimento == 211) {
        v.define(QStringLiteral("INDICADOR_FGTS"), QStringLiteral(" "));
        v.define(QStringLiteral("DATA_FGTS"), kBrancos8);
    } else if (o.fgtsEmAtraso) {
        v.define(QStringLiteral("INDICADOR_FGTS"), QStringLiteral("2"));
        v.define(QStringLiteral("DATA_FGTS"), TextoData(o.dataFgts));
    } else {
        v.define(QStringLiteral("INDICADOR_FGTS"), QStringLiteral("1"));
    }
    // Rule 2: modality.
    v.define(QStringLiteral("MODALIDADE"),
             o.declaraFgtsPrevidencia || o.codigoRecolhimento == 211 ? QStringLiteral("1") : QStringLiteral(" "));
    // Rule 3: social-security indicator and date.
    if (o.gpsEmAtraso) {
        v.define(QStringLiteral("INDICADOR_GPS"), QStringLiteral("2"));
        v.define(QStringLiteral("DATA_GPS"), TextoData(o.dataGps));
    } else {
        v.define(QStringLiteral("INDICADOR_GPS"), QStringLiteral("1"));
    }
    v.define(QStringLiteral("CNPJ_FORNECEDOR"), SoNumeros(o.cnpjFornecedor));
    return MontaRegistro(Layout00(), v);
}

QString Registro10(const Estabelecimento& e, const Opcoes& o, bool enderecoAlterado) {
    ValoresRegistro v;
    v.define(QStringLiteral("TIPO_INSCRICAO"), e.tipoInscricao.trimmed());
    v.define(QStringLiteral("INSCRICAO"), SoNumeros(e.cnpj));
    v.define(QStringLiteral("NOME"), TextoNome(e.nome));
    v.define(QStringLiteral("ENDERECO"), TextoEndereco(e.endereco, e.numero, e.complemento));
    v.define(QStringLiteral("BAIRRO"), TextoNome(e.bairro));
    v.define(QStringLiteral("CEP"), SoNumeros(e.cep));
    v.define(QStringLiteral("MUNICIPIO"), TextoNome(e.municipio));
    v.define(QStringLiteral("UF"), e.estado.trimmed());
    v.define(QStringLiteral("FONE"), SoNumeros(e.fone));
    v.define(QStringLiteral("ALTERACAO_ENDERECO"), enderecoAlterado ? QStringLiteral("S") : QStringLiteral("N"));
    v.define(QStringLiteral("CNAE"), SemAcentos(e.cnae).trimmed());
    static const char* const kCnae[] = {"P", "A", "N", "S"};
    v.define(QStringLiteral("ALTERACAO_CNAE"), o.folha == DeclaracaoInss13 ? QStringLiteral("N")
                                              : QString::fromLatin1(kCnae[std::clamp(o.alteraCnae, 0, 3)]));
    const bool simples = e.tipoTributo == 4;
    const QString rat = digitosTaxa(e.percRat);
    v.define(QStringLiteral("RAT"), rat.toInt() > 0 && !simples ? rat : QStringLiteral("00"));
    const bool centraliza = !e.tipoFgts.trimmed().isEmpty() && o.codigoRecolhimento != 150 && o.codigoRecolhimento != 155;
    v.define(QStringLiteral("CENTRALIZACAO"), centraliza ? e.tipoFgts.trimmed() : QStringLiteral("0"));
    v.define(QStringLiteral("SIMPLES"), simples ? QStringLiteral("2") : QStringLiteral("1"));
    QString fpas = e.codFpas;
    QString terceiros = simples ? QString(4, QLatin1Char(' ')) : e.codTerceiros;
    if (!simples && (e.codFpas.trimmed() == QStringLiteral("744") || e.codFpas.trimmed() == QStringLiteral("779"))) {
        fpas = QStringLiteral("604");
        terceiros = QStringLiteral("0003");
    }
    v.define(QStringLiteral("FPAS"), fpas);
    v.define(QStringLiteral("OUTRAS_ENTIDADES"), terceiros);
    v.define(QStringLiteral("CODIGO_GPS"), o.codigoRecolhimento == 155 ? QString() : e.codGps);
    v.define(QStringLiteral("FILANTROPIA"), e.codFpas.trimmed() == QStringLiteral("639") ? digitosTaxa(e.percFilantropia)
                                                                                        : QString(5, QLatin1Char(' ')));
    v.define(QStringLiteral("SALARIO_FAMILIA"), TextoValor(e.salarioFamilia));
    v.define(QStringLiteral("SALARIO_MATERNIDADE"), TextoValor(e.salarioMaternidade));
    return MontaRegistro(Layout10(), v);
}

QString Registro12(const Complemento& c, const Opcoes& o) {
    ValoresRegistro v;
    v.define(QStringLiteral("TIPO_INSCRICAO"), tipoPorDigitos(c.cnpj));
    v.define(QStringLiteral("INSCRICAO"), SoNumeros(c.cnpj));
    // Rule 9.
    if (o.primeirasTresFolhas()) {
        if (o.evento > Moeda{}) {
            v.define(QStringLiteral("EVENTO"), TextoValor(o.evento));
            static const char* const kOrigem[] = {" ", "E", "P", "A"};
            v.define(QStringLiteral("ORIGEM_EVENTO"), QString::fromLatin1(kOrigem[std::clamp(o.origemEvento, 0, 3)]));
        }
        v.define(QStringLiteral("RURAL_PF"), valorSePositivo(o.ruralPF));
        v.define(QStringLiteral("RURAL_PJ"), valorSePositivo(o.ruralPJ));
    }
    v.define(QStringLiteral("OUTRAS_ENTIDADES_ANTERIOR"), valorSePositivo(o.outrasEntidadesAnterior));
    v.define(QStringLiteral("RURAL_PF_ANTERIOR"), valorSePositivo(o.ruralPFAnterior));
    v.define(QStringLiteral("RURAL_PJ_ANTERIOR"), valorSePositivo(o.ruralPJAnterior));
    v.define(QStringLiteral("EVENTO_ANTERIOR"), valorSePositivo(o.eventoAnterior));
    v.define(QStringLiteral("COOPERATIVAS"), valorSePositivo(o.cooperativas));
    // Rule 10: the compensation, typed or computed.
    if (o.compensacao > Moeda{}) {
        if (o.primeirasTresFolhas()) v.define(QStringLiteral("COMPENSACAO"), TextoValor(o.compensacao));
        v.define(QStringLiteral("COMPENSACAO_INICIO"), periodo(o.compensacaoInicio));
        v.define(QStringLiteral("COMPENSACAO_FIM"), periodo(o.compensacaoFim));
    } else if (c.regimeCompensacaoCalculada) {
        const QDate mov = o.movimento.isValid() ? o.movimento : QDate(o.ano, o.mes, 1);
        const Moeda valor = c.somaBaseCompensacao.percentual(Moeda::deInteiro(17), Arredondamento::MeioAcima);
        v.define(QStringLiteral("COMPENSACAO"), TextoValor(valor));
        const QString mes = mov.toString(QStringLiteral("yyyyMM"));
        v.define(QStringLiteral("COMPENSACAO_INICIO"), mes);
        v.define(QStringLiteral("COMPENSACAO_FIM"), mes);
    }
    return MontaRegistro(Layout12(), v);
}

QString Registro20(const Tomador& t, const Opcoes& o) {
    ValoresRegistro v;
    v.define(QStringLiteral("TIPO_INSCRICAO"), tipoPorDigitos(t.cnpj));
    v.define(QStringLiteral("INSCRICAO"), SoNumeros(t.cnpj));
    v.define(QStringLiteral("TIPO_TOMADOR"), SoNumeros(t.tipo));
    v.define(QStringLiteral("INSCRICAO_TOMADOR"), SoNumeros(t.inscricao));
    v.define(QStringLiteral("NOME"), TextoNome(t.nome));
    v.define(QStringLiteral("ENDERECO"), TextoEndereco(t.endereco, t.numero, t.complemento));
    v.define(QStringLiteral("BAIRRO"), TextoNome(t.bairro));
    v.define(QStringLiteral("CEP"), SoNumeros(t.cep));
    v.define(QStringLiteral("MUNICIPIO"), TextoNome(t.municipio));
    v.define(QStringLiteral("UF"), t.estado.trimmed());
    const int c = o.codigoRecolhimento;
    v.define(QStringLiteral("CODIGO_GPS"), c == 130 || c == 135 || c == 155 || c == 608 ? SoNumeros(t.codGps) : QString());
    v.define(QStringLiteral("SALARIO_FAMILIA"), TextoValor(t.salarioFamilia));
    v.define(QStringLiteral("RETENCAO"), o.primeirasTresFolhas() ? TextoValor(t.retencao) : QString());
    return MontaRegistro(Layout20(), v);
}

QString Registro90() { return MontaRegistro(Layout90(), {}); }

namespace {

void defineInscricoes(ValoresRegistro& v, const Inscricoes& i) {
    v.define(QStringLiteral("TIPO_INSCRICAO"), i.tipo);
    v.define(QStringLiteral("INSCRICAO"), i.inscricao);
    v.define(QStringLiteral("TIPO_TOMADOR"), i.tipoTomador);
    v.define(QStringLiteral("INSCRICAO_TOMADOR"), i.inscricaoTomador);
}

Moeda remuneracao(const Bases& b) {
    for (Moeda m : {b.b049, b.b062, b.b063, b.b064, b.b065, b.b066})
        if (m > Moeda{}) return m;
    return {};
}

}  // namespace

std::optional<QString> Registro30(const Trabalhador& t, const Opcoes& o, const Inscricoes& i) {
    const Bases& b = t.bases;
    const Moeda zero{};
    const QString categoria = t.categoria.trimmed().toUpper();
    const int cat = categoria.toInt();
    const QString cond = CondicaoDoisDigitos(t.condicao);
    QString ocorrencia = SoNumeros(t.ocorrencia).trimmed();
    if (ocorrencia.toInt() == 0) ocorrencia.clear();
    const Moeda remun = remuneracao(b);

    // Step 6: who is declared.
    const bool algumaBase = b.b909 > zero || b.b910 > zero || b.b916 > zero || b.b919 > zero || b.b019 > zero ||
                            remun > zero;
    const QDate primeiro(o.ano, o.mes, 1);
    const bool afastadoSemBases = cond == QStringLiteral("06") && t.condicaoInicio.isValid() &&
                                  t.condicaoInicio.addDays(15) < primeiro && !t.condicaoFim.isValid() &&
                                  b.b910 <= zero && b.b916 <= zero && b.b919 <= zero;
    if (!algumaBase || afastadoSemBases) return std::nullopt;

    ValoresRegistro v;
    defineInscricoes(v, i);
    v.define(QStringLiteral("PIS"), SoNumeros(t.pis));
    v.define(QStringLiteral("CATEGORIA"), categoria);
    v.define(QStringLiteral("NOME"), TextoNome(t.nome));
    v.define(QStringLiteral("CBO"), QStringLiteral("0") + SoNumeros(t.cbo).left(4));

    // The table of categories.
    const QString admissao = TextoData(t.admissao);
    const QString ctps = SoNumeros(t.ctps).trimmed();
    const QString serie = SoNumeros(t.serie).trimmed();
    const bool semDados = cat == 13 || cat == 15 || cat == 17 || cat == 18;
    if (!semDados) {
        v.define(QStringLiteral("ADMISSAO"), admissao);
        if (cat != 6) v.define(QStringLiteral("MATRICULA"), SoNumeros(t.matricula).trimmed());
        if (cat != 11 && cat != 12) v.define(QStringLiteral("DATA_OPCAO"), admissao);
        v.define(QStringLiteral("CTPS"), ctps.isEmpty() || cat == 11 ? QString(7, QLatin1Char(' ')) : ctps);
        v.define(QStringLiteral("SERIE_CTPS"), serie.isEmpty() || cat == 11 ? QString(5, QLatin1Char(' ')) : serie);
        if (cat != 11) v.define(QStringLiteral("NASCIMENTO"), TextoData(t.nascimento));
    } else {
        v.define(QStringLiteral("CTPS"), QString(7, QLatin1Char(' ')));
        v.define(QStringLiteral("SERIE_CTPS"), QString(5, QLatin1Char(' ')));
    }

    // R1.
    Moeda semDecimo, baseContribuicao;
    if (cond == QStringLiteral("03") || cond == QStringLiteral("04")) {
        semDecimo = b.b910;
        baseContribuicao = b.b909;
    } else if ((cond == QStringLiteral("08") && b.b910 <= zero) || cat != 12) {
        semDecimo = b.b909;
    }
    // R2.
    Moeda decimo;
    if (cond != QStringLiteral("08")) {
        if (cat == 1 || cat == 4 || cat == 6 || cat == 7) decimo = b.b919;
    } else if (o.folha != DeclaracaoInss13) {
        if (b.b019 + b.b043 > zero) decimo = b.b019 + b.b043;
        else if (b.b509 == zero) decimo = b.b916;
        else if (b.b919 > zero) decimo = b.b919;
        else if (b.b916 > zero) decimo = b.b010 > zero ? b.b916 : b.b916 - b.b509;
    }
    // R3.
    Moeda descontado;
    if (ocorrencia == QStringLiteral("05") || ocorrencia == QStringLiteral("06") || ocorrencia == QStringLiteral("07") ||
        ocorrencia == QStringLiteral("08"))
        descontado = b.b501;
    // R4.
    Moeda base13;
    if (cond != QStringLiteral("08")) {
        if (b.b916 > zero && o.folha == DeclaracaoInss13) base13 = b.b916;
    } else if (b.b019 + b.b043 > zero) {
        base13 = b.b019 + b.b043;
    }

    v.define(QStringLiteral("REMUNERACAO_SEM_13"), TextoValor(semDecimo));
    v.define(QStringLiteral("REMUNERACAO_13"), TextoValor(decimo));
    v.define(QStringLiteral("OCORRENCIA"), ocorrencia);
    v.define(QStringLiteral("VALOR_DESCONTADO"), TextoValor(descontado));
    v.define(QStringLiteral("BASE_CONTRIBUICAO"), TextoValor(baseContribuicao));
    v.define(QStringLiteral("BASE_13"), TextoValor(base13));
    return MontaRegistro(Layout30(), v);
}

bool DeclaraMovimentos(const Trabalhador& t) {
    const int cat = t.categoria.trimmed().toInt();
    return CondicaoDoisDigitos(t.condicao) != QStringLiteral("01") &&
           (cat == 1 || cat == 4 || cat == 5 || cat == 11 || cat == 12);
}

std::vector<QString> Registros32(const Movimento& m, const Opcoes& o, const Inscricoes& i) {
    if (!o.primeirasTresFolhas()) return {};
    const QDate primeiro(o.ano, o.mes, 1);
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    const QString cond = CondicaoDoisDigitos(m.condicao);
    const int condN = cond.toInt();
    const int cat = m.categoria.trimmed().toInt();
    const bool temRetorno = m.retorno.isValid() && m.retorno > QDate(1900, 1, 1);

    QString codigo = QStringLiteral("  ");
    QDate data;
    if (cond == QStringLiteral("08")) {  // M1, termination
        switch (SoNumeros(m.motivo).toInt()) {
        case 1: codigo = QStringLiteral("H "); break;
        case 2:
        case 3: codigo = cat == 6 ? QStringLiteral("I4") : QStringLiteral("I1"); break;
        case 4:
        case 7: codigo = QStringLiteral("J "); break;
        case 5: codigo = QStringLiteral("I2"); break;
        case 6: codigo = QStringLiteral("I3"); break;
        case 9: codigo = QStringLiteral("S3"); break;
        case 10: codigo = QStringLiteral("S2"); break;
        case 33: codigo = QStringLiteral("I5"); break;
        default: codigo = QStringLiteral("L "); break;
        }
        data = m.demissao;
    } else if (cond == QStringLiteral("11")) {  // M2, transfer
        if (entre(m.transferencia, primeiro, ultimo)) {
            codigo = QStringLiteral("N2");
            data = m.transferencia;
        }
    } else if (m.afastamento.isValid() && m.afastamento <= ultimo) {  // M3, leave
        switch (condN) {
        case 2: codigo = QStringLiteral("Y "); break;
        case 3: codigo = QStringLiteral("O1"); break;
        case 4: codigo = QStringLiteral("R "); break;
        case 5: codigo = QStringLiteral("Q1"); break;
        case 6: codigo = QStringLiteral("P1"); break;
        case 7: codigo = QStringLiteral("X "); break;
        default: break;
        }
        data = m.afastamento.addDays(-1);
    }
    if (cond == QStringLiteral("10") && (!m.transferencia.isValid() || m.transferencia.month() != o.mes ||
                                         m.transferencia.year() != o.ano))
        return {};

    const auto monta = [&](const QString& cod, const QDate& dia) {
        ValoresRegistro v;
        defineInscricoes(v, i);
        v.define(QStringLiteral("PIS"), SoNumeros(m.pis));
        v.define(QStringLiteral("ADMISSAO"), TextoData(m.admissao));
        v.define(QStringLiteral("CATEGORIA"), m.categoria.trimmed().toUpper());
        v.define(QStringLiteral("NOME"), TextoNome(m.nome));
        v.define(QStringLiteral("MOVIMENTACAO"), cod);
        v.define(QStringLiteral("DATA_MOVIMENTACAO"), TextoData(dia));
        const bool fgts = cod.size() == 2 && cod[0] == QLatin1Char('I') && cod[1] >= QLatin1Char('1') &&
                          cod[1] <= QLatin1Char('5');
        v.define(QStringLiteral("INDICADOR_FGTS"), fgts ? QStringLiteral("S") : QStringLiteral(" "));
        return MontaRegistro(Layout32(), v);
    };
    std::vector<QString> linhas{monta(codigo, data)};
    // M4, return within the month.
    if (temRetorno && entre(m.retorno, primeiro, ultimo)) {
        switch (condN) {
        case 2:
        case 6:
        case 7: codigo = QStringLiteral("Z5"); break;
        case 3: codigo = QStringLiteral("Z2"); break;
        case 4: codigo = QStringLiteral("Z4"); break;
        case 5: codigo = QStringLiteral("Z1"); break;
        default: break;
        }
        linhas.push_back(monta(codigo, m.retorno.addDays(-1)));
    }
    return linhas;
}

// ---- Readers ----------------------------------------------------------------

Responsavel LeResponsavel(QSqlDatabase db, int responsavel) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_SEFIP_00(?)"), {responsavel});
    Colunas c(q);
    Responsavel r;
    if (!proximaLinha(q)) return r;
    r.cpf = c.texto("CPF");
    r.nome = c.texto("NOME");
    r.contato = c.texto("CONTATO");
    r.endereco = c.texto("ENDERECO");
    r.numero = c.texto("NUMERO");
    r.complemento = c.texto("COMPLEMENTO");
    r.bairro = c.texto("BAIRRO");
    r.cep = c.texto("CEP");
    r.municipio = c.texto("MUNICIPIO");
    r.estado = c.texto("ESTADO");
    r.fone = c.texto("FONE");
    r.email = c.texto("EMAIL");
    return r;
}

Estabelecimento LeEstabelecimento(QSqlDatabase db, int filial, const Opcoes& o) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_SEFIP_10(?, ?, ?, ?, ?)"),
                           {filial, o.ano, o.mes, o.folha, o.codigoRecolhimento});
    Colunas c(q);
    Estabelecimento e;
    if (!proximaLinha(q)) throw ErroBanco(QStringLiteral("Estabelecimento %1 não encontrado.").arg(filial));
    e.tipoInscricao = c.texto("TIPO_INSCRICAO");
    e.cnpj = c.texto("CNPJ");
    e.nome = c.texto("NOME");
    e.endereco = c.texto("ENDERECO");
    e.numero = c.texto("NUMERO");
    e.complemento = c.texto("COMPLEMENTO");
    e.bairro = c.texto("BAIRRO");
    e.cep = c.texto("CEP");
    e.municipio = c.texto("MUNICIPIO");
    e.estado = c.texto("ESTADO");
    e.fone = c.texto("FONE");
    e.cnae = c.texto("CNAE");
    e.tipoTributo = c.inteiro("TIPOTRIBUTO");
    e.percRat = c.moeda("PERC_RAT");
    e.tipoFgts = c.nulo("TIPO_FGTS") ? QString() : c.texto("TIPO_FGTS");
    e.codFpas = c.texto("COD_FPAS");
    e.codTerceiros = c.texto("COD_TERCEIROS");
    e.codGps = c.texto("COD_GPS");
    e.percFilantropia = c.moeda("PERC_FILANTROPIA");
    e.salarioFamilia = c.moeda("VLR_SAL_FAMILIA");
    e.salarioMaternidade = c.moeda("VLR_SAL_MATERNIDADE");
    return e;
}

Complemento LeComplemento(QSqlDatabase db, int filial, const Opcoes& o) {
    Complemento c;
    {
        QSqlQuery q12 = executar(db, QStringLiteral("select CNPJ from FO_SP_SEFIP_12(?)"), {filial});
        if (proximaLinha(q12)) c.cnpj = q12.value(0).toString();
    }
    QSqlQuery q = executar(db,
                 QStringLiteral("select e.FEDTIPOTRIBUTACAO from FILIAIS f join EMPRESAS e on e.ID_EMPRESA = f.ID_EMPRESA "
                                "where f.ID_FILIAL = ?"),
                 {filial});
    c.regimeCompensacaoCalculada = proximaLinha(q) && q.value(0).toInt() == 5;
    if (c.regimeCompensacaoCalculada && o.compensacao <= Moeda{}) {
        const QDate mov = o.movimento.isValid() ? o.movimento : QDate(o.ano, o.mes, 1);
        const bool salario = o.primeirasTresFolhas();
        q = executar(db,
                     QStringLiteral("select sum(VALOR) from FO_EVENTOS_CALCULADOS where ID_FILIAL = ? and PROCOD = ? "
                                    "and MOVIMENTO = ? and ANO = ? and MES = ?"),
                     {filial, salario ? 909 : 916, salario ? 1 : 132, mov.year(), mov.month()});
        if (proximaLinha(q)) c.somaBaseCompensacao = lerMoeda(q, 0).value_or(Moeda{});
    }
    return c;
}

std::vector<Tomador> LeTomadores(QSqlDatabase db, int filial, const Opcoes& o) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_SEFIP_20(?, ?, ?, ?, ?)"),
                           {filial, o.ano, o.mes, o.folha, o.codigoRecolhimento});
    Colunas c(q);
    std::vector<Tomador> lista;
    while (proximaLinha(q)) {
        Tomador t;
        t.cnpj = c.texto("CNPJ");
        t.tipo = c.texto("DEPTIPO");
        t.inscricao = c.texto("DEPCNPJ");
        t.nome = c.texto("DEPNOME");
        t.endereco = c.texto("DEPENDERECO");
        t.numero = c.texto("DEPNUMERO");
        t.complemento = c.texto("DEPCOMPLEMENTO");
        t.bairro = c.texto("DEPBAIRRO");
        t.cep = c.texto("DEPCEP");
        t.municipio = c.texto("DEPMUNICIPIO");
        t.estado = c.texto("DEPESTADO");
        t.codGps = c.texto("DEPCOD_GPS");
        t.salarioFamilia = c.moeda("VLR_SAL_FAMILIA");
        t.retencao = c.moeda("VLR_RETENCAO");
        t.departamento = c.inteiro("OUT_ID_DEPARTAMENTO");
        lista.push_back(t);
    }
    return lista;
}

std::vector<Trabalhador> LeTrabalhadores(QSqlDatabase db, int filial, const Opcoes& o, int departamento) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_SEFIP_30(?, ?, ?, ?, ?)"),
                           {filial, o.ano, o.mes, o.folha, departamento});
    Colunas c(q);
    std::vector<Trabalhador> lista;
    while (proximaLinha(q)) {
        Trabalhador t;
        t.id = c.inteiro("FUNCOD");
        t.pis = c.texto("FUNPIS");
        t.admissao = c.data("FUNADM");
        t.categoria = c.texto("FUNCAT");
        t.nome = c.texto("FUNNOM");
        t.matricula = c.texto("FUNMAT");
        t.ctps = c.texto("FUNCTP");
        t.serie = c.texto("FUNSER");
        t.nascimento = c.data("FUNNCT");
        t.cbo = c.texto("FUNCBO");
        t.ocorrencia = c.texto("FUNVEM");
        t.condicao = c.inteiro("FUNCON");
        t.condicaoInicio = c.data("CONINI");
        t.condicaoFim = c.data("CONFIM");
        Bases& b = t.bases;
        b.b010 = c.moeda("BASE010");
        b.b011 = c.moeda("BASE011");
        b.b019 = c.moeda("BASE019");
        b.b043 = c.moeda("BASE043");
        b.b049 = c.moeda("BASE049");
        b.b062 = c.moeda("BASE062");
        b.b063 = c.moeda("BASE063");
        b.b064 = c.moeda("BASE064");
        b.b065 = c.moeda("BASE065");
        b.b066 = c.moeda("BASE066");
        b.b501 = c.moeda("BASE501");
        b.b509 = c.moeda("BASE509");
        b.b909 = c.moeda("BASE909");
        b.b910 = c.moeda("BASE910");
        b.b916 = c.moeda("BASE916");
        b.b919 = c.moeda("BASE919");
        lista.push_back(std::move(t));
    }
    return lista;
}

namespace {

Movimento MovimentoDe(Colunas& c) {
    Movimento m;
    m.pis = c.texto("FUNPIS");
    m.admissao = c.data("FUNADM");
    m.categoria = c.texto("FUNCAT");
    m.nome = c.texto("FUNNOM");
    m.motivo = c.texto("FUNRES");
    m.condicao = c.inteiro("FUNCON");
    m.demissao = c.data("FUNDEM");
    m.transferencia = c.data("FUNDDT");
    m.afastamento = c.data("FUNAFA");
    m.retorno = c.data("FUNRET");
    return m;
}

}  // namespace

std::optional<Movimento> LeMovimento(QSqlDatabase db, int funcionario, const Opcoes& o) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_SEFIP_32(?, ?, ?, ?)"),
                           {funcionario, o.ano, o.mes, o.codigoRecolhimento});
    Colunas c(q);
    if (!proximaLinha(q)) return std::nullopt;
    return MovimentoDe(c);
}

std::unordered_map<int, Movimento> LeMovimentos(QSqlDatabase db, int filial, const Opcoes& o) {
    QSqlQuery q = executar(db,
                           QStringLiteral("select f.ID_FUNCIONARIO as ID_MOVIMENTO, m.* from FO_FUNCIONARIOS f "
                                          "cross join FO_SP_SEFIP_32(f.ID_FUNCIONARIO, ?, ?, ?) m "
                                          "where f.ID_FILIAL = ? and (select c.OUT_CONDICAO from "
                                          "FO_SP_CONDICAO(?, f.ID_FUNCIONARIO) c) not in (0, 101)"),
                           {o.ano, o.mes, o.codigoRecolhimento, filial, QDate(o.ano, o.mes, 1)});
    Colunas c(q);
    std::unordered_map<int, Movimento> r;
    while (proximaLinha(q)) r.emplace(c.inteiro("ID_MOVIMENTO"), MovimentoDe(c));
    return r;
}

// ---- The run ------------------------------------------------------------------

namespace {

struct Cancelado {};

// Runs one record builder; any failure becomes ErroRegistro of that type.
template <class F>
auto registro(const char* tipo, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const ErroRegistro&) {
        throw;
    } catch (const Cancelado&) {
        throw;
    } catch (const ErroBanco& e) {
        throw ErroRegistro(QString::fromLatin1(tipo), TextoErroBanco(e));
    } catch (const std::exception& e) {
        throw ErroRegistro(QString::fromLatin1(tipo), QString::fromUtf8(e.what()));
    }
}

}  // namespace

Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const Progresso& progresso, const std::atomic<bool>* cancelar) {
    Resultado r;
    r.caminho = p.caminho;
    const Opcoes& o = p.opcoes;
    const bool porTomador = o.codigoRecolhimento == 150 || o.codigoRecolhimento == 155 || o.codigoRecolhimento == 211;
    const int total = static_cast<int>(p.filiais.size()) * 100;
    const auto verificaCancelamento = [&] {
        if (cancelar && cancelar->load()) throw Cancelado{};
    };

    EscritorAnsi escritor;
    if (!escritor.abrir(p.caminho)) {
        r.situacao = Resultado::Situacao::Erro;
        r.tipoRegistro = QStringLiteral("00");
        r.mensagem = escritor.erro();
        return r;
    }
    try {
        // Every record from one snapshot (records 30 and 32 of a worker
        // agree while other desktops save).
        TransacaoLeitura transacao(db);
        escritor.linha(registro("00", [&] { return Registro00(LeResponsavel(db, p.responsavel), o); }));
        int indice = 0;
        for (const Pedido::Filial& filial : p.filiais) {
            verificaCancelamento();
            Inscricoes insc;
            QString nome;
            const QString r10 = registro("10", [&] {
                const Estabelecimento e = LeEstabelecimento(db, filial.id, o);
                nome = e.nome;
                insc.tipo = e.tipoInscricao.trimmed();
                insc.inscricao = FormataCampoAnsi(SoNumeros(e.cnpj), false, 14, QLatin1Char('0'));
                return Registro10(e, o, filial.enderecoAlterado);
            });
            if (progresso) progresso(indice * 100, total, nome);
            const QString r12 = registro("12", [&] { return Registro12(LeComplemento(db, filial.id, o), o); });

            // The movements of the establishment's workers, read once when
            // the first worker with one is written.
            std::optional<std::unordered_map<int, Movimento>> movimentos;
            // The workers of one establishment or service taker, with their
            // movements, into `destino`.
            const auto trabalhadores = [&](const Inscricoes& i, int departamento, std::vector<QString>& destino) {
                const auto lista = registro("30", [&] { return LeTrabalhadores(db, filial.id, o, departamento); });
                int n = 0;
                for (const Trabalhador& t : lista) {
                    verificaCancelamento();
                    const auto linha = registro("30", [&] { return Registro30(t, o, i); });
                    if (linha) {
                        destino.push_back(*linha);
                        ++r.trabalhadores;
                        if (DeclaraMovimentos(t)) {
                            const auto linhas32 = registro("32", [&] {
                                if (!movimentos) {
                                    EntreLeituras("32");
                                    movimentos = LeMovimentos(db, filial.id, o);
                                }
                                const auto m = movimentos->find(t.id);
                                return m != movimentos->end() ? Registros32(m->second, o, i) : std::vector<QString>{};
                            });
                            destino.insert(destino.end(), linhas32.begin(), linhas32.end());
                        }
                    }
                    ++n;
                    if (progresso && (n % 50 == 0 || n == static_cast<int>(lista.size())))
                        progresso(indice * 100 + n * 100 / static_cast<int>(lista.size()), total, nome);
                }
            };

            if (!porTomador) {
                std::vector<QString> linhas;
                trabalhadores(insc, -1, linhas);
                if (!linhas.empty()) {
                    escritor.linha(r10);
                    escritor.linha(r12);
                    for (const QString& l : linhas) escritor.linha(l);
                }
            } else {
                escritor.linha(r10);
                escritor.linha(r12);
                const auto tomadores = registro("20", [&] { return LeTomadores(db, filial.id, o); });
                for (const Tomador& t : tomadores) {
                    const QString r20 = registro("20", [&] { return Registro20(t, o); });
                    escritor.linha(r20);
                    Inscricoes it = insc;
                    it.tipoTomador = r20.mid(17, 1);
                    it.inscricaoTomador = r20.mid(18, 14);
                    std::vector<QString> linhas;
                    trabalhadores(it, t.departamento, linhas);
                    for (const QString& l : linhas) escritor.linha(l);
                }
            }
            ++indice;
            if (progresso) progresso(indice * 100, total, nome);
        }
        escritor.linha(registro("90", [] { return Registro90(); }));
    } catch (const Cancelado&) {
        escritor.cancelar();
        r.situacao = Resultado::Situacao::Cancelado;
        return r;
    } catch (const ErroRegistro& e) {
        escritor.cancelar();
        r.situacao = Resultado::Situacao::Erro;
        r.tipoRegistro = e.tipo();
        r.mensagem = e.mensagem();
        return r;
    }
    if (r.trabalhadores == 0) {
        escritor.cancelar();
        r.situacao = Resultado::Situacao::SemMovimento;
        return r;
    }
    r.linhas = escritor.linhas();
    if (!escritor.concluir()) {
        r.situacao = Resultado::Situacao::Erro;
        r.tipoRegistro = QStringLiteral("90");
        r.mensagem = escritor.erro();
        return r;
    }
    r.situacao = Resultado::Situacao::Gerado;
    return r;
}

QString MostraResultado(const Resultado& r) {
    MensagensArquivo m;
    m.semMovimento = QStringLiteral("Sem movimento ou folha calculada, arquivo não foi gerado.");
    return MostraResultadoArquivo(r, m);
}

}  // namespace zorv::sefip
