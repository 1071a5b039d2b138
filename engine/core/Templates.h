#pragma once
// Templates: builders of objects registered under resource paths such as "Prefabs/Tile".
// Instantiate makes a new copy by running the builder on a fresh object.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace wg {

class GameObject;

// Fills a fresh, named object (its transform at the origin) with components and children.
// Components added get OnCreate / OnEnable only when the builder returns.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Templates {
public:
    static void Register(std::string path, TemplateBuilder builder);
    static bool Has(std::string_view path);
    static void Clear();  // tests
};

// A new copy of the template at `path` under `parent` (or a root of the active scene), named
// after the path's last part. nullptr, with an error line, when no such template exists.
GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);

}  // namespace wg
