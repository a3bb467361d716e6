// The services inside an engine: call-backs arrive between frames through the Input hook,
// the ad simulator keeps real time, fakes can be installed, quitting ends the loop.
#include <gtest/gtest.h>

#include "platform/services/ad_simulator.h"
#include "platform/services/fake_web_client.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/platform_services.h"
#include "platform/storage/background_writes.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// The fixture supplies a running engine, its log and its data folder. RunFrames and RunSeconds
// move that engine on, and with it the services' call-backs.
class PlatformServicesTest : public test::EngineFixture {
protected:
    PlatformServices& services() { return engine().Service<PlatformServices>(); }
};

TEST_F(PlatformServicesTest, AnswersArriveAtTheNextFrame) {
    auto web = std::make_unique<FakeWebClient>();
    // The fake answers by address, so this text must match the timeServiceUrl set below exactly.
    web->AnswerText("https://t.example.invalid/MobileGames/time.php", "2026-12-23 08:00:00");
    services().Use(std::move(web));
    ServiceSettings settings;
    settings.timeServiceUrl = "https://t.example.invalid/MobileGames/time.php";
    services().SetSettings(settings);
    std::optional<TimeServiceAnswer> answer;
    services().timeService().Fetch([&](const TimeServiceAnswer& a) { answer = a; });
    // The fake has its answer ready at once, but the call-back must still wait for a frame, so
    // callers never see it run inside Fetch.
    EXPECT_FALSE(answer);
    RunFrames(1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ok());
}

TEST_F(PlatformServicesTest, AdSimulatorRunsOnTheEngineClock) {
    ServiceSettings settings;
    settings.adLoadSeconds = 0.5;
    services().SetSettings(settings);
    AdMediation& ads = services().ads();
    bool initialized = false, loaded = false;
    ads.SetInitializedHandler([&] { initialized = true; });
    AdEventHandlers h;
    h.loaded = [&](const std::string&, const AdInfo&) { loaded = true; };
    ads.SetHandlers(AdFormat::Rewarded, h);
    ads.Initialize();
    RunSeconds(0.5);
    EXPECT_TRUE(initialized);
    ads.Load(AdFormat::Rewarded, settings.androidAdUnits.rewarded);
    // The load takes 0.5 seconds: after 0.3 it is still under way, and after 0.6 in all it is
    // done. The margins keep the test independent of the exact frame on which it ends.
    RunSeconds(0.3);
    EXPECT_FALSE(loaded);
    RunSeconds(0.3);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "test-rewarded"));
}

// The config's test paths: failed loads and displays first, then a player who leaves early.
TEST_F(PlatformServicesTest, TheConfigInjectsAdFailuresAndEarlyCloses) {
    // One load and one show are set to fail, and the ad closes after 1 second although its reward
    // is due at 2.
    ServiceSettings settings = ParseServiceSettings(
        R"({"adLoadSeconds": 0.2, "adFailLoads": 1, "adFailShows": 1, "adRewardedSeconds": 2,
            "adCloseEarlySeconds": 1})",
        "config.json");
    services().SetSettings(settings);
    AdMediation& ads = services().ads();
    std::vector<std::string> events;
    AdEventHandlers h;
    h.loaded = [&](const std::string&, const AdInfo&) { events.push_back("loaded"); };
    h.loadFailed = [&](const std::string&, const AdError&) { events.push_back("loadFailed"); };
    h.displayFailed = [&](const std::string&, const AdError&, const AdInfo&) { events.push_back("displayFailed"); };
    h.rewardReceived = [&](const std::string&, const AdReward&, const AdInfo&) { events.push_back("reward"); };
    h.hidden = [&](const std::string&, const AdInfo&) { events.push_back("hidden"); };
    ads.SetHandlers(AdFormat::Rewarded, h);
    ads.Initialize();
    RunSeconds(0.5);
    // 0.3 seconds covers the 0.2 second load, and 3 seconds outlasts both the early close and the
    // time of the reward, so a reward given by mistake would still be seen.
    auto loadAndShow = [&] {
        ads.Load(AdFormat::Rewarded, "test-rewarded");
        RunSeconds(0.3);
        ads.Show(AdFormat::Rewarded, "test-rewarded");
        RunSeconds(3.0);
    };
    loadAndShow();  // the load fails, so the show finds nothing
    loadAndShow();  // loads; the display fails
    loadAndShow();  // shown, and left after a second, before the reward
    // The first displayFailed comes from having no loaded ad and does not use up the configured
    // show failure, which is why the second round fails as well. The third round ends in "hidden"
    // with no "reward" before it.
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed", "displayFailed", "loaded", "displayFailed", "loaded",
                                                "hidden"}));
}

TEST_F(PlatformServicesTest, FakesCanBeInstalled) {
    auto haptics = std::make_unique<FakeHaptics>();
    // Use takes ownership, so the plain pointer is kept to read the fake afterwards; it is valid
    // only while the services hold that object.
    FakeHaptics* fake = haptics.get();
    services().Use(std::move(haptics));
    services().haptics().Vibrate(40);
    EXPECT_EQ(fake->vibrations(), std::vector<int>{40});
}

TEST_F(PlatformServicesTest, QuitEndsTheLoop) {
    EXPECT_FALSE(engine().quitRequested());
    // The call only raises the engine's request flag, so the fixture's engine can still be asked
    // about it afterwards.
    QuitApplication();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_TRUE(log.Has("Quit requested"));
}

TEST_F(PlatformServicesTest, NotificationsLiveInTheDataFolder) {
    LocalNotifications& n = services().notifications();
    n.RegisterChannel({"0", "Lets Play", "Lets Play again", 3});
    Notification reminder;
    reminder.title = "t";
    reminder.fireTime = LocalNow().AddDays(1);
    const int id = n.Send(reminder, "0");
    EXPECT_EQ(n.Status(id), NotificationStatus::Scheduled);
    // Without this wait the file might not exist yet when the next line looks for it.
    FlushBackgroundWrites();  // the schedule is written off the frame
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "notifications.json"));
}

}  // namespace
}  // namespace plat
