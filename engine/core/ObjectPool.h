#pragma once
// Reuses copies of templates for objects shown many times (tiles, floating texts, list
// entries). Returned objects are deactivated and parked; Spawn reactivates one, or
// instantiates a new copy when none is parked. Parked objects belong to the active scene and
// go with it.
#include <string_view>

#include "engine/core/Math.h"

namespace wg {

class GameObject;

class ObjectPool {
public:
    // A copy of the template at `path`, active, under `parent`, at local `position`, with no
    // rotation. nullptr when the template does not exist.
    static GameObject* Spawn(std::string_view path, GameObject* parent, Vec3 position = {});
    // Parks `object` for reuse. Objects that did not come from Spawn are destroyed instead.
    static void Return(GameObject& object);
    // Number of parked copies of `path` (tests).
    static size_t ParkedCount(std::string_view path);
};

}  // namespace wg
