#include "steps/cutting/CuttingCaseHider.h"

#include "core/LevelManager.h"
#include "steps/choosing/DiamondHolder.h"

void CuttingCaseHider::OnEnable() {
    LevelManager* level = LevelManager::instance.get();
    auto* holder = level ? dynamic_cast<DiamondHolder*>(level->diamondHolder.get()) : nullptr;
    if (!holder) return;
    for (const std::string& name : hiddenRenderers) {
        plat::Transform* part = holder->transform().Find(name);
        plat::Renderer* r = part ? part->gameObject().GetComponent<plat::Renderer>() : nullptr;
        if (!r || !r->enabled()) continue;
        r->SetEnabled(false);
        hidden_.emplace_back(r);
    }
    if (plat::GameObject* door = holder->HolderDoor.get(); door && door->activeSelf()) {
        door->SetActive(false);
        door_ = door;
    }
}

void CuttingCaseHider::OnDisable() {
    for (const plat::Ref<plat::Renderer>& r : hidden_)
        if (plat::Renderer* renderer = r.get()) renderer->SetEnabled(true);
    hidden_.clear();
    if (plat::GameObject* door = door_.get()) door->SetActive(true);
    door_ = nullptr;
}

void CuttingCaseHider::Fields(plat::FieldVisitor& f) { f("hiddenRenderers", hiddenRenderers); }
