#pragma once
// Small targets for the tween tests: a component with a float property, one with a colour-like
// property, and a recorder of values per frame.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "tests/harness/engine_fixture.h"

namespace plat::test {

// Stands in for a camera: a float property with a getter and a setter.
class Lens : public Component {
    PLAT_COMPONENT(Lens)
  public:
    float fieldOfView() const { return fov; }
    void SetFieldOfView(float f) {
        fov = f;
        ++writes;
    }
    float fov = 60.0f;
    int writes = 0;
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// Stands in for an image: a colour property.
class Tint : public Component {
    PLAT_COMPONENT(Tint)
  public:
    Rgba color() const { return colour; }
    void SetColor(Rgba c) { colour = c; }
    Rgba colour{0.2f, 0.4f, 0.6f, 1.0f};
};

class TweenTest : public EngineFixture {
  protected:
    TweenSystem& tweens() { return TweenSystem::Of(engine()); }
    GameObject* MakeObject(const char* name = "target") { return engine().CreateObject(name); }
};

}  // namespace plat::test
