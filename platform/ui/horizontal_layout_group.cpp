/*
 * Settles the size of each active child and sums the widths, then walks the row again to write
 * anchors, size and position into each RectTransform. The sum must be complete before anything is
 * placed, because the leftover width decides both the stretching and the starting x.
 */
#include "platform/ui/horizontal_layout_group.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace plat {

Vec2 PreferredElementSize(const RectTransform& rect) {
    const GameObject& o = rect.gameObject();
    if (auto* t = o.GetComponent<UiText>()) return t->PreferredSize();
    // A sliced sprite is left out, so its element keeps the rectangle's present size.
    if (auto* i = o.GetComponent<UiImage>(); i && i->sprite && i->type != ImageType::Sliced)
        return SpriteTexels(*i->sprite) * (100.0f / i->sprite->pixelsPerUnit);
    return rect.size();
}

void HorizontalLayoutGroup::Arrange() {
    RectTransform& self = EnsureRectTransform(gameObject());
    UiRect area = self.rect();
    std::vector<RectTransform*> items;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        if (auto* r = child->GetComponent<RectTransform>()) items.push_back(r);
    }
    if (items.empty()) return;

    float innerW = area.width - padding.left - padding.right;
    float innerH = area.height - padding.top - padding.bottom;
    std::vector<Vec2> sizes;
    float total = spacing * float(items.size() - 1);
    for (RectTransform* r : items) {
        Vec2 s = controlChildWidth || controlChildHeight ? PreferredElementSize(*r) : r->size();
        if (!controlChildWidth) s.x = r->size().x;
        if (!controlChildHeight) s.y = r->size().y;
        if (controlChildHeight && childForceExpandHeight) s.y = innerH;
        sizes.push_back(s);
        total += s.x;
    }
    // Leftover width goes to the children when they expand, else to the alignment.
    float leftover = innerW - total;
    // Two children of 100 with spacing 20 in an inner width of 300 leave 80, so each grows by 40.
    // A row that is too wide is not shrunk: it starts at the left padding and runs past the right
    // edge.
    if (controlChildWidth && childForceExpandWidth && leftover > 0) {
        float each = leftover / float(items.size());
        for (Vec2& s : sizes) s.x += each;
        total += leftover;
        leftover = 0;
    }
    // Read as three columns to a row: 5 gives column 2, row 1, so the whole leftover width goes
    // before the row and half the free height above each child.
    int column = int(childAlignment) % 3, row = int(childAlignment) / 3;
    float x = padding.left + (leftover > 0 ? leftover * 0.5f * float(column) : 0.0f);
    for (size_t i = 0; i < items.size(); ++i) {
        RectTransform* r = items[i];
        Vec2 s = sizes[i];
        float free = innerH - s.y;
        float yFromTop = padding.top + (free > 0 ? free * 0.5f * float(row) : 0.0f);
        Vec2 pivot = r->pivot();
        // With both anchors on one point, sizeDelta is the whole size, so s can be written as it
        // is.
        r->SetAnchors(Vec2(0, 1), Vec2(0, 1));
        r->SetSizeDelta(s);
        r->SetAnchoredPosition(Vec2(x + s.x * pivot.x, -(yFromTop + s.y * (1 - pivot.y))));
        x += s.x + spacing;
    }
}

}  // namespace plat
