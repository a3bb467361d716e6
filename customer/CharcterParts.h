#pragma once
// A group of interchangeable appearance parts of a customer template (hair styles, glasses...):
// exactly one of them is shown.
#include <vector>

#include "platform/core/game_object.h"

struct CharcterParts {
    bool canIgnore = false;
    std::vector<plat::Ref<plat::GameObject>> parts;

    // Hides every part, then shows one uniformly random part. `canIgnore` groups still show
    // one: a random number is drawn for them and compared with 0.5 as designers expect, but
    // the result does not hide the group.
    void EnableRandomeOne();

    void Fields(plat::FieldVisitor& f) { f("canIgnore", canIgnore)("parts", parts); }
};
