/*
 * Passes progression events to the platform's analytics service, which is looked up anew on each
 * call; Start initialises the SDK before it sends the launch event, and the report methods count
 * on that having happened.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/log.h"
#include "platform/services/platform_services.h"

plat::InstanceSlot<AnalyticsManager> AnalyticsManager::instance;

namespace {
plat::Analytics& Sdk(plat::Engine& engine) {
    return engine.Service<plat::PlatformServices>().analytics();
}
}  // namespace

void AnalyticsManager::Awake() {
    // A later manager leaves the slot with its first holder and is not destroyed here.
    if (instance && instance.get() != this) {
        plat::LogWarning(" GA Singletone Error");
        return;
    }
    instance.Claim(this);
}

void AnalyticsManager::Start() {
    plat::Analytics& sdk = Sdk(engine());
    sdk.Initialize();
    sdk.ProgressionEvent(plat::ProgressionStatus::Start, "Game Launched");
}

void AnalyticsManager::ReportEventComplete(const std::string& eventName) {
    Sdk(engine()).ProgressionEvent(plat::ProgressionStatus::Complete, eventName);
}

void AnalyticsManager::ReportEventFail(const std::string& eventName) {
    Sdk(engine()).ProgressionEvent(plat::ProgressionStatus::Fail, eventName);
}
