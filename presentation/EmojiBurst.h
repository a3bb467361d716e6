#pragma once
// One emoji effect: a burst of drawn faces that pop out of a point, rise, spin a little and fade.
// Each face is a child sprite; Play restarts the burst from the beginning.
// TODO(particles): hand the faces to the platform particle system once it is in the tree.
#include <vector>

#include "platform/render/color.h"
#include "platform/sequence/behaviour.h"

class EmojiBurst : public plat::Behaviour {
    PLAT_COMPONENT(EmojiBurst)
public:
    float duration = 1.1f;  // seconds a face lives
    float spread = 90.0f;   // how far faces fly, in the parent's units
    std::vector<plat::Ref<plat::GameObject>> faces;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }

    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void Pose(float t);

    bool playing_ = false;
    float age_ = 0;
    int playCount_ = 0;
    std::vector<plat::Vec3> directions_;
};
