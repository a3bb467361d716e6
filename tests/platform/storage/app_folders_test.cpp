// App folders: which folder wins, the XDG fallbacks, and creation on first use.
#include "platform/storage/app_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using storage_test::TempFolder;

// Every variable that can influence the folder choice. SetUp clears exactly these and TearDown
// restores them, so a new variable that the folders depend on has to be added here, or the
// developer's own environment would leak into the tests.
const char* const kVariables[] = {"FACETTA_DATA_DIR", "FACETTA_CACHE_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"};

// Saves and restores the environment and the setters around each test.
class AppFolders : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv can invalidate the pointer. An empty optional
            // means "was not set", which is different from being set to an empty text.
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("HOME", (temp_ / "home").c_str(), 1);
    }
    // An empty text withdraws a folder given to a setter. The setters and the environment belong
    // to the whole process, so leaving either changed would affect tests that run later.
    void TearDown() override {
        plat::SetDataFolder("");
        plat::SetCacheFolder("");
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    TempFolder temp_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// One row of a precedence table: which sources are present and which folder must win. A null
// source is absent, and the expected path is relative to the temporary folder.
struct Choice {
    const char* name;
    const char* setter;  // relative to the temporary folder; nullptr = not set
    const char* overrideVariable;
    const char* xdg;     // "/..." relative to the temporary folder, or a relative path as given
    const char* expected;
};

// Sets or clears the setter and both variables for each row, so no row inherits anything from the
// one before. HOME stays as SetUp left it. For the row "XDG next", the variable becomes base/xdg
// and the result must be base/xdg/facetta.
void CheckChoices(const TempFolder& temp, bool data, const std::vector<Choice>& choices) {
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        const std::string base = temp.path();
        // Data and cache follow the same rules, so one flag picks the setter, the variable names
        // and the getter together.
        auto setFolder = data ? plat::SetDataFolder : plat::SetCacheFolder;
        setFolder(choice.setter ? base + "/" + choice.setter : "");
        const char* overrideName = data ? "FACETTA_DATA_DIR" : "FACETTA_CACHE_DIR";
        const char* xdgName = data ? "XDG_DATA_HOME" : "XDG_CACHE_HOME";
        if (choice.overrideVariable) {
            ::setenv(overrideName, (base + "/" + choice.overrideVariable).c_str(), 1);
        } else {
            ::unsetenv(overrideName);
        }
        if (!choice.xdg) {
            ::unsetenv(xdgName);
        } else if (choice.xdg[0] == '/') {
            ::setenv(xdgName, (base + choice.xdg).c_str(), 1);
        } else {
            ::setenv(xdgName, choice.xdg, 1);
        }
        const std::string folder = data ? plat::DataFolder() : plat::CacheFolder();
        EXPECT_EQ(folder, base + "/" + choice.expected);
        // Nothing here creates the folder beforehand, so its existence shows that asking for the
        // path made it, parents included.
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

// The setter and the override variable name the folder itself, while the XDG and home locations
// are shared with other programs and get a "facetta" subfolder. A trailing slash is dropped:
// "a/b/c/" comes back as "a/b/c".
TEST_F(AppFolders, DataFolderPrefersSetterThenVariableThenXdgThenHome) {
    CheckChoices(temp_, true, {
        {"setter wins", "from-option", "from-env", "/xdg", "from-option"},
        {"variable next", nullptr, "from-env", "/xdg", "from-env"},
        {"XDG next", nullptr, nullptr, "/xdg", "xdg/facetta"},
        {"home last", nullptr, nullptr, nullptr, "home/.local/share/facetta"},
        {"relative XDG is ignored", nullptr, nullptr, "relative/xdg", "home/.local/share/facetta"},
        {"nested folders are created", "a/b/c/", nullptr, nullptr, "a/b/c"},
    });
}

// The order is the same as for data; only the home fallback differs, with .cache in place of
// .local/share.
TEST_F(AppFolders, CacheFolderPrefersSetterThenVariableThenXdgThenHome) {
    CheckChoices(temp_, false, {
        {"setter wins", "from-option", "from-env", "/xdg", "from-option"},
        {"variable next", nullptr, "from-env", "/xdg", "from-env"},
        {"XDG next", nullptr, nullptr, "/xdg", "xdg/facetta"},
        {"home last", nullptr, nullptr, nullptr, "home/.cache/facetta"},
        {"relative XDG is ignored", nullptr, nullptr, "relative", "home/.cache/facetta"},
    });
}

TEST_F(AppFolders, DataAndCacheAreSeparateAndNewFoldersArePrivate) {
    const std::string data = plat::DataFolder();
    const std::string cache = plat::CacheFolder();
    EXPECT_NE(data, cache);
    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. 0700 gives access to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(AppFolders, RelativePathsBecomeAbsolute) {
    // The working directory is process-wide, so it is restored before the check. The path was made
    // absolute when the folder was asked for, and so stays valid after the change back.
    const fs::path before = fs::current_path();
    fs::current_path(temp_.path());
    ::setenv("FACETTA_DATA_DIR", "relative/data", 1);
    const std::string folder = plat::DataFolder();
    fs::current_path(before);
    EXPECT_EQ(folder, temp_ / "relative/data");
}

// A regular file stands where a parent folder is needed. That fails even for root, which a folder
// without write permission would not guarantee.
TEST_F(AppFolders, FolderThatCannotBeCreatedIsEmptyAndLogged) {
    ::setenv("FACETTA_DATA_DIR", (temp_ / "file/data").c_str(), 1);
    { std::FILE* file = std::fopen((temp_ / "file").c_str(), "w"); ASSERT_NE(file, nullptr); std::fclose(file); }
    plat::LogCapture capture;
    EXPECT_EQ(plat::DataFolder(), "");
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 1);

    ::setenv("FACETTA_DATA_DIR", (temp_ / "file").c_str(), 1);  // a file, not a folder
    EXPECT_EQ(plat::DataFolder(), "");
    // The capture still holds the first error, so 2 means that the second attempt logged one of
    // its own.
    EXPECT_EQ(capture.CountAtLevel(plat::LogLevel::Error), 2);
}

TEST_F(AppFolders, XdgFolderNeedsNoHome) {
    ::unsetenv("HOME");
    ::setenv("XDG_CACHE_HOME", (temp_ / "xdg").c_str(), 1);
    // An absolute XDG folder is sufficient by itself, so a missing HOME must not be treated as an
    // error before XDG has been looked at.
    EXPECT_EQ(plat::CacheFolder(), temp_ / "xdg/facetta");
}

}  // namespace
