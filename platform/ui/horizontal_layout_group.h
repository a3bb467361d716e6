#pragma once
// Lays the active children out in a row, left to right: padding, spacing, alignment of the row
// inside the rectangle, and optionally the children's widths and heights (their preferred sizes,
// stretched to fill when asked). Children are anchored at the upper-left corner. The interface
// runs it once a frame before drawing and hit tests; Arrange() runs it at once.
#include "platform/core/component.h"
#include "platform/ui/text_layout.h"

namespace plat {

class RectTransform;

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& f) {
        f("left", left)("right", right)("top", top)("bottom", bottom);
    }
};

class HorizontalLayoutGroup final : public Component {
    PLAT_COMPONENT(HorizontalLayoutGroup)
public:
    LayoutPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange();
    void Fields(FieldVisitor& f) override {
        f("padding", padding)("spacing", spacing)("childAlignment", childAlignment);
        f("controlChildWidth", controlChildWidth)("controlChildHeight", controlChildHeight);
        f("childForceExpandWidth", childForceExpandWidth);
        f("childForceExpandHeight", childForceExpandHeight);
    }
};

// What an element would like to be: text by its words, images by their sprite, else its size.
Vec2 PreferredElementSize(const RectTransform& rect);

}  // namespace plat
