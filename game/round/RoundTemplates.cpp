/*
 * Builds the object trees the round spawns by name: the letter tile, the floating texts and the
 * rows of the end list. Each builder is handed a root and adds the images, labels and components
 * to it, and RegisterRoundTemplates ties the builders to their prefab names. A tile is wired both
 * ways: Tile passes a Look to its view function, which writes it to the widgets, and a click on
 * the button goes back to Tile::OnClickTile. No label gets its text here; that is left to the code
 * that uses the spawned object.
 */
#include "game/round/RoundTemplates.h"

#include "engine/core/Templates.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSprites.h"
#include "game/presentation/Palette.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/round/HUDController.h"
#include "game/round/Tile.h"
#include "game/round/WinWord.h"

namespace {

using wg::ui::RectDef;

// A tile: the button on the root, its first child "Contents" with the background image, and
// the letter label as the contents' first child.
void BuildTile(wg::GameObject& root) {
    RectDef::Centered({0, 0}, {130, 130}).ApplyTo(root.GetTransform());
    wg::ui::ImageDef background;
    background.rect = RectDef::Stretch();
    background.sprite = "tile_standard";
    background.borderScale = 0.5f;
    wg::ui::Image& image = wg::ui::CreateImage(root, "Contents", background);
    wg::GameObject& contents = image.GetGameObject();
    wg::ui::LabelDef letter;
    letter.rect = RectDef::Stretch(0, 10, 0, 0);
    letter.fontSize = 84;
    letter.color = palette::kTileInk;
    wg::ui::Label& label = wg::ui::CreateLabel(contents, "Letter", letter);

    // No target graphic: the tile's looks are its own sprites and colours, which a button's
    // tint would cache and later put back over a changed state.
    auto& button = root.AddComponent<wg::ui::Button>();
    button.keyboardFocusable = false;  // typing its letter presses it
    auto& press = root.AddComponent<ScaleOnEvent>();
    press.scaleUp = true;

    auto& tile = root.AddComponent<Tile>();
    // Both sprites are looked up once, as the tile is built, and captured by value in the view, so
    // a change of look needs no search by name.
    const wg::Sprite standard = wg::ui::FindSprite("tile_standard");
    const wg::Sprite disabled = wg::ui::FindSprite("tile_disabled");
    // The view captures these references instead of raw pointers and tests each one before use, so
    // a missing widget is skipped and the rest of the look is still applied.
    wg::Ref<wg::ui::Image> imageRef = &image;
    wg::Ref<wg::ui::Label> labelRef = &label;
    wg::Ref<wg::ui::Button> buttonRef = &button;
    wg::Ref<wg::GameObject> contentsRef = &contents;
    wg::Ref<ScaleOnEvent> pressRef = &press;
    tile.view = [=](const Tile::Look& look) {
        if (imageRef) {
            // Any sprite name other than "tile_disabled" shows the standard tile; a third look
            // needs its own case here.
            imageRef->sprite = look.backgroundSprite == "tile_disabled" ? disabled : standard;
            imageRef->color = {1, 1, 1, look.backgroundAlpha};
        }
        if (labelRef) labelRef->text = look.label;
        if (buttonRef) {
            buttonRef->interactable = look.interactable;
            buttonRef->SetEnabled(look.buttonEnabled);
        }
        if (pressRef) pressRef->SetEnabled(look.scaleOnEventEnabled);
        if (contentsRef) {
            // Only the contents are scaled, so the root and its button keep their 130 by 130 size
            // whatever the look says.
            contentsRef->GetTransform().localScale = {look.contentsScale, look.contentsScale, 1};
        }
    };
    wg::Ref<Tile> tileRef = &tile;
    button.onClick.AddListener([tileRef] {
        if (tileRef) tileRef->OnClickTile();
    });
}

// The root gets a fixed size and the label stretches over it; only the font size differs between
// the three kinds of text that share this builder.
void BuildFloatingText(wg::GameObject& root, float fontSize) {
    RectDef::Centered({0, 0}, {900, 120}).ApplyTo(root.GetTransform());
    wg::ui::LabelDef text;
    text.rect = RectDef::Stretch();
    text.fontSize = fontSize;
    text.shadowColor = palette::kRoundShadow;
    // Points and extra seconds fly over sparkles and the light sky.
    text.outlineColor = palette::kTextRim;
    text.outlineWidth = 4;
    wg::ui::CreateLabel(root, "Text", text);
}

void BuildWinWord(wg::GameObject& root) {
    RectDef::Centered({0, 0}, {800, 92}).ApplyTo(root.GetTransform());
    wg::ui::ImageDef pill;
    pill.rect = RectDef::Stretch();
    pill.sprite = "pill";
    pill.color = palette::kEndListPill;
    pill.borderScale = 0.8f;
    // Drags on an entry reach the list's touch scroll.
    pill.raycastTarget = true;
    wg::ui::Image& pillImage = wg::ui::CreateImage(root, "Pill", pill);

    wg::ui::LabelDef word;
    word.rect = RectDef::Stretch(44, 6, 300, 0);
    word.fontSize = 54;
    word.color = palette::kCream;
    word.align = wg::TextAlign::Left;
    word.shadowColor = palette::kRoundShadow;
    // Starts as a copy of the word's definition, so it shares the shadow colour; the lines below
    // replace the rectangle, colour, alignment and font size. A later change to `word` above this
    // line reaches the score too.
    wg::ui::LabelDef score = word;
    score.rect = RectDef::Stretch(420, 6, 44, 0);
    score.color = palette::kHighlightGold;
    score.align = wg::TextAlign::Right;
    score.fontSize = 50;

    auto& entry = root.AddComponent<WinWord>();
    // WinWord is given its widgets here, so code that fills a row goes through these members and
    // needs no search for children by name.
    entry.word = &wg::ui::CreateLabel(root, "Word", word);
    entry.score = &wg::ui::CreateLabel(root, "Score", score);
    entry.pill = &pillImage;
}

}  // namespace

void RegisterRoundTemplates() {
    wg::Templates::Register("Prefabs/Tile", BuildTile);
    wg::Templates::Register(HUDController::kPointsPrefab,
                            [](wg::GameObject& root) { BuildFloatingText(root, 80); });
    wg::Templates::Register(HUDController::kTimePrefab,
                            [](wg::GameObject& root) { BuildFloatingText(root, 80); });
    wg::Templates::Register(HUDController::kFailMessagePrefab,
                            [](wg::GameObject& root) { BuildFloatingText(root, 66); });
    wg::Templates::Register(HUDController::kWinWordPrefab, BuildWinWord);
    // Missed words use the same builder as found ones, so a change to BuildWinWord alters both
    // kinds of row.
    wg::Templates::Register(HUDController::kMissedWordPrefab, BuildWinWord);
}
