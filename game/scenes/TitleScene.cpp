#include "game/scenes/TitleScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/characters/ChibiBuilder.h"
#include "game/core/SceneNames.h"
#include "game/menus/ButtonController.h"
#include "game/menus/DesktopKeys.h"
#include "game/presentation/AppVersion.h"
#include "game/presentation/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/signin/CirrusAuth.h"
#include "game/signin/SSOLoginUI.h"
#include "game/startup/Loader.h"

namespace {

using namespace wg::ui;

// One word of the logo as a row of letter tiles, centred at `y` from the top, each tile tilted a
// little so the row looks laid by hand.
void CreateTileWord(wg::GameObject& logo, std::string name, const std::string& word, float y,
                    float tile) {
    wg::GameObject& row =
        CreateRect(logo, std::move(name),
                   RectDef::Anchored({0.5f, 1}, {0, y}, {word.size() * tile, tile * 1.1f}));
    constexpr float kTilt[] = {-4, 3, -2, 4, -3, 2, -4};
    for (size_t i = 0; i < word.size(); ++i) {
        ImageDef def;
        def.rect =
            RectDef::Anchored({0, 0.5f}, {i * tile + tile / 2, 0}, {tile * 0.94f, tile * 1.03f});
        def.rect.pivot = {0.5f, 0.5f};
        def.sprite = "tile_standard";
        def.borderScale = tile / 190;
        Image& image = CreateImage(row, std::string(1, word[i]), def);
        image.GetTransform().localRotation = kTilt[i % 7];
        LabelDef letter = scenekit::Text(RectDef::Centered({0, 6}, {tile, tile}),
                                         std::string(1, word[i]), tile * 0.62f, palette::kPanelInk);
        letter.shadowColor = wg::Color::Clear();
        CreateLabel(image.GetGameObject(), "Letter", letter);
    }
}

// The logo character stands on the meadow between the logo and the play button (the camera sees
// world y from -6.6 to 11.4; the character is 4.5 units tall, feet at its origin).
void PlaceLogoCharacter() {
    wg::GameObject& chibi = BuildChibi("LogoCharacter", ChibiRole::Logo);
    chibi.GetTransform().localPosition = {0, -0.85f, 0};
    chibi.GetTransform().localScale = {0.8f, 0.8f, 1};
}

// A sign-in button with its waiting spinner at the right end (the Loader turns the icon). The
// label keeps out of the spinner's place, so the turning icon never touches its last letter.
Loader& CreateSignInButton(wg::GameObject& canvas, std::string name, const char* sprite,
                           std::string text, float anchorY, std::function<void()> onClick) {
    constexpr float kSpinnerSize = 72, kSpinnerInset = 40, kGap = 24;
    RectDef rect = RectDef::Centered({0, 0}, {820, 150});
    rect.anchorMin = rect.anchorMax = {0.5f, anchorY};
    Button& button = scenekit::CreatePillButton(canvas, std::move(name), rect, sprite,
                                                std::move(text), std::move(onClick), 54);
    if (wg::GameObject* label = button.GetGameObject().Find("Label"))
        RectDef::Stretch(70, 16, kSpinnerInset + kSpinnerSize + kGap, 10)
            .ApplyTo(label->GetTransform());
    wg::GameObject& spinner =
        CreateRect(button.GetGameObject(), "Spinner",
                   RectDef::Anchored({1, 0.5f}, {-kSpinnerInset, 4}, {kSpinnerSize, kSpinnerSize}));
    ImageDef icon;
    icon.rect = RectDef::Stretch();
    icon.rect.pivot = {0.5f, 0.5f};
    icon.sprite = "icon_spinner";
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    CreateImage(spinner, "Icon", icon);
    return spinner.AddComponent<Loader>();
}

// Google Play Games beside Play as Guest; the Apple button exists for the sign-in screen to
// hide.
signin::SSOLoginUI& CreateSignIn(wg::GameObject& canvas) {
    auto& login =
        CreateRect(canvas, "SignIn", RectDef::Stretch()).AddComponent<signin::SSOLoginUI>();
    login.auth = &signin::CirrusAuth::Ensure();
    wg::Ref<signin::SSOLoginUI> ui = &login;
    auto press = [ui] {
        if (ui) ui->OnClick();
    };
    login.ssoGooglePlayBtn = &CreateSignInButton(canvas, "GooglePlaySignIn", "button_blue",
                                                 "Sign in with Google Play", 0.155f, press);
    login.ssoAppleBtn =
        &CreateSignInButton(canvas, "AppleSignIn", "button_grey", "Sign in with Apple", 0.155f, {});
    return login;
}

}  // namespace

void BuildTitleScene(wg::Scene&) {
    SceneBase base = BuildSceneBase();
    wg::GameObject& canvas = base.canvas;
    PlaceLogoCharacter();

    // The logo sits in the upper third whatever the screen's height.
    RectDef logoRect = RectDef::Centered({0, 0}, {1000, 560});
    logoRect.anchorMin = logoRect.anchorMax = {0.5f, 0.70f};
    wg::GameObject& logo = CreateRect(canvas, "Logo", logoRect);
    CreateTileWord(logo, "Word", "WORD", -40, 190);
    CreateTileWord(logo, "Garden", "GARDEN", -270, 156);
    wg::ui::LabelDef tagline = scenekit::Text(RectDef::Anchored({0.5f, 0}, {0, 0}, {960, 90}),
                                              "How many words can you find?", 56);
    tagline.shadowColor = {0.10f, 0.22f, 0.45f, 0.75f};
    tagline.shadowOffset = {0, -5};
    tagline.outlineColor = palette::kTextRim;  // it may stand over a cloud
    tagline.outlineWidth = 4;
    CreateLabel(logo, "Tagline", tagline);

    RectDef playRect = RectDef::Centered({0, 0}, {660, 200});
    playRect.anchorMin = playRect.anchorMax = {0.5f, 0.26f};
    Button& play = scenekit::CreatePillButton(
        canvas, "PlayAsGuest", playRect, "button_green", "Play as Guest",
        scenekit::OnButtons(base.buttons, [](ButtonController& b) { b.OnPlayAsGuest(); }), 76);
    DesktopKeys& keys = canvas.AddComponent<DesktopKeys>();
    keys.mainButton = play;
    signin::SSOLoginUI& login = CreateSignIn(canvas);
    login.guestButton = play;
    login.keys = keys;

    // The smallest text of the title, over the ground: rimmed, and large enough to read.
    wg::ui::LabelDef version =
        scenekit::Rimmed(scenekit::Text(RectDef::Anchored({0.5f, 0}, {0, 40}, {800, 70}), "", 44));
    CreateLabel(canvas, "Version", version).GetGameObject().AddComponent<AppVersion>();
}

void RegisterTitleScene(wg::SceneManager& scenes) {
    scenes.Register(kTitleScene, BuildTitleScene);
}
