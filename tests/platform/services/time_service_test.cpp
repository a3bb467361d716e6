// The development time service and the game's client of it, end to end over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/fake_web_client.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/time_service.h"
#include "tools/time_service/time_handler.h"

namespace plat {
namespace {

using devserver::LoopbackHttpServer;

// Answers are delivered by pumping the main queue, so sleeping alone would never end the wait. The
// loop makes up to 3000 rounds of 5 ms, about 15 seconds, and returns an empty optional if nothing
// came.
std::optional<TimeServiceAnswer> FetchOnce(TimeServiceClient& client) {
    std::optional<TimeServiceAnswer> answer;
    client.Fetch([&](const TimeServiceAnswer& a) { answer = a; });
    for (int i = 0; i < 3000 && !answer; ++i) {
        MainQueue().Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer;
}

TEST(TimeService, FixedAndOffsetClocksAnswerInTheGameFormat) {
    devserver::TimeSourceDef def;
    def.fixed = DateTime{2026, 12, 23, 8, 0, 0};
    // The offset is added to the fixed time: one day and one minute after 23 December 08:00:00 is
    // 24 December 08:01:00. Crossing midnight shows that the date moves along with the clock.
    def.offsetSeconds = 86400 + 60;
    LoopbackHttpServer server(devserver::MakeTimeHandler(def));
    ASSERT_TRUE(server.ok());
    auto web = CreateWebClient();
    TimeServiceClient client(*web, server.BaseUrl() + "/MobileGames/time.php");
    auto answer = FetchOnce(client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->text, "2026-12-24 08:01:00");
    ASSERT_TRUE(answer->ok());
    EXPECT_EQ(*answer->time, (DateTime{2026, 12, 24, 8, 1, 0}));
}

TEST(TimeService, RealClockIsNow) {
    // A default definition has neither a fixed time nor an offset, so the handler answers with the
    // current UTC time.
    LoopbackHttpServer server(devserver::MakeTimeHandler({}));
    auto web = CreateWebClient();
    TimeServiceClient client(*web, server.BaseUrl() + "/MobileGames/time.php");
    auto answer = FetchOnce(client);
    ASSERT_TRUE(answer && answer->ok());
    // The answer has whole seconds and the request takes time, so a difference of up to 5 seconds
    // either way is accepted.
    EXPECT_LE(std::llabs((UtcNow() - *answer->time).totalSeconds), 5);
}

// The handler is called directly, without a socket. The query is ignored but the path must match
// exactly: "/../../etc" after the right path gives 404 and is not resolved. A known path with the
// wrong method gives 405.
TEST(TimeService, OtherPathsAndMethodsAreRefused) {
    auto handler = devserver::MakeTimeHandler({});
    EXPECT_EQ(handler({"GET", "/MobileGames/time.php?nocache=1"}).status, 200);
    EXPECT_EQ(handler({"GET", "/time.php"}).status, 404);
    EXPECT_EQ(handler({"GET", "/MobileGames/time.php/../../etc"}).status, 404);
    EXPECT_EQ(handler({"POST", "/MobileGames/time.php"}).status, 405);
}

TEST(TimeServiceClient, TextThatIsNotATimeIsReportedAsSuch) {
    FakeWebClient web;
    const std::string url = "https://time.example.invalid/MobileGames/time.php";
    web.AnswerText(url, "<html>maintenance</html>");
    TimeServiceClient client(web, url);
    auto answer = FetchOnce(client);
    ASSERT_TRUE(answer);
    // The transfer itself worked, so error stays None while ok() is false. Callers must test ok()
    // before reading time; the received text is kept so that it can be reported.
    EXPECT_FALSE(answer->ok());
    EXPECT_EQ(answer->text, "<html>maintenance</html>");
    EXPECT_EQ(answer->error, WebError::None);
}

TEST(TimeServiceClient, InsecureAddressWarnsAndNeverAsks) {
    LogCapture log;
    FakeWebClient web;
    TimeServiceClient client(web, "http://time.example.invalid/MobileGames/time.php");
    // The warning comes from the constructor, before anything is fetched.
    EXPECT_EQ(log.CountContaining("Time service address is not usable"), 1);
    // Fetch still calls back with an error for an unusable address. Without that, a caller waiting
    // for an answer would wait forever.
    auto answer = FetchOnce(client);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, WebError::InsecureUrl);
    EXPECT_FALSE(answer->ok());
}

}  // namespace
}  // namespace plat
