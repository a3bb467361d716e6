/*
 * Keeps each object's local pose and derives its world matrix and rotation on demand. Setters
 * store local values and mark the node and its descendants dirty; the first world read afterwards
 * recomputes, pulling in dirty ancestors as it goes. World setters convert into the parent's space
 * and then use the local ones. The hierarchy itself lives in the owning game objects, whose parent
 * and child links must be changed together.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace plat {

Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::MarkDirty() {
    // The epoch grows even when the node is already dirty, so caches keyed on it notice each
    // change.
    ++changeEpoch_;
    if (dirty_) return;  // a dirty node's whole subtree is dirty already
    dirty_ = true;
    for (GameObject* child : owner_->children_) child->transform_.MarkDirty();
}

void Transform::Recompute() const {
    Mat4 local = Compose(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent()) {
        // This call must come before the next line: it brings the parent up to date, and the
        // parent's worldRotation_ is then read directly.
        localToWorld_ = p->localToWorld() * local;
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    ++poseRevision_;
}

const Mat4& Transform::localToWorld() const {
    if (dirty_) Recompute();
    return localToWorld_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    // With the flag cleared, MarkDirty gets past its early return and visits the children; it
    // still stops at those already dirty.
    dirty_ = false;  // force propagation below
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    dirty_ = false;
    MarkDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Factors are multiplied axis by axis and rotation is ignored: a local scale of 2 under a
    // parent of scale 3 gives 6.
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(Vec3 p) {
    if (Transform* par = parent()) {
        SetLocalPosition(Vec3(par->worldToLocal() * Vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(Quat q) {
    if (Transform* par = parent()) {
        // World rotation is parent times local, so the local part is the parent's inverse times
        // the wanted world rotation.
        SetLocalRotation(glm::inverse(par->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocal() * Vec4(p, 1.0f));
}
Vec3 Transform::InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::TransformVector(Vec3 v) const { return Vec3(localToWorld() * Vec4(v, 0.0f)); }
Vec3 Transform::InverseTransformVector(Vec3 v) const {
    return Vec3(worldToLocal() * Vec4(v, 0.0f));
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(d) < 1e-9f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat q = Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; multiplying on the left, as
        // below, turns about the world axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    Quat q = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = AngleAxis(degrees, axis);
    // The offset from the point is swung round and the object is then turned by the same angle.
    // Half a turn about Y around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    // TransformDirection leaves scale out, so the object moves by the full length of delta
    // whatever its scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(GameObject* newParent, bool keepWorldPose) {
    SetParent(newParent ? &newParent->transform_ : nullptr, keepWorldPose);
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    GameObject& self = *owner_;
    GameObject* target = newParent ? newParent->owner_ : nullptr;
    if (target == self.parent_) return;
    // Climbing from the new parent to the root finds a cycle before any link changes. It also
    // catches an object being parented to itself.
    for (GameObject* g = target; g; g = g->parent_) {
        if (g == &self) {
            LogError("Transform.SetParent: cannot parent '" + self.name_ + "' under its own child");
            return;
        }
    }
    // World values must be read before the links change, since afterwards they would be derived
    // from the new parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (self.parent_) std::erase(self.parent_->children_, &self);
    self.parent_ = target;
    if (target) target->children_.push_back(&self);
    if (keepWorldPose) {
        Vec3 parentScale = target ? target->transform_.lossyScale() : Vec3(1.0f);
        Vec3 s = worldScale;
        // Dividing by the new parent's scale keeps the product the same: world scale 6 under a
        // parent of 3 gives 2. An axis where the parent's scale is 0 gets 0, which avoids the
        // division.
        for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
        localScale_ = s;
        dirty_ = false;
        MarkDirty();
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        dirty_ = false;
        // The local pose stays, but the world pose now hangs from another parent and must be
        // worked out again.
        MarkDirty();
    }
    // Callbacks come last, so they see the final links and pose.
    for (const auto& c : self.components_) c->OnTransformParentChanged();
    self.engine_->OnHierarchyChanged(self);
}

int Transform::childCount() const { return int(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[size_t(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    GameObject* p = owner_->parent_;
    if (!p) return 0;
    auto it = std::find(p->children_.begin(), p->children_.end(), owner_);
    return int(it - p->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject* p = owner_->parent_;
    if (!p) return;
    auto& list = p->children_;
    owner_->engine_->NoteStructureChange();
    // The index counts places after the object has been taken out: moving A to 1 in A, B, C gives
    // B, A, C.
    std::erase(list, owner_);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, owner_);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Descends one name per slash and takes the first matching child that is not awaiting destruction.
// An empty path returns this transform, and "a/" finds the same one as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* child : at->owner_->children_) {
            if (child->name_ == name && !child->destroyPending_) {
                next = &child->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace plat
