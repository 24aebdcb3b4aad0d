#include "desenho_relatorio.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace zorv {

namespace {

const QString kConjunto = QStringLiteral("F");

struct CampoTabela {
    const char* nome;
    const char* rotulo;
};
const CampoTabela kCampos[] = {
    {"NOME", "Nome"},
    {"DEPARTAMENTO", "Departamento"},
    {"FUNCAO", "Função"},
    {"SALARIO", "Salário"},
    {"CPF", "CPF"},
    {"PIS", "PIS"},
    {"RG", "RG"},
    {"CARTEIRA_TRABALHO", "Carteira de trabalho"},
    {"SEXO", "Sexo"},
    {"DATA_ADMISSAO", "Admissão"},
    {"DATA_NASCIMENTO", "Nascimento"},
    {"ENDERECO", "Endereço"},
    {"CIDADE", "Cidade"},
    {"ESTADO", "Estado"},
    {"CEP", "CEP"},
    {"BAIRRO", "Bairro"},
    {"NACIONALIDADE", "Nacionalidade"},
    {"ESTADO_CIVIL", "Estado civil"},
    {"INSTRUCAO", "Instrução"},
    {"FORMA_PAGAMENTO", "Forma de pagamento"},
};

QString numero(double v) { return QString::number(v, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$"))); }

QString textoAlinhamento(rel::Alinhamento a) {
    switch (a) {
    case rel::Alinhamento::Centro: return QStringLiteral("centro");
    case rel::Alinhamento::Direita: return QStringLiteral("direita");
    default: return QStringLiteral("esquerda");
    }
}

void texto(QXmlStreamWriter& w, double x, double y, double largura, double altura, const QString& conteudo,
           bool negrito, rel::Alinhamento alinhamento = rel::Alinhamento::Esquerda) {
    w.writeStartElement(QStringLiteral("texto"));
    w.writeAttribute(QStringLiteral("x"), numero(x));
    w.writeAttribute(QStringLiteral("y"), numero(y));
    w.writeAttribute(QStringLiteral("largura"), numero(largura));
    w.writeAttribute(QStringLiteral("altura"), numero(altura));
    if (negrito) w.writeAttribute(QStringLiteral("negrito"), QStringLiteral("true"));
    if (alinhamento != rel::Alinhamento::Esquerda)
        w.writeAttribute(QStringLiteral("alinhamento"), textoAlinhamento(alinhamento));
    w.writeAttribute(QStringLiteral("quebra"), QStringLiteral("false"));
    w.writeCharacters(conteudo);
    w.writeEndElement();
}

void linha(QXmlStreamWriter& w, double y, double largura) {
    w.writeStartElement(QStringLiteral("linha"));
    w.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("y"), numero(y));
    w.writeAttribute(QStringLiteral("largura"), numero(largura));
    w.writeAttribute(QStringLiteral("espessura"), QStringLiteral("0.2"));
    w.writeEndElement();
}

}  // namespace

QStringList DesenhoRelatorio::Campos() {
    QStringList r;
    for (const CampoTabela& c : kCampos) r << QString::fromLatin1(c.nome);
    return r;
}

QString DesenhoRelatorio::Rotulo(const QString& campo) {
    for (const CampoTabela& c : kCampos)
        if (campo.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0) return QString::fromUtf8(c.rotulo);
    return campo;
}

QByteArray DesenhoRelatorio::Modelo() const {
    const QStringList campos = Campos();
    std::vector<ColunaDesenho> cols;
    double total = 0;
    for (const ColunaDesenho& c : colunas)
        if (campos.contains(c.campo) && c.largura > 0) {
            cols.push_back(c);
            total += c.largura;
        }
    const double util = LarguraUtil();
    if (total > util)
        for (ColunaDesenho& c : cols) c.largura = c.largura * util / total;
    const QString grupo = campos.contains(agrupamento) ? agrupamento : QString();

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("relatorio"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("pai"), QStringLiteral("Modelo Zorv.fr3"));
    w.writeAttribute(QStringLiteral("descricao"), QStringLiteral("Relatório do usuário"));

    w.writeStartElement(QStringLiteral("pagina"));
    w.writeAttribute(QStringLiteral("formato"), QStringLiteral("A4"));
    w.writeAttribute(QStringLiteral("orientacao"), paisagem ? QStringLiteral("paisagem") : QStringLiteral("retrato"));
    for (const char* m : {"margemEsquerda", "margemDireita", "margemSuperior", "margemInferior"})
        w.writeAttribute(QString::fromLatin1(m), QStringLiteral("10"));
    w.writeAttribute(QStringLiteral("fonte"), QStringLiteral("Arial"));
    w.writeAttribute(QStringLiteral("tamanhoFonte"), QStringLiteral("9"));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("variaveis"));
    w.writeStartElement(QStringLiteral("variavel"));
    w.writeAttribute(QStringLiteral("nome"), QStringLiteral("Titulo1"));
    w.writeAttribute(QStringLiteral("tipo"), QStringLiteral("texto"));
    w.writeAttribute(QStringLiteral("categoria"), QStringLiteral("Corvanta"));
    w.writeAttribute(QStringLiteral("valor"), titulo);
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("conjuntos"));
    w.writeStartElement(QStringLiteral("consulta"));
    w.writeAttribute(QStringLiteral("nome"), kConjunto);
    w.writeTextElement(QStringLiteral("sql"), QStringLiteral("select * from FO_REL_FUNCIONARIOS order by ") +
                                                  (grupo.isEmpty() ? QString() : grupo + QStringLiteral(", ")) +
                                                  QStringLiteral("NOME"));
    w.writeEndElement();
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("bandas"));
    w.writeStartElement(QStringLiteral("dados"));
    w.writeAttribute(QStringLiteral("conjunto"), kConjunto);
    w.writeAttribute(QStringLiteral("altura"), QStringLiteral("5"));
    w.writeStartElement(QStringLiteral("cabecalho"));
    w.writeAttribute(QStringLiteral("altura"), QStringLiteral("6"));
    w.writeAttribute(QStringLiteral("reimprime"), QStringLiteral("true"));
    double x = 0;
    for (const ColunaDesenho& c : cols) {
        texto(w, x, 0, c.largura - 1, 5, Rotulo(c.campo), true, c.alinhamento);
        x += c.largura;
    }
    linha(w, 5.5, util);
    w.writeEndElement();
    if (!grupo.isEmpty()) {
        w.writeStartElement(QStringLiteral("cabecalhoGrupo"));
        w.writeAttribute(QStringLiteral("condicao"), kConjunto + QLatin1Char('.') + grupo);
        w.writeAttribute(QStringLiteral("altura"), QStringLiteral("7"));
        texto(w, 0, 1, util, 5, Rotulo(grupo) + QStringLiteral(": [") + kConjunto + QLatin1Char('.') + grupo +
                                    QLatin1Char(']'),
              true);
        w.writeEndElement();
    }
    x = 0;
    for (const ColunaDesenho& c : cols) {
        texto(w, x, 0, c.largura - 1, 5, QLatin1Char('[') + kConjunto + QLatin1Char('.') + c.campo + QLatin1Char(']'),
              false, c.alinhamento);
        x += c.largura;
    }
    w.writeEndElement();  // dados
    w.writeEndElement();  // bandas
    w.writeEndElement();  // relatorio
    w.writeEndDocument();
    return xml;
}

std::optional<DesenhoRelatorio> DesenhoRelatorio::DoModelo(const QByteArray& xml) {
    std::unique_ptr<rel::ModeloRelatorio> m;
    try {
        m = rel::CarregaModelo(xml);
    } catch (const rel::ErroModelo&) {
        return std::nullopt;
    }
    if (m->corpo.size() != 1 || m->corpo[0]->tipo != rel::TipoBanda::Dados || m->corpo[0]->conjunto != kConjunto)
        return std::nullopt;
    const rel::Banda& b = *m->corpo[0];
    DesenhoRelatorio d;
    d.paisagem = m->pagina.largura > m->pagina.altura;
    if (const rel::Variavel* v = m->variavel(QStringLiteral("Titulo1"))) d.titulo = v->valor.toString();
    static const QRegularExpression campo(QStringLiteral("^\\[F\\.([A-Z_]+)\\]$"));
    const QStringList campos = Campos();
    for (const rel::Objeto& o : b.objetos) {
        if (o.tipo != rel::TipoObjeto::Texto) continue;
        const auto c = campo.match(o.texto.trimmed());
        if (!c.hasMatch() || !campos.contains(c.captured(1))) return std::nullopt;
        d.colunas.push_back(ColunaDesenho{c.captured(1), o.largura + 1, o.alinhamento.value_or(rel::Alinhamento::Esquerda)});
    }
    if (d.colunas.empty()) return std::nullopt;
    if (!b.grupos.empty()) {
        const QString cond = b.grupos.front()->condicao.trimmed();
        if (!cond.startsWith(kConjunto + QLatin1Char('.'))) return std::nullopt;
        d.agrupamento = cond.mid(2);
    }
    return d;
}

QString FalhaModelo::texto() const {
    return QStringLiteral("Modelo inválido na linha %1: %2").arg(linha).arg(mensagem);
}

std::optional<FalhaModelo> ConfereModelo(const QByteArray& xml) {
    try {
        rel::CarregaModelo(xml);
    } catch (const rel::ErroModelo& e) {
        return FalhaModelo{e.linha(), e.mensagem()};
    }
    return std::nullopt;
}

}  // namespace zorv
