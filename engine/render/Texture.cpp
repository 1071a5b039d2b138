#include "engine/render/Texture.h"

#include <atomic>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wg {
namespace {

std::atomic<uint64_t> nextId{1};

// Loaded textures by file, kept only while something holds them.
std::map<std::string, std::weak_ptr<Texture>, std::less<>>& LoadedTextures() {
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> loaded;
    return loaded;
}

}  // namespace

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)), image_(std::move(image)), id_(nextId++) {}

std::shared_ptr<Texture> Texture::Create(std::string name, Image image) {
    return std::make_shared<Texture>(std::move(name), std::move(image));
}

void Texture::Update(Image image) {
    image_ = std::move(image);
    ++version_;
}

std::shared_ptr<Texture> Texture::Placeholder() {
    static const std::shared_ptr<Texture> placeholder = [] {
        constexpr int kSize = 16, kCell = 4;
        Image image(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
                image.Set(x, y, magenta ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
            }
        }
        auto texture = Create("placeholder", std::move(image));
        texture->placeholder_ = true;
        return texture;
    }();
    return placeholder;
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    auto file = Resources::FindFile(resourcePath, {".png"});
    if (!file) {
        Log::Error("Texture not found: " + std::string(resourcePath));
        return Placeholder();
    }
    return LoadFile(*file, std::string(resourcePath));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string name) {
    auto& loaded = LoadedTextures();
    const std::string key = file.lexically_normal().string();
    if (auto it = loaded.find(key); it != loaded.end()) {
        if (auto texture = it->second.lock()) return texture;
    }
    std::string error;
    auto image = LoadPng(file, &error);
    if (!image) {
        Log::Error("Texture " + file.string() + " cannot be read: " + error);
        return Placeholder();
    }
    auto texture = Create(std::move(name), std::move(*image));
    loaded[key] = texture;
    return texture;
}

}  // namespace wg
