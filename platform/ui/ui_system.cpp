#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/ui/button.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/ui_render_overlay.h"

namespace plat {

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    layoutHook_ = engine_.AddHook(FramePhase::Input, [this] { UpdateLayout(); }, kUiLayoutOrder);
    renderHook_ = engine_.AddHook(FramePhase::Render, [this] { Render(); }, kUiRenderOrder);
}

UiSystem::~UiSystem() {
    engine_.RemoveHook(layoutHook_);
    engine_.RemoveHook(renderHook_);
}

void UiSystem::SetScreenSize(Vec2 pixels) {
    if (pixels.x < 1 || pixels.y < 1) {
        LogWarning("UiSystem: ignoring screen size " + std::to_string(pixels.x) + "x" +
                   std::to_string(pixels.y));
        return;
    }
    if (pixels == screen_) return;
    screen_ = pixels;
    for (Canvas* c : CanvasesInDrawOrder()) c->UpdateRoot(screen_);
}

void UiSystem::Register(Canvas& canvas) {
    // Canvases of an unloaded scene read as empty; canvases kept across loads stay.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    for (const Ref<Canvas>& r : canvases_)
        if (r.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    // Each canvas's place asked once (its mode may ask for its camera), then sorted by it.
    struct Placed {
        bool overlay;
        int order;
        Canvas* canvas;
    };
    std::vector<Placed> placed;
    for (const Ref<Canvas>& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas())
            placed.push_back({c->effectiveMode() == CanvasRenderMode::ScreenSpaceOverlay, c->sortingOrder, c});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        return a.order < b.order;
    });
    std::vector<Canvas*> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) out.push_back(p.canvas);
    return out;
}

namespace {

void ArrangeGroups(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    object.ForEachComponent<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g) {
        if (g.enabled()) g.Arrange();
    });
    for (GameObject* child : object.children()) ArrangeGroups(*child);
}

void Collect(GameObject& object, GroupState parent, const Mat4& visual,
             std::vector<UiElement>& out) {
    if (!object.activeInHierarchy()) return;
    GroupState group = ApplyGroups(object, parent);
    Mat4 v = visual;
    if (auto* b = object.GetComponent<Button>(); b && b->visualScale() != 1.0f) {
        Vec3 p = object.transform().position();
        v = visual * glm::translate(Mat4(1.0f), p) * glm::scale(Mat4(1.0f), Vec3(b->visualScale())) *
            glm::translate(Mat4(1.0f), -p);
    }
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.enabled()) out.push_back({&g, group, v});
    });
    for (GameObject* child : object.children()) Collect(*child, group, v, out);
}

}  // namespace

void UiSystem::UpdateLayout() {
    // The renderer knows the real screen; follow it when there is one.
    if (auto* render = engine_.FindService<RenderService>()) {
        Vec2 s(float(render->screenWidth()), float(render->screenHeight()));
        if (s != screen_ && s.x >= 1 && s.y >= 1) screen_ = s;
        // Shown inside the renderer's frame unless a drawer of its own was set.
        if (!drawer_ && !overlayInstalled_) {
            overlayInstalled_ = true;
            engine_.Service<UiRenderOverlay>().Install(kUiRenderOrder);
        }
    }
    for (Canvas* c : CanvasesInDrawOrder()) {
        c->UpdateRoot(screen_);
        ArrangeGroups(c->gameObject());
    }
}

std::vector<UiElement> UiSystem::CollectElements(Canvas& canvas) const {
    std::vector<UiElement> out;
    GroupState above;
    if (GameObject* p = canvas.gameObject().parent()) above = EffectiveGroupState(*p);
    Collect(canvas.gameObject(), above, Mat4(1.0f), out);
    return out;
}

std::optional<CameraFrame> UiSystem::ResolveCamera(GameObject& cameraObject) const {
    if (resolver_) {
        if (auto frame = resolver_(cameraObject)) return frame;
    }
    if (auto* camera = cameraObject.GetComponent<Camera>(); camera && camera->isActiveAndEnabled())
        return camera->frame();
    return std::nullopt;
}

Vec2 UiSystem::WorldToScreen(const Canvas&, const std::optional<CameraFrame>& camera,
                             Vec3 world) const {
    if (!camera) return Vec2(world.x, world.y);
    Vec3 s = camera->WorldToScreenPoint(world);
    return Vec2(s.x, s.y);
}

const UiDrawList& UiSystem::BuildDrawList() {
    UpdateLayout();
    UiDrawList& list = list_;
    list.Clear();
    list.width = int(screen_.x);
    list.height = int(screen_.y);
    UiMesh& mesh = mesh_;
    std::vector<UiVertex>& verts = verts_;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        std::optional<CameraFrame> camera = canvas->ResolveCamera();
        for (const UiElement& e : CollectElements(*canvas)) {
            Graphic& g = *e.graphic;
            Color c = g.color * g.tint();
            c.a *= e.group.alpha;
            if (c.a <= 0.0f) continue;
            Mat4 m = e.visual * g.transform().localToWorld();
            RectTransform& rt = g.rectTransform();
            UiRect rect = rt.rect();
            // Screen pixels per unit of own space, measured at the rectangle's centre.
            Vec3 centre = Vec3(m * Vec4(rect.center(), 0, 1));
            Vec3 across = Vec3(m * Vec4(rect.center() + Vec2(1, 0), 0, 1));
            if (camera && glm::dot(centre - camera->position, camera->forward()) <=
                              camera->lens.nearClip)
                continue;  // behind the camera
            float ppu = glm::length(WorldToScreen(*canvas, camera, across) -
                                    WorldToScreen(*canvas, camera, centre));
            mesh.Clear();
            if (!g.BuildMesh(mesh, {rect, c, ppu > 0 ? ppu : 1.0f})) continue;
            verts.clear();
            verts.reserve(mesh.vertices.size());
            for (const UiMeshVertex& v : mesh.vertices) {
                Vec3 w = Vec3(m * Vec4(v.position, 0, 1));
                verts.push_back({WorldToScreen(*canvas, camera, w), v.uv, v.color.ToVec4()});
            }
            list.Add(mesh.texture, verts, mesh.indices);
        }
    }
    return list;
}

void UiSystem::Render() {
    if (!drawer_) {
        UpdateLayout();
        return;
    }
    drawer_(BuildDrawList());
}

}  // namespace plat
