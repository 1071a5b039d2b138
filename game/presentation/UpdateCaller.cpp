#include "game/presentation/UpdateCaller.h"

#include "engine/core/GameObject.h"

void UpdateCaller::AddUpdateCallback(std::function<void()> updateMethod) {
    UpdateCaller* host = wg::Current<UpdateCaller>::Get();
    if (!host) {
        // The last host went with its scene (a destroyed one reads as none).
        host = &wg::GameObject::Create("[Update Caller]").AddComponent<UpdateCaller>();
        wg::Current<UpdateCaller>::Install(*host);
    }
    host->updateCallback.push_back(std::move(updateMethod));
}

void UpdateCaller::OnFrame() {
    // A callback may register another; it runs from the next frame on.
    const size_t count = updateCallback.size();
    for (size_t i = 0; i < count; ++i)
        updateCallback[i]();
}
