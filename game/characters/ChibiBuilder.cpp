/*
 * Assembles a character by adding its components to a new object and wiring them to one set of
 * materials, then turns the role into the Chibi's flags. The canvas variant runs the same assembly
 * on a child of the view and hands the child's skeleton to the element that draws it.
 */
#include "game/characters/ChibiBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/skeleton/SkeletonAsset.h"
#include "game/characters/Chibi.h"
#include "game/characters/UiChibi.h"

wg::GameObject& BuildChibi(std::string name, ChibiRole role, wg::GameObject* parent,
                           ChibiDrawing drawing) {
    wg::GameObject& object = wg::GameObject::Create(std::move(name), parent);
    object.AddComponent<wg::AudioSource>();
    // Both branches yield a SkeletonAnimation reference, so the setup below is shared and
    // BuildUiChibi can fetch the component by that base type.
    auto& skeleton = drawing == ChibiDrawing::ByUi ? object.AddComponent<UiHostedSkeleton>()
                                                   : object.AddComponent<wg::SkeletonAnimation>();
    skeleton.SetData(wg::LoadSkeletonData(kChibiSkeletonPath));
    // The character at position 6 of each name picks its palette colours (body, face,
    // attachments); the slots name the material they take.
    auto body = std::make_shared<wg::Material>(wg::Shading::CharacterPalette, "Chibi_Body");
    auto face = std::make_shared<wg::Material>(wg::Shading::CharacterPalette, "Chibi_Face");
    auto attachments =
        std::make_shared<wg::Material>(wg::Shading::CharacterPalette, "Chibi_Attachments");
    // The slots and chibiMats share these same material objects, made anew for each character.
    skeleton.slotMaterials = {{"body", body}, {"face", face}, {"attachment", attachments}};
    auto& chibi = object.AddComponent<Chibi>();
    chibi.chibiMats = {body, face, attachments};
    chibi.isPlayer = role == ChibiRole::Player;
    // The flags overlap: Logo sets this one and isLogoChibi, Preview sets this one alone, and
    // Opponent leaves all three false.
    chibi.isPreviewChibi = role == ChibiRole::Logo || role == ChibiRole::Preview;
    chibi.isLogoChibi = role == ChibiRole::Logo;
    return object;
}

wg::Ref<Chibi> BuildUiChibi(wg::GameObject& view, std::string name, ChibiRole role,
                            float unitsPerUnit) {
    auto& drawn = view.AddComponent<UiChibi>();
    drawn.unitsPerSkeletonUnit = unitsPerUnit;
    wg::GameObject& character = BuildChibi(std::move(name), role, &view, ChibiDrawing::ByUi);
    drawn.skeleton = character.GetComponent<wg::SkeletonAnimation>();
    return character.GetComponent<Chibi>();
}
