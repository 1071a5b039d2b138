#pragma once
// The creator's clothing pages: one horizontally scrolling page of item buttons per clothing
// type, built one button per frame behind a spinner on scene start, a tab per page, and the
// blink of the "NEW!" labels on items won since the last visit.
#include <array>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Current.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "game/characters/CustomizerButton.h"
#include "game/core/Equipment.h"
#include "game/core/PrizeGranted.h"

namespace wg::ui {
class Button;
}
class EquipmentPage;

class CustomizerController : public wg::Component {
public:
    static constexpr const char* kButtonPrefab = "Prefabs/CustomizerButton";
    static constexpr const char* kImagePrefab = "Prefabs/CustomizerImage";
    static constexpr const char* kNewTextPrefab = "Prefabs/CustomizerNewTextPrefab";
    static constexpr const char* kLockedButtonSprite = "Sprites/LockedCustomizerButton";

    wg::Ref<wg::GameObject> spinner;
    std::array<wg::Ref<EquipmentPage>, kEquipmentTypeCount> equipmentPages;
    std::array<wg::Ref<wg::GameObject>, kEquipmentTypeCount> pageBtnRects;
    std::array<wg::Ref<wg::GameObject>, kEquipmentTypeCount> pageBtnImgs;
    std::array<wg::Ref<wg::GameObject>, kEquipmentTypeCount> pageBtnHighlightImgs;
    std::map<std::string, wg::Ref<CustomizerButton>> cBtnDict;  // "Shirt3"
    int curPage = 0;
    float timer = 0;
    bool flashing = true;
    bool noSoundFirstRun = true;
    // Set once every page is built and the tabs work.
    bool pagesBuilt = false;

    bool Flashing() const { return flashing; }

    void ChangeEqPage(int pageIndex);
    void UnlockEquipment(int typeInt, int index);

    // The key of an item's button: the type's name followed by the index ("Hat3").
    static std::string ButtonKey(Equipment type, int index);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    wg::Sequence Start();
    wg::Sequence CreateButtons(Equipment eqPage, wg::Ref<EquipmentPage> parent);
    void LoadTemplates();
    void SetTab(int page, bool highlighted);

    std::string btnPrefab_;  // empty when the template is missing: no pages are built
    CustomizerButtonLook buttonLook_;
    // Clothing won while the creator is up unlocks its button at once.
    PrizeGrantedListener prizeListener_;
};
