#pragma once
// The engine: owns the scene's objects, runs the frame in a fixed order, defers destruction and
// scene loads to the end of the frame, and hosts per-engine services (physics, tweens, sequences,
// rendering, ...). One engine is current at a time; Time and Random read it.
//
// Frame order: Input, Time, FixedStep (0.02 s steps), Start, Update, Sequences, Tweens, LateUpdate,
// Render, EndOfFrame, Cleanup (destroys, then a pending scene load). Services hook into phases.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"

namespace plat {

enum class FramePhase {
    Input,
    Time,
    FixedStep,
    Start,
    Update,
    Sequences,
    Tweens,
    LateUpdate,
    Render,
    EndOfFrame,
    Cleanup,
    kCount
};

// Base of per-engine services. The engine tells services about lifecycle events so that they can
// drop what belongs to the object (sequences stop, tweens end, colliders leave the world).
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void OnComponentDisabled(Component&) {}
    virtual void OnComponentDestroyed(Component&) {}
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnSceneUnloaded() {}
};

using SceneBuilder = std::function<void(Engine&)>;

struct EngineConfig {
    double fixedFrameTime = 0;       // > 0: every frame advances by exactly this (tests)
    double maximumDeltaTime = 1.0 / 3.0;
    double fixedStep = 0.02;
    int maxFixedStepsPerFrame = 8;
    uint64_t seed = 0;               // 0: seeded from the clock
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made most recently and still alive.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- objects
    // Creates an active object under `parent` (or at the root). During a scene build its Awake
    // waits for the end of the build; otherwise it runs at once.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A template root: kept outside the scene, never updated; copy it with Instantiate.
    GameObject* CreateTemplate(std::string name);
    // Deep-copies `source` (a template or any object) under `parent`, keeping its local pose.
    // Refs that pointed inside the source tree point at the copies; outside ones are kept.
    GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // Destroys at the end of the frame (children too). Refs read empty from then on.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Keeps a root object (and its tree) when a scene is loaded again.
    void DontDestroyOnLoad(GameObject* object);

    // Active objects only. `path` is a name or "a/b/c" from a root.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o || o->destroyPending_ || o->isTemplate()) continue;
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o || o->destroyPending_ || o->isTemplate()) continue;
            if (!includeInactive && !o->activeInHierarchy_) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    // Root objects of the scene (not templates), in creation order.
    std::vector<GameObject*> Roots() const;
    std::vector<GameObject*> Templates() const;
    size_t objectCount() const { return liveObjects_; }

    // ---- scenes
    void RegisterScene(int index, SceneBuilder builder);
    // Loads at the end of the current frame (or at once when no frame is running).
    void LoadScene(int index);
    int activeSceneIndex() const { return sceneIndex_; }
    bool buildingScene() const { return building_; }

    // ---- frames
    // Runs one frame. `realDeltaSeconds` is ignored when a fixed frame time is configured.
    void Frame(double realDeltaSeconds = 0);
    void RunFrames(int count);
    // Runs frames until `seconds` of real (unscaled) time have passed.
    void RunSeconds(double seconds);
    bool inFrame() const { return inFrame_; }
    FramePhase phase() const { return phase_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The run cannot go on (broken content and the like). The first message is kept; the game
    // binary ends with a non-zero code once the display has shown what the game put up for it
    // (after the next frame where no one can close a window). Frames go on until then.
    void FailRun(std::string message) {
        if (runFailure_.empty()) runFailure_ = message.empty() ? "the run failed" : std::move(message);
    }
    const std::string& runFailure() const { return runFailure_; }

    int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    // ---- services
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        serviceOrder_.push_back(owned.get());
        services_.emplace(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // ---- time (see time.h)
    struct Clock {
        double time = 0, unscaledTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0;
        float timeScale = 1;
        int frameCount = 0;
        double fixedAccumulator = 0;
    };
    const Clock& clock() const { return clock_; }
    void SetTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    const EngineConfig& config() const { return config_; }
    void SetFixedFrameTime(double seconds) { config_.fixedFrameTime = seconds; }

    // Grows whenever the tree's shape or what is switched on changes: an object made, copied,
    // re-parented, re-ordered or destroyed, an activation or an enabled flag changed, a component
    // added or removed. A cache of walks over the tree is still good while it reads the same.
    std::uint64_t structureEpoch() const { return structureEpoch_; }
    void NoteStructureChange() { ++structureEpoch_; }

    // ---- called by GameObject / Component
    void OnActivationChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void OnComponentAttached(Component& component);
    void OnHierarchyChanged(GameObject& object);

private:
    struct Hook {
        int id;
        int order;
        std::function<void()> fn;
    };

    GameObject* NewObject(std::string name, GameObject* parent);
    GameObject* CloneTree(const GameObject& source, GameObject* parent,
                          std::unordered_map<uint32_t, Object*>& map,
                          std::vector<Component*>& clones);
    void RecomputeActive(GameObject& object);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueStart(Component& c);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunComponents(std::vector<Component*>& list, void (Component::*hook)());
    void MarkDestroy(GameObject& object);
    void ProcessDestroys();
    void CollectAndNotify(GameObject& object, std::vector<GameObject*>& dead);
    void NotifyComponentGone(Component& c);
    void UnloadScene();
    void BuildScene(int index);
    void FinishBuild();

    struct DispatchScope {
        explicit DispatchScope(Engine& e);
        ~DispatchScope();
        Engine& engine;
    };

    EngineConfig config_;
    Clock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    size_t liveObjects_ = 0;
    // Components that override a per-frame hook, in attach order.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::unordered_map<int, SceneBuilder> scenes_;
    std::vector<Hook> hooks_[size_t(FramePhase::kCount)];
    int nextHookId_ = 1;
    bool hooksDirty_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    int suppress_ = 0;  // > 0 while a copy is being assembled: no lifecycle hooks yet
    int dispatching_ = 0;  // > 0 while lifecycle hooks run: destroys wait
    bool processingDestroys_ = false;
    std::uint64_t structureEpoch_ = 0;
    bool building_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    std::string runFailure_;
    FramePhase phase_ = FramePhase::Input;
    Engine* previous_ = nullptr;
};

// Shorthands on the current engine.
inline GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr) {
    return Engine::Current().Instantiate(source, parent);
}
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(Component* component) { Engine::Current().Destroy(component); }

}  // namespace plat
