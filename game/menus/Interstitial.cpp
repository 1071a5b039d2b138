/*
 * Builds the full-screen advert, runs its countdown and tells the network when it ends.
 * HouseAdScreen::Present turns a request away while an advert is up; otherwise it hands the
 * request and the next house advert to Interstitial::Show. Show builds the canvas, ducks the
 * music, takes the modal hold and sets Current, and from then on OnFrame drives the fade, the
 * countdown and the watchdog. The player's close and the watchdog both end in Close, which undoes
 * those steps before it calls the network back.
 */
#include "game/menus/Interstitial.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/menus/HouseAdverts.h"
#include "game/presentation/Palette.h"
#include "game/scenes/SceneKit.h"

namespace {

using wg::ui::RectDef;

// How far the music steps back under an advert: about -12 dB and muffled.
constexpr float kDuckGain = 0.25f;
constexpr float kDuckHighs = 0.3f;

// Text without a shadow; long strings wrap and then shrink, so advert copy of differing length
// fits one layout.
wg::ui::LabelDef InkText(const RectDef& rect, std::string text, float size, wg::Color color) {
    wg::ui::LabelDef def = scenekit::Text(rect, std::move(text), size, color);
    def.shadowColor = wg::Color::Clear();
    def.wrap = true;
    def.overflow = wg::TextOverflow::Shrink;
    return def;
}

void BuildCard(wg::GameObject& canvas, Interstitial& ad, const HouseAdvert& advert,
               const std::string& network) {
    wg::GameObject& card =
        scenekit::CreatePanel(canvas, "Card", RectDef::Centered({0, -40}, {900, 1460}))
            .GetGameObject();
    wg::ui::CreateLabel(card, "Tag",
                        InkText(RectDef::Anchored({0.5f, 1}, {0, -40}, {700, 60}),
                                "<uppercase>advert", 40, palette::kAdvertFaintInk));

    wg::ui::ButtonDef art;
    art.rect = RectDef::Anchored({0.5f, 1}, {0, -110}, {800, 640});
    art.image.atlas = "Sprites/Adverts";
    art.image.sprite = std::string(advert.sprite);
    art.image.preserveAspect = true;
    art.label.text.clear();
    // The handler goes through a Ref and tests it, so a click that comes after the advert is gone
    // does nothing.
    wg::Ref<Interstitial> self(&ad);
    art.onClick = [self] {
        if (self) self->OnAdvertClicked();
    };
    wg::ui::CreateButton(card, "Advert", art);

    wg::ui::CreateLabel(
        card, "Headline",
        scenekit::Text(RectDef::Anchored({0.5f, 1}, {0, -780}, {820, 130}),
                       "<uppercase>" + std::string(advert.headline), 96, palette::kAdvertHeadline));
    wg::ui::CreateLabel(card, "Body",
                        InkText(RectDef::Anchored({0.5f, 1}, {0, -920}, {780, 200}),
                                std::string(advert.body), 58, palette::kPanelInk));

    // Where to find the feature, as a plain caption: on a panel of its own it read as a
    // button that did nothing.
    wg::GameObject& where =
        wg::ui::CreateRect(card, "Where", RectDef::Anchored({0.5f, 1}, {0, -1150}, {780, 130}));
    wg::ui::CreateLabel(where, "Text",
                        InkText(RectDef::Stretch(30, 10, 30, 10), std::string(advert.where), 46,
                                palette::kAdvertFaintInk));

    wg::ui::CreateLabel(
        card, "Network",
        InkText(RectDef::Anchored({0.5f, 0}, {0, 50}, {780, 60}),
                "Word Garden  \xC2\xB7  served by " + network, 36, palette::kAdvertFaintInk));
}

}  // namespace

Interstitial& Interstitial::Show(wg::services::ads::AdPresentation presentation,
                                 const HouseAdvert& advert) {
    wg::GameObject& canvas = scenekit::CreateFittedCanvas("Interstitial", kCanvasOrder);
    // Keeps the advert and its pending onClosed alive if the scene changes underneath.
    wg::MarkSurvivesSceneLoad(canvas);
    auto& group = canvas.AddComponent<wg::ui::CanvasGroup>();
    group.alpha = 0;
    auto& ad = canvas.AddComponent<Interstitial>();
    ad.group = &group;

    // The backdrop takes every tap, so nothing underneath can be pressed.
    wg::ui::ImageDef backdrop;
    backdrop.rect = RectDef::Stretch();
    backdrop.color = palette::kAdvertBackdrop;
    backdrop.raycastTarget = true;
    wg::ui::CreateImage(canvas, "Backdrop", backdrop);
    BuildCard(canvas, ad, advert, presentation.network);

    // The badge and the close button share this corner: OnFrame hides the one as it shows the
    // other, so the button appears where the numbers were.
    const RectDef corner = RectDef::Anchored({1, 1}, {-50, -60}, {150, 160});
    wg::ui::ImageDef badge;
    badge.rect = corner;
    badge.sprite = "button_round_purple";
    badge.preserveAspect = true;
    wg::GameObject& badgeObject = wg::ui::CreateImage(canvas, "Countdown", badge).GetGameObject();
    ad.countdown = &wg::ui::CreateLabel(
        badgeObject, "Seconds", scenekit::Text(RectDef::Centered({0, 8}, {120, 100}), "", 76));
    ad.countdownBadge = &badgeObject;
    wg::Ref<Interstitial> self(&ad);
    wg::GameObject& close =
        scenekit::CreateRoundButton(canvas, "AdClose", corner, "button_round_pink", "icon_close",
                                    [self] {
                                        if (self) self->OnCloseButton();
                                    })
            .GetGameObject();
    close.SetActive(false);
    ad.closeButton = &close;

    // Moved only now, after BuildCard has read the network's name from it.
    ad.presentation_ = std::move(presentation);
    ad.shownAt_ = wg::Time::UnscaledTime();
    ad.Duck();
    ad.advertHold_ = HoldModal(Modal::Advert);
    Current = &ad;
    return ad;
}

bool Interstitial::CloseOffered() const {
    return closeButton && closeButton->ActiveSelf();
}

void Interstitial::OnFrame() {
    if (closed_) return;
    const double elapsed = wg::Time::UnscaledTime() - shownAt_;
    // 0.125 s in gives an alpha of 0.5, and the clamp holds it at 1 from 0.25 s on.
    if (group) group->alpha = std::clamp(static_cast<float>(elapsed / kFadeSeconds), 0.0f, 1.0f);
    // From here the advert waits for the player however long that takes; the watchdog below no
    // longer applies.
    if (CloseOffered()) return;
    // Rounded up so the count starts at 5 and reads 1 through the last second: at 3.2 s, 1.8
    // remain and 2 is shown.
    const int left = static_cast<int>(std::ceil(kCloseAfterSeconds - elapsed));
    if (left <= 0 && presentation_.completes) {
        if (countdownBadge) countdownBadge->SetActive(false);
        if (closeButton) closeButton->SetActive(true);
        return;
    }
    // A stuck advert's countdown runs out and it hangs there.
    if (left != shownCount_ && countdown) {
        countdown->SetText(left > 0 ? std::to_string(left) : "...");
        shownCount_ = left;
    }
    if (elapsed >= kWatchdogSeconds) {
        wg::Log::Warning("Interstitial from " + presentation_.network + " did not complete in " +
                         std::to_string(static_cast<int>(kWatchdogSeconds)) + " s; closing it");
        Close(true);
    }
}

void Interstitial::OnCloseButton() {
    if (CloseOffered()) Close(false);
}

void Interstitial::OnAdvertClicked() {
    if (!closed_ && presentation_.onClicked) presentation_.onClicked();
}

void Interstitial::Close(bool byWatchdog) {
    if (closed_) return;
    // Set before anything else, so a second close does nothing and frames or clicks that still
    // reach the object are ignored.
    closed_ = true;
    Unduck();
    advertHold_.Release();
    if (Current.Get() == this) Current.Reset();
    wg::Destroy(GetGameObject());
    // Comes last, from a local copy: the mix, the hold and Current are already given back, so the
    // callback finds the screen free for another advert.
    if (auto onClosed = std::move(presentation_.onClosed)) onClosed(byWatchdog);
}

void Interstitial::Duck() {
    wg::AudioMixer& mixer = wg::AudioSystem::Current().Mixer();
    // The mix being blended toward, not the one heard at this instant, so a blend interrupted by
    // the advert still ends where it was going.
    mixBefore_ = mixer.Target();
    wg::AudioMixerSnapshot duck{"advert", mixBefore_};
    auto& music = duck.groups[static_cast<size_t>(wg::MixerGroup::Music)];
    // Scaled from the present setting: a music gain of 0.8 drops to 0.2, and music turned down to
    // zero stays there. The highs are capped instead, so a mix already duller than the cap is left
    // alone.
    music.gain *= kDuckGain;
    music.highFrequencyGain = std::min(music.highFrequencyGain, kDuckHighs);
    wg::AudioMixerSnapshot* const to[] = {&duck};
    const float weights[] = {1};
    mixer.TransitionToSnapshots(to, weights, 0.4f);
    ducked_ = true;
}

void Interstitial::Unduck() {
    // Without a Duck before it, mixBefore_ holds only default settings, which must not reach the
    // mixer.
    if (!ducked_) return;
    ducked_ = false;
    wg::AudioMixerSnapshot before{"before advert", mixBefore_};
    wg::AudioMixerSnapshot* const to[] = {&before};
    const float weights[] = {1};
    wg::AudioSystem::Current().Mixer().TransitionToSnapshots(to, weights, 0.6f);
}

bool HouseAdScreen::Present(wg::services::ads::AdPresentation presentation) {
    // A refused request is not counted and uses up no house advert's turn.
    if (IsShowing()) return false;
    ++shown_[presentation.network];
    Interstitial::Show(std::move(presentation), NextHouseAdvert());
    return true;
}

int HouseAdScreen::Shown(const std::string& network) const {
    const auto found = shown_.find(network);
    return found == shown_.end() ? 0 : found->second;
}

bool HouseAdScreen::IsShowing() const {
    return static_cast<bool>(Interstitial::Current);
}
