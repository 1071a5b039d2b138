/*
 * Keeps named colours and vectors and stamps the material with a new number when one of them
 * changes. The setters go through Assign, which compares before it writes, so setting an equal
 * value again leaves the version alone.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace wg {

namespace {

// One counter for all materials, atomic so that two threads never draw the same number.
std::atomic<uint64_t> gVersions{0};

// False when the property already had the value.
template <class Map, class Value>
bool Assign(Map& map, std::string_view property, const Value& value) {
    if (auto it = map.find(property); it != map.end()) {
        if (it->second == value) return false;
        it->second = value;
    } else {
        // A first set counts as a change even when it equals the getter's default, such as white,
        // because HasProperty now answers differently.
        map.emplace(std::string(property), value);
    }
    return true;
}

}  // namespace

Material::Material(Shading shading, std::string name)
    : shading_(shading), name_(std::move(name)), version_(++gVersions) {}

void Material::Changed() {
    version_ = ++gVersions;
}

std::shared_ptr<Material> Material::Gradient(Vec4 rect, Color bottom, Color top) {
    auto material = std::make_shared<Material>(Shading::VerticalGradient, "gradient");
    material->SetColor("_Color", bottom);
    material->SetColor("_Color2", top);
    material->SetVector("_Rect", rect);
    return material;
}

void Material::SetColor(std::string_view property, Color value) {
    if (Assign(colors_, property, value)) Changed();
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetVector(std::string_view property, Vec4 value) {
    if (Assign(vectors_, property, value)) Changed();
}

Vec4 Material::GetVector(std::string_view property) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? Vec4{} : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return colors_.find(property) != colors_.end() || vectors_.find(property) != vectors_.end();
}

}  // namespace wg
