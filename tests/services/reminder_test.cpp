// The reminder notification: one pending reminder however often the game is launched, due a day
// after the last launch and repeating, its texts from the lists; the status cases of a fresh
// reminder; scene reloads scheduling nothing; and the iOS texts' default subtitle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/date_time.h"
#include "platform/services/notifications.h"
#include "platform/services/platform_services.h"
#include "platform/storage/background_writes.h"
#include "platform/storage/file_io.h"
#include "services/AndroidNotifications.h"
#include "services/IOSNotifications.h"
#include "tests/harness/engine_fixture.h"

namespace {

using plat::NotificationStatus;
using Op = plat::FakeLocalNotifications::Op;

const std::vector<std::string> kTitles = {"Your bench is waiting", "A customer is at the door"};
const std::vector<std::string> kTexts = {"Cut a new diamond today", "Polish something shiny"};

class ReminderTest : public plat::test::EngineFixture {
protected:
    ReminderTest() : clock(plat::DateTime{2026, 12, 23, 9, 0, 0}) {}

    // Registers the scene with the reminder component and loads it; the first frame runs.
    void LoadScene() {
        engine().RegisterScene(0, [](plat::Engine& e) {
            auto* reminder = e.CreateObject("AndroidNotifications")->AddComponent<AndroidNotifications>();
            reminder->titleVariations = kTitles;
            reminder->textVariations = kTexts;
            e.CreateObject("IOSNotifications")->AddComponent<IOSNotifications>();
        });
        engine().LoadScene(0);
        RunFrames(2);
    }
    // A launch on the real schedule kept in the data folder, showing due reminders to `shown`.
    void LaunchOnTheSchedule() {
        plat::ScheduledNotificationsDef def;
        def.storeFile = dataDir.str() + "/notifications.json";
        def.presenter = [this](const std::string& title, const std::string& text) {
            shown.push_back({title, text});
            return true;
        };
        engine().Service<plat::PlatformServices>().Use(plat::CreateScheduledNotifications(def));
        LoadScene();
    }
    plat::FakeLocalNotifications& UseFake() {
        auto owned = std::make_unique<plat::FakeLocalNotifications>();
        plat::FakeLocalNotifications& fake = *owned;
        engine().Service<plat::PlatformServices>().Use(std::move(owned));
        return fake;
    }
    void Poll() { engine().Service<plat::PlatformServices>().notifications().Poll(); }

    plat::ScopedFakeWallClock clock;
    std::vector<std::pair<std::string, std::string>> shown;
};

TEST_F(ReminderTest, AfterThreeLaunchesOneReminderIsPendingDueADayAfterTheLastAndRepeating) {
    // A damaged id file from some earlier run does not stop the reminder.
    ASSERT_TRUE(plat::WriteTextFile(AndroidNotifications::KeptIdFile(), "not a number"));
    LaunchOnTheSchedule();
    for (int launch = 2; launch <= 3; ++launch) {
        clock.Advance(plat::TimeSpan::FromHours(5));
        Relaunch();
        LaunchOnTheSchedule();
    }
    clock.Advance(plat::TimeSpan{86400 - 60});
    Poll();
    EXPECT_TRUE(shown.empty());  // the first two launches' reminders are gone
    clock.Advance(plat::TimeSpan{60});
    Poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(std::find(kTitles.begin(), kTitles.end(), shown[0].first), kTitles.end()) << shown[0].first;
    EXPECT_NE(std::find(kTexts.begin(), kTexts.end(), shown[0].second), kTexts.end()) << shown[0].second;
    // It comes back every two days, alone.
    clock.Advance(plat::TimeSpan::FromDays(2));
    Poll();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ReminderTest, EachStatusOfTheFreshReminderIsAnsweredAsTheServiceExpects) {
    struct Case {
        NotificationStatus status;
        std::vector<Op> after;  // the calls after the status query
    };
    const std::vector<Case> cases = {
        {NotificationStatus::Unknown, {Op::Send}},
        {NotificationStatus::Delivered, {Op::Cancel}},
        {NotificationStatus::Scheduled, {Op::CancelAllDisplayed, Op::Update}},
        {NotificationStatus::Unavailable, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::NotificationStatusName(c.status));
        Relaunch();
        plat::RemoveFile(AndroidNotifications::KeptIdFile());
        plat::FakeLocalNotifications& fake = UseFake();
        fake.QueueStatus(c.status);
        LoadScene();
        std::vector<Op> ops;
        for (const auto& call : fake.calls()) ops.push_back(call.op);
        std::vector<Op> expected = {Op::RegisterChannel, Op::Send, Op::Status};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(ops, expected);

        ASSERT_EQ(fake.channels().size(), 1u);
        EXPECT_EQ(fake.channels()[0].id, "0");
        EXPECT_EQ(fake.channels()[0].name, "Lets Play");
        EXPECT_EQ(fake.channels()[0].description, "Lets Play again");
        EXPECT_EQ(fake.channels()[0].importance, 3);
        const plat::Notification& sent = fake.calls()[1].notification;
        EXPECT_EQ(fake.calls()[1].channel, "0");
        EXPECT_EQ(sent.intentData, R"({"title": "Notification 1", "data": "200"})");
        EXPECT_EQ(sent.smallIcon, "icon_0");
        EXPECT_EQ(sent.largeIcon, "icon_1");
        EXPECT_EQ(sent.repeatInterval, plat::TimeSpan::FromDays(2));
        EXPECT_TRUE(sent.autoCancel);
        EXPECT_EQ(sent.fireTime, plat::LocalNow().AddDays(1));
        // A resend or update carries the same reminder.
        if (fake.calls().size() == 4 && fake.calls()[3].op != Op::Cancel) {
            EXPECT_EQ(fake.calls()[3].notification.title, sent.title);
        }
    }
}

// The reminder's id cannot be kept (its temporary name is taken by a folder): one line says so
// and why, the reminder is still sent.
TEST_F(ReminderTest, AnIdThatCannotBeKeptIsOneLineWithItsReason) {
    const std::string kept = AndroidNotifications::KeptIdFile();
    plat::RemoveFile(kept);
    ASSERT_TRUE(std::filesystem::create_directory(kept + ".tmp"));
    plat::FakeLocalNotifications& fake = UseFake();
    log.Clear();
    LoadScene();
    plat::FlushBackgroundWrites();  // the id is written off the frame; its failure comes back here
    EXPECT_EQ(fake.Count(Op::Send), 1);
    int aboutTheId = 0;
    for (const plat::LogLine& line : log.Lines())
        aboutTheId += line.level >= plat::LogLevel::Warning && line.text.find("reminder_id") != std::string::npos;
    EXPECT_EQ(aboutTheId, 1);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Reminder: could not keep its id (Cannot create " + kept +
                                                     ".tmp: Is a directory)"),
              1);
    EXPECT_FALSE(plat::FileExists(kept));
}

TEST_F(ReminderTest, ReloadingTheSceneForTheNextLevelSchedulesNothingNew) {
    plat::FakeLocalNotifications& fake = UseFake();
    LoadScene();
    AndroidNotifications* first = AndroidNotifications::instance.get();
    for (int level = 0; level < 2; ++level) {
        engine().LoadScene(0);
        RunFrames(2);
    }
    EXPECT_EQ(AndroidNotifications::instance.get(), first);
    EXPECT_EQ(fake.Count(Op::Send), 1);
    EXPECT_EQ(engine().FindObjectsOfType<AndroidNotifications>().size(), 1u);
}

TEST_F(ReminderTest, WithOneTitleAndOneTextEveryReminderReadsTheSame) {
    AndroidNotifications* reminder = engine().CreateObject("R")->AddComponent<AndroidNotifications>();
    reminder->titleVariations = {"Only title"};
    reminder->textVariations = {"Only text"};
    for (int i = 0; i < 5; ++i) {
        plat::Notification n = reminder->BuildReminder();
        EXPECT_EQ(n.title, "Only title");
        EXPECT_EQ(n.text, "Only text");
    }
    EXPECT_EQ(IOSNotifications().subtitleV, "Facetta");
}

}  // namespace
