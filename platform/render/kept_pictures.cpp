// The kept pictures, by path, each with the stamp of the file it was read from.
#include "platform/render/kept_pictures.h"

#include <algorithm>
#include <cstdint>
#include <list>

#include <sys/stat.h>

#include "platform/render/texture_image.h"
#include "platform/storage/file_io.h"

namespace plat {
namespace {

// The default size of -1 matches no real file, so a stamp that was never filled in cannot pass for
// one that was.
struct Stamp {
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t changedNs = 0;
    bool operator==(const Stamp&) const = default;
};

// Returns false for a missing path or anything but a regular file, and then leaves `stamp` as it
// was. Seconds are widened to 64 bits before the multiplication, which would overflow a 32-bit
// type.
bool StampOf(const std::string& path, Stamp& stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp = {static_cast<std::uint64_t>(info.st_ino), static_cast<std::int64_t>(info.st_size),
             static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    return true;
}

struct Kept {
    std::string path;
    Stamp stamp;
    TexturePtr texture;
};

std::list<Kept>& Pictures() {  // most recently used first
    static std::list<Kept> pictures;
    return pictures;
}

}  // namespace

TexturePtr KeptPngPicture(const std::string& path) {
    auto& pictures = Pictures();
    auto found = std::find_if(pictures.begin(), pictures.end(), [&](const Kept& k) { return k.path == path; });
    Stamp stamp;
    const bool present = StampOf(path, stamp);
    if (found != pictures.end()) {
        if (present && found->stamp == stamp) {
            // Moves the list node to the front without copying it, which keeps the list in order
            // of use.
            pictures.splice(pictures.begin(), pictures, found);
            return pictures.front().texture;
        }
        // The outdated entry goes before the file is read, so a failed read leaves nothing kept
        // and a good one cannot add the path twice.
        pictures.erase(found);
    }
    auto bytes = ReadFile(path);
    TexturePtr texture;
    if (!bytes || !LoadPngIntoTexture(*bytes, texture)) return nullptr;
    // Kept only when the file did not change while it was read.
    Stamp after;
    if (present && StampOf(path, after) && after == stamp) {
        pictures.push_front({path, stamp, texture});
        // A 17th picture pushes out the last in the list; whoever still holds that texture keeps
        // it alive.
        if (pictures.size() > static_cast<std::size_t>(kKeptPictures)) pictures.pop_back();
    }
    return texture;
}

void ForgetKeptPictures() { Pictures().clear(); }

}  // namespace plat
