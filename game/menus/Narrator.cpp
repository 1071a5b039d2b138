/*
 * Speaks by comparing the game's state each frame with what was last said and voicing the
 * differences. OnFrame first follows the setting, then hooks up the round's signals, then checks
 * the front layer, the focus and the round in that order, so a round line has the last word in a
 * shared frame. Scored words and refusals arrive through the subscriptions, outside that polling.
 */
#include "game/menus/Narrator.h"

#include <array>
#include <cctype>

#include "engine/core/Current.h"
#include "engine/speech/SpeechSystem.h"
#include "engine/ui/ControlName.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyLayer.h"
#include "game/core/PlayerSettings.h"
#include "game/core/StaticData.h"
#include "game/round/HUDController.h"
#include "game/round/ScoreController.h"
#include "game/round/ScoreRules.h"
#include "game/round/Tile.h"
#include "game/round/TileController.h"

namespace {

// Seconds left at which the player hears the time, largest first.
constexpr std::array<int, 3> kTimeWarnings{30, 10, 5};

void Say(const std::string& text) {
    wg::SpeechSystem::Current().Say(text);
}

}  // namespace

std::string Narrator::Spelled(const std::string& word) {
    std::string spelled;
    // Spaces are dropped and the separator goes before each letter but the first: "ga r" gives "G,
    // A, R".
    for (char c : word) {
        if (c == ' ') continue;
        if (!spelled.empty()) spelled += ", ";
        spelled += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return spelled;
}

void Narrator::OnFrame() {
    // The stored revision starts at all ones, so the first frame reads the setting; later frames
    // read it again when the revision moves.
    if (settingsRevision_ != PlayerSettings::Revision()) {
        settingsRevision_ = PlayerSettings::Revision();
        const bool was = on_;
        on_ = PlayerSettings::SpokenMode();
        if (on_ && !was) Say("Spoken mode on");
        if (!on_ && was) {
            wg::SpeechSystem::Current().Silence();
            // Forgetting the score controller makes ListenToRound subscribe again when the mode
            // returns; otherwise it would take the round as already heard.
            heard_.Reset();
            scored_.Reset();
            refused_.Reset();
        }
    }
    if (!on_) return;
    ListenToRound();
    // The front first, then the focus: a control focused inside a popup that has just come up
    // is said after the popup's text would have been, and cuts it short only when it moved.
    WatchFront();
    WatchFocus();
    WatchRound();
}

void Narrator::WatchFocus() {
    wg::ui::EventSystem* events = wg::ui::EventSystem::Current();
    wg::Component* focused = events ? events->Focus().Focused() : nullptr;
    // Losing focus is stored silently, so coming back to the same control names it again.
    if (focused == focused_.Get()) return;
    focused_ = focused;
    if (focused) Say(wg::ui::ControlName(*focused));
}

void Narrator::WatchFront() {
    wg::ui::KeyLayer* front = wg::ui::KeyLayer::Front();
    if (front == front_.Get()) return;
    front_ = front;
    if (front) Say(wg::ui::TextsUnder(front->GetGameObject()));
}

void Narrator::ListenToRound() {
    ScoreController* score = wg::Current<ScoreController>::Get();
    TileController* board = wg::Current<TileController>::Get();
    // A changed controller, or none, drops the old subscriptions before new ones are made, so no
    // word is spoken twice.
    if (score == heard_.Get()) return;
    heard_ = score;
    scored_.Reset();
    refused_.Reset();
    if (!score || !board) return;
    scored_ = score->wordScored.Subscribe([](const std::string& word, int32_t points) {
        Say(word + ", " + std::to_string(points) + (points == 1 ? " point" : " points"));
    });
    refused_ = board->messages.Subscribe([](const std::string& reason) { Say(reason); });
}

void Narrator::WatchRound() {
    const TileController* board = wg::Current<TileController>::Get();
    if (!board || !board->HasBoard()) {
        // Forgetting the word lets the next board be announced even if it deals the same one.
        startWord_.clear();
        return;
    }
    // A changed start word marks a new round and resets the row, the warnings and the end notice
    // together.
    if (board->SelectedWord() != startWord_) {
        startWord_ = board->SelectedWord();
        row_.clear();
        nextWarning_ = 0;
        endSaid_ = false;
        std::string letters;
        for (const auto& tile : board->StartTiles())
            if (tile) letters += static_cast<char>(tile->Letter());
        Say("New round. Letters: " + Spelled(letters));
        return;
    }
    std::string row;
    // Blank slots are skipped, so G, blank, R reads "G, R". An emptied row is remembered without
    // speech, so building the same row again is heard.
    for (const auto& slot : board->EndTiles())
        if (slot && slot->Letter() != u' ') row += static_cast<char>(slot->Letter());
    if (row != row_) {
        row_ = row;
        if (!row.empty()) Say(Spelled(row));
    }
    const ScoreController* score = wg::Current<ScoreController>::Get();
    if (score && ScoreRules::SettingsFor(score->Type()).hasClock && !StaticData::IS_PAUSED) {
        const float left = score->GameTimeRemaining();
        // Passes every mark already reached, speaking one only within its first second. At 29.6
        // left, 30 is said; a round starting at 8 passes 30 and 10 silently and waits for 5.
        while (nextWarning_ < static_cast<int>(kTimeWarnings.size()) &&
               left <= static_cast<float>(kTimeWarnings[static_cast<std::size_t>(nextWarning_)])) {
            const int at = kTimeWarnings[static_cast<std::size_t>(nextWarning_++)];
            // A round that starts below a mark (Rapid Fire's short clock) is not warned of it.
            if (left > static_cast<float>(at) - 1) Say(std::to_string(at) + " seconds left");
        }
    }
    const HUDController* hud = wg::Current<HUDController>::Get();
    // The panel stays open over many frames; endSaid_ keeps the figures to one reading until a new
    // round clears it.
    if (hud && hud->EndPanelOpen() && !endSaid_ && score) {
        endSaid_ = true;
        std::string figures = "Round over. Score " + std::to_string(score->GameScore()) + ". " +
                              std::to_string(board->SubmittedWords().size()) + " words found.";
        if (score->CoinsEarned() > 0)
            figures += " " + std::to_string(score->CoinsEarned()) + " coins earned.";
        if (score->XpEarned() > 0)
            figures += " " + std::to_string(score->XpEarned()) + " experience.";
        Say(figures + " Tab reads the found and missed words.");
    }
}
