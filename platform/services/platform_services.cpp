/*
 * Makes each platform service the first time its accessor is called, keeps it for later calls, and
 * drives the ones that need regular work from an engine hook. An object installed with Use fills
 * the same pointer, so the accessor finds it and makes nothing. Settings are read when a service
 * is made, so SetSettings has to come before the first ads(), analytics() or publisher() call to
 * affect them.
 */
#include "platform/services/platform_services.h"

#include "platform/services/ad_simulator.h"
#include "platform/services/main_thread_queue.h"
#include "platform/storage/app_folders.h"

namespace plat {

PlatformServices::PlatformServices(Engine& engine) : engine_(engine) {
    // The lambda holds this, so the destructor removes the hook before any member goes away.
    hook_ = engine_.AddHook(FramePhase::Input, [this] { Pump(engine_.clock().unscaledDeltaTime); }, -100);
}

PlatformServices::~PlatformServices() {
    engine_.RemoveHook(hook_);
    // Stop the web worker first, then drop the answers still queued: their call-backs
    // belong to a game that is going away.
    web_.reset();
    MainQueue().Clear();
}

void PlatformServices::Pump(double realSeconds) {
    // Tests the pointers instead of calling ads() and notifications(), which would create the
    // services. The queue goes last, so what these two post to it can be delivered in the same
    // frame.
    if (ads_) ads_->Update(realSeconds);
    if (notifications_) notifications_->Poll();
    MainQueue().Pump();
}

WebClient& PlatformServices::web() {
    if (!web_) web_ = CreateWebClient();
    return *web_;
}

Haptics& PlatformServices::haptics() {
    if (!haptics_) haptics_ = CreateHaptics();
    return *haptics_;
}

Browser& PlatformServices::browser() {
    if (!browser_) browser_ = CreateBrowser();
    return *browser_;
}

ShareSheet& PlatformServices::share() {
    if (!share_) share_ = CreateShareSheet();
    return *share_;
}

LocalNotifications& PlatformServices::notifications() {
    if (!notifications_) notifications_ = CreateLocalNotifications();
    return *notifications_;
}

AdMediation& PlatformServices::ads() {
    if (!ads_) {
        AdSimulatorDef def;
        def.loadSeconds = settings_.adLoadSeconds;
        def.fillRate = settings_.adFillRate;
        def.rewardedSeconds = settings_.adRewardedSeconds;
        def.closeEarlySeconds = settings_.adCloseEarlySeconds;
        auto simulator = std::make_unique<AdSimulator>(def);
        if (settings_.adFailLoads > 0) simulator->FailNextLoads(settings_.adFailLoads);
        if (settings_.adFailShows > 0) simulator->FailNextShows(settings_.adFailShows);
        ads_ = std::move(simulator);
    }
    return *ads_;
}

EventLog& PlatformServices::eventLog() {
    if (!eventLog_) {
        EventLogDef def;
        const std::string folder = DataFolder();
        if (!folder.empty()) def.logFile = folder + "/events.jsonl";
        def.uploadUrl = settings_.analyticsUploadUrl;
        def.batchSize = settings_.analyticsBatchSize;
        def.uploadTimeoutSeconds = settings_.webTimeoutSeconds;
        // web() would create the client, so it is called only when there is an address to upload
        // to.
        if (!def.uploadUrl.empty()) def.web = &web();
        eventLog_ = std::make_unique<EventLog>(def);
    }
    return *eventLog_;
}

Analytics& PlatformServices::analytics() {
    if (!analytics_) analytics_ = CreateAnalytics(eventLog());
    return *analytics_;
}

Publisher& PlatformServices::publisher() {
    if (!publisher_) publisher_ = CreatePublisher(eventLog());
    return *publisher_;
}

}  // namespace plat
