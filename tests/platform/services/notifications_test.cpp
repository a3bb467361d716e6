// The desktop notification schedule: statuses over time, repeats, cancelling, updating, a
// restart in between, a damaged store, and its saves (off the caller's thread, failures said once).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/notifications.h"
#include "platform/storage/background_writes.h"
#include "platform/storage/file_io.h"
#include "tests/harness/engine_fixture.h"

namespace plat {
namespace {

// Each test gets its own store folder, a clock that stands at a fixed time until it is advanced,
// and a list of what was presented. Opening a second service on the same folder plays the part of
// a restart.
class NotificationsTest : public testing::Test {
protected:
    NotificationsTest() : clock(DateTime{2026, 12, 23, 9, 0, 0}) {}

    // The presenter captures the fixture, so a service must end before the fixture does, as the
    // tests' local variables do. The channel is registered on every open, and "0" is the only one
    // that Send will accept here.
    std::unique_ptr<LocalNotifications> Open() {
        ScheduledNotificationsDef def;
        def.storeFile = folder.str() + "/notifications.json";
        def.presenter = [this](const std::string& title, const std::string& text) {
            shown.push_back(title + "|" + text);
            return true;
        };
        auto service = CreateScheduledNotifications(def);
        service->RegisterChannel({"0", "Lets Play", "Lets Play again", 3});
        return service;
    }
    // The reminder is due one day after the clock's present time and then every repeatDays days; 0
    // makes it a one-time notification.
    Notification Reminder(int repeatDays = 2) {
        Notification n;
        n.title = "Come back";
        n.text = "Your workshop misses you";
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.intentData = R"({"title": "Notification 1", "data": "200"})";
        n.fireTime = LocalNow().AddDays(1);
        n.repeatInterval = TimeSpan::FromDays(repeatDays);
        return n;
    }

    test::TempDir folder;
    ScopedFakeWallClock clock;
    std::vector<std::string> shown;
};

TEST_F(NotificationsTest, ScheduledThenDeliveredWhenDueThenRepeats) {
    auto service = Open();
    const int id = service->Send(Reminder(), "0");
    ASSERT_GT(id, 0);
    EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
    // One second short of the due time nothing may show; the next second makes it due exactly.
    clock.Advance(TimeSpan{86400 - 1});
    service->Poll();
    EXPECT_TRUE(shown.empty());
    clock.Advance(TimeSpan{1});
    service->Poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Come back|Your workshop misses you");
    EXPECT_EQ(service->Status(id), NotificationStatus::Delivered);
    // Taken off the screen, the repeating reminder waits for its next time, two days on.
    service->CancelAllDisplayed();
    EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
    // The next time counts from the due time on day 1, so it falls on day 3. The test again looks
    // one second before it and then right at it.
    clock.Advance(TimeSpan::FromDays(2) - TimeSpan{1});
    service->Poll();
    EXPECT_EQ(shown.size(), 1u);
    clock.Advance(TimeSpan{1});
    service->Poll();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(NotificationsTest, MissedTimesWhileClosedShowOnceNotOncePerMiss) {
    auto service = Open();
    const int id = service->Send(Reminder(1), "0");
    // With a daily repeat, ten due times have passed by now. The first Poll shows a single
    // notification for all of them, and the second must find nothing left to show.
    clock.Advance(TimeSpan::FromDays(10));
    service->Poll();
    service->Poll();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(service->Status(id), NotificationStatus::Delivered);
}

TEST_F(NotificationsTest, ScheduleSurvivesARestart) {
    int id = 0;
    {
        // The inner scope ends the first service, which leaves its schedule on the disk for the
        // next one to read.
        auto service = Open();
        id = service->Send(Reminder(), "0");
    }
    auto again = Open();
    EXPECT_EQ(again->Status(id), NotificationStatus::Scheduled);
    const int second = again->Send(Reminder(), "0");
    EXPECT_GT(second, id);  // ids are not reused after a restart
    clock.Advance(TimeSpan::FromDays(1));
    again->Poll();
    // The clock did not move between the two sends, so the restored reminder and the new one fall
    // due together.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(NotificationsTest, OneTimeNotificationIsGoneOnceDismissed) {
    auto service = Open();
    const int id = service->Send(Reminder(0), "0");
    clock.Advance(TimeSpan::FromDays(1));
    // No Poll has run since the clock moved: Status itself delivers what is due before it answers,
    // which is why the presenter has been called.
    EXPECT_EQ(service->Status(id), NotificationStatus::Delivered);  // the status query shows it first
    EXPECT_EQ(shown.size(), 1u);
    service->CancelAllDisplayed();
    // Without a repeat there is no next time to wait for, so the id is forgotten, unlike a
    // repeating one, which goes back to Scheduled.
    EXPECT_EQ(service->Status(id), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, CancelAndUpdate) {
    auto service = Open();
    const int a = service->Send(Reminder(), "0");
    const int b = service->Send(Reminder(), "0");
    service->Cancel(a);
    EXPECT_EQ(service->Status(a), NotificationStatus::Unknown);
    Notification changed = Reminder();
    changed.title = "New title";
    changed.fireTime = LocalNow().AddDays(3);
    service->Update(b, changed, "0");
    // Day 2 is past the original time of both reminders, so an empty list shows that the cancelled
    // one is gone and the updated one no longer uses its old time.
    clock.Advance(TimeSpan::FromDays(2));
    service->Poll();
    EXPECT_TRUE(shown.empty());  // moved to three days from now
    clock.Advance(TimeSpan::FromDays(1));
    service->Poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 9), "New title");
    LogCapture log;
    // Updating an id that was never given out only logs a warning.
    service->Update(999, changed, "0");
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
}

TEST_F(NotificationsTest, UnknownChannelIsRefused) {
    auto service = Open();
    LogCapture log;
    // 0 is the answer for a refused notification, so it can't be taken for a real id; the Status
    // check below relies on this.
    EXPECT_EQ(service->Send(Reminder(), "7"), 0);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    EXPECT_EQ(service->Status(0), NotificationStatus::Unknown);
}

TEST_F(NotificationsTest, ChangesAreWrittenWithoutWaitingAndABurstWritesOnlyTheNewestSchedule) {
    const std::string file = folder.str() + "/notifications.json";
    auto service = Open();
    // Registering the channel in Open has already queued a save. It must reach the disk first, or
    // the text read here would not be a fixed state to compare with.
    FlushBackgroundWrites();
    const std::string before = ReadTextFile(file).value_or("");
    ASSERT_NE(before.find("Lets Play"), std::string::npos);

    // While the writes are held, Send and Update both change the schedule, but the later save
    // takes the place of the waiting one, so one write is unfinished and not two.
    BackgroundWrites().HoldForTest();
    const int id = service->Send(Reminder(), "0");
    Notification newest = Reminder();
    newest.title = "Newest";
    service->Update(id, newest, "0");
    EXPECT_EQ(ReadTextFile(file).value_or(""), before) << "the caller waited for the disk";
    EXPECT_EQ(BackgroundWrites().unfinished(), 1) << "the burst is one write";
    // Writing has to go on before the service ends, because the reopened service below depends on
    // that last save.
    BackgroundWrites().ResumeForTest();
    service.reset();  // a service that ends leaves its last save on the disk

    auto again = Open();
    clock.Advance(TimeSpan::FromDays(1));
    again->Poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 6), "Newest");
}

TEST_F(NotificationsTest, ALastingSaveFailureIsLoggedOnceAndTheSaveThatWorksAgainSaysSo) {
    const std::string data = folder.str() + "/data";  // not there: every write fails
    ScheduledNotificationsDef def;
    def.storeFile = data + "/notifications.json";
    LogCapture log;
    auto service = CreateScheduledNotifications(def);
    service->RegisterChannel({"0", "Lets Play", "", 3});
    for (int i = 0; i < 4; ++i) {
        service->Send(Reminder(), "0");
        // Flushing inside the loop makes every change a failed write of its own; without it the
        // four could merge into one, and a single log line would prove nothing.
        FlushBackgroundWrites();
    }
    EXPECT_EQ(log.CountContaining("the schedule could not be saved"), 1);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Error), 1);
    // The folder is all that was missing, so the next save succeeds and ends the run of failures.
    std::filesystem::create_directory(data);
    const int id = service->Send(Reminder(), "0");
    FlushBackgroundWrites();
    EXPECT_EQ(log.CountContaining("the schedule is saved again"), 1);
    service.reset();
    // A new service reads the store back, which shows that the save after the failures really
    // holds the notification.
    EXPECT_EQ(CreateScheduledNotifications(def)->Status(id), NotificationStatus::Scheduled);
}

// Each damaged store is kept under its own dated name (as the stored settings are), so a second
// damaged file never overwrites the first.
TEST_F(NotificationsTest, DamagedStoresAreSetAsideUnderDatedNamesAndTheServiceGoesOn) {
    const std::string file = folder.str() + "/notifications.json";
    std::vector<std::string> aside;
    for (const char* damaged : {"{ this is not json", "[1, 2"}) {
        ASSERT_TRUE(WriteTextFile(file, damaged));
        LogCapture log;
        // The service lives inside the loop body so that its own save is finished before the next
        // round writes damaged text over the store.
        auto service = Open();
        EXPECT_EQ(log.CountContaining("damaged"), 1);
        // The damaged schedule is dropped, yet new notifications are accepted at once.
        const int id = service->Send(Reminder(), "0");
        EXPECT_EQ(service->Status(id), NotificationStatus::Scheduled);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.str()))
        if (entry.path().filename().string().rfind("notifications.json.damaged-", 0) == 0)
            aside.push_back(*ReadTextFile(entry.path().string()));
    // Directory order is unspecified, so the texts are sorted; '[' comes before '{' in ASCII.
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(aside, (std::vector<std::string>{"[1, 2", "{ this is not json"}));
}

TEST_F(NotificationsTest, WithoutAStoreEverythingIsUnavailable) {
    LogCapture log;
    // The empty definition names no store file. Send then answers 0, Status answers Unavailable
    // instead of Unknown, and a single warning covers all the calls.
    auto service = CreateScheduledNotifications({});
    service->RegisterChannel({"0", "Lets Play", "", 3});
    EXPECT_EQ(service->Send(Reminder(), "0"), 0);
    EXPECT_EQ(service->Status(1), NotificationStatus::Unavailable);
    EXPECT_EQ(log.CountAtLevel(LogLevel::Warning), 1);
}

TEST(FakeNotifications, RecordsCallsAndAnswersScriptedStatuses) {
    FakeLocalNotifications fake;
    fake.RegisterChannel({"0", "Lets Play", "Lets Play again", 3});
    const int id = fake.Send(Notification{}, "0");
    EXPECT_EQ(fake.Status(id), NotificationStatus::Scheduled);
    // A queued status is used for one query ahead of the fake's own bookkeeping; the query after
    // Cancel is answered from that bookkeeping again.
    fake.QueueStatus(NotificationStatus::Delivered);
    EXPECT_EQ(fake.Status(id), NotificationStatus::Delivered);
    fake.Cancel(id);
    EXPECT_EQ(fake.Status(id), NotificationStatus::Unknown);
    EXPECT_EQ(fake.Count(FakeLocalNotifications::Op::Status), 3);
    ASSERT_EQ(fake.channels().size(), 1u);
    EXPECT_EQ(fake.channels()[0].name, "Lets Play");
}

}  // namespace
}  // namespace plat
