/*
 * Draws afresh at each enable, so the same picture can come up twice running; an empty list
 * changes nothing.
 */
#include "presentation/effects/RandomSprite.h"

#include "platform/core/game_object.h"
#include "presentation/effects/RandomEntry.h"

void RandomSprite::OnEnable() {
    if (!image) image = gameObject().GetComponent<plat::SpriteRenderer>();
    if (const auto* pick = effects::RandomEntry(images); pick && image) image->SetSprite(*pick);
}
