// Made things kept in the cache folder; see made_cache.h.
//
// A file: "FMADE1\0\0", a 64-bit hash of the build id and the key, the length of what follows
// (64 bits), then the bytes. Integers are as the machine writes them (the cache never leaves it).
#include "platform/storage/made_cache.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include <unistd.h>

#ifndef __EMSCRIPTEN__
#include <elf.h>
#include <link.h>
#endif

#include "platform/core/log.h"
#include "platform/storage/app_folders.h"

namespace plat {
namespace {

constexpr char kMagic[8] = {'F', 'M', 'A', 'D', 'E', '1', 0, 0};
struct Header {
    char magic[8];
    std::uint64_t key;
    std::uint64_t size;
};
static_assert(sizeof(Header) == 24);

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

// The cache's own state is never destroyed: a worker still making something while the program
// exits (the sound bank's, joined by its destructor) keeps it after the other statics are gone.
const std::string& Build() {
    static const std::string& id = *new std::string(BuildId());
    return id;
}

std::mutex& FolderMutex() {
    static std::mutex& m = *new std::mutex;
    return m;
}

// The folder of one kind in the cache folder, made when missing (the cache folder itself is
// not: one that is gone stays gone); empty when nothing is kept.
std::string Folder(const std::string& cacheRoot, std::string_view kind) {
    if (Build().empty() || cacheRoot.empty()) return {};
    std::lock_guard lock(FolderMutex());
    const std::string folder = cacheRoot + "/" + std::string(kind);
    std::error_code ec;
    if (!std::filesystem::is_directory(cacheRoot, ec)) return {};
    std::filesystem::create_directory(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) return {};
    return folder;
}

// Removes other builds' entries from `folder`, once per folder and run; those written in the
// last minutes stay.
void ClearOtherBuilds(const std::string& folder) {
    static std::set<std::string>& cleared = *new std::set<std::string>;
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

std::uint64_t FullKey(std::string_view key) { return Hash64(Build() + "\n" + std::string(key)); }

}  // namespace

std::string MadeFile(std::string_view kind, std::string_view key) { return MadeFile(CacheFolder(), kind, key); }

std::optional<std::vector<std::uint8_t>> ReadMade(std::string_view kind, std::string_view key, std::size_t maxBytes) {
    return ReadMade(CacheFolder(), kind, key, maxBytes);
}

void KeepMade(std::string_view kind, std::string_view key, std::span<const std::uint8_t> bytes) {
    KeepMade(CacheFolder(), kind, key, bytes);
}

std::string MadeFile(const std::string& cacheRoot, std::string_view kind, std::string_view key) {
    const std::string folder = Folder(cacheRoot, kind);
    if (folder.empty()) return {};
    return folder + "/" + Build().substr(0, 16) + "-" + Hex(Hash64(key)) + ".made";
}

std::optional<std::vector<std::uint8_t>> ReadMade(const std::string& cacheRoot, std::string_view kind,
                                                  std::string_view key, std::size_t maxBytes) {
    const std::string path = MadeFile(cacheRoot, kind, key);
    if (path.empty()) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> out;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::rewind(f);
    Header h{};
    if (size >= long(sizeof h) && std::fread(&h, sizeof h, 1, f) == 1 &&
        std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == FullKey(key) && h.size <= maxBytes &&
        h.size == std::uint64_t(size) - sizeof h) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(h.size));
        if (std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size()) out = std::move(bytes);
    }
    std::fclose(f);
    return out;
}

void KeepMade(const std::string& cacheRoot, std::string_view kind, std::string_view key,
              std::span<const std::uint8_t> bytes) {
    const std::string path = MadeFile(cacheRoot, kind, key);
    if (path.empty()) return;
    ClearOtherBuilds(path.substr(0, path.rfind('/')));
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = FullKey(key);
    h.size = bytes.size();
    // Each writer its own temporary name (two threads, or two programs sharing the folder, may
    // keep the same key at once).
    static std::atomic<unsigned> serial{0};
    const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;
    const bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (ok && closed) std::filesystem::rename(tmp, path, ec);
    if (!ok || !closed || ec) {
        std::filesystem::remove(tmp, ec);
        LogWarning("Made " + std::string(kind) + " " + std::string(key) + " not kept in the cache at " + path);
    }
}

}  // namespace plat
