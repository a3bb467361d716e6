// The analytics wrapper: one "Game Launched" start event per scene load, the second-wrapper
// warning, and the progression reports.
#include <gtest/gtest.h>

#include "platform/services/platform_services.h"
#include "services/AnalyticsManager.h"
#include "tests/harness/engine_fixture.h"

namespace {

// Each test calls Load first, then reads what the wrappers sent through the recording fake, whose
// counts add up over later scene loads.
class AnalyticsManagerTest : public plat::test::EngineFixture {
protected:
    void Load(int wrappers) {
        auto owned = std::make_unique<plat::FakeAnalytics>();
        // The pointer is taken before the move empties owned; the platform services then hold the
        // fake.
        analytics = owned.get();
        engine().Service<plat::PlatformServices>().Use(std::move(owned));
        // The count is captured by value because the callback runs again on each LoadScene(0),
        // after Load has returned.
        engine().RegisterScene(0, [wrappers](plat::Engine& e) {
            for (int i = 0; i < wrappers; ++i)
                e.CreateObject("Analytics" + std::to_string(i))->AddComponent<AnalyticsManager>();
        });
        engine().LoadScene(0);
        RunFrames(1);
    }
    // Not owned here, and null until Load has run.
    plat::FakeAnalytics* analytics = nullptr;
};

TEST_F(AnalyticsManagerTest, EverySceneLoadInitialisesAndSendsOneLaunchEvent) {
    Load(1);
    EXPECT_EQ(analytics->initializations, 1);
    EXPECT_EQ(analytics->Count(plat::ProgressionStatus::Start, "Game Launched"), 1);
    // Further frames without a load must leave the count at one.
    RunFrames(30);
    EXPECT_EQ(analytics->Count(plat::ProgressionStatus::Start, "Game Launched"), 1);
    // Load made the first load, so the loop variable is also the expected total: 2 after the first
    // reload, 3 after the second.
    for (int load = 2; load <= 3; ++load) {
        engine().LoadScene(0);
        RunFrames(2);
        EXPECT_EQ(analytics->initializations, load);
        EXPECT_EQ(analytics->Count(plat::ProgressionStatus::Start, "Game Launched"), load);
    }
    // A wrapper from a reloaded scene must not count as a second one.
    EXPECT_EQ(log.Count(" GA Singletone Error"), 0);
}

TEST_F(AnalyticsManagerTest, ASecondWrapperWarnsStaysOutOfTheSlotAndStillSendsItsOwn) {
    Load(2);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, " GA Singletone Error"), 1);
    ASSERT_TRUE(AnalyticsManager::instance);
    // Analytics0 is created first, so it keeps the slot.
    EXPECT_EQ(AnalyticsManager::instance->gameObject().name(), "Analytics0");
    EXPECT_EQ(analytics->initializations, 2);
    EXPECT_EQ(analytics->Count(plat::ProgressionStatus::Start, "Game Launched"), 2);
}

TEST_F(AnalyticsManagerTest, ReportsCarryTheirStatusAndName) {
    Load(1);
    AnalyticsManager::instance->ReportEventComplete("Level 3");
    AnalyticsManager::instance->ReportEventFail("Level 4");
    // Index 0 is the launch event from Load, so the two reports follow at 1 and 2.
    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[1].status, plat::ProgressionStatus::Complete);
    EXPECT_EQ(analytics->events[1].name, "Level 3");
    EXPECT_EQ(analytics->events[2].status, plat::ProgressionStatus::Fail);
    EXPECT_EQ(analytics->events[2].name, "Level 4");
}

}  // namespace
