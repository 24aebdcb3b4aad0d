#include "layout_registro.h"

#include "rotinas.h"
#include "texto_ansi.h"

#include <cstdlib>

namespace zorv {

CampoLayout Fixo(int inicio, int largura, const QString& texto) {
    CampoLayout c;
    c.inicio = inicio;
    c.largura = largura;
    c.tipo = CampoLayout::Tipo::Fixo;
    c.texto = texto;
    return c;
}

CampoLayout Brancos(int inicio, int largura) { return Fixo(inicio, largura, QString(largura, QLatin1Char(' '))); }
CampoLayout Zeros(int inicio, int largura) { return Fixo(inicio, largura, QString(largura, QLatin1Char('0'))); }

CampoLayout Campo(int inicio, int largura, const QString& nome, Alinha alinha, QChar preenche) {
    CampoLayout c;
    c.inicio = inicio;
    c.largura = largura;
    c.tipo = CampoLayout::Tipo::Valor;
    c.texto = nome;
    c.alinha = alinha;
    c.preenche = preenche;
    return c;
}

bool LayoutRegistro::temCampo(const QString& nome) const {
    for (const CampoLayout& c : campos)
        if (c.tipo == CampoLayout::Tipo::Valor && c.texto == nome) return true;
    return false;
}

LayoutRegistro NovoLayout(const QString& arquivo, const QString& tipo, int comprimento, std::vector<CampoLayout> campos) {
    LayoutRegistro l;
    l.arquivo = arquivo;
    l.tipo = tipo;
    l.comprimento = comprimento;
    l.campos = std::move(campos);
    return l;
}

QString VerificaCobertura(const LayoutRegistro& l) {
    const QString nome = l.arquivo + QStringLiteral(" registro ") + l.tipo;
    if (l.comprimento <= 0) return nome + QStringLiteral(": comprimento inválido");
    int proxima = 1;
    for (const CampoLayout& c : l.campos) {
        if (c.largura <= 0)
            return nome + QStringLiteral(": campo na posição %1 sem largura").arg(c.inicio);
        if (c.inicio < proxima)
            return nome + QStringLiteral(": posição %1 coberta duas vezes").arg(c.inicio);
        if (c.inicio > proxima)
            return nome + QStringLiteral(": posições %1 a %2 sem campo").arg(proxima).arg(c.inicio - 1);
        if (c.tipo == CampoLayout::Tipo::Fixo && c.texto.size() != c.largura)
            return nome + QStringLiteral(": texto fixo da posição %1 com %2 caracteres em vez de %3")
                              .arg(c.inicio).arg(c.texto.size()).arg(c.largura);
        if (c.tipo == CampoLayout::Tipo::Valor && c.texto.isEmpty())
            return nome + QStringLiteral(": campo da posição %1 sem nome").arg(c.inicio);
        proxima = c.fim() + 1;
    }
    if (proxima != l.comprimento + 1)
        return nome + QStringLiteral(": termina na posição %1 em vez de %2").arg(proxima - 1).arg(l.comprimento);
    return {};
}

ValoresRegistro& ValoresRegistro::define(const QString& nome, const QString& texto) {
    valores_.insert(nome, texto);
    return *this;
}

QString MontaRegistro(const LayoutRegistro& l, const ValoresRegistro& v) {
    for (auto it = v.todos().cbegin(); it != v.todos().cend(); ++it)
        if (!l.temCampo(it.key()))
            throw std::logic_error(QStringLiteral("%1 registro %2 não tem o campo %3")
                                       .arg(l.arquivo, l.tipo, it.key()).toStdString());
    QString linha;
    linha.reserve(l.comprimento);
    for (const CampoLayout& c : l.campos) {
        if (c.tipo == CampoLayout::Tipo::Fixo) {
            linha += TextoWin1252(c.texto);
        } else {
            linha += FormataCampoAnsi(v.valor(c.texto), c.alinha == Alinha::Esquerda, c.largura, c.preenche);
        }
    }
    if (linha.size() != l.comprimento)
        throw std::logic_error(QStringLiteral("%1 registro %2 com %3 caracteres em vez de %4")
                                   .arg(l.arquivo, l.tipo).arg(linha.size()).arg(l.comprimento).toStdString());
    return linha;
}

QString TextoValor(Moeda valor) {
    const int64_t c = std::llabs(valor.centavos(Arredondamento::MeioAcima));
    return QString::number(c);
}

QString TextoData(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString TextoNome(const QString& texto) { return SemAcentos(texto).toUpper().trimmed(); }

QString TextoDigitos(const QString& texto) { return SoNumeros(texto); }

QString TextoEndereco(const QString& rua, const QString& numero, const QString& complemento) {
    QString e = rua.trimmed();
    if (!numero.trimmed().isEmpty()) e += QLatin1Char(' ') + numero.trimmed();
    if (!complemento.trimmed().isEmpty()) e += QLatin1Char(' ') + complemento.trimmed();
    return TextoNome(e);
}

}  // namespace zorv
