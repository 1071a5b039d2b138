/*
 * Holds pictures whose size is known at once but whose pixels may come later: given directly, made
 * by a function, or decoded from a PNG. Pixels() fills the image on first use, and ReleasePixels()
 * can drop it again when there is a way to get it back. Update() and Remade() raise the version,
 * which tells a holder of an uploaded copy that it is stale. Files are shared through one map that
 * is used without a lock, as is each texture's pending decode.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <chrono>
#include <future>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/compat/Async.h"

namespace wg {
namespace {

std::atomic<uint64_t> nextId{1};
bool decodeAhead = false;

// Textures read from files, by file, for the life of the process.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& LoadedTextures() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> loaded;
    return loaded;
}

// Cells are 4 pixels wide: (3, 0) gives 0 + 0, magenta; (4, 0) gives 1 + 0, black; (4, 4) gives 1
// + 1, magenta again.
Image Checkerboard(int width, int height) {
    constexpr int kCell = 4;
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            image.Set(x, y, magenta ? Rgba8{255, 0, 255, 255} : Rgba8{0, 0, 0, 255});
        }
    }
    return image;
}

}  // namespace

struct Texture::PendingDecode {
    std::future<std::optional<Image>> image;
    std::string error;  // written by the worker, read once the future is ready
};

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)),
      width_(image.width),
      height_(image.height),
      image_(std::move(image)),
      id_(nextId++) {}

Texture::Texture(std::string name, std::filesystem::path source, ImageSize size)
    : name_(std::move(name)),
      source_(std::move(source)),
      width_(size.width),
      height_(size.height),
      id_(nextId++) {}

// A decode still running refers to pending_: destroying the future waits for it.
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Create(std::string name, Image image) {
    return std::make_shared<Texture>(std::move(name), std::move(image));
}

// Affects only files loaded afterwards; textures already in the map still decode when their pixels
// are asked for.
void Texture::DecodeAhead(bool ahead) {
    decodeAhead = ahead;
}

void Texture::StartDecode() const {
    pending_ = std::make_unique<PendingDecode>();
    // The worker gets its own copy of the path but writes its error through a pointer into
    // pending_, so pending_ must stay in place until the result has been taken.
    pending_->image =
        StartAsync([file = source_, out = pending_.get()] { return LoadPng(file, &out->error); });
}

std::shared_ptr<Texture> Texture::Made(std::string name, ImageSize size,
                                       std::function<Image()> make) {
    auto texture = std::make_shared<Texture>(std::move(name), Image{});
    texture->width_ = size.width;
    texture->height_ = size.height;
    texture->make_ = std::move(make);
    return texture;
}

// Only a texture with a make function drops its picture here, so that the next Pixels() runs the
// function again.
void Texture::Remade(ImageSize size) {
    width_ = size.width;
    height_ = size.height;
    if (make_) image_ = Image{};
    ++version_;
}

// Polls without waiting. A texture stays pending until Pixels() takes its result, so it is
// returned again by later calls until then.
std::vector<std::shared_ptr<Texture>> Texture::TakeDecodedAhead() {
    std::vector<std::shared_ptr<Texture>> ready;
    for (const auto& [file, texture] : LoadedTextures()) {
        if (texture->pending_ && texture->pending_->image.wait_for(std::chrono::seconds(0)) ==
                                     std::future_status::ready) {
            ready.push_back(texture);
        }
    }
    return ready;
}

const Image& Texture::Pixels() const {
    if (!image_.Empty()) return image_;
    if (make_) {
        image_ = make_();
        return image_;
    }
    if (source_.empty()) return image_;
    if (!pending_) StartDecode();
    // Blocks until the decode is done, whether it was started ahead or just above. The error text
    // may be read only after this, and must be moved out before pending_ is reset.
    std::optional<Image> decoded = pending_->image.get();
    const std::string error = std::move(pending_->error);
    pending_.reset();
    // The size promised at load must hold: if the header said 64x64 and the file now decodes as
    // 128x64, a 64x64 checker is used instead.
    if (decoded && decoded->width == width_ && decoded->height == height_) {
        image_ = std::move(*decoded);
    } else {
        Log::Error("Texture " + source_.string() + " cannot be read: " +
                   (decoded ? std::string("its size changed since it was loaded") : error));
        image_ = Checkerboard(width_, height_);
    }
    return image_;
}

// Pixels with no file or function behind them are kept, since nothing could bring them back.
void Texture::ReleasePixels() {
    if ((source_.empty() && !make_) || pending_) return;
    image_ = Image{};
}

void Texture::Update(Image image) {
    width_ = image.width;
    height_ = image.height;
    image_ = std::move(image);
    ++version_;
}

std::shared_ptr<Texture> Texture::Placeholder() {
    static const std::shared_ptr<Texture> placeholder = [] {
        auto texture = Create("placeholder", Checkerboard(16, 16));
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
    // Normalising lets "a/./b.png" and "a/b.png" share one texture, which keeps the name given by
    // the first load.
    const std::string key = file.lexically_normal().string();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::string error;
    // Reads just the size, leaving the pixels for later. A failure is not stored in the map, so
    // the next call tries the file again.
    const std::optional<ImageSize> size = ReadPngSize(file, &error);
    if (!size) {
        Log::Error("Texture " + file.string() + " cannot be read: " + error);
        return Placeholder();
    }
    auto texture = std::shared_ptr<Texture>(new Texture(std::move(name), file, *size));
    if (decodeAhead) texture->StartDecode();
    loaded[key] = texture;
    return texture;
}

}  // namespace wg
