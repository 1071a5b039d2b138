#pragma once
// A picture the renderer can draw from. Textures are shared (std::shared_ptr): sprites of one
// atlas all hold its page. A backend uploads the pixels on first use and again whenever
// Version() changes (a glyph atlas that grows calls Update).
//
// A texture read from a PNG file is loaded once per process and kept (scenes come and go, the
// atlases stay). Its file is decoded only when a backend first asks for the pixels, or ahead on
// the engine's background workers where decoding is switched on ahead (a window); a backend that
// keeps its own copy drops ours after the upload (ReleasePixels), and a later ask reads the file
// again. So a headless run never holds the atlases' pixels, and a window holds them once, in the
// driver. A picture decoded ahead is handed to the renderer as soon as it is ready
// (TakeDecodedAhead), so that decoded pictures do not pile up waiting for their first draw.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace wg {

class Texture {
public:
    // A texture of `image`; `name` is for log lines and tests.
    static std::shared_ptr<Texture> Create(std::string name, Image image);
    // A texture whose pixels `make` produces whenever they are asked for after a release (a
    // picture kept elsewhere in another form, such as a glyph page).
    static std::shared_ptr<Texture> Made(std::string name, ImageSize size,
                                         std::function<Image()> make);
    // The PNG of a resource path ("Sprites/UI" finds Sprites/UI.png), shared while in use. A
    // missing or damaged file logs one error line naming it and yields the placeholder.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);
    // A PNG file, shared while in use, named `name`; failures as for Load.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string name);
    // A magenta and black checkerboard that shows where art is missing.
    static std::shared_ptr<Texture> Placeholder();

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels, decoded from the file first if they were dropped or not read yet (a file that
    // fails then logs one error line and reads as the checker, at the texture's size).
    // Main thread only.
    const Image& Pixels() const;
    // Frees the pixels of a texture that can read them again from its file or make them again;
    // no-op otherwise.
    void ReleasePixels();
    bool IsPlaceholder() const { return placeholder_; }

    // Whether textures loaded from now on start decoding at once on a worker thread, so that
    // neither the load nor the first upload makes a long frame (a window turns it on).
    static void DecodeAhead(bool ahead);
    // The loaded textures whose decoding ahead has finished and whose pixels nobody asked for
    // yet. Main thread only.
    static std::vector<std::shared_ptr<Texture>> TakeDecodedAhead();

    // Unique for the life of the process (addresses may be reused; ids are not).
    uint64_t Id() const { return id_; }
    // Counts changes of the pixels.
    uint64_t Version() const { return version_; }
    void Update(Image image);
    // For a made texture: its pixels changed; they are made again when next asked for.
    void Remade(ImageSize size);

    Texture(std::string name, Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    struct PendingDecode;
    Texture(std::string name, std::filesystem::path source, ImageSize size);
    void StartDecode() const;

    std::string name_;
    std::filesystem::path source_;  // the PNG the pixels come from; empty for made pictures
    std::function<Image()> make_;   // makes the pixels (again); empty unless made
    int width_ = 0, height_ = 0;
    mutable Image image_;
    mutable std::unique_ptr<PendingDecode> pending_;
    uint64_t id_;
    uint64_t version_ = 1;
    bool placeholder_ = false;
};

}  // namespace wg
