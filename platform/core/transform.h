#pragma once
// The pose of a game object: local position, rotation and scale relative to its parent, with the
// world pose derived and cached. Left-handed, Y up, +Z forward; Euler angles in degrees applied
// Z, X, then Y and read back in [0, 360).
#include <cstdint>
#include <string_view>

#include "platform/math/math.h"

namespace plat {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPose(Vec3 position, Quat rotation);

    Vec3 position() const;
    Quat rotation() const;
    // World scale as the product of local scales (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Turns the object so that its forward axis is `direction` (and its up as near `up` as can be).
    void SetForward(Vec3 direction) { SetRotation(LookRotation(direction)); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    // Rotation only.
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const;
    // Rotation and scale, no translation.
    Vec3 TransformVector(Vec3 v) const;
    Vec3 InverseTransformVector(Vec3 v) const;

    void LookAt(Vec3 worldTarget, Vec3 worldUp = kUp);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void Translate(Vec3 delta, Space space = Space::Self);

    // Reparents the owner (nullptr: to the scene root). With keepWorldPose the world pose is kept
    // and the local pose recomputed; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    void SetParent(GameObject* parent, bool keepWorldPose = true);

    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Child by name, or a path "a/b/c" of names below this one; nullptr when missing.
    Transform* Find(std::string_view path) const;

    // Grows whenever any transform's pose or parent changes anywhere: a cache of world poses
    // (the physics world's collider tree) is still good while it reads the same.
    static uint64_t changeEpoch() { return changeEpoch_; }
    // Grows each time this transform's world pose is worked out again (after it or a parent
    // moved): a cache of things placed by it is still good while its world pose is not dirty and
    // this reads the same. Read it after localToWorld() (or position/rotation), which bring the
    // pose up to date.
    uint64_t poseRevision() const { return poseRevision_; }

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void Recompute() const;

    GameObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    mutable Mat4 localToWorld_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable uint64_t poseRevision_ = 0;
    static inline uint64_t changeEpoch_ = 0;
};

}  // namespace plat
