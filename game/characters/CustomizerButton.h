#pragma once
// One item button of the creator: the item's pieces composed into one picture (mirrored pairs
// of arms or legs behind the torso or belt), scaled to fit the button. A locked item shows only
// the lock, cannot be pressed and waits at the end of its page; unlocking it in the creator
// moves it to the front with a "NEW!" label. The page's controller makes the buttons and hands
// each its look; a button knows nothing of the controller.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/characters/CustomizerData.h"
#include "game/core/Equipment.h"

namespace wg::ui {
class Button;
}

// What every item button is drawn with: template paths (empty when the template is missing, so
// that part is left out) and the lock picture, checked once per creator.
struct CustomizerButtonLook {
    std::string imagePrefab, newTextPrefab;
    wg::Sprite lockedSprite;
    wg::Vec2 containerSize{1.7f, 1.7f};  // the box, in world units, a picture is scaled to fit
};

class CustomizerButton : public wg::Component {
public:
    CustomizerButtonLook look;          // set by the page builder before Init
    std::vector<CustomizerData> cData;  // the item's pieces, set by the page builder
    wg::Ref<wg::GameObject> container;  // holds the pictures
    int index = 0;
    Equipment type = Equipment::Shirt;
    wg::Ref<wg::GameObject> lockedImageGO;
    wg::Ref<wg::ui::Button> btn;

    void Init();
    void UnlockCustomizerButton();
    bool IsLocked() const { return lockedImageGO && lockedImageGO->ActiveSelf(); }

protected:
    void OnStart() override;

private:
    void LockCustomizerButton();
    void InstantiateImageObject(const CustomizerData& data, bool isMirror);
    void ScaleToFit();
    void RemoveFromNewList();

    bool unlocked_ = false;
};
