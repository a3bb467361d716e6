// The room shell and the sliding glass door.
#include <cmath>
#include <functional>

#include "art/meshes/workshop.h"
#include "art/meshes/workshop_kit.h"

namespace art {

namespace {
// A flat rectangle corner + e1 + e2 turned to face `facing`, uv from the position.
void FacingRect(MeshBuilder& b, const Vec3& corner, const Vec3& e1, const Vec3& e2,
                const Vec3& facing, const std::function<Vec2(const Vec3&)>& uv) {
    Vec3 a = corner, bb = corner + e1, c = corner + e1 + e2, d = corner + e2;
    // Swapping two opposite corners reverses the winding. The floor needs it, since X cross Z
    // points to -Y while it must face +Y; the ceiling uses the same edges and keeps them. The uv
    // is taken after the swap, so it stays with its corner.
    if (glm::dot(glm::cross(bb - a, d - a), facing) < 0.0f) std::swap(bb, d);
    b.FlatQuad(a, bb, c, d, uv(a), uv(bb), uv(c), uv(d));
}
}  // namespace

// Lays the floor, ceiling and walls as single-sided rectangles, then adds solid trim over the
// joints. The front wall is assembled from up to three pieces around the doorway, and the trim
// reuses the same clamped door edges, so wall, skirting and frame stay aligned.
plat::Mesh MakeRoomShell(const RoomDef& def) {
    MeshBuilder b("room", 4);
    const float w = def.size.x * 0.5f, h = def.size.y, d = def.size.z * 0.5f;
    const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    b.SetSubMesh(0);
    FacingRect(b, {-w, 0, -d}, X * (2 * w), Z * (2 * d), Y, [](const Vec3& p) { return Vec2(p.x, p.z); });
    b.SetSubMesh(2);
    FacingRect(b, {-w, h, -d}, X * (2 * w), Z * (2 * d), -Y, [](const Vec3& p) { return Vec2(p.x, p.z); });
    b.SetSubMesh(1);
    // Wall uv: metres along the wall as seen from inside, and height.
    FacingRect(b, {-w, 0, d}, X * (2 * w), Y * h, -Z, [](const Vec3& p) { return Vec2(p.x, p.y); });
    FacingRect(b, {-w, 0, -d}, Z * (2 * d), Y * h, X, [](const Vec3& p) { return Vec2(p.z, p.y); });
    // The sign of u is opposite to the facing wall's because the two are seen from opposite
    // directions.
    FacingRect(b, {w, 0, -d}, Z * (2 * d), Y * h, -X, [](const Vec3& p) { return Vec2(-p.z, p.y); });
    // Front wall around the door opening.
    const float dl = std::clamp(def.doorCentreX - def.doorWidth * 0.5f, -w, w);
    const float dr = std::clamp(def.doorCentreX + def.doorWidth * 0.5f, -w, w);
    // Clamping keeps the opening inside the wall, so no strip gets a negative size. The default
    // door spans x = -1 to 1 in a wall from -4 to 4.
    const float dh = std::clamp(def.doorHeight, 0.0f, h);
    auto frontUv = [](const Vec3& p) { return Vec2(-p.x, p.y); };
    // The side strips run the full height and are skipped when the door reaches the corner. The
    // piece over the door fills only the gap between them, 2.4 to 3.2 m by default.
    if (dl > -w) FacingRect(b, {-w, 0, -d}, X * (dl + w), Y * h, Z, frontUv);
    if (dr < w) FacingRect(b, {dr, 0, -d}, X * (w - dr), Y * h, Z, frontUv);
    if (dh < h && dr > dl) FacingRect(b, {dl, dh, -d}, X * (dr - dl), Y * (h - dh), Z, frontUv);
    // Trim: skirting boards, a cornice under the ceiling and the door's frame.
    const float sk = 0.12f, st = 0.025f;
    kit::Box(b, 3, {0, sk * 0.5f, d - st * 0.5f}, {2 * w, sk, st}, 0.008f, 1);
    kit::Box(b, 3, {-w + st * 0.5f, sk * 0.5f, 0}, {st, sk, 2 * d}, 0.008f, 1);
    kit::Box(b, 3, {w - st * 0.5f, sk * 0.5f, 0}, {st, sk, 2 * d}, 0.008f, 1);
    // The front skirting is split like the wall so it does not cross the doorway.
    if (dl > -w) kit::Box(b, 3, {(-w + dl) * 0.5f, sk * 0.5f, -d + st * 0.5f}, {dl + w, sk, st}, 0.008f, 1);
    if (dr < w) kit::Box(b, 3, {(dr + w) * 0.5f, sk * 0.5f, -d + st * 0.5f}, {w - dr, sk, st}, 0.008f, 1);
    const float cs = 0.08f;
    kit::Box(b, 3, {0, h - cs * 0.5f, d - cs * 0.5f}, {2 * w, cs, cs}, 0.02f, 2);
    kit::Box(b, 3, {-w + cs * 0.5f, h - cs * 0.5f, 0}, {cs, cs, 2 * d}, 0.02f, 2);
    kit::Box(b, 3, {w - cs * 0.5f, h - cs * 0.5f, 0}, {cs, cs, 2 * d}, 0.02f, 2);
    kit::Box(b, 3, {0, h - cs * 0.5f, -d + cs * 0.5f}, {2 * w, cs, cs}, 0.02f, 2);
    const float ft = 0.09f;
    // The posts stand outside the opening and leave its full width free. Centred on half the door
    // height, they sink 4.5 cm into the floor and end halfway up the header, which hides both
    // ends.
    kit::Box(b, 3, {dl - ft * 0.5f, dh * 0.5f, -d + 0.02f}, {ft, dh + ft, 0.08f}, 0.025f, 2);
    kit::Box(b, 3, {dr + ft * 0.5f, dh * 0.5f, -d + 0.02f}, {ft, dh + ft, 0.08f}, 0.025f, 2);
    kit::Box(b, 3, {(dl + dr) * 0.5f, dh + ft * 0.5f, -d + 0.02f}, {dr - dl + 2 * ft, ft, 0.08f}, 0.025f, 2);
    return b.Build();
}

GlassDoorParts MakeGlassDoor(float heightMetres) {
    GlassDoorParts parts;
    // Converts metres to door units, so the root's scale brings the height back: 2.4 / (2 / 14.2)
    // = 17.04 units.
    const float unitsHigh = heightMetres / parts.metresPerUnit;
    const float paneW = parts.closedX * 2.0f, rim = 0.35f, thick = 0.18f;
    auto pane = [&](const char* name) {
        MeshBuilder b(name, 2);
        // The glass reaches half a rim width under the frame on every side, so no gap shows at its
        // edges.
        kit::Box(b, 0, {0, unitsHigh * 0.5f, 0}, {paneW - rim, unitsHigh - rim, thick * 0.4f}, 0.02f, 1);
        kit::Box(b, 1, {0, rim * 0.5f, 0}, {paneW, rim, thick}, 0.08f, 2);
        kit::Box(b, 1, {0, unitsHigh - rim * 0.5f, 0}, {paneW, rim, thick}, 0.08f, 2);
        kit::Box(b, 1, {-paneW * 0.5f + rim * 0.5f, unitsHigh * 0.5f, 0}, {rim, unitsHigh - 2 * rim, thick}, 0.08f, 2);
        kit::Box(b, 1, {paneW * 0.5f - rim * 0.5f, unitsHigh * 0.5f, 0}, {rim, unitsHigh - 2 * rim, thick}, 0.08f, 2);
        // A round pull bar on the inner edge.
        return b;
    };
    // The helper returns an unfinished builder so each pane can add its own bar before Build. The
    // left pane sits at +X, so its inner edge, where the panes meet, is its -X side; the right
    // pane mirrors this.
    MeshBuilder left = pane("door_left_pane");
    kit::Cylinder(left, 1, {-paneW * 0.5f + rim * 1.6f, unitsHigh * 0.48f, -thick * 1.2f}, 0.09f, unitsHigh * 0.3f, 0.04f, 12);
    parts.leftPane = left.Build();
    MeshBuilder right = pane("door_right_pane");
    kit::Cylinder(right, 1, {paneW * 0.5f - rim * 1.6f, unitsHigh * 0.48f, -thick * 1.2f}, 0.09f, unitsHigh * 0.3f, 0.04f, 12);
    parts.rightPane = right.Build();
    // The frame stands just behind the panes' track: posts, header box and a floor rail.
    MeshBuilder f("door_frame", 1);
    // The posts start at z = 0.18 while the panes end at 0.09. An open pane spans x = 2.95 to
    // 10.05 and passes in front of the post at 7.1 to 7.7, so it needs this gap.
    const float post = 0.6f, depth = 0.5f, z = thick + depth * 0.5f;
    kit::Box(f, 0, {-paneW - post * 0.5f, unitsHigh * 0.5f, z}, {post, unitsHigh, depth}, 0.15f, 2);
    kit::Box(f, 0, {paneW + post * 0.5f, unitsHigh * 0.5f, z}, {post, unitsHigh, depth}, 0.15f, 2);
    // The header starts at the panes' top edge and is deep enough to cover both the track and the
    // posts behind it.
    kit::Box(f, 0, {0, unitsHigh + post * 0.5f, 0}, {paneW * 2 + post * 2, post, depth * 2.0f}, 0.2f, 2);
    kit::Box(f, 0, {0, 0.05f, 0}, {paneW * 2 + post * 2, 0.1f, thick * 2.0f}, 0.04f, 1);
    parts.frame = f.Build();
    return parts;
}

}  // namespace art
