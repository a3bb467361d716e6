#pragma once
// How the stones and the bench they are worked on look: the rough skin of raw stones, the
// sparkle of the finished gems, the face a cut opens up, and the leather mat and wood of the
// work table. One place, so that the look of the crafting steps can be tuned together.
#include "core/ContentRecords.h"
#include "platform/render/material.h"

namespace scene {

// Gives the content's stone materials their look: `mat` (raw stone and ideal shape) a rough
// frosted skin and a satin sheen, `mat2` (the finished gem) its sparkle. Safe to call again.
void DressStoneMaterials(const ColorData& colors);

// A polished gem on show (the one on the home counter's cushion): its own gem material in
// `color`, with stronger glints and fire than a stone in the hand, as it is seen small.
plat::MaterialPtr ShowcaseGemMaterial(plat::Color color);

// The material of new cut faces: bright, finely marked; its colour follows the stone's.
plat::MaterialPtr FreshCutMaterial();

// The work table's top (wood grain), frame, and the leather mat the stone is cut on, sized
// for the mat's `size` in metres (x across, z deep as the mesh's top face lays its uv).
plat::MaterialPtr TableWoodMaterial();
plat::MaterialPtr TableFrameMaterial();
plat::MaterialPtr CuttingMatMaterial(float width, float depth);

}  // namespace scene
