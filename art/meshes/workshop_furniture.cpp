// Counter, work table, display holders, the shelf wall, drawers and boxes.
#include <algorithm>
#include <cmath>

#include "art/meshes/workshop.h"
#include "art/meshes/workshop_kit.h"

namespace art {

using kit::Box;
using kit::Cylinder;

// Builds the shop's furniture by stacking simple rounded solids into numbered slots of a mesh
// builder. Each maker splits the requested size into fixed thicknesses and a remainder, places its
// pieces from those numbers, and calls Build once a mesh is complete. Makers with moving parts use
// a separate builder per part, modelled around that part's own origin, and return the offsets that
// put it back in place. Those offsets come from the same local values as the geometry, so the two
// must be changed together.
plat::Mesh MakeCounter(const Vec3& size) {
    MeshBuilder b("counter", 3);
    const float top = 0.06f, plinth = 0.08f;
    // The three layers add up to size.y: at the default height of 1.0 the body gets 0.86. A height
    // of 0.14 or less leaves nothing for it.
    const float bodyH = size.y - top - plinth;
    // The shift of 0.02 in z keeps the plinth's back flush with the body's and puts the whole
    // recess, 4 cm, at the front.
    Box(b, 2, {0, plinth * 0.5f, 0.02f}, {size.x - 0.06f, plinth, size.z - 0.08f}, 0.02f, 1);
    Box(b, 0, {0, plinth + bodyH * 0.5f, 0}, {size.x - 0.02f, bodyH, size.z - 0.04f}, 0.04f, 2);
    Box(b, 1, {0, size.y - top * 0.5f, -0.01f}, {size.x + 0.06f, top, size.z + 0.04f}, 0.025f, 2);
    // Three raised front panels.
    const float panelW = (size.x - 0.16f) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        const float x = -size.x * 0.5f + 0.08f + panelW * (static_cast<float>(i) + 0.5f);
        // Each panel is 3 cm thick and sinks 5 mm into the body's front, so it stands 2.5 cm proud
        // with no gap behind it. Narrowing it by 0.06 leaves 6 cm between neighbours.
        Box(b, 2, {x, plinth + bodyH * 0.5f, -size.z * 0.5f + 0.01f},
            {panelW - 0.06f, bodyH - 0.12f, 0.03f}, 0.012f, 1);
    }
    return b.Build();
}

plat::Mesh MakeWorkTable(const Vec3& size) {
    MeshBuilder b("work_table", 3);
    const float top = 0.05f, leg = 0.035f;
    Box(b, 0, {0, size.y - top * 0.5f, 0}, {size.x, top, size.z}, 0.02f, 2);
    const float lx = size.x * 0.5f - 0.08f, lz = size.z * 0.5f - 0.08f, legH = size.y - top;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Cylinder(b, 1, {sx * lx, legH * 0.5f, sz * lz}, leg, legH, 0.012f, 14);
    // The rails run from leg centre to leg centre, so their ends are hidden inside the legs.
    Box(b, 1, {0, size.y - top - 0.04f, lz}, {lx * 2, 0.06f, 0.025f}, 0.01f, 1);
    Box(b, 1, {0, size.y - top - 0.04f, -lz}, {lx * 2, 0.06f, 0.025f}, 0.01f, 1);
    Box(b, 1, {lx, size.y - top - 0.04f, 0}, {0.025f, 0.06f, lz * 2}, 0.01f, 1);
    Box(b, 1, {-lx, size.y - top - 0.04f, 0}, {0.025f, 0.06f, lz * 2}, 0.01f, 1);
    // The mat lies on top of size.y, so the actual working surface is 8 mm higher than the table's
    // nominal height.
    Box(b, 2, {0, size.y + 0.004f, 0}, {size.x * 0.55f, 0.008f, size.z * 0.6f}, 0.003f, 1);
    return b.Build();
}

DisplayHolderParts MakeDisplayHolder(const Vec3& size) {
    DisplayHolderParts parts;
    parts.size = size;
    const float base = 0.05f, cap = 0.035f, post = 0.018f, glass = 0.006f;
    const float w = size.x, h = size.y, d = size.z;
    MeshBuilder b("display_holder", 3);
    Box(b, 0, {0, base * 0.5f, 0}, {w, base, d}, 0.015f, 2);
    Box(b, 0, {0, h - cap * 0.5f, 0}, {w, cap, d}, 0.015f, 2);
    // Height left between base and cap, 0.255 at the default size. Posts, glass and door all use
    // it, which keeps the door matched to its opening.
    const float innerH = h - base - cap, midY = base + innerH * 0.5f;
    Box(b, 0, {0, midY, d * 0.5f - 0.01f}, {w - 0.01f, innerH, 0.02f}, 0.004f, 1);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Box(b, 0, {sx * (w * 0.5f - post * 0.5f), midY, sz * (d * 0.5f - post * 0.5f)},
                {post, innerH, post}, 0.006f, 1);
    for (float sx : {-1.0f, 1.0f})
        Box(b, 1, {sx * (w * 0.5f - post * 0.5f), midY, 0}, {glass, innerH, d - post * 2}, 0.0f, 0);
    const float cushion = 0.04f;
    Box(b, 2, {0, base + cushion * 0.5f, -0.01f}, {w * 0.62f, cushion, d * 0.6f}, 0.018f, 3);
    parts.body = b.Build();
    // The stone's centre is 9 cm above the cushion's top, 0.18 by default. This clearance does not
    // scale with the holder, and the z offset repeats the cushion's.
    parts.diamondPos = {0, base + cushion + 0.09f, -0.01f};
    // The door: hinge on the front right edge, spanning -X, its outer face toward -Z.
    parts.doorHinge = {w * 0.5f, base, -d * 0.5f};
    MeshBuilder door("display_holder_door", 2);
    const float rim = 0.014f, t = 0.012f;
    // Door heights start at 0 because doorHinge already lifts the door by base. The door lies
    // between z = -t and 0, just in front of the case.
    Box(door, 0, {-w * 0.5f, rim * 0.5f, -t * 0.5f}, {w, rim, t}, 0.004f, 1);
    Box(door, 0, {-w * 0.5f, innerH - rim * 0.5f, -t * 0.5f}, {w, rim, t}, 0.004f, 1);
    // The uprights are shortened by two rims so they fit between the top and bottom bars instead
    // of overlapping them.
    Box(door, 0, {-rim * 0.5f, innerH * 0.5f, -t * 0.5f}, {rim, innerH - 2 * rim, t}, 0.004f, 1);
    Box(door, 0, {-w + rim * 0.5f, innerH * 0.5f, -t * 0.5f}, {rim, innerH - 2 * rim, t}, 0.004f, 1);
    Box(door, 1, {-w * 0.5f, innerH * 0.5f, -t * 0.5f}, {w - 2 * rim, innerH - 2 * rim, glass}, 0.0f, 0);
    kit::Ball(door, 0, {-w + rim * 1.8f, innerH * 0.5f, -t - 0.008f}, 0.009f, 10, 6);
    parts.door = door.Build();
    return parts;
}

ShelfWallParts MakeShelfWall(int columns, int rows, const Vec3& holderSize) {
    ShelfWallParts parts;
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    parts.slotSize = holderSize + Vec3(0.06f, 0.08f, 0.04f);
    const float board = 0.04f, side = 0.05f, base = 0.5f;
    const float width = parts.slotSize.x * columns + side * 2;
    const float depth = holderSize.z + 0.08f;
    const float pitchY = parts.slotSize.y + board;
    // With the defaults this is 0.5 + 4 * 0.46 + 0.12 = 2.46 m.
    const float height = base + pitchY * rows + 0.12f;
    MeshBuilder b("shelf_wall", 2);
    Box(b, 1, {0, height * 0.5f, -0.01f}, {width - 0.02f, height, 0.02f}, 0.005f, 1);
    for (float sx : {-1.0f, 1.0f})
        Box(b, 0, {sx * (width * 0.5f - side * 0.5f), height * 0.5f, -depth * 0.5f},
            {side, height, depth}, 0.015f, 2);
    // A low cupboard under the bottom shelf and a crown on top.
    Box(b, 0, {0, base * 0.5f, -depth * 0.5f - 0.02f}, {width - side * 2, base, depth}, 0.03f, 2);
    // Its doors, one under each column: a wooden frame round a lilac panel and a round knob, so
    // that the cupboard reads as furniture where a tall screen shows all of it.
    const float front = -depth - 0.02f, doorH = base - 0.1f;
    for (int c = 0; c < columns; ++c) {
        // The same column formula places the holder slots below, so each cupboard door stays
        // centred under its column.
        const float x = -width * 0.5f + side + parts.slotSize.x * (static_cast<float>(c) + 0.5f);
        const float doorW = parts.slotSize.x - 0.035f;
        // Plain boxes and a knob of eight sides: the doors stay a small part of the wall's
        // triangles (the shelves are drawn twice, for the shadows too).
        Box(b, 0, {x, base * 0.5f, front - 0.008f}, {doorW, doorH, 0.02f}, 0.0f, 0);
        Box(b, 1, {x, base * 0.5f, front - 0.02f}, {doorW - 0.07f, doorH - 0.08f, 0.012f}, 0.0f, 0);
        // Even columns carry the knob on the +X side and odd ones on the -X side, so doors 0 and 1
        // open like a pair. An odd column count leaves the last door single.
        const float knobX = x + (c % 2 == 0 ? 1.0f : -1.0f) * (doorW * 0.5f - 0.022f);
        Cylinder(b, 0, {knobX, base * 0.55f, front - 0.03f}, 0.012f, 0.03f, 0.0f, 8, {90, 0, 0});
    }
    // One board more than there are rows: the last one closes the top row.
    for (int r = 0; r <= rows; ++r) {
        const float y = base + pitchY * r;
        // Boards hang below y, but the lowest is raised by its own thickness to rest on the
        // cupboard rather than sink into it. The slot heights below repeat this shift. It costs
        // the bottom row headroom: 4 cm above a holder instead of 8.
        Box(b, 0, {0, y - board * 0.5f + (r == 0 ? board : 0.0f), -depth * 0.5f},
            {width - side * 2 + 0.01f, board, depth}, 0.012f, 1);
    }
    Box(b, 0, {0, height - 0.04f, -depth * 0.5f - 0.01f}, {width + 0.06f, 0.08f, depth + 0.04f}, 0.03f, 2);
    parts.frame = b.Build();
    for (int r = 0; r < rows; ++r) {
        const float y = base + pitchY * r + (r == 0 ? board : 0.0f);
        for (int c = 0; c < columns; ++c) {
            const float x = -width * 0.5f + side + parts.slotSize.x * (static_cast<float>(c) + 0.5f);
            // A holder's back stops at z = -0.03, 1 cm clear of the back panel. The slot index is
            // r * columns + c, so row 2, column 1 of six columns is slot 13.
            parts.slots.emplace_back(x, y, -0.03f - holderSize.z * 0.5f);
        }
    }
    return parts;
}

DrawerChestParts MakeDrawerChest(int drawers, const Vec3& size) {
    DrawerChestParts parts;
    drawers = std::max(1, drawers);
    const float wall = 0.025f, top = 0.04f, foot = 0.06f;
    MeshBuilder c("drawer_chest", 2);
    const float bodyH = size.y - top - foot;
    const float w = size.x, d = size.z;
    // An open-fronted carcass: sides, back, bottom and shelves between the drawers.
    for (float sx : {-1.0f, 1.0f})
        Box(c, 0, {sx * (w * 0.5f - wall * 0.5f), foot + bodyH * 0.5f, 0}, {wall, bodyH, d}, 0.008f, 1);
    Box(c, 0, {0, foot + bodyH * 0.5f, -d * 0.5f + wall * 0.5f}, {w - 2 * wall, bodyH, wall}, 0.004f, 1);
    // There is one more shelf than drawers, so one wall thickness comes off before dividing. The
    // defaults give (0.8 - 0.025) / 3, about 0.258.
    const float pitch = (bodyH - wall) / static_cast<float>(drawers);
    for (int i = 0; i <= drawers; ++i)
        Box(c, 0, {0, foot + wall * 0.5f + pitch * i, 0}, {w - 2 * wall, wall, d}, 0.004f, 1);
    Box(c, 1, {0, size.y - top * 0.5f, 0.005f}, {w + 0.04f, top, d + 0.03f}, 0.015f, 2);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            Cylinder(c, 0, {sx * (w * 0.5f - 0.06f), foot * 0.5f, sz * (d * 0.5f - 0.06f)}, 0.03f, foot, 0.01f, 12);
    parts.chest = c.Build();
    // One drawer, closed at z = 0: an open box whose front sits flush with the carcass front.
    MeshBuilder dr("drawer", 4);
    // Leaves 5 mm of play on each side and above and below. The pitch must stay above 0.035 or the
    // drawer has no height left.
    const float dw = w - 2 * wall - 0.01f, dh = pitch - wall - 0.01f, dd = d - 0.06f;
    const float t = 0.015f, zc = d * 0.5f - dd * 0.5f - 0.005f;
    Box(dr, 0, {0, t * 0.5f, zc}, {dw - 0.02f, t, dd - 0.02f}, 0.003f, 1);
    for (float sx : {-1.0f, 1.0f})
        Box(dr, 0, {sx * (dw * 0.5f - 0.01f - t * 0.5f), dh * 0.4f, zc}, {t, dh * 0.8f, dd - 0.02f}, 0.003f, 1);
    Box(dr, 0, {0, dh * 0.4f, zc - dd * 0.5f + 0.01f + t * 0.5f}, {dw - 0.02f, dh * 0.8f, t}, 0.003f, 1);
    // The front overlaps the box by 9 mm, which joins them, and ends exactly at the carcass front.
    Box(dr, 1, {0, dh * 0.5f, d * 0.5f - 0.012f}, {dw, dh, 0.024f}, 0.008f, 2);
    Cylinder(dr, 2, {0, dh * 0.55f, d * 0.5f + 0.012f}, 0.018f, 0.03f, 0.008f, 14, {90, 0, 0});
    Box(dr, 3, {0, t + 0.006f, zc}, {dw - 0.06f, 0.012f, dd - 0.06f}, 0.005f, 1);
    parts.drawer = dr.Build();
    // One drawer mesh serves every place: it is modelled up from y = 0 and lifted 5 mm off its
    // shelf here. openZ stays at its fixed default, so at a depth of 0.5 an open drawer keeps
    // about 9 cm inside; at 0.412 or less it would leave the carcass entirely.
    for (int i = 0; i < drawers; ++i)
        parts.drawerPlaces.emplace_back(0.0f, foot + wall + pitch * static_cast<float>(i) + 0.005f, 0.0f);
    return parts;
}

LidBoxParts MakeJewelleryBox(const Vec3& size) {
    LidBoxParts parts;
    const float baseH = size.y * 0.62f, lidH = size.y - baseH;
    MeshBuilder b("jewellery_box", 2);
    Box(b, 0, {0, baseH * 0.5f, 0}, {size.x, baseH, size.z}, 0.015f, 2);
    // Centred on the rim height, so half of the 2 cm lining shows above the shell. contentPos sits
    // 2 mm over its surface.
    Box(b, 1, {0, baseH, 0}, {size.x - 0.03f, 0.02f, size.z - 0.03f}, 0.008f, 2);
    parts.base = b.Build();
    parts.lidHinge = {0, baseH, size.z * 0.5f};
    MeshBuilder l("jewellery_box_lid", 2);
    // The lid extends toward -Z from the hinge line, and the 2 mm lift keeps its underside from
    // coinciding with the base's top face.
    Box(l, 0, {0, 0.002f + lidH * 0.5f, -size.z * 0.5f}, {size.x, lidH, size.z}, 0.015f, 2);
    Box(l, 1, {0, 0.004f, -size.z * 0.5f}, {size.x - 0.03f, 0.006f, size.z - 0.03f}, 0.002f, 1);
    parts.lid = l.Build();
    parts.contentPos = {0, baseH + 0.012f, 0};
    return parts;
}

GiftBoxParts MakeGiftBox(const Vec3& size) {
    GiftBoxParts parts;
    const float lidH = 0.06f, overlap = 0.04f, band = 0.035f, rb = 0.004f;
    MeshBuilder b("gift_box", 2);
    Box(b, 0, {0, size.y * 0.5f, 0}, size, 0.01f, 2);
    // The ribbon is 4 mm larger overall, so it stands 2 mm proud of the paper on each side and
    // avoids coplanar faces.
    Box(b, 1, {0, size.y * 0.5f, 0}, {band, size.y + rb, size.z + rb}, 0.003f, 1);
    Box(b, 1, {0, size.y * 0.5f, 0}, {size.x + rb, size.y + rb, band}, 0.003f, 1);
    parts.base = b.Build();
    // The closed lid covers the top 4 cm of the base and rises 2 cm above it. It is 8 mm wider on
    // each side, enough to clear the base's ribbon.
    parts.lidClosedPos = {0, size.y - overlap, 0};
    MeshBuilder l("gift_box_lid", 2);
    const Vec3 lid(size.x + 0.016f, lidH, size.z + 0.016f);
    Box(l, 0, {0, lidH * 0.5f, 0}, lid, 0.012f, 2);
    Box(l, 1, {0, lidH * 0.5f, 0}, {band, lidH + rb, lid.z + rb}, 0.003f, 1);
    Box(l, 1, {0, lidH * 0.5f, 0}, {lid.x + rb, lidH + rb, band}, 0.003f, 1);
    // The bow: two loops and a knot.
    const plat::Mesh loop = MakeRing(0.035f, 0.009f, 20, 8);
    // One ring mesh is used twice with x and the turn negated, which makes the loops mirror
    // images; the z scale flattens them.
    l.Append(loop, Place({-0.034f, lidH + 0.022f, 0}, {0, 0, -65}, {1.0f, 1.0f, 0.55f}), 1);
    l.Append(loop, Place({0.034f, lidH + 0.022f, 0}, {0, 0, 65}, {1.0f, 1.0f, 0.55f}), 1);
    kit::Ball(l, 1, {0, lidH + 0.012f, 0}, 0.017f, 12, 8);
    parts.lid = l.Build();
    parts.contentPos = {0, size.y * 0.55f, 0};
    return parts;
}

}  // namespace art
