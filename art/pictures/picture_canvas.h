#pragma once
// A small vector painter for the game's flat pictures: shapes given by signed distance, drawn
// with soft one-pixel edges over what is already there, into an RGBA texture. Coordinates are
// pixels with (0, 0) at the lower-left corner, as in the texture.
#include <vector>

#include "platform/math/math.h"
#include "platform/render/color.h"
#include "platform/render/texture.h"

namespace art {

class PictureCanvas {
public:
    PictureCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Circle(plat::Vec2 centre, float radius, plat::Color color);
    void Ellipse(plat::Vec2 centre, plat::Vec2 radii, plat::Color color);
    void Ring(plat::Vec2 centre, float radius, float thickness, plat::Color color);
    void RoundRect(plat::Vec2 centre, plat::Vec2 halfSize, float radius, plat::Color color);
    // A convex or concave polygon (even-odd filling), corners in order.
    void Polygon(const std::vector<plat::Vec2>& corners, plat::Color color);
    void Line(plat::Vec2 a, plat::Vec2 b, float width, plat::Color color);
    // An arc of a circle from `fromDeg` to `toDeg` (counter-clockwise, 0 along +x).
    void Arc(plat::Vec2 centre, float radius, float fromDeg, float toDeg, float width,
             plat::Color color);
    // Darkens toward the bottom and lightens toward the top by `amount` inside the drawn area.
    void VerticalShade(float amount);
    // Clears what was drawn outside the circle (soft-edged), so a picture ends at a round frame.
    void KeepInsideCircle(plat::Vec2 centre, float radius);

    plat::TexturePtr ToTexture(const char* name) const;

private:
    template <class Distance>
    void Fill(float minX, float minY, float maxX, float maxY, plat::Color color, Distance sd);
    void Blend(int x, int y, plat::Color c, float coverage);

    int width_, height_;
    std::vector<plat::Color> pixels_;
};

}  // namespace art
