/*
 * Drives the life of game objects and components: creation, copying, activation, frames, scene
 * changes and destruction. State changes go through RecomputeActive, which sends Awake and
 * OnEnable or OnDisable down the tree, while Start is queued for the next RunStarts. Three pieces
 * of shared state decide when hooks may run and memory may be freed: suppress_ and building_ hold
 * hooks back while a tree is incomplete, and inFrame_, building_ and dispatching_ hold destroys
 * back while something may still be walking the objects. Destroying therefore marks at once, and
 * ProcessDestroys later notifies, unlinks and frees, in that order.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace plat {
namespace {

Engine* gCurrent = nullptr;

// Re-points every Ref that names an object of the copied tree at its copy.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const std::unordered_map<uint32_t, Object*>& map) : map_(map) {}
    void Visit(const char*, RefBase& ref) override {
        if (!ref.id) return;
        auto it = map_.find(ref.id.index);
        // The map is keyed by the id's index alone, so the whole id must also still resolve before
        // the Ref is re-pointed. Refs to objects outside the copied tree are not in the map and
        // stay as they are.
        if (it != map_.end() && detail::LookupObject(ref.id)) ref.id = it->second->objectId();
    }
    bool RefsOnly() const override { return true; }

private:
    // Held by reference: the map must outlive the visitor.
    const std::unordered_map<uint32_t, Object*>& map_;
};

}  // namespace

// Engines nest: the one that was current is remembered here and becomes current again when this
// one is destroyed. A seed of 0 is replaced by the clock, so a repeatable run needs a non-zero
// seed.
Engine::Engine(EngineConfig config) : config_(config), previous_(gCurrent) {
    gCurrent = this;
    uint64_t seed = config_.seed;
    if (seed == 0) seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use services), then services.
    ++suppress_;
    for (auto& o : objects_) {
        if (o && !o->parent_) MarkDestroy(*o);
    }
    --suppress_;
    ProcessDestroys();
    objects_.clear();
    // Services go in reverse order of registration. Service() registers a service after its
    // constructor returns, so one that asks for another while being constructed comes later in the
    // list and is destroyed before the one it uses.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        services_.erase(std::find_if(services_.begin(), services_.end(),
                                     [&](auto& kv) { return kv.second.get() == *it; }));
    }
    if (gCurrent == this) gCurrent = previous_;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running: create a plat::Engine first");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

// ------------------------------------------------------------------ objects

GameObject* Engine::NewObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    NoteStructureChange();
    // The object's slot in objects_, taken before the push. ProcessDestroys frees the object
    // through this index, so it must be kept right whenever the list is compacted.
    o->engineIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    // No hooks are needed here: a new object has no components yet, and those attached later are
    // woken by OnComponentAttached.
    o->activeInHierarchy_ = o->activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    return o;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent);
}

GameObject* Engine::CreateTemplate(std::string name) {
    GameObject* o = NewObject(std::move(name), nullptr);
    // RecomputeActive treats a template root as having an inactive parent, so neither the root nor
    // anything below it wakes, whatever activeSelf_ says.
    o->templateRoot_ = true;
    o->activeInHierarchy_ = false;
    return o;
}

// Copies one object and recurses into its children, noting in map which copy stands for which
// source index and collecting the new components in clones. Objects and components waiting for
// destruction are left out. The caller must hold suppress_ above zero, or components would wake
// before their Refs are re-pointed.
GameObject* Engine::CloneTree(const GameObject& source, GameObject* parent,
                              std::unordered_map<uint32_t, Object*>& map,
                              std::vector<Component*>& clones) {
    GameObject* copy = NewObject(source.name_, parent);
    map[source.objectId().index] = copy;
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    copy->activeInHierarchy_ = false;  // settled by the caller once the tree is whole
    copy->transform_.SetLocalPose(source.transform_.localPosition_,
                                  source.transform_.localRotation_);
    copy->transform_.SetLocalScale(source.transform_.localScale_);
    for (const auto& c : source.components_) {
        if (c->destroyPending_) continue;
        // Registers the clone in the per-frame lists as well, but sends no Awake while suppress_
        // is held.
        Component* clone = copy->Attach(c->CloneComponent());
        map[c->objectId().index] = clone;
        clones.push_back(clone);
    }
    for (GameObject* child : source.children_) {
        if (!child->destroyPending_) CloneTree(*child, copy, map, clones);
    }
    return copy;
}

// Works in three steps: clone the whole tree, re-point the Refs, then wake it. Re-pointing has to
// wait for the full map, because a component may refer to an object that is cloned after it. The
// first Awake thus sees a complete tree with its own references.
GameObject* Engine::Instantiate(const GameObject& source, GameObject* parent) {
    std::unordered_map<uint32_t, Object*> map;
    std::vector<Component*> clones;
    ++suppress_;
    GameObject* copy = CloneTree(source, parent, map, clones);
    copy->name_ += "(Clone)";
    RemapVisitor remap(map);
    for (Component* c : clones) c->Fields(remap);
    --suppress_;
    DispatchScope scope(*this);
    // CloneTree left the copy inactive, so this sees a change from off to on and sends the hooks.
    // During a scene build it sets only the flags, and FinishBuild wakes the components.
    RecomputeActive(*copy);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& source, Vec3 position, Quat rotation,
                                GameObject* parent) {
    std::unordered_map<uint32_t, Object*> map;
    std::vector<Component*> clones;
    ++suppress_;
    GameObject* copy = CloneTree(source, parent, map, clones);
    copy->name_ += "(Clone)";
    // The pose is set before anything wakes, so Awake and OnEnable already see the final position.
    // The scale stays that of the source.
    copy->transform_.SetPositionAndRotation(position, rotation);
    RemapVisitor remap(map);
    for (Component* c : clones) c->Fields(remap);
    --suppress_;
    DispatchScope scope(*this);
    RecomputeActive(*copy);
    return copy;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    NoteStructureChange();
    // The whole subtree is marked at once, so searches and per-frame calls skip it from now on,
    // though its memory stays until ProcessDestroys. Only the top object is queued; its children
    // are reached through it.
    MarkDestroy(*object);
    destroyQueue_.push_back(object);
    if (!inFrame_ && !building_ && dispatching_ == 0) ProcessDestroys();
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    NoteStructureChange();
    component->destroyPending_ = true;
    if (component->owner_) ++component->owner_->componentsRevision_;
    componentDestroyQueue_.push_back(component);
    // Freed at once only when no frame, scene build or lifecycle hook is under way. Otherwise the
    // end of the frame or the outermost DispatchScope does it.
    if (!inFrame_ && !building_ && dispatching_ == 0) ProcessDestroys();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // UnloadScene tests keepOnLoad_ on roots only, so the flag would have no effect on a child.
    if (object->parent_) {
        LogWarning("DontDestroyOnLoad only works for root objects: '" + object->name_ + "'");
        return;
    }
    object->keepOnLoad_ = true;
}

GameObject* Engine::Find(std::string_view path) const {
    // A plain name matches an object at any depth, the first in creation order. With a slash the
    // first part must be a root: "a/b/c" looks for roots named "a" and asks each for "b/c" until
    // one gives an active object.
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_) {
            if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->name_ == path) return o.get();
        }
        return nullptr;
    }
    std::string_view first = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o || o->parent_ || o->name_ != first || o->destroyPending_) continue;
        Transform* t = o->transform_.Find(path.substr(slash + 1));
        // Only the object found has to be active. This also rejects matches inside templates,
        // which are inactive.
        if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag)
            out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && !o->parent_ && !o->templateRoot_ && !o->destroyPending_) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Engine::Templates() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o && o->templateRoot_ && !o->destroyPending_) out.push_back(o.get());
    }
    return out;
}

// ------------------------------------------------------------------ activation

void Engine::RecomputeActive(GameObject& o) {
    // A root counts as having an active parent unless it is a template.
    bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_ : !o.templateRoot_;
    bool now = o.activeSelf_ && parentActive && !o.destroyPending_;
    bool was = o.activeInHierarchy_;
    if (was == now) return;  // children depend on this object's state only
    o.activeInHierarchy_ = now;
    NoteStructureChange();
    // While a tree is being copied or a scene built, only the flags change; Instantiate or
    // FinishBuild sends the hooks afterwards.
    if (suppress_ == 0 && !building_) {
        // Components: iterate by index, a hook may add components or change the tree.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            // The reference stays good if a hook adds components, since the vector holds pointers.
            // It also survives a Destroy from a hook, because the callers keep a DispatchScope
            // open.
            Component& c = *o.components_[i];
            if (o.activeInHierarchy_) {
                WakeComponent(c);
                if (!o.activeInHierarchy_) break;  // Awake switched the object off
                EnableComponent(c);
            } else {
                DisableComponent(c);
            }
        }
    }
    // Walks a snapshot, because a hook below may re-parent or add children. The parent test then
    // skips a child that has moved away in the meantime.
    std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) {
        if (child->parent_ == &o) RecomputeActive(*child);
    }
}

void Engine::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyPending_) return;
    // Set before the call, so that an Awake which toggles its own object does not run a second
    // time. A disabled component gets its Awake too; only OnEnable waits for the flag.
    c.awoken_ = true;
    c.Awake();
}

void Engine::EnableComponent(Component& c) {
    // enableDelivered_ keeps OnEnable and OnDisable in pairs, whichever of the object's state or
    // the component's flag changed, and however often.
    if (!c.awoken_ || c.enableDelivered_ || !c.enabled_ || c.destroyPending_) return;
    if (!c.owner_->activeInHierarchy_) return;
    c.enableDelivered_ = true;
    c.OnEnable();
    QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
    if (!c.enableDelivered_) return;
    // Cleared before the hook, so a nested deactivation does not send OnDisable twice. Services
    // hear of it after the component's own hook.
    c.enableDelivered_ = false;
    c.OnDisable();
    for (EngineService* s : serviceOrder_) s->OnComponentDisabled(c);
}

void Engine::QueueStart(Component& c) {
    // A component switched off and on again before its Start keeps its one place in the queue.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    // A Ref rather than a pointer, since the component may be destroyed before its turn.
    startQueue_.push_back(Ref<Component>(&c));
}

// While lifecycle hooks run, destruction waits: a hook may destroy the very object being walked.
// Outside a frame the destroys then happen as the outermost hook returns.
Engine::DispatchScope::DispatchScope(Engine& e) : engine(e) { ++engine.dispatching_; }
Engine::DispatchScope::~DispatchScope() {
    // Scopes nest when a hook triggers further hooks; only the outermost brings the count back to
    // zero and may free objects.
    if (--engine.dispatching_ == 0 && !engine.inFrame_ && !engine.building_ &&
        (!engine.destroyQueue_.empty() || !engine.componentDestroyQueue_.empty())) {
        engine.ProcessDestroys();
    }
}

void Engine::OnActivationChanged(GameObject& object) {
    NoteStructureChange();
    DispatchScope scope(*this);
    RecomputeActive(object);
}

void Engine::OnHierarchyChanged(GameObject& object) {
    NoteStructureChange();
    DispatchScope scope(*this);
    RecomputeActive(object);
}

void Engine::OnComponentAttached(Component& c) {
    NoteStructureChange();
    // Listed even when inactive or suppressed: RunComponents checks the state at each call, so
    // switching on and off never touches these lists.
    if (c.hooks_ & detail::kFixedUpdate) fixedList_.push_back(&c);
    if (c.hooks_ & detail::kUpdate) updateList_.push_back(&c);
    if (c.hooks_ & detail::kLateUpdate) lateList_.push_back(&c);
    if (suppress_ > 0 || building_) return;
    if (!c.owner_->activeInHierarchy_) return;
    DispatchScope scope(*this);
    WakeComponent(c);
    EnableComponent(c);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    NoteStructureChange();
    if (suppress_ > 0 || building_) return;
    DispatchScope scope(*this);
    if (c.enabled_) {
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

// ------------------------------------------------------------------ destruction

void Engine::MarkDestroy(GameObject& o) {
    // Marking is separate from queueing: the flag hides the whole tree at once, while the hooks
    // and the freeing come later in ProcessDestroys.
    o.destroyPending_ = true;
    ++o.componentsRevision_;
    for (auto& c : o.components_) c->destroyPending_ = true;
    for (GameObject* child : o.children_) MarkDestroy(*child);
}

void Engine::ProcessDestroys() {
    if (processingDestroys_) return;  // a hook destroyed more: the loop below takes it
    if (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) NoteStructureChange();
    processingDestroys_ = true;
    // Swapping the queues out lets hooks destroy more while this batch is handled; those land in
    // the emptied queues and get a pass of their own.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        objects.swap(destroyQueue_);
        components.swap(componentDestroyQueue_);
        // Lifecycle hooks first, while the whole tree still exists.
        std::vector<GameObject*> dead;
        for (GameObject* o : objects) CollectAndNotify(*o, dead);
        for (Component* c : components) {
            // A component whose object is also going was handled with its object.
            if (c->owner_->destroyPending_) continue;
            NotifyComponentGone(*c);
        }
        auto gone = [](Component* c) { return c->destroyPending_; };
        // The per-frame lists hold raw pointers, so they are purged before anything is freed. The
        // test itself reads the component and its owner, which must both still exist.
        auto goneOrOwnerGone = [&](Component* c) { return gone(c) || c->owner_->destroyPending_; };
        std::erase_if(fixedList_, goneOrOwnerGone);
        std::erase_if(updateList_, goneOrOwnerGone);
        std::erase_if(lateList_, goneOrOwnerGone);
        for (Component* c : components) {
            if (c->owner_->destroyPending_) continue;
            auto& list = c->owner_->components_;
            ++c->owner_->componentsRevision_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* o : objects) {
            // A parent that is going too needs no unlinking, as its child list dies with it.
            if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
        }
        for (GameObject* o : dead) {
            // Leaves a hole instead of erasing, so the indexes of the other objects stay valid
            // until the list is compacted below.
            objects_[o->engineIndex_].reset();
            --liveObjects_;
        }
    }
    processingDestroys_ = false;
    // Close the gaps in the object list.
    size_t w = 0;
    // Moves survivors down in creation order and renumbers them: of A, empty, C, the C moves from
    // slot 2 to slot 1 and the list shrinks to 2.
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->engineIndex_ = w;
        ++w;
    }
    objects_.resize(w);
}

void Engine::CollectAndNotify(GameObject& o, std::vector<GameObject*>& dead) {
    // By index, since a hook may add a component. An object's components are notified before the
    // object itself, and a parent before its children.
    for (size_t i = 0; i < o.components_.size(); ++i) NotifyComponentGone(*o.components_[i]);
    for (EngineService* s : serviceOrder_) s->OnObjectDestroyed(o);
    dead.push_back(&o);
    std::vector<GameObject*> children = o.children_;
    for (GameObject* child : children) CollectAndNotify(*child, dead);
}

void Engine::NotifyComponentGone(Component& c) {
    c.destroyPending_ = true;
    if (c.owner_) ++c.owner_->componentsRevision_;
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
        for (EngineService* s : serviceOrder_) s->OnComponentDisabled(c);
    }
    // A component that never woke gets no OnDestroy, but the services are still told, so they can
    // drop what they hold for it.
    if (c.awoken_) c.OnDestroy();
    for (EngineService* s : serviceOrder_) s->OnComponentDestroyed(c);
}

// ------------------------------------------------------------------ scenes

void Engine::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
    if (!scenes_.count(index)) {
        LogError("LoadScene: no scene " + std::to_string(index) + " is registered");
        return;
    }
    if (inFrame_) {
        // A later call in the same frame replaces the earlier one.
        pendingScene_ = index;
        return;
    }
    UnloadScene();
    BuildScene(index);
}

void Engine::UnloadScene() {
    for (auto& o : objects_) {
        // Templates are roots as well and go with the scene unless they were marked to be kept.
        // Children follow their root.
        if (o && !o->parent_ && !o->keepOnLoad_ && !o->destroyPending_) {
            MarkDestroy(*o);
            destroyQueue_.push_back(o.get());
        }
    }
    ProcessDestroys();
    // The start queue is rebuilt from the kept objects. The startQueued_ flags must be cleared
    // first, or QueueStart would take the components for already queued and they would never
    // start.
    startQueue_.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->startQueued_ = false;
    }
    for (auto& o : objects_) {
        for (auto& c : o->components_)
            if (!c->started_ && c->enableDelivered_) QueueStart(*c);
    }
    for (EngineService* s : serviceOrder_) s->OnSceneUnloaded();
}

void Engine::BuildScene(int index) {
    sceneIndex_ = index;
    // Holds back lifecycle hooks and destroys, so the builder can create and link objects in any
    // order before the first Awake.
    building_ = true;
    scenes_[index](*this);
    building_ = false;
    FinishBuild();
}

void Engine::FinishBuild() {
    NoteStructureChange();
    DispatchScope scope(*this);
    // Every Awake of the new scene, then every OnEnable; Start waits for the next frame.
    std::vector<Ref<Component>> fresh;
    size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects_[i].get();
        if (!o) continue;
        bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : !o->templateRoot_;
        o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->destroyPending_;
        if (!o->activeInHierarchy_) continue;
        for (auto& c : o->components_)
            if (!c->awoken_) fresh.push_back(Ref<Component>(c.get()));
    }
    for (const Ref<Component>& r : fresh) {
        Component* c = r.get();
        // An earlier Awake may have destroyed this component or switched its object off. In the
        // second case it wakes when the object is next activated.
        if (c && c->owner_->activeInHierarchy_) WakeComponent(*c);
    }
    for (const Ref<Component>& r : fresh) {
        Component* c = r.get();
        if (c) EnableComponent(*c);
    }
}

// ------------------------------------------------------------------ frames

int Engine::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& list = hooks_[size_t(phase)];
    int id = nextHookId_++;
    Hook h{id, order, std::move(hook)};
    // upper_bound places a hook after those of equal order, so they run in the order they were
    // added: with orders 0, 0, 5, a new 0 goes in at index 2.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Hook& x) { return o < x.order; });
    list.insert(at, std::move(h));
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& list : hooks_) {
        for (Hook& h : list) {
            // Only emptied here, because RunHooks may be walking the list by index. Frame erases
            // the empty entries once all phases have run.
            if (h.id == id) h.fn = nullptr;
        }
    }
    hooksDirty_ = true;
}

void Engine::RunHooks(FramePhase phase) {
    phase_ = phase;
    auto& list = hooks_[size_t(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].fn) {
            auto fn = list[i].fn;  // the hook may add hooks and move the list
            fn();
        }
    }
}

void Engine::RunStarts() {
    phase_ = FramePhase::Start;
    std::vector<Ref<Component>> queue;
    // Taken out first, so components enabled by a Start are queued for the next frame instead of
    // growing the list being walked.
    queue.swap(startQueue_);
    for (const Ref<Component>& r : queue) {
        Component* c = r.get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component that is off now is dropped with startQueued_ cleared, so its next OnEnable
        // queues it again.
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunComponents(std::vector<Component*>& list, void (Component::*hook)()) {
    size_t n = list.size();  // components added now wait for their Start
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Checked for each call, since an earlier hook in the same pass may have disabled or
        // destroyed this one. The pointers stay valid because nothing is freed before the frame
        // ends.
        if (c->started_ && c->enabled_ && !c->destroyPending_ && c->owner_->activeInHierarchy_)
            (c->*hook)();
    }
}

void Engine::Frame(double realDelta) {
    inFrame_ = true;
    RunHooks(FramePhase::Input);

    phase_ = FramePhase::Time;
    // A long stall is cut to maximumDeltaTime: with the default, a real delta of 1 s advances the
    // clock by a third of a second.
    double dt = config_.fixedFrameTime > 0 ? config_.fixedFrameTime
                                           : std::clamp(realDelta, 0.0, config_.maximumDeltaTime);
    clock_.unscaledDeltaTime = float(dt);
    clock_.deltaTime = float(dt * clock_.timeScale);
    clock_.unscaledTime += dt;
    clock_.time += dt * clock_.timeScale;
    clock_.frameCount += 1;
    RunHooks(FramePhase::Time);

    phase_ = FramePhase::FixedStep;
    clock_.fixedAccumulator += dt * clock_.timeScale;
    int steps = 0;
    float frameDelta = clock_.deltaTime;
    // Unused time carries over. At 1/60 s a frame and 0.02 s a step, the first frame runs no step
    // and the next five one each. The 1e-9 keeps rounding from delaying a step that is due.
    while (clock_.fixedAccumulator + 1e-9 >= config_.fixedStep &&
           steps < config_.maxFixedStepsPerFrame) {
        clock_.fixedAccumulator -= config_.fixedStep;
        ++steps;
        // FixedUpdate reads the step length as its delta; the frame's own value is put back after
        // the loop.
        clock_.deltaTime = float(config_.fixedStep);
        RunComponents(fixedList_, &Component::FixedUpdate);
        RunHooks(FramePhase::FixedStep);
    }
    // At the cap the remaining time is dropped, so a slow frame does not leave a backlog that
    // slows the following ones.
    if (steps == config_.maxFixedStepsPerFrame) clock_.fixedAccumulator = 0;
    clock_.deltaTime = frameDelta;

    // Comes after the fixed steps, so a component gets its first Update in the frame of its Start
    // but its first FixedUpdate in a later one.
    RunStarts();
    phase_ = FramePhase::Update;
    RunComponents(updateList_, &Component::Update);
    RunHooks(FramePhase::Update);
    RunHooks(FramePhase::Sequences);
    RunHooks(FramePhase::Tweens);
    phase_ = FramePhase::LateUpdate;
    RunComponents(lateList_, &Component::LateUpdate);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);

    RunHooks(FramePhase::Cleanup);
    ProcessDestroys();
    if (hooksDirty_) {
        for (auto& list : hooks_) std::erase_if(list, [](const Hook& h) { return !h.fn; });
        hooksDirty_ = false;
    }
    // Cleared before the scene change, so that destroys made while the new scene wakes are handled
    // as FinishBuild ends and do not wait for another frame.
    inFrame_ = false;
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        pendingScene_ = -1;
        UnloadScene();
        BuildScene(index);
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(1.0 / 60.0);
}

void Engine::RunSeconds(double seconds) {
    double dt = config_.fixedFrameTime > 0 ? config_.fixedFrameTime : 1.0 / 60.0;
    // Real (unscaled) seconds, so that a frozen game still gets its frames.
    double end = clock_.unscaledTime + seconds - 1e-9;
    while (clock_.unscaledTime < end) Frame(dt);
}

}  // namespace plat
