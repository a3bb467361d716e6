// Building clips; see animation_clip.h.
#include "platform/animation/animation_clip.h"

#include <algorithm>

#include "platform/core/log.h"

namespace plat {

// A negative length becomes 0, which length() reads as "not given".
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length < 0 ? 0 : length), loop_(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// An explicit length wins even over later keys: with length 2 and a last key at 3 the clip reports
// 2. Without one, the result grows as tracks and events are added.
float AnimationClip::length() const { return length_ > 0 ? length_ : keyEnd_; }

// Shared end of the track builders. The caller passes the number of keys because they lie in one
// of three vectors, chosen by the property. An empty track must stop here, since back() below
// needs at least one key.
AnimationClip& AnimationClip::AddTrack(ClipTrack track, size_t keyCount) {
    if (keyCount == 0) {
        LogWarning("Animation clip " + name_ + ": a track of \"" + track.path +
                   "\" has no keys and is left out");
        return *this;
    }
    float last = 0;
    switch (track.property) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
            // Sorting comes first so that back() is the latest key; callers may give keys in any
            // order.
            SortKeys(track.vec3Keys);
            last = track.vec3Keys.back().time;
            break;
        case TrackProperty::Rotation:
            SortKeys(track.quatKeys);
            // Brings each key to unit length, so callers may pass quaternions that are not
            // normalized.
            for (auto& k : track.quatKeys) k.value = glm::normalize(k.value);
            last = track.quatKeys.back().time;
            break;
        case TrackProperty::Float:
            SortKeys(track.floatKeys);
            last = track.floatKeys.back().time;
            break;
    }
    keyEnd_ = std::max(keyEnd_, last);
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Position(std::string path, std::vector<Vec3Key> keys,
                                       Interpolation mode) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = TrackProperty::Position;
    t.interpolation = mode;
    // Counted before the move, which leaves `keys` without a reliable size.
    const size_t n = keys.size();
    t.vec3Keys = std::move(keys);
    return AddTrack(std::move(t), n);
}

AnimationClip& AnimationClip::Rotation(std::string path, std::vector<QuatKey> keys,
                                       Interpolation mode) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = TrackProperty::Rotation;
    t.interpolation = mode;
    const size_t n = keys.size();
    t.quatKeys = std::move(keys);
    return AddTrack(std::move(t), n);
}

// Each key is turned into a quaternion before it is stored, so whole turns are not kept: 0 and 360
// degrees become the same orientation. A full spin needs keys in between, such as 120 and 240.
AnimationClip& AnimationClip::EulerRotation(std::string path, std::vector<Vec3Key> degrees,
                                            Interpolation mode) {
    std::vector<QuatKey> keys;
    keys.reserve(degrees.size());
    for (const auto& k : degrees) keys.push_back({k.time, Euler(k.value)});
    return Rotation(std::move(path), std::move(keys), mode);
}

AnimationClip& AnimationClip::Scale(std::string path, std::vector<Vec3Key> keys,
                                    Interpolation mode) {
    ClipTrack t;
    t.path = std::move(path);
    t.property = TrackProperty::Scale;
    t.interpolation = mode;
    const size_t n = keys.size();
    t.vec3Keys = std::move(keys);
    return AddTrack(std::move(t), n);
}

AnimationClip& AnimationClip::Float(std::string path, FloatProperty property,
                                    std::vector<FloatKey> keys, Interpolation mode) {
    // The setter is required because it is the way the value reaches the part, and the name
    // because it identifies the value; a missing getter is accepted.
    if (!property.set || property.name.empty()) {
        LogWarning("Animation clip " + name_ + ": a float track of \"" + path +
                   "\" needs a name and a setter and is left out");
        return *this;
    }
    ClipTrack t;
    t.path = std::move(path);
    t.property = TrackProperty::Float;
    t.interpolation = mode;
    t.floatProperty = std::move(property);
    const size_t n = keys.size();
    t.floatKeys = std::move(keys);
    return AddTrack(std::move(t), n);
}

// Negative times move to 0. An event later than every key also extends a clip that has no explicit
// length.
AnimationClip& AnimationClip::Event(float time, std::string name, float floatParameter,
                                    int intParameter, std::string stringParameter) {
    AnimationEvent e;
    e.time = time < 0 ? 0 : time;
    e.name = std::move(name);
    e.floatParameter = floatParameter;
    e.intParameter = intParameter;
    e.stringParameter = std::move(stringParameter);
    keyEnd_ = std::max(keyEnd_, e.time);
    // upper_bound finds the place after events of equal time, so those keep the order in which
    // they were added: a second event at 0.5 goes behind the first. Inserting can move the stored
    // events, and animators hold pointers to them while dispatching, so add events before the clip
    // is in use.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace plat
