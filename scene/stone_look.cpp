/*
 * Builds and adjusts the materials of the stones and the work table. The painted textures are
 * function statics, so repeated calls share one picture, which is painted later and goes through
 * the picture cache. The two wood functions also share their whole material, while the gem, cut
 * face and mat functions create a new one on each call that can be changed alone.
 * DressStoneMaterials creates no material: it writes fixed values into those the content already
 * holds.
 */
#include "scene/stone_look.h"

#include "art/textures/surfaces.h"
#include "art/textures/textures.h"
#include "platform/render/later_picture.h"
#include "platform/render/picture_cache.h"
#include "scene/scene_kit.h"

namespace scene {

void DressStoneMaterials(const ColorData& colors) {
    // The stones come out at the choosing step, not on the home screen.
    static const plat::TexturePtr skin = plat::PaintedLater(512, 512, [] {
        // The key repeats the painter's arguments, here 512 and 5. Change them together, or a
        // picture cached under the old key may stand in for the new one.
        return plat::CachedPicture("rough_stone_skin:512:5", [] { return art::MakeRoughStoneSkin(512, 5); });
    });
    static const plat::TexturePtr glitter = plat::PaintedLater(512, 512, [] {
        return plat::CachedPicture("stone_glitter:512:8", [] { return art::MakeStoneGlitter(512, 8); });
    });
    for (const ColorComponent& c : colors.colorComponents) {
        // The two materials are tested separately, so a colour with only one of them still gets
        // its look, and a null or differently shaded one is left as it is.
        if (c.mat && c.mat->shader() == plat::ShaderKind::Lit) {
            c.mat->SetMainTexture(skin);
            c.mat->SetTextureScale(plat::kMainTex, {1.5f, 1.5f});
            // Frosted, yet a stone: each facet of the rough skin catches the light as it turns,
            // a satin sheen tighter than a pebble's.
            c.mat->SetSpecular(0.55f);
            c.mat->SetShininess(22.0f);
            // And a few grains glint in it, whatever the light.
            c.mat->SetTexture(plat::kEmissionMap, glitter);
            // Each texture slot has its own scale; the same 1.5 as the skin keeps the grains in
            // step with it.
            c.mat->SetTextureScale(plat::kEmissionMap, {1.5f, 1.5f});
            c.mat->SetEmissionColor(plat::Color(0.85f, 0.80f, 0.78f, 1));
        }
        if (c.mat2 && c.mat2->shader() == plat::ShaderKind::Gem) {
            // A reference into the material, so these writes take effect on it directly.
            plat::GemSettings& g = c.mat2->gem();
            g.fresnelPower = 2.5f;
            g.reflectivity = 0.8f;
            g.sparkle = 1.2f;
            g.dispersion = 0.45f;
        }
    }
}

plat::MaterialPtr ShowcaseGemMaterial(plat::Color color) {
    auto m = plat::Material::Create(plat::ShaderKind::Gem, color);
    m->SetName("ShowcaseGem");
    plat::GemSettings& g = m->gem();
    g.fresnelPower = 2.2f;
    g.reflectivity = 0.75f;
    g.sparkle = 1.8f;
    g.sparkleSpeed = 1.3f;
    g.dispersion = 0.6f;
    return m;
}

plat::MaterialPtr FreshCutMaterial() {
    // Its own material (not a shared look): its colour is changed to match the stone.
    auto m = plat::Material::Create(plat::ShaderKind::Lit, plat::Color(0.97f, 0.97f, 1.0f, 1));
    static const plat::TexturePtr cut = plat::PaintedLater(128, 128, [] {
        return plat::CachedPicture("fresh_cut_skin:128:3", [] { return art::MakeFreshCutSkin(128, 3); });
    });
    m->SetMainTexture(cut);
    // Six repeats of a 128 pixel picture put 768 pixels across one unit of uv, which keeps the
    // marks fine on a small face.
    m->SetTextureScale(plat::kMainTex, {6.0f, 6.0f});
    m->SetSpecular(0.7f);
    m->SetShininess(36.0f);
    m->SetEmissionColor(plat::Color(0.06f, 0.06f, 0.07f, 1));  // a new face glows a touch
    return m;
}

plat::MaterialPtr TableWoodMaterial() {
    // Built on the first call and shared from then on, so a change through the returned pointer
    // shows on everything that uses it.
    static const plat::MaterialPtr m = [] {
        auto mat = plat::Material::Create(plat::ShaderKind::Lit, plat::Color::White());
        mat->SetMainTexture(plat::PaintedLater(256, 256, [] {
            return plat::CachedPicture("wood_grain:256:21:214,156,108:168,108,70", [] {
                return art::MakeWoodGrain(256, 21, plat::Color::FromBytes(214, 156, 108), plat::Color::FromBytes(168, 108, 70));
            });
        }));
        mat->SetTextureScale(plat::kMainTex, {2.5f, 1.5f});
        mat->SetSpecular(0.22f);  // oiled wood
        mat->SetShininess(18.0f);
        mat->SetRenderQueue(plat::kQueueSurface);  // after the mat and what lies on it
        return mat;
    }();
    return m;
}

plat::MaterialPtr TableFrameMaterial() {
    static const plat::MaterialPtr m = [] {
        auto mat = plat::Material::Create(plat::ShaderKind::Lit, plat::Color::White());
        mat->SetMainTexture(plat::PaintedLater(128, 128, [] {
            // The key holds both colours as well as size and seed, so a new tint needs a new key.
            return plat::CachedPicture("wood_grain:128:22:160,102,70:118,72,50", [] {
                return art::MakeWoodGrain(128, 22, plat::Color::FromBytes(160, 102, 70), plat::Color::FromBytes(118, 72, 50));
            });
        }));
        mat->SetTextureScale(plat::kMainTex, {1.0f, 3.0f});
        mat->SetSpecular(0.15f);
        return mat;
    }();
    return m;
}

plat::MaterialPtr CuttingMatMaterial(float width, float depth) {
    static const plat::TexturePtr leather = plat::PaintedLater(512, 512, [] {
        return plat::CachedPicture("leather_mat:512:9", [] { return art::MakeLeatherMat(512, 9); });
    });
    auto m = plat::Material::Create(plat::ShaderKind::Lit, plat::Color::White());
    m->SetMainTexture(leather);
    // The divisors cross over because u runs along the depth and v along the width. A depth of 0.5
    // gives a scale of 2, so a uv length of 0.5 comes to one repeat. Neither size may be zero.
    m->SetTextureScale(plat::kMainTex, {1.0f / depth, 1.0f / width});
    m->SetSpecular(0.18f);
    m->SetShininess(12.0f);
    return m;
}

}  // namespace scene
