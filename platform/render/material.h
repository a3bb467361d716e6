#pragma once
// Materials: which shader draws a surface and the values it reads (colour, named
// textures with offset and scale, emission, gem settings). Materials are shared assets
// held by std::shared_ptr; a renderer's per-object copy is made with Clone().
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/math/math.h"

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace plat {

enum class ShaderKind {
    Lit,          // diffuse + specular, main texture, emission, receives and casts shadows
    Unlit,        // colour x main texture, no light
    Transparent,  // lit, alpha blended, drawn back to front
    Sprite,       // colour x texture x vertex colour, alpha blended, no light
    Line,         // vertex colour x colour, alpha blended
    Particle,     // colour x texture x vertex colour, blended (additive when asked)
    Gem,          // flat facets, fresnel, environment reflection, sparkle
};

const char* ShaderKindName(ShaderKind kind);
bool IsBlended(ShaderKind kind);

inline constexpr const char* kMainTex = "_MainTex";
inline constexpr const char* kEmissionMap = "_EmissionMap";

struct TextureSlot {
    TexturePtr texture;
    glm::vec2 offset{0, 0};
    glm::vec2 scale{1, 1};
};

// Gem look: the base tint is the material colour.
struct GemSettings {
    float fresnelPower = 3.0f;     // higher: the rim glow hugs the silhouette
    float reflectivity = 0.85f;    // share of the environment in the facet colour
    float sparkle = 1.0f;          // strength of the glints that travel across facets
    float sparkleSpeed = 1.0f;     // how fast the glints change, per second
    float dispersion = 0.35f;      // rainbow tint of the glints
};

// Opaque draw order buckets. A big surface that other things lie on or stand in front of is
// drawn after them: the pixels they hide then fail the depth test before they are shaded
// (drawn first, each hidden pixel is lit and textured for nothing). Room surfaces (floor,
// walls, ceiling) come last, after the furniture in front of them.
inline constexpr int kQueueOpaque = 2000;
inline constexpr int kQueueSurface = 2010;  // table tops and the like
inline constexpr int kQueueRoom = 2020;     // floor, walls, ceiling

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit,
                                            Color color = Color::White());
    // A copy with a new id: what a renderer hands out as its own material.
    std::shared_ptr<Material> Clone() const;

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }

    // "_Color": the tint multiplied with the main texture.
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Colours by shader property name: "_Color" and "_EmissionColor". Other names log a
    // warning and read as white.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color c);
    Color emissionColor() const { return emission_; }
    void SetEmissionColor(Color c) { emission_ = c; }
    // Specular highlight strength 0..1 and its tightness (Blinn exponent).
    float specular() const { return specular_; }
    void SetSpecular(float s) { specular_ = s; }
    float shininess() const { return shininess_; }
    void SetShininess(float s) { shininess_ = s; }
    bool additive() const { return additive_; }
    void SetAdditive(bool on) { additive_ = on; }

    // Named textures. A missing name reads as empty (no texture: white is sampled).
    TexturePtr GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, TexturePtr texture);
    bool HasTexture(const std::string& name) const;
    glm::vec2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, glm::vec2 offset);
    glm::vec2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, glm::vec2 scale);

    TexturePtr mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(TexturePtr t) { SetTexture(kMainTex, std::move(t)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(glm::vec2 o) { SetTextureOffset(kMainTex, o); }

    GemSettings& gem() { return gem_; }
    const GemSettings& gem() const { return gem_; }

    // Draw order bucket: opaque kinds 2000 (kQueueOpaque), blended kinds 3000 unless set.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool isTransparent() const { return renderQueue() >= 2500; }

    const std::map<std::string, TextureSlot>& textures() const { return textures_; }

private:
    std::uint64_t id_;
    std::string name_;
    ShaderKind shader_;
    Color color_;
    Color emission_ = Color::Black();
    float specular_ = 0.25f;
    float shininess_ = 24.0f;
    bool additive_ = false;
    int renderQueue_ = -1;
    GemSettings gem_;
    std::map<std::string, TextureSlot> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace plat
