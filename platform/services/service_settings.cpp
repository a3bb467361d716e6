/*
 * Turns the JSON text of a config file into ServiceSettings. It starts from a fully defaulted
 * struct and lets Reader overwrite one field at a time, so a bad value costs only its own setting
 * and a complete struct comes back even from broken text.
 */
#include "platform/services/service_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/url.h"

namespace plat {
namespace {

using nlohmann::json;

// Keeps a reference to the JSON object, which must outlive the reader. String, Number and Integer
// share one pattern: a missing key returns silently, an unsuitable value, null included, goes to
// Bad, and out is written only after the checks pass.
class Reader {
public:
    Reader(const json& object, std::string source) : object_(object), source_(std::move(source)) {}

    void String(const char* key, std::string& out, bool address = false) {
        if (!object_.contains(key)) return;
        const json& v = object_.at(key);
        if (!v.is_string()) return Bad(key, "is not a string");
        const std::string value = v.get<std::string>();
        // An empty address is accepted and replaces the default, so a config can blank out
        // timeServiceUrl.
        if (address && !value.empty() && !IsSecureOrLoopbackUrl(value))
            return Bad(key, "must be an https address (or http on this machine)");
        out = value;
    }
    void Number(const char* key, double& out, double low, double high) {
        if (!object_.contains(key)) return;
        const json& v = object_.at(key);
        // Both limits are allowed. With 0 to 1 for adFillRate, 1.0 is taken, while 1.2 is logged
        // and the field stays as it was. The type test comes first because get<double> throws on a
        // string.
        if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) return Bad(key, "is out of range");
        out = v.get<double>();
    }
    void Integer(const char* key, int& out, int low, int high) {
        if (!object_.contains(key)) return;
        const json& v = object_.at(key);
        // The range is checked as long long before narrowing: 4294967297 would become 1 as an int
        // and pass. A value written 20.0 is a floating-point number to the parser and is refused.
        if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
            return Bad(key, "is not a whole number in range");
        out = v.get<int>();
    }
    void Units(const char* key, AdUnitIds& out) {
        if (!object_.contains(key)) return;
        const json& v = object_.at(key);
        if (!v.is_object()) return Bad(key, "is not an object");
        // The longer source name places an error: a wrong banner id in game.json is reported under
        // "game.json: androidAdUnits". Ids missing from the object keep their defaults.
        Reader inner(v, source_ + ": " + key);
        inner.String("banner", out.banner);
        inner.String("interstitial", out.interstitial);
        inner.String("rewarded", out.rewarded);
        inner.String("rewardedInterstitial", out.rewardedInterstitial);
        inner.String("mrec", out.mrec);
    }

private:
    void Bad(const char* key, const char* why) {
        LogError(source_ + ": setting \"" + key + "\" " + why + "; the default is used");
    }
    const json& object_;
    std::string source_;
};

}  // namespace

ServiceSettings ParseServiceSettings(std::string_view jsonText, const std::string& sourceName) {
    ServiceSettings settings;
    // The false turns off exceptions; bad text gives a discarded value, caught below.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        LogError(sourceName + ": not a JSON object; the service defaults are used");
        return settings;
    }
    const bool nested = root.contains("services") && root.at("services").is_object();
    if (root.contains("services") && !nested)
        LogError(sourceName + ": \"services\" is not an object; it is ignored and the settings at "
                              "the top level are read");
    // Binds to part of root without a copy, so root has to live as long as read.
    const json& object = nested ? root.at("services") : root;
    Reader read(object, sourceName);
    read.String("timeServiceUrl", settings.timeServiceUrl, true);
    read.String("privacyPolicyUrl", settings.privacyPolicyUrl, true);
    read.String("storeUrlAndroid", settings.storeUrlAndroid, true);
    read.String("storeUrlIos", settings.storeUrlIos, true);
    read.String("adSdkKey", settings.adSdkKey);
    read.Units("androidAdUnits", settings.androidAdUnits);
    read.Units("iosAdUnits", settings.iosAdUnits);
    read.Number("adLoadSeconds", settings.adLoadSeconds, 0.0, 60.0);
    read.Number("adFillRate", settings.adFillRate, 0.0, 1.0);
    read.Integer("adFailLoads", settings.adFailLoads, 0, 1000);
    read.Integer("adFailShows", settings.adFailShows, 0, 1000);
    read.Number("adRewardedSeconds", settings.adRewardedSeconds, 0.0, 120.0);
    read.Number("adCloseEarlySeconds", settings.adCloseEarlySeconds, 0.0, 120.0);
    read.String("analyticsUploadUrl", settings.analyticsUploadUrl, true);
    read.Integer("analyticsBatchSize", settings.analyticsBatchSize, 1, 1000);
    read.Number("webTimeoutSeconds", settings.webTimeoutSeconds, 0.1, 120.0);
    return settings;
}

}  // namespace plat
