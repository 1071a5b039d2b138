#pragma once
// The words found so far in a round, shown under the board while it is played: newest first,
// each with its points, wrapped into as many lines as the strip's rectangle holds. Older words
// that no longer fit are summed up as "+N more" so the strip never grows over the buttons.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Label;
}  // namespace wg::ui
class ScoreController;

class FoundWordsStrip : public wg::Component {
public:
    // The wrapping label the words are written into; its rectangle bounds the strip.
    wg::Ref<wg::ui::Label> label;
    // The round whose words are shown, with their points.
    wg::Ref<ScoreController> score;

    // The strip's text for `words` (oldest first) and their points, newest first, leaving out
    // the `hidden` oldest ones.
    static std::string Text(const std::vector<std::string>& words,
                            const std::vector<int32_t>& points, std::size_t hidden);

protected:
    void OnFrame() override;

private:
    void Rebuild(const std::vector<std::string>& words, const std::vector<int32_t>& points);

    std::size_t shown = 0;  // the number of found words the text was built for
};
