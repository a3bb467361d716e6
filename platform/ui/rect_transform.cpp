/*
 * Computes a rectangle's size from its parent's and writes the resulting position to the
 * Transform. Sizes are worked out on demand and cached against a shared epoch, so a change to
 * size, anchors or pivot must raise layoutEpoch_ before the next rect() call. Positions are pushed
 * by Apply, either at once from a setter or later through the dirty flags and ApplyDirty.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"

namespace plat {

RectTransform& EnsureRectTransform(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition_),
      written_(other.written_),
      writtenReference_(other.writtenReference_),
      hasWritten_(other.hasWritten_),
      dirty_(other.dirty_),
      childDirty_(other.childDirty_) {
    // The cached rectangle is not copied: rectEpoch_ starts at its default, so the copy computes
    // its own.
    ++layoutEpoch_;
}

UiRect RectTransform::rect() const {
    if (rectEpoch_ == layoutEpoch_) return rect_;
    Vec2 parentSize(0.0f);
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380, and a pivot of 0.5
    // puts the left edge at -190. Without a parent rectangle the anchors add nothing and sizeDelta
    // is the size.
    Vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    rectEpoch_ = layoutEpoch_;
    return rect_;
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vec2(0.0f);
    UiRect pr = p->rect();
    Vec2 aMin = pr.PointAt(anchorMin_);
    Vec2 aMax = pr.PointAt(anchorMax_);
    return aMin + (aMax - aMin) * pivot_;
}

Vec2 RectTransform::anchoredPosition() const {
    if (hasWritten_) {
        Vec3 lp = transform().localPosition();
        // A Transform that differs from the last write was moved from outside. With reference 50
        // and position 10, Apply wrote 60; if the Transform now holds 75, the anchored position
        // reads 25.
        if (Vec2(lp.x, lp.y) != written_) return Vec2(lp.x, lp.y) - writtenReference_;
    }
    return anchoredPosition_;
}

void RectTransform::Apply(bool children) {
    // Must be read before the fields below are overwritten, as it measures outside moves against
    // the old reference.
    Vec2 ap = anchoredPosition();
    Vec2 ref = AnchorReference();
    Vec2 lp = ref + ap;
    Vec3 old = transform().localPosition();
    if (old.x != lp.x || old.y != lp.y) transform().SetLocalPosition(Vec3(lp, old.z));
    anchoredPosition_ = ap;
    written_ = lp;
    writtenReference_ = ref;
    hasWritten_ = true;
    // Without the children the dirty flags stay set, so a pending pass over the subtree is not
    // lost.
    if (!children) return;
    dirty_ = childDirty_ = false;
    for (GameObject* child : gameObject().children())
        if (auto* r = child->GetComponent<RectTransform>()) r->Apply(true);
}

void RectTransform::MarkLayoutDirty() {
    ++layoutEpoch_;
    dirty_ = true;
    // The climb stops at the first ancestor already marked, relying on the rule that everything
    // above a marked one is marked too.
    for (RectTransform* p = parentRect(); p && !p->childDirty_; p = p->parentRect())
        p->childDirty_ = true;
}

void RectTransform::ApplyDirty() {
    if (dirty_) {
        // Apply(true) covers the whole subtree and clears its flags, so there is no need to look
        // for marks below.
        Apply(true);
        return;
    }
    if (!childDirty_) return;
    childDirty_ = false;
    for (GameObject* child : gameObject().children())
        if (auto* r = child->GetComponent<RectTransform>()) r->ApplyDirty();
}

void RectTransform::ApplyChain() {
    // Parents go first, so that the ancestors' positions are written before the world matrix is
    // read.
    if (RectTransform* p = parentRect()) p->ApplyChain();
    Apply(false);
}

// A setter that changes nothing leaves the layout alone (layout groups set every frame).
void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Equal values are not enough to return: a rectangle never written, or one still marked, needs
    // its Apply.
    if (min == anchorMin_ && max == anchorMax_ && hasWritten_ && !dirty_) return;
    // Raised before Apply, which would otherwise place this rectangle and its children by cached
    // sizes.
    ++layoutEpoch_;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_ && hasWritten_ && !dirty_) return;
    ++layoutEpoch_;
    pivot_ = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_ && hasWritten_ && !dirty_) return;
    ++layoutEpoch_;
    sizeDelta_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (hasWritten_ && !dirty_ && v == anchoredPosition()) return;
    anchoredPosition_ = v;
    hasWritten_ = false;  // the new value wins over whatever the Transform holds
    // Moving changes neither this size nor the children's positions within it, so the epoch and
    // the children are left alone.
    Apply(false);
}
void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize(0.0f);
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // The inverse of the sum in rect(): with anchors 0 to 1 in a parent 400 wide, a size of 300
    // needs a sizeDelta of -100.
    SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}
void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    ++layoutEpoch_;
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    // Insets of 10 left and 30 right give a sizeDelta.x of -40 and, with a pivot of 0.5, a
    // position.x of 10 - 20 = -10.
    sizeDelta_ = Vec2(-(left + right), -(bottom + top));
    // The pivot's point between the insets.
    anchoredPosition_ = Vec2(left - (left + right) * pivot_.x, bottom - (bottom + top) * pivot_.y);
    hasWritten_ = false;
    Apply();
}

UiRect RectTransform::RectInParent() const {
    UiRect r = rect();
    Vec3 lp = transform().localPosition();
    r.x += lp.x;
    r.y += lp.y;
    return r;
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    UiRect r = rect();
    return {Vec3(r.xMin(), r.yMin(), 0), Vec3(r.xMin(), r.yMax(), 0), Vec3(r.xMax(), r.yMax(), 0),
            Vec3(r.xMax(), r.yMin(), 0)};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // Despite being const, this writes local positions up to the root, so that pending layout
    // shows in the corners.
    const_cast<RectTransform*>(this)->ApplyChain();
    std::array<Vec3, 4> c = GetLocalCorners();
    const Mat4& m = transform().localToWorld();
    for (Vec3& p : c) p = Vec3(m * Vec4(p, 1.0f));
    return c;
}

void RectTransform::Fields(FieldVisitor& f) {
    // Taken through the getter, so that a visitor sees moves made on the Transform, and kept to
    // tell afterwards whether it wrote a new value.
    Vec2 ap = anchoredPosition();
    const Vec2 before[4] = {anchorMin_, anchorMax_, pivot_, sizeDelta_};
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("sizeDelta", sizeDelta_);
    f("anchoredPosition", ap);
    ++layoutEpoch_;  // a visitor may have written the values above
    // A visitor that writes values: lay out again.
    if (before[0] != anchorMin_ || before[1] != anchorMax_ || before[2] != pivot_ ||
        before[3] != sizeDelta_)
        MarkLayoutDirty();
    if (ap != anchoredPosition()) SetAnchoredPosition(ap);
}

}  // namespace plat
