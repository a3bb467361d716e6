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
#include "app/autoplay_cutting.h"
#include "platform/ui/event_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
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
namespace {
TEST_F(TutorialScriptTool, DISABLED_Debug) {
    Enter(2);
    auto pr = [](const char* n, plat::Vec3 v) { std::printf("%s %.3f %.3f %.3f\n", n, v.x, v.y, v.z); };
    pr("cam", camera().transform().position());
    pr("diamondPos", holder().diamondPos->transform().position());
    pr("diamondPoint", cutting().mouseBehaviour->diamondPoint->transform().position());
    auto* gemc = holder().diamond->GetComponent<plat::Collider>();
    std::printf("gem collider %p layer %d active %d\n", (void*)gemc, holder().diamond->layer(), holder().diamond->activeInHierarchy());
    if (gemc) { pr("gem min", gemc->worldBounds().min()); pr("gem max", gemc->worldBounds().max()); }
    plat::Vec2 m = StoneMiddle();
    std::printf("middle %.1f %.1f screen %d %d\n", m.x, m.y, camera().pixelWidth(), camera().pixelHeight());
    input().Press(m + plat::Vec2(0, 80));
    RunFrames(2);
    input().MoveTo(m + plat::Vec2(0, -80));
    RunFrames(3);
    pr("from", cutter()._from); pr("to", cutter()._to);
    pr("box", cutter().boxCollider->transform().position());
    pr("boxeuler", cutter().boxCollider->transform().eulerAngles());
    pr("half", cutter().ProtectionHalfExtents());
    pr("last", cutter().lastHitPoint);
    std::printf("castDistance %.3f\n", cutter().castDistance);
    auto& physics = engine().Service<plat::PhysicsWorld>();
    plat::RaycastHit hit;
    const plat::Ray ray = camera().ScreenPointToRay(m);
    bool any = physics.Raycast(ray, hit, 200.0f);
    std::printf("any hit %d %s\n", any, any && hit.collider ? hit.collider->gameObject().name().c_str() : "-");
    bool table = physics.Raycast(ray, hit, 200.0f, cutter().tableLayer);
    std::printf("table hit %d mask %u\n", table, cutter().tableLayer);
    for (float x : {2.7f, 3.0f, 3.3f}) {
        bool h2 = physics.Raycast(plat::Vec3(x, 2.0f, -1.6f), plat::Vec3(0, -1, 0), hit, 200.0f, cutter().tableLayer);
        std::printf("down at %.1f: %d y %.3f\n", x, h2, h2 ? hit.point.y : 0.0f);
    }
    for (plat::Collider* c : physics.colliders()) if (c->gameObject().layer() == 10) { pr("tablecol min", c->worldBounds().min()); pr("max", c->worldBounds().max()); }
}
}  // namespace
namespace {
TEST_F(TutorialScriptTool, DISABLED_DebugJoystick) {
    Enter(2);
    plat::GameObject& stick = *hud().joyStickHolder->children().front();
    const auto c4 = plat::EnsureRectTransform(stick).GetWorldCorners();
    const plat::Vec2 c((c4[0].x + c4[2].x) * 0.5f, (c4[0].y + c4[2].y) * 0.5f);
    std::printf("stick centre %.1f %.1f size %.1f\n", c.x, c.y, c4[2].x - c4[0].x);
    {
        std::string path;
        for (plat::GameObject* g = engine().FindService<plat::EventSystem>()->TopElementAt(c); g; g = g->parent()) path = g->name() + "/" + path;
        std::printf("top at stick: %s\n", path.c_str());
    }
    input().Drag({c, c + plat::Vec2(60, 0), c + plat::Vec2(60, 0)}, 0.5);
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        auto* js = cutting().joystick.get();
        std::printf("f%d dir %.2f %.2f canRotate %d t %.2f playing %d dragging %d held %d\n", i, js ? js->direction().x : -9.f,
                    js ? js->direction().y : -9.f, cutting().canRotate, cutting().currentRotationTime, cutting().playing(), cutter().isDragging, js ? js->held() : -1);
    }
    auto* events = engine().FindService<plat::EventSystem>();
    plat::Vec2 m = StoneMiddle();
    for (float dy : {-60.f, 0.f, 60.f}) {
        plat::GameObject* top = events ? events->TopElementAt(m + plat::Vec2(0, dy)) : nullptr;
        std::string path;
        for (plat::GameObject* g = top; g; g = g->parent()) path = g->name() + "/" + path;
        std::printf("top at middle%+.0f: %s\n", dy, path.c_str());
    }
}
}  // namespace
namespace {
TEST_F(TutorialScriptTool, DISABLED_DebugHint) {
    Enter(1);
    plat::RectTransform* line = SwipeHintImage::instance->GetCuttedLineRect();
    const auto c = line->GetWorldCorners();
    for (auto& p : c) std::printf("corner %.1f %.1f %.1f\n", p.x, p.y, p.z);
    std::printf("active %d step %d\n", line->gameObject().activeInHierarchy(), cutting().currentTutorialStep);
    const CutStroke s = HintStroke();
    input().Drag({s.from, s.to + plat::Vec2(12, 0)}, 0.3);
    while (!input().idle()) RunFrames(1);
    plat::GameObject* st = holder().stone.get();
    RunSeconds(1.0);
    std::printf("stone same %d step %d waiting %d\n", st == holder().stone.get(), cutting().currentTutorialStep, cutter().cutWaiting());
    std::printf("up %.1f %.1f down %.1f %.1f\n", cutting().mouseUpPos.x, cutting().mouseUpPos.y, cutting().mouseDownPos.x, cutting().mouseDownPos.y);
}
}  // namespace
namespace {
TEST_F(TutorialScriptTool, DISABLED_DebugScript) {
    Enter(1);
    auto bounds = [&](plat::GameObject* o) {
        plat::Vec2 lo(1e9f), hi(-1e9f);
        for (const plat::Vec3& p : o->GetComponent<plat::MeshFilter>()->sharedMesh()->positions) {
            const plat::Vec2 q = Screen(o->transform().TransformPoint(p));
            lo = glm::min(lo, q); hi = glm::max(hi, q);
        }
        std::printf("%s x %.0f..%.0f y %.0f..%.0f\n", o->name().c_str(), lo.x, hi.x, lo.y, hi.y);
    };
    bounds(holder().stone.get());
    bounds(holder().originalDiamond.get());
    for (int i = 0; i < 6 && cutting().playing(); ++i) {
        const CutStroke s = HintStroke();
        auto* events = engine().FindService<plat::EventSystem>();
        plat::GameObject* top = events->TopElementAt(s.from);
        input().Drag({s.from, s.to}, 0.3);
        bool dragged = false;
        while (!input().idle()) { RunFrames(1); dragged = dragged || cutter().isDragging; }
        RunSeconds(1.2);
        bounds(holder().stone.get());
        std::printf("entry %d from %.0f,%.0f to %.0f,%.0f over %s dragged %d records %zu step %d overlap %d\n", i, s.from.x, s.from.y, s.to.x, s.to.y,
                    top ? top->name().c_str() : "-", dragged, cutting().cuttedRefrencesList.size(), cutting().currentTutorialStep, log.Has("Overlap"));
    }
}
}  // namespace
namespace {
TEST_F(TutorialScriptTool, DISABLED_DebugFall) {
    Enter(2);
    const CutStroke s = CrossStroke(camera(), holder(), 0.0f, -55.0f);
    SwipeAndWait(s.from, s.to);
    plat::GameObject* falling = cutting().cuttableHolders->children().front()->children().front();
    auto* body = falling->GetComponent<plat::Rigidbody>();
    for (int i = 0; i < 10; ++i) {
        std::printf("y %.4f v %.3f %.3f %.3f sleeping %d\n", falling->transform().position().y, body->velocity.x, body->velocity.y, body->velocity.z, body->IsSleeping());
        RunFrames(6);
    }
    for (plat::Collider* c : engine().Service<plat::PhysicsWorld>().colliders())
        if (!c->attachedRigidbody()) std::printf("static %s trig %d\n", c->gameObject().name().c_str(), c->isTrigger);
}
}  // namespace
