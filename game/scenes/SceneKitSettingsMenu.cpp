// The settings menu: the two volume sliders, the player's ways to play (relaxed timing, the
// spoken mode) and the comfort settings (text size, reduced motion), Done, Quit Round, which only
// the game scene shows, Delete Account in its place elsewhere for a signed-in player, and the
// line naming the third-party parts the game is made with.
#include "engine/ui/UiBuild.h"
#include "game/core/PlayerSettings.h"
#include "game/menus/ButtonController.h"
#include "game/menus/ComfortRow.h"
#include "game/menus/MenuController.h"
#include "game/menus/SettingToggle.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKitMenus.h"
#include "game/signin/AccountDeletion.h"

namespace scenekit {
namespace {

using namespace wg::ui;

// Their notices ship in the package's copyright file.
constexpr const char* kAboutLine = "Words: SCOWL  ·  Meanings: WordNet 3.0  ·  Font: Quicksand";

// A volume row: its name above a slider from 0 to the menu's full-volume value.
Slider& CreateVolumeRow(wg::GameObject& panel, std::string name, std::string title, float y,
                        float maxValue) {
    wg::GameObject& row =
        CreateRect(panel, std::move(name), RectDef::Anchored({0.5f, 1}, {0, y}, {720, 190}));
    LabelDef caption = Text(RectDef::Anchored({0, 1}, {0, 0}, {720, 80}), std::move(title), 60,
                            palette::kPanelInk);
    caption.align = wg::TextAlign::Left;
    caption.shadowColor = wg::Color::Clear();
    CreateLabel(row, "Caption", caption);
    SliderDef slider;
    slider.rect = RectDef::Anchored({0.5f, 0}, {0, 20}, {680, 64});
    slider.maxValue = maxValue;
    slider.handle = "button_round_blue";
    slider.handleSize = 100;
    return CreateSlider(row, "Slider", slider);
}

// Shows its child button while the deletion is offered: the account can be signed in or out,
// and the scene changed, while the menu is built once.
class ShownWhileDeletionOffered : public wg::Component {
public:
    wg::Ref<wg::GameObject> button;

protected:
    void OnEnable() override { Refresh(); }  // the menu opening: shown from its first frame
    void OnFrame() override { Refresh(); }

private:
    void Refresh() {
        const bool offered = signin::AccountDeletion::Offered();
        if (button && button->ActiveSelf() != offered) button->SetActive(offered);
    }
};

// A row that turns one of the player's settings on and off.
void CreateToggleRow(wg::GameObject& panel, std::string name, std::string title, float y,
                     std::function<bool()> read, std::function<void(bool)> write) {
    Button& button =
        CreatePillButton(panel, std::move(name), RectDef::Anchored({0.5f, 1}, {0, y}, {720, 130}),
                         "button_blue", title, {}, 54);
    auto& toggle = button.GetGameObject().AddComponent<SettingToggle>();
    toggle.title = std::move(title);
    toggle.read = std::move(read);
    toggle.write = std::move(write);
    toggle.label = button.GetGameObject().GetComponentInChildren<Label>(true);
    wg::Ref<SettingToggle> self = toggle;
    button.onClick.AddListener([self] {
        if (self) self->Flip();
    });
}

// A row showing one comfort setting on a button that steps it.
void CreateComfortRow(wg::GameObject& panel, std::string name, std::string title, float y,
                      std::function<std::string()> value, std::function<void()> step) {
    Button& button =
        CreatePillButton(panel, std::move(name), RectDef::Anchored({0.5f, 1}, {0, y}, {720, 144}),
                         "button_blue", title, {}, 56);
    auto& row = button.GetGameObject().AddComponent<ComfortRow>();
    row.title = std::move(title);
    row.value = std::move(value);
    row.step = std::move(step);
    row.label = button.GetGameObject().GetComponentInChildren<Label>(true);
    wg::Ref<ComfortRow> self = row;
    button.onClick.AddListener([self] {
        if (self) self->Step();
    });
}

}  // namespace

void BuildSettingsMenu(wg::GameObject& menus, MenuController& controller,
                       wg::Ref<ButtonController> b) {
    const auto close = OnButtons(b, [](ButtonController& c) { c.OnMenuSettings(false); });
    MenuShell shell =
        CreateMenu(menus, MenuController::kSettingsMenu, "Settings", {900, 1660}, close);
    controller.RegisterMenu(MenuController::kSettingsMenu, shell.group);
    controller.volumeSoundSlider =
        &CreateVolumeRow(shell.panel, "Sound", "Sound", -170, controller.sliderMaxValue);
    controller.volumeMusicSlider =
        &CreateVolumeRow(shell.panel, "Music", "Music", -390, controller.sliderMaxValue);
    CreateToggleRow(shell.panel, "RelaxedTiming", "Relaxed Timing", -580,
                    PlayerSettings::RelaxedTiming, PlayerSettings::SetRelaxedTiming);
    CreateToggleRow(shell.panel, "SpokenMode", "Spoken Mode", -730, PlayerSettings::SpokenMode,
                    PlayerSettings::SetSpokenMode);
    CreateComfortRow(shell.panel, "TextSize", "Text Size", -890, comfort::TextSizeValue,
                     comfort::StepTextSize);
    CreateComfortRow(shell.panel, "ReducedMotion", "Reduced Motion", -1050,
                     comfort::ReducedMotionValue, comfort::StepReducedMotion);
    // Only inside a round: leave it for the level select.
    Button& quit = CreatePillButton(
        shell.panel, "QuitRound", RectDef::Anchored({0.5f, 0}, {0, 250}, {600, 170}),
        "button_orange", "Quit Round", OnButtons(b, [](ButtonController& c) { c.OnQuitGame(); }));
    controller.menuSettingsHiddenBtns.push_back(&quit.GetGameObject());
    // Outside a round, in Quit Round's place.
    wg::GameObject& account = CreateRect(shell.panel, "Account", RectDef::Stretch());
    Button& deletion = CreatePillButton(
        account, "DeleteAccount", RectDef::Anchored({0.5f, 0}, {0, 250}, {600, 170}),
        "button_orange", "Delete Account", [] { signin::AccountDeletion::Ask(); }, 60);
    deletion.GetGameObject().SetActive(false);
    account.AddComponent<ShownWhileDeletionOffered>().button = &deletion.GetGameObject();
    CreatePillButton(shell.panel, "Done", RectDef::Anchored({0.5f, 0}, {0, 70}, {600, 170}),
                     "button_green", "Done", close);
    LabelDef about =
        Text(RectDef::Anchored({0.5f, 0}, {0, 14}, {860, 44}), kAboutLine, 28, palette::kPanelInk);
    about.shadowColor = wg::Color::Clear();
    CreateLabel(shell.panel, "About", about);
}

}  // namespace scenekit
