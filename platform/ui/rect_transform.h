#pragma once
// The layout rectangle of an interface element. Anchors (fractions of the parent's rectangle)
// give a reference area; the size is that area's size plus sizeDelta; the pivot (a fraction of
// the own rectangle) sits at anchoredPosition from the anchors' reference point. The result is
// written to the object's Transform (local x and y; z, rotation and scale stay the Transform's),
// so world positions, tweens of the transform and hierarchy maths all see it.
//
// Moving the Transform directly (a tween of its local position) is picked up: the anchored
// position is read back from it. Changing size, anchors or pivot re-lays the children at once.
// What the setters cannot see (a new parent, values written through Fields) marks the rectangle
// for the interface's next layout pass, which re-lays only marked subtrees.
#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/ui_rect.h"

namespace plat {

class RectTransform final : public Component {
    PLAT_COMPONENT(RectTransform)
public:
    RectTransform() { ++layoutEpoch_; }
    ~RectTransform() override { ++layoutEpoch_; }
    RectTransform(const RectTransform& other);
    RectTransform& operator=(const RectTransform&) = delete;

    // Grows whenever any rectangle's size, anchors or pivot may have changed (or a rectangle
    // came, went or moved to another parent): rectangles read while it stays the same are
    // remembered, and the interface lays out again only when it has grown.
    static std::uint64_t layoutEpoch() { return layoutEpoch_; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vec2 size);
    // Stretches to the parent's rectangle with the given insets (left, bottom, right, top).
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in its own space, relative to the pivot.
    UiRect rect() const;
    Vec2 size() const { return rect().size(); }
    // The rectangle in the parent's space (the own rectangle moved by the local position; local
    // rotation and scale are not applied).
    UiRect RectInParent() const;
    // Own-space corners, then world corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;

    // The parent's rectangle transform, nullptr at a root.
    RectTransform* parentRect() const;

    // Writes this rectangle's local position to the Transform and, when `children`, re-lays
    // every descendant. The interface runs it over each canvas once a frame; setters call it.
    void Apply(bool children = true);
    // Lays out the chain from the root down to this one (after a re-parenting, say).
    void ApplyChain();

    // Marks this rectangle and its subtree for the next layout pass (ApplyDirty on a root).
    void MarkLayoutDirty();
    // Re-lays the marked parts of this subtree; nothing at all when none is marked.
    void ApplyDirty();
    bool layoutDirty() const { return dirty_; }

    void Awake() override { Apply(); }
    void OnTransformParentChanged() override { MarkLayoutDirty(); }
    void Fields(FieldVisitor& f) override;

private:
    Vec2 AnchorReference() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{0.0f};
    // What Apply last wrote, to notice moves made through the Transform.
    Vec2 written_{0.0f};
    Vec2 writtenReference_{0.0f};
    bool hasWritten_ = false;
    bool dirty_ = true;        // this subtree waits for Apply(true)
    bool childDirty_ = false;  // some rectangle below waits (set on every ancestor of one)
    // rect() as last computed, good while the layout epoch reads rectEpoch_.
    mutable UiRect rect_;
    mutable std::uint64_t rectEpoch_ = ~std::uint64_t{0};
    static inline std::uint64_t layoutEpoch_ = 0;
};

// The object's rectangle transform, added when missing.
RectTransform& EnsureRectTransform(GameObject& object);

}  // namespace plat
