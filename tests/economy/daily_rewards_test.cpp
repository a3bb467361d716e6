// The daily calendar as the scene builds it, against a scripted time service: first launch, the
// streak by the time since the last claim, the special day, the countdown and its end, stored
// values that make no sense, and a service that is down, confused or silent.
#include <gtest/gtest.h>

#include "core/PlayerPrefs.h"
#include "economy/DailyRewardsManagerScript.h"
#include "economy/DailyReward_Day.h"
#include "platform/input/scripted_input.h"
#include "platform/services/fake_web_client.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/economy.h"
#include "tests/screens/interface_fixture.h"

namespace uitest {
namespace {

const char* kShop = R"({
  "floor": [{"pattern": "marble", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": 0}],
  "wallPapers": [{"pattern": "dots", "colors": [[1, 2, 3], [4, 5, 6], [7, 8, 9]], "price": 0}]
})";
// Four usable days; day 3 is special. The fifth entry only closes the table.
const char* kDaily = R"({"daysValues": [10, 20, 30, 40, 999], "daysSpecialReward": [3]})";

constexpr const char* kNow = "2026-12-25 10:00:00";

class DailyRewardsTest : public InterfaceFixture {
protected:
    DailyRewardsTest() {
        content_ = *scene::ParseEconomyContent(kShop, kDaily).content;
        PlayerPrefs::SetInt("levelSaveId", 5);
        extraBuild = [this](plat::Engine& e) {
            // Each launch gets its own scripted service before the calendar first asks it.
            if (webEngine_ != &e) InstallWeb(e);
            scene::BuildDailyCalendar(e, parts, content_);
        };
    }
    void InstallWeb(plat::Engine& e) {
        webEngine_ = &e;
        auto web = std::make_unique<plat::FakeWebClient>();
        web_ = web.get();
        e.Service<plat::PlatformServices>().Use(std::move(web));
        web_->AnswerText(url(), kNow);
        if (serviceScript) serviceScript(*web_, url());
    }
    // A fresh launch (its engine may sit where the last one was: forget which had the service).
    void Relaunch() {
        webEngine_ = nullptr;
        InterfaceFixture::Relaunch();
    }
    std::string url() { return engine().Service<plat::PlatformServices>().settings().timeServiceUrl; }
    // A claim `ago` before the service's time, with `day` to claim next.
    static void ClaimedBefore(const char* lastTime, int day) {
        PlayerPrefs::SetString("FirstTime", "1");
        PlayerPrefs::SetString("LastTime", lastTime);
        PlayerPrefs::SetInt("Day", day);
        PlayerPrefs::Save();
    }
    void Start() {
        Load();
        RunFrames(3);  // the service's answer arrives between frames
    }
    DailyRewardsManagerScript& daily() { return *DailyRewardsManagerScript::instance.get(); }
    void Tap(plat::GameObject& element) {
        auto c = plat::EnsureRectTransform(element).GetWorldCorners();
        engine().Service<plat::ScriptedInput>().Tap(plat::Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f));
        RunFrames(3);
    }
    void Open() {
        RunSeconds(0.6);  // the scene's white fade is over
        ui().OnDailyRewardPressed();
        RunSeconds(0.6);  // faded in
    }
    plat::GameObject& Claim() { return *daily().claimButton; }
    int Coins() { return game().GetCoinsAmount(); }
    std::vector<int> Countdown() { return {daily().hour, daily().min, daily().sec}; }

    scene::EconomyContent content_;
    std::function<void(plat::FakeWebClient&, const std::string&)> serviceScript;
    plat::FakeWebClient* web_ = nullptr;
    const plat::Engine* webEngine_ = nullptr;
};

TEST_F(DailyRewardsTest, FirstLaunchIsReadyAtOnceAndTheClaimPaysDayOneAndStartsADay) {
    Start();
    EXPECT_TRUE(daily().rewardReady);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);
    EXPECT_TRUE(daily().notifyImage->activeSelf()) << "the gift button shows the dot";
    Open();
    ASSERT_TRUE(Claim().activeInHierarchy());
    EXPECT_EQ(daily().claimButtonText->text, "Collect");
    Tap(Claim());
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(log.Count("Claim Reward Day 1"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("FirstTime"), "1");
    EXPECT_EQ(PlayerPrefs::GetString("LastTime"), kNow);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 2);
    EXPECT_FALSE(daily().rewardReady);
    EXPECT_FALSE(Claim().activeSelf());
    EXPECT_FALSE(daily().notifyImage->activeSelf());
    EXPECT_FALSE(daily().days[0]->UnCollectedImage->gameObject().activeSelf());
    EXPECT_TRUE(daily().days[0]->collectedState->activeSelf());
    RunSeconds(1.05);
    EXPECT_EQ(daily().timerText->text, "23:59:59");
}

TEST_F(DailyRewardsTest, TheTimeSinceTheLastClaimDecidesReadinessAndStreak) {
    struct Case {
        const char* lastTime;  // the service says 2026-12-25 10:00:00
        bool ready;
        int day;                     // stored "Day" afterwards (3 before)
        std::vector<int> countdown;  // when not ready
    };
    const Case cases[] = {
        {"2026-12-24 10:01:00", false, 3, {0, 0, 59}},   // 23 h 59 min
        {"2026-12-25 09:00:00", false, 3, {22, 59, 59}},  // one hour
        {"2026-12-24 10:00:00", true, 3, {}},            // exactly a day: the streak goes on
        {"2026-12-23 10:00:01", true, 3, {}},            // just under two days
        {"2026-12-23 10:00:00", true, 1, {}},            // two days: start over
        {"2026-11-02 17:00:00", true, 1, {}},
        {"2026-12-25 16:00:00", false, 3, {24, 0, 0}},   // the service is behind the claim
        {"2028-01-01 00:00:00", false, 3, {24, 0, 0}},   // ... by far
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastTime);
        ClaimedBefore(c.lastTime, 3);
        Relaunch();
        RunFrames(3);
        EXPECT_EQ(daily().rewardReady, c.ready);
        EXPECT_EQ(PlayerPrefs::GetInt("Day"), c.day);
        if (!c.ready) {
            EXPECT_EQ(Countdown(), c.countdown);
        }
        EXPECT_EQ(daily().claimButton->activeSelf(), c.ready);
    }
}

// A ready reward is said in words, not as a countdown stuck at nothing, and the note stands in
// the middle of the caption's and countdown's place (no empty line where the countdown was);
// after the claim the countdown to the next one is back under its caption.
TEST_F(DailyRewardsTest, TheCaptionSaysTheRewardIsReadyInsteadOfACountdown) {
    auto centreY = [](plat::UiText* text) {
        const auto c = plat::EnsureRectTransform(text->gameObject()).GetWorldCorners();
        return (c[0].y + c[1].y) * 0.5f;
    };
    struct Case {
        const char* lastTime;  // the service says 2026-12-25 10:00:00
        bool ready;
    };
    for (const Case& c : {Case{"2026-12-24 09:00:00", true}, Case{"2026-12-25 09:00:00", false}}) {
        SCOPED_TRACE(c.lastTime);
        ClaimedBefore(c.lastTime, 2);
        Relaunch();
        RunFrames(3);
        Open();
        ASSERT_EQ(daily().rewardReady, c.ready);
        EXPECT_EQ(daily().nextText->text, c.ready ? "Your reward is ready!" : "Next reward in");
        EXPECT_EQ(daily().nextText->gameObject().activeInHierarchy(), true);
        EXPECT_EQ(daily().timerText->gameObject().activeInHierarchy(), !c.ready);
        if (!c.ready) {
            EXPECT_EQ(daily().timerText->text.rfind("22:59:", 0), 0u) << daily().timerText->text;
            continue;
        }
        const float note = centreY(daily().nextText.get());
        Tap(Claim());
        EXPECT_EQ(daily().nextText->text, "Next reward in");
        EXPECT_TRUE(daily().timerText->gameObject().activeInHierarchy());
        const float caption = centreY(daily().nextText.get()), countdown = centreY(daily().timerText.get());
        EXPECT_GT(caption, countdown);
        EXPECT_NEAR(note, (caption + countdown) * 0.5f, 2.0f);
        RunSeconds(1.05);
        EXPECT_EQ(daily().timerText->text, "23:59:59");
    }
}

TEST_F(DailyRewardsTest, TheLastUsableDayPaysItsEntryAndTheStreakStartsOver) {
    ClaimedBefore("2026-12-24 09:00:00", 4);
    Start();
    Open();
    Tap(Claim());
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);
}

TEST_F(DailyRewardsTest, ASpecialDayPaysOnlyWhenItsPanelIsTappedAndOnlyOnce) {
    ClaimedBefore("2026-12-24 09:00:00", 3);
    Start();
    Open();
    Tap(Claim());
    EXPECT_TRUE(daily().specialHolder->activeSelf());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 3);
    daily().ClaimRewardButton();  // a second press of Collect while the gift waits
    EXPECT_EQ(Coins(), 0);
    Tap(*daily().specialHolder);
    EXPECT_FALSE(daily().specialHolder->activeSelf());
    EXPECT_EQ(Coins(), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 4);
    EXPECT_EQ(log.Count("Claim Reward Day 3"), 0);
    daily().OnSpecialHolderPressed();
    EXPECT_EQ(Coins(), 30) << "the gift pays once";
}

TEST_F(DailyRewardsTest, ADoubleTapOnCollectPaysOnce) {
    ClaimedBefore("2026-12-24 09:00:00", 1);
    Start();
    Open();
    auto& input = engine().Service<plat::ScriptedInput>();
    auto c = plat::EnsureRectTransform(Claim()).GetWorldCorners();
    const plat::Vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    input.Tap(at);
    RunFrames(2);
    daily().ClaimRewardButton();  // even past the hidden button
    input.Tap(at);
    RunFrames(3);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 2);
}

TEST_F(DailyRewardsTest, TheCountdownEndingWithThePanelClosedAsksAgainAndSetsTheRewardReady) {
    ClaimedBefore("2026-12-24 10:00:02", 2);  // one second of the day left
    Start();
    ASSERT_EQ(Countdown(), (std::vector<int>{0, 0, 1}));
    web_->AnswerText(url(), "2026-12-25 10:00:03");
    const int asked = web_->RequestCount(url());
    RunSeconds(2.2);
    EXPECT_EQ(web_->RequestCount(url()), asked + 1);
    EXPECT_TRUE(daily().rewardReady);
    EXPECT_EQ(daily().newTime, "2026-12-25 10:00:03");
    EXPECT_EQ(log.Count("2026-12-25 10:00:03"), 1) << "the new time check logs the answer";
    EXPECT_FALSE(daily().claimButton->activeSelf()) << "the calendar is redrawn at the next load";
    Reload();
    RunFrames(3);
    EXPECT_TRUE(daily().claimButton->activeSelf());
}

TEST_F(DailyRewardsTest, AnAnswerThatIsNotATimeIsLoggedAsOneShortLine) {
    ClaimedBefore("2026-12-24 10:00:02", 2);
    Start();
    std::string page = "<html>\n[error] Saving failed\n";
    page += std::string(3000, 'x') + "\x01\x7f";
    web_->AnswerText(url(), page);
    log.Clear();
    RunSeconds(2.2);  // the countdown runs out and the service is asked again
    EXPECT_FALSE(daily().rewardReady);
    ASSERT_EQ(log.CountContaining("<html>"), 1);
    EXPECT_EQ(log.CountContaining("Saving failed"), 1) << "the forged line is not a line of its own";
    for (const plat::LogLine& line : log.Lines())
        if (line.text.find("<html>") != std::string::npos) {
            EXPECT_LT(line.text.size(), 120u);
            EXPECT_EQ(line.text.find('\n'), std::string::npos);
            EXPECT_NE(line.text.find(std::to_string(page.size()) + " bytes"), std::string::npos) << line.text;
        }
}

TEST_F(DailyRewardsTest, TheServiceIsAskedWithTheConfiguredTimeLimitAndASmallCap) {
    plat::ServiceSettings settings = engine().Service<plat::PlatformServices>().settings();
    settings.webTimeoutSeconds = 2.5;
    engine().Service<plat::PlatformServices>().SetSettings(settings);
    Start();
    ASSERT_FALSE(web_->requests().empty());
    EXPECT_DOUBLE_EQ(web_->requests().back().timeoutSeconds, 2.5);
    EXPECT_LE(web_->requests().back().maxBodyBytes, 4096u);
}

TEST_F(DailyRewardsTest, AStoredDayOutsideTheCalendarPaysNothingAndStartsOverAtDayOne) {
    for (int bad : {0, 5, 99, -3}) {
        SCOPED_TRACE(bad);
        PlayerPrefs::SetInt("coinSaveId", 0);
        ClaimedBefore("2026-12-24 09:00:00", bad);
        Relaunch();
        RunFrames(3);
        Open();
        Tap(Claim());
        EXPECT_EQ(log.Count("Wrong Day Format"), 1);
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);
        Tap(Claim());  // day 1 is claimable at once
        EXPECT_EQ(Coins(), 10);
        log.Clear();
    }
}

TEST_F(DailyRewardsTest, AStoredLastTimeThatIsNotATimePaysNothingAndCountsADayFromNow) {
    ClaimedBefore("yesterday-ish", 2);
    Start();
    EXPECT_FALSE(daily().rewardReady);
    EXPECT_EQ(Countdown(), (std::vector<int>{24, 0, 0}));
    EXPECT_EQ(PlayerPrefs::GetString("LastTime"), kNow);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(DailyRewardsTest, ADownConfusedOrSilentServiceIsAskedRarelyAndTheGamePlaysOn) {
    struct Case {
        const char* what;
        std::function<void(plat::FakeWebClient&, const std::string&)> script;
        int most;  // requests in a minute of game time, at most
    };
    const Case cases[] = {
        {"down", [](plat::FakeWebClient& w, const std::string& u) {
             w.Answer(u, {plat::WebError::ConnectFailed, 0, {}, "refused"});
         }, 7},
        {"garbage", [](plat::FakeWebClient& w, const std::string& u) { w.AnswerText(u, "<html>hello</html>"); }, 7},
        {"error status", [](plat::FakeWebClient& w, const std::string& u) {
             w.Answer(u, {plat::WebError::HttpStatus, 503, "busy", "503"});
         }, 7},
        {"silent", [](plat::FakeWebClient& w, const std::string&) { w.Hold(true); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serviceScript = c.script;
        Relaunch();
        engine().SetFixedFrameTime(0.25);  // a minute in few frames: the pauses are seconds long
        RunSeconds(60);
        const int asked = web_->RequestCount(url());
        EXPECT_GE(asked, 1);
        EXPECT_LE(asked, c.most);
        EXPECT_FALSE(daily().rewardReady);
        EXPECT_GE(engine().clock().frameCount, 240) << "the game went on";
        if (c.most > 1) {
            EXPECT_DOUBLE_EQ(daily().nextRetrySeconds(), 60.0) << "the pause grew to its longest";
        }
        web_->Hold(false);
    }
}

TEST_F(DailyRewardsTest, AServiceThatComesBackIsBelievedAndThePauseStartsShortAgain) {
    serviceScript = [](plat::FakeWebClient& w, const std::string& u) {
        w.Answer(u, {plat::WebError::Timeout, 0, {}, "slow"});
    };
    Start();
    engine().SetFixedFrameTime(0.1);
    RunSeconds(10);
    EXPECT_FALSE(daily().rewardReady);
    web_->AnswerText(url(), kNow);
    RunSeconds(20);
    EXPECT_TRUE(daily().rewardReady);
    EXPECT_DOUBLE_EQ(daily().nextRetrySeconds(), DailyRewardsManagerScript::kFirstRetrySeconds);
}

TEST_F(DailyRewardsTest, OpeningAndClosingTheCalendar) {
    Start();
    Open();
    EXPECT_EQ(ui().OpenedPanel(), PanelType::dailyReward);
    EXPECT_TRUE(daily().rewardPanelHolder->activeSelf());
    EXPECT_FALSE(ui().settingsButton->activeSelf());
    daily().OnCloseButtonPressed();
    daily().OnCloseButtonPressed();  // a second press while it fades changes nothing
    EXPECT_FALSE(daily().windowsCG->interactable);
    RunSeconds(0.3);
    EXPECT_FALSE(daily().rewardPanelHolder->activeSelf());
    EXPECT_EQ(ui().OpenedPanel(), PanelType::main);
    EXPECT_TRUE(ui().settingsButton->activeSelf());
    EXPECT_EQ(Take(haptics()), (std::vector<int>{40, 40}));
    Open();
    EXPECT_FLOAT_EQ(daily().windowsCG->alpha, 1.0f) << "the panel fades in again";
    EXPECT_TRUE(daily().windowsCG->interactable);
}

}  // namespace
}  // namespace uitest
