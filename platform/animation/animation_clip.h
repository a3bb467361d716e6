#pragma once
// Animation clips: keyframed local position, rotation and scale of named parts of an object tree
// (a path of child names from the animated object, "" for the object itself), float properties
// written through a setter, and events at moments of the clip. Characters are built of rigid
// parts, so no skinning is involved. Clips are shared assets (std::shared_ptr); build one fully,
// then hand it to a controller: animators read clips they use but never change them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/keyframes.h"
#include "platform/math/math.h"

namespace plat {

class GameObject;

enum class TrackProperty { Position, Rotation, Scale, Float };

// A float that a clip can drive on a part: read once for its rest value, written every frame.
// Two tracks with the same part and name drive the same value (and blend with each other).
struct FloatProperty {
    std::string name;
    std::function<float(GameObject&)> get;  // may be empty: the rest value is then the first key
    std::function<void(GameObject&, float)> set;
};

struct ClipTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Vec3Key> vec3Keys;   // Position, Scale
    std::vector<QuatKey> quatKeys;   // Rotation
    std::vector<FloatKey> floatKeys; // Float
    FloatProperty floatProperty;     // Float
};

// A call back into the game at a moment of the clip ("animation moments").
struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string name;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

class AnimationClip {
public:
    // `length` in seconds; 0 takes the time of the last key or event.
    explicit AnimationClip(std::string name, float length = 0, bool loop = false);
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0,
                                                 bool loop = false);

    AnimationClip& Position(std::string path, std::vector<Vec3Key> keys,
                            Interpolation mode = Interpolation::Linear);
    AnimationClip& Rotation(std::string path, std::vector<QuatKey> keys,
                            Interpolation mode = Interpolation::Linear);
    // Rotation keys given as Euler degrees (applied Z, X, then Y).
    AnimationClip& EulerRotation(std::string path, std::vector<Vec3Key> degrees,
                                 Interpolation mode = Interpolation::Linear);
    AnimationClip& Scale(std::string path, std::vector<Vec3Key> keys,
                         Interpolation mode = Interpolation::Linear);
    AnimationClip& Float(std::string path, FloatProperty property, std::vector<FloatKey> keys,
                         Interpolation mode = Interpolation::Linear);
    AnimationClip& Event(float time, std::string name, float floatParameter = 0,
                         int intParameter = 0, std::string stringParameter = {});

    const std::string& name() const { return name_; }
    // Seconds; never negative. A clip without any duration reports 0.
    float length() const;
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }

    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    AnimationClip& AddTrack(ClipTrack track, size_t keyCount);

    std::string name_;
    float length_ = 0;
    float keyEnd_ = 0;  // latest key or event time
    bool loop_ = false;
    std::vector<ClipTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace plat
