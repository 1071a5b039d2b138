#pragma once
// A picture the renderer can draw from. Textures are shared (std::shared_ptr): sprites of one
// atlas all hold its page. The pixels stay in memory; a backend uploads them on first use and
// again whenever Version() changes (a glyph atlas that grows calls Update).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace wg {

class Texture {
public:
    // A texture of `image`; `name` is for log lines and tests.
    static std::shared_ptr<Texture> Create(std::string name, Image image);
    // The PNG of a resource path ("Sprites/UI" finds Sprites/UI.png), shared while in use. A
    // missing or damaged file logs one error line naming it and yields the placeholder.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    // A PNG file, shared while in use, named `name`; failures as for Load.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string name);
    // A magenta and black checkerboard that shows where art is missing.
    static std::shared_ptr<Texture> Placeholder();

    const std::string& Name() const { return name_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& Pixels() const { return image_; }
    bool IsPlaceholder() const { return placeholder_; }

    // Unique for the life of the process (addresses may be reused; ids are not).
    uint64_t Id() const { return id_; }
    // Counts changes of the pixels.
    uint64_t Version() const { return version_; }
    void Update(Image image);

    Texture(std::string name, Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    std::string name_;
    Image image_;
    uint64_t id_;
    uint64_t version_ = 1;
    bool placeholder_ = false;
};

}  // namespace wg
