// Binding and blending of animated values; see animator_pose.h.
#include "platform/animation/animator_pose.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace plat {
namespace {

// Turns clip tracks into weighted sums, held as Vec4 for all properties, and writes the outcome to
// game objects. Bind comes first, since it sizes the arrays that run parallel to bindings_. A
// frame then calls BeginFrame, next BeginLayer, AddState for the playing states and EndLayer for
// one layer after another from the bottom up, and finally Apply. accum_ carries the result of the
// layers finished so far, while sum_ and sumWeight_ belong to the current layer alone.
Vec4 FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
// The Quat constructor takes w first, while the Vec4 form keeps w last.
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

// Components a property does not use are 0, so the same weighted sums work for floats, vectors and
// rotations.
Vec4 Sample(const ClipTrack& track, float t) {
    switch (track.property) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
            return Vec4(SampleKeys(track.vec3Keys, t, track.interpolation), 0);
        case TrackProperty::Rotation:
            return FromQuat(SampleKeys(track.quatKeys, t, track.interpolation));
        case TrackProperty::Float:
            return Vec4(SampleKeys(track.floatKeys, t, track.interpolation), 0, 0, 0);
    }
    return Vec4(0);
}

// Opposed rotations can sum to almost nothing, which leaves no direction to normalise; the
// fallback is returned then instead of dividing by a length near 0.
Vec4 NormalizedOr(const Vec4& v, const Vec4& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

// Tracks of different states that drive the same property of the same object share one entry,
// which is what lets their values blend. Float tracks must also agree on the property name. The
// rest value is read only when the entry is created.
int AnimatorPose::FindOrAdd(GameObject& target, const ClipTrack& track) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        if (b.property != track.property || b.target.get() != &target) continue;
        if (track.property != TrackProperty::Float || b.floatProperty.name == track.floatProperty.name)
            return int(i);
    }
    Binding b;
    b.target = Ref<GameObject>(&target);
    b.property = track.property;
    const Transform& tr = target.transform();
    switch (track.property) {
        case TrackProperty::Position: b.rest = Vec4(tr.localPosition(), 0); break;
        case TrackProperty::Scale: b.rest = Vec4(tr.localScale(), 0); break;
        case TrackProperty::Rotation: b.rest = FromQuat(tr.localRotation()); break;
        case TrackProperty::Float:
            b.floatProperty = track.floatProperty;
            // Without a getter the current value cannot be read, so the first key serves as the
            // rest value.
            b.rest.x = b.floatProperty.get ? b.floatProperty.get(target)
                                           : track.floatKeys.front().value;
            break;
    }
    bindings_.push_back(std::move(b));
    return int(bindings_.size()) - 1;
}

void AnimatorPose::Bind(GameObject& root, const CompiledController& controller) {
    // Puts the old rest values back before new ones are read; otherwise the pose left by the
    // previous controller would be recorded as rest.
    Unbind();
    std::vector<std::string> missing;
    trackBindings_.resize(controller.layers.size());
    for (size_t li = 0; li < controller.layers.size(); ++li) {
        const auto& states = controller.layers[li].states;
        trackBindings_[li].resize(states.size());
        for (size_t si = 0; si < states.size(); ++si) {
            auto& map = trackBindings_[li][si];
            if (!states[si].clip) continue;
            const auto& tracks = states[si].clip->tracks();
            // Tracks whose part is not found keep -1, which AddState skips, so the other tracks of
            // the clip still play.
            map.assign(tracks.size(), -1);
            for (size_t ti = 0; ti < tracks.size(); ++ti) {
                const ClipTrack& track = tracks[ti];
                GameObject* target = &root;
                if (!track.path.empty()) {
                    Transform* t = root.transform().Find(track.path);
                    target = t ? &t->gameObject() : nullptr;
                }
                if (!target) {
                    // Several clips may name the same absent path; it is logged for the first of
                    // them only.
                    if (std::find(missing.begin(), missing.end(), track.path) == missing.end()) {
                        missing.push_back(track.path);
                        LogWarning("Animator on " + root.name() + ": clip " +
                                   states[si].clip->name() + " animates \"" + track.path +
                                   "\", which is not below it");
                    }
                    continue;
                }
                map[ti] = FindOrAdd(*target, track);
            }
        }
    }
    accum_.assign(bindings_.size(), Vec4(0));
    sum_.assign(bindings_.size(), Vec4(0));
    sumWeight_.assign(bindings_.size(), 0.0f);
    bound_ = true;
}

void AnimatorPose::Unbind() {
    // accum_ is borrowed to carry the rest values through Apply, so this must run before the
    // arrays are cleared.
    if (bound_) {
        for (size_t i = 0; i < bindings_.size(); ++i) accum_[i] = bindings_[i].rest;
        Apply();
    }
    bindings_.clear();
    trackBindings_.clear();
    accum_.clear();
    sum_.clear();
    sumWeight_.clear();
    bound_ = false;
}

void AnimatorPose::BeginFrame() {
    for (size_t i = 0; i < bindings_.size(); ++i) accum_[i] = bindings_[i].rest;
}

void AnimatorPose::BeginLayer() {
    std::fill(sum_.begin(), sum_.end(), Vec4(0));
    std::fill(sumWeight_.begin(), sumWeight_.end(), 0.0f);
}

void AnimatorPose::AddState(const CompiledController& controller, int layer, int state,
                            float clipTime, float weight) {
    // Out-of-range indices are ignored, so a layer without states can pass its state -1.
    if (weight <= 0 || layer < 0 || size_t(layer) >= trackBindings_.size()) return;
    const auto& layerMaps = trackBindings_[size_t(layer)];
    if (state < 0 || size_t(state) >= layerMaps.size()) return;
    const auto& clip = controller.layers[size_t(layer)].states[size_t(state)].clip;
    if (!clip) return;
    const auto& tracks = clip->tracks();
    const auto& map = layerMaps[size_t(state)];
    const size_t n = std::min(map.size(), tracks.size());
    for (size_t ti = 0; ti < n; ++ti) {
        const int b = map[ti];
        if (b < 0) continue;
        Vec4 v = Sample(tracks[ti], clipTime);
        // q and -q are the same rotation, but summed they would cancel. Each sample is flipped to
        // the side of the value below, which stays fixed until EndLayer, so all states of the
        // layer agree on a sign.
        if (tracks[ti].property == TrackProperty::Rotation && glm::dot(v, accum_[size_t(b)]) < 0)
            v = -v;
        sum_[size_t(b)] += v * weight;
        sumWeight_[size_t(b)] += weight;
    }
}

void AnimatorPose::EndLayer(float layerWeight) {
    if (layerWeight <= 0) return;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const float sw = sumWeight_[i];
        // No state of this layer drove the value, so the layers below show through unchanged.
        if (sw <= 0) continue;
        const Vec4 below = accum_[i];
        // The value below fills whatever weight the states leave open. With 2 below and one state
        // giving 10 at weight 0.3, this is 3 + 2 * 0.7 = 4.4; a layer weight of 0.5 then moves it
        // halfway from 2, to 3.2.
        Vec4 v = sum_[i] + below * std::max(0.0f, 1.0f - sw);
        if (bindings_[i].property == TrackProperty::Rotation) {
            v = NormalizedOr(v, below);
            if (layerWeight < 1)
                v = FromQuat(Slerp(ToQuat(below), ToQuat(v), layerWeight));
        } else {
            // Weights above 1 would overshoot, so the sum becomes an average: 4 and 8 at 0.75 each
            // give 9 / 1.5 = 6. Rotations need no such step because they are normalised.
            if (sw > 1) v = sum_[i] / sw;
            if (layerWeight < 1) v = below + (v - below) * layerWeight;
        }
        accum_[i] = v;
    }
}

void AnimatorPose::Apply() {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        GameObject* target = b.target.get();
        // The object was destroyed after binding; its entry stays so that the indices in
        // trackBindings_ remain valid.
        if (!target) continue;
        Transform& tr = target->transform();
        const Vec4& v = accum_[i];
        switch (b.property) {
            case TrackProperty::Position:
                if (tr.localPosition() != Vec3(v)) tr.SetLocalPosition(Vec3(v));
                break;
            case TrackProperty::Scale:
                if (tr.localScale() != Vec3(v)) tr.SetLocalScale(Vec3(v));
                break;
            case TrackProperty::Rotation: {
                const Quat q = ToQuat(v);
                if (tr.localRotation() != q) tr.SetLocalRotation(q);
                break;
            }
            case TrackProperty::Float: b.floatProperty.set(*target, v.x); break;
        }
    }
}

}  // namespace plat
