/*
 * Compares, frame by frame, whether the case should be hidden with whether it is; a set holder_
 * means hidden. Hide records the parts it switched off itself, so Restore leaves alone those that
 * were off before. Disabling the component restores as well.
 */
#include "steps/cutting/CuttingCaseHider.h"

#include "core/LevelManager.h"
#include "platform/render/camera.h"
#include "steps/choosing/DiamondHolder.h"

void CuttingCaseHider::Update() {
    LevelManager* level = LevelManager::instance.get();
    auto* holder = level ? dynamic_cast<DiamondHolder*>(level->diamondHolder.get()) : nullptr;
    const plat::Camera* cam = plat::Camera::main();
    // The dot product is the cosine of the angle between the view and straight down: 1 when
    // looking straight down, 0.7 at about 46 degrees.
    const bool wanted = holder && cam && (level->gameStep == GameSteps::cuttingDiamond ||
                                            level->gameStep == GameSteps::polishingDiamond) &&
                        glm::dot(cam->transform().forward(), -plat::kUp) >= lookingDown;
    // Restoring comes first so that a change of holder is settled in one frame: holder_ turns null
    // here and the next line hides the new case.
    if (holder_ && (!wanted || holder_.get() != holder)) Restore();
    if (wanted && !holder_) Hide(*holder);
}

void CuttingCaseHider::Hide(DiamondHolder& holder) {
    holder_ = &holder;
    for (const std::string& name : hiddenRenderers) {
        plat::Transform* part = holder.transform().Find(name);
        plat::Renderer* r = part ? part->gameObject().GetComponent<plat::Renderer>() : nullptr;
        if (!r || !r->enabled()) continue;
        r->SetEnabled(false);
        hidden_.emplace_back(r);
    }
    if (plat::GameObject* door = holder.HolderDoor.get(); door && door->activeSelf()) {
        door->SetActive(false);
        door_ = door;
    }
    if (plat::GameObject* s = stand.get()) s->SetActive(true);
}

void CuttingCaseHider::Restore() {
    for (const plat::Ref<plat::Renderer>& r : hidden_)
        if (plat::Renderer* renderer = r.get()) renderer->SetEnabled(true);
    hidden_.clear();
    if (plat::GameObject* door = door_.get()) door->SetActive(true);
    door_ = nullptr;
    if (plat::GameObject* s = stand.get()) s->SetActive(false);
    holder_ = nullptr;
}

void CuttingCaseHider::OnDisable() {
    if (holder_) Restore();
}

void CuttingCaseHider::Fields(plat::FieldVisitor& f) {
    f("hiddenRenderers", hiddenRenderers)("stand", stand)("lookingDown", lookingDown);
}
