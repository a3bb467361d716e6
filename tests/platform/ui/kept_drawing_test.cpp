// The interface keeps its walk, layout, meshes, draw list and hit tests between frames and makes
// them again only when something changed. The fault to catch is a stale screen: each case
// changes one input the way game code does (setters, fields written directly, tweens, activity,
// the screen) and the next draw list must show it, exactly as a list made from nothing would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/render_service.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

bool SameList(const UiDrawList& a, const UiDrawList& b) {
    if (a.width != b.width || a.height != b.height || a.indices != b.indices ||
        a.vertices.size() != b.vertices.size() || a.batches.size() != b.batches.size())
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const UiVertex &p = a.vertices[i], &q = b.vertices[i];
        if (p.position != q.position || p.uv != q.uv || p.color != q.color) return false;
    }
    for (size_t i = 0; i < a.batches.size(); ++i) {
        const UiBatch &p = a.batches[i], &q = b.batches[i];
        if (p.texture != q.texture || p.firstIndex != q.firstIndex || p.indexCount != q.indexCount)
            return false;
    }
    return true;
}

// A panel with a label and a filled bar, a button, and a faded group with a badge on the
// fixture's canvas; a second canvas above it with a cover.
class KeptDrawing : public test::UiFixture {
protected:
    void Build() {
        engine().Service<RenderService>().SetScreenSize(1080, 1920);
        canvas->referenceResolution = {1080, 1920};
        canvas->sortingOrder = 0;
        panel = CreatePanel(root(), "Panel", {400, 300}, Color(0.2f, 0.4f, 0.8f), {100, 200});
        label = CreateText(panel->gameObject(), "Label", "Coins", 48, {360, 80});
        bar = CreateImage(panel->gameObject(), "Bar", {300, 40}, RoundedRectSprite(8));
        bar->rectTransform().SetAnchoredPosition({0, -100});
        bar->type = ImageType::Filled;
        bar->fillMethod = FillMethod::Horizontal;
        bar->fillAmount = 0.5f;
        button = CreateButton(root(), "Play", "Play", {300, 120}, Color::White(), {0, -400});
        RectTransform* box = CreateElement(root(), "Box", {200, 200}, {-300, 500});
        group = box->gameObject().AddComponent<CanvasGroup>();
        group->alpha = 0.5f;
        badge = CreatePanel(box->gameObject(), "Badge", {100, 100}, Color(1, 0, 0));
        top = CreateCanvas(engine(), "Top", 5);
        cover = CreatePanel(top->gameObject(), "Cover", {150, 150}, Color(0, 1, 0), {100, 200});
        RunFrames(2);
    }
    void TearDownParts() {
        for (GameObject* child : std::vector<GameObject*>(root().children())) engine().Destroy(child);
        engine().Destroy(&top->gameObject());
        RunFrames(1);
    }

    // The list the kept interface draws now against the one it draws after forgetting all.
    void ExpectAsFromNothing() {
        UiDrawList kept = ui().BuildDrawList();
        ui().Invalidate();
        UiDrawList fresh = ui().BuildDrawList();
        EXPECT_TRUE(SameList(kept, fresh)) << "the kept list is stale";
    }

    UiImage* panel = nullptr;
    UiText* label = nullptr;
    UiImage* bar = nullptr;
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    UiImage* badge = nullptr;
    Canvas* top = nullptr;
    UiImage* cover = nullptr;
};

TEST_F(KeptDrawing, EveryKindOfChangeReachesTheNextList) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"transform moved", [this] { panel->transform().SetLocalPosition({-50, 0, 0}); }},
        {"transform turned", [this] { panel->transform().SetLocalEulerAngles({0, 0, 30}); }},
        {"transform scaled", [this] { label->transform().SetLocalScale(Vec3(1.5f)); }},
        {"rectangle resized", [this] { panel->rectTransform().SetSizeDelta({500, 300}); }},
        {"anchored elsewhere", [this] { bar->rectTransform().SetAnchoredPosition({40, -90}); }},
        {"text changed", [this] { label->SetText("Diamonds"); }},
        {"text field written", [this] { label->text = "Gems"; }},
        {"font size written", [this] { label->fontSize = 30; }},
        {"alignment written", [this] { label->alignment = TextAnchor::MiddleRight; }},
        {"fill written", [this] { bar->fillAmount = 0.8f; }},
        {"sprite swapped", [this] { bar->sprite = CircleSprite(16); }},
        {"colour written", [this] { panel->color = Color(1, 1, 0); }},
        {"tint set", [this] { badge->SetTint(Color(0.5f, 0.5f, 0.5f)); }},
        {"group faded", [this] { group->alpha = 0.2f; }},
        {"group switched off", [this] { group->SetEnabled(false); }},
        {"child hidden", [this] { label->gameObject().SetActive(false); }},
        {"graphic disabled", [this] { bar->SetEnabled(false); }},
        {"shadow switched on", [this] { badge->shadow.enabled = true; }},
        {"order of siblings", [this] { panel->transform().SetAsLastSibling(); }},
        {"new parent", [this] { badge->transform().SetParent(&panel->gameObject(), false); }},
        {"element added", [this] { CreatePanel(root(), "New", {50, 50}, Color(0, 0, 0)); }},
        {"element destroyed", [this] { engine().Destroy(&panel->gameObject()); }},
        {"canvas order", [this] { top->sortingOrder = -5; }},
        {"canvas hidden", [this] { top->gameObject().SetActive(false); }},
        {"canvas's reference", [this] { canvas->referenceResolution = {720, 1280}; }},
        {"screen resized", [this] { engine().Service<RenderService>().SetScreenSize(540, 1170); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        UiDrawList before = ui().BuildDrawList();
        c.change();
        RunFrames(1);
        EXPECT_FALSE(SameList(before, ui().BuildDrawList())) << "the change did not reach the list";
        ExpectAsFromNothing();
        TearDownParts();
    }
}

TEST_F(KeptDrawing, ATweenIsDrawnWhereItIsEveryFrame) {
    Build();
    TweenMoveLocal(panel->gameObject(), Vec3(-200, -100, 0), 0.5f);
    Vec2 last = ui().BuildDrawList().vertices.front().position;
    for (int i = 0; i < 5; ++i) {
        RunFrames(1);
        Vec2 now = ui().BuildDrawList().vertices.front().position;
        EXPECT_NE(now, last) << "frame " << i;
        last = now;
        ExpectAsFromNothing();
    }
}

TEST_F(KeptDrawing, APressedButtonIsDrawnAsItSinks) {
    Build();
    script().Press(ScreenCentre(EnsureRectTransform(button->gameObject())));
    UiDrawList before = ui().BuildDrawList();
    RunFrames(3);
    EXPECT_LT(button->visualScale(), 1.0f);
    EXPECT_FALSE(SameList(before, ui().BuildDrawList()));
    ExpectAsFromNothing();
}

TEST_F(KeptDrawing, AQuietFrameMakesNothingAgain) {
    Build();
    script().MoveTo(ScreenCentre(panel->rectTransform()), 0, PointerDevice::Mouse);
    RunFrames(2);
    const UiWork work = ui().work();
    const int hits = events().hitTests();
    const std::uint64_t revision = ui().revision();
    RunFrames(3);
    EXPECT_EQ(ui().work().walks, work.walks);
    EXPECT_EQ(ui().work().layouts, work.layouts);
    EXPECT_EQ(ui().work().meshes, work.meshes);
    EXPECT_EQ(ui().work().lists, work.lists);
    EXPECT_EQ(events().hitTests(), hits);
    EXPECT_EQ(ui().revision(), revision);
    // One label changes: one mesh and one list, no walk and no layout.
    label->SetText("Rubies");
    RunFrames(1);
    EXPECT_EQ(ui().work().walks, work.walks);
    EXPECT_EQ(ui().work().layouts, work.layouts);
    EXPECT_EQ(ui().work().meshes, work.meshes + 1);
    EXPECT_EQ(ui().work().lists, work.lists + 1);
}

TEST_F(KeptDrawing, TheElementUnderAStillPointerFollowsTheInterface) {
    Build();
    const Vec2 at = ScreenCentre(badge->rectTransform());
    script().MoveTo(at, 0, PointerDevice::Mouse);
    RunFrames(2);
    EXPECT_EQ(events().ElementUnderPointer(), &badge->gameObject());
    const int hits = events().hitTests();
    RunFrames(2);
    EXPECT_EQ(events().hitTests(), hits) << "a still pointer over a still interface is tested again";
    // The cover on the canvas above slides under the pointer.
    cover->transform().SetPosition(Vec3(at, 0));
    RunFrames(1);
    EXPECT_EQ(events().ElementUnderPointer(), &cover->gameObject());
    cover->gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(events().ElementUnderPointer(), &badge->gameObject());
    group->blocksRaycasts = false;
    RunFrames(1);
    EXPECT_EQ(events().ElementUnderPointer(), nullptr);
    // The pointer moves onto the bar.
    script().MoveTo(ScreenCentre(bar->rectTransform()), 0, PointerDevice::Mouse);
    RunFrames(2);
    EXPECT_EQ(events().ElementUnderPointer(), &bar->gameObject());
}

TEST_F(KeptDrawing, GlyphsFollowTheirAtlasWhenItIsReplaced) {
    Build();
    label->fontSize = 120;
    RunFrames(1);
    ExpectAsFromNothing();
    // Many new letters at the same size fill the atlas, which is replaced by a larger one: the
    // label drawn before must take its letters from the new one.
    UiText* more = CreateText(root(), "More", "", 120, {1000, 1800});
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters += c;
    for (char c = 'a'; c <= 'z'; ++c) letters += c;
    for (char c = '0'; c <= '9'; ++c) letters += c;
    more->SetText(letters + "!?%&@#$");
    RunFrames(1);
    ExpectAsFromNothing();
}

}  // namespace
}  // namespace plat
