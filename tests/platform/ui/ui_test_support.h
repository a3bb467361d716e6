#pragma once
// A headless engine with the interface service, a root overlay canvas and helpers to press
// through scripted input.
#include <gtest/gtest.h>

#include "platform/input/scripted_input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {

class UiFixture : public EngineFixture {
protected:
    UiFixture() {
        ui().SetScreenSize({1080, 1920});
        canvas = CreateCanvas(engine(), "Canvas");
    }
    UiSystem& ui() { return engine().Service<UiSystem>(); }
    EventSystem& events() { return engine().Service<EventSystem>(); }
    ScriptedInput& script() { return engine().Service<ScriptedInput>(); }
    InputSystem& input() { return engine().Service<InputSystem>(); }
    GameObject& root() { return canvas->gameObject(); }

    // Centre of an element on the screen (overlay canvases: world is screen pixels).
    static Vec2 ScreenCentre(const RectTransform& r) {
        auto c = r.GetWorldCorners();
        return Vec2((c[0] + c[2]) * 0.5f);
    }

    Canvas* canvas = nullptr;
};

inline void ExpectNear(Vec3 actual, Vec2 expected, float tolerance = 1e-2f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace plat::test
