/*
 * A scripted ad SDK for tests: it records what the game asks for and raises events only when the
 * test says so. Requests go to calls_ and readiness checks to queries_, both read through Count.
 * CompleteInitialization and the Emit functions hand a closure to Later, and the closure looks up
 * the handlers when it runs, so it uses those installed by then. Readiness is kept per format and
 * unit and shared by EmitLoaded, SetReady, Show and IsReady.
 */
#include "platform/services/fake_ads.h"

#include <algorithm>

namespace plat {

void FakeAdMediation::SetInitializedHandler(std::function<void()> handler) {
    calls_.push_back({Op::SetInitializedHandler});
    initializedHandler_ = std::move(handler);
}
void FakeAdMediation::SetSdkKey(const std::string& key) {
    // The recorded call leaves the key out; it is held only in sdkKey_.
    calls_.push_back({Op::SetSdkKey});
    sdkKey_ = key;
}
// Does not set initialized_; the test does that through CompleteInitialization and can so check
// what the game does in between.
void FakeAdMediation::Initialize() { calls_.push_back({Op::Initialize}); }
void FakeAdMediation::SetHandlers(AdFormat format, AdEventHandlers handlers) {
    calls_.push_back({Op::SetHandlers, format, {}});
    // Replaces the whole set for this format, so a handler left empty in the new set is gone even
    // if the old set had it.
    handlers_[format] = std::move(handlers);
}
// Starts no load: the test answers with EmitLoaded or EmitLoadFailed.
void FakeAdMediation::Load(AdFormat format, const std::string& unit) { calls_.push_back({Op::Load, format, unit}); }
bool FakeAdMediation::IsReady(AdFormat format, const std::string& unit) const {
    // Kept apart from calls_, so frequent polling does not clutter the sequence of real requests.
    queries_.push_back({Op::IsReady, format, unit});
    // Uses find because operator[] would add an entry, which a const method cannot do; a unit
    // never seen counts as not ready.
    auto it = ready_.find({format, unit});
    return it != ready_.end() && it->second;
}
void FakeAdMediation::Show(AdFormat format, const std::string& unit) {
    calls_.push_back({Op::Show, format, unit});
    // One load pays for one show: the unit is ready again only after EmitLoaded or SetReady. No
    // displayed or hidden event follows by itself.
    ready_[{format, unit}] = false;
}
void FakeAdMediation::CreateView(AdFormat format, const std::string& unit, AdViewPosition) {
    calls_.push_back({Op::CreateView, format, unit});
}
void FakeAdMediation::SetViewBackgroundColor(AdFormat format, const std::string& unit, AdColor color) {
    calls_.push_back({Op::SetViewBackgroundColor, format, unit});
    // Stored by format alone, so with two units of one format the last color set wins.
    colors_[format] = color;
}
void FakeAdMediation::ShowView(AdFormat format, const std::string& unit) { calls_.push_back({Op::ShowView, format, unit}); }
void FakeAdMediation::HideView(AdFormat format, const std::string& unit) { calls_.push_back({Op::HideView, format, unit}); }
void FakeAdMediation::ShowMediationDebugger() { calls_.push_back({Op::ShowMediationDebugger}); }

int FakeAdMediation::Count(Op op) const {
    // IsReady is recorded only in queries_ and the other operations in calls_, so the list must
    // match the operation.
    const auto& list = op == Op::IsReady ? queries_ : calls_;
    return int(std::count_if(list.begin(), list.end(), [&](const Call& c) { return c.op == op; }));
}
int FakeAdMediation::Count(Op op, AdFormat format) const {
    const auto& list = op == Op::IsReady ? queries_ : calls_;
    return int(std::count_if(list.begin(), list.end(), [&](const Call& c) { return c.op == op && c.format == format; }));
}
AdColor FakeAdMediation::viewColor(AdFormat format) const {
    auto it = colors_.find(format);
    // The default is opaque white, so a color never set looks the same as white set on purpose.
    return it == colors_.end() ? AdColor{} : it->second;
}

// Null until SetHandlers was called for the format, and single handlers may be empty too, which is
// why the Emit functions test both.
const AdEventHandlers* FakeAdMediation::Handlers(AdFormat format) const {
    auto it = handlers_.find(format);
    return it == handlers_.end() ? nullptr : &it->second;
}

void FakeAdMediation::CompleteInitialization() {
    Later([this] {
        // Set before the handler is called, so whatever the handler triggers already finds the
        // finished state.
        initialized_ = true;
        if (initializedHandler_) initializedHandler_();
    });
}

// Takes effect at once and raises no event, unlike EmitLoaded.
void FakeAdMediation::SetReady(AdFormat format, const std::string& unit, bool ready) { ready_[{format, unit}] = ready; }

namespace {
// Revenue stays at its default of 0, so EmitRevenuePaid reports a payment of 0 dollars.
AdInfo InfoFor(AdFormat format, const std::string& unit) {
    AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    info.networkName = "Fake Network";
    return info;
}
}  // namespace

void FakeAdMediation::EmitLoaded(AdFormat format, const std::string& unit) {
    // Format and unit are captured by value, so the closure does not depend on the caller's
    // string.
    Later([this, format, unit] {
        // Comes before the handler, so one that calls Show at once has its reset to false stand
        // instead of being overwritten.
        ready_[{format, unit}] = true;
        if (auto* h = Handlers(format); h && h->loaded) h->loaded(unit, InfoFor(format, unit));
    });
}
void FakeAdMediation::EmitLoadFailed(AdFormat format, const std::string& unit, AdErrorCode code) {
    // Leaves ready_ alone: a unit marked ready before stays ready after a failed load.
    Later([this, format, unit, code] {
        if (auto* h = Handlers(format); h && h->loadFailed) h->loadFailed(unit, AdError{code, "scripted"});
    });
}
void FakeAdMediation::EmitDisplayFailed(AdFormat format, const std::string& unit, AdErrorCode code) {
    Later([this, format, unit, code] {
        if (auto* h = Handlers(format); h && h->displayFailed)
            h->displayFailed(unit, AdError{code, "scripted"}, InfoFor(format, unit));
    });
}
void FakeAdMediation::EmitDisplayed(AdFormat format, const std::string& unit) {
    Later([this, format, unit] {
        if (auto* h = Handlers(format); h && h->displayed) h->displayed(unit, InfoFor(format, unit));
    });
}
void FakeAdMediation::EmitClicked(AdFormat format, const std::string& unit) {
    Later([this, format, unit] {
        if (auto* h = Handlers(format); h && h->clicked) h->clicked(unit, InfoFor(format, unit));
    });
}
void FakeAdMediation::EmitHidden(AdFormat format, const std::string& unit) {
    // Hiding neither loads the next ad nor changes readiness; a reload has to come from the game's
    // handler.
    Later([this, format, unit] {
        if (auto* h = Handlers(format); h && h->hidden) h->hidden(unit, InfoFor(format, unit));
    });
}
void FakeAdMediation::EmitReward(AdFormat format, const std::string& unit, AdReward reward) {
    // Not tied to the displayed or hidden events, so a test can deliver the reward before, after
    // or without them.
    Later([this, format, unit, reward] {
        if (auto* h = Handlers(format); h && h->rewardReceived) h->rewardReceived(unit, reward, InfoFor(format, unit));
    });
}
void FakeAdMediation::EmitRevenuePaid(AdFormat format, const std::string& unit) {
    Later([this, format, unit] {
        if (auto* h = Handlers(format); h && h->revenuePaid) h->revenuePaid(unit, InfoFor(format, unit));
    });
}

}  // namespace plat
