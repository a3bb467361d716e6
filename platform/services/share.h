#pragma once
// The share sheet: share one file with a subject and a text; the result arrives later on the
// main thread (never inside Share) with the name of the chosen target.
// Browser: the Web Share API with the file where the device supports it, else a download.
// Desktop: a copy is saved under the user's pictures folder, in "Facetta/", the folder is opened
// in the file manager (xdg-open), and the result is "shared" once the copy is complete.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

enum class ShareResult { NotDetermined, Shared, NotShared };
const char* ShareResultName(ShareResult result);

struct ShareRequest {
    std::string filePath;
    std::string subject;
    std::string text;
};

using ShareCallback = std::function<void(ShareResult result, const std::string& target)>;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request, ShareCallback done) = 0;
};

struct ShareSheetDef {
    // Desktop: where the "Facetta" folder of shared copies goes. Empty: the user's pictures
    // folder (XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures).
    std::string picturesFolder;
    // Desktop: open the folder of the saved copy for the player (off for unattended runs).
    bool openFolder = true;
};

std::unique_ptr<ShareSheet> CreateShareSheet(const ShareSheetDef& def = {});

// The user's pictures folder on desktop (not created); empty when there is no home folder.
std::string UserPicturesFolder();

// Answers from a script (one result per share, then the standing one) and records requests.
class FakeShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request, ShareCallback done) override;

    void SetResult(ShareResult result, std::string target = "fake") {
        standing_ = result;
        standingTarget_ = std::move(target);
    }
    void QueueResult(ShareResult result, std::string target = "fake") {
        queued_.push_back({result, std::move(target)});
    }
    const std::vector<ShareRequest>& requests() const { return requests_; }

private:
    struct Scripted {
        ShareResult result;
        std::string target;
    };
    std::vector<ShareRequest> requests_;
    std::vector<Scripted> queued_;
    ShareResult standing_ = ShareResult::Shared;
    std::string standingTarget_ = "fake";
};

}  // namespace plat
