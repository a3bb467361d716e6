#pragma once
// The geometry of images: simple (one quad), sliced (nine quads whose corners keep their size)
// and filled (a part of the image: horizontal, vertical or radial, by a fill amount in [0, 1]).
// Plain functions of rectangles, so that they are tested without an engine.
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_rect.h"

namespace plat {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: from the bottom,
// right, top or left edge's middle, around the centre.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// The largest rectangle of the sprite's aspect inside `rect`, placed by `pivot` (0..1) in the
// leftover space. A sprite of no size keeps `rect`.
UiRect AspectFitRect(UiRect rect, Vec2 spriteSize, Vec2 pivot);

void BuildSimpleImage(UiMesh& out, UiRect rect, UiRect uv, Color color);
// `border` (left, bottom, right, top) in own units, `uvBorder` the same in texture coordinates.
// A rectangle smaller than its borders shrinks the borders in proportion.
void BuildSlicedImage(UiMesh& out, UiRect rect, UiRect uv, Vec4 border, Vec4 uvBorder, Color color);
// `origin` is a FillOrigin for the straight fills and a RadialOrigin for the radial one.
// Clockwise as seen on the screen.
void BuildFilledImage(UiMesh& out, UiRect rect, UiRect uv, Color color, FillMethod method,
                      int origin, float amount, bool clockwise);
// A straight fill (horizontal or vertical) of a sliced sprite: the filled part is drawn sliced,
// so a rounded bar keeps its round ends at any amount instead of being cut or squeezed to a
// point. The part is never shorter than its two borders (a dot at the origin), and nothing at 0.
void BuildFilledSlicedImage(UiMesh& out, UiRect rect, UiRect uv, Vec4 border, Vec4 uvBorder, Color color,
                            FillMethod method, int origin, float amount);

}  // namespace plat
