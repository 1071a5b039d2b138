/*
 * Draws one clothing item as a button picture and switches the button from locked to unlocked.
 * Init expects cData, look and container to be set already; it takes the item's type and index
 * from the first piece and asks PlayerData which state to start in. Unlocking adds the pieces to
 * the container, wires presses to the current ChibiCreator, and finally measures what was added to
 * scale the container into its box.
 */
#include "game/characters/CustomizerButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/ChibiCreator.h"
#include "game/core/PlayerData.h"
#include "game/presentation/ScaleOnEvent.h"

namespace {

// Canvas units per world unit of the item pictures (they are drawn at 100 pixels a unit).
constexpr float kUnitsPerWorldUnit = 100;

// A copy of the picture template in `parent`, showing `sprite` at its own size.
wg::ui::Image* CreatePicture(const CustomizerButtonLook& look, wg::GameObject& parent,
                             const wg::Sprite& sprite) {
    if (look.imagePrefab.empty()) return nullptr;
    wg::GameObject* copy = wg::Instantiate(look.imagePrefab, &parent);
    auto* image = copy ? copy->GetComponent<wg::ui::Image>() : nullptr;
    if (!image) return nullptr;
    image->sprite = sprite;
    // ScaleToFit later measures the picture by this size, so it has to match the sprite.
    copy->GetTransform().sizeDelta = {static_cast<float>(sprite.rect.width),
                                      static_cast<float>(sprite.rect.height)};
    return image;
}

void SetPressFeedback(wg::GameObject& button, bool on) {
    if (auto* feedback = button.GetComponent<ScaleOnEvent>()) feedback->SetEnabled(on);
}

}  // namespace

void CustomizerButton::Init() {
    if (cData.empty()) return;
    index = cData.front().index;
    type = cData.front().type;
    btn = GetGameObject().GetComponent<wg::ui::Button>();
    if (PlayerData::IsEquipmentUnlocked(type, index))
        UnlockCustomizerButton();
    else
        LockCustomizerButton();
}

void CustomizerButton::OnStart() {
    // Locked items gather at the end of their page.
    if (IsLocked()) GetGameObject().SetAsLastSibling();
}

void CustomizerButton::LockCustomizerButton() {
    if (!container) return;
    if (wg::ui::Image* lock = CreatePicture(look, *container, look.lockedSprite))
        lockedImageGO = &lock->GetGameObject();
    if (btn) btn->interactable = false;
    SetPressFeedback(GetGameObject(), false);
}

void CustomizerButton::UnlockCustomizerButton() {
    // The early return also keeps the press listeners below from being added twice.
    if (unlocked_) return;  // a second unlock would stack a second picture
    unlocked_ = true;
    if (btn) btn->interactable = true;
    // Set only if the button began locked, so an item already owned at build time keeps its place
    // in the page.
    if (lockedImageGO) {
        lockedImageGO->SetActive(false);
        SetPressFeedback(GetGameObject(), true);
        // The child at index 0 keeps its place; index 1 exists only with two or more children.
        if (GetGameObject().Parent() && GetGameObject().Parent()->ChildCount() > 1)
            GetGameObject().SetSiblingIndex(1);
    }
    // Pairs go in before single pieces, since later siblings are drawn over earlier ones.
    for (const CustomizerData& piece : cData) {
        if (piece.isSingle) continue;
        InstantiateImageObject(piece, false);
        InstantiateImageObject(piece, true);
    }
    for (const CustomizerData& piece : cData)
        if (piece.isSingle) InstantiateImageObject(piece, false);

    const auto& fresh = PlayerData::NEWLY_UNLOCKED_EQ[static_cast<int>(type)];
    // The listeners hold a Ref and test it on each press, so a press does nothing once the button
    // is gone.
    wg::Ref<CustomizerButton> self = this;
    if (std::find(fresh.begin(), fresh.end(), index) != fresh.end() &&
        !look.newTextPrefab.empty()) {
        wg::Instantiate(look.newTextPrefab, &GetGameObject());
        if (btn)
            btn->onClick.AddListener([self] {
                if (self) self->RemoveFromNewList();
            });
    }
    if (btn)
        btn->onClick.AddListener([self] {
            if (self && wg::Current<ChibiCreator>::Get())
                wg::Current<ChibiCreator>::Get()->ChangeEquipment(self->type, self->index);
        });
    ScaleToFit();
}

// The mirrored copy is flipped about the container's vertical axis: offset x 30 with rotation 20
// becomes x -30, scale -1 and rotation 340.
void CustomizerButton::InstantiateImageObject(const CustomizerData& data, bool isMirror) {
    if (!container) return;
    wg::ui::Image* image = CreatePicture(look, *container, data.image);
    if (!image) return;
    wg::Transform& t = image->GetTransform();
    t.localScale = {isMirror ? -1.0f : 1.0f, 1, 1};
    t.anchoredPosition = {isMirror ? -data.offset.x : data.offset.x, data.offset.y};
    t.localRotation = isMirror ? 360 - data.rotZ : data.rotZ;
}

void CustomizerButton::ScaleToFit() {
    if (!container) return;
    // Bounds start inside out so that the first picture sets all four; with no pictures they stay
    // so, and the size check below returns early.
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (const auto& child : container->Children()) {
        // The lock picture stays in the container after unlocking, merely inactive, and must not
        // widen the bounds.
        if (child.get() == lockedImageGO.Get()) continue;
        const wg::Transform& t = child->GetTransform();
        const float w = t.sizeDelta.x * std::abs(t.localScale.x);
        const float h = t.sizeDelta.y * std::abs(t.localScale.y);
        left = std::min(left, t.anchoredPosition.x - w / 2);
        right = std::max(right, t.anchoredPosition.x + w / 2);
        bottom = std::min(bottom, t.anchoredPosition.y - h / 2);
        top = std::max(top, t.anchoredPosition.y + h / 2);
    }
    if (right <= left || top <= bottom) return;
    const wg::Vec2 box = look.containerSize * kUnitsPerWorldUnit;
    // The tighter side decides, and enlargement stops at 2. With a box of 170 by 170, a picture
    // 200 wide and 100 high gives 0.85 and 1.7, so 0.85 is used; one of 50 by 50 would give 3.4
    // and is held to 2.
    const float f = std::min(std::clamp(box.x / (right - left), 0.0f, 2.0f),
                             std::clamp(box.y / (top - bottom), 0.0f, 2.0f));
    container->GetTransform().localScale = {f, f, 1};
}

void CustomizerButton::RemoveFromNewList() {
    auto& fresh = PlayerData::NEWLY_UNLOCKED_EQ[static_cast<int>(type)];
    if (auto at = std::find(fresh.begin(), fresh.end(), index); at != fresh.end()) fresh.erase(at);
}
