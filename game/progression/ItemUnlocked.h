#pragma once
// The item-unlocked popup: dims the screen, plays a chest fanfare and shows its own character
// wearing the new clothing item (or in the new skin), cheering. The prize is already the
// player's when it opens; the use button puts it on at once (inside the character creator, on
// the creator's working look, which the creator's own save question keeps or drops). While it
// is open it holds the modal layer as a reward, which the end-of-round panel waits out.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/core/Equipment.h"
#include "game/progression/RewardPopup.h"

namespace wg::ui {
class Button;
class Label;
}  // namespace wg::ui
class Chibi;
class ChibiCreator;

class ItemUnlocked : public RewardPopup {
public:
    // Where the preview character's feet stand, below the middle of the stage that clips it.
    static constexpr float kFeetOnStage = -360;
    // How the stage shows a prize: the character's zoom, and the height above its feet (canvas
    // units, unzoomed) of the middle of the prize, which goes to the middle of the stage.
    struct PrizeFrame {
        float zoom;
        float focus;
    };

    wg::Ref<wg::ui::Label> title;
    wg::Ref<wg::ui::Button> btnUnlock;
    wg::Ref<Chibi> chibi;

    static constexpr const char* kPrefab = "Prefabs/ItemUnlockedPrefab";
    // A popup made from kPrefab presenting a prize already owned; nothing (logged) when the
    // template is missing or broken.
    static void Show(Equipment type, int index);
    static void Show(const std::string& skinName);

    // A clothing item: Equipment type `typeInt`, item `index`.
    void Init(int typeInt, int index);
    void Init(const std::string& skinName);
    // Once per popup; later calls do nothing.
    void OnClose();

    // The palette a skin starts with: 2 for the female skins, 0 otherwise.
    static int DefaultPalette(const std::string& skinName);

protected:
    void PlayFanfare() override;

private:
    void SetEquipment(int typeInt, int index);
    void SetSkin(const std::string& skinName);
    static Chibi* GetPlayerChibi();
    static ChibiCreator* OpenCreator();
    void OnUse(std::function<void()> use);
    // Zooms the preview character in on where the prize is worn, so that a small one (shoes,
    // an eyepiece) shows large in the middle of the stage.
    void FramePrize(const PrizeFrame& frame);
    wg::Sequence ExitAndDestroy();
};
