/*
 * Turns touches into down, drag, up and click calls on interface components, and tracks which
 * element the mouse and each finger are over. A hook in the input phase runs Process, which casts
 * a ray through each canvas to find the topmost graphic, then walks up its parents to find a
 * handler. The components found when a touch begins are remembered until it ends. Handlers run
 * game code that may alter the interface, so layout and hit results are refreshed before the next
 * pointer is tested.
 */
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
// Far enough back that overlay elements with a z above this value lie ahead of the ray, not behind
// its origin.
constexpr float kOverlayRayStart = -1.0e5f;

// Moves the ray into the element's own space, where its rectangle lies in the plane z = 0, and
// returns the crossing point. The origin takes w = 1 and the direction w = 0, so translation
// affects only the former. For an unrotated element at (100, 100) with scale 2, an overlay ray at
// pixel (120, 100) gives local (10, 0). Fails when the ray runs along the plane or the plane is
// behind it.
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

// Gives the nearest match, starting at the object itself, so a hit on a label reaches the button
// around it. Inactive or disabled components are passed over and the search goes on upwards.
// Returns null for a null object.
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

// The hook captured this, so it must not outlive the object.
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
    auto* ui = engine_.FindService<UiSystem>();
    if (!ui) return {};
    return Raycast(ui->Layers(), screen);
}

// Walks layers and elements from last to first, so the hits come out topmost first and front() is
// the element on top. A graphic that is no raycast target, or whose group does not block, lets the
// pointer through to what lies below.
std::vector<UiHit> EventSystem::Raycast(const std::vector<UiLayer>& layers, Vec2 screen) const {
    std::vector<UiHit> hits;
    ++hitTests_;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        std::optional<Ray> ray = CanvasRay(*it->canvas, screen);
        if (!ray) continue;
        for (auto e = it->elements.rbegin(); e != it->elements.rend(); ++e) {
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

// A finger counts only once Process has reached its touch in the current pass. While a handler
// runs for one finger, those later in the list still read as over nothing.
GameObject* EventSystem::ElementUnderPointer(int pointerId) const {
    if (pointerId == kMousePointerId) return mouseHover_.get();
    const PointerState* p = State(pointerId);
    return p && p->live ? p->hover.get() : nullptr;
}

void EventSystem::Process() {
    for (PointerState& p : pointers_) p.live = false;
    auto* input = engine_.FindService<InputSystem>();
    if (!enabled || !input) {
        // Presses in progress are forgotten here without an up or click call. A finger still down
        // when processing resumes gets a fresh state with no press, and so cannot click.
        pointers_.clear();
        mouseHover_.Reset();
        mouseMemo_ = {};
        return;
    }
    // In a frame the interface laid itself out just before (kUiLayoutOrder); called on its own,
    // lay out here.
    auto* ui = engine_.FindService<UiSystem>();
    if (ui && !engine_.inFrame()) ui->UpdateLayout();
    // A pointer that stays where it was over an interface that did not change is over the same
    // element: asked again only when one of them moved.
    // Handlers run game code: after one, the interface is brought up to date again.
    bool handled = false;
    std::uint64_t revision = ui ? ui->revision() : 0;
    auto hitAt = [&](Vec2 at, HitMemo& memo) -> GameObject* {
        if (!ui) return nullptr;
        // Refreshing here and not straight after each handler saves a layout pass when no further
        // pointer needs testing.
        if (handled) {
            ui->UpdateLayout();
            revision = ui->revision();
            handled = false;
        }
        if (!memo.valid || memo.at != at || memo.revision != revision) {
            std::vector<UiHit> hits = Raycast(ui->Layers(false), at);
            memo.top = hits.empty() ? Ref<GameObject>() : hits.front().object;
            memo.at = at;
            memo.revision = revision;
            memo.valid = true;
        }
        return memo.top.get();
    };
    mouseHover_ = Ref<GameObject>(hitAt(input->mousePosition(), mouseMemo_));

    // A copy: handlers may run game code that feeds input or changes the scene.
    std::vector<Touch> touches = input->touches();
    for (const Touch& t : touches) {
        // Looked up anew for each touch, because push_back may move the stored states.
        PointerState* p = State(t.fingerId);
        if (!p) {
            pointers_.push_back({});
            p = &pointers_.back();
            p->id = t.fingerId;
        }
        p->live = true;
        GameObject* top = hitAt(t.position, p->memo);
        p->hover = Ref<GameObject>(top);
        PointerEventData data{t.fingerId, t.position, t.deltaPosition, p->pressPosition,
                              Ref<GameObject>(top)};
        handled = true;  // (nearly) every phase below may call a handler
        switch (t.phase) {
            case TouchPhase::Began: {
                Component* press = FindPointerHandler(top, kPointerDown);
                Component* click = FindPointerHandler(top, kPointerClick);
                // The three roles can land on different components: for a button inside a
                // draggable list, down and click go to the button and drag to the list. A
                // component that takes only clicks is still stored as the press, hence the check
                // of kPointerDown before calling it.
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
                // Goes to the component found at the start of the touch, even after the finger has
                // left it.
                if (PointerHandler* h = AsHandler(p->drag.get())) h->OnDrag(data);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                // The up call reaches the pressed component wherever the finger is lifted. A click
                // needs more: the touch must have ended, not been canceled, and the nearest click
                // handler under the finger must be the one found at the start. Moving from a
                // button's label to its background still clicks; lifting over another button does
                // not.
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
