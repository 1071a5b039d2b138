// Fuzzes label text: the markup parser and the text layout (with and without wrapping and
// shrinking) on any bytes. Every laid-out quad must be finite, inside its atlas page, and one
// per visible character at most; the visible text must be valid UTF-8 that parses to itself
// when markup is off.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

void Check(bool ok, const char* what, std::string_view input) {
    if (ok) return;
    std::fprintf(stderr, "rich_text: %s fails for this input (%zu bytes):\n", what, input.size());
    for (unsigned char c : input)
        std::fprintf(stderr, "%02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (wg::Log::SetMinimumLevel(wg::LogLevel::Error), true);
    (void)quiet;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static std::shared_ptr<wg::Font> font = wg::Font::Get("");

    const wg::RichText text = wg::ParseRichText(input);
    const std::string visible = text.VisibleText();
    Check(wg::EncodeUtf8(wg::DecodeUtf8(visible)) == visible, "visible text is UTF-8", input);
    Check(wg::ParseRichText(visible, false).VisibleText() == visible, "plain round trip", input);

    for (int mode = 0; mode < 3; ++mode) {
        wg::TextLayoutSettings settings;
        settings.rect = {-200, -60, 400, 120};
        settings.fontSize = 40;
        settings.wrap = mode >= 1;
        settings.overflow = mode == 2 ? wg::TextOverflow::Shrink : wg::TextOverflow::Overflow;
        const wg::TextLayoutResult r = wg::LayoutText(text, *font, settings);
        Check(r.quads.size() <= text.chars.size(), "one quad per character at most", input);
        for (const wg::GlyphQuad& q : r.quads) {
            Check(std::isfinite(q.bl.x) && std::isfinite(q.tr.y), "finite corners", input);
            Check(q.uvMin.x >= 0 && q.uvMin.y >= 0 && q.uvMax.x <= 1 && q.uvMax.y <= 1,
                  "uvs inside the page", input);
            Check(q.charIndex >= 0 && size_t(q.charIndex) < text.chars.size(), "index", input);
        }
    }
    return 0;
}
