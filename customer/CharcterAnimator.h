#pragma once
// The customer's animator, animated procedurally: it keeps the parameters and layer weights of
// the customer's animator contract and poses the low-poly figure's bones every frame.
//   "walk" (bool)              walking in place: legs and arms swing, the body bobs
//   "idle" (trigger)           back to the idle pose (a slow breath)
//   "happy" (trigger)          a little hop with the arms up
//   "hold" / "holdImdt"        the right arm comes forward with the hand open (holdImdt at once)
//   layer 1                    the neutral face; layer 2 the sad face; layer 3 the angry face
// Disabling the component freezes the pose where it is.
#include <map>
#include <string>
#include <string_view>

#include "platform/sequence/behaviour.h"

class CharcterAnimator : public plat::Behaviour {
    PLAT_COMPONENT(CharcterAnimator)
public:
    // The bones and face pieces the poses move; any may be empty.
    plat::Ref<plat::GameObject> body, head, leftLeg, rightLeg, leftArm, rightArm;
    plat::Ref<plat::GameObject> neutralFace, sadFace, angryFace;

    enum class State { idle, happy, hold };

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    // Triggers set since the last frame that have not been consumed yet.
    bool IsTriggerSet(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    State state() const { return state_; }
    // Seconds spent in the current state.
    float stateTime() const { return stateTime_; }

    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    void ConsumeTriggers();
    void Pose();

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    float layerWeights_[4] = {1, 1, 0, 0};
    State state_ = State::idle;
    float stateTime_ = 0;
    float walkPhase_ = 0;
    float holdBlend_ = 0;
};
