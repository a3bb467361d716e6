// Haptics, the browser, addresses and settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/services/browser.h"
#include "platform/services/haptics.h"
#include "platform/services/service_settings.h"
#include "platform/services/url.h"
#include "platform/storage/assets_folder.h"
#include "platform/storage/file_io.h"
#include "tests/platform/storage/temp_folder.h"

namespace plat {
namespace {

// Of the four calls, 40 and 50 are recorded and 125 is counted as ignored. The zero comes while
// enabled, so it is neither recorded nor added to the ignored count.
TEST(Haptics, VibratesOnlyWhileEnabled) {
    FakeHaptics haptics;
    haptics.Vibrate(40);
    haptics.SetEnabled(false);
    haptics.Vibrate(125);
    haptics.SetEnabled(true);
    haptics.Vibrate(50);
    haptics.Vibrate(0);  // nothing to feel
    EXPECT_EQ(haptics.vibrations(), (std::vector<int>{40, 50}));
    EXPECT_EQ(haptics.ignoredWhileDisabled(), 1);
}

TEST(Haptics, DesktopRecordsTheRequestAtDebugLevel) {
    LogCapture log;
    auto haptics = CreateHaptics();
    haptics->Vibrate(35);
    EXPECT_TRUE(log.Has(LogLevel::Debug, "Vibrate 35 ms"));
    haptics->SetEnabled(false);
    haptics->Vibrate(35);
    // The count is still 1 after the second call, so a disabled device does not even log the
    // request.
    EXPECT_EQ(log.Count("Vibrate 35 ms"), 1);
}

TEST(Browser, OpensOnlyHttpAndHttpsAddresses) {
    FakeBrowser browser;
    LogCapture log;
    EXPECT_TRUE(browser.Open("https://example.com/privacy"));
    // Each entry breaks a different rule: a script scheme, a local file, text that would read as a
    // command-line option, a space in the host, a line break followed by an option, and no address
    // at all.
    const char* refused[] = {"javascript:alert(1)", "file:///etc/passwd", "--help", "https://a b/",
                             "https://example.com/\n--new-window", ""};
    for (const char* url : refused) EXPECT_FALSE(browser.Open(url)) << url;
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{"https://example.com/privacy"}));
    // One warning per refused address, six in total. This is counted before FailNext, so whatever
    // the forced failure logs cannot disturb the number.
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), int(std::size(refused)));
    // The next address is well formed, so only the forced failure can make Open return false.
    // Callers therefore have to handle false for good addresses too.
    browser.FailNext();
    EXPECT_FALSE(browser.Open("https://example.com/store"));
}

TEST(Browser, OpensPagesShippedInTheAssetsFolderByPlainNameOnly) {
    storage_test::TempFolder temp;
    const std::string folder = temp / "game assets";  // a space, escaped in the address
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteTextFile(folder + "/notice.html", "<p>notice</p>"));
    // This file really exists beside the assets folder, so refusing "../outside.html" below proves
    // that the name is rejected, not that the file was missing.
    ASSERT_TRUE(WriteTextFile(temp / "outside.html", "<p>not shipped</p>"));
    // The assets folder is process-wide state. It is put back before the final expectations, so
    // later tests see the earlier value even when those fail.
    const std::string previous = AssetsFolder();
    SetAssetsFolder(folder);
    FakeBrowser browser;
    LogCapture log;
    EXPECT_TRUE(browser.OpenShippedPage("notice.html"));
    // The first five are not plain file names: they climb out, enter a subfolder, start with a
    // dot, are empty or carry a query. The last is a plain name with no file behind it. All six
    // must be refused with a warning.
    const char* refused[] = {"../outside.html", "sub/notice.html", ".notice.html", "", "notice.html?x=1",
                             "missing.html"};
    for (const char* name : refused) EXPECT_FALSE(browser.OpenShippedPage(name)) << name;
    SetAssetsFolder(previous);
    EXPECT_EQ(browser.opened(),
              (std::vector<std::string>{"file://" + temp.path() + "/game%20assets/notice.html"}));
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), int(std::size(refused)));
}

TEST(Url, ParsesHostsAndTellsLoopbackApart) {
    // Scheme and host are case-insensitive and come back in lower case. The path keeps its query,
    // so "/a?b=1" stays in one piece.
    auto p = ParseHttpUrl("HTTPS://Example.COM:8443/a?b=1");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scheme, "https");
    EXPECT_EQ(p->host, "example.com");
    EXPECT_EQ(p->port, 8443);
    EXPECT_EQ(p->path, "/a?b=1");
    EXPECT_TRUE(IsSecureOrLoopbackUrl("http://127.0.0.1:8765/MobileGames/time.php"));
    EXPECT_TRUE(IsSecureOrLoopbackUrl("http://localhost/x"));
    EXPECT_TRUE(IsSecureOrLoopbackUrl("http://[::1]:80/x"));
    // The host only begins with the loopback address; it is an ordinary DNS name that can resolve
    // anywhere. A prefix comparison would let it through, so the whole host has to be matched.
    EXPECT_FALSE(IsSecureOrLoopbackUrl("http://127.0.0.1.nip.io/x"));
    // A private network address is still another machine, so plain http to it does not count as
    // loopback.
    EXPECT_FALSE(IsSecureOrLoopbackUrl("http://10.0.0.1/x"));
    // Ports end at 65535, so 99999 makes the whole address invalid instead of being cut down to 16
    // bits.
    EXPECT_FALSE(ParseHttpUrl("http://host:99999/"));
    EXPECT_FALSE(ParseHttpUrl("http:///path"));
}

TEST(Url, RedactedFormsKeepNoSecrets) {
    // Everything after the host is replaced, path included, so a key in the query cannot reach a
    // log.
    EXPECT_EQ(RedactUrl("https://api.example.com/v1/events?key=SECRET"), "https://api.example.com/…");
    // The key has 26 letters and 6 digits, 32 characters. Only the first four are shown, with the
    // length.
    const std::string key = "abcdefghijklmnopqrstuvwxyz012345";
    const std::string redacted = RedactSecret(key);
    EXPECT_EQ(redacted.find("efgh"), std::string::npos);
    EXPECT_EQ(redacted, "abcd…(32 chars)");
    // A short secret shows none of its characters, since a four-character prefix would give away
    // most of it.
    EXPECT_EQ(RedactSecret("short"), "…(5 chars)");
}

TEST(ServiceSettings, ReadsTheServicesObjectAndKeepsDefaultsForBadValues) {
    LogCapture log;
    // Four entries are bad in different ways: a plain http address, a number where a text belongs,
    // a rate above its range and a timeout of zero. Each one must be dropped by itself, leaving
    // its neighbours to be read.
    const auto s = ParseServiceSettings(R"({
        "services": {
            "timeServiceUrl": "https://time.example.com/MobileGames/time.php",
            "privacyPolicyUrl": "http://plain.example.com/privacy",
            "adSdkKey": "KEY",
            "androidAdUnits": {"rewarded": "r-1", "banner": 5},
            "adFillRate": 2.0,
            "analyticsBatchSize": 50,
            "webTimeoutSeconds": 0
        }})",
                                        "config.json");
    EXPECT_EQ(s.timeServiceUrl, "https://time.example.com/MobileGames/time.php");
    EXPECT_EQ(s.privacyPolicyUrl, "");  // plain http off this machine is refused
    EXPECT_EQ(s.adSdkKey, "KEY");
    EXPECT_EQ(s.androidAdUnits.rewarded, "r-1");
    EXPECT_EQ(s.androidAdUnits.banner, "test-banner");
    // The ad unit object does not mention this one, so a partly filled object still keeps the
    // defaults of its other members.
    EXPECT_EQ(s.androidAdUnits.interstitial, "test-interstitial");
    EXPECT_DOUBLE_EQ(s.adFillRate, 1.0);
    EXPECT_EQ(s.analyticsBatchSize, 50);
    EXPECT_DOUBLE_EQ(s.webTimeoutSeconds, 10.0);  // no time at all is out of range
    // The same setting is read from the top level when there is no "services" object. The value
    // 1.5 is valid, so this call adds nothing to the error count checked next.
    EXPECT_DOUBLE_EQ(ParseServiceSettings(R"({"webTimeoutSeconds": 1.5})", "c").webTimeoutSeconds, 1.5);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 4);
    // The message starts with the name passed as the second argument, and for nested values also
    // names the enclosing object, so a bad entry can be found in its file.
    EXPECT_EQ(log.CountContaining("config.json: setting \"privacyPolicyUrl\""), 1);
    EXPECT_EQ(log.CountContaining("config.json: androidAdUnits: setting \"banner\""), 1);
}

// A "services" member that is not an object is named in the log (it was ignored without a
// word); the settings at the top level are still read.
TEST(ServiceSettings, AServicesMemberThatIsNotAnObjectIsLogged) {
    for (const char* services : {"[]", "\"x\"", "5", "null"}) {
        SCOPED_TRACE(services);
        // A fresh capture for each value keeps the expected count at 1 instead of growing with
        // every round.
        LogCapture log;
        const auto s = ParseServiceSettings(
            std::string(R"({"adSdkKey": "TOP", "services": )") + services + "}", "config.json");
        EXPECT_EQ(log.CountContaining("config.json: \"services\" is not an object"), 1);
        EXPECT_EQ(s.adSdkKey, "TOP");
    }
}

TEST(ServiceSettings, BrokenJsonGivesTheDefaults) {
    LogCapture log;
    // The text cannot be parsed at all, so there is one error for the whole document and not one
    // per setting. The default time service address points at this machine.
    const auto s = ParseServiceSettings("{ nope", "config.json");
    EXPECT_EQ(s.timeServiceUrl, "http://127.0.0.1:8765/MobileGames/time.php");
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
}

}  // namespace
}  // namespace plat
