/*
 * The test scripts a fake ad service and checks that its events reach the handlers only when the
 * shared main queue is pumped, in the order they were emitted. It also checks that calls are
 * recorded for counting.
 */
#include <gtest/gtest.h>

#include "platform/services/fake_ads.h"

namespace plat {
namespace {

TEST(FakeAdMediation, RecordsCallsAndDeliversScriptedEventsAtThePump) {
    MainQueue().Clear();
    FakeAdMediation fake;
    std::vector<std::string> seen;
    bool initialized = false;
    fake.SetInitializedHandler([&] { initialized = true; });
    fake.SetSdkKey("key");
    fake.Initialize();
    AdEventHandlers h;
    h.loaded = [&](const std::string& unit, const AdInfo&) { seen.push_back("loaded " + unit); };
    h.loadFailed = [&](const std::string&, const AdError& e) { seen.push_back(AdErrorCodeName(e.code)); };
    h.rewardReceived = [&](const std::string&, const AdReward& r, const AdInfo&) { seen.push_back(r.label); };
    fake.SetHandlers(AdFormat::Rewarded, h);
    fake.Load(AdFormat::Rewarded, "r");
    EXPECT_FALSE(fake.IsReady(AdFormat::Rewarded, "r"));
    fake.CompleteInitialization();
    fake.EmitLoadFailed(AdFormat::Rewarded, "r", AdErrorCode::NoFill);
    fake.EmitLoaded(AdFormat::Rewarded, "r");
    // No reward is passed, so the "coins" label expected below is the fake's default.
    fake.EmitReward(AdFormat::Rewarded, "r");
    fake.EmitHidden(AdFormat::Rewarded, "r");  // no handler: ignored
    EXPECT_TRUE(seen.empty());
    MainQueue().Pump();
    EXPECT_TRUE(initialized);
    EXPECT_EQ(seen, (std::vector<std::string>{"NoFill", "loaded r", "coins"}));
    EXPECT_TRUE(fake.IsReady(AdFormat::Rewarded, "r"));
    // Showing uses up the loaded ad, so the unit is not ready again without another load.
    fake.Show(AdFormat::Rewarded, "r");
    EXPECT_FALSE(fake.IsReady(AdFormat::Rewarded, "r"));
    EXPECT_EQ(fake.Count(FakeAdMediation::Op::Load, AdFormat::Rewarded), 1);
    // The queries above count as calls too, whatever they answered.
    EXPECT_EQ(fake.Count(FakeAdMediation::Op::IsReady), 3);
    EXPECT_EQ(fake.sdkKey(), "key");
}

}  // namespace
}  // namespace plat
