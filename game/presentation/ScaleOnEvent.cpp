/*
 * Works out both scales once at start; the pointer handlers then only assign one of the stored
 * values.
 */
#include "game/presentation/ScaleOnEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void ScaleOnEvent::OnStart() {
    wg::GameObject& self = GetGameObject();
    if (self.ChildCount() == 0) {
        wg::Log::Warning("ScaleOnEvent has no child to scale: " + self.Path());
        return;
    }
    // Stays empty when there is no child, which turns both pointer handlers into no-ops.
    rt = &self.Child(0);
    startScale = rt->GetTransform().localScale;
    upScale = startScale * increaseAmount;
    downScale = startScale * decreaseAmount;
}

void ScaleOnEvent::OnPointerEnter(const wg::ui::PointerEventData&) {
    if (rt) rt->GetTransform().localScale = scaleUp ? upScale : downScale;
}

void ScaleOnEvent::OnPointerExit(const wg::ui::PointerEventData&) {
    if (rt) rt->GetTransform().localScale = startScale;
}
