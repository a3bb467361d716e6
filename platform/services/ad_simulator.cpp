/*
 * Acts out an ad network on timers: most requests only change state or start a countdown, and
 * Update runs the countdowns and settles the results. A full-screen unit's slot goes from Idle to
 * Loading to Loaded and back to Idle when shown, while the ad on screen lives in showing_; banner
 * and MRec views have their own map and load timers. Results are posted through Later, so handlers
 * run from the main queue and not inside the call or map loop that caused them. Loads and shows
 * fail until Update has completed the initialisation.
 */
#include "platform/services/ad_simulator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/main_thread_queue.h"
#include "platform/services/url.h"

namespace plat {
// The seed makes fill results repeatable for the same series of loads.
AdSimulator::AdSimulator(AdSimulatorDef def) : def_(def), random_(def.seed) {}

void AdSimulator::Initialize() {
    // A repeated call neither restarts the timer nor raises a second event.
    if (initializedState_ != Init::No) return;
    if (sdkKey_.empty()) LogWarning("Ads: no SDK key is set; the simulator shows test advertisements only");
    else LogDebug("Ads: initialising with key " + RedactSecret(sdkKey_));
    initializedState_ = Init::Pending;
    initTimer_ = def_.initializeSeconds;
}

void AdSimulator::SetHandlers(AdFormat format, AdEventHandlers handlers) { handlers_[format] = std::move(handlers); }

const AdEventHandlers& AdSimulator::Handlers(AdFormat format) const {
    // Formats without handlers share this empty set, so the returned reference stays valid and
    // callers need only test the callback they want.
    static const AdEventHandlers none;
    auto it = handlers_.find(format);
    return it == handlers_.end() ? none : it->second;
}

AdInfo AdSimulator::Info(AdFormat format, const std::string& unit) const {
    AdInfo info;
    info.adUnitId = unit;
    info.format = format;
    info.networkName = "Simulated Network";
    return info;
}

void AdSimulator::Load(AdFormat format, const std::string& unit) {
    const Key key{format, unit};
    // The event holds its own copies of the unit and message, since the caller's strings may be
    // gone when the queue runs it.
    auto fail = [this, format, unit](AdErrorCode code, std::string message) {
        Later([this, format, unit, code, message] {
            if (auto& h = Handlers(format).loadFailed) h(unit, AdError{code, message});
        });
    };
    if (format == AdFormat::Banner || format == AdFormat::MRec) {
        LogWarning(std::string("Ads: ") + AdFormatName(format) + " views load through CreateView");
        return;
    }
    if (!IsInitialized()) return fail(AdErrorCode::SdkNotInitialized, "the SDK is not initialised");
    if (unit.empty()) return fail(AdErrorCode::InvalidAdUnitId, "the ad unit id is empty");
    Slot& slot = slots_[key];
    if (slot.state != SlotState::Idle) return;  // already loading or loaded: nothing new
    // Show has already put this unit's slot back to Idle, so the slot alone cannot tell that its
    // ad is on screen. The request is dropped without an event; the unit can be loaded again once
    // the ad is hidden.
    if (showing_ && showing_->format == format && showing_->unit == unit) return;
    slot.state = SlotState::Loading;
    slot.timer = def_.loadSeconds;
}

bool AdSimulator::IsReady(AdFormat format, const std::string& unit) const {
    // Uses find so that a mere query adds no slot, which the debugger's unit count would include.
    auto it = slots_.find(Key{format, unit});
    return it != slots_.end() && it->second.state == SlotState::Loaded;
}

void AdSimulator::Show(AdFormat format, const std::string& unit) {
    const AdInfo info = Info(format, unit);
    auto fail = [this, format, unit, info](AdErrorCode code, std::string message) {
        Later([this, format, unit, info, code, message] {
            if (auto& h = Handlers(format).displayFailed) h(unit, AdError{code, message}, info);
        });
    };
    if (!IsInitialized()) return fail(AdErrorCode::SdkNotInitialized, "the SDK is not initialised");
    // Tested before readiness, so the loaded ad of the refused unit is kept for a later Show.
    if (showing_) return fail(AdErrorCode::FullscreenAdAlreadyShowing, "another advertisement is on screen");
    if (!IsReady(format, unit)) return fail(AdErrorCode::AdNotReady, "no advertisement is loaded");
    slots_[Key{format, unit}].state = SlotState::Idle;  // a loaded ad is shown (or lost) once
    // The slot is Idle by now, so an injected display failure uses up the ad and a new Load is
    // needed.
    if (failShows_ > 0) {
        --failShows_;
        return fail(failShowCode_, "the advertisement could not be displayed");
    }
    showing_ = Showing{format, unit, 0.0, false};
    Later([this, format, unit, info] {
        if (auto& h = Handlers(format).displayed) h(unit, info);
    });
    // Revenue goes on a copy, leaving the info sent with the displayed event without this amount.
    AdInfo paid = info;
    paid.revenue = 0.0125;
    Later([this, format, unit, paid] {
        if (auto& h = Handlers(format).revenuePaid) h(unit, paid);
    });
}

std::optional<AdOverlay> AdSimulator::overlay() const {
    if (!showing_) return std::nullopt;
    // The countdown depends on the format: an interstitial with 3.0 seconds and 1.2 elapsed has
    // 1.8 left. It is held at 0 once the time has passed.
    const double length = Rewarding(showing_->format) ? def_.rewardedSeconds : def_.interstitialCloseSeconds;
    AdOverlay o{showing_->format, showing_->unit, std::max(0.0, length - showing_->elapsed), false, showing_->rewarded};
    // A rewarded ad can be left at any time (and then pays nothing); an interstitial only
    // once its countdown has run.
    o.canClose = Rewarding(showing_->format) || o.secondsLeft <= 0.0;
    return o;
}

bool AdSimulator::Close() {
    auto o = overlay();
    if (!o || !o->canClose) return false;
    EndShow(true);
    return true;
}

void AdSimulator::ForceClose() {
    if (showing_) EndShow(true);
}

void AdSimulator::Click() {
    if (!showing_) return;
    // Copied now because the ad may have closed before the click event is delivered.
    const AdFormat format = showing_->format;
    const std::string unit = showing_->unit;
    const AdInfo info = Info(format, unit);
    Later([this, format, unit, info] {
        if (auto& h = Handlers(format).clicked) h(unit, info);
    });
}

// Requires an ad on screen, as showing_ is read unchecked; callers test it first.
void AdSimulator::EndShow(bool) {
    const AdFormat format = showing_->format;
    const std::string unit = showing_->unit;
    const AdInfo info = Info(format, unit);
    // Cleared before the hidden event is posted, so its handler can load the same unit or show
    // another. The details above must be copied before this.
    showing_.reset();
    Later([this, format, unit, info] {
        if (auto& h = Handlers(format).hidden) h(unit, info);
    });
}

void AdSimulator::FinishLoad(AdFormat format, const std::string& unit) {
    AdErrorCode code = AdErrorCode::Unspecified;
    bool filled = true;
    // Injected failures come first and draw no random number. They count loads as they finish, not
    // as they start. Otherwise a draw from 0 up to but excluding 1 is compared with the fill rate,
    // so a rate of 1.0 always fills and 0 never does.
    if (failLoads_ > 0) {
        --failLoads_;
        filled = false;
        code = failLoadCode_;
    } else if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= def_.fillRate) {
        filled = false;
        code = AdErrorCode::NoFill;
    }
    const bool isView = format == AdFormat::Banner || format == AdFormat::MRec;
    if (filled) {
        if (isView) views_[Key{format, unit}].loaded = true;
        else slots_[Key{format, unit}].state = SlotState::Loaded;
        const AdInfo info = Info(format, unit);
        Later([this, format, unit, info] {
            if (auto& h = Handlers(format).loaded) h(unit, info);
        });
    } else {
        // Back to Idle, or Load would take the unit for still loading and ignore a retry.
        if (!isView) slots_[Key{format, unit}].state = SlotState::Idle;
        Later([this, format, unit, code] {
            if (auto& h = Handlers(format).loadFailed) h(unit, AdError{code, "no advertisement was served"});
        });
    }
}

void AdSimulator::CreateView(AdFormat format, const std::string& unit, AdViewPosition position) {
    if (format != AdFormat::Banner && format != AdFormat::MRec) {
        LogWarning(std::string("Ads: ") + AdFormatName(format) + " is not a view format");
        return;
    }
    const Key key{format, unit};
    if (!IsInitialized() || unit.empty()) {
        // An empty unit is reported as such even when the SDK is not initialised either.
        const AdErrorCode code = unit.empty() ? AdErrorCode::InvalidAdUnitId : AdErrorCode::SdkNotInitialized;
        Later([this, format, unit, code] {
            if (auto& h = Handlers(format).loadFailed) h(unit, AdError{code, "the view could not be created"});
        });
        return;
    }
    AdViewState& view = views_[key];
    view.position = position;
    // Creating a view again moves it but neither restarts a running load nor reloads a filled
    // view. After a failed load it starts a new one.
    if (!view.loaded && !viewLoads_.count(key)) viewLoads_[key] = def_.loadSeconds;
}

void AdSimulator::SetViewBackgroundColor(AdFormat format, const std::string& unit, AdColor color) {
    auto it = views_.find(Key{format, unit});
    if (it != views_.end()) it->second.background = color;
}

void AdSimulator::ShowView(AdFormat format, const std::string& unit) {
    auto it = views_.find(Key{format, unit});
    if (it == views_.end()) {
        LogWarning(std::string("Ads: show of a ") + AdFormatName(format) + " that was never created");
        return;
    }
    // Allowed before the load has finished; the flag is kept and the view can be drawn once it is
    // loaded.
    it->second.visible = true;
}

void AdSimulator::HideView(AdFormat format, const std::string& unit) {
    auto it = views_.find(Key{format, unit});
    if (it != views_.end()) it->second.visible = false;
}

const AdViewState* AdSimulator::View(AdFormat format, const std::string& unit) const {
    auto it = views_.find(Key{format, unit});
    // The address stays good while the simulator lives, because map entries do not move and views
    // are not erased.
    return it == views_.end() ? nullptr : &it->second;
}

void AdSimulator::ShowMediationDebugger() {
    debuggerOpen_ = true;
    int loaded = 0;
    for (const auto& [key, slot] : slots_) loaded += slot.state == SlotState::Loaded;
    LogInfo("Ads: mediation debugger (simulated network): " + std::to_string(slots_.size()) + " full-screen units, " +
            std::to_string(loaded) + " loaded, " + std::to_string(views_.size()) + " views; key " +
            RedactSecret(sdkKey_));
}

void AdSimulator::FailNextLoads(int count, AdErrorCode code) {
    // Replaces any count still left instead of adding to it; a negative count means none.
    failLoads_ = std::max(0, count);
    failLoadCode_ = code;
}

void AdSimulator::FailNextShows(int count, AdErrorCode code) {
    failShows_ = std::max(0, count);
    failShowCode_ = code;
}

void AdSimulator::Update(double seconds) {
    // A negative step would lengthen the countdowns, so it counts as no time.
    if (seconds < 0) seconds = 0;
    if (initializedState_ == Init::Pending) {
        initTimer_ -= seconds;
        if (initTimer_ <= 0) {
            initializedState_ = Init::Done;
            Later([this] {
                if (initialized_) initialized_();
            });
        }
    }
    for (auto& [key, slot] : slots_) {
        if (slot.state != SlotState::Loading) continue;
        slot.timer -= seconds;
        // FinishLoad changes this slot during the loop, which is sound because its key already
        // exists and nothing is inserted or erased.
        if (slot.timer <= 0) FinishLoad(key.first, key.second);
    }
    for (auto it = viewLoads_.begin(); it != viewLoads_.end();) {
        it->second -= seconds;
        if (it->second > 0) {
            ++it;
            continue;
        }
        // Copied because erase destroys the entry, and FinishLoad still needs the key.
        const Key key = it->first;
        it = viewLoads_.erase(it);
        FinishLoad(key.first, key.second);
    }
    if (showing_) {
        showing_->elapsed += seconds;
        // The early close comes before the reward test: with 2.0 here and a reward at 5.0 the ad
        // ends unpaid, even if one long step passes both.
        if (def_.closeEarlySeconds > 0 && showing_->elapsed >= def_.closeEarlySeconds) {
            EndShow(true);
            return;
        }
        // The rewarded flag limits this to one event per showing. The ad then stays on screen
        // until it is closed.
        if (Rewarding(showing_->format) && !showing_->rewarded && showing_->elapsed >= def_.rewardedSeconds) {
            showing_->rewarded = true;
            const AdFormat format = showing_->format;
            const std::string unit = showing_->unit;
            const AdInfo info = Info(format, unit);
            Later([this, format, unit, info] {
                if (auto& h = Handlers(format).rewardReceived) h(unit, AdReward{"coins", 1}, info);
            });
        }
    }
}

}  // namespace plat
