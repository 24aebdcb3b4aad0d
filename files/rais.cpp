#include "rais.h"

#include "banco.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "leitura_arquivo.h"
#include "mensagens.h"
#include "rais_layouts.h"
#include "rotinas.h"
#include "texto_ansi.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace zorv::rais {

namespace {

QString n(qint64 v) { return QString::number(v); }
QString s(const char* t) { return QString::fromLatin1(t); }
QString plano(const QString& t) { return SemAcentos(t); }
QString zeros(int v, int largura) { return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0')); }
QString ddmm(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMM")) : QString(4, QLatin1Char(' ')); }

// Area code and number of a phone: its first two digits, then the digits
// from the third (at most 11; the field keeps its leading 9).
void defineTelefone(ValoresRegistro& v, const QString& telefone) {
    const QString d = SoNumeros(telefone);
    v.define(s("DDD"), d.left(2));
    v.define(s("TELEFONE"), d.mid(2, 11));
}

// RAIS reads the procedures' CHAR columns without their padding, and its
// amounts as whole cents.
class Colunas : public ColunasResultado {
public:
    using ColunasResultado::ColunasResultado;
    QString texto(const char* nome) { return campo(nome).toString().trimmed(); }
    int inteiro(const char* nome) { return campo(nome).toString().trimmed().toInt(); }
    qint64 centavos(const char* nome) { return moeda(nome).centavos(Arredondamento::MeioAcima) / 100; }
};

}  // namespace

int AnoBase(const QDate& movimento) { return movimento.year() - 1; }

QString NomeArquivo(int anoBase) { return QStringLiteral("RAIS") + QString::number(anoBase) + QStringLiteral(".DEC"); }

QString CausaAfastamento(int tipo) {
    switch (tipo) {
    case 2: return s("70");
    case 3: return s("10");
    case 4: return s("60");
    case 5: return s("50");
    case 6: return s("30");
    default: return s("  ");
    }
}

QString Registro0(int sequencia, const QString& cnpjPrimeiro, const Responsavel& r, const Opcoes& o) {
    ValoresRegistro v;
    v.define(s("SEQUENCIA"), n(sequencia))
        .define(s("CNPJ"), SoNumeros(cnpjPrimeiro))
        .define(s("INSC_RESP"), SoNumeros(r.cpf))
        .define(s("NOME_RESP"), plano(r.nome))
        .define(s("LOG_RESP"), plano(r.logradouro))
        .define(s("NUMERO"), r.numero)
        .define(s("COMPLEMENTO"), plano(r.complemento))
        .define(s("BAIRRO"), plano(r.bairro))
        .define(s("CEP"), SoNumeros(r.cep))
        .define(s("COD_MUN"), SoNumeros(r.codMunicipio))
        .define(s("NOME_MUN"), plano(r.nomeMunicipio))
        .define(s("UF"), r.uf)
        .define(s("RETIFICACAO"), o.retificacao ? s("1") : s("2"))
        .define(s("DATA_RETIFICACAO"), o.retificacao ? TextoData(o.dataRetificacao) : s("00000000"))
        .define(s("DATA_GERACAO"), TextoData(o.dataGeracao))
        .define(s("EMAIL_RESP"), r.email)
        .define(s("NOME_RESP_COMPLETO"), plano(r.nome))
        .define(s("CPF_RESP"), SoNumeros(r.cpf))
        .define(s("RECIBO_ANTERIOR"), SoNumeros(o.reciboAnterior))
        .define(s("DT_NASC_RESP"), TextoData(r.nascimento));
    defineTelefone(v, r.telefone);
    return MontaRegistro(Layout0(), v);
}

QString Registro1(int sequencia, const Estabelecimento& e, const Opcoes& o) {
    const bool vinculado = e.tipoInscricao == 2 && !o.cnpjVinculado.trimmed().isEmpty();
    ValoresRegistro v;
    v.define(s("SEQUENCIA"), n(sequencia))
        .define(s("CNPJ"), SoNumeros(e.cnpj))
        .define(s("RAZAO_SOCIAL"), plano(e.razaoSocial))
        .define(s("LOGRADOURO"), plano(e.logradouro))
        .define(s("NUMERO"), e.numero)
        .define(s("COMPLEMENTO"), plano(e.complemento))
        .define(s("BAIRRO"), plano(e.bairro))
        .define(s("CEP"), SoNumeros(e.cep))
        .define(s("COD_MUNICIPIO"), SoNumeros(e.codMunicipio))
        .define(s("NOME_MUNICIPIO"), plano(e.nomeMunicipio))
        .define(s("UF"), e.uf)
        .define(s("EMAIL"), e.email)
        .define(s("CNAE"), SoNumeros(e.cnae))
        .define(s("NAT_JURIDICA"), SoNumeros(e.naturezaJuridica))
        .define(s("NR_PROPRIETARIOS"), zeros(e.proprietarios, 4))
        .define(s("DATA_BASE"), zeros(e.mesBase, 2))
        .define(s("TIPO_INSCRICAO"), e.tipoInscricao == 2 && !vinculado ? s("3") : s("1"))
        .define(s("NEGATIVA"), o.negativa ? s("1") : s("0"))
        .define(s("CEI_VINCULADO"), vinculado ? SoNumeros(o.cnpjVinculado) : QString(12, QLatin1Char('0')))
        .define(s("ANO_BASE"), zeros(o.anoBase, 4))
        .define(s("PORTE"), e.porte == 1 ? s("1") : e.porte == 2 ? s("2") : s("3"))
        .define(s("SIMPLES"), e.simples == 4 ? s("1") : s("2"))
        .define(s("PAT"), e.pat == 1 ? s("1") : s("2"))
        .define(s("ENCERRAMENTO"), o.encerramento ? s("1") : s("2"))
        .define(s("DATA_ENCERRAMENTO"), o.encerramento ? TextoData(o.dataEncerramento) : s("00000000"))
        .define(s("CONT_SIND_CENTRALIZADA"), o.contribuicaoCentralizada ? s("1") : s("2"))
        .define(s("CNPJ_SINDICAL"), SoNumeros(o.cnpjCentralizador))
        .define(s("COM_EMPREGADOS"), o.negativa ? s("00") : s("02"));
    defineTelefone(v, e.telefone);
    return MontaRegistro(Layout1(), v);
}

QString Registro2(int sequencia, const QString& cnpj, const Trabalhador& t) {
    ValoresRegistro v;
    v.define(s("SEQUENCIA"), n(sequencia))
        .define(s("CNPJ"), SoNumeros(cnpj))
        .define(s("PIS"), SoNumeros(t.pis))
        .define(s("NOME"), plano(t.nome))
        .define(s("DT_NASC"), TextoData(t.nascimento))
        .define(s("NACIONALIDADE"), t.nacionalidade)
        .define(s("ANO_CHEGADA"), t.anoChegada > 0 ? n(t.anoChegada) : QString())
        .define(s("INSTRUCAO"), t.instrucao)
        .define(s("CPF"), SoNumeros(t.cpf))
        .define(s("CTPS"), t.ctps)
        .define(s("SERIE"), SoNumeros(t.serie))
        .define(s("DT_ADMISSAO"), TextoData(t.admissao))
        .define(s("TIPO_ADMISSAO"), t.tipoAdmissao == 1 ? s("01") : s("02"))
        .define(s("SALARIO"), n(t.salario))
        .define(s("TIPO_SALARIO"), t.tipoSalario)
        .define(s("HORAS_SEMANAIS"), n(t.horasSemanais))
        .define(s("CBO"), t.cbo)
        .define(s("VINCULO"), t.vinculo)
        // No dismissal in the year: code and date are left blank together.
        .define(s("COD_DESLIGAMENTO"), t.desligamento.isValid() ? SoNumeros(t.codigoDesligamento) : s("  "))
        .define(s("DT_DESLIGAMENTO"), ddmm(t.desligamento))
        .define(s("ADIANTAMENTO_13"), n(t.adiantamento13))
        .define(s("MES_ADIANTAMENTO_13"), zeros(t.mesAdiantamento13, 2))
        .define(s("PARCELA_13"), n(t.decimoTerceiro))
        .define(s("MES_PARCELA_13"), zeros(t.mesDecimoTerceiro, 2))
        .define(s("RACA_COR"), SoNumeros(t.cor))
        .define(s("DEFICIENTE"), t.tipoDeficiencia.toInt() != 0 ? s("1") : s("2"))
        .define(s("TIPO_DEFICIENCIA"), SoNumeros(t.tipoDeficiencia))
        .define(s("ALVARA"), t.alvara != 0 ? s("1") : s("2"))
        .define(s("AVISO_INDENIZADO"), n(t.avisoIndenizado))
        .define(s("SEXO"), t.sexo.trimmed().toUpper() == s("M") ? s("1")
                           : t.sexo.trimmed().toUpper() == s("F") ? s("2")
                                                                  : s(" "))
        .define(s("DIAS_AFASTAMENTO"), n(t.diasAfastamento))
        .define(s("MULTA_RESCISAO"), n(t.multaRescisao))
        .define(s("CNPJ_ASSOCIATIVA"), SoNumeros(t.cnpjAssociativa))
        .define(s("ASSOCIATIVA"), n(t.associativa))
        .define(s("CNPJ_SINDICAL"), SoNumeros(t.cnpjSindical))
        .define(s("SINDICAL"), n(t.sindical))
        .define(s("CNPJ_ASSISTENCIAL"), SoNumeros(t.cnpjAssistencial))
        .define(s("ASSISTENCIAL"), n(t.assistencial))
        .define(s("CNPJ_CONFEDERATIVA"), SoNumeros(t.cnpjConfederativa))
        .define(s("CONFEDERATIVA"), n(t.confederativa))
        .define(s("FILIADO_SINDICATO"), t.sindicato >= 1 ? s("1") : s("2"));
    for (int m = 0; m < 12; ++m) {
        v.define(QStringLiteral("MES_%1").arg(m + 1), n(t.meses[m]));
        v.define(QStringLiteral("HORAS_EXTRAS_%1").arg(m + 1), n(t.horasExtras[m]));
    }
    // Every slot holding a leave type of 2 or more is written, the third
    // one included.
    for (int i = 0; i < 3; ++i) {
        const Afastamento& a = t.afastamentos[i];
        if (a.tipo >= 2)
            v.define(QStringLiteral("AFASTAMENTO_%1").arg(i + 1), CausaAfastamento(a.tipo) + ddmm(a.inicio) + ddmm(a.fim));
    }
    return MontaRegistro(Layout2(), v);
}

QString Registro9(int sequencia, const QString& cnpjUltimo, int registros1, int registros2) {
    ValoresRegistro v;
    v.define(s("SEQUENCIA"), n(sequencia))
        .define(s("CNPJ"), SoNumeros(cnpjUltimo))
        .define(s("TOTAL_REGISTROS_1"), n(registros1))
        .define(s("TOTAL_REGISTROS_2"), n(registros2));
    return MontaRegistro(Layout9(), v);
}

// ---- Readers --------------------------------------------------------------

Responsavel LeResponsavel(QSqlDatabase db, int responsavel) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_RAIS_REG0(?)"), {responsavel});
    Colunas c(q);
    Responsavel r;
    if (!proximaLinha(q)) return r;
    r.cpf = c.texto("INSC_RESP");
    r.nome = c.texto("NOME_RESP");
    r.logradouro = c.texto("LOG_RESP");
    r.numero = c.texto("NUMERO");
    r.complemento = c.texto("COMPLEMENTO");
    r.bairro = c.texto("BAIRRO");
    r.cep = c.texto("CEP");
    r.codMunicipio = c.texto("COD_MUN");
    r.nomeMunicipio = c.texto("NOME_MUN");
    r.uf = c.texto("UF");
    r.telefone = c.texto("TELEFONE");
    r.email = c.texto("EMAIL_RESP");
    r.nascimento = c.data("DT_NASC_RESP");
    return r;
}

Estabelecimento LeEstabelecimento(QSqlDatabase db, int filial) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_RAIS_REG1(?)"), {filial});
    Colunas c(q);
    Estabelecimento e;
    if (!proximaLinha(q)) throw ErroBanco(QStringLiteral("Estabelecimento %1 não encontrado.").arg(filial));
    e.cnpj = c.texto("CNPJ");
    e.razaoSocial = c.texto("RAZAO_SOCIAL");
    e.logradouro = c.texto("LOGRADOURO");
    e.numero = c.texto("NUMERO");
    e.complemento = c.texto("COMPLEMENTO");
    e.bairro = c.texto("BAIRRO");
    e.cep = c.texto("CEP");
    e.codMunicipio = c.texto("COD_MUNICIPIO");
    e.nomeMunicipio = c.texto("NOME_MUNICIPIO");
    e.uf = c.texto("UF");
    e.telefone = c.texto("TELEFONE");
    e.email = c.texto("EMAIL");
    e.cnae = c.texto("CNAE");
    e.naturezaJuridica = c.texto("NAT_JURIDICA");
    e.proprietarios = c.inteiro("NR_PROPRIETARIOS");
    e.mesBase = c.inteiro("DATA_BASE");
    e.tipoInscricao = c.inteiro("TIPO_INSC");
    e.porte = c.inteiro("PORTE");
    e.simples = c.inteiro("SIMPLES");
    e.pat = c.inteiro("PAT");
    return e;
}

bool TemTrabalhadores(QSqlDatabase db, const std::vector<int>& filiais, int anoBase) {
    for (int filial : filiais) {
        QSqlQuery q = executar(db, QStringLiteral("select first 1 OUT_ID_FUNCIONARIO from FO_RAIS_REG2(?, ?)"),
                               {filial, anoBase});
        if (proximaLinha(q)) return true;
    }
    return false;
}

std::vector<Trabalhador> LeTrabalhadores(QSqlDatabase db, int filial, int anoBase) {
    static const char* const kMeses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                           "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_RAIS_REG2(?, ?)"), {filial, anoBase});
    Colunas c(q);
    std::vector<Trabalhador> lista;
    while (proximaLinha(q)) {
        Trabalhador t;
        t.id = c.inteiro("OUT_ID_FUNCIONARIO");
        t.pis = c.texto("OUT_PIS");
        t.nome = c.texto("OUT_NOME");
        t.nascimento = c.data("OUT_DT_NASC");
        t.nacionalidade = c.texto("OUT_NACIONALIDADE");
        t.anoChegada = c.inteiro("OUT_ANO_CHEG");
        t.instrucao = c.texto("OUT_INSTRUCAO");
        t.cpf = c.texto("OUT_CPF");
        t.ctps = c.texto("OUT_CTPS_NUM");
        t.serie = c.texto("OUT_CTPS_SERIE");
        t.admissao = c.data("OUT_DT_ADM_TRANSF");
        t.tipoAdmissao = c.inteiro("OUT_TIPO_ADM");
        {
            // The salary comes in reais; every other amount in cents.
            const QVariant v = q.value(c.indice("OUT_SALARIO"));
            t.salario = v.isNull() ? 0
                                   : Moeda::deTexto(v.toString().toStdString(), 2)
                                         .value_or(Moeda{})
                                         .centavos(Arredondamento::MeioAcima);
        }
        t.tipoSalario = c.texto("OUT_TIPO_SALARIO");
        t.horasSemanais = c.inteiro("OUT_HORAS_SEM");
        t.cbo = c.texto("OUT_CBO");
        t.vinculo = c.texto("OUT_VINCULO");
        t.codigoDesligamento = c.texto("OUT_COD_DESLIG");
        t.desligamento = c.data("OUT_DT_DESLIG");
        for (int m = 0; m < 12; ++m) {
            t.meses[m] = c.centavos((QByteArray("OUT_") + kMeses[m]).constData());
            t.horasExtras[m] = c.centavos((QByteArray("OUT_HE_") + kMeses[m]).constData());
        }
        t.adiantamento13 = c.centavos("OUT_ADT13");
        t.mesAdiantamento13 = c.inteiro("OUT_MES_ADT13");
        t.decimoTerceiro = c.centavos("OUT_13");
        t.mesDecimoTerceiro = c.inteiro("OUT_MES_13");
        t.cor = c.texto("OUT_COR");
        t.tipoDeficiencia = c.texto("OUT_TIPO_DEF");
        t.alvara = c.inteiro("OUT_ALVARA");
        t.avisoIndenizado = c.centavos("OUT_AP_INDENIZ");
        t.sexo = c.texto("OUT_SEXO");
        for (int i = 0; i < 3; ++i) {
            const QByteArray k = QByteArray::number(i + 1);
            const QString tipo = c.texto((QByteArray("OUT_MOT_AFAST") + k).constData());
            t.afastamentos[i].tipo = tipo.isEmpty() ? -1 : tipo.toInt();
            t.afastamentos[i].inicio = c.data((QByteArray("OUT_INICIO_AFAST") + k).constData());
            t.afastamentos[i].fim = c.data((QByteArray("OUT_FIM_AFAST") + k).constData());
        }
        t.diasAfastamento = c.inteiro("OUT_DIAS_AFAST");
        t.multaRescisao = c.centavos("OUT_MULTA_RESC_SJC");
        t.cnpjAssociativa = c.texto("OUT_CNPJ_ASSOC");
        t.associativa = c.centavos("OUT_ASSOC");
        t.cnpjSindical = c.texto("OUT_CNPJ_CS");
        t.sindical = c.centavos("OUT_CS");
        t.cnpjAssistencial = c.texto("OUT_CNPJ_CA");
        t.assistencial = c.centavos("OUT_CA");
        t.cnpjConfederativa = c.texto("OUT_CNPJ_CC");
        t.confederativa = c.centavos("OUT_CC");
        const QString sind = c.texto("OUT_FIL_SIND");
        t.sindicato = sind.isEmpty() ? -1 : sind.toInt();
        lista.push_back(std::move(t));
    }
    return lista;
}

// ---- The run ------------------------------------------------------------------

namespace {

struct Cancelado {};

template <class F>
auto etapa(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Cancelado&) {
        throw;
    } catch (const ErroBanco& e) {
        throw std::runtime_error(TextoErroBanco(e).toStdString());
    }
}

}  // namespace

Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const Progresso& progresso, const std::atomic<bool>* cancelar) {
    Resultado r;
    r.caminho = p.caminho;
    const Opcoes& o = p.opcoes;
    const int total = static_cast<int>(p.filiais.size()) * 100;
    const auto verificaCancelamento = [&] {
        if (cancelar && cancelar->load()) throw Cancelado{};
    };

    EscritorAnsi escritor;
    if (!escritor.abrir(p.caminho)) {
        r.mensagem = escritor.erro();
        return r;
    }
    try {
        // Every record from one snapshot, while other desktops save.
        TransacaoLeitura transacao(db);
        int sequencia = 1;
        QString cnpjPrimeiro, cnpjUltimo;
        if (!p.filiais.empty()) {
            QSqlQuery q = executar(db, QStringLiteral("select CNPJ_CPF from FILIAIS where ID_FILIAL = ?"),
                                   {p.filiais.front()});
            if (proximaLinha(q)) cnpjPrimeiro = q.value(0).toString();
        }
        const Responsavel resp = etapa([&] { return LeResponsavel(db, p.responsavel); });
        r.responsavelIncompleto = resp.nome.trimmed().size() < 5;
        escritor.linha(Registro0(sequencia, cnpjPrimeiro, resp, o));
        int indice = 0;
        for (int filial : p.filiais) {
            verificaCancelamento();
            const Estabelecimento e = etapa([&] { return LeEstabelecimento(db, filial); });
            if (progresso) progresso(indice * 100, total, e.razaoSocial);
            escritor.linha(Registro1(++sequencia, e, o));
            ++r.registros1;
            EntreLeituras("2");
            const auto lista = etapa([&] { return LeTrabalhadores(db, filial, o.anoBase); });
            int feitos = 0;
            for (const Trabalhador& t : lista) {
                verificaCancelamento();
                escritor.linha(Registro2(++sequencia, e.cnpj, t));
                ++r.registros2;
                ++feitos;
                if (progresso && (feitos % 50 == 0 || feitos == static_cast<int>(lista.size())))
                    progresso(indice * 100 + feitos * 100 / static_cast<int>(lista.size()), total, e.razaoSocial);
            }
            cnpjUltimo = e.cnpj;
            ++indice;
        }
        escritor.linha(Registro9(++sequencia, cnpjUltimo, r.registros1, r.registros2));
    } catch (const Cancelado&) {
        escritor.cancelar();
        r.situacao = Resultado::Situacao::Cancelado;
        return r;
    } catch (const ErroBanco& e) {
        escritor.cancelar();
        r.mensagem = TextoErroBanco(e);
        return r;
    } catch (const std::exception& e) {
        escritor.cancelar();
        r.mensagem = QString::fromUtf8(e.what());
        return r;
    }
    if (!escritor.concluir()) {
        r.mensagem = escritor.erro();
        return r;
    }
    r.situacao = Resultado::Situacao::Gerado;
    return r;
}

QString MostraResultado(const Resultado& r) {
    MensagensArquivo m;
    m.validador = QStringLiteral("GDRais");
    m.conferencia = QStringLiteral("Após a importação os cadastros e valores deverão ser conferidos no sistema GDRAIS !");
    return MostraResultadoArquivo(r, m);
}

}  // namespace zorv::rais
