/*
 * Runs a pool of tweens through one creation-ordered list: Begin fills a slot and appends it,
 * Update steps each live entry once per frame, and Finish or Free returns the slot. A handle finds
 * its system by serial and its slot by index and generation, so an outdated handle matches
 * nothing. Setters, getters and callbacks are user code that may make or kill tweens in the middle
 * of a step. For that reason slots are looked up again and generations compared after such calls,
 * and the order list is compacted only when nobody is walking it.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/tween/transform_apply.h"

namespace plat {

using namespace detail;

namespace {

// Live systems by serial, so that a handle never touches a system that is gone.
std::vector<TweenSystem*>& LiveSystems() {
    // Allocated once and never deleted, so the list can still be used by systems or handles that
    // outlive ordinary static objects.
    static auto* systems = new std::vector<TweenSystem*>();
    return *systems;
}
// Starts at 1 because serial 0 marks a handle that belongs to no system.
uint32_t g_nextSerial = 1;

// The last engine and system pair that Of returned. FromSerial tries it first, and the system's
// destructor clears it.
struct CachedService {
    Engine* engine = nullptr;
    TweenSystem* system = nullptr;
} g_cache;

// Marks the order list as being walked (also when a callback throws out of the walk).
struct Walking {
    // A depth rather than a flag, because walks nest: an OnComplete run by Update may call
    // KillAll, and the outer walk still needs its indices afterwards.
    explicit Walking(int& depth) : depth_(depth) { ++depth_; }
    ~Walking() { --depth_; }
    int& depth_;
};

constexpr float kEndTolerance = 1e-5f;    // share of a play
constexpr float kDelayTolerance = 1e-5f;  // seconds

// Yields exactly a at 0 and b at 1 for finite values; a t outside that range extrapolates.
Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine), serial_(g_nextSerial++) {
    // After the counter wraps, 0 is skipped to keep it free for empty handles.
    if (g_nextSerial == 0) g_nextSerial = 1;
    LiveSystems().push_back(this);
    hook_ = engine.AddHook(FramePhase::Tweens, [this] {
        const Engine::Clock& c = engine_.clock();
        Update(c.deltaTime, c.unscaledDeltaTime);
    });
}

TweenSystem::~TweenSystem() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        // Slots are trivially copyable, so destroying them releases nothing a setter holds; it
        // must be reset by hand. Slots that are not running were already reset by Free.
        if (slots_[i].flags & kRunning) slots_[i].setter.Reset();
        Cold(i).getter.Reset();
    }
    auto& live = LiveSystems();
    for (size_t i = 0; i < live.size(); ++i) {
        if (live[i] == this) {
            live.erase(live.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    // Otherwise Of and FromSerial could follow a pointer to this destroyed system.
    if (g_cache.system == this) g_cache = {};
    // The engine is being torn down with its services; the hook goes with it.
}

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (g_cache.engine == &engine && g_cache.system) return *g_cache.system;
    TweenSystem& s = engine.Service<TweenSystem>();
    g_cache = {&engine, &s};
    return s;
}

TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
    if (serial == 0) return nullptr;
    if (g_cache.system && g_cache.system->serial_ == serial) return g_cache.system;
    for (TweenSystem* s : LiveSystems())
        if (s->serial_ == serial) return s;
    return nullptr;
}

TweenSystem* TweenSystem::FromHandle(Tween tween) {
    return FromSerial(tween.system_);
}

// ------------------------------------------------------------------ pool

TweenSystem::Building TweenSystem::Begin(TweenKind kind, const Object* target, float duration) {
    uint32_t index;
    uint32_t generation = 1;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        // Free has already advanced this number, so handles to the slot's former tween no longer
        // match.
        generation = slots_[index].generation;
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
        // Indices 0 to 255 share the first chunk; index 256 gives remainder 0 and adds the second.
        if (index % kColdChunk == 0)
            coldChunks_.push_back(std::make_unique<TweenCold[]>(kColdChunk));
    }
    TweenSlot& s = slots_[index];
    s = TweenSlot{};
    s.generation = generation;
    s.kind = kind;
    s.ease = kDefaultEase;
    s.loopType = LoopType::Restart;
    s.flags = kRunning;
    s.axis = -1;
    s.orient = PathOrient::None;
    s.elapsed = 0.0f;
    // A negative, infinite or NaN duration becomes 0, and such a tween ends on the step in which
    // it starts.
    s.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    s.invDuration = s.duration > 0.0f ? 1.0f / s.duration : 0.0f;
    s.loops = 1;
    s.loopIndex = 0;
    // The -1 used outside a frame never equals Update's own frame value, which is -2 outside a
    // frame, so no step is skipped then.
    s.createdFrame = engine_.inFrame() ? engine_.clock().frameCount : -1;
    if (target) {
        s.target = target->objectId();
        s.flags |= kHasTarget;
    }
    ++active_;
    // Waits until ended entries clearly outnumber live ones: with 10 active tweens, compaction
    // needs more than 84 entries. This keeps its cost spread over many calls.
    if (updating_ == 0 && order_.size() > 2 * active_ + 64) CompactOrder();
    order_.push_back({index, generation});
    return {Tween(serial_, index, generation), s, Cold(index)};
}

// Does not check the target, so a tween whose target is gone is still found until it is freed. The
// pointer goes stale when the pool grows.
TweenSlot* TweenSystem::Find(Tween tween) {
    if (tween.system_ != serial_ || tween.index_ >= slots_.size()) return nullptr;
    TweenSlot& s = slots_[tween.index_];
    if (s.generation != tween.generation_ || !(s.flags & kRunning)) return nullptr;
    return &s;
}

TweenCold* TweenSystem::FindCold(Tween tween) {
    return Find(tween) ? &Cold(tween.index_) : nullptr;
}

bool TweenSystem::IsActive(Tween tween) const {
    if (tween.system_ != serial_ || tween.index_ >= slots_.size()) return false;
    const TweenSlot& s = slots_[tween.index_];
    if (s.generation != tween.generation_ || !(s.flags & kRunning)) return false;
    // A lost target reads as inactive at once, even though the slot is freed only at the next
    // step.
    return !(s.flags & kHasTarget) || LiveTarget(s) != nullptr;
}

Object* TweenSystem::LiveTarget(const TweenSlot& slot) const {
    return detail::LookupObject(slot.target);
}

void TweenSystem::Free(uint32_t index) {
    TweenSlot& s = slots_[index];
    // A second call does nothing, so an index cannot enter the free list twice.
    if (!(s.flags & kRunning)) return;
    s.setter.Reset();
    TweenCold& c = Cold(index);
    c.getter.Reset();
    c.onComplete = nullptr;
    c.onUpdate = nullptr;
    // Clearing keeps the capacity, which lets a later shake in this slot reuse the memory.
    c.points.clear();
    s.flags = 0;
    // Invalidates every handle and order entry of the ended tween; 0 is skipped because it is the
    // generation of an empty handle.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
    --active_;
}

void TweenSystem::Finish(uint32_t index) {
    // Taken out before Free clears it. By the time it runs the tween is inactive, and the callback
    // may make a new tween that reuses this very slot.
    std::function<void()> done = std::move(Cold(index).onComplete);
    Free(index);
    if (done) done();
}

void TweenSystem::RunUpdateCallback(uint32_t index) {
    // Moved out for the call: the callback may kill this tween or make others.
    std::function<void()> fn = std::move(Cold(index).onUpdate);
    uint32_t generation = slots_[index].generation;
    fn();
    // The callback is put back only if the same tween still holds the slot and no new OnUpdate was
    // set during the call.
    if (slots_[index].generation == generation && !Cold(index).onUpdate)
        Cold(index).onUpdate = std::move(fn);
}

float TweenSystem::FinalPosition(const TweenSlot& s) const {
    // An even number of yoyo plays ends back at the start: 2 loops give (2 - 1) % 2 = 1, so 0; 3
    // loops give 0, so the end. Endless loops count as ending at 1.
    if (s.loopType == LoopType::Yoyo && s.loops > 0 && (s.loops - 1) % 2 == 1) return 0.0f;
    return 1.0f;
}

// ------------------------------------------------------------------ kinds

void TweenSystem::Start(uint32_t index, Object* target) {
    TweenSlot& s = slots_[index];
    // Set before the getter runs, so a SetDelay made from inside it has no effect.
    s.flags |= kStarted;
    switch (s.kind) {
        case TweenKind::Value:
            if (s.flags & kGetter) {
                Vec4 current = Cold(index).getter();  // user code: slots_ may move
                TweenSlot& again = slots_[index];
                again.data.value.from = current;
                // Copies the current xyz into the end value, so mixing leaves them alone: from
                // (0.2, 0.4, 0.6, 1) with a target w of 0, the end becomes (0.2, 0.4, 0.6, 0).
                if (again.flags & kAlphaOnly)
                    again.data.value.to = Vec4(Vec3(current), again.data.value.to.w);
            }
            break;
        case TweenKind::Delay:
            break;
        default:
            // Every kind handled here must have been begun with a GameObject as target, since the
            // cast is unchecked and the pointer is dereferenced.
            StartTransformTween(s, Cold(index), *static_cast<GameObject*>(target));
            break;
    }
}

// Here t is the uneased position within a play, already reversed for a backwards yoyo play.
void TweenSystem::Apply(uint32_t index, Object* target, float t) {
    TweenSlot& s = slots_[index];
    switch (s.kind) {
        case TweenKind::Value: {
            float e = EaseValue(s.ease, t);
            s.setter(Mix(s.data.value.from, s.data.value.to, e));
            break;
        }
        case TweenKind::Delay:
            break;
        default:
            ApplyTransformTween(s, Cold(index), *static_cast<GameObject*>(target), t);
            break;
    }
}

// ------------------------------------------------------------------ stepping

void TweenSystem::CompactOrder() {
    // Compacts in place and keeps the creation order. Entries change position, so no walk may be
    // in progress.
    size_t kept = 0;
    for (size_t k = 0; k < order_.size(); ++k)
        if (IsLive(order_[k])) order_[kept++] = order_[k];
    order_.resize(kept);
}

bool TweenSystem::IsTweening(const Object& target) const {
    ObjectId id = target.objectId();
    // Scans the whole pool, free slots included, so the cost follows the pool's size and not the
    // number of active tweens.
    for (const TweenSlot& s : slots_)
        if ((s.flags & kRunning) && (s.flags & kHasTarget) && s.target == id) return true;
    return false;
}

bool TweenSystem::AdvancePlays(TweenSlot& r) {
    if (r.duration <= 0.0f) return true;
    // A play counts as over within a hair of its end, so that frame times summed in float
    // (60 x 1/60) end a 1 s tween on frame 60, not 61.
    float plays = std::floor(r.elapsed * r.invDuration + kEndTolerance);
    // The caller's end test rounds differently from this one, so a play can arrive here a hair
    // short; it then simply continues.
    if (plays < 1.0f) return false;
    bool done = false;
    if (r.loops >= 0) {
        // Plays remaining after the current one. With 3 loops of 1 s from loop 0, 2.5 s elapsed
        // gives 2 plays and leaves 0.5 s in loop 2; 3.2 s gives 3, more than the 2 left, so the
        // tween is done in loop 2.
        float left = float(r.loops - 1 - r.loopIndex);
        if (plays > left) {
            plays = left;
            done = true;
        }
    }
    // The tolerance can count a play slightly early, which would leave a tiny negative remainder.
    r.elapsed = std::max(0.0f, r.elapsed - plays * r.duration);
    r.loopIndex += int32_t(plays);
    return done;
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    const int frame = engine_.inFrame() ? engine_.clock().frameCount : -2;
    {
        Walking walking(updating_);
        const size_t count = order_.size();  // tweens made during the step wait for the next frame
        for (size_t k = 0; k < count; ++k) {
            // A copy, because callbacks may append to the list and move its storage.
            const Made made = order_[k];
            const uint32_t i = made.index;
            TweenSlot& s = slots_[i];
            const uint8_t flags = s.flags;
            // Skips entries whose tween has ended, including those whose slot now serves a newer
            // tween.
            if (s.generation != made.generation || !(flags & kRunning)) continue;
            Object* target = nullptr;
            if (flags & kHasTarget) {
                target = LiveTarget(s);
                if (!target) {
                    Free(i);  // the target is gone: end quietly
                    continue;
                }
            }
            float step = (flags & kRealTime) ? unscaledDeltaTime : deltaTime;
            // Only the time step is dropped: without a delay, the tween still starts and applies
            // its first value in this frame.
            if (s.createdFrame == frame) step = 0.0f;
            float elapsed = s.elapsed + step;
            s.elapsed = elapsed;
            if (!(flags & kStarted)) {
                if (elapsed < -kDelayTolerance) continue;                   // still in its delay
                // Snaps rounding noise to zero but keeps real overshoot: a 0.05 s delay with 0.03
                // s steps goes -0.02, then 0.01, and starts 0.01 s into its play.
                if (elapsed < kDelayTolerance) s.elapsed = elapsed = 0.0f;  // delay ends this frame
                Start(i, target);
                if (!(slots_[i].flags & kRunning)) continue;
            }
            // Looked up afresh, since a getter run by Start may have grown the pool.
            TweenSlot& r = slots_[i];
            bool done = false;
            float t;
            if (elapsed < r.duration * (1.0f - kEndTolerance)) {
                t = elapsed * r.invDuration;  // the common case: inside a play
            } else {
                done = AdvancePlays(r);
                t = done ? 1.0f : r.elapsed * r.invDuration;
            }
            // On the last step loopIndex is the last play's index, so a two-play yoyo turns t = 1
            // into 0 and ends at its start value.
            if (r.loopType == LoopType::Yoyo && (r.loopIndex & 1)) t = 1.0f - t;
            const uint32_t generation = r.generation;
            // Value tweens bypass Apply here, so both places must compute the value the same way.
            if (r.kind == TweenKind::Value) {
                r.setter(Mix(r.data.value.from, r.data.value.to, EaseValue(r.ease, t)));
            } else {
                Apply(i, target, t);
            }
            // Indexes the pool again instead of using r, which may dangle if the setter made
            // tweens. A changed generation means the tween was ended during the call.
            if ((flags & kOnUpdate) && slots_[i].generation == generation) RunUpdateCallback(i);
            if (done && slots_[i].generation == generation) Finish(i);
        }
    }
    // Tested after the walk's scope has closed; it still holds off when this update runs inside
    // another walk.
    if (updating_ == 0 && order_.size() > 2 * active_ + 64) CompactOrder();
}

void TweenSystem::Kill(Tween tween, bool complete) {
    TweenSlot* s = Find(tween);
    if (!s) return;
    uint32_t i = tween.index_;
    if (!complete) {
        Free(i);
        return;
    }
    Object* target = nullptr;
    if (s->flags & kHasTarget) {
        target = LiveTarget(*s);
        if (!target) {
            Free(i);
            return;
        }
    }
    // Completing during the delay must first take the start values, because the final value may
    // depend on them, as with an even yoyo.
    if (!(s->flags & kStarted)) {
        Start(i, target);
        if (slots_[i].generation != tween.generation_) return;
    }
    // Applies the end of the last play, whatever loop the tween was in. OnUpdate does not run on
    // this path.
    Apply(i, target, FinalPosition(slots_[i]));
    if (slots_[i].generation == tween.generation_) Finish(i);
}

int TweenSystem::KillAll(const Object& target, bool complete) {
    ObjectId id = target.objectId();
    int killed = 0;
    Walking walking(updating_);  // completions may make tweens: keep the order list still
    // Tweens made by completions lie beyond this count and survive, so a callback that starts a
    // new tween cannot keep the loop going.
    const size_t count = order_.size();
    for (size_t k = 0; k < count; ++k) {
        const Made m = order_[k];
        if (!IsLive(m)) continue;
        const TweenSlot& s = slots_[m.index];
        if (!(s.flags & kHasTarget) || !(s.target == id)) continue;
        Kill(Tween(serial_, m.index, m.generation), complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    int killed = 0;
    {
        Walking walking(updating_);
        const size_t count = order_.size();
        for (size_t k = 0; k < count; ++k) {
            const Made m = order_[k];
            if (!IsLive(m)) continue;
            Kill(Tween(serial_, m.index, m.generation), complete);
            ++killed;
        }
    }
    // Compacts without the usual threshold, as few entries are left alive. The walk above has its
    // own scope so that the depth has dropped by now.
    if (updating_ == 0) CompactOrder();
    return killed;
}

int KillTweens(const Object& target, bool complete) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return 0;
    // Looks the service up without making one: no system means no tweens to kill.
    TweenSystem* system = engine->FindService<TweenSystem>();
    return system ? system->KillAll(target, complete) : 0;
}

// ------------------------------------------------------------------ handle

bool Tween::IsActive() const {
    TweenSystem* s = TweenSystem::FromHandle(*this);
    return s && s->IsActive(*this);
}

Tween Tween::SetEase(Ease ease) const {
    // The ease is read at every step, so changing it in the middle of a play can make the value
    // jump.
    if (TweenSystem* sys = TweenSystem::FromHandle(*this))
        if (TweenSlot* s = sys->Find(*this)) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // The delay is stored as negative elapsed time: 0.2 becomes -0.2. A repeated call replaces the
    // earlier delay, and negative or non-finite input means none.
    if (TweenSystem* sys = TweenSystem::FromHandle(*this))
        if (TweenSlot* s = sys->Find(*this); s && !(s->flags & kStarted))
            s->elapsed = std::isfinite(seconds) && seconds > 0.0f ? -seconds : 0.0f;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this)) {
        if (TweenSlot* s = sys->Find(*this)) {
            // A count of 0 becomes one play, and every negative count becomes -1.
            s->loops = count < 0 ? -1 : std::max(count, 1);
            s->loopType = type;
        }
    }
    return *this;
}

Tween Tween::SetRealTime(bool realTime) const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this)) {
        if (TweenSlot* s = sys->Find(*this)) {
            if (realTime) {
                s->flags |= kRealTime;
            } else {
                s->flags &= uint8_t(~kRealTime);
            }
        }
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this))
        if (TweenCold* c = sys->FindCold(*this)) c->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this)) {
        if (TweenSlot* s = sys->Find(*this)) {
            // The flag lets Update skip tweens without a callback without reading their cold
            // record.
            if (callback) {
                s->flags |= kOnUpdate;
            } else {
                s->flags &= uint8_t(~kOnUpdate);
            }
            // Needs no null check, because Find has just succeeded for the same handle.
            sys->FindCold(*this)->onUpdate = std::move(callback);
        }
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this)) sys->Kill(*this, complete);
}

float Tween::elapsed() const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this))
        if (TweenSlot* s = sys->Find(*this)) return s->elapsed;
    return 0.0f;
}

int Tween::completedLoops() const {
    if (TweenSystem* sys = TweenSystem::FromHandle(*this))
        if (TweenSlot* s = sys->Find(*this)) return s->loopIndex;
    return 0;
}

}  // namespace plat
