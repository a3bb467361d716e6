// Writes the first-level cutting tutorial for the scene as it is built: six cut lines that touch
// the tutorial holder's ideal shape from outside, as the player sees it (four before the
// scripted turn, two after). Run by hand when the scene's table view or stones change:
//   cutting_step_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteTutorialScript*'
// and copy the printed JSON to assets/content/cutting_tutorial.json.
#include <cstdio>

#include "platform/mesh/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/ui/rect_transform.h"
#include "presentation/SwipeHintImage.h"
#include "tests/steps/cutting/cutting_scene_fixture.h"

namespace {

using cuttingtest::CuttingSceneFixture;

class TutorialScriptTool : public CuttingSceneFixture {};

TEST_F(TutorialScriptTool, DISABLED_WriteTutorialScript) {
    Enter(1);
    plat::GameObject* ideal = holder().originalDiamond.get();
    ASSERT_NE(ideal, nullptr);
    const auto& positions = ideal->GetComponent<plat::MeshFilter>()->sharedMesh()->positions;
    SwipeHintImage* hand = SwipeHintImage::instance.get();
    plat::RectTransform* line = hand->GetCuttedLineRect();
    // Screen pixels to the line's anchored position.
    line->SetAnchoredPosition({0, 0});
    auto centre = [&] {
        const auto c = line->GetWorldCorners();
        return plat::Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    };
    const plat::Vec2 c0 = centre();
    line->SetAnchoredPosition({100, 0});
    const float scale = (centre().x - c0.x) / 100.0f;
    const float margin = 4.0f / scale;  // a few pixels outside the ideal shape

    std::string json = "{\n  \"cuttingTutorialSteps\": [\n";
    const plat::Quat start = holder().transform().rotation();
    for (int pose = 0; pose < 2; ++pose) {
        if (pose == 1)
            holder().transform().SetRotation(
                glm::angleAxis(glm::radians(90.0f), cutting().transform().forward()) * start);
        plat::Vec2 lo(1e9f), hi(-1e9f);
        for (const plat::Vec3& p : positions) {
            const plat::Vec2 s = (Screen(ideal->transform().TransformPoint(p)) - c0) / scale;
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        char entry[512];
        const bool shift = pose == 1;
        std::snprintf(entry, sizeof entry,
                      "    {\"linePosition\": [%.1f, %.1f], \"lineRotation\": [0, 0, 90], "
                      "\"swipeDirection\": \"Down\", \"swipePos\": %.1f, \"sheftAfter\": %s, "
                      "\"sheftDirection\": \"%s\"},\n"
                      "    {\"linePosition\": [%.1f, %.1f], \"lineRotation\": [0, 0, 90], "
                      "\"swipeDirection\": \"Down\", \"swipePos\": %.1f, \"sheftAfter\": false, "
                      "\"sheftDirection\": \"None\"},\n",
                      lo.x - margin, (lo.y + hi.y) * 0.5f, lo.x - margin, shift ? "true" : "false",
                      shift ? "Right" : "None", hi.x + margin, (lo.y + hi.y) * 0.5f, hi.x + margin);
        json += entry;
        if (pose == 0) {
            std::snprintf(entry, sizeof entry,
                          "    {\"linePosition\": [%.1f, %.1f], \"lineRotation\": [0, 0, 0], "
                          "\"swipeDirection\": \"Right\", \"swipePos\": %.1f, \"sheftAfter\": false, "
                          "\"sheftDirection\": \"None\"},\n"
                          "    {\"linePosition\": [%.1f, %.1f], \"lineRotation\": [0, 0, 0], "
                          "\"swipeDirection\": \"Left\", \"swipePos\": %.1f, \"sheftAfter\": false, "
                          "\"sheftDirection\": \"None\"},\n",
                          (lo.x + hi.x) * 0.5f, hi.y + margin, hi.y + margin, (lo.x + hi.x) * 0.5f,
                          lo.y - margin, lo.y - margin);
            json += entry;
        }
    }
    holder().transform().SetRotation(start);
    json.resize(json.size() - 2);
    json += "\n  ]\n}\n";
    std::printf("%s", json.c_str());
}

}  // namespace
