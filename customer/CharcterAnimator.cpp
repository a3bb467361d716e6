/*
 * Turns named flags, triggers and layer weights into bone rotations and face visibility. Setters
 * only record values; the next Update first consumes the triggers, then advances the clocks and
 * the hold blend, and finally Pose writes everything to the figure. Walking is a flag beside the
 * state, so a customer can walk while in the hold state.
 */
#include "customer/CharcterAnimator.h"

#include <cmath>

#include "platform/core/time.h"

void CharcterAnimator::SetBool(std::string_view name, bool value) {
    bools_[std::string(name)] = value;
}

bool CharcterAnimator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void CharcterAnimator::SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }

bool CharcterAnimator::IsTriggerSet(std::string_view name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

// Layers run from 0 to 3; a weight for another layer is dropped and reads back as 0.
void CharcterAnimator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < 4) layerWeights_[layer] = plat::Clamp01(weight);
}

float CharcterAnimator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < 4 ? layerWeights_[layer] : 0.0f;
}

// Each trigger works once. When several are set in the same frame the later line wins, so "hold"
// beats "happy" and "happy" beats "idle".
void CharcterAnimator::ConsumeTriggers() {
    auto take = [this](const char* name) {
        auto it = triggers_.find(name);
        if (it == triggers_.end() || !it->second) return false;
        it->second = false;
        return true;
    };
    auto enter = [this](State s) {
        state_ = s;
        stateTime_ = 0;
    };
    if (take("idle")) enter(State::idle);
    if (take("happy")) enter(State::happy);
    if (take("hold")) enter(State::hold);
    if (take("holdImdt")) {
        enter(State::hold);
        // Starting at the full blend skips the rise; the state is hold, so Update keeps it at 1.
        holdBlend_ = 1;
    }
}

void CharcterAnimator::Update() {
    ConsumeTriggers();
    const float dt = plat::Time::deltaTime();
    stateTime_ += dt;
    // 1.6 full strides a second. The phase is kept when walking stops and goes on from there next
    // time.
    if (GetBool("walk")) walkPhase_ += dt * 2.0f * plat::kPi * 1.6f;
    const float holdTarget = state_ == State::hold ? 1.0f : 0.0f;
    // At 3 per second the arm needs a third of a second to rise, or to sink after the state leaves
    // hold.
    holdBlend_ = plat::MoveTowards(holdBlend_, holdTarget, dt * 3.0f);
    if (state_ == State::happy && stateTime_ > 1.2f) {
        state_ = State::idle;
        stateTime_ = 0;
    }
    Pose();
}

void CharcterAnimator::Pose() {
    const bool walking = GetBool("walk");
    const float swing = walking ? std::sin(walkPhase_) * 28.0f : 0.0f;
    const float breath = std::sin(plat::Time::time() * 1.7f) * 0.012f;
    float hop = 0, armsUp = 0;
    if (state_ == State::happy) {
        // The hop takes 0.6 s and peaks at 0.3 s, while the arms take the whole 1.2 s and are
        // highest, at 150 degrees, at 0.6 s.
        float t = plat::Clamp01(stateTime_ / 0.6f);
        hop = std::sin(t * plat::kPi) * 0.08f;
        armsUp = std::sin(plat::Clamp01(stateTime_ / 1.2f) * plat::kPi) * 150.0f;
    }
    if (body) {
        float bob = walking ? std::fabs(std::sin(walkPhase_)) * 0.03f : breath;
        // Only the height is animated; x and z stay as they were placed.
        plat::Vec3 p = body->transform().localPosition();
        body->transform().SetLocalPosition({p.x, bob + hop, p.z});
    }
    if (leftLeg) leftLeg->transform().SetLocalEulerAngles({swing, 0, 0});
    if (rightLeg) rightLeg->transform().SetLocalEulerAngles({-swing, 0, 0});
    if (leftArm) leftArm->transform().SetLocalEulerAngles({-swing * 0.8f, 0, armsUp});
    if (rightArm) {
        // Holding: the arm reaches forward toward the counter, palm up.
        float forward = -swing * -0.8f * (1 - holdBlend_) - 70.0f * holdBlend_;
        rightArm->transform().SetLocalEulerAngles({forward, 0, -armsUp});
    }
    if (head) head->transform().SetLocalEulerAngles({0, walking ? std::sin(walkPhase_ * 0.5f) * 4 : 0, 0});
    // Face layers: the sad and angry faces show over the neutral one by weight.
    const bool sad = layerWeights_[2] > 0.5f, angry = layerWeights_[3] > 0.5f;
    // Angry wins when both weights are above 0.5, so at most one face is shown.
    if (angryFace) angryFace->SetActive(angry);
    if (sadFace) sadFace->SetActive(sad && !angry);
    if (neutralFace) neutralFace->SetActive(!sad && !angry && layerWeights_[1] > 0.5f);
}

void CharcterAnimator::Fields(plat::FieldVisitor& f) {
    f("body", body)("head", head)("leftLeg", leftLeg)("rightLeg", rightLeg)("leftArm", leftArm)(
        "rightArm", rightArm)("neutralFace", neutralFace)("sadFace", sadFace)("angryFace",
                                                                             angryFace);
}
