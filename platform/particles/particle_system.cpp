// The ParticleSystem component; see particle_system.h.
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/particles/particle_system_service.h"

namespace plat {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kMaxCyclesPerStep = 4;  // a stalled frame replays a few cycles, not hundreds

struct ShapeSample {
    Vec3 position{0.0f};
    Vec3 direction = kForward;
};

// Returns a start point and a unit heading in the object's own space; EmitOne converts them for
// world space systems. A disabled shape returns before any draw and also ignores shape.position.
ShapeSample SampleShape(const ParticleShape& shape, ParticleRandom& r) {
    ShapeSample s;
    if (!shape.enabled) return s;
    const float thickness = Clamp01(shape.radiusThickness);
    const float radius = std::max(0.0f, shape.radius);
    switch (shape.type) {
        case ParticleShapeType::Point:
            s.direction = r.OnUnitSphere();
            break;
        case ParticleShapeType::Sphere: {
            s.direction = r.OnUnitSphere();
            // Uniform over the shell between the inner radius and the radius.
            const float inner = radius * (1 - thickness);
            // Volume grows with the cube of the radius, so the draw is made between cubes. With
            // radius 2 and thickness 0.5 the inner radius is 1, and a draw of 0.5 gives cbrt(1 + 7
            // * 0.5), about 1.65.
            const float i3 = inner * inner * inner, o3 = radius * radius * radius;
            s.position = s.direction * std::cbrt(i3 + (o3 - i3) * r.Unit());
            break;
        }
        case ParticleShapeType::Cone: {
            const float angle = Clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad;
            const float azimuth = r.Range(0.0f, 2 * kPi);
            const float ca = std::cos(azimuth), sa = std::sin(azimuth);
            if (radius > 0) {
                // Uniform over the ring of the disc; the farther out, the wider the heading.
                const float in = 1 - thickness;
                // The square root evens out area: with thickness 1, a draw of 0.25 lands at half
                // the radius. With thickness 0, d is 1 and every particle starts on the rim.
                const float d = std::sqrt(in * in + (1 - in * in) * r.Unit());
                s.position = Vec3(ca * d * radius, sa * d * radius, 0);
                // d runs from 0 at the centre to 1 at the rim, so with an angle of 25 a particle
                // halfway out tilts by 12.5 degrees.
                const float tilt = angle * d;
                s.direction = Vec3(std::sin(tilt) * ca, std::sin(tilt) * sa, std::cos(tilt));
            } else {
                // Uniform over the cap of directions within the angle.
                const float cosTilt = 1 - (1 - std::cos(angle)) * r.Unit();
                // Rounding can push the difference slightly below zero, and the square root would
                // then be NaN.
                const float sinTilt = std::sqrt(std::max(0.0f, 1 - cosTilt * cosTilt));
                s.direction = Vec3(sinTilt * ca, sinTilt * sa, cosTilt);
            }
            break;
        }
    }
    s.position += shape.position;
    return s;
}

}  // namespace

// Lists the settings by hand and leaves the running state to its in-class initialisers. A new
// settings member has to be added here too, or copies silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      rendering(other.rendering),
      useAutoRandomSeed(other.useAutoRandomSeed),
      randomSeed(other.randomSeed) {}

// Runs fn on this system first, then on the children unless the object is inactive in the
// hierarchy. Callers pass the single-system versions, so nested systems are not reached once per
// ancestor.
template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren || !gameObject().activeInHierarchy()) return;
    for (ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this) fn(*child);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* child : gameObject().GetComponentsInChildren<ParticleSystem>())
        if (child != this && (child->emitting_ || !child->particles_.empty())) return true;
    return false;
}

void ParticleSystem::Reseed() {
    const uint64_t seed = useAutoRandomSeed ? uint64_t(Random::Range(0, INT_MAX)) : randomSeed;
    random_.Seed(seed);
}

void ParticleSystem::PlaySelf() {
    if (playing_ && emitting_) return;
    // Must come before playing_ is set, which isStopped reads, and before the delay is picked, so
    // that the delay also follows from the seed. With old particles still alive the random
    // sequence simply continues.
    if (isStopped()) Reseed();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    rateCarry_ = 0;
    delayLeft_ = std::max(0.0f, main.startDelay.Pick(random_));
    // Sized for the cap up front, so emission does not reallocate unless maxParticles is raised
    // later.
    particles_.reserve(size_t(std::max(0, main.maxParticles)));
}

// Playing ends at once, even when particles are kept. Simulate goes on moving those until they
// expire, and isStopped stays false until then.
void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    delayLeft_ = 0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

// The cap is checked for each particle, so whatever exceeds maxParticles is dropped, not queued. A
// count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::HierarchyScale() const {
    if (!main.scaleWithHierarchy) return 1.0f;
    // The largest absolute axis counts, so a mirrored scale of (-2, 1, 1) gives 2.
    const Vec3 s = glm::abs(transform().lossyScale());
    return std::max(s.x, std::max(s.y, s.z));
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSpace::Local ? transform().TransformPoint(p.position)
                                                        : p.position;
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= main.maxParticles) return;
    // Drawn in a fixed order so that a seed gives the same effect every time.
    const ShapeSample s = SampleShape(shape, random_);
    Particle p;
    // The floor keeps the division of age by lifetime in Simulate away from zero.
    p.lifetime = std::max(1e-3f, main.startLifetime.Pick(random_));
    const float speed = main.startSpeed.Pick(random_);
    p.startSize = std::max(0.0f, main.startSize.Pick(random_));
    p.rotation = main.startRotation.Pick(random_);
    p.angularVelocity = main.angularVelocity.Pick(random_);
    p.startColor = main.startColor.Pick(random_);
    if (main.simulationSpace == ParticleSpace::Local) {
        p.position = s.position;
        p.velocity = s.direction * speed;
    } else {
        // Position and velocity are fixed in world space at birth, so moving the object later
        // leaves the particle alone. Speed takes the same factor as the quad size.
        const Transform& t = transform();
        p.position = t.TransformPoint(s.position);
        p.velocity = t.TransformDirection(s.direction) * (speed * HierarchyScale());
    }
    // Size and colour are set for age 0 here because Simulate emits after its update loop, and the
    // particle can be drawn before that loop first reaches it.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.curve.Evaluate(0) : 1.0f);
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.gradient.Evaluate(0)
                                        : p.startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitOverSpan(double t0, double t1, float span) {
    if (!emission.enabled) return;
    // The fraction is carried between calls, so the rate holds at any frame rate. At 10 per second
    // and steps of 0.016 s each call adds 0.16; the seventh reaches 1.12, emits one and keeps
    // 0.12.
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * span;
    const int due = int(std::floor(rateCarry_));
    rateCarry_ -= float(due);
    Emit(due);
    for (const ParticleBurst& b : emission.bursts) {
        const int cycles = std::max(1, b.cycles);
        for (int c = 0; c < cycles; ++c) {
            const double at = double(b.time) + double(c) * std::max(0.0f, b.interval);
            // The span includes its start but not its end, so a burst on the border of two steps
            // fires once. With time 0, interval 0.5 and 3 cycles, a duration of 1 fires at 0 and
            // 0.5 but not at 1.
            if (t0 <= at && at < t1) Emit(random_.Range(b.minCount, b.maxCount));
        }
    }
}

// Ages and moves the existing particles first, then emits, so new ones begin at age 0 and do not
// move in the step that creates them.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (!particles_.empty()) {
        const Vec3 gravityWorld(0, -kGravity * main.gravityModifier, 0);
        // Converted anew each step, so local particles keep falling along world -Y while the
        // object turns.
        const Vec3 gravity = main.simulationSpace == ParticleSpace::Local
                                 ? transform().InverseTransformVector(gravityWorld)
                                 : gravityWorld;
        for (size_t i = 0; i < particles_.size();) {
            Particle& p = particles_[i];
            p.age += dt;
            if (p.age >= p.lifetime) {
                // The last particle fills the gap, which avoids shifting the rest but changes
                // their order. i stays put so that the moved one is updated too, and p must not be
                // used after the pop, as it may have been the last element.
                p = particles_.back();
                particles_.pop_back();
                continue;
            }
            // Velocity is updated before position, so gravity already acts on the first move: from
            // rest, a step of 0.1 s at modifier 1 falls 0.0981.
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            const float t = p.age / p.lifetime;
            p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.curve.Evaluate(t) : 1.0f);
            p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.gradient.Evaluate(t)
                                                : p.startColor;
            ++i;
        }
    }

    if (emitting_) {
        float left = dt;
        // Only the part of the step left after the delay emits: with 0.03 s of delay to go, a step
        // of 0.1 s emits for 0.07 s. PlaySelf alone sets the delay, so later loops do not wait
        // again.
        if (delayLeft_ > 0) {
            const float wait = std::min(left, delayLeft_);
            delayLeft_ -= wait;
            left -= wait;
        }
        // With a duration of zero each cycle would be an empty span, in which neither the rate nor
        // a burst emits.
        const double duration = std::max(1e-3f, main.duration);
        // One step can cross several cycles. With a looping duration of 0.1 s and a step of 1 s,
        // four cycles are emitted and the remaining 0.6 s is discarded.
        for (int cycles = 0; left > 0 && emitting_ && cycles < kMaxCyclesPerStep; ++cycles) {
            const double room = duration - cycleTime_;
            if (double(left) < room) {
                EmitOverSpan(cycleTime_, cycleTime_ + left, left);
                cycleTime_ += left;
                left = 0;
                break;
            }
            // Finishes the cycle exactly at its end, so bursts late in it still fire before the
            // time wraps.
            EmitOverSpan(cycleTime_, duration, float(room));
            left -= float(room);
            if (main.loop) {
                cycleTime_ = 0;
            } else {
                cycleTime_ = duration;
                emitting_ = false;
            }
        }
    }
    // Comes after emission, so a one-shot system counts as playing until its last particle has
    // expired.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::FrameDelta() const {
    const Engine::Clock& clock = engine().clock();
    return main.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
}

void ParticleSystem::OnEnable() {
    engine().Service<ParticleSystemService>().Add(*this);
    // Starts this system alone; Play would also start children whose own playOnAwake is off.
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // The lookup can come back empty, hence the check before removing.
    if (auto* service = engine().FindService<ParticleSystemService>()) service->Remove(*this);
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnDestroy() {
    if (auto* service = engine().FindService<ParticleSystemService>()) service->Remove(*this);
}

void ParticleSystem::Fields(FieldVisitor& f) {
    if (f.RefsOnly()) return;  // no references inside
    // Colour, playing and count are handed over as local copies, so a visitor that writes to them
    // does not alter the system. The colour shown is the min end of the start colour.
    Vec4 color = main.startColor.min.ToVec4();
    bool playing = playing_;
    int count = particleCount();
    f("playing", playing)("particles", count)("duration", main.duration)("loop", main.loop)(
        "startColor", color)("rateOverTime", emission.rateOverTime)(
        "playOnAwake", main.playOnAwake)("simulationSpace", main.simulationSpace);
}

}  // namespace plat
