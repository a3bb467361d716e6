// Material values; see material.h.
#include "platform/render/material.h"

#include <atomic>

#include "platform/core/log.h"

namespace plat {

namespace {
// Ids start at 1, and the atomic counter gives materials created on different threads different
// ids.
std::atomic<std::uint64_t> nextMaterialId{1};
}

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return "lit";
        case ShaderKind::Unlit: return "unlit";
        case ShaderKind::Transparent: return "transparent";
        case ShaderKind::Sprite: return "sprite";
        case ShaderKind::Line: return "line";
        case ShaderKind::Particle: return "particle";
        case ShaderKind::Gem: return "gem";
    }
    return "?";
}

// Gem is not in this list, so by default it is queued with the opaque kinds.
bool IsBlended(ShaderKind kind) {
    return kind == ShaderKind::Transparent || kind == ShaderKind::Sprite ||
           kind == ShaderKind::Line || kind == ShaderKind::Particle;
}

Material::Material(ShaderKind shader, Color color)
    : id_(nextMaterialId++), shader_(shader), color_(color) {}

std::shared_ptr<Material> Material::Create(ShaderKind shader, Color color) {
    return std::make_shared<Material>(shader, color);
}

// The copy is given a fresh id, so that anything telling materials apart by id does not mistake it
// for its source.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->id_ = nextMaterialId++;
    return copy;
}

// An unknown property is not fatal: it logs a warning and reads as white, while the setter logs
// the same warning and changes nothing.
Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color_;
    if (property == "_EmissionColor") return emission_;
    LogWarning("Material '" + name_ + "' has no colour property " + property);
    return Color::White();
}

void Material::SetColor(const std::string& property, Color c) {
    if (property == "_Color")
        color_ = c;
    else if (property == "_EmissionColor")
        emission_ = c;
    else
        LogWarning("Material '" + name_ + "' has no colour property " + property);
}

// Null can mean that the name has no slot, or that its slot so far holds only an offset or scale.
TexturePtr Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(const std::string& name, TexturePtr texture) {
    // Creates the slot if needed and replaces just the texture, so an offset or scale set earlier
    // survives. Setting null empties the texture but keeps the slot.
    textures_[name].texture = std::move(texture);
}

// Finding the slot is not enough, because setting an offset or scale creates one without a
// texture.
bool Material::HasTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && it->second.texture;
}

// Looks up with find, so reading never adds a slot. A name without one reads as offset 0, and as
// scale 1 in the scale getter, which leaves uv coordinates unchanged.
glm::vec2 Material::GetTextureOffset(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(0) : it->second.offset;
}

void Material::SetTextureOffset(const std::string& name, glm::vec2 offset) {
    textures_[name].offset = offset;
}

glm::vec2 Material::GetTextureScale(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? glm::vec2(1) : it->second.scale;
}

void Material::SetTextureScale(const std::string& name, glm::vec2 scale) {
    textures_[name].scale = scale;
}

// A negative stored value means that no queue was chosen and the shader kind decides: 3000 for
// blended kinds, `kQueueOpaque` for the others. An explicit 0 is therefore a real choice and is
// returned as it is.
int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return IsBlended(shader_) ? 3000 : kQueueOpaque;
}

}  // namespace plat
