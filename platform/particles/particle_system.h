#pragma once
// The ParticleSystem component: emits particles from a shape (point, sphere, cone) at a rate
// and in bursts, moves them under gravity, colours and sizes them over their life, and hands
// the renderer camera-facing quads (see particle_drawing.h). Play and Stop reach the particle
// systems of the children too unless told otherwise. Simulation runs on the CPU once per frame,
// after LateUpdate, through the ParticleSystemService. Settings are public plain structs, as a
// designer fills them; change them at any time (a new start colour shows on new particles).
//
// Playing: Play starts a cycle (after the start delay); a looping system emits until Stop, a
// one-shot one for `duration` seconds, and stays "playing" until its last particle is gone.
// Play on a system that is still emitting changes nothing; on one whose emission is over it
// starts a new cycle while the old particles live on. Deactivating the object stops and clears.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/particles/particle_values.h"
#include "platform/render/color.h"
#include "platform/render/material.h"

namespace plat {

enum class ParticleShapeType {
    Point,   // from the centre in every direction
    Sphere,  // from inside the sphere (or its shell), outward from the centre
    Cone,    // from a disc of `radius`, along +Z, spreading out to `angle` degrees at the rim
};

enum class ParticleSpace {
    Local,  // particles move with the system's object
    World,  // particles stay where they were emitted
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMain {
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    MinMaxFloat startDelay{0};
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};      // width of the quad, world units
    MinMaxFloat startRotation{0};  // degrees about the view axis
    MinMaxFloat angularVelocity{0};  // degrees per second
    MinMaxColor startColor{Color::White()};
    float gravityModifier = 0;  // multiples of 9.81 m/s² downwards (world -Y)
    ParticleSpace simulationSpace = ParticleSpace::Local;
    // Positions, speeds and sizes follow the object's scale (effects under small canvases).
    bool scaleWithHierarchy = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleShape {
    bool enabled = true;  // off: every particle starts at the centre moving along +Z
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;
    float angle = 25;            // cone half-angle, degrees
    float radiusThickness = 1;   // 1: the whole volume, 0: the surface only
    Vec3 position{0.0f};         // offset of the shape from the object
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    ColorGradient gradient;
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    LifetimeCurve curve;
};

struct ParticleRendering {
    bool enabled = true;
    MaterialPtr material;  // empty: the shared default (soft round dot, particle shader)
    int sortingOrder = 0;
};

// One live particle, in the system's simulation space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;      // current width
    float rotation = 0;  // degrees about the view axis
    float angularVelocity = 0;
    Color startColor = Color::White();
    Color color = Color::White();  // current colour
};

class ParticleSystem final : public Component {
    PLAT_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    // A copy takes the settings; it has no particles and is not playing.
    ParticleSystem(const ParticleSystem& other);

    ParticleMain main;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleRendering rendering;
    // With useAutoRandomSeed every Play draws a fresh seed from plat::Random; otherwise every
    // Play from rest repeats the same effect from randomSeed.
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting or with live particles (also in the children, when asked).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return float(cycleTime_); }

    // Sets main.startColor to one colour (what new particles are born with).
    void SetStartColor(Color c) { main.startColor = MinMaxColor(c); }
    Color startColor() const { return main.startColor.min; }

    const std::vector<Particle>& particles() const { return particles_; }
    // World position of a particle (its own position in world space systems).
    Vec3 WorldPosition(const Particle& p) const;
    // Factor the hierarchy's scale applies to sizes.
    float HierarchyScale() const;

    // Advances by `dt` seconds (the service does this every frame).
    void Simulate(float dt);
    float FrameDelta() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& f) override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitOne();
    void EmitOverSpan(double t0, double t1, float spanSeconds);
    void Reseed();

    std::vector<Particle> particles_;
    ParticleRandom random_;
    bool playing_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace plat
