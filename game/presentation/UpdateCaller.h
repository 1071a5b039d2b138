#pragma once
// Calls registered functions every frame, in the order they were added, from a host object
// "[Update Caller]" made on first use in the current scene. The host lives and dies with that
// scene; the next registration after a scene change makes a new one. There is no removal.
// The live host is wg::Current<UpdateCaller>.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Current.h"

class UpdateCaller : public wg::Component {
public:
    std::vector<std::function<void()>> updateCallback;

    static void AddUpdateCallback(std::function<void()> updateMethod);

protected:
    void OnFrame() override;
};
