#pragma once
// A directional light: shines along its object's forward axis over the whole scene. The first
// enabled one is the main light; it alone casts shadows (out to the shadow distance).
#include "platform/core/component.h"
#include "platform/render/color.h"

namespace plat {

enum class LightShadows { None, Soft };

class Light final : public Component {
    PLAT_COMPONENT(Light)
public:
    Light() = default;
    Light(const Light&) = default;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0 ? 0 : i; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    // 0: shadows leave the light as it is, 1: they block it fully.
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s < 0 ? 0 : (s > 1 ? 1 : s); }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override { v("intensity", intensity_)("shadowStrength", shadowStrength_); }

private:
    Color color_ = Color(1.0f, 0.94f, 0.86f);  // warm sunlight
    float intensity_ = 0.6f;
    LightShadows shadows_ = LightShadows::Soft;
    float shadowStrength_ = 0.6f;
};

}  // namespace plat
