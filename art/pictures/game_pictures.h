#pragma once
// The game's flat pictures, drawn at start-up: the order pictures of the diamond kinds (rendered
// from their gem meshes), the shelf and hand items, the customer portraits, the emoji
// faces and the small interface marks. Every picture has the name the content files use.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace art {

using NamedPicture = std::pair<std::string, plat::TexturePtr>;

// A flat drawing of a diamond kind's outline with its facets ("round", "oval", "princess",
// "emerald", "pear", "heart", "marquise", "cushion"); the order pictures themselves are rendered
// from the gem meshes (gem_pictures.h).
plat::TexturePtr DrawGemPicture(const std::string& kind, int size = 256);
// The metal of a shelf or hand item by its picture name: gold, silver ("halo", "pendant",
// "hoop", "silver"), steel or rose gold ("rose", "belly", "charm"). The order's picture and the
// piece the player mounts are made of the same one.
plat::Color ItemMetal(const std::string& name);
// Items by picture name ("item_ring_solitaire", "hand_bangle", ...); nullptr for a name that
// is not an item.
plat::TexturePtr DrawItemPicture(const std::string& name, int size = 256);
// Portraits by name ("avatar_curls", ...): a round face with hair, on a soft round backdrop.
plat::TexturePtr DrawAvatar(const std::string& name, int size = 256);
// An emoji face of the given colour with a mouth: "smile", "grin", "heart", "frown", "flat",
// "angry".
plat::TexturePtr DrawEmojiFace(plat::Color face, const std::string& mouth, int size = 128);

// Every picture the content names, with the interface marks ("arrow_open", "arrow_close",
// "bubble", "swatch"). The costly ones (gems, items, portraits; `side` x `side` texels) are asked
// of `source` by name with their drawing, so that a caller may keep them or paint them later
// (several at once, from worker threads); without one they are drawn.
using PictureSource = std::function<plat::TexturePtr(const std::string& name, int side,
                                                     const std::function<plat::TexturePtr()>& draw)>;
std::vector<NamedPicture> DrawGamePictures(const PictureSource& source = nullptr);

}  // namespace art
