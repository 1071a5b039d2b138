#pragma once
// A button usable only while the player is signed in: interactable, with its press feedback and
// its normal pictures, when signed in; inert and grey for a guest. The scene decides when to
// call Toggle; enabling the component does nothing by itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wg::ui {
class Image;
}

class StoreBtnToggle : public wg::Component {
public:
    std::vector<wg::Ref<wg::ui::Image>> images;
    // For each image, its normal and its greyed sprite name (in the image's atlas).
    std::vector<std::string> spritesOrig;
    std::vector<std::string> spritesGray;

    bool isGuest() const;
    // Applies the current signed-in state.
    void Toggle();
    void Toggle(bool signedIn);
};
