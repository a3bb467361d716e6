// The cutting step in the workshop scene, through scripted touches.
#include "tests/steps/cutting/cutting_scene_fixture.h"

namespace {
using cuttingtest::CuttingSceneFixture;
class CuttingStepTest : public CuttingSceneFixture {};
TEST_F(CuttingStepTest, Placeholder) { Enter(2); }
}  // namespace
