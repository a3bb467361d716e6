#pragma once
// The engine's services in one place: engine.Service<PlatformServices>() hands out the web
// client, haptics, browser, share sheet, local notifications, ad mediation, analytics and
// publisher. Each is made on first use with the platform's implementation; tests install
// fakes with Use(...) first. Once a frame (in the Input phase) it advances the ad SDK, shows
// due notifications and pumps the main-thread queue, so every call-back arrives between frames.
#include <memory>

#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/browser.h"
#include "platform/services/haptics.h"
#include "platform/services/notifications.h"
#include "platform/services/quit.h"
#include "platform/services/service_settings.h"
#include "platform/services/share.h"
#include "platform/services/time_service.h"
#include "platform/services/web_request.h"

namespace plat {

class PlatformServices : public EngineService {
public:
    explicit PlatformServices(Engine& engine);
    ~PlatformServices() override;

    const ServiceSettings& settings() const { return settings_; }
    void SetSettings(ServiceSettings settings) { settings_ = std::move(settings); }

    WebClient& web();
    Haptics& haptics();
    Browser& browser();
    ShareSheet& share();
    LocalNotifications& notifications();
    AdMediation& ads();
    Analytics& analytics();
    Publisher& publisher();
    // A client of the time service at the configured address.
    TimeServiceClient timeService() {
        return TimeServiceClient(web(), settings_.timeServiceUrl, settings_.webTimeoutSeconds);
    }

    void Use(std::unique_ptr<WebClient> web) { web_ = std::move(web); }
    void Use(std::unique_ptr<Haptics> haptics) { haptics_ = std::move(haptics); }
    void Use(std::unique_ptr<Browser> browser) { browser_ = std::move(browser); }
    void Use(std::unique_ptr<ShareSheet> share) { share_ = std::move(share); }
    void Use(std::unique_ptr<LocalNotifications> notifications) { notifications_ = std::move(notifications); }
    void Use(std::unique_ptr<AdMediation> ads) { ads_ = std::move(ads); }
    void Use(std::unique_ptr<Analytics> analytics) { analytics_ = std::move(analytics); }
    void Use(std::unique_ptr<Publisher> publisher) { publisher_ = std::move(publisher); }

    // What the frame hook does; exposed for loops that run without an engine frame.
    void Pump(double realSeconds);

private:
    EventLog& eventLog();

    Engine& engine_;
    ServiceSettings settings_;
    std::unique_ptr<WebClient> web_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Browser> browser_;
    std::unique_ptr<ShareSheet> share_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<AdMediation> ads_;
    std::unique_ptr<EventLog> eventLog_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Publisher> publisher_;
    int hook_ = 0;
};

}  // namespace plat
