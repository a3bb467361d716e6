#pragma once
// Opening a web page in the system browser (the privacy policy, the store page).
// Only absolute http and https addresses are opened, and pages shipped with the game. Desktop
// runs xdg-open with the address as its one argument (no shell); the browser build opens a new tab.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Browser {
public:
    virtual ~Browser() = default;
    // True when the request was handed to the system. Refused addresses log a warning.
    bool Open(const std::string& url);

    // Opens a page shipped with the game, by its plain file name (letters, digits, '.', '-',
    // '_'): on desktop the file of that name in the assets folder, in the browser build the page
    // beside the game's own page. False, with a warning, for another name or a missing file.
    bool OpenShippedPage(const std::string& fileName);

protected:
    virtual bool DoOpen(const std::string& url) = 0;
    // The address of a shipped page (a file: address of the assets folder; the browser build
    // resolves the name against the page's address).
    virtual std::string ShippedPageUrl(const std::string& fileName);
};

std::unique_ptr<Browser> CreateBrowser();

class FakeBrowser : public Browser {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    void FailNext(bool fail = true) { failNext_ = fail; }

protected:
    bool DoOpen(const std::string& url) override {
        if (failNext_) {
            failNext_ = false;
            return false;
        }
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
    bool failNext_ = false;
};

}  // namespace plat
