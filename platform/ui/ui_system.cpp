/*
 * Keeps the interface's layout, kept meshes and draw list in step with the scene, redoing only
 * what changed. UpdateLayout is the centre: it notes canvas settings, walks the object trees if
 * their structure moved, lays out rectangles, then compares each graphic with the values its mesh
 * was made from. Compare only marks pieces as stale; BuildDrawList calls UpdateLayout first,
 * builds the marked pieces and joins all of them in draw order. The states, their pieces and the
 * revision counter are shared by these steps, so their order matters: settings before layout,
 * layout before comparison, comparison before building.
 */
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

// Climbs to the top without stopping at the first canvas, so with nested canvases the outermost
// one wins.
Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    // Both hooks capture this, so the destructor has to remove them before the object goes.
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
    screenSeen_ = Vec2(0.0f);  // everything is laid out and compared again
}

void UiSystem::Register(Canvas& canvas) {
    // Canvases of an unloaded scene read as empty; canvases kept across loads stay.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    // Raised even when the canvas is already in the list, so the next update walks the trees again
    // in either case.
    canvasesChanged_ = true;
    for (const Ref<Canvas>& r : canvases_)
        if (r.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
    canvasesChanged_ = true;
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
    // False sorts first, so a camera canvas of order 5 comes before an overlay of order 0. The
    // stable sort leaves equal places in registration order.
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

// Group state and visual are passed by value, so what an object adds reaches its own graphics and
// descendants but not its siblings.
void Collect(GameObject& object, GroupState parent, const Mat4& visual,
             std::vector<UiElement>& out) {
    if (!object.activeInHierarchy()) return;
    GroupState group = ApplyGroups(object, parent);
    Mat4 v = visual;
    if (auto* b = object.GetComponent<Button>(); b && b->visualScale() != 1.0f) {
        Vec3 p = object.transform().position();
        // Scales about the button's world position: with the button at x = 100 and a scale of 0.9,
        // a point at x = 200 lands at 190. The outer visual stands on the left, so pops of
        // enclosing buttons apply on top of this one.
        v = visual * glm::translate(Mat4(1.0f), p) * glm::scale(Mat4(1.0f), Vec3(b->visualScale())) *
            glm::translate(Mat4(1.0f), -p);
    }
    // An object's own graphics go in before its children's, which puts children on top when drawn.
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.enabled()) out.push_back({&g, group, v});
    });
    for (GameObject* child : object.children()) Collect(*child, group, v, out);
}

}  // namespace

std::vector<UiElement> UiSystem::CollectElements(Canvas& canvas) const {
    std::vector<UiElement> out;
    GroupState above;
    // The walk starts at the canvas object itself, so groups on objects above it must be gathered
    // here first.
    if (GameObject* p = canvas.gameObject().parent()) above = EffectiveGroupState(*p);
    Collect(canvas.gameObject(), above, Mat4(1.0f), out);
    return out;
}

std::optional<CameraFrame> UiSystem::ResolveCamera(GameObject& cameraObject) const {
    if (resolver_) {
        // An empty answer from the resolver is not final; the object's own Camera component is
        // tried next.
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

namespace {

// Compares exactly, without tolerance, since any movement shifts the screen pixels held in the
// kept meshes. Two missing cameras count as the same.
bool SameCamera(const std::optional<CameraFrame>& a, const std::optional<CameraFrame>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    const CameraLens &p = a->lens, &q = b->lens;
    return a->position == b->position && a->rotation == b->rotation &&
           a->pixelRect == b->pixelRect && p.orthographic == q.orthographic &&
           p.fieldOfView == q.fieldOfView && p.orthographicSize == q.orthographicSize &&
           p.nearClip == q.nearClip && p.farClip == q.farClip;
}

// Generation fills the upper 32 bits and index the lower: generation 2, index 5 gives 8589934597.
// A reused index with a new generation therefore does not pick up the old object's mesh.
std::uint64_t IdKey(ObjectId id) { return (std::uint64_t(id.generation) << 32) | id.index; }

GroupState ApplyGroupList(const std::vector<CanvasGroup*>& groups, GroupState s) {
    for (CanvasGroup* g : groups) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= Clamp01(g->alpha);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

}  // namespace

void UiSystem::Invalidate() {
    states_.clear();
    layers_.clear();
    canvasesChanged_ = true;
    // Moves the revision at once, so holders of results made for the old number see them as out of
    // date even before the next update.
    ++revision_;
}

// Needs a live canvas, as the reference is not checked here. Differences are stored as they are
// found, so a second call with nothing changed in between returns None.
UiSystem::CanvasChange UiSystem::NoteCanvas(CanvasState& s) {
    Canvas* c = s.canvas.get();
    std::optional<CameraFrame> camera = c->ResolveCamera();
    // A change of these three may alter the canvas's place in the draw order, so it calls for a
    // new walk; the other settings need only layout and new meshes.
    const bool placed = s.camera.has_value() == camera.has_value() &&
                        s.sortingOrder == c->sortingOrder && s.mode == c->renderMode;
    const bool same = placed && SameCamera(camera, s.camera) && s.scaleMode == c->scaleMode &&
                      s.referenceResolution == c->referenceResolution &&
                      s.match == c->matchWidthOrHeight && s.constantScale == c->constantScaleFactor &&
                      s.planeDistance == c->planeDistance;
    if (same) return CanvasChange::None;
    s.camera = camera;
    s.sortingOrder = c->sortingOrder;
    s.mode = c->renderMode;
    s.scaleMode = c->scaleMode;
    s.referenceResolution = c->referenceResolution;
    s.match = c->matchWidthOrHeight;
    s.constantScale = c->constantScaleFactor;
    s.planeDistance = c->planeDistance;
    return placed ? CanvasChange::Settings : CanvasChange::Placement;
}

// Adds the object and its descendants to the state, parents first. Compare relies on that order: a
// node's parent has a lower index and is worked out before it. Inactive objects end the descent,
// so their whole subtree is left out.
void UiSystem::WalkTree(CanvasState& state, GameObject& object, int node,
                        std::unordered_map<std::uint64_t, Piece>& old) {
    if (!object.activeInHierarchy()) return;
    Button* button = object.GetComponent<Button>();
    std::vector<CanvasGroup*> groups = object.GetComponents<CanvasGroup>();
    // Other objects add no node; their graphics and children keep pointing at the nearest node
    // above, or at -1 if there is none.
    if (button || !groups.empty()) {
        Node n;
        n.object = &object;
        n.parent = node;
        n.groups = std::move(groups);
        n.button = button;
        state.nodes.push_back(std::move(n));
        node = int(state.nodes.size()) - 1;
    }
    object.ForEachComponent<HorizontalLayoutGroup>([&](HorizontalLayoutGroup& g) {
        if (g.enabled()) state.groups.push_back(&g);
    });
    object.ForEachComponent<Graphic>([&](Graphic& g) {
        if (!g.enabled()) return;
        Piece piece;
        // A graphic seen in the last walk takes its piece back with mesh, built flag and compared
        // values, so a walk alone does not force a new mesh. What remains in the old map is
        // dropped after the walk.
        if (auto it = old.find(IdKey(g.objectId())); it != old.end()) {
            piece = std::move(it->second);
            old.erase(it);
        }
        piece.id = g.objectId();
        piece.node = node;
        state.pieces.push_back(std::move(piece));
        // Pushed together with the piece, because Compare and BuildPiece use one index for both
        // vectors.
        state.layer.elements.push_back({&g, {}, Mat4(1.0f)});
    });
    for (GameObject* child : object.children()) WalkTree(state, *child, node, old);
}

void UiSystem::Walk() {
    ++work_.walks;
    // Meshes of graphics still shown are kept; their values decide whether to build again.
    std::unordered_map<std::uint64_t, Piece> old;
    // The pieces must be moved out before the states are replaced. One map serves all canvases, so
    // a graphic moved to another canvas also finds its piece.
    for (CanvasState& s : states_)
        for (Piece& p : s.pieces) old.emplace(IdKey(p.id), std::move(p));
    std::vector<CanvasState> previous;
    previous.swap(states_);
    for (Canvas* c : CanvasesInDrawOrder()) {
        CanvasState s;
        s.canvas = Ref<Canvas>(c);
        // Carries over the settings last seen. Without them the NoteCanvas call after the walk
        // would report every known canvas as changed and its meshes would be built again.
        for (CanvasState& p : previous)
            if (p.canvas.get() == c) {
                s.camera = p.camera;
                s.sortingOrder = p.sortingOrder;
                s.mode = p.mode;
                s.scaleMode = p.scaleMode;
                s.referenceResolution = p.referenceResolution;
                s.match = p.match;
                s.constantScale = p.constantScale;
                s.planeDistance = p.planeDistance;
            }
        s.layer.canvas = c;
        WalkTree(s, c->gameObject(), -1, old);
        states_.push_back(std::move(s));
    }
}

// Works in two passes: first group state and pop matrix for each node, then each graphic's present
// values against those in its piece. Returns true if at least one piece was marked for building;
// no mesh is made here.
bool UiSystem::Compare(CanvasState& s) {
    Canvas& canvas = *s.canvas.get();
    GroupState above;
    if (GameObject* p = canvas.gameObject().parent()) above = EffectiveGroupState(*p);
    for (Node& n : s.nodes) {
        const Node* up = n.parent >= 0 ? &s.nodes[size_t(n.parent)] : nullptr;
        n.group = ApplyGroupList(n.groups, up ? up->group : above);
        n.visual = up ? up->visual : Mat4(1.0f);
        n.popped = up && up->popped;
        if (n.button && n.button->visualScale() != 1.0f) {
            n.popped = true;
            Vec3 p = n.object->transform().position();
            n.visual = n.visual * glm::translate(Mat4(1.0f), p) *
                       glm::scale(Mat4(1.0f), Vec3(n.button->visualScale())) *
                       glm::translate(Mat4(1.0f), -p);
        }
    }
    bool changed = false;
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        Piece& piece = s.pieces[i];
        UiElement& e = s.layer.elements[i];
        Graphic& g = *e.graphic;
        const Node* n = piece.node >= 0 ? &s.nodes[size_t(piece.node)] : nullptr;
        e.group = n ? n->group : above;
        e.visual = n ? n->visual : Mat4(1.0f);
        const Mat4& world = g.transform().localToWorld();
        // Without a pop in the ancestor chain the visual is the identity, so the multiplication is
        // skipped.
        const Mat4 model = n && n->popped ? e.visual * world : world;
        Color c = g.color * g.tint();
        // Group alpha is folded into the colour, so a fade shows up in the colour comparison: 0.8
        // under a group at 0.5 compares as 0.4.
        c.a *= e.group.alpha;
        UiRect rect = g.rectTransform().rect();
        if (piece.model == model && piece.rect == rect && piece.color == c &&
            piece.raycastTarget == g.raycastTarget &&
            piece.blocksRaycasts == e.group.blocksRaycasts &&
            piece.interactable == e.group.interactable) {
            // A piece with no key, such as a new one or one whose graphic writes none, falls
            // through and counts as changed even when the other values match.
            if (piece.keyed) {
                keyScratch_.Clear();
                g.WriteMeshKey(keyScratch_, {rect, c, piece.pixelsPerUnit});
                // Leaves the built flag as it is: a piece marked stale earlier, by a camera change
                // for instance, still gets built.
                if (keyScratch_ == piece.key) continue;
            }
        }
        // Noted; building writes the key again (making the mesh may move glyphs to a new atlas).
        piece.built = false;
        piece.key.Clear();
        piece.keyed = g.WriteMeshKey(piece.key, {rect, c, piece.pixelsPerUnit});
        piece.model = model;
        piece.rect = rect;
        piece.color = c;
        piece.raycastTarget = g.raycastTarget;
        piece.blocksRaycasts = e.group.blocksRaycasts;
        piece.interactable = e.group.interactable;
        changed = true;
    }
    return changed;
}

void UiSystem::UpdateLayout() {
    // The renderer knows the real screen; follow it when there is one.
    if (auto* render = engine_.FindService<RenderService>()) {
        Vec2 size(float(render->screenWidth()), float(render->screenHeight()));
        if (size != screen_ && size.x >= 1 && size.y >= 1) screen_ = size;
        // Shown inside the renderer's frame unless a drawer of its own was set.
        if (!drawer_ && !overlayInstalled_) {
            overlayInstalled_ = true;
            engine_.Service<UiRenderOverlay>().Install(kUiRenderOrder);
        }
    }
    bool changed = false, layout = false;
    // Structure changes and canvas registration both call for a walk; the loop below may add
    // further reasons.
    bool walk = canvasesChanged_ || engine_.structureEpoch() != structureSeen_;
    // A canvas's camera or settings: laid out and built again; its place in the order: walked.
    auto note = [&](CanvasState& st) {
        CanvasChange k = NoteCanvas(st);
        if (k == CanvasChange::None) return;
        layout = changed = true;
        if (k == CanvasChange::Placement) walk = true;
        // The meshes are in screen pixels, so a moved camera makes them stale although the
        // graphics' own values, which Compare looks at, are unchanged.
        for (Piece& p : st.pieces) p.built = false;
    };
    for (CanvasState& st : states_) {
        if (st.canvas) note(st);
        else walk = true;
    }
    if (walk) {
        Walk();
        structureSeen_ = engine_.structureEpoch();
        canvasesChanged_ = false;
        changed = layout = true;
        // Notes canvases that are new to the list, whose states still hold defaults. Those already
        // noted above compare as equal and keep their meshes.
        for (CanvasState& st : states_) note(st);
    }
    if (screen_ != screenSeen_ || RectTransform::layoutEpoch() != layoutSeen_) layout = true;
    if (layout) {
        ++work_.layouts;
        for (CanvasState& s : states_) {
            // The root rectangle is set before the canvas's groups arrange their children, and the
            // groups run in walk order, so an outer row is arranged before one inside it.
            s.canvas->UpdateRoot(screen_);
            for (HorizontalLayoutGroup* g : s.groups) g->Arrange();
        }
        screenSeen_ = screen_;
        // Read after arranging, because the pass itself can move the epoch; an earlier value would
        // make the next update lay out again for nothing.
        layoutSeen_ = RectTransform::layoutEpoch();
    }
    for (CanvasState& s : states_) {
        if (!Compare(s)) continue;
        changed = true;
        // Layout groups size their rows by what the children show (texts, pictures).
        if (!s.groups.empty() && !layout) {
            ++work_.layouts;
            for (HorizontalLayoutGroup* g : s.groups) g->Arrange();
            // Arranging may have moved rectangles after they were compared, so the canvas is
            // compared once more. The result can be ignored, since changed is already set.
            if (RectTransform::layoutEpoch() != layoutSeen_) Compare(s);
            layoutSeen_ = RectTransform::layoutEpoch();
        }
    }
    // Grows by one per update, however many things changed in it.
    if (changed) ++revision_;
    if (changed || layers_.size() != states_.size()) {
        layers_.clear();
        for (const CanvasState& s : states_) layers_.push_back(s.layer);
    }
}

const std::vector<UiLayer>& UiSystem::Layers(bool update) {
    if (update) UpdateLayout();
    return layers_;
}

// Makes one piece's mesh in screen pixels from the values Compare stored, so it must run after
// Compare. The piece counts as built even if it ends up empty, which keeps hidden graphics from
// being tried again until something changes.
void UiSystem::BuildPiece(const CanvasState& s, size_t index) {
    // The const comes only from the caller's reference; the states themselves are a non-const
    // member, so writing through the cast is allowed.
    Piece& piece = const_cast<Piece&>(s.pieces[index]);
    Graphic& g = *s.layer.elements[index].graphic;
    ++work_.meshes;
    piece.built = true;
    piece.texture.reset();
    piece.vertices.clear();
    piece.indices.clear();
    piece.key.Clear();
    piece.keyed = true;
    const Canvas& canvas = *s.canvas.get();
    const std::optional<CameraFrame>& camera = s.camera;
    const Mat4& m = piece.model;
    const UiRect& rect = piece.rect;
    // A fully transparent graphic gets no vertices, but its key is still written so that later
    // comparisons have something to match.
    if (piece.color.a <= 0.0f) {
        piece.keyed = g.WriteMeshKey(piece.key, {rect, piece.color, piece.pixelsPerUnit});
        return;
    }
    // Screen pixels per unit of own space, measured at the rectangle's centre.
    Vec3 centre = Vec3(m * Vec4(rect.center(), 0, 1));
    Vec3 across = Vec3(m * Vec4(rect.center() + Vec2(1, 0), 0, 1));
    // Tested at the rectangle's centre only: if that lies at or before the near plane, the whole
    // graphic is left out, not clipped.
    if (camera && glm::dot(centre - camera->position, camera->forward()) <= camera->lens.nearClip) {
        piece.keyed = g.WriteMeshKey(piece.key, {rect, piece.color, piece.pixelsPerUnit});
        return;  // behind the camera
    }
    // Measures how far one unit to the right moves on screen. On an overlay canvas, a graphic with
    // a world scale of 2 gives 2 pixels per unit.
    float ppu = glm::length(WorldToScreen(canvas, camera, across) - WorldToScreen(canvas, camera, centre));
    // A graphic scaled to nothing measures 0; 1 is used instead so that the mesh builder gets a
    // positive number.
    piece.pixelsPerUnit = ppu > 0 ? ppu : 1.0f;
    GraphicBuildContext context{rect, piece.color, piece.pixelsPerUnit};
    mesh_.Clear();
    if (g.BuildMesh(mesh_, context)) {
        piece.texture = mesh_.texture;
        piece.vertices.reserve(mesh_.vertices.size());
        for (const UiMeshVertex& v : mesh_.vertices) {
            // Each vertex goes from the graphic's own space through the model matrix to the world,
            // then to pixels, so the finished list needs no further transform.
            Vec3 w = Vec3(m * Vec4(v.position, 0, 1));
            piece.vertices.push_back({WorldToScreen(canvas, camera, w), v.uv, v.color.ToVec4()});
        }
        piece.indices = mesh_.indices;
    }
    // After building: making the mesh may have moved glyphs to a new atlas.
    piece.keyed = g.WriteMeshKey(piece.key, context);
}

const UiDrawList& UiSystem::BuildDrawList() {
    UpdateLayout();
    bool missing = false;
    for (const CanvasState& s : states_)
        for (const Piece& p : s.pieces) missing = missing || !p.built;
    // The kept list is returned only if no piece awaits building and both revision and whole-pixel
    // size match.
    if (!missing && listRevision_ == revision_ && list_.width == int(screen_.x) &&
        list_.height == int(screen_.y))
        return list_;
    ++work_.lists;
    UiDrawList& list = list_;
    list.Clear();
    list.width = int(screen_.x);
    list.height = int(screen_.y);
    for (const CanvasState& s : states_) {
        for (size_t i = 0; i < s.pieces.size(); ++i) {
            if (!s.pieces[i].built) BuildPiece(s, i);
            const Piece& p = s.pieces[i];
            list.Add(p.texture, p.vertices, p.indices);
        }
    }
    // The counter starts at 1 and only grows, so the list never carries 0, which the overlay
    // treats as not reusable.
    list.revision = revision_;
    listRevision_ = revision_;
    return list;
}

void UiSystem::Render() {
    if (!drawer_) {
        // Without a drawer no list is built here, but the layout is still brought up to date at
        // this point in the frame.
        UpdateLayout();
        return;
    }
    drawer_(BuildDrawList());
}

}  // namespace plat
