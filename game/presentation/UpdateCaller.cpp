#include "game/presentation/UpdateCaller.h"

#include "engine/core/GameObject.h"

void UpdateCaller::AddUpdateCallback(std::function<void()> updateMethod) {
    if (!instance)
        instance = &wg::GameObject::Create("[Update Caller]").AddComponent<UpdateCaller>();
    instance->updateCallback.push_back(std::move(updateMethod));
}

void UpdateCaller::OnFrame() {
    // A callback may register another; it runs from the next frame on.
    const size_t count = updateCallback.size();
    for (size_t i = 0; i < count; ++i)
        updateCallback[i]();
}
