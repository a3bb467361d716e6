#pragma once
// The interface's small pictures, drawn once per run: coin, gear, sound, music and vibration
// switches (on and off), gift, shop bag, star, restart arrow, check marks, the step tracker's
// discs and the gallery's empty-slot plus. White-on-colour pastel shapes with soft edges.
#include <string>

#include "platform/ui/sprite.h"

namespace scene::uiart {

// The named picture as an interface sprite; an unknown name gives nullptr.
// Names: coin, gear, sound_on, sound_off, music_on, music_off, vibrate_on, vibrate_off, gift,
// shop, star, restart, reload, check, mark_empty, mark_done, step_todo, step_now, step_done,
// plus, lock, privacy, hand, close, back; for the end screen star_full, star_empty, camera,
// share, ad and the prize jars jar_0 .. jar_3.
plat::SpritePtr Icon(const std::string& name);

}  // namespace scene::uiart
