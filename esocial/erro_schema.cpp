#include "erro_schema.h"

#include "banco.h"
#include "excecoes.h"
#include "pendencias_esocial.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace zorv::esocial {

namespace {

QString Aspas(const QString& v) { return QStringLiteral("'") + v + QStringLiteral("'"); }

// Who the refused record is, by the generator's row.
QString Registro(QSqlDatabase db, const QString& tabela, int id) {
    struct Leitura {
        const char* sql;
        const char* texto;  // %1 code, %2 name
    };
    static const QHash<QString, Leitura> leituras{
        {QStringLiteral("FO_EVENTOS"),
         {"select procod, pronom from fo_eventos where id_fo_eventos = ?", "da rubrica %1 - %2"}},
        {QStringLiteral("FO_FUNCIONARIOS"),
         {"select funmat, funnom from fo_funcionarios where id_funcionario = ?", "do funcionário matrícula %1 - %2"}},
        {QStringLiteral("EMPRESAS"), {"select cod_emp, nome from empresas where id_empresa = ?", "da empresa %1 - %2"}},
        {QStringLiteral("FILIAIS"),
         {"select cod_filial, nome_filial from filiais where id_filial = ?", "do estabelecimento %1 - %2"}},
        {QStringLiteral("FO_DEPARTAMENTOS"),
         {"select depcod, depnom from fo_departamentos where id_departamentos = ?", "da obra (departamento) %1 - %2"}},
        {QStringLiteral("FO_LOTACAO_TRIBUTARIA"),
         {"select id_lotacao_tributaria, descricao from fo_lotacao_tributaria where id_lotacao_tributaria = ?",
          "da lotação tributária %1 - %2"}},
        {QStringLiteral("FO_FUNCOES"), {"select carcod, carnom from fo_funcoes where carcod = ?", "do cargo %1 - %2"}},
        {QStringLiteral("FO_HORARIO"),
         {"select id_fo_horario, substring(cast(entrada as varchar(13)) from 1 for 5) || ' às ' || "
          "substring(cast(saida as varchar(13)) from 1 for 5) from fo_horario where id_fo_horario = ?",
          "do horário %1 (%2)"}},
    };
    const auto it = leituras.constFind(tabela.trimmed().toUpper());
    if (it == leituras.constEnd() || id == 0) return {};
    try {
        QSqlQuery q = executar(db, QString::fromLatin1(it->sql), {id});
        if (!q.next()) return {};
        return QString::fromUtf8(it->texto).arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    } catch (const ErroBanco&) {
        return {};
    }
}

QString NomeEvento(const QString& classe) {
    const QString c = classe.trimmed();
    return c.startsWith(QLatin1Char('S')) && !c.startsWith(QStringLiteral("S-")) ? QStringLiteral("S-") + c.mid(1) : c;
}

}  // namespace

ErroSchema LeErroSchema(const QString& mensagem) {
    ErroSchema e;
    static const QRegularExpression elemento(QStringLiteral("Element '(?:\\{[^}]*\\})?([^']+)'\\s*:\\s*(.*)"));
    const QRegularExpressionMatch m = elemento.match(mensagem);
    if (!m.hasMatch()) return e;
    e.lido = true;
    e.elemento = m.captured(1);
    const QString resto = m.captured(2);
    static const QRegularExpression valor(QStringLiteral("[Tt]he value '([^']*)'|^'([^']*)' is not a valid value"));
    if (const QRegularExpressionMatch v = valor.match(resto); v.hasMatch())
        e.valor = v.captured(1).isNull() ? v.captured(2) : v.captured(1);
    static const QRegularExpression esperado(QStringLiteral("Expected is (?:one of )?\\( ?(?:\\{[^}]*\\})?([A-Za-z0-9_]+)"));
    // The length facets say the lengths, not the value ("The value has a
    // length of '12'; this differs from the allowed length of '11'."): the
    // two lengths tell a long value from a short one.
    static const QRegularExpression tamanhos(
        QStringLiteral("has a length of '(\\d+)'; this [a-z ]+ allowed (?:maximum |minimum )?length of '(\\d+)'"));
    if (const QRegularExpressionMatch t = tamanhos.match(resto); t.hasMatch()) {
        e.tamanho = t.captured(1).toInt();
        e.limite = t.captured(2).toInt();
        e.tipo = e.tamanho > e.limite ? ErroSchema::Tipo::Longo : ErroSchema::Tipo::Curto;
    } else if (resto.contains(QStringLiteral("[facet 'maxLength']")) || resto.contains(QStringLiteral("[facet 'length']")) ||
        resto.contains(QStringLiteral("[facet 'totalDigits']"))) {
        e.tipo = e.valor.isEmpty() ? ErroSchema::Tipo::Curto : ErroSchema::Tipo::Longo;
        if (resto.contains(QStringLiteral("[facet 'length']")) && !resto.contains(QStringLiteral("exceeds")))
            e.tipo = ErroSchema::Tipo::Curto;
    } else if (resto.contains(QStringLiteral("[facet 'minLength']"))) {
        e.tipo = ErroSchema::Tipo::Curto;
    } else if (resto.contains(QStringLiteral("Missing child element"))) {
        e.tipo = ErroSchema::Tipo::Falta;
        if (const QRegularExpressionMatch x = esperado.match(resto); x.hasMatch()) e.elemento = x.captured(1);
    } else if (resto.contains(QStringLiteral("This element is not expected"))) {
        e.tipo = ErroSchema::Tipo::NaoEsperado;
    } else if (resto.contains(QStringLiteral("[facet")) || resto.contains(QStringLiteral("is not a valid value"))) {
        e.tipo = ErroSchema::Tipo::ValorRecusado;
    }
    return e;
}

ColunaDoElemento ColunaDe(const QString& elemento) {
    static const QHash<QString, ColunaDoElemento> colunas{
        // Rubrics (S-1010).
        {QStringLiteral("natRubr"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("COD_NAT_RUBRICA")}},
        {QStringLiteral("dscRubr"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("PRONOM")}},
        {QStringLiteral("tpRubr"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("TIPO")}},
        {QStringLiteral("codIncCP"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("PROIAP")}},
        {QStringLiteral("codIncIRRF"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("PROIRF")}},
        {QStringLiteral("codIncFGTS"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("PROFGT")}},
        {QStringLiteral("codIncSIND"), {QStringLiteral("FO_EVENTOS"), QStringLiteral("PROSINDLAB")}},
        // Employer (S-1000) and its contact.
        {QStringLiteral("nmRazao"), {QStringLiteral("EMPRESAS"), QStringLiteral("NOME")}},
        {QStringLiteral("classTrib"), {QStringLiteral("EMPRESAS"), QStringLiteral("ESOCIAL_CLASS_TRIB")}},
        {QStringLiteral("natJurid"), {QStringLiteral("EMPRESAS"), QStringLiteral("COD_NAT_JURIDICA")}},
        {QStringLiteral("nmCtt"), {QStringLiteral("FO_RESP_ARQUIVOS"), QStringLiteral("NOME")}},
        {QStringLiteral("cpfCtt"), {QStringLiteral("FO_RESP_ARQUIVOS"), QStringLiteral("CPF")}},
        {QStringLiteral("foneFixo"), {QStringLiteral("FO_RESP_ARQUIVOS"), QStringLiteral("FONE")}},
        {QStringLiteral("email"), {QStringLiteral("FO_RESP_ARQUIVOS"), QStringLiteral("EMAIL")}},
        // Establishments (S-1005) and tax units (S-1020).
        {QStringLiteral("cnaePrep"), {QStringLiteral("FILIAIS"), QStringLiteral("COD_CNAE")}},
        {QStringLiteral("aliqRat"), {QStringLiteral("FILIAIS"), QStringLiteral("PERC_ACIDENTE_TRABALHO")}},
        {QStringLiteral("fap"), {QStringLiteral("FILIAIS"), QStringLiteral("PERC_FAP")}},
        {QStringLiteral("fpas"), {QStringLiteral("FO_LOTACAO_TRIBUTARIA"), QStringLiteral("COD_FPAS")}},
        {QStringLiteral("codTercs"), {QStringLiteral("FO_LOTACAO_TRIBUTARIA"), QStringLiteral("COD_TERCEIROS")}},
        // Roles (S-1030) and schedules (S-1050).
        {QStringLiteral("nmCargo"), {QStringLiteral("FO_FUNCOES"), QStringLiteral("CARNOM")}},
        {QStringLiteral("codCBO"), {QStringLiteral("FO_FUNCOES"), QStringLiteral("CARCBO")}},
        {QStringLiteral("hrEntr"), {QStringLiteral("FO_HORARIO"), QStringLiteral("ENTRADA")}},
        {QStringLiteral("hrSaida"), {QStringLiteral("FO_HORARIO"), QStringLiteral("SAIDA")}},
        {QStringLiteral("durJornada"), {QStringLiteral("FO_HORARIO"), QStringLiteral("DURACAO")}},
        // Workers.
        {QStringLiteral("cpfTrab"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNCPF")}},
        {QStringLiteral("nisTrab"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNPIS")}},
        {QStringLiteral("nmTrab"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNNOM")}},
        {QStringLiteral("matricula"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNMAT")}},
        {QStringLiteral("sexo"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNSEX")}},
        {QStringLiteral("racaCor"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNCOR")}},
        {QStringLiteral("grauInstr"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNESC")}},
        {QStringLiteral("dtNascto"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNNCT")}},
        {QStringLiteral("nmMae"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNMAE")}},
        {QStringLiteral("nmPai"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNPAI")}},
        {QStringLiteral("dscLograd"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNEND")}},
        {QStringLiteral("nrLograd"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNEND_NUM")}},
        {QStringLiteral("bairro"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNBAI")}},
        {QStringLiteral("cep"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNCEP")}},
        {QStringLiteral("codMunic"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNCMUCOD")}},
        {QStringLiteral("dtAdm"), {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("FUNADM")}},
        {QStringLiteral("nmDep"), {QStringLiteral("FO_FUNCIONARIOS_DEP"), QStringLiteral("FDPNOM")}},
    };
    return colunas.value(elemento);
}

QString MensagemErroSchema(QSqlDatabase db, const QString& classe, const QString& tabela, int idCampo,
                           const QString& mensagem) {
    const ErroSchema e = LeErroSchema(mensagem);
    QString texto = QStringLiteral("O evento ") + NomeEvento(classe);
    if (const QString quem = Registro(db, tabela, idCampo); !quem.isEmpty()) texto += QStringLiteral(" ") + quem;
    texto += QStringLiteral(" foi recusado pela validação do e-Social e não foi enviado");
    if (!e.lido)
        return texto + QStringLiteral(". Confira o cadastro do registro e baixe este evento no gerenciador "
                                      "para gerá-lo de novo.");

    // The field: its name and place in the screens, from the rules.
    QString campo = QStringLiteral("campo \"") + e.elemento + QStringLiteral("\" do evento");
    const ColunaDoElemento c = ColunaDe(e.elemento);
    if (!c.tabela.isEmpty()) {
        try {
            if (const auto r = LeRegraCampo(db, c.tabela, c.coluna); r && !r->nomeUsuario.isEmpty())
                campo = r->nomeUsuario + (r->local.isEmpty() ? QString() : QStringLiteral(" (") + r->local +
                                                                              QStringLiteral(")"));
        } catch (const ErroBanco&) {
        }
    }
    QString problema;
    switch (e.tipo) {
    case ErroSchema::Tipo::ValorRecusado:
        problema = e.valor.isEmpty() ? QStringLiteral("está vazio")
                                     : QStringLiteral("o valor ") + Aspas(e.valor) +
                                           QStringLiteral(" não é aceito pelo e-Social");
        break;
    case ErroSchema::Tipo::Longo:
        problema = e.limite >= 0 ? QStringLiteral("o valor tem %1 caracteres, mais do que os %2 que o e-Social aceita")
                                       .arg(e.tamanho)
                                       .arg(e.limite)
                                 : QStringLiteral("o valor ") + Aspas(e.valor) +
                                       QStringLiteral(" é maior do que o e-Social aceita");
        break;
    case ErroSchema::Tipo::Curto:
        if (e.tamanho > 0)
            problema = QStringLiteral("o valor tem %1 caracteres, menos do que os %2 que o e-Social exige")
                           .arg(e.tamanho)
                           .arg(e.limite);
        else
            problema = e.valor.isEmpty() || e.tamanho == 0 ? QStringLiteral("está vazio")
                                                           : QStringLiteral("o valor ") + Aspas(e.valor) +
                                                                 QStringLiteral(" é menor do que o e-Social exige");
        break;
    case ErroSchema::Tipo::Falta:
        problema = QStringLiteral("não foi preenchido");
        break;
    case ErroSchema::Tipo::NaoEsperado:
        problema = QStringLiteral("não cabe neste evento");
        break;
    case ErroSchema::Tipo::Outro:
        problema = e.valor.isEmpty() ? QStringLiteral("não está no formato do e-Social")
                                     : QStringLiteral("o valor ") + Aspas(e.valor) +
                                           QStringLiteral(" não está no formato do e-Social");
        break;
    }
    return texto + QStringLiteral(": ") + campo + QStringLiteral(" - ") + problema +
           QStringLiteral(". Corrija o cadastro e baixe este evento no gerenciador para gerá-lo de novo.");
}

}  // namespace zorv::esocial
