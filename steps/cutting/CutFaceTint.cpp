/*
 * Polls the level's diamond and rewrites the cut-face material when the colour id changes; a
 * missing material leaves tintedFor_ alone, so the tint is retried.
 */
#include "steps/cutting/CutFaceTint.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "steps/choosing/DiamondHolder.h"

void CutFaceTint::Update() {
    LevelManager* level = LevelManager::instance.get();
    auto* holder = level ? dynamic_cast<DiamondHolder*>(level->diamondHolder.get()) : nullptr;
    if (!cutMaterial || !holder || holder->colorId < 0 || holder->colorId == tintedFor_) return;
    tintedFor_ = holder->colorId;
    const plat::Color stone = holder->GetCurrentColor();
    const float w = std::clamp(whiten, 0.0f, 1.0f);
    // Closes the share w of the gap to 1: with w 0.4, 0.5 becomes 0.7.
    auto lift = [w](float c) { return c + (1.0f - c) * w; };
    cutMaterial->SetColor(plat::Color(lift(stone.r), lift(stone.g), lift(stone.b), 1.0f));
}

void CutFaceTint::Fields(plat::FieldVisitor& f) {
    f("whiten", whiten);  // the material is an asset, shared by copies
}
