// Pointers over elements, the click rule, groups and blockers, top-most hits and the press look.
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "tests/platform/ui/ui_test_support.h"

namespace plat {
namespace {

// The object itself or one of its descendants (a hit on a button's label is a hit on the button).
bool IsOrUnder(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

class EventSystemTest : public test::UiFixture {
protected:
    EventSystemTest() {
        button = CreateButton(root(), "Go", "Go", {300, 120}, Color::White(), {0, -200});
        button->AddListener([this] { ++clicks; });
        centre = ScreenCentre(button->gameObject().GetComponent<RectTransform>()[0]);
    }
    void Settle() { RunFrames(4); }

    Button* button = nullptr;
    Vec2 centre{0.0f};
    int clicks = 0;
};

TEST_F(EventSystemTest, TapOnAButtonClicksItOnce) {
    EXPECT_EQ(centre, Vec2(540, 760));
    script().Tap(centre, 3);
    Settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressAndReleaseMustBeOnTheSameElement) {
    script().Drag({centre, centre + Vec2(400, 0)}, 0.1, 1);  // off the button
    Settle();
    EXPECT_EQ(clicks, 0);
    script().Drag({centre + Vec2(0, 500), centre}, 0.1, 1);  // onto it from elsewhere
    Settle();
    EXPECT_EQ(clicks, 0);
    script().Drag({centre, centre + Vec2(100, 0), centre + Vec2(-100, 20)}, 0.1, 1);  // wander on it
    Settle();
    EXPECT_EQ(clicks, 1);
    script().Press(centre, 2);
    RunFrames(2);
    script().Cancel(2);  // the system took the finger away
    Settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, MouseWithoutTouchScreenClicksToo) {
    script().Tap(centre, 0, PointerDevice::Mouse);
    Settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input().touchScreen());
}

TEST_F(EventSystemTest, KnowsWhichPointerIsOverAnElement) {
    UiText* label = CreateText(root(), "Words", "a label", 40, {300, 100}, {0, 400});
    UiText* ghost = CreateText(root(), "Ghost", "not a target", 40, {300, 100}, {0, 600});
    ghost->raycastTarget = false;
    script().Hold(centre, 0.1, 5);
    script().Hold(ScreenCentre(label->rectTransform()), 0.1, 6);
    script().Hold(ScreenCentre(ghost->rectTransform()), 0.1, 7);
    RunFrames(2);
    EXPECT_TRUE(events().IsPointerOverElement(5));
    EXPECT_TRUE(IsOrUnder(events().ElementUnderPointer(5), button->gameObject()));
    EXPECT_TRUE(events().IsPointerOverElement(6));   // texts are targets like any graphic
    EXPECT_FALSE(events().IsPointerOverElement(7));  // unless they let pointers through
    EXPECT_FALSE(events().IsPointerOverElement(9));  // no such finger
    Settle();
    Settle();
    EXPECT_FALSE(events().IsPointerOverElement(5));  // lifted

    // The mouse hovers without a button held.
    input().FeedMousePosition(centre);
    RunFrames(1);
    EXPECT_TRUE(events().IsPointerOverElement());
    input().FeedMousePosition({5, 5});
    RunFrames(1);
    EXPECT_FALSE(events().IsPointerOverElement(kMousePointerId));
}

TEST_F(EventSystemTest, NonInteractableGroupTakesTheHitButNoClick) {
    auto* group = button->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_TRUE(IsOrUnder(events().TopElementAt(centre), button->gameObject()));

    // A group further up counts as well, and so does the button's own flag.
    group->interactable = true;
    auto* outer = root().AddComponent<CanvasGroup>();
    outer->interactable = false;
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 0);
    outer->interactable = true;
    button->interactable = false;
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, BlockersStopPointersUnlessTheyLetThemThrough) {
    UiImage* blocker = CreateImage(root(), "Blocker", {1080, 1920}, nullptr, Color(0, 0, 0, 0));
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 0) << "an invisible full-screen image still blocks";
    EXPECT_EQ(events().TopElementAt(centre), &blocker->gameObject());

    blocker->raycastTarget = false;
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 1);

    blocker->raycastTarget = true;
    blocker->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 2);

    blocker->gameObject().SetActive(false);
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, TopMostElementWins) {
    int under = 0, over = 0, front = 0;
    button->RemoveAllListeners();
    button->AddListener([&] { ++under; });
    Button* later = CreateButton(root(), "Later", "", {300, 120}, Color::White(), {50, -200});
    later->AddListener([&] { ++over; });
    script().Tap(centre, 1);  // both cover it; the later sibling draws on top
    Settle();
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    // Moving the first to the end of its siblings brings it to the front.
    button->transform().SetAsLastSibling();
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order is above, whenever it was made; lower is below.
    Canvas* top = CreateCanvas(engine(), "Popup", 5);
    Button* popup = CreateButton(top->gameObject(), "Popup", "", {300, 120}, Color::White(),
                                 {0, -200});
    popup->AddListener([&] { ++front; });
    Canvas* below = CreateCanvas(engine(), "Backdrop", -3);
    CreateImage(below->gameObject(), "Back", {1080, 1920}, nullptr, Color::White());
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(front, 1);
    EXPECT_EQ(under, 1);
    auto hits = events().RaycastAll(centre);
    // Popup, then the first button (now last sibling: its label, itself), the later one, backdrop.
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_EQ(hits[0].object.get(), &popup->gameObject());
    EXPECT_EQ(hits[1].object.get()->name(), "Label");
    EXPECT_EQ(hits[2].object.get(), &button->gameObject());
    EXPECT_EQ(hits[3].object.get(), &later->gameObject());
    EXPECT_EQ(hits[4].object.get()->name(), "Back");

    top->gameObject().SetActive(false);
    script().Tap(centre, 1);
    Settle();
    EXPECT_EQ(under, 2);
}

TEST_F(EventSystemTest, NestedGroupsMultiplyTheirAlpha) {
    UiImage* panel = CreatePanel(root(), "Panel", {600, 600}, Color(1, 1, 1, 0.8f));
    UiImage* inner = CreateImage(panel->gameObject(), "Inner", {100, 100}, nullptr,
                                 Color(1, 0, 0, 1));
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->gameObject().AddComponent<CanvasGroup>()->alpha = 0.4f;
    EXPECT_NEAR(EffectiveGroupState(inner->gameObject()).alpha, 0.2f, 1e-6f);

    auto alphaOf = [&](const char* name) {
        for (const UiElement& e : ui().CollectElements(*canvas))
            if (e.graphic->gameObject().name() == name) return e.group.alpha * e.graphic->color.a;
        return -1.0f;
    };
    EXPECT_NEAR(alphaOf("Panel"), 0.4f, 1e-6f);
    EXPECT_NEAR(alphaOf("Inner"), 0.2f, 1e-6f);

    // The draw list carries it to the vertices; a group at zero draws nothing.
    UiDrawList list = ui().BuildDrawList();
    bool found = false;
    for (const UiVertex& v : list.vertices)
        if (v.color.r == 1 && v.color.g == 0) {
            EXPECT_NEAR(v.color.a, 0.2f, 1e-6f);
            found = true;
        }
    EXPECT_TRUE(found);
    inner->gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_NEAR(alphaOf("Inner"), 0.4f, 1e-6f);
    panel->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    size_t before = list.triangleCount();
    EXPECT_LT(ui().BuildDrawList().triangleCount(), before);
}

TEST_F(EventSystemTest, PressSinksThenPopsBack) {
    Graphic* g = button->gameObject().GetComponent<Graphic>();
    script().Press(centre, 1);
    RunFrames(8);
    EXPECT_TRUE(button->pressed());
    EXPECT_NEAR(button->visualScale(), button->pressScale, 1e-4f);
    EXPECT_LT(g->tint().r, 0.95f);
    script().Release(centre, 1);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        peak = std::max(peak, button->visualScale());
    }
    EXPECT_GT(peak, 1.02f);
    EXPECT_FLOAT_EQ(button->visualScale(), 1.0f);
    EXPECT_NEAR(g->tint().r, 1.0f, 1e-3f);
    EXPECT_EQ(clicks, 1);

    // The pop scales the drawing about the pivot, not the layout: hits stay where they were.
    script().Press(centre, 1);
    RunFrames(8);
    UiDrawList list = ui().BuildDrawList();
    float minX = 1e9f;
    for (const UiVertex& v : list.vertices) minX = std::min(minX, v.position.x);
    EXPECT_NEAR(minX, 540 - 150 * button->pressScale, 0.5f);
    EXPECT_EQ(events().TopElementAt(centre + Vec2(145, 0)), &button->gameObject());
}

TEST_F(EventSystemTest, FingerLeavingAPressedButtonLetsItUp) {
    Graphic* g = button->gameObject().GetComponent<Graphic>();
    script().Press(centre, 1);
    RunFrames(8);
    EXPECT_TRUE(button->showsPressed());
    script().MoveTo(centre + Vec2(0, 400), 1);  // off the button, still down
    RunFrames(30);
    EXPECT_TRUE(button->pressed());
    EXPECT_FALSE(button->showsPressed());
    EXPECT_FLOAT_EQ(button->visualScale(), 1.0f);
    EXPECT_NEAR(g->tint().r, 1.0f, 1e-3f);
    script().MoveTo(centre, 1);  // back on: it goes down again
    RunFrames(8);
    EXPECT_TRUE(button->showsPressed());
    EXPECT_NEAR(button->visualScale(), button->pressScale, 1e-4f);
    script().Release(centre, 1);
    RunFrames(3);
    EXPECT_EQ(clicks, 1);  // pressed and released on it, wherever it wandered between
}

TEST_F(EventSystemTest, DisabledButtonFadesToItsDisabledColour) {
    button->interactable = false;
    RunFrames(20);
    Graphic* g = button->gameObject().GetComponent<Graphic>();
    EXPECT_NEAR(g->tint().a, button->disabledColor.a, 1e-3f);
}

TEST_F(EventSystemTest, CanvasesKeptAcrossSceneLoadsStillTakePointers) {
    int kept = 0, rebuilt = 0;
    Canvas* overlay = CreateCanvas(engine(), "Overlay", 10);
    engine().DontDestroyOnLoad(&overlay->gameObject());
    Button* keep = CreateButton(overlay->gameObject(), "Keep", "", {200, 100}, Color::White(),
                                {0, 600});
    keep->AddListener([&] { ++kept; });
    engine().RegisterScene(0, [&](Engine& e) {
        Canvas* c = CreateCanvas(e, "SceneCanvas");
        CreateButton(c->gameObject(), "Scene", "", {200, 100}, Color::White(), {0, 300})
            ->AddListener([&] { ++rebuilt; });
    });
    engine().LoadScene(0);
    RunFrames(1);
    engine().LoadScene(0);  // again: the scene canvas is rebuilt, the overlay stays
    RunFrames(1);
    script().Tap({540, 960 + 600}, 1);
    script().Tap({540, 960 + 300}, 2);
    Settle();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(ui().CanvasesInDrawOrder().size(), 2u);  // the old scene canvas is gone
}

// Listeners on components of the copied tree follow the copy; plain functions stay behind.
class Counter final : public Component {
    PLAT_COMPONENT(Counter)
public:
    void Hit() { ++hits; }
    int hits = 0;
};

TEST_F(EventSystemTest, InstantiatedButtonsCallTheirOwnCopies) {
    GameObject* tpl = engine().CreateTemplate("Card");
    EnsureRectTransform(*tpl).SetSizeDelta({200, 200});
    auto* counter = tpl->AddComponent<Counter>();
    Button* b = CreateButton(*tpl, "Button", "", {200, 200}, Color::White());
    b->AddListener(Ref<Counter>(counter), &Counter::Hit);
    int plain = 0;
    b->AddListener([&] { ++plain; });

    GameObject* copy = engine().Instantiate(*tpl, &root());
    Button* cb = copy->GetComponentInChildren<Button>();
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->listenerCount(), 1);
    script().Tap(ScreenCentre(*cb->gameObject().GetComponent<RectTransform>()), 1);
    Settle();
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_EQ(plain, 0);
}

}  // namespace
}  // namespace plat
