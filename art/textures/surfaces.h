#pragma once
// Surfaces of the workbench and skins of the stones: the leather mat the stone is cut on, the
// rough skin of a raw stone and the face a cut opens up. Like the other makers: RGBA32, square,
// the same arguments give the same pixels. The stone skins are near white (they multiply the
// stone's own colour); they tile, and so does the glitter. The mat is one whole piece (clamped), border and all.
#include <cstdint>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace art {

// A leather desk mat: fine pebbled grain, darker towards its edges, a stitched seam in
// `thread` colour running round it a little inside the border.
plat::TexturePtr MakeLeatherMat(int size = 256, std::uint64_t seed = 1,
                                plat::Color leather = plat::Color::FromBytes(70, 82, 98),
                                plat::Color thread = plat::Color::FromBytes(236, 214, 178));

// The skin of a raw stone: cloudy, frosted patches with darker veins and fine grit.
plat::TexturePtr MakeRoughStoneSkin(int size = 128, std::uint64_t seed = 1);

// Glitter for a raw stone's emission: black, with a few small soft glints where grains of the
// skin catch the light.
plat::TexturePtr MakeStoneGlitter(int size = 256, std::uint64_t seed = 1);

// A fresh cut face: bright, with the faint parallel marks the laser leaves and a little grain.
plat::TexturePtr MakeFreshCutSkin(int size = 128, std::uint64_t seed = 1);

}  // namespace art
