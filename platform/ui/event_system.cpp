#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace plat {

namespace {
constexpr float kOverlayRayStart = -1.0e5f;

bool RayToLocal(const Transform& t, const Ray& ray, Vec2& local) {
    Mat4 inv = t.worldToLocal();
    Vec3 o = Vec3(inv * Vec4(ray.origin, 1.0f));
    Vec3 d = Vec3(inv * Vec4(ray.direction, 0.0f));
    if (std::abs(d.z) < 1e-9f) return false;
    float s = -o.z / d.z;
    if (s < 0) return false;
    Vec3 p = o + d * s;
    local = Vec2(p.x, p.y);
    return true;
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }
}  // namespace

Component* FindPointerHandler(GameObject* object, unsigned bit) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->pointerEvents() & bit) && c->isActiveAndEnabled()) return c.get();
        }
    }
    return nullptr;
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine_.Service<InputSystem>();
    hookId_ = engine_.AddHook(FramePhase::Input, [this] { Process(); }, kEventSystemOrder);
}

EventSystem::~EventSystem() { engine_.RemoveHook(hookId_); }

std::optional<Ray> EventSystem::CanvasRay(const Canvas& canvas, Vec2 screen) const {
    if (auto cam = canvas.ResolveCamera()) return cam->ScreenPointToRay(screen);
    return Ray{Vec3(screen, kOverlayRayStart), Vec3(0, 0, 1)};
}

bool EventSystem::ScreenToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) const {
    Canvas* canvas = RootCanvasOf(rect.gameObject());
    if (!canvas) return false;
    std::optional<Ray> ray = CanvasRay(*canvas, screen);
    return ray && RayToLocal(rect.transform(), *ray, local);
}

std::vector<UiHit> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<UiHit> hits;
    auto* ui = engine_.FindService<UiSystem>();
    if (!ui) return hits;
    std::vector<Canvas*> canvases = ui->CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::optional<Ray> ray = CanvasRay(**it, screen);
        if (!ray) continue;
        std::vector<UiElement> elements = ui->CollectElements(**it);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            Graphic& g = *e->graphic;
            if (!g.raycastTarget || !e->group.blocksRaycasts) continue;
            Vec2 local;
            if (!RayToLocal(g.transform(), *ray, local) || !g.HitLocalPoint(local)) continue;
            hits.push_back({Ref<GameObject>(&g.gameObject()), Ref<Graphic>(&g), local});
        }
    }
    return hits;
}

GameObject* EventSystem::TopElementAt(Vec2 screen) const {
    std::vector<UiHit> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().object.get();
}

EventSystem::PointerState* EventSystem::State(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const EventSystem::PointerState* EventSystem::State(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
    return ElementUnderPointer(pointerId) != nullptr;
}

GameObject* EventSystem::ElementUnderPointer(int pointerId) const {
    if (pointerId == kMousePointerId) return mouseHover_.get();
    const PointerState* p = State(pointerId);
    return p && p->live ? p->hover.get() : nullptr;
}

void EventSystem::Process() {
    for (PointerState& p : pointers_) p.live = false;
    auto* input = engine_.FindService<InputSystem>();
    if (!enabled || !input) {
        pointers_.clear();
        mouseHover_.Reset();
        return;
    }
    // In a frame the interface laid itself out just before (kUiLayoutOrder); called on its own,
    // lay out here.
    if (auto* ui = engine_.FindService<UiSystem>(); ui && !engine_.inFrame()) ui->UpdateLayout();
    mouseHover_ = Ref<GameObject>(TopElementAt(input->mousePosition()));

    // A copy: handlers may run game code that feeds input or changes the scene.
    std::vector<Touch> touches = input->touches();
    for (const Touch& t : touches) {
        PointerState* p = State(t.fingerId);
        if (!p) {
            pointers_.push_back({});
            p = &pointers_.back();
            p->id = t.fingerId;
        }
        p->live = true;
        GameObject* top = TopElementAt(t.position);
        p->hover = Ref<GameObject>(top);
        PointerEventData data{t.fingerId, t.position, t.deltaPosition, p->pressPosition,
                              Ref<GameObject>(top)};
        switch (t.phase) {
            case TouchPhase::Began: {
                Component* press = FindPointerHandler(top, kPointerDown);
                Component* click = FindPointerHandler(top, kPointerClick);
                p->press = Ref<Component>(press ? press : click);
                p->click = Ref<Component>(click);
                p->drag = Ref<Component>(FindPointerHandler(top, kPointerDrag));
                p->pressPosition = data.pressPosition = t.position;
                if (PointerHandler* h = AsHandler(p->press.get());
                    h && (h->pointerEvents() & kPointerDown))
                    h->OnPointerDown(data);
                break;
            }
            case TouchPhase::Moved:
                if (PointerHandler* h = AsHandler(p->drag.get())) h->OnDrag(data);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                if (PointerHandler* h = AsHandler(p->press.get());
                    h && (h->pointerEvents() & kPointerUp))
                    h->OnPointerUp(data);
                Component* click = p->click.get();
                if (t.phase == TouchPhase::Ended && click &&
                    FindPointerHandler(top, kPointerClick) == click) {
                    if (PointerHandler* h = AsHandler(click)) h->OnPointerClick(data);
                }
                p->press.Reset();
                p->click.Reset();
                p->drag.Reset();
                break;
            }
        }
    }
    // Fingers that are gone lose their state; Ended ones keep it for the frame they end in.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.live; });
}

}  // namespace plat
