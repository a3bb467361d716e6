// The render service; see render_service.h. Each frame: light, cameras by depth, per camera
// the visible renderers (layer mask and view frustum; a renderer is culled again only when it,
// its mesh or the view moved), extra passes, then the overlay. The views' item lists are filled
// again in place, so unchanged draws cost no allocation and no reference counting.
#include "platform/render/render_service.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null/null_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/render_mesh_access.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"

namespace plat {

namespace {

// Registers a component once only, since a second entry would put a renderer's items in the frame
// twice. New entries go to the end, so each list keeps registration order, which decides between
// several lights or main cameras.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Takes an untyped address so that OnComponentDestroyed can test one pointer against lists of
// different types. An item that is not listed changes nothing, and the rest keep their order.
template <class T>
void RemoveFrom(std::vector<T*>& list, const void* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Layer n is seen when bit n of the mask is set: mask 0x20 shows layer 5 only. The & 31 keeps the
// shift between 0 and 31, so layer 33 tests bit 1.
bool LayerVisible(const Camera& camera, const GameObject& object) {
    return (camera.cullingMask() >> (object.layer() & 31)) & 1u;
}

}  // namespace

// A null renderer is in place from the start, because Render and backend() dereference the backend
// without a check. The hook captures this, so the destructor has to take it off the engine.
RenderService::RenderService(Engine& engine)
    : engine_(engine), backend_(std::make_unique<NullRenderer>()) {
    hookId_ = engine_.AddHook(FramePhase::Render, [this] { Render(); });
    InstallRenderMeshAccess();
}

RenderService::~RenderService() { engine_.RemoveHook(hookId_); }

// Replacing the backend destroys the old one, so a reference taken from backend() earlier must not
// be used after this call.
void RenderService::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

void RenderService::SetScreenSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

// Both kinds of pass draw their ids from one counter that starts at 1, so an id alone tells
// RemovePass which entry to drop. View passes run in the order they were added.
int RenderService::AddViewPass(ViewPass pass) {
    viewPasses_.push_back({nextPassId_, std::move(pass)});
    return nextPassId_++;
}

int RenderService::AddOverlayPass(OverlayPass pass, int order) {
    overlayPasses_.push_back({nextPassId_, order, std::move(pass)});
    // The stable sort keeps passes of equal order in the order they were added: orders 0, 5, 0 run
    // as first, third, second.
    std::stable_sort(overlayPasses_.begin(), overlayPasses_.end(),
                     [](const OverlayPassEntry& a, const OverlayPassEntry& b) { return a.order < b.order; });
    return nextPassId_++;
}

void RenderService::RemovePass(int id) {
    std::erase_if(viewPasses_, [id](const ViewPassEntry& e) { return e.id == id; });
    std::erase_if(overlayPasses_, [id](const OverlayPassEntry& e) { return e.id == id; });
}

void RenderService::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderService::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void RenderService::Add(Light* l) { AddOnce(lights_, l); }
void RenderService::Remove(Light* l) { RemoveFrom(lights_, l); }
void RenderService::Add(MeshRenderer* r) { AddOnce(meshRenderers_, r); }
void RenderService::Remove(MeshRenderer* r) { RemoveFrom(meshRenderers_, r); }
void RenderService::Add(SpriteRenderer* r) { AddOnce(spriteRenderers_, r); }
void RenderService::Remove(SpriteRenderer* r) { RemoveFrom(spriteRenderers_, r); }
void RenderService::Add(LineRenderer* r) { AddOnce(lineRenderers_, r); }
void RenderService::Remove(LineRenderer* r) { RemoveFrom(lineRenderers_, r); }

void RenderService::OnComponentDestroyed(Component& c) {
    // OnDisable normally removes them; a component destroyed without being enabled is harmless.
    const void* p = &c;
    RemoveFrom(cameras_, p);
    RemoveFrom(lights_, p);
    RemoveFrom(meshRenderers_, p);
    RemoveFrom(spriteRenderers_, p);
    RemoveFrom(lineRenderers_, p);
}

// Rebuilds and returns a member list, so the next call overwrites what an earlier caller still
// refers to. Cameras of equal depth keep registration order.
const std::vector<Camera*>& RenderService::cameras() {
    sortedCameras_.clear();
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) sortedCameras_.push_back(c);
    std::stable_sort(sortedCameras_.begin(), sortedCameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return sortedCameras_;
}

Camera* RenderService::mainCamera() {
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

namespace {

// Sets a shared pointer only when it changes: an item drawn again with the same mesh or material
// costs no reference counting (two atomic operations per pointer and draw).
template <class T, class U>
void SetShared(std::shared_ptr<T>& slot, const std::shared_ptr<U>& value) {
    if (slot != value) slot = value;
}

// The next item of a list filled again in place: the last frame's item in that place, or a new
// one. The caller sets every field (the shared pointers with SetShared).
DrawItem& NextItem(std::vector<DrawItem>& items, std::size_t& used) {
    // The list may move in memory when it grows, so a returned reference is good only until the
    // next item is requested. Entries from `used` on still hold old data until BuildView trims
    // them.
    if (used == items.size()) items.emplace_back();
    return items[used++];
}

// As NextItem, with every field but the shared pointers back to its default (the caller sets
// those three), for the items that set only a few.
DrawItem& NextDefaultItem(std::vector<DrawItem>& items, std::size_t& used) {
    DrawItem& item = NextItem(items, used);
    // The pointers are moved out before the reset and back after it; otherwise assigning a fresh
    // item would release them and SetShared would have to count them again.
    std::shared_ptr<const Mesh> mesh = std::move(item.mesh);
    std::shared_ptr<const DynamicGeometry> dynamic = std::move(item.dynamic);
    MaterialPtr material = std::move(item.material);
    item = DrawItem{};
    item.mesh = std::move(mesh);
    item.dynamic = std::move(dynamic);
    item.material = std::move(material);
    return item;
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace

// Each slot remembers its last camera and matrix, and all slots take new numbers from one counter,
// so two slots do not share a key. With two cameras the first frame gives keys 1 and 2; when the
// first camera moves, slot 0 gets 3 and slot 1 keeps 2. A renderer stores one culling result only,
// so with several views it is worked out again for each.
std::uint64_t RenderService::ViewKey(std::size_t slot, const Camera& camera, const Mat4& viewProjection) {
    if (viewKeys_.size() <= slot) viewKeys_.resize(slot + 1);
    ViewKeyEntry& entry = viewKeys_[slot];
    if (entry.key == 0 || entry.camera != &camera || entry.viewProjection != viewProjection) {
        entry.camera = &camera;
        entry.viewProjection = viewProjection;
        entry.key = ++lastViewKey_;
    }
    return entry.key;
}

// Needs view.camera filled in first, as the frustum and the line geometry come from it. Mesh items
// are written first, then sprites, then lines, then whatever the view passes append.
void RenderService::BuildView(const Camera& camera, RenderView& view, std::uint64_t viewKey) {
    const Mat4 viewProjection = view.camera.ViewProjection();
    const Frustum frustum(viewProjection);
    const int frameNumber = engine_.clock().frameCount;
    std::vector<DrawItem>& items = view.items;
    std::size_t used = 0;
    for (MeshRenderer* r : meshRenderers_) {
        if (!r->isActiveAndEnabled() || !LayerVisible(camera, r->gameObject())) continue;
        Renderer::Culled& culled = r->culled_;
        const GameObject& object = r->gameObject();
        // GetComponent runs again only when the object's components have a new revision; between
        // changes the cached pointers are used as they are.
        if (culled.components != object.componentsRevision()) {
            culled.components = object.componentsRevision();
            culled.filter = object.GetComponent<MeshFilter>();
            culled.outline = object.GetComponent<Outline>();
        }
        const MeshFilter* filter = culled.filter;
        if (!filter || !filter->sharedMesh() || r->materials_.empty()) continue;
        const std::shared_ptr<const Mesh>& mesh = filter->sharedMesh();
        const Mat4& model = r->transform().localToWorld();
        // Culled again only when the mesh, the object or the view moved since the last time.
        const std::uint64_t pose = r->transform().poseRevision();
        // The mesh address alone would miss edits made in place, so revision, vertex count and
        // bounds are compared as well. The pose revision catches a moved object and the view key a
        // moved camera.
        if (culled.view != viewKey || culled.poseRevision != pose || culled.mesh != mesh.get() ||
            culled.meshRevision != mesh->revision() || culled.meshVertices != mesh->positions.size() ||
            !SameBounds(culled.meshBounds, mesh->bounds)) {
            culled.mesh = mesh.get();
            culled.meshRevision = mesh->revision();
            culled.meshVertices = mesh->positions.size();
            culled.meshBounds = mesh->bounds;
            culled.poseRevision = pose;
            culled.view = viewKey;
            culled.world = r->WorldBounds(*mesh);
            // The half diagonal of the world box gives a sphere that encloses it: extents (3, 4,
            // 0) give radius 5. An empty box counts as out of view without asking the frustum.
            culled.radius = glm::length(culled.world.extents);
            culled.inView = !culled.world.IsEmpty() && frustum.SphereVisible(culled.world.center, culled.radius);
        }
        const bool inView = culled.inView;
        if (inView) r->visibleFrame_ = frameNumber;
        r->lastFrame_ = frameNumber;
        // An object outside the view still goes in the list when it casts, since its shadow can
        // fall inside the view; item.inView tells the two cases apart.
        if (!inView && !r->castShadows_) continue;
        const Outline* outline = culled.outline;
        const bool outlined = outline && outline->isActiveAndEnabled();
        const int subMeshes = static_cast<int>(mesh->subMeshCount());
        for (int i = 0; i < subMeshes; ++i) {
            // Submeshes beyond the material list use its last entry: three submeshes with two
            // materials take 0, 1, 1. A null entry leaves its submesh undrawn.
            const MaterialPtr& material = r->materials_[std::min<std::size_t>(i, r->materials_.size() - 1)];
            if (!material) continue;
            // The item may hold another object's values from last frame, so a field that is not
            // written in this block would carry them over.
            DrawItem& item = NextItem(items, used);
            SetShared(item.mesh, mesh);
            item.dynamic.reset();
            SetShared(item.material, material);
            item.subMesh = i;
            item.model = model;
            item.sortPosition = culled.world.center;
            item.boundsRadius = culled.radius;
            item.sortingOrder = 0;
            item.castShadows = r->castShadows_;
            item.receiveShadows = r->receiveShadows_;
            item.inView = inView;
            item.outlined = outlined;
            item.outline = outlined ? outline->style() : OutlineStyle{};
            item.tint = Color::White();
            item.clip = RectInt{};
        }
    }
    for (SpriteRenderer* s : spriteRenderers_) {
        if (!s->isActiveAndEnabled() || !s->sprite() || !LayerVisible(camera, s->gameObject())) continue;
        const Bounds bounds = s->bounds();
        const bool inView = frustum.SphereVisible(bounds.center, glm::length(bounds.extents));
        s->lastFrame_ = frameNumber;
        // Sprites are added with castShadows off, so one outside the view has nothing to
        // contribute.
        if (!inView) continue;
        s->visibleFrame_ = frameNumber;
        DrawItem& item = NextDefaultItem(items, used);
        item.mesh.reset();
        SetShared(item.dynamic, s->geometry());
        SetShared(item.material, s->DrawMaterial());
        item.model = s->transform().localToWorld();
        item.sortPosition = s->transform().position();
        item.sortingOrder = s->sortingOrder();
        item.tint = s->color();
        item.castShadows = false;
    }
    for (LineRenderer* l : lineRenderers_) {
        if (!l->isActiveAndEnabled() || l->positionCount() < 2 || !LayerVisible(camera, l->gameObject()))
            continue;
        // The shape depends on the camera position, so it is built anew for each view. The average
        // of its vertices serves as the sorting position.
        auto geometry = std::make_shared<DynamicGeometry>();
        l->BuildGeometry(view.camera.position, *geometry);
        Vec3 mid(0.0f);
        for (const DynamicVertex& v : geometry->vertices) mid += v.position;
        mid /= static_cast<float>(geometry->vertices.size());
        DrawItem& item = NextDefaultItem(items, used);
        item.mesh.reset();
        item.dynamic = std::move(geometry);
        SetShared(item.material, l->DrawMaterial());
        item.sortPosition = mid;
        item.castShadows = false;
    }
    // Cuts off items left from a longer last frame: 10 before and 7 used now drops 3. It has to
    // come before the view passes, which append after the last used item.
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(used), items.end());
    for (const ViewPassEntry& pass : viewPasses_) pass.fn(camera, view);
}

void RenderService::Render() {
    RenderFrame& f = frame_;
    f.overlay.clear();
    f.width = width_;
    f.height = height_;
    f.time = static_cast<float>(engine_.clock().time);
    f.shadowDistance = shadowDistance_;
    f.light = LightSetup{};
    f.light.enabled = false;
    f.light.ambientSky = ambientSky_;
    f.light.ambientGround = ambientGround_;
    // The first active light in registration order lights the frame and the rest are ignored. With
    // none, the light stays disabled and only the ambient colours are set.
    for (Light* l : lights_) {
        if (!l->isActiveAndEnabled()) continue;
        f.light.enabled = true;
        f.light.direction = l->transform().forward();
        f.light.color = l->color();
        f.light.intensity = l->intensity();
        f.light.shadows = l->shadows() != LightShadows::None;
        f.light.shadowStrength = l->shadowStrength();
        break;
    }
    // The views of the last frame are filled again: their item lists keep their room.
    const std::vector<Camera*>& drawing = cameras();
    // Views are matched to cameras by place in the sorted list, so a camera that changes place
    // takes over another's item list, which BuildView then overwrites.
    f.views.resize(drawing.size());
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        const Camera& camera = *drawing[i];
        RenderView& view = f.views[i];
        view.camera = camera.frame();
        view.clear = camera.clearFlags();
        view.clearColor = camera.backgroundColor();
        view.drawShadows = camera.drawShadows();
        BuildView(camera, view, ViewKey(i, camera, view.camera.ViewProjection()));
    }
    for (const OverlayPassEntry& pass : overlayPasses_) pass.fn(f.overlay);
    backend_->Render(f);
    if (present_) backend_->Present(width_, height_);
}

RenderService& CurrentRenderService() { return Engine::Current().Service<RenderService>(); }

int Screen::width() { return CurrentRenderService().screenWidth(); }
int Screen::height() { return CurrentRenderService().screenHeight(); }

float QualitySettings::shadowDistance() { return CurrentRenderService().shadowDistance(); }
void QualitySettings::SetShadowDistance(float distance) { CurrentRenderService().SetShadowDistance(distance); }

bool ReadScreenPixels(Texture& dest, RectInt source, int destX, int destY) {
    return CopyScreenToTexture(CurrentRenderService().backend(), source, dest, destX, destY);
}

}  // namespace plat
