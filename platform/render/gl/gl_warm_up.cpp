// The warm-up frame; see gl_warm_up.h. Every item lies in a view of 2 x 2 pixels in the lower
// left corner (the overlay's quads there too), so the frame costs its clears and the builds.
// The set follows what a played level draws (each state's first draw logged, over two levels
// of both kinds of order); a state left out costs one slow frame where it first shows.
#include "platform/render/gl/gl_warm_up.h"

#include <memory>
#include <vector>

namespace plat {

namespace {

// A kind of picture as the driver's code sees it: format, mipmaps, filter, wrapping, and
// whether the sides are powers of two (sizes themselves do not matter).
struct PictureKind {
    TextureFormat format;
    bool mipmaps;
    FilterMode filter;
    WrapMode wrap;
    bool powerOfTwo;
};

// The kinds the game's pictures are (each one's first draw in a played level logged). Surfaces: wood and leather repeated, the cloth and
// the stone's cover clamped, mipmapped and filtered across levels. Interface pictures,
// portraits and the text atlas: clamped, with and without mipmaps, with sides of powers of
// two or not.
constexpr PictureKind kRepeatedSurface{TextureFormat::RGBA32, true, FilterMode::Trilinear, WrapMode::Repeat, true};
constexpr PictureKind kClampedSurface{TextureFormat::RGBA32, true, FilterMode::Trilinear, WrapMode::Clamp, true};
constexpr PictureKind kInterfacePictures[] = {
    {TextureFormat::RGBA32, false, FilterMode::Bilinear, WrapMode::Clamp, true},
    {TextureFormat::RGBA32, true, FilterMode::Bilinear, WrapMode::Clamp, true},
    {TextureFormat::RGBA32, false, FilterMode::Bilinear, WrapMode::Clamp, false},
    {TextureFormat::RGBA32, true, FilterMode::Bilinear, WrapMode::Clamp, false},
    // Pictures made at run time keep the default repeat (the end screen's photo and its frame).
    {TextureFormat::RGBA32, false, FilterMode::Bilinear, WrapMode::Repeat, false},
    {TextureFormat::RGBA32, false, FilterMode::Bilinear, WrapMode::Repeat, true},
};

TexturePtr Picture(const PictureKind& kind) {
    const int side = kind.powerOfTwo ? 4 : 3;
    TexturePtr t = Texture::Create(side, side, kind.format, kind.mipmaps);
    t->SetFilterMode(kind.filter);
    t->SetWrapMode(kind.wrap);
    t->Fill(Color::White());
    t->Apply();
    return t;
}

MaterialPtr Made(ShaderKind shader, TexturePtr main = nullptr, TexturePtr emission = nullptr,
                 bool additive = false, bool transparentQueue = false) {
    auto m = Material::Create(shader);
    if (main) m->SetMainTexture(std::move(main));
    if (emission) {  // a map under a black colour is not looked up: the glowing program
        m->SetTexture(kEmissionMap, std::move(emission));
        m->SetEmissionColor(Color(0.5f, 0.5f, 0.5f));
    }
    m->SetAdditive(additive);
    if (transparentQueue) m->SetRenderQueue(3000);
    return m;
}

// A square of side 2 at z = 0, facing a camera that looks along +Z from z < 0.
std::shared_ptr<const Mesh> Square() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    mesh->normals.assign(4, {0, 0, -1});
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<const DynamicGeometry> Quad(float size) {
    auto g = std::make_shared<DynamicGeometry>();
    auto at = [](float x, float y, float u, float v) { return DynamicVertex{{x, y, 0}, {u, v}, Vec4(1.0f)}; };
    g->AddQuad(at(0, 0, 0, 0), at(0, size, 0, 1), at(size, size, 1, 1), at(size, 0, 1, 0));
    return g;
}

}  // namespace

RenderFrame WarmUpFrame(int width, int height) {
    RenderFrame frame;
    frame.width = width;
    frame.height = height;
    frame.light.shadows = true;

    RenderView view;
    view.camera.position = {0, 0, -3};
    view.camera.pixelRect = {0, 0, 2, 2};
    view.drawShadows = true;

    const TexturePtr repeated = Picture(kRepeatedSurface), clamped = Picture(kClampedSurface);
    std::vector<TexturePtr> pictures{nullptr};  // no picture first
    for (const PictureKind& kind : kInterfacePictures) pictures.push_back(Picture(kind));

    const auto square = Square();
    const auto worldQuad = std::make_shared<DynamicGeometry>();
    {
        auto at = [](float x, float y) { return DynamicVertex{{x, y, 0}, {x * 0.5f + 0.5f, y * 0.5f + 0.5f}, Vec4(1.0f)}; };
        worldQuad->AddQuad(at(-1, -1), at(-1, 1), at(1, 1), at(1, -1));
    }
    auto meshItem = [&](MaterialPtr m, bool outlined = false) {
        DrawItem item;
        item.mesh = square;
        item.material = std::move(m);
        item.boundsRadius = 1.5f;
        item.outlined = outlined;
        view.items.push_back(std::move(item));
    };
    auto madeItem = [&](MaterialPtr m) {
        DrawItem item;
        item.dynamic = worldQuad;
        item.material = std::move(m);
        item.castShadows = false;
        item.boundsRadius = 1.5f;
        view.items.push_back(std::move(item));
    };

    // Solid and see-through surfaces, plain, with a surface picture and with a glow map too;
    // a solid surface drawn see-through; unlit surfaces; gems; outlined pieces (which also
    // start the smoothing around gems and outlines).
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Transparent}) {
        meshItem(Made(kind));
        meshItem(Made(kind, repeated));
        meshItem(Made(kind, clamped));
        meshItem(Made(kind, repeated, repeated));
    }
    meshItem(Made(ShaderKind::Lit, nullptr, nullptr, false, true));
    meshItem(Made(ShaderKind::Unlit));
    meshItem(Made(ShaderKind::Unlit, repeated));
    meshItem(Made(ShaderKind::Gem));
    meshItem(Made(ShaderKind::Gem, clamped));
    meshItem(Made(ShaderKind::Lit), true);
    meshItem(Made(ShaderKind::Gem), true);
    // Lines, sprites and particles in the world (particles also added).
    madeItem(Made(ShaderKind::Line));
    for (const TexturePtr& p : pictures) madeItem(Made(ShaderKind::Sprite, p));
    for (bool additive : {false, true})
        for (const TexturePtr& p : pictures) madeItem(Made(ShaderKind::Particle, p, nullptr, additive));
    frame.views.push_back(std::move(view));

    // The interface: quads with and without pictures, blended, and plain ones added.
    const auto overlayQuad = Quad(2);
    auto overlayItem = [&](MaterialPtr m) {
        DrawItem item;
        item.dynamic = overlayQuad;
        item.material = std::move(m);
        frame.overlay.push_back(std::move(item));
    };
    for (const TexturePtr& p : pictures) overlayItem(Made(ShaderKind::Sprite, p));
    overlayItem(Made(ShaderKind::Sprite, nullptr, nullptr, true));
    return frame;
}

}  // namespace plat
