// Desktop share: there is no share sheet, so the picture is kept where the player will find
// it: a copy under the pictures folder, in "Facetta/", named by the date and time, and that
// folder is opened in the file manager.
#ifndef __EMSCRIPTEN__
#include <cstdio>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/services/date_time.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/share.h"
#include "platform/services/spawn.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class SavedCopyShare : public ShareSheet {
public:
    explicit SavedCopyShare(ShareSheetDef def) : def_(std::move(def)) {}

    // Copies the file before returning and defers only the call-back, so the source is no longer
    // needed once Share returns. A failed copy also posts an answer, with the same target name.
    void Share(const ShareRequest& request, ShareCallback done) override {
        ShareResult result = ShareResult::NotShared;
        const std::string target = "Pictures folder";
        const fs::path saved = SaveCopy(request.filePath);
        if (!saved.empty()) {
            result = ShareResult::Shared;
            LogInfo("Share: saved a copy as " + saved.string());
            // The copy already counts as shared here; a file manager that does not start only
            // costs a warning.
            if (def_.openFolder && !SpawnDetached({"xdg-open", saved.parent_path().string()}))
                LogWarning("Share: could not open " + saved.parent_path().string());
        }
        MainQueue().Post([done = std::move(done), result, target] {
            if (done) done(result, target);
        });
    }

private:
    // Returns the finished copy's path, or an empty path after logging a warning. The filesystem
    // calls take an error_code so that a full disk or a missing permission ends in a NotShared
    // answer instead of an exception.
    fs::path SaveCopy(const std::string& source) const {
        std::error_code ec;
        if (source.empty() || !fs::is_regular_file(source, ec) || fs::file_size(source, ec) == 0) {
            LogWarning("Share: there is no picture to share at " + source);
            return {};
        }
        const std::string base = def_.picturesFolder.empty() ? UserPicturesFolder() : def_.picturesFolder;
        if (base.empty()) {
            LogWarning("Share: no pictures folder (HOME is not set)");
            return {};
        }
        const fs::path folder = fs::path(base) / "Facetta";
        fs::create_directories(folder, ec);
        // create_directories returns false for a folder that already exists, so the error code
        // decides.
        if (ec) {
            LogWarning("Share: cannot create " + folder.string() + ": " + ec.message());
            return {};
        }
        const DateTime now = LocalNow();
        char stamp[32];
        // Zero-padded fields, largest unit first, make the names sort by time; 9:07:02 is written
        // 09.07.02.
        std::snprintf(stamp, sizeof stamp, "Facetta %04d-%02d-%02d %02d.%02d.%02d", now.year, now.month, now.day,
                      now.hour, now.minute, now.second);
        const std::string extension = fs::path(source).extension().string();
        fs::path destination = folder / (std::string(stamp) + extension);
        // Two shares within one second get the same stamp, so the second name ends in " (2)" and
        // the third in " (3)" before the extension.
        for (int n = 2; fs::exists(destination, ec); ++n)
            destination = folder / (std::string(stamp) + " (" + std::to_string(n) + ")" + extension);
        // Copy to a temporary name first, so a half-written file never looks like a picture.
        const fs::path partial = destination.string() + ".part";
        // A .part file left by an interrupted copy is overwritten. Both names are in one folder,
        // so the rename stays on one file system.
        fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(partial, destination, ec);
        if (ec) {
            fs::remove(partial, ec);
            LogWarning("Share: could not save the copy in " + folder.string());
            return {};
        }
        return destination;
    }

    ShareSheetDef def_;
};

}  // namespace

std::unique_ptr<ShareSheet> CreateShareSheet(const ShareSheetDef& def) { return std::make_unique<SavedCopyShare>(def); }

}  // namespace plat
#endif
