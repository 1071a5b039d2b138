/*
 * Builds the words that describe a control to the player. ControlName looks for a slider first,
 * then for a button with a spokenName, and otherwise uses the label texts found by TextsUnder,
 * with the object's name as the last resort.
 */
#include "engine/ui/ControlName.h"

#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace wg::ui {
namespace {

// Whole numbers, within 0.01, lose their decimals; others keep one: 2.996 gives "3" and 2.54 gives
// "2.5".
std::string Number(float value) {
    const float rounded = std::round(value);
    if (std::fabs(value - rounded) < 0.01f) return std::to_string(static_cast<int>(rounded));
    std::string text = std::to_string(std::round(value * 10) / 10);
    return text.substr(0, text.find('.') + 2);
}

}  // namespace

// Each capital starts a word, so a run of them is spelled out: "FAQPage" becomes "f a q page". The
// casts matter because the cctype functions are undefined for negative char values.
std::string ObjectNameInWords(const std::string& name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        if (upper && i > 0 && !words.empty() && words.back() != ' ') words += ' ';
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

std::string TextsUnder(const GameObject& root) {
    std::string texts;
    for (const Label* label : root.GetComponentsInChildren<Label>()) {
        const std::string text = label->VisibleText();
        // Skipping empty labels avoids stray separators.
        if (text.empty()) continue;
        if (!texts.empty()) texts += ". ";
        texts += text;
    }
    return texts;
}

std::string ControlName(const Component& control) {
    const GameObject& object = control.GetGameObject();
    if (const auto* slider = dynamic_cast<const Slider*>(&control)) {
        // The slider's row names it (its caption); else its own object does.
        const GameObject* row = object.Parent();
        std::string name = row ? TextsUnder(*row) : std::string();
        // Without a caption, an object named "SoundSlider" at 3 of 5 reads "sound slider, 3 of 5".
        if (name.empty()) name = ObjectNameInWords(object.Name());
        return name + ", " + Number(slider->Value()) + " of " + Number(slider->maxValue);
    }
    if (const auto* button = dynamic_cast<const Button*>(&control))
        if (!button->spokenName.empty()) return button->spokenName;
    std::string shown = TextsUnder(object);
    return shown.empty() ? ObjectNameInWords(object.Name()) : shown;
}

}  // namespace wg::ui
