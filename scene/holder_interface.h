#pragma once
// The holder step's part of the interface, on an overlay canvas of its own above the HUD: the
// gift box panel with a swatch button per box colour and three size buttons, hidden until a
// piece has gone into its box. The HUD keeps it as its colorSizeSelectPanel.
#include "core/ContentRecords.h"
#include "platform/core/engine.h"
#include "steps/holder/BoxColorSelectHolder.h"
#include "steps/holder/BoxSizeSelectHolder.h"

class UIManager;

namespace scene {

struct HolderInterface {
    plat::GameObject* colorSizeSelectPanel = nullptr;
    BoxColorSelectHolder* colours = nullptr;
    BoxSizeSelectHolder* sizes = nullptr;
};

HolderInterface BuildHolderInterface(plat::Engine& engine, const ColorData& colors);
void WireHolderInterface(UIManager& hud, const HolderInterface& ui);

}  // namespace scene
