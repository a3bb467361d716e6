// Content records: one of the content files replaced by any bytes (the first byte picks which);
// the loader must either give whole content or one error line.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "core/ContentLoader.h"
#include "platform/storage/file_io.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::array<const char*, 12> kFiles = {
    "avatars.json", "characters.json", "colors.json", "cutting_tutorial.json", "daily_rewards.json",
    "emojis.json",  "hand_items.json", "names.json",  "phrases.json",          "requirements.json",
    "shop.json",    "words.json"};

const std::string& ContentCopy() {
    static const std::string folder = [] {
        const std::string copy = fuzz::ScratchFolder() + "/content";
        std::filesystem::create_directories(copy);
        std::filesystem::copy(FACETTA_SOURCE_DIR "/assets/content", copy,
                              std::filesystem::copy_options::overwrite_existing);
        return copy;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const std::string& folder = ContentCopy();
    const std::string file = kFiles[data[0] % kFiles.size()];
    const std::string path = folder + "/" + file;
    const std::string original = FACETTA_SOURCE_DIR "/assets/content/" + file;

    plat::WriteFile(path, std::span<const std::uint8_t>(data + 1, size - 1));
    const ContentLoadResult result = LoadGameContent(folder);
    if (!result.content && result.error.empty()) std::abort();  // a refusal must say why
    std::filesystem::copy_file(original, path, std::filesystem::copy_options::overwrite_existing);
    return 0;
}
