/*
 * Opens the configured store address through the browser service when the button is pressed.
 */
#include "screens/Rateus_Button.h"

#include "core/Vibration.h"
#include "platform/core/log.h"
#include "platform/services/platform_services.h"

void Rateus_Button::Awake() {
    const plat::ServiceSettings& settings = engine().Service<plat::PlatformServices>().settings();
    if (androidUrl.empty()) androidUrl = settings.storeUrlAndroid;
    if (iosUrl.empty()) iosUrl = settings.storeUrlIos;
}

void Rateus_Button::OnButtonPressed() {
    Vibration::Vibrate(35);
    // The vibration is requested before this test, so a press without an address still gets it.
    if (androidUrl.empty()) {
        plat::LogWarning("No store address is configured");
        return;
    }
    engine().Service<plat::PlatformServices>().browser().Open(androidUrl);
}
