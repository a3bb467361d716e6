#pragma once
// The workshop scene brought straight to the holder step of a shelf order: a display holder is
// left on the work table with its diamond cut to the ideal shape and coloured, the way the
// earlier steps leave it, and the level moves on from polishing. Enter returns once the
// step's entry has finished (it is playing).
#include <algorithm>

#include "platform/physics/box_collider.h"
#include "scene/holder_station.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/BoxColorSelectHolder.h"
#include "steps/holder/BoxContainerHolder.h"
#include "steps/holder/ColorSizeSelectPanel.h"
#include "steps/holder/SelectingHolder_LevelStep.h"
#include "tests/steps/choosing/choosing_scene_fixture.h"

namespace holdertest {

using Step = SelectingHolder_LevelStep;

class HolderSceneFixture : public choosingtest::ChoosingSceneFixture {
protected:
    // A shelf order (the second level, scenario toggle at shelf) for shelf item `item`.
    void Enter(int item = 5) {
        PlayerPrefs::SetInt("lastScinarioSaveID", 1);
        PlayerPrefs::SetInt("shelfAttachedSaveID", item);
        Load(2);
        ASSERT_EQ(level().levelRequermentType, LevelRequermentType::shelfItem);
        StartChoosing();
        DiamondHolder* display = nullptr;
        for (DiamondHolder* h : engine().FindObjectsOfType<DiamondHolder>(true))
            if (!display && h->diamondLockState == DiamondLockState::none) display = h;
        ASSERT_NE(display, nullptr);
        display->transform().SetParent(&step().gameObject(), true);
        display->transform().SetLocalScale(plat::Vec3(1.0f));
        display->transform().SetPosition(step().diamandTablePoint->transform().position());
        display->ChangeColor(2, step().colorData.colorComponents[2]);
        display->AddPaintableObj(nullptr, true);
        step().shelfsParent->SetActive(false);
        level().diamondHolder = display;
        level().gameStep = GameSteps::polishingDiamond;
        level().OnNextButtonPressed();
        RunSeconds(1.2);
        ASSERT_TRUE(holder().playing());
    }
    Step& holder() { return *dynamic_cast<Step*>(level().selectingHolder.get()); }
    DiamondHolder& display() { return *dynamic_cast<DiamondHolder*>(level().diamondHolder.get()); }

    std::vector<AttachmentHolder*> Pieces() {
        std::vector<AttachmentHolder*> out;
        for (AttachmentHolder* p : engine().FindObjectsOfType<AttachmentHolder>())
            if (p->boxContainerHolder) out.push_back(p);
        return out;
    }
    AttachmentHolder* Piece(int id, Attachmenttype type) {
        for (AttachmentHolder* p : Pieces())
            if (p->id == id && p->attachmenttype == type) return p;
        return nullptr;
    }
    plat::Vec2 Screen(plat::Vec3 world) {
        const plat::Vec3 s = camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A screen point on the object's collider that no interface element covers.
    plat::Vec2 ScreenOfCollider(plat::GameObject& o) {
        auto* box = o.GetComponent<plat::BoxCollider>();
        const plat::Bounds b = box->worldBounds();
        auto* events = engine().FindService<plat::EventSystem>();
        plat::Vec3 s(0.0f);
        for (float k : {0.0f, -0.25f, 0.25f, -0.4f, 0.4f}) {
            s = camera().WorldToScreenPoint(b.center + plat::Vec3(0, k * b.size().y, 0));
            if (!events || !events->TopElementAt({s.x, s.y})) break;
        }
        return {s.x, s.y};
    }
    // Puts the camera in front of `o` along its pan (as the player's swipes would), inside the
    // range in force.
    void LookAt(plat::GameObject& o) {
        plat::Transform& t = camera().transform();
        plat::Vec3 p = t.localPosition();
        const float z = t.parent()->InverseTransformPoint(o.transform().position()).z;
        p.z = std::clamp(z, holder().cameraMoveRange.x, holder().cameraMoveRange.y);
        t.SetLocalPosition(p);
    }
    void TapObject(plat::GameObject& o) {
        LookAt(o);
        input().Tap(ScreenOfCollider(o));
        RunFrames(3);
    }
    void PressDone() {
        hud().OnDoneButtonPressed();
        RunFrames(1);
    }
    bool DoneShown() { return hud().doneButton && hud().doneButton->activeSelf(); }
    // Chooses `piece`, confirms it and waits for the box phase.
    void ChoosePiece(AttachmentHolder& piece) {
        TapObject(piece.gameObject());
        ASSERT_EQ(holder().attachmentHolder.get(), &piece);
        PressDone();
        RunSeconds(1.8);
        ASSERT_TRUE(holder().playing());
        ASSERT_EQ(holder().selectingSteps, Step::SelectingSteps::selectingContainer);
    }
    // Confirms the box and waits until the diamonds can be placed.
    void ConfirmBox() {
        PressDone();
        RunSeconds(2.2);
    }
    BoxColorSelectHolder& BoxColours() {
        return *hud().colorSizeSelectPanel->GetComponent<ColorSizeSelectPanel>()->boxColorSelectHolder;
    }
};

}  // namespace holdertest
