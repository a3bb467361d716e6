// Pictures kept in the cache folder; see picture_cache.h.
//
// The kept bytes: width and height (32 bits each), format, mipmaps, filter and wrap (a byte
// each), whether the picture had been applied (a byte), three zero bytes, the name's length
// (32 bits), four zero bytes, the name, then the pixels in the texture's own layout.
#include "platform/render/picture_cache.h"

#include <cstring>

#include "platform/storage/app_folders.h"
#include "platform/storage/image_limits.h"
#include "platform/storage/made_cache.h"

namespace plat {
namespace {

constexpr const char* kKind = "pictures";
constexpr std::uint32_t kMaxName = 256;
// The largest picture kept: the picture limit's sides at four bytes a texel, and the header.
constexpr std::size_t kMaxBytes = std::size_t(kMaxImagePixels) * 4 + 1024;

struct Header {
    std::uint32_t width, height;
    std::uint8_t format, mipmaps, filter, wrap, applied, pad[3];
    std::uint32_t nameLength;
    std::uint32_t reserved;
};
static_assert(sizeof(Header) == 24);

TexturePtr Decode(const std::vector<std::uint8_t>& bytes) {
    Header h{};
    if (bytes.size() < sizeof h) return nullptr;
    std::memcpy(&h, bytes.data(), sizeof h);
    if (!ImageSizeAllowed(h.width, h.height) || h.format > 2 || h.mipmaps > 1 || h.filter > 2 || h.wrap > 1 ||
        h.applied > 1 || h.pad[0] || h.pad[1] || h.pad[2] || h.nameLength > kMaxName || h.reserved != 0)
        return nullptr;
    const auto format = static_cast<TextureFormat>(h.format);
    const std::uint64_t pixelBytes = std::uint64_t(h.width) * h.height * BytesPerPixel(format);
    if (bytes.size() != sizeof h + h.nameLength + pixelBytes) return nullptr;
    auto t = Texture::Create(int(h.width), int(h.height), format, h.mipmaps != 0);
    std::span<std::uint8_t> pixels = t->mutableData();
    if (pixels.size() != pixelBytes) return nullptr;
    const std::uint8_t* name = bytes.data() + sizeof h;
    std::memcpy(pixels.data(), name + h.nameLength, pixels.size());
    t->SetName(std::string(reinterpret_cast<const char*>(name), h.nameLength));
    t->SetFilterMode(static_cast<FilterMode>(h.filter));
    t->SetWrapMode(static_cast<WrapMode>(h.wrap));
    if (h.applied) t->Apply();
    return t;
}

std::vector<std::uint8_t> Encode(const Texture& t) {
    Header h{};
    h.width = std::uint32_t(t.width());
    h.height = std::uint32_t(t.height());
    h.format = std::uint8_t(t.format());
    h.mipmaps = t.mipmaps() ? 1 : 0;
    h.filter = std::uint8_t(t.filterMode());
    h.wrap = std::uint8_t(t.wrapMode());
    h.applied = t.appliedVersion() > 0 ? 1 : 0;
    const std::string name = t.name().substr(0, kMaxName);
    h.nameLength = std::uint32_t(name.size());
    const auto data = t.data();
    std::vector<std::uint8_t> bytes(sizeof h + name.size() + data.size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, name.data(), name.size());
    std::memcpy(bytes.data() + sizeof h + name.size(), data.data(), data.size());
    return bytes;
}

}  // namespace

std::string PictureCacheFile(std::string_view key) { return MadeFile(kKind, key); }

TexturePtr CachedPicture(std::string_view key, const std::function<TexturePtr()>& draw) {
    return CachedPicture(CacheFolder(), key, draw);
}

TexturePtr CachedPicture(const std::string& cacheRoot, std::string_view key, const std::function<TexturePtr()>& draw) {
    if (auto bytes = ReadMade(cacheRoot, kKind, key, kMaxBytes))
        if (TexturePtr t = Decode(*bytes)) return t;
    TexturePtr drawn = draw();
    if (drawn) KeepMade(cacheRoot, kKind, key, Encode(*drawn));
    return drawn;
}

}  // namespace plat
