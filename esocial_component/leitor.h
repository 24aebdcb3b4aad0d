// Reader of the eSocial answers and of event texts handled again.
//
// The text is parsed once with libxml2; groups are taken out by element name
// on numbered levels (level n is looked for inside the group last taken at
// level n - 1), and fields and attributes are read from the current group.
// Nothing that is missing is an error: a missing group or field reads as an
// empty text, 0 or the zero date. A text that is not well-formed XML (a
// truncated answer, an HTML error page) is: reading it raises EDFeException
// ("Erro ao interpretar o XML: texto mal formado na linha " + line), and the
// level and the group stay empty. Several elements side by side or plain
// text are read as a fragment.
#pragma once

#include <array>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "gerador.h"
#include "valor.h"

namespace zorv::esocial {

namespace leitor_detalhe {
struct Ref;  // a parsed text and the node that stands for a group
}

class TLeitor {
public:
    static constexpr int kNiveis = 11;  // levels 0 to 10

    TLeitor();
    ~TLeitor();
    TLeitor(const TLeitor&) = delete;
    TLeitor& operator=(const TLeitor&) = delete;

    // The whole text to read. Setting it forgets every level and the group.
    const std::string& Arquivo() const { return arquivo_; }
    void setArquivo(std::string texto);
    // Arquivo := the stream's content; true.
    bool CarregarArquivo(std::istream& entrada);

    // The current group: the last group taken out, or a text set directly
    // (raises EDFeException when that text is not well-formed).
    const std::string& Grupo() const { return grupo_; }
    void setGrupo(std::string texto);

    // The group taken last at `nivel` (level 0 is the whole text).
    const std::string& Nivel(int nivel) const;

    // The item-th group named TagInicio (counting from 1, in document order,
    // groups nested in a counted one not counted again) inside level
    // nivel - 1; stored at level `nivel` and as the group. Names are compared
    // with their case. With a TagFim other than TagInicio the group runs from
    // the opening TagInicio to the first closing TagFim after it. Nothing
    // found: the empty text, and the level and the group are emptied.
    // Raises EDFeException when the whole text is not well-formed.
    std::string rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim = "", int item = 1);

    // The first element named TAG (case ignored) in the group, read by type:
    //   tcStr                text content, entities decoded once, trimmed
    //   tcEsp                the element's inner XML as written, trimmed
    //   tcInt                a whole number with its sign (0 when empty)
    //   tcDe2..tcDe10        an exact Decimal, "." or "," as separator (0 when
    //                        empty or not a number)
    //   dates and times      DataHora (zero date when empty); parts that are
    //                        not numbers throw std::invalid_argument
    //   tcBoolStr, tcStrOrig, tcNumStr  throw EDFeException
    // When an element named TAGparada starts before it in the group, the
    // element counts as absent.
    Valor rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada = "");

    // Value of the attribute named by `Atributo` ("Id=" or "Id") in the
    // group: on the first element named `Tag` or after it when `Tag` occurs,
    // else on the first element that carries it. Decoded, trimmed; empty when
    // absent.
    std::string rAtributo(std::string_view Atributo, std::string_view Tag = "");

private:
    using Ref = leitor_detalhe::Ref;

    void limparNiveis();

    std::string arquivo_;
    std::string grupo_;
    std::array<std::string, kNiveis> niveis_;
    std::array<std::shared_ptr<Ref>, kNiveis> refs_;
    std::shared_ptr<Ref> refGrupo_;
};

}  // namespace zorv::esocial
