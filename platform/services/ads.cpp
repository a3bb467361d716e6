/*
 * Turns ad formats and error codes into fixed names, returned as string literals that stay valid
 * for the whole run and are not to be freed.
 */
#include "platform/services/ads.h"

namespace plat {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewarded interstitial";
        case AdFormat::Banner: return "banner";
        case AdFormat::MRec: return "medium rectangle";
    }
    // The switch has no default, so a compiler that checks enum switches can flag a format without
    // a name.
    return "unknown";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified: return "Unspecified";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::NetworkError: return "NetworkError";
        case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
        case AdErrorCode::NoNetwork: return "NoNetwork";
        case AdErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
        case AdErrorCode::SdkNotInitialized: return "SdkNotInitialized";
        case AdErrorCode::AdNotReady: return "AdNotReady";
        case AdErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case AdErrorCode::DisplayFailed: return "DisplayFailed";
    }
    // Same text as the Unspecified code, so the name alone does not tell an out-of-range value
    // from it.
    return "Unspecified";
}

}  // namespace plat
