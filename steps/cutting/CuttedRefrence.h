#pragma once
// One undo record of the cutting step: a hidden copy of the stone (with its parent) taken just
// before a cut, and the piece that cut knocked off.
#include "platform/core/fields.h"
#include "platform/core/game_object.h"

struct CuttedRefrence {
    plat::Ref<plat::GameObject> beforeCuttedMain;
    plat::Ref<plat::GameObject> beforeCuttedSecondry;

    void Fields(plat::FieldVisitor& f) {
        f("beforeCuttedMain", beforeCuttedMain)("beforeCuttedSecondry", beforeCuttedSecondry);
    }
};
