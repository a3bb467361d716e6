/*
 * Start draws one material from the list for the renderer; with an empty list or no renderer
 * nothing is changed.
 */
#include "presentation/effects/RandomMaterial.h"

#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "presentation/effects/RandomEntry.h"

void RandomMaterial::Start() {
    auto* renderer = gameObject().GetComponent<plat::Renderer>();
    if (const auto* pick = effects::RandomEntry(materials); pick && renderer) renderer->SetSharedMaterial(*pick);
}
