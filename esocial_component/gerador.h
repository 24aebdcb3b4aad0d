// XML field writer of the eSocial events and of the batch envelope.
//
// The writer knows no schema: for every element the caller gives its name,
// value, field type, length limits and whether it is required, and the writer
// formats the value, decides whether the element is written, written empty or
// left out, and keeps a warning line (alert) when the value does not fit.
// Alerts are kept in ListaDeAlertas and never shown; the schema validation is
// the check that stops a bad event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "valor.h"

namespace zorv::esocial {

enum TpcnTipoCampo {
    tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe10, tcHor, tcDe6,
    tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBoolStr, tcStrOrig, tcNumStr,
};

struct TGeradorOpcoes {
    char DecimalChar = '.';
    bool SomenteValidar = false;   // check and record alerts only, append nothing
    bool IdentarXML = false;       // one element per line, indented
    int TamanhoIdentacao = 3;
    int NivelIdentacao = 0;
    bool RetirarEspacos = true;    // collapse runs of blanks
    bool RetirarAcentos = true;    // accents mapped, only printable ASCII kept
    bool SuprimirDecimais = false; // whole decimals written as integers
    bool TagVaziaNoFormatoResumido = true;  // required empty element as <tag/>
    std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
    std::string QuebraLinha;
};

// Alert texts.
inline constexpr std::string_view kAlertaNenhumValor = "Nenhum valor informado";
inline constexpr std::string_view kAlertaTamanhoMenor = "Tamanho menor que o mínimo permitido";
inline constexpr std::string_view kAlertaTamanhoMaior = "Tamanho maior que o máximo permitido";
inline constexpr std::string_view kAlertaConteudoInvalido = "Conteúdo inválido";

// The text filter applied to element contents: accents mapped and everything
// outside printable ASCII blanked (with `retirarAcentos`), the five XML
// special characters escaped, runs of blanks collapsed (with
// `retirarEspacos`), line breaks written as ";", ends trimmed. A control
// character other than a line break never survives, with or without
// `retirarAcentos`.
std::string FiltrarTextoXML(std::string_view texto, bool retirarAcentos = true, bool retirarEspacos = true);

class TGerador {
public:
    std::string ArquivoFormatoXML;
    std::vector<std::string> ListaDeAlertas;
    TGeradorOpcoes Opcoes;

    // Opens (TAG) or closes ("/" + name) a group; TAG is written verbatim and
    // may carry attributes or be the XML declaration.
    void wGrupo(std::string_view TAG, std::string_view ID = "", bool Identar = true);

    // Writes one element. `min`/`max` are lengths in characters (for the
    // decimal types: digits, without the separator); `ocorrencias` is 1 for a
    // required element and 0 for an optional one.
    void wCampo(TpcnTipoCampo Tipo, std::string_view ID, std::string_view TAG, int min, int max,
                int ocorrencias, const Valor& valor, std::string_view Descricao = "",
                bool ParseTextoXML = true, std::string_view Atributo = "");

    void wAlerta(std::string_view ID, std::string_view TAG, std::string_view Descricao,
                 std::string_view Alerta);

    // The first value when `condicao` holds, else the second.
    template <class T>
    static T SeSenao(bool condicao, T seVerdadeiro, T seFalso) {
        return condicao ? seVerdadeiro : seFalso;
    }

    // Clears the text, the alerts, the element path and the nesting level.
    void Limpar();

    // The chain of open groups, each as "<" + name + ">" (used in alerts).
    const std::string& CaminhoElementos() const { return caminho_; }

private:
    void anexar(const std::string& texto);

    std::string caminho_;
};

enum class TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

// Time-zone setting of the web services. The text is kept only in manual
// mode; an empty manual text takes the computer's offset from UTC.
class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return modo_; }
    const std::string& TimeZoneStr() const { return texto_; }

    void setModoDeteccao(TTimeZoneModoDeteccao modo);
    // Throws EDFeException with the message of the first failed check and
    // keeps the previous text.
    void setTimeZoneStr(std::string_view texto);

    // The computer's current offset from UTC as "-03:00".
    static std::string FusoDoComputador();

private:
    TTimeZoneModoDeteccao modo_ = TTimeZoneModoDeteccao::tzSistema;
    std::string texto_;
};

}  // namespace zorv::esocial
