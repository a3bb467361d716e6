// Pictures kept in the cache folder; see picture_cache.h.
//
// A file: "FPIC1\0\0\0", the key's 64-bit hash, width and height (32 bits each), format,
// mipmaps, filter and wrap (a byte each), whether the picture had been applied (a byte), three
// zero bytes, the name's length (32 bits), four zero bytes, the name, then the pixels in the
// texture's own layout.
// Integers are little-endian as the machine writes them (the cache never leaves the machine).
#include "platform/render/picture_cache.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>
#include <unistd.h>
#endif

#include "platform/core/log.h"
#include "platform/storage/app_folders.h"
#include "platform/storage/image_limits.h"

namespace plat {
namespace {

constexpr char kMagic[8] = {'F', 'P', 'I', 'C', '1', 0, 0, 0};
constexpr std::size_t kHeaderSize = 8 + 8 + 4 + 4 + 8 + 4 + 4;
constexpr std::uint32_t kMaxName = 256;

std::uint64_t Hash64(std::string_view text) {  // FNV-1a
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string Hex(std::uint64_t v) {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
    return s;
}

// The running program's build id (its linker's hash of the whole program) as hex; empty when
// it has none.
std::string BuildId() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) -> int {
            // The first object listed is the program itself.
            auto& result = *static_cast<std::string*>(out);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                const char* end = p + ph.p_memsz;
                while (p + sizeof(ElfW(Nhdr)) <= end) {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
                    const char* name = p + sizeof(ElfW(Nhdr));
                    const char* desc = name + ((note->n_namesz + 3) & ~3u);
                    if (desc + note->n_descsz > end) break;
                    if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        for (std::uint32_t k = 0; k < note->n_descsz; ++k) {
                            char byte[3];
                            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(desc[k]));
                            result += byte;
                        }
                        return 1;
                    }
                    p = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;
        },
        &id);
    return id;
#endif
}

const std::string& Build() {
    static const std::string id = BuildId();
    return id;
}

std::mutex& FolderMutex() {
    static std::mutex m;
    return m;
}

// The folder for this build's pictures, made when missing; empty when pictures are not kept.
std::string Folder() {
    if (Build().empty()) return {};
    std::lock_guard lock(FolderMutex());
    const std::string cache = CacheFolder();
    if (cache.empty()) return {};
    const std::string folder = cache + "/pictures";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {};
    return folder;
}

// Removes other builds' pictures from `folder`, once per folder and run; those written in the
// last minutes stay (another build in use beside this one, as on a developer's machine).
void ClearOtherBuilds(const std::string& folder) {
    static std::set<std::string> cleared;
    {
        std::lock_guard lock(FolderMutex());
        if (!cleared.insert(folder).second) return;
    }
    const std::string prefix = Build().substr(0, 16) + "-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) continue;
        const auto written = std::filesystem::last_write_time(entry.path(), ec);
        if (ec || std::filesystem::file_time_type::clock::now() - written < std::chrono::minutes(10)) continue;
        std::filesystem::remove(entry.path(), ec);
    }
}

struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint32_t width, height;
    std::uint8_t format, mipmaps, filter, wrap, applied, pad[3];
    std::uint32_t nameLength;
    std::uint32_t reserved;
};
static_assert(sizeof(Header) == kHeaderSize);

TexturePtr Read(const std::string& path, std::uint64_t key) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    TexturePtr texture;
    Header h{};
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    const bool headerOk = size >= long(kHeaderSize) && std::fread(&h, sizeof h, 1, f) == 1 &&
                          std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key &&
                          ImageSizeAllowed(h.width, h.height) && h.format <= 2 && h.mipmaps <= 1 &&
                          h.filter <= 2 && h.wrap <= 1 && h.applied <= 1 && h.nameLength <= kMaxName && h.reserved == 0;
    if (headerOk) {
        const auto format = static_cast<TextureFormat>(h.format);
        const std::uint64_t pixelBytes = std::uint64_t(h.width) * h.height * BytesPerPixel(format);
        if (std::uint64_t(size) == kHeaderSize + h.nameLength + pixelBytes) {
            std::string name(h.nameLength, '\0');
            if (std::fread(name.data(), 1, name.size(), f) == name.size()) {
                auto t = Texture::Create(int(h.width), int(h.height), format, h.mipmaps != 0);
                std::span<std::uint8_t> pixels = t->mutableData();
                if (pixels.size() == pixelBytes && std::fread(pixels.data(), 1, pixels.size(), f) == pixels.size()) {
                    t->SetName(std::move(name));
                    t->SetFilterMode(static_cast<FilterMode>(h.filter));
                    t->SetWrapMode(static_cast<WrapMode>(h.wrap));
                    if (h.applied) t->Apply();
                    texture = std::move(t);
                }
            }
        }
    }
    std::fclose(f);
    return texture;
}

// Written beside the final name and renamed over it, so that a reader never meets half a file.
void Write(const std::string& path, std::uint64_t key, const Texture& t) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.width = std::uint32_t(t.width());
    h.height = std::uint32_t(t.height());
    h.format = std::uint8_t(t.format());
    h.mipmaps = t.mipmaps() ? 1 : 0;
    h.filter = std::uint8_t(t.filterMode());
    h.wrap = std::uint8_t(t.wrapMode());
    h.applied = t.appliedVersion() > 0 ? 1 : 0;
    const std::string name = t.name().substr(0, kMaxName);
    h.nameLength = std::uint32_t(name.size());
    const std::string tmp = path + ".tmp" + std::to_string(std::hash<std::string>{}(path) ^ std::uintptr_t(&t));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    const auto data = t.data();
    const bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(name.data(), 1, name.size(), f) == name.size() &&
                    std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (ok && closed) std::filesystem::rename(tmp, path, ec);
    if (!ok || !closed || ec) {
        std::filesystem::remove(tmp, ec);
        LogWarning("Picture " + name + " not kept in the cache at " + path);
    }
}

}  // namespace

std::string PictureCacheFolder() { return Folder(); }

std::string PictureCacheFile(std::string_view key) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    return folder + "/" + Build().substr(0, 16) + "-" + Hex(Hash64(key)) + ".pic";
}

TexturePtr CachedPicture(std::string_view key, const std::function<TexturePtr()>& draw) {
    const std::string path = PictureCacheFile(key);
    if (path.empty()) return draw();
    // The full key with the whole build id: a file is this picture of this build only.
    const std::uint64_t fullKey = Hash64(Build() + "\n" + std::string(key));
    if (TexturePtr t = Read(path, fullKey)) return t;
    TexturePtr drawn = draw();
    if (drawn) {
        ClearOtherBuilds(path.substr(0, path.rfind('/')));
        Write(path, fullKey, *drawn);
    }
    return drawn;
}

}  // namespace plat
