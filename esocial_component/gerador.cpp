#include "gerador.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "excecoes.h"
#include "texto.h"

namespace zorv::esocial {
namespace {

using texto::Aparar;
using texto::Caracteres;

// Next code point of a UTF-8 text; an invalid sequence yields -1 and
// consumes one byte.
long proximoCodigo(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) { ++i; return c; }
    int n = 0;
    long cp = 0;
    if ((c & 0xE0) == 0xC0) { n = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { n = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { n = 3; cp = c & 0x07; }
    else { ++i; return -1; }
    if (i + n >= s.size()) { ++i; return -1; }
    for (int k = 1; k <= n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) { ++i; return -1; }
        cp = (cp << 6) | (d & 0x3F);
    }
    static const long minimo[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimo[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return -1; }
    i += n + 1;
    return cp;
}

// Whether a code point exists in the Windows-1252 character set.
bool existeNoWindows1252(long cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
    switch (cp) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
        return true;
    default:
        return false;
    }
}

// Accented Latin-1 letters and signs mapped to ASCII; 0 when not mapped.
char semAcento(long cp) {
    if (cp >= 0xC0 && cp <= 0xC6) return 'A';
    if (cp == 0xC7) return 'C';
    if (cp >= 0xC8 && cp <= 0xCB) return 'E';
    if (cp >= 0xCC && cp <= 0xCF) return 'I';
    if (cp == 0xD0) return 'D';
    if (cp == 0xD1) return 'N';
    if (cp >= 0xD2 && cp <= 0xD6) return 'O';
    if (cp == 0xD7) return 'x';
    if (cp == 0xD8 || cp == 0xF8) return '0';
    if (cp >= 0xD9 && cp <= 0xDC) return 'U';
    if (cp == 0xDD) return 'Y';
    if (cp == 0xDE || cp == 0xFE) return 'b';
    if (cp == 0xDF) return 'B';
    if (cp >= 0xE0 && cp <= 0xE6) return 'a';
    if (cp == 0xE7) return 'c';
    if (cp >= 0xE8 && cp <= 0xEB) return 'e';
    if (cp >= 0xEC && cp <= 0xEF) return 'i';
    if (cp == 0xF0 || (cp >= 0xF2 && cp <= 0xF6)) return 'o';
    if (cp == 0xF1) return 'n';
    if (cp == 0xF7) return '/';
    if (cp >= 0xF9 && cp <= 0xFC) return 'u';
    if (cp == 0xFD || cp == 0xFF) return 'y';
    return 0;
}

bool quebraDeLinha(long c) { return c == '\n' || c == '\r'; }

std::string preencherZeros(std::string s, int min) {
    size_t inicio = (!s.empty() && s[0] == '-') ? 1 : 0;
    const size_t n = Caracteres(s);
    if (min > 0 && n < static_cast<size_t>(min))
        s.insert(inicio, static_cast<size_t>(min) - n, '0');
    return s;
}

std::string quatroDigitos(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04d", v);
    return b;
}

int casasDe(TpcnTipoCampo t) {
    switch (t) {
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe6: return 6;
    case tcDe10: return 10;
    default: return -1;
    }
}

}  // namespace

std::string FiltrarTextoXML(std::string_view entrada, bool retirarAcentos, bool retirarEspacos) {
    // 1. Characters: accents mapped, nothing outside printable ASCII and the
    // line breaks (a lone control character would make the document ill-formed).
    std::string t;
    t.reserve(entrada.size());
    for (size_t i = 0; i < entrada.size();) {
        const size_t inicio = i;
        const long cp = proximoCodigo(entrada, i);
        if (retirarAcentos) {
            char c;
            if (cp < 0 || !existeNoWindows1252(cp)) c = '?';
            else if (cp < 0x80) c = static_cast<char>(cp);
            else c = semAcento(cp);
            if (!(quebraDeLinha(c) || (c >= 0x20 && c <= 0x7E))) c = ' ';
            t.push_back(c);
        } else if (cp < 0) {
            t.push_back('?');
        } else if ((cp < 0x20 && !quebraDeLinha(cp)) || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) {
            t.push_back(' ');
        } else {
            t.append(entrada.substr(inicio, i - inicio));
        }
    }
    // 2. XML special characters.
    std::string e;
    e.reserve(t.size() + 16);
    for (char c : t) {
        switch (c) {
        case '&': e += "&amp;"; break;
        case '<': e += "&lt;"; break;
        case '>': e += "&gt;"; break;
        case '"': e += "&quot;"; break;
        case '\'': e += "&#39;"; break;
        default: e.push_back(c);
        }
    }
    // 3. Runs of blanks.
    if (retirarEspacos) {
        std::string c;
        c.reserve(e.size());
        for (char ch : e)
            if (!(ch == ' ' && !c.empty() && c.back() == ' ')) c.push_back(ch);
        e.swap(c);
    }
    // 4. Line breaks as ";".
    if (!Aparar(e).empty()) {
        std::string l;
        l.reserve(e.size());
        for (size_t i = 0; i < e.size(); ++i) {
            if (e[i] == '\r') {
                if (i + 1 < e.size() && e[i + 1] == '\n') ++i;
                l.push_back(';');
            } else if (e[i] == '\n') {
                l.push_back(';');
            } else {
                l.push_back(e[i]);
            }
        }
        e.swap(l);
    }
    // 5. Ends.
    return std::string(Aparar(e));
}

void TGerador::Limpar() {
    ArquivoFormatoXML.clear();
    ListaDeAlertas.clear();
    caminho_.clear();
    Opcoes.NivelIdentacao = 0;
}

void TGerador::anexar(const std::string& texto) {
    if (Opcoes.SomenteValidar) return;
    if (Opcoes.IdentarXML) {
        ArquivoFormatoXML.append(static_cast<size_t>(std::max(0, Opcoes.NivelIdentacao * Opcoes.TamanhoIdentacao)), ' ');
        ArquivoFormatoXML += texto;
        ArquivoFormatoXML += "\r\n";
    } else {
        ArquivoFormatoXML += texto;
    }
}

void TGerador::wGrupo(std::string_view TAG, std::string_view /*ID*/, bool Identar) {
    const bool fechamento = !TAG.empty() && TAG.front() == '/';
    if (fechamento) {
        const std::string nome(TAG.substr(1));
        const std::string marca = "<" + nome + ">";
        if (auto p = caminho_.find(marca); p != std::string::npos) caminho_.erase(p, marca.size());
        if (nome.rfind("det", 0) == 0) {
            if (auto p = caminho_.find("<det"); p != std::string::npos) caminho_.resize(p);
        }
        if (Identar && Opcoes.NivelIdentacao > 0) --Opcoes.NivelIdentacao;
    } else {
        caminho_ += "<" + std::string(TAG) + ">";
    }
    anexar("<" + std::string(TAG) + ">");
    if (Identar && !fechamento) ++Opcoes.NivelIdentacao;
}

void TGerador::wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao,
                       std::string_view Alerta) {
    if (Aparar(Alerta).empty()) return;
    struct Troca { std::string_view marca; std::string_view valor; };
    const Troca trocas[] = {
        {"%TAGNIVEL%", caminho_}, {"%TAG%", TAG}, {"%ID%", ID},
        {"%MSG%", Alerta}, {"%DESCRICAO%", Aparar(Descricao)},
    };
    // One pass over the pattern, so that a replaced text is never read again.
    const std::string& f = Opcoes.FormatoAlerta;
    std::string linha;
    for (size_t i = 0; i < f.size();) {
        bool trocou = false;
        if (f[i] == '%') {
            for (const Troca& t : trocas) {
                if (f.compare(i, t.marca.size(), t.marca) == 0) {
                    linha += t.valor;
                    i += t.marca.size();
                    trocou = true;
                    break;
                }
            }
        }
        if (!trocou) linha.push_back(f[i++]);
    }
    ListaDeAlertas.push_back(std::move(linha));
}

void TGerador::wCampo(TpcnTipoCampo Tipo, std::string_view IDBruto, std::string_view TAGBruta, int min,
                      int max, int ocorrencias, const Valor& valor, std::string_view Descricao,
                      bool ParseTextoXML, std::string_view AtributoBruto) {
    const std::string_view ID = Aparar(IDBruto);
    const std::string_view TAG = Aparar(TAGBruta);
    const std::string_view Atributo = Aparar(AtributoBruto);
    const bool obrigatorio = ocorrencias >= 1;

    std::string conteudo;
    bool vazio = false;
    std::string alerta;

    switch (Tipo) {
    case tcStr:
        conteudo = std::string(Aparar(valor.texto()));
        vazio = conteudo.empty();
        break;
    case tcStrOrig:
        conteudo = valor.texto();
        vazio = conteudo.empty();
        break;
    case tcNumStr:
        conteudo = std::string(Aparar(valor.texto()));
        vazio = conteudo.empty();
        conteudo = preencherZeros(conteudo, min);
        break;
    case tcEsp:
        conteudo = std::string(Aparar(valor.texto()));
        if (!texto::SoDigitos(conteudo)) alerta = kAlertaConteudoInvalido;
        vazio = valor.texto().empty();
        break;
    case tcInt: {
        auto n = valor.numero();
        NumeroDecimal inteiro = n ? n->arredondado(0) : NumeroDecimal{};
        conteudo = preencherZeros(inteiro.texto(), min);
        vazio = inteiro.zero() && !obrigatorio;
        break;
    }
    case tcDat:
    case tcDatCFe:
    case tcDatVcto:
    case tcDatHor: {
        const DataHora d = valor.dataHora();
        vazio = d.dataZero();
        if (!vazio) {
            const std::string a = quatroDigitos(d.ano), m = texto::DoisDigitos(d.mes), di = texto::DoisDigitos(d.dia);
            if (Tipo == tcDat) conteudo = a + "-" + m + "-" + di;
            else if (Tipo == tcDatCFe) conteudo = a + m + di;
            else if (Tipo == tcDatVcto) conteudo = di + "/" + m + "/" + a;
            else
                conteudo = a + "-" + m + "-" + di + "T" + texto::DoisDigitos(d.hora) + ":" + texto::DoisDigitos(d.minuto) +
                           ":" + texto::DoisDigitos(d.segundo);
        }
        break;
    }
    case tcHor:
    case tcHorCFe: {
        const DataHora d = valor.dataHora();
        vazio = d.horaZero();
        const std::string sep = Tipo == tcHor ? ":" : "";
        conteudo = texto::DoisDigitos(d.hora) + sep + texto::DoisDigitos(d.minuto) + sep + texto::DoisDigitos(d.segundo);
        break;
    }
    case tcDe2:
    case tcDe3:
    case tcDe4:
    case tcDe6:
    case tcDe10: {
        const int casas = casasDe(Tipo);
        auto n = valor.numero();
        bool zero = true;
        if (!n) {
            conteudo = std::string("0") + Opcoes.DecimalChar + "00";
        } else {
            NumeroDecimal r = n->arredondado(casas);
            zero = r.zero();
            if (Opcoes.SuprimirDecimais && r.fracao.find_first_not_of('0') == std::string::npos)
                r.fracao.clear();
            conteudo = r.texto(Opcoes.DecimalChar);
        }
        if (!Opcoes.SuprimirDecimais) {
            ++min;
            ++max;
        }
        conteudo = preencherZeros(conteudo, min);
        vazio = zero && !obrigatorio;
        break;
    }
    case tcBoolStr: {
        bool b = false;
        if (auto p = std::get_if<bool>(&valor.conteudo())) b = *p;
        else if (auto s = std::get_if<std::string>(&valor.conteudo()))
            b = texto::IguaisSemCaixa(Aparar(*s), "true") || Aparar(*s) == "1";
        else b = valor.inteiro() != 0;
        conteudo = b ? "true" : "false";
        break;
    }
    case tcDatHorCFe:
        break;
    }

    const size_t tamanho = Caracteres(conteudo);
    if (obrigatorio && vazio && min > 0)
        alerta = kAlertaNenhumValor;
    else if (min > 0 && tamanho < static_cast<size_t>(min) && tamanho > 1)
        alerta = kAlertaTamanhoMenor;
    if (max >= 0 && tamanho > static_cast<size_t>(max)) alerta = kAlertaTamanhoMaior;
    if (!alerta.empty() && alerta != kAlertaNenhumValor) {
        const std::string comoTexto = valor.texto();
        if (!comoTexto.empty()) alerta += " [" + comoTexto + "]";
    }
    if (!alerta.empty()) wAlerta(ID, TAG, Descricao, alerta);

    if (Opcoes.SomenteValidar) return;
    const std::string abertura = "<" + std::string(TAG) + (Atributo.empty() ? "" : " " + std::string(Atributo));
    if (obrigatorio && vazio) {
        if (Opcoes.TagVaziaNoFormatoResumido) anexar(abertura + "/>");
        else anexar(abertura + "></" + std::string(TAG) + ">");
    } else if (obrigatorio || !vazio) {
        const std::string corpo = ParseTextoXML
                                      ? FiltrarTextoXML(conteudo, Opcoes.RetirarAcentos, Opcoes.RetirarEspacos)
                                      : conteudo;
        anexar(abertura + ">" + corpo + "</" + std::string(TAG) + ">");
    }
}

void TTimeZoneConf::setModoDeteccao(TTimeZoneModoDeteccao modo) {
    modo_ = modo;
    if (modo_ != TTimeZoneModoDeteccao::tzManual) texto_.clear();
    else if (texto_.empty()) texto_ = FusoDoComputador();
}

void TTimeZoneConf::setTimeZoneStr(std::string_view novo) {
    if (modo_ != TTimeZoneModoDeteccao::tzManual) {
        texto_.clear();
        return;
    }
    const std::string t(novo);
    if (t.empty()) {
        texto_ = FusoDoComputador();
        return;
    }
    if (Caracteres(t) != 6 || t.size() != 6) throw EDFeException("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    if (t[0] != '+' && t[0] != '-') throw EDFeException("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    if (t[3] != ':') throw EDFeException("Quarto caractere deve ser \":\". Ex: -03:00");
    const bool horaDigitos = texto::SoDigitos(t.substr(1, 2));
    const int hora = horaDigitos ? (t[0] == '-' ? -1 : 1) * std::stoi(t.substr(1, 2)) : 99;
    if (!horaDigitos || hora < -11 || hora > 14)
        throw EDFeException("Hora deve estar entre -11 a +14. Ex: -03:00");
    const bool minutoDigitos = texto::SoDigitos(t.substr(4, 2));
    const int minuto = minutoDigitos ? std::stoi(t.substr(4, 2)) : 99;
    if (!minutoDigitos || minuto > 59) throw EDFeException("Minuto deve estar entre 0 a 59. Ex: -03:00");
    texto_ = t;
}

std::string TTimeZoneConf::FusoDoComputador() {
    const std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    long segundos = local.tm_gmtoff;
    const char sinal = segundos < 0 ? '-' : '+';
    if (segundos < 0) segundos = -segundos;
    return std::string(1, sinal) + texto::DoisDigitos(int(segundos / 3600)) + ":" + texto::DoisDigitos(int(segundos % 3600 / 60));
}

}  // namespace zorv::esocial
