#include "caged.h"

#include "banco.h"
#include "caged_layouts.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "leitura_arquivo.h"
#include "mensagens.h"
#include "rotinas.h"
#include "texto_ansi.h"

#include <QSqlQuery>

namespace zorv::caged {

namespace {

QString s(const char* t) { return QString::fromLatin1(t); }
QString n(qint64 v) { return QString::number(v); }

// Parts joined by one blank, the empty ones left out.
QString junta(const QStringList& partes) {
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty()) cheias << p.trimmed();
    return cheias.join(QLatin1Char(' '));
}

class Colunas : public ColunasResultado {
public:
    using ColunasResultado::ColunasResultado;
    QString texto(const char* nome) { return campo(nome).toString().trimmed(); }
    int inteiro(const char* nome) { return campo(nome).toString().trimmed().toInt(); }
};

}  // namespace

QString NomeArquivo(int ano, int mes) {
    return QStringLiteral("CGED%1.M%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

QString TipoInscricao(const QString& inscricao) { return SoNumeros(inscricao).size() == 12 ? s("2") : s("1"); }

QString RegistroA(int sequencia, const Contador& c, const Opcoes& o, int registrosB, int registrosC) {
    const QString fone = SoNumeros(c.fone);
    ValoresRegistro v;
    v.define(s("MES"), n(o.mes))
        .define(s("ANO"), n(o.ano))
        .define(s("ALTERACAO"), n(o.alteracao))
        .define(s("SEQUENCIA"), n(sequencia))
        .define(s("TIPO_INSC"), TipoInscricao(c.docEscritorio))
        .define(s("DOC_ESCRITORIO"), SoNumeros(c.docEscritorio))
        .define(s("NOME_ESCRITORIO"), TextoNome(c.nomeEscritorio))
        .define(s("ENDERECO"), TextoNome(junta({c.endereco, c.numero, c.complemento, c.bairro})))
        .define(s("CEP"), SoNumeros(c.cep))
        .define(s("ESTADO"), c.estado)
        .define(s("DDD"), fone.left(2))
        .define(s("TELEFONE"), fone.mid(2, 8))
        .define(s("TOTAL_B"), n(registrosB))
        .define(s("TOTAL_C"), n(registrosC));
    return MontaRegistro(LayoutA(), v);
}

QString RegistroB(int sequencia, const Estabelecimento& e, const Opcoes& o) {
    ValoresRegistro v;
    v.define(s("TIPO_INSC"), TipoInscricao(e.cnpj))
        .define(s("CNPJ"), SoNumeros(e.cnpj))
        .define(s("SEQUENCIA"), n(sequencia))
        .define(s("PRIMEIRA_DECLARACAO"), o.primeiraDeclaracao ? s("1") : s("2"))
        .define(s("ALTERACAO"), n(o.alteracao))
        .define(s("CEP"), SoNumeros(e.cep))
        .define(s("NOME"), TextoNome(e.nome))
        .define(s("ENDERECO"), TextoEndereco(e.endereco, e.numero, e.complemento))
        .define(s("BAIRRO"), TextoNome(e.bairro))
        .define(s("ESTADO"), e.estado)
        .define(s("PRIMEIRODIA"), n(e.primeiroDia))
        .define(s("PORTE"), e.porte.trimmed())
        .define(s("CNF"), e.cnf.trimmed())
        .define(s("FONE"), SoNumeros(e.fone))
        .define(s("EMAIL"), SemAcentos(e.email).trimmed());
    return MontaRegistro(LayoutB(), v);
}

QString RegistroC(int sequencia, const Movimento& m) {
    // The schooling is numeric: two digits, zero-filled ("5" is written "05").
    ValoresRegistro v;
    v.define(s("TIPO_INSC"), TipoInscricao(m.cnpj))
        .define(s("CNPJ"), SoNumeros(m.cnpj))
        .define(s("SEQUENCIA"), n(sequencia))
        // The digits: a PIS kept with its mask would otherwise be cut.
        .define(s("PIS"), SoNumeros(m.pis))
        .define(s("SEXO"), n(m.sexo))
        .define(s("DTNASC"), TextoData(m.nascimento))
        .define(s("GRAUINST"), SoNumeros(m.grauInstrucao))
        .define(s("SALARIO"), TextoValor(m.salario))
        .define(s("HRSSEM"), n(m.horasSemanais.centavos(Arredondamento::Truncar) / 100))
        .define(s("DTADM"), TextoData(m.admissao))
        .define(s("TIPOMOTIVO"), m.tipoMotivo)
        .define(s("DIADESLIGA"), m.diaDesligamento != 0 ? n(m.diaDesligamento) : QString())
        .define(s("NOME"), TextoNome(m.nome))
        .define(s("CARTTRAB"), SoNumeros(m.cartTrab))
        .define(s("CARTSER"), SoNumeros(m.cartSerie))
        .define(s("COR"), m.cor.trimmed())
        .define(s("DEFICIENTE"), n(m.deficiente))
        .define(s("CBO"), m.cbo.trimmed())
        .define(s("ESTADO"), m.estado)
        .define(s("DEFICTIPO"), m.deficienciaTipo.trimmed())
        .define(s("CPF"), SoNumeros(m.cpf))
        .define(s("CEP"), SoNumeros(m.cep))
        .define(s("EXAME_NUMERO"), m.exameNumero.trimmed())
        .define(s("EXAME_DATA"), TextoData(m.exameData))
        .define(s("EXAME_CNPJ"), SoNumeros(m.exameCnpj))
        .define(s("EXAME_UF"), m.exameUf.trimmed())
        .define(s("EXAME_CRM"), m.exameCrm.trimmed());
    return MontaRegistro(LayoutC(), v);
}

QString RegistroZ(const Contador& c) {
    ValoresRegistro v;
    v.define(s("NOME"), TextoNome(c.nome))
        .define(s("EMAIL"), c.email.trimmed().toUpper())
        .define(s("CPF"), SoNumeros(c.cpf));
    return MontaRegistro(LayoutZ(), v);
}

void NumeraLinhas(QStringList& linhas) {
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].startsWith(QLatin1Char('Z'))) continue;
        linhas[i].replace(16, 5, QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
    }
}

// ---- Readers --------------------------------------------------------------

Contador LeContador(QSqlDatabase db, int contador) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_CAGED_A(?)"), {contador});
    Colunas c(q);
    Contador r;
    if (!proximaLinha(q)) return r;
    r.cpf = c.texto("CPF");
    r.nome = c.texto("NOME");
    r.endereco = c.texto("ENDERECO");
    r.numero = c.texto("NUMERO");
    r.complemento = c.texto("COMPLEMENTO");
    r.bairro = c.texto("BAIRRO");
    r.cep = c.texto("CEP");
    r.estado = c.texto("ESTADO");
    r.fone = c.texto("FONE");
    r.email = c.texto("EMAIL");
    r.docEscritorio = c.texto("DOC_ESCRITORIO");
    r.nomeEscritorio = c.texto("NOME_ESCRITORIO");
    return r;
}

Estabelecimento LeEstabelecimento(QSqlDatabase db, int filial, int ano, int mes) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_CAGED_B(?, ?, ?)"), {filial, ano, mes});
    Colunas c(q);
    Estabelecimento e;
    if (!proximaLinha(q)) throw ErroBanco(QStringLiteral("Estabelecimento %1 não encontrado.").arg(filial));
    e.cnpj = c.texto("CNPJ");
    e.nome = c.texto("NOME");
    e.endereco = c.texto("ENDERECO");
    e.numero = c.texto("NUMERO");
    e.complemento = c.texto("COMPLEMENTO");
    e.bairro = c.texto("BAIRRO");
    e.cep = c.texto("CEP");
    e.estado = c.texto("ESTADO");
    e.fone = c.texto("FONE");
    e.email = c.texto("EMAIL");
    e.cnf = c.texto("CNF");
    e.porte = c.texto("PORTE");
    e.primeiroDia = c.inteiro("PRIMEIRODIA");
    return e;
}

std::vector<Movimento> LeMovimentos(QSqlDatabase db, int filial, int ano, int mes) {
    QSqlQuery q = executar(db, QStringLiteral("select * from FO_SP_CAGED_C(?, ?, ?)"), {filial, ano, mes});
    Colunas c(q);
    std::vector<Movimento> lista;
    while (proximaLinha(q)) {
        Movimento m;
        m.cnpj = c.texto("CNPJ");
        m.pis = c.texto("PIS");
        m.nascimento = c.data("DTNASC");
        m.grauInstrucao = c.texto("GRAUINST");
        m.admissao = c.data("DTADM");
        m.nome = c.texto("NOME");
        m.cartTrab = c.texto("CARTTRAB");
        m.cartSerie = c.texto("CARTSER");
        m.cor = c.texto("COR");
        m.deficienciaTipo = c.texto("DEFICTIPO");
        m.estado = c.texto("ESTADO");
        m.cpf = c.texto("CPF");
        m.cep = c.texto("CEP");
        m.sexo = c.inteiro("SEXO");
        m.deficiente = c.inteiro("DEFICIENTE");
        m.salario = c.moeda("VLRSALARIO");
        m.horasSemanais = c.moeda("HRSSEM");
        m.cbo = c.texto("CBO");
        m.tipoMotivo = c.campo("TIPOMOTIVO").toString();
        m.diaDesligamento = c.inteiro("DIADESLIGA");
        m.exameNumero = c.texto("EXAME_NUMERO");
        m.exameData = c.data("EXAME_DATA");
        m.exameCnpj = c.texto("EXAME_CNPJ");
        m.exameUf = c.texto("EXAME_UF");
        m.exameCrm = c.texto("EXAME_CRM");
        lista.push_back(std::move(m));
    }
    return lista;
}

// ---- The run ------------------------------------------------------------------

namespace {

struct Cancelado {};

// A builder's failure, named by its record type.
template <class F>
auto registro(const char* tipo, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const ErroBanco& e) {
        throw ErroRegistro(QString::fromLatin1(tipo), TextoErroBanco(e));
    } catch (const ErroRegistro&) {
        throw;
    } catch (const std::exception& e) {
        throw ErroRegistro(QString::fromLatin1(tipo), QString::fromUtf8(e.what()));
    }
}

}  // namespace

Resultado GeraArquivo(QSqlDatabase db, const Pedido& p, const Progresso& progresso, const std::atomic<bool>* cancelar) {
    Resultado r;
    r.caminho = p.caminho;
    if (p.filiais.empty()) {
        r.situacao = Resultado::Situacao::SemSelecao;
        return r;
    }
    const int total = static_cast<int>(p.filiais.size());
    QStringList linhas;
    try {
        // Every record from one snapshot, while other desktops save.
        TransacaoLeitura transacao(db);
        const Contador contador = registro("A", [&] { return LeContador(db, p.contador); });
        // Records A and Z declare the accountant: a file without one is
        // refused by the ministry's program.
        if (contador.nome.trimmed().isEmpty()) {
            r.situacao = Resultado::Situacao::SemContador;
            return r;
        }
        linhas << QString();  // record A, once the totals are known
        int indice = 0;
        for (int filial : p.filiais) {
            if (cancelar && cancelar->load()) throw Cancelado{};
            const auto movimentos =
                registro("C", [&] { return LeMovimentos(db, filial, p.opcoes.ano, p.opcoes.mes); });
            if (!movimentos.empty()) {
                EntreLeituras("B");
                const Estabelecimento e =
                    registro("B", [&] { return LeEstabelecimento(db, filial, p.opcoes.ano, p.opcoes.mes); });
                if (progresso) progresso(indice, total, e.nome);
                linhas << registro("B", [&] { return RegistroB(0, e, p.opcoes); });
                ++r.registrosB;
                for (const Movimento& m : movimentos) {
                    linhas << registro("C", [&] { return RegistroC(0, m); });
                    ++r.registrosC;
                }
            }
            ++indice;
            if (progresso) progresso(indice, total, {});
        }
        linhas[0] = registro("A", [&] { return RegistroA(0, contador, p.opcoes, r.registrosB, r.registrosC); });
        linhas << registro("Z", [&] { return RegistroZ(contador); });
        NumeraLinhas(linhas);
    } catch (const Cancelado&) {
        r.situacao = Resultado::Situacao::Cancelado;
        return r;
    } catch (const ErroRegistro& e) {
        r.tipoRegistro = e.tipo();
        r.mensagem = e.mensagem();
        return r;
    }

    EscritorAnsi escritor;
    if (!escritor.abrir(p.caminho)) {
        r.mensagem = escritor.erro();
        return r;
    }
    for (const QString& l : linhas) escritor.linha(l);
    if (cancelar && cancelar->load()) {
        escritor.cancelar();
        r.situacao = Resultado::Situacao::Cancelado;
        return r;
    }
    if (!escritor.concluir()) {
        r.mensagem = escritor.erro();
        return r;
    }
    r.situacao = Resultado::Situacao::Gerado;
    return r;
}

QString MostraResultado(const Resultado& r) { return MostraResultadoArquivo(r, {}); }

}  // namespace zorv::caged
