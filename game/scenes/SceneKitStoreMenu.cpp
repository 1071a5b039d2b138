// The store menu: the mystery box and mystery skin cards with their pictures, price tags and
// "own them all" sashes, run by a StoreController on the menu's object, and below the panel the
// button that leads to the character creator (the menu object's second child).
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/menus/ButtonController.h"
#include "game/menus/MenuController.h"
#include "game/menus/StoreController.h"
#include "game/presentation/ScaleOnEvent.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKitMenus.h"

namespace scenekit {

using namespace wg::ui;

namespace {

struct StoreCard {
    Button* button = nullptr;
    Label* price = nullptr;
    wg::GameObject* soldOut = nullptr;
};

// One item for sale: a recessed card that is the buy button, its picture on the left, name and
// blurb on the right above the price tag, and the sash shown once nothing is left to win.
StoreCard CreateCard(wg::GameObject& panel, std::string name, float y, std::string picture,
                     std::string title, std::string blurb, std::function<void()> onBuy) {
    StoreCard card;
    ButtonDef def;
    def.rect = RectDef::Anchored({0.5f, 1}, {0, y}, {800, 390});
    def.image.sprite = "panel_inset";
    def.label.text.clear();
    def.onClick = std::move(onBuy);
    card.button = &CreateButton(panel, std::move(name), def);
    wg::GameObject& object = card.button->GetGameObject();
    auto& feedback = object.AddComponent<ScaleOnEvent>();
    feedback.scaleUp = true;
    feedback.increaseAmount = 1.04f;

    // Everything the press feedback scales sits under the first child.
    wg::GameObject& content = CreateRect(object, "Content", RectDef::Stretch());
    ImageDef image;
    image.rect = RectDef::Anchored({0, 0.5f}, {30, 0}, {300, 300});
    image.sprite = std::move(picture);
    image.preserveAspect = true;
    image.raycastTarget = false;
    CreateImage(content, "Picture", image);
    LabelDef heading = Text(RectDef::Anchored({1, 1}, {-30, -40}, {440, 90}), std::move(title), 66,
                            palette::kPanelInk);
    heading.shadowColor = wg::Color::Clear();
    CreateLabel(content, "Name", heading);
    LabelDef text = Text(RectDef::Anchored({1, 1}, {-30, -130}, {440, 110}), std::move(blurb), 42,
                         palette::kPanelInk.WithAlpha(0.8f));
    text.shadowColor = wg::Color::Clear();
    text.wrap = true;
    text.overflow = wg::TextOverflow::Shrink;
    CreateLabel(content, "Blurb", text);

    ImageDef tag;
    tag.rect = RectDef::Anchored({1, 0}, {-60, 40}, {360, 110});
    tag.sprite = "price_tag";
    tag.raycastTarget = false;
    Image& tagImage = CreateImage(content, "PriceTag", tag);
    ImageDef coin;
    coin.rect = RectDef::Anchored({0, 0.5f}, {20, 6}, {84, 84});
    coin.sprite = "icon_coin";
    coin.preserveAspect = true;
    coin.raycastTarget = false;
    CreateImage(tagImage.GetGameObject(), "Coin", coin);
    LabelDef price = Rimmed(Text(RectDef::Anchored({1, 0.5f}, {-30, 6}, {230, 90}), "0", 60));
    price.align = wg::TextAlign::Right;
    card.price = &CreateLabel(tagImage.GetGameObject(), "Price", price);

    ImageDef sash;
    sash.rect = RectDef::Centered({40, -10}, {660, 220});
    sash.sprite = "sold_out";
    sash.raycastTarget = false;
    Image& sashImage = CreateImage(object, "OwnAll", sash);
    CreateLabel(sashImage.GetGameObject(), "Text",
                Text(RectDef::Centered({40, 20}, {520, 100}), "You own them all!", 56));
    sashImage.GetGameObject().SetActive(false);
    card.soldOut = &sashImage.GetGameObject();
    return card;
}

// Under the cards: what a hint costs, for it is bought in a round rather than here.
Label& CreateHintLine(wg::GameObject& panel) {
    wg::GameObject& line =
        CreateRect(panel, "Hint", RectDef::Anchored({0.5f, 0}, {0, 70}, {800, 90}));
    ImageDef bulb;
    bulb.rect = RectDef::Anchored({0, 0.5f}, {10, 0}, {84, 84});
    bulb.sprite = "icon_hint";
    bulb.preserveAspect = true;
    bulb.raycastTarget = false;
    CreateImage(line, "Icon", bulb);
    LabelDef text = Text(RectDef::Stretch(110, 0, 0, 0), "", 44, palette::kPanelInk);
    text.shadowColor = wg::Color::Clear();
    text.align = wg::TextAlign::Left;
    text.overflow = wg::TextOverflow::Shrink;
    return CreateLabel(line, "Text", text);
}

}  // namespace

void BuildStoreMenu(wg::GameObject& menus, MenuController& controller,
                    wg::Ref<ButtonController> buttons) {
    MenuShell shell =
        CreateMenu(menus, MenuController::kStoreMenu, "Store", {900, 1220},
                   OnButtons(buttons, [](ButtonController& c) { c.OnMenuStore(false); }));
    controller.RegisterMenu(MenuController::kStoreMenu, shell.group);
    wg::GameObject& menu = shell.group.GetGameObject();
    wg::GameObject& panel = shell.panel;

    StoreCard box =
        CreateCard(panel, "MysteryBox", -170, "mystery_box",
                   std::string(DisplayName(StoreItem::MysteryBox)), "A surprise piece\nof clothing",
                   OnButtons(buttons, [](ButtonController& b) { b.OnBuyMysteryBox(); }));
    StoreCard skin =
        CreateCard(panel, "MysterySkin", -590, "mystery_skin",
                   std::string(DisplayName(StoreItem::MysterySkin)), "A new animal\nto play as",
                   OnButtons(buttons, [](ButtonController& b) { b.OnBuyMysterySkin(); }));

    Label& hintPrice = CreateHintLine(panel);

    // The menu's second child, after the panel: hidden inside the creator itself.
    Button& creator = CreatePillButton(
        menu, "GoToCreator", RectDef::Anchored({0.5f, 0.5f}, {0, -740}, {620, 180}),
        "button_purple", "Dress Up",
        OnButtons(buttons, [](ButtonController& b) { b.OnLoadCreatorScene(); }));
    ImageDef shirt;
    shirt.rect = RectDef::Anchored({0, 0.5f}, {40, 8}, {110, 110});
    shirt.sprite = "icon_shirt";
    shirt.preserveAspect = true;
    shirt.raycastTarget = false;
    CreateImage(creator.GetGameObject(), "Icon", shirt);

    auto& store = menu.AddComponent<StoreController>();
    store.textPriceMysteryBox = box.price;
    store.textPriceMysterySkin = skin.price;
    store.btnMysteryBox = box.button;
    store.btnMysterySkin = skin.button;
    store.alreadyOwnAllOutfits = box.soldOut;
    store.alreadyOwnAllSkins = skin.soldOut;
    store.textPriceHint = &hintPrice;
}

}  // namespace scenekit
