#pragma once
// For tests of what the game keeps in its cache folder: the folder pointed at a fresh temporary
// one for the test's length (removed with everything in it after), and whole-file bytes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/storage/app_folders.h"

namespace plat::test {

class TempCacheFolder {
public:
    TempCacheFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "facetta-cache-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        plat::SetCacheFolder(path_);
    }
    ~TempCacheFolder() {
        plat::SetCacheFolder("");
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempCacheFolder(const TempCacheFolder&) = delete;
    TempCacheFolder& operator=(const TempCacheFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace plat::test
