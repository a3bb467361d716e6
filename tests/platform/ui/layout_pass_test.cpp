// The once-a-frame layout pass re-lays only what changed; these cases change one input of a
// rectangle's place each (a parent's size, place or anchors, the screen, the parent itself, a
// text in a row) and check the transforms after the next frame. World positions are read from
// the Transform, not from GetWorldCorners, which lays its own chain out on the way.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/render_service.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

using test::ExpectNear;

class LayoutPass : public test::UiFixture {};

TEST_F(LayoutPass, EachKindOfChangeIsLaidOutByTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(RectTransform& panel, RectTransform& corner, RectTransform& other)> change;
        Vec2 cornerAt;  // the corner element's pivot on the screen afterwards
    };
    // The panel (400 x 300) sits 100 right and 200 up of the screen's centre; the corner
    // element hangs from its upper-right corner (at 840, 1310). The other panel (200 x 200)
    // sits 300 left and 500 down (its upper-right corner at 340, 560).
    const Case cases[] = {
        {"panel resized", [](RectTransform& p, RectTransform&, RectTransform&) { p.SetSizeDelta({600, 300}); },
         {940, 1310}},
        {"panel moved", [](RectTransform& p, RectTransform&, RectTransform&) { p.SetAnchoredPosition({0, 0}); },
         {740, 1110}},
        {"panel's anchors changed",
         [](RectTransform& p, RectTransform&, RectTransform&) { p.SetAnchors({0, 0}, {0, 0}); }, {300, 350}},
        {"panel's pivot changed",
         [](RectTransform& p, RectTransform&, RectTransform&) { p.SetPivot({0, 0}); }, {1040, 1460}},
        {"screen resized",
         [this](RectTransform&, RectTransform&, RectTransform&) {
             engine().Service<RenderService>().SetScreenSize(540, 960);
         },
         {420, 655}},
        {"element given another parent",
         [](RectTransform&, RectTransform& c, RectTransform& o) { c.transform().SetParent(&o.gameObject(), false); },
         {340, 560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine().Service<RenderService>().SetScreenSize(1080, 1920);
        RunFrames(1);
        RectTransform* panel = CreateElement(root(), "Panel", {400, 300}, {100, 200});
        RectTransform* corner = CreateElement(panel->gameObject(), "Corner", {100, 100}, {0, 0}, {1, 1}, {1, 1});
        corner->SetPivot({1, 1});
        RectTransform* other = CreateElement(root(), "Other", {200, 200}, {-300, -500});
        RunFrames(1);
        ExpectNear(corner->transform().position(), {840, 1310});
        c.change(*panel, *corner, *other);
        RunFrames(1);
        ExpectNear(corner->transform().position(), c.cornerAt);
        engine().Destroy(&panel->gameObject());
        engine().Destroy(&other->gameObject());  // the corner goes with one or the other
        RunFrames(1);
    }
}

TEST_F(LayoutPass, AStretchedChildFollowsItsParentToANewParentOfAnotherSize) {
    RectTransform* small = CreateElement(root(), "Small", {200, 100});
    RectTransform* big = CreateElement(root(), "Big", {800, 600});
    RectTransform* box = CreateElement(small->gameObject(), "Box", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* dot = CreateElement(box->gameObject(), "Dot", {10, 10}, {0, 0}, {1, 1}, {1, 1});
    RunFrames(1);
    ExpectNear(dot->transform().position(), {540 + 100, 960 + 50});
    box->transform().SetParent(&big->gameObject(), false);
    RunFrames(1);
    EXPECT_EQ(box->size(), Vec2(800, 600));
    // The grandchild hangs from the box's new upper-right corner.
    ExpectNear(dot->transform().position(), {540 + 400, 960 + 300});
}

TEST_F(LayoutPass, ALongerTextPushesItsNeighboursInARow) {
    RectTransform* row = CreateElement(root(), "Row", {1000, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->controlChildWidth = true;
    UiText* label = CreateText(row->gameObject(), "Label", "Hi", 40, {10, 50});
    RectTransform* icon = CreateElement(row->gameObject(), "Icon", {60, 60});
    RunFrames(1);
    const float before = icon->transform().position().x;
    label->SetText("A much longer greeting");
    RunFrames(1);
    EXPECT_GT(icon->transform().position().x, before + 100);
    EXPECT_NEAR(icon->transform().position().x - 30,
                label->rectTransform().transform().position().x + label->PreferredSize().x * 0.5f, 0.5f);
}

TEST_F(LayoutPass, AQuietFrameLeavesTransformsAsTheyWere) {
    RectTransform* panel = CreateElement(root(), "Panel", {400, 300}, {100, 200});
    RectTransform* child = CreateElement(panel->gameObject(), "Child", {100, 100}, {20, 30});
    RunFrames(1);
    EXPECT_FALSE(panel->layoutDirty());
    EXPECT_FALSE(child->layoutDirty());
    // A tween moves the child through its transform; frames without a layout change keep it.
    child->transform().SetLocalPosition({55, 66, 0});
    RunFrames(2);
    ExpectNear(child->transform().localPosition(), {55, 66});
    EXPECT_EQ(child->anchoredPosition(), Vec2(55, 66));
    // The parent's next real change re-lays it from there.
    panel->SetSizeDelta({500, 300});
    ExpectNear(child->transform().localPosition(), {55, 66});
}

}  // namespace
}  // namespace plat
