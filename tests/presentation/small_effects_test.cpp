// The small effects, each by a table of what it shows at given moments: the looping interface
// effects (real time, paused game included), the one-shot fades and flashes, the click bounce,
// the health bars, and the per-frame movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "presentation/effects/AnimateImageAlpha.h"
#include "presentation/effects/ButtonClickTween.h"
#include "presentation/effects/DamageImageEffect.h"
#include "presentation/effects/FortuneWheelSliderImage.h"
#include "presentation/effects/HealthSlider.h"
#include "presentation/effects/LerpMatColor.h"
#include "presentation/effects/RandomizeTransforms.h"
#include "presentation/effects/Rotate.h"
#include "presentation/effects/RotateLocal.h"
#include "presentation/effects/SinWaveMovment.h"
#include "presentation/effects/SpriteFlashDisappear.h"
#include "presentation/effects/TextureOfssetAnim.h"
#include "presentation/effects/UIExpand.h"
#include "presentation/effects/UIPulsingEffect.h"
#include "presentation/effects/UIRotateConstant.h"
#include "presentation/effects/UIRotateScale.h"
#include "presentation/effects/UIShaker.h"
#include "presentation/effects/UITextureAnimate.h"
#include "tests/harness/engine_fixture.h"

namespace {

// The tests start an effect, step the engine to listed moments and compare a reading with the
// value expected there. Effects that begin on waking are built on an inactive object, so that
// their fields are set before they start. Moments count from the start of the stepping and must be
// listed in rising order, since only the difference to the previous one is run. The engine and its
// time scale are shared within a test, so the table of one-shot effects sets the scale back before
// each case.
constexpr float kTol = 0.03f;

plat::GameObject* MakeInactive(plat::Engine& e, const char* name) {
    plat::GameObject* o = e.CreateObject(name);
    o->SetActive(false);
    return o;
}

// What one effect shows at a moment: `seconds` after the start, `read()` is `expected`.
struct Moment {
    double seconds;
    float expected;
};

class SmallEffectsTest : public plat::test::EngineFixture {
protected:
    // Runs to each moment in turn (from the time of the call) and compares.
    void Expect(const std::vector<Moment>& moments, const std::function<float()>& read) {
        // The moment reached so far: for 0.25 and then 0.5 the loop runs 0.25 s twice, so the
        // errors of separate waits from the start do not pile up in the table.
        double at = 0;
        for (const Moment& m : moments) {
            RunSeconds(m.seconds - at);
            at = m.seconds;
            EXPECT_NEAR(read(), m.expected, kTol) << "at " << m.seconds << " s";
        }
    }
    plat::GameObject* Inactive(const char* name) { return MakeInactive(engine(), name); }
    // The signed difference from 0 turns a stored 350 degrees into -10, the form in which the
    // wobble's angles are listed.
    float AngleZ(plat::Transform& t) { return plat::DeltaAngle(0, t.localEulerAngles().z); }
};

TEST_F(SmallEffectsTest, PulseAndWobbleLoopInRealTimeEvenWhileTheGameIsPaused) {
    // Game time stands still from here on, so any movement seen below comes from real time.
    engine().SetTimeScale(0);
    plat::GameObject* pulseObject = Inactive("Pulse");
    auto* pulse = pulseObject->AddComponent<UIPulsingEffect>();
    pulse->duration = 1.0f;
    // One second of movement and half a second of rest make a cycle of 1.5 s. The probe at 1.75 s
    // therefore expects what 0.25 s did, and the one at 2.0 s what 0.5 s did.
    pulse->delay = 0.5f;
    pulse->startAutomaticly = true;
    plat::GameObject* wobbleObject = Inactive("Wobble");
    auto* wobble = wobbleObject->AddComponent<UIShaker>();
    wobble->duration = 1.0f;
    wobble->delay = 0.5f;
    wobble->fromAngle = -10;
    wobble->toAngle = 20;
    wobble->startAutomaticly = true;
    pulseObject->SetActive(true);
    wobbleObject->SetActive(true);

    // Pulse: at the top at the half, back at the end, resting through the delay, then again.
    // Wobble: at `fromAngle` after a quarter, `toAngle` after three, straight at the end and
    // through the rest. Both are eased between those moments.
    struct Probe {
        double seconds;
        float scale;  // < 0: not checked at this moment
        float angle;  // NaN: not checked
    };
    // Negative angles are real values here, so a negative number could not mark an unchecked one
    // as it does for the scale. NaN is not equal even to itself, which is why the loop tests it
    // with isnan.
    const float any = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Probe> probes = {
        {0.25, -1, -10}, {0.5, 1.15f, any}, {0.75, -1, 20}, {1.0, 1.0f, 0},   {1.25, 1.0f, 0},
        {1.5, 1.0f, 0},  {1.75, -1, -10},  {2.0, 1.15f, any}, {2.25, -1, 20}, {2.5, 1.0f, 0},
    };
    double at = 0;
    for (const Probe& p : probes) {
        RunSeconds(p.seconds - at);
        at = p.seconds;
        if (p.scale > 0) {
            EXPECT_NEAR(pulseObject->transform().localScale().x, p.scale, 0.02f) << "pulse at " << p.seconds;
        }
        if (!std::isnan(p.angle)) {
            EXPECT_NEAR(AngleZ(wobbleObject->transform()), p.angle, 3.0f) << "wobble at " << p.seconds;
        }
    }
}

TEST_F(SmallEffectsTest, PausingStopsTheLoopLastStartedAndRestsTheElement) {
    plat::GameObject* o = engine().CreateObject("Pulse");
    auto* pulse = o->AddComponent<UIPulsingEffect>();
    pulse->duration = 1.0f;
    pulse->StartEffect();
    RunSeconds(0.25);
    pulse->StartEffect();  // a second loop beside the first
    RunSeconds(0.1);
    pulse->PauseEffect();
    // The pause puts the scale back to 1 at once, without waiting for a frame.
    EXPECT_EQ(o->transform().localScale(), plat::Vec3(1.0f));
    RunSeconds(0.1);
    // The first loop is now 0.45 s into its one-second pulse, close to the top of 1.15, so it has
    // written a scale well above 1.05 over the rested one.
    EXPECT_GT(o->transform().localScale().x, 1.05f) << "the first loop runs on";

    auto* wobble = o->AddComponent<UIShaker>();
    wobble->fromAngle = -10;
    wobble->StartEffect();
    RunSeconds(0.1);
    o->SetActive(false);  // disabling pauses
    // The angle is read straight after the disabling, so the pause has to straighten the element
    // within that call.
    EXPECT_NEAR(AngleZ(o->transform()), 0.0f, 1e-4f);
}

TEST_F(SmallEffectsTest, OneShotFadesAndFlashesFollowTheirTimes) {
    struct Case {
        const char* name;
        // The function builds and starts the effect, then returns a reader that holds on to what
        // it needs, because its local variables are gone when the reader is called.
        std::function<std::function<float()>(plat::Engine&)> make;  // builds, returns the reading
        std::vector<Moment> moments;
    };
    const std::vector<Case> cases = {
        {"AnimateImageAlpha alpha, real time",
         [](plat::Engine& e) {
             // This effect has to run with game time stopped. The loop below sets the scale back
             // to 1 before the next case.
             e.SetTimeScale(0);
             plat::GameObject* o = MakeInactive(e, "Flash");
             auto* image = o->AddComponent<plat::UiImage>();
             o->AddComponent<AnimateImageAlpha>()->image = image;
             o->SetActive(true);
             plat::Ref<plat::UiImage> ref = image;
             plat::Ref<plat::GameObject> obj = o;
             // alpha while shown; -1 once the object has hidden itself
             return std::function<float()>([ref, obj] { return obj->activeSelf() ? ref->color.a : -1.0f; });
         },
         {{0.25, 0.75f}, {0.5, 1.0f}, {0.75, 0.25f}, {1.05, -1.0f}}},
        {"UIRotateScale scale",
         [](plat::Engine& e) {
             plat::GameObject* o = MakeInactive(e, "Star");
             // The effect works on a rect transform, so the object is given one before the field
             // is filled.
             auto* rect = &plat::EnsureRectTransform(*o);
             auto* effect = o->AddComponent<UIRotateScale>();
             effect->image = rect;
             o->SetActive(true);
             return std::function<float()>([o] { return o->transform().localScale().x; });
         },
         {{0.75, 0.5f}, {1.2, 0.8f}, {1.6, 1.0f}}},
        {"UITextureAnimate alpha, hides at the end",
         [](plat::Engine& e) {
             plat::GameObject* o = MakeInactive(e, "Book");
             auto* image = o->AddComponent<plat::UiImage>();
             auto* effect = o->AddComponent<UITextureAnimate>();
             effect->image = image;
             // The alpha falls evenly from 1 to 0 over this second, giving 0.5 at the half and 0.1
             // at 0.9 s. By 1.1 s the object has hidden itself and the reader gives -1, which no
             // alpha can be.
             effect->duration = 1.0f;
             o->SetActive(true);
             plat::Ref<plat::GameObject> obj = o;
             return std::function<float()>([obj, image] { return obj->activeSelf() ? image->color.a : -1.0f; });
         },
         {{0.5, 0.5f}, {0.9, 0.1f}, {1.1, -1.0f}}},
        {"LerpMatColor red",
         [](plat::Engine& e) {
             plat::GameObject* o = MakeInactive(e, "Glow");
             auto* renderer = o->AddComponent<plat::MeshRenderer>();
             // The material is in place before the object wakes, as the effect changes the colour
             // of the renderer's material and the reader looks at that same one.
             renderer->SetMaterial(std::make_shared<plat::Material>());
             o->AddComponent<LerpMatColor>();
             o->SetActive(true);
             return std::function<float()>([renderer] { return renderer->material()->color().r; });
         },
         {{0.2, 0.5f}, {0.5, 1.0f}}},
        {"SpriteFlashDisappear alpha, two flashes",
         [](plat::Engine& e) {
             plat::GameObject* o = MakeInactive(e, "Blink");
             auto* sprite = o->AddComponent<plat::SpriteRenderer>();
             // The values repeat every 0.8 s: half at 0.4 and 1.2, full at 0.8 and 1.6. After the
             // second flash the sprite goes out, and it is gone by 2.15 s.
             o->AddComponent<SpriteFlashDisappear>()->flashesCount = 2;
             o->SetActive(true);
             return std::function<float()>([sprite] { return sprite->color().a; });
         },
         {{0.4, 0.5f}, {0.8, 1.0f}, {1.2, 0.5f}, {1.6, 1.0f}, {2.15, 0.0f}}},
        {"DamageImageEffect alpha",
         [](plat::Engine& e) {
             // This object is active from the beginning, since the effect is started by a call and
             // not by waking.
             plat::GameObject* o = e.CreateObject("Hurt");
             auto* image = o->AddComponent<plat::UiImage>();
             auto* effect = o->AddComponent<DamageImageEffect>();
             effect->myColor = plat::Color(1, 0, 0, 0.8f);
             effect->colorTranspaarent = plat::Color(1, 0, 0, 0);
             // Both colours have to be set before this call. The alpha is at the 0.8 of myColor
             // after 0.2 s and at the 0 of the other colour by 0.45 s.
             effect->DamageEffect();
             return std::function<float()>([image] { return image->color.a; });
         },
         {{0.2, 0.8f}, {0.45, 0.0f}}},
        {"UIExpand scale",
         [](plat::Engine& e) {
             plat::GameObject* o = MakeInactive(e, "Breath");
             auto* effect = o->AddComponent<UIExpand>();
             // Growing takes 0.5 s and so does shrinking, and with the delay of 0.5 s a cycle
             // lasts 1.5 s. The scale is 2 at 0.5 s, 1 from 1.0 s through the rest, and 2 again at
             // 2.0 s.
             effect->duration = 0.5f;
             effect->delay = 0.5f;
             effect->toSize = plat::Vec3(2.0f);
             o->SetActive(true);
             return std::function<float()>([o] { return o->transform().localScale().x; });
         },
         {{0.5, 2.0f}, {1.0, 1.0f}, {1.4, 1.0f}, {2.0, 2.0f}}},
    };
    for (const Case& c : cases) {
        // The case name is added to any failure reported inside this pass, since the readings
        // share the same check.
        SCOPED_TRACE(c.name);
        engine().SetTimeScale(1);
        // Making the effect starts it, and the stepping begins right after with no frame between,
        // so the moments count from the effect's own start.
        std::function<float()> read = c.make(engine());
        Expect(c.moments, read);
    }
}

TEST_F(SmallEffectsTest, HealthBarsFollowAtTheirOwnSpeeds) {
    plat::GameObject* o = engine().CreateObject("Health");
    auto* slider = o->AddComponent<HealthSlider>();
    plat::GameObject* bars[3];
    // The bars are plain objects whose fill is read as their x scale, 1 for full and 0 for empty.
    for (int i = 0; i < 3; ++i) bars[i] = engine().CreateObject("Bar", o);
    slider->mainHealthSlider = bars[0];
    slider->secondSlider = bars[1];
    slider->thirdSlider = bars[2];
    // The per-frame form: after the delay, rates t/0.3, 2t and t/0.75 of the way from 1 to 0
    // (within a frame of the moments).
    slider->ChangeHealthValue(1.0f, 0.0f, 0.5f);
    // The times include the 0.5 s delay. At 0.65 s t is 0.15, so the bars have gone 0.5, 0.3 and
    // 0.2 of the way down and stand at 0.5, 0.7 and 0.8. At 1.3 s t is 0.8, past the end of each
    // rate, and they stay at 0.
    const std::vector<std::pair<double, std::array<float, 3>>> moments = {
        {0.45, {1.0f, 1.0f, 1.0f}}, {0.65, {0.5f, 0.7f, 0.8f}}, {0.8, {0.0f, 0.4f, 0.6f}}, {1.3, {0.0f, 0.0f, 0.0f}}};
    double at = 0;
    for (const auto& [seconds, want] : moments) {
        RunSeconds(seconds - at);
        at = seconds;
        // The first bar moves fastest, about 0.056 in one frame of 1/60 s, so the tolerance of
        // 0.06 forgives being one frame off.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(bars[i]->transform().localScale().x, want[size_t(i)], 0.06f) << "bar " << i << " at " << seconds;
    }
    // The tweened form ends each bar at its own time.
    slider->ChangeHealthValue(0.6f);
    RunSeconds(0.35);
    EXPECT_NEAR(bars[0]->transform().localScale().x, 0.6f, 1e-4f);
    EXPECT_LT(bars[2]->transform().localScale().x, 0.6f);
    RunSeconds(0.4);
    EXPECT_NEAR(bars[2]->transform().localScale().x, 0.6f, 1e-4f);
}

TEST_F(SmallEffectsTest, AClickBounceHoldsTheActionAndTheInterfaceUntilItEnds) {
    for (bool block : {true, false}) {
        SCOPED_TRACE(block ? "blocking" : "not blocking");
        plat::GameObject* o = Inactive("Bouncy");
        auto* button = o->AddComponent<plat::Button>();
        auto* bounce = o->AddComponent<ButtonClickTween>();
        bounce->blockUI = block;
        int actions = 0;
        // The action is given to the bounce and not to the button, so that the bounce decides when
        // it runs.
        bounce->onClick.push_back([&actions] { ++actions; });
        o->SetActive(true);
        button->Press();
        auto& events = engine().Service<plat::EventSystem>();
        // The first look comes during the bounce, near its largest size of 1.1. The second, at
        // 0.35 s, comes after its end.
        RunSeconds(0.15);
        EXPECT_NEAR(o->transform().localScale().x, 1.1f, kTol);
        // Blocking turns the whole event system off during the bounce, and without blocking it
        // stays on.
        EXPECT_EQ(events.enabled, !block);
        EXPECT_EQ(actions, 0) << "the action waits for the bounce";
        RunSeconds(0.2);
        EXPECT_EQ(actions, 1);
        // The event system has to be on again after either kind of bounce, or the interface would
        // stay dead.
        EXPECT_TRUE(events.enabled);
        EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-4f);
        engine().Destroy(o);
        RunFrames(1);
    }
}

TEST_F(SmallEffectsTest, PerFrameMoversAdvanceByTheFrameTime) {
    plat::GameObject* spinner = engine().CreateObject("Spinner");
    spinner->AddComponent<Rotate>();  // 150 degrees a second about its up axis
    plat::GameObject* local = engine().CreateObject("Local");
    local->AddComponent<RotateLocal>()->axis = plat::Vec3(0, 0, 1);  // 10 degrees a second
    plat::GameObject* dial = engine().CreateObject("Dial");
    auto* constant = dial->AddComponent<UIRotateConstant>();
    constant->rectTransform = &plat::EnsureRectTransform(*dial);
    plat::GameObject* belt = engine().CreateObject("Belt");
    auto* renderer = belt->AddComponent<plat::MeshRenderer>();
    renderer->SetMaterial(std::make_shared<plat::Material>());
    auto* scroll = belt->AddComponent<TextureOfssetAnim>();
    scroll->speed = {0.25f, 0.5f};
    scroll->meshRenderer = renderer;
    // Starting values are taken after this frame, so that the spinner and the belt are measured
    // over exactly the 60 frames of the next second.
    RunFrames(1);  // their first frame
    const float spin0 = spinner->transform().eulerAngles().y;
    const plat::Vec2 offset0 = renderer->material()->mainTextureOffset();
    RunSeconds(1.0);
    // The signed difference between two angles reaches at most 180 degrees, so a turn of 150 in
    // one second can still be read without ambiguity.
    EXPECT_NEAR(plat::DeltaAngle(spin0, spinner->transform().eulerAngles().y), 150.0f, 0.5f);
    // This angle is measured from 0 and not from a starting value, so it includes the first frame:
    // 61 frames of 1/60 s at 10 degrees a second make about 10.17 degrees.
    EXPECT_NEAR(plat::DeltaAngle(0, local->transform().localEulerAngles().z), 10.0f * 61 / 60, 0.5f);
    EXPECT_NEAR(plat::DeltaAngle(0, dial->transform().localEulerAngles().z), 10.0f * 61 / 60, 0.5f);
    const plat::Vec2 moved = renderer->material()->mainTextureOffset() - offset0;
    EXPECT_NEAR(moved.x, 0.25f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.5f, 1e-3f);

    // A new speed is reached over the given time.
    spinner->GetComponent<Rotate>()->SetSpeed(0, 0.5f);
    // Slightly longer than the 0.5 s change, so the speed has reached its target and can be
    // compared exactly.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(spinner->GetComponent<Rotate>()->speed, 0.0f);
}

TEST_F(SmallEffectsTest, TheBobAndTheSliderMarkerAndTheShuffle) {
    plat::GameObject* bob = engine().CreateObject("Bob");
    auto* wave = bob->AddComponent<SinWaveMovment>();
    RunFrames(1);
    // The speed is read after the first frame, when it has been given a value between 0.6 and 1.1.
    EXPECT_GE(wave->speed, 0.6f);
    EXPECT_LE(wave->speed, 1.1f);
    // The limits start reversed, so the first height read replaces both.
    float low = 1e9f, high = -1e9f;
    // The height is sampled in each of the 720 frames of 12 seconds, so no peak between two looks
    // is missed.
    for (int i = 0; i < 60 * 12; ++i) {
        RunFrames(1);
        low = std::min(low, bob->transform().position().y);
        high = std::max(high, bob->transform().position().y);
    }
    EXPECT_GT(high - low, 1.0f);  // the moves add up into a wave much taller than one step
    // The upper bound catches a bob that drifts away instead of swinging back.
    EXPECT_LT(high - low, 20.0f);

    plat::GameObject* marker = engine().CreateObject("Marker");
    auto* slide = marker->AddComponent<FortuneWheelSliderImage>();
    slide->rectTransform = &plat::EnsureRectTransform(*marker);
    // The height of 40 has to survive each change of value, since the slider moves the marker
    // sideways only.
    slide->rectTransform->SetAnchoredPosition({0, 40});
    // The value maps evenly onto -175 to 175, so x is -175 plus 350 times the value: 0.25 gives
    // -175 + 87.5 = -87.5.
    for (auto [value, x] : std::vector<std::pair<float, float>>{{0.0f, -175}, {0.25f, -87.5f}, {1.0f, 175}}) {
        slide->OnWheelSliderValueChanged(value);
        EXPECT_EQ(slide->rectTransform->anchoredPosition(), plat::Vec2(x, 40)) << value;
    }

    plat::GameObject* row = engine().CreateObject("Row");
    auto* shuffle = row->AddComponent<RandomizeTransforms>();
    std::vector<float> depths;
    for (int i = 0; i < 6; ++i) {
        plat::GameObject* item = engine().CreateObject("Item", row);
        // Each item starts with x and z equal to its index, so afterwards x still names the item
        // while z shows which depth it received.
        item->transform().SetLocalPosition({float(i), 0, float(i)});
        shuffle->transforms.push_back(item);
    }
    // The list was filled after the component was added, so the shuffle has to wait for this first
    // frame to find the items.
    RunFrames(1);
    for (auto& ref : shuffle->transforms) depths.push_back(ref->transform().localPosition().z);
    // Sorting a copy makes the check independent of the random order: a lost or doubled depth
    // fails, while any exchange of depths passes, even one that leaves them as they were.
    std::vector<float> sorted = depths;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<float>{0, 1, 2, 3, 4, 5})) << "the depths are only swapped";
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(shuffle->transforms[i]->transform().localPosition().x, float(i));
}

}  // namespace
