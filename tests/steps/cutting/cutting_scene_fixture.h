#pragma once
// The workshop scene brought straight to the cutting step: a holder is chosen the way the
// choosing step leaves it (on the table point, under the choosing step, coloured) and the level
// moves on; the step's entry has finished when Enter returns.
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "scene/choosing_station.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace cuttingtest {

class CuttingSceneFixture : public choosingtest::ChoosingSceneFixture {
protected:
    // Loads the workshop at `storedLevel` and enters cutting with `holder` (default: the first
    // level's holder on level 1, else the first unlocked holder of the ordered kind).
    void Enter(int storedLevel, DiamondHolder* holder = nullptr) {
        Load(storedLevel);
        StartChoosing();
        if (!holder) holder = DefaultHolder(storedLevel);
        EnterWith(holder);
    }
    // The same with the first holder (locked or not) of diamond kind `diamondID`.
    void EnterWithKind(int storedLevel, int diamondID) {
        Load(storedLevel);
        StartChoosing();
        DiamondHolder* holder = nullptr;
        for (DiamondHolder* h : engine().FindObjectsOfType<DiamondHolder>(true))
            if (!holder && h->diamondID == diamondID) holder = h;
        EnterWith(holder);
    }
    void EnterWith(DiamondHolder* holder) {
        ASSERT_NE(holder, nullptr);
        holder->transform().SetParent(&step().gameObject(), true);
        holder->transform().SetLocalScale(plat::Vec3(1.0f));
        holder->transform().SetPosition(step().diamandTablePoint->transform().position());
        holder->transform().SetRotation(plat::Euler(0, 90, 0));
        holder->colorId = 0;
        step().shelfsParent->SetActive(false);
        level().diamondHolder = holder;
        level().OnNextButtonPressed();
        RunSeconds(2.0);
        ASSERT_TRUE(cutting().playing());
    }
    DiamondHolder* DefaultHolder(int storedLevel) {
        if (storedLevel == 1) return step().firstLevelDiamond->GetComponent<DiamondHolder>();
        for (DiamondHolder* h : engine().FindObjectsOfType<DiamondHolder>(true))
            if (h->diamondLockState == DiamondLockState::none) return h;
        return nullptr;
    }
    CuttingDiamond_LevelStep& cutting() {
        return *dynamic_cast<CuttingDiamond_LevelStep*>(level().cuttingDiamond.get());
    }
    MouseBehaviour& cutter() { return *cutting().mouseBehaviour.get(); }
    DiamondHolder& holder() { return *cutting().diamondHolder.get(); }
    plat::Vec2 Screen(plat::Vec3 world) {
        const plat::Vec3 s = camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    plat::Vec2 StoneMiddle() { return Screen(holder().diamondPos->transform().position()); }
    // A drag and the frames until its pieces are in the scene (the worker's cut included).
    void SwipeAndWait(plat::Vec2 from, plat::Vec2 to, double seconds = 0.3) {
        input().Drag({from, to}, seconds);
        while (!input().idle()) RunFrames(1);
        RunSeconds(0.2);
        // Frames run faster than real time here, and the worker runs in real time: on a busy
        // machine (or under the sanitizers) its cut can take many frames.
        for (int i = 0; i < 3000 && cutter().pendingCuts() > 0; ++i) RunFrames(1);
        RunSeconds(0.25);
    }
    // The renderer's mesh of the stone (its own, or its first child's).
    std::shared_ptr<const plat::Mesh> StoneMesh() {
        plat::Renderer* r = holder().StoneRenderer();
        auto* f = r ? r->gameObject().GetComponent<plat::MeshFilter>() : nullptr;
        return f ? f->sharedMesh() : nullptr;
    }
};

}  // namespace cuttingtest
