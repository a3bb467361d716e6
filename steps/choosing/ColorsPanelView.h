#pragma once
// What the choosing step asks of the diamond's colour panel: to paint its swatches from the
// level's colour table and to move its check mark by colour id (-1 hides it). The colour panel
// of the holder controls derives from it; the step finds it under the interface's panel.
#include "core/ContentRecords.h"
#include "platform/sequence/behaviour.h"

class ColorsPanelView : public plat::Behaviour {
public:
    virtual void SelectObjectWithId(int id) = 0;
    virtual void ChangeUIColors(const ColorData& data) = 0;
};
