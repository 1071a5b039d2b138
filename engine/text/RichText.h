#pragma once
// Rich-text markup as labels read it. Tags, case-insensitive:
//   <uppercase> ... </uppercase>     letters shown in upper case
//   <size=70%> ... </size>           size relative to the label's (also <size=48> in canvas units)
//   <color=#ffcc62> ... </color>     colour as #rgb, #rgba, #rrggbb, #rrggbbaa or a name
//                                    (white, black, red, green, blue, yellow, orange, purple, grey)
// Tags nest; a tag left open lasts to the end of the text; a closing tag with nothing open is
// dropped. Anything between '<' and '>' that is not one of these (an unknown name, a bad value,
// a '<' with no '>') is shown as the plain text it is. Invalid UTF-8 becomes U+FFFD.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace wg {

struct StyledChar {
    char32_t codepoint = 0;
    std::optional<Color> color;         // from a colour tag; otherwise the label's colour applies
    float sizeScale = 1;                // relative to the label's font size
    std::optional<float> absoluteSize;  // from <size=N>, in canvas units; wins over sizeScale
};

struct RichText {
    std::vector<StyledChar> chars;
    // The characters as UTF-8, tags removed and upper case applied.
    std::string VisibleText() const;
};

RichText ParseRichText(std::string_view text, bool markup = true);

// "#ffcc62", "ffcc62", "white": the colour, or nullopt when it is not one.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace wg
