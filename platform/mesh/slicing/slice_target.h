#pragma once
// Marks an object whose mesh the cutter may slice. Each piece of a cut gets a marker of its own,
// so pieces can be cut again.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace plat {

class SliceTarget : public Component {
    PLAT_COMPONENT(SliceTarget)
public:
    // Whether pieces made from this object may be moved apart after a cut.
    bool movable = true;
    // The sub-mesh holding earlier cut faces (-1: none yet); new cut faces join it.
    int capSubMesh = -1;

    void Fields(FieldVisitor& v) override { v("movable", movable)("capSubMesh", capSubMesh); }
};

}  // namespace plat
