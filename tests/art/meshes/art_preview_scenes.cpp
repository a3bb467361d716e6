/*
 * Builds still scenes of generated meshes so that the art can be judged by eye. BuildSheet fills
 * in the frame's size and light, lets one sheet function place its models, then moves the finished
 * view into the frame. The sheet functions share a Sheet, which turns a mesh, a material and a
 * model matrix into draw items, and each sets the camera itself, since the common set-up does not.
 * Nothing is drawn here: the caller hands the filled frame to a renderer.
 */
#include "art_preview_scenes.h"

#include <cmath>
#include <memory>

#include "art/meshes/gems.h"
#include "art/meshes/mesh_builder.h"
#include "art/meshes/stones.h"
#include "art/meshes/jewellery.h"
#include "art/meshes/workshop.h"

namespace art::preview {

namespace {
using plat::Color;
using plat::Material;
using plat::ShaderKind;

// Gathers one sheet's draw items and camera. The frame is the caller's and is only referenced; the
// view is built here and moved out by BuildSheet.
struct Sheet {
    plat::RenderFrame& frame;
    plat::RenderView view;

    void Add(const plat::Mesh& mesh, plat::MaterialPtr material, const plat::Mat4& model, int subMesh = 0) {
        plat::DrawItem item;
        // Each item owns a copy of the mesh, so callers can pass temporaries such as MakeGem's
        // result.
        item.mesh = std::make_shared<plat::Mesh>(mesh);
        item.material = std::move(material);
        item.model = model;
        item.subMesh = subMesh;
        // The bounds' centre is taken through the model matrix, so the sort position is in world
        // space, like the camera.
        item.sortPosition = plat::Vec3(model * glm::vec4(mesh.bounds.center, 1.0f));
        view.items.push_back(item);
    }
    // Submesh s takes material s, and the last material serves those left over: three submeshes
    // with two materials use 0, 1, 1. The list must not be empty, because size() - 1 would wrap
    // and the index would run past the end.
    void AddAll(const plat::Mesh& mesh, const std::vector<plat::MaterialPtr>& materials, const plat::Mat4& model) {
        for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s)
            Add(mesh, materials[std::min(s, materials.size() - 1)], model, static_cast<int>(s));
    }
};

plat::MaterialPtr Lit(Color c, float specular = 0.1f) {
    auto m = Material::Create(ShaderKind::Lit, c);
    m->SetSpecular(specular);
    m->SetShininess(16);
    return m;
}

plat::MaterialPtr Gem(Color c) { return Material::Create(ShaderKind::Gem, c); }

// Indexed by gem kind in most sheets and by jewellery kind in PiecesSheet. It has ten entries, so
// neither count may grow past ten without more colours.
const Color kGemColours[] = {
    Color::FromBytes(140, 210, 255), Color::FromBytes(255, 150, 200), Color::FromBytes(150, 235, 190),
    Color::FromBytes(255, 220, 140), Color::FromBytes(200, 170, 255), Color::FromBytes(255, 170, 150),
    Color::FromBytes(160, 240, 240), Color::FromBytes(255, 250, 250), Color::FromBytes(240, 140, 160),
    Color::FromBytes(180, 220, 120)};

void SetUp(plat::RenderFrame& frame, int width, int height) {
    frame.width = width;
    frame.height = height;
    // A constant instead of a clock, so the frame's time is the same on each run.
    frame.time = 0.7f;
    frame.shadowDistance = 10.0f;
    frame.light.direction = glm::normalize(plat::Vec3(0.35f, -0.8f, 0.5f));
    frame.light.color = Color(1.0f, 0.95f, 0.88f);
    frame.light.intensity = 0.75f;
    frame.light.shadowStrength = 0.45f;
    frame.light.ambientSky = Color(0.72f, 0.68f, 0.7f);
    frame.light.ambientGround = Color(0.55f, 0.5f, 0.48f);
}

// Aims from position at target and covers the whole picture. The two points must differ, or
// normalize divides by zero.
void Camera(Sheet& s, plat::Vec3 position, plat::Vec3 target, float fov, int width, int height) {
    s.view.camera.position = position;
    s.view.camera.rotation = plat::LookRotation(glm::normalize(target - position));
    s.view.camera.lens.fieldOfView = fov;
    s.view.camera.lens.nearClip = 0.05f;
    s.view.camera.lens.farClip = 60.0f;
    s.view.camera.pixelRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    s.view.clearColor = Color::FromBytes(250, 232, 220);
}

void Floor(Sheet& s, float half, float y) {
    // The slab is 0.02 thick and sits 0.01 below y, so a box centred on its origin has its top
    // exactly at y.
    s.Add(MakeRoundedBox({half * 2, 0.02f, half * 2}, 0.0f), Lit(Color::FromBytes(246, 214, 190)),
          Place({0, y - 0.01f, 0}));
}

void GemsSheet(Sheet& s, int width, int height) {
    // Two rows: tilted toward the camera; below them the same gem seen from the side.
    for (int i = 0; i < kGemKindCount; ++i) {
        // Five to a row: i = 7 gives column 2, row 1, which lands at x = 0, z = 0. Row 0 lies at z
        // = 0.45, farther from the camera.
        const int col = i % 5, row = i / 5;
        const plat::Vec3 at((col - 2) * 0.3f, 0.25f, (1 - row) * 0.45f);
        s.Add(MakeGem(kAllGemKinds[i], 0.2f), Gem(kGemColours[i]), Place(at, {-35, 20, 0}));
        s.Add(MakeGem(kAllGemKinds[i], 0.2f), Gem(kGemColours[i]), Place(at + plat::Vec3(0, -0.2f, -0.2f), {0, 20, 0}));
    }
    Floor(s, 3, -0.05f);
    Camera(s, {0, 1.1f, -1.3f}, {0, 0.05f, 0.15f}, 45, width, height);
}

void StonesSheet(Sheet& s, int width, int height) {
    for (int i = 0; i < kGemKindCount; ++i) {
        const int col = i % 5, row = i / 5;
        // Stone and ideal come from the same set and get the same turn below, so the pair can be
        // compared side by side.
        const StoneSet set = MakeStoneSet(kAllGemKinds[i], 3, 0.2f);
        const plat::Vec3 at((col - 2) * 0.34f, 0.12f, (1 - row) * 0.5f);
        s.Add(set.stone, Lit(Color::FromBytes(200, 190, 185), 0.2f), Place(at + plat::Vec3(-0.06f, 0, 0), {0, 25, 0}));
        s.Add(set.ideal, Gem(kGemColours[i]), Place(at + plat::Vec3(0.08f, -0.02f, -0.16f), {0, 25, 0}));
    }
    Floor(s, 3, 0.0f);
    Camera(s, {0, 1.2f, -1.4f}, {0, 0.05f, 0.15f}, 45, width, height);
}
const Color kWood = Color::FromBytes(226, 178, 130);
const Color kCream = Color::FromBytes(255, 240, 222);
const Color kMint = Color::FromBytes(176, 226, 206);
const Color kPink = Color::FromBytes(246, 180, 196);
const Color kLilac = Color::FromBytes(206, 190, 240);
const Color kGold = Color::FromBytes(240, 200, 110);

plat::MaterialPtr Glass() {
    auto m = Material::Create(ShaderKind::Transparent, Color(0.85f, 0.95f, 1.0f, 0.25f));
    m->SetSpecular(0.8f);
    m->SetShininess(60);
    return m;
}

// Places one holder with a stone in it. The door's matrix goes through its hinge, so doorAngle
// swings it there instead of about the holder's origin. The shelf and room sheets pass the slot
// number as kind, which varies the stone and its turn: kind 3 passes 14 to MakeStoneSet and turns
// the stone 90 degrees.
void Holder(Sheet& s, const DisplayHolderParts& h, const Mat4& at, float doorAngle, int kind) {
    s.AddAll(h.body, {Lit(kCream), Glass(), Lit(kPink)}, at);
    s.AddAll(h.door, {Lit(kGold, 0.4f), Glass()}, at * Place(h.doorHinge, {0, doorAngle, 0}));
    const StoneSet set = MakeStoneSet(GemKindFromIndex(kind), static_cast<std::uint64_t>(kind + 11), 0.2f);
    s.Add(set.stone, Lit(Color::FromBytes(205, 195, 190), 0.2f), at * Place(h.diamondPos, {0, 30.0f * kind, 0}));
}

void PiecesSheet(Sheet& s, int width, int height) {
    s.AddAll(MakeCounter(), {Lit(kMint), Lit(kWood), Lit(kCream)}, Place({-1.6f, 0, 1.2f}));
    s.AddAll(MakeWorkTable(), {Lit(kWood), Lit(kCream), Lit(kMint)}, Place({0.9f, 0, 1.2f}));
    const LaserDeviceParts laser = MakeLaserDevice();
    const Mat4 lb = Place({0.6f, 0.8f, 1.2f}, {0, -30, 0});
    // The laser is a chain: the arm's matrix builds on the body's and the nozzle's on the arm's,
    // so moving the body carries both along.
    const Mat4 la = lb * Place(laser.armPivot, {20, 0, 0});
    s.AddAll(laser.body, {Lit(kLilac), Lit(Color::FromBytes(200, 200, 210), 0.6f), Lit(kPink)}, lb);
    s.AddAll(laser.arm, {Lit(kLilac), Lit(Color::FromBytes(200, 200, 210), 0.6f)}, la);
    // The -20 degrees undo the arm's 20 about the same axis, so the nozzle keeps the body's
    // orientation while its position follows the arm.
    s.AddAll(laser.nozzle, {Lit(Color::FromBytes(200, 200, 210), 0.6f), Lit(kPink)}, la * Place(laser.nozzlePivot, {-20, 0, 0}));
    const PolisherParts pol = MakePolisher();
    const Mat4 pb = Place({1.2f, 0.9f, 1.1f}, {0, 0, 25});
    s.AddAll(pol.body, {Lit(kPink), Lit(kCream), Lit(Color::FromBytes(200, 200, 210), 0.6f)}, pb);
    s.AddAll(pol.head, {Lit(Color::FromBytes(255, 250, 240)), Lit(Color::FromBytes(200, 200, 210), 0.6f)}, pb * Place(pol.headPivot));
    const DrawerChestParts chest = MakeDrawerChest();
    const Mat4 cb = Place({-1.6f, 0, -0.2f}, {0, 180, 0});
    s.AddAll(chest.chest, {Lit(kLilac), Lit(kWood)}, cb);
    // Drawer 1 is shown pulled out and the others at their places. The offset is added before cb
    // applies, so it runs along the chest's own z axis whichever way the chest faces.
    for (std::size_t i = 0; i < chest.drawerPlaces.size(); ++i)
        s.AddAll(chest.drawer, {Lit(kWood), Lit(kLilac), Lit(kGold, 0.5f), Lit(kPink)},
                 cb * Place(chest.drawerPlaces[i] + Vec3(0, 0, i == 1 ? chest.openZ : 0.0f)));
    const LidBoxParts jb = MakeJewelleryBox();
    const Mat4 jbAt = Place({-0.5f, 0, -0.4f}, {0, 200, 0});
    s.AddAll(jb.base, {Lit(kPink), Lit(Color::FromBytes(150, 60, 90))}, jbAt);
    s.AddAll(jb.lid, {Lit(kPink), Lit(Color::FromBytes(150, 60, 90))}, jbAt * Place(jb.lidHinge, jb.openAngle));
    const GiftBoxParts gift = MakeGiftBox();
    const Mat4 gAt = Place({0.0f, 0, -0.4f}, {0, 20, 0});
    s.AddAll(gift.base, {Lit(kMint), Lit(kPink)}, gAt);
    // Lifted 0.12 above its closed position, so that the gap shows base and lid as separate parts.
    s.AddAll(gift.lid, {Lit(kMint), Lit(kPink)}, gAt * Place(gift.lidClosedPos + Vec3(0.0f, 0.12f, 0)));
    const DisplayHolderParts h = MakeDisplayHolder();
    Holder(s, h, Place({0.5f, 0, -0.4f}, {0, 180, 0}), -110, 0);
    for (int k = 0; k < kJewelleryKindCount; ++k) {
        const JewelleryPiece piece = MakeJewellery(static_cast<JewelleryKind>(k));
        const Mat4 at = Place({-1.2f + 0.4f * k, 0.2f, -1.1f}, {0, 180, 0});
        s.AddAll(piece.mesh, {Lit(kGold, 0.6f), Lit(kPink)}, at);
        // Each gem is turned so that its up axis meets the attach point's, then carried along by
        // the piece's matrix. Gems on one piece share a colour, chosen by k.
        for (const AttachPoint& a : piece.attachPoints)
            s.Add(MakeGem(GemKind::RoundBrilliant, a.gemSize), Gem(kGemColours[k]),
                  at * plat::Compose(a.position, plat::FromToRotation(plat::kUp, a.up), Vec3(1.0f)));
    }
    Floor(s, 5, 0.0f);
    Camera(s, {0, 2.2f, -3.2f}, {-0.2f, 0.4f, 0.1f}, 42, width, height);
}

// Both shelf sheets hold the same scene; close only picks a nearer camera.
void ShelfSheet(Sheet& s, int width, int height, bool close) {
    const ShelfWallParts wall = MakeShelfWall(6, 4);
    s.AddAll(wall.frame, {Lit(kCream), Lit(kMint)}, Place({0, 0, 0}));
    const DisplayHolderParts h = MakeDisplayHolder();
    // Slot 8 alone has its door swung, so open and shut doors appear in one picture.
    for (std::size_t i = 0; i < wall.slots.size(); ++i)
        Holder(s, h, Place(wall.slots[i]), i == 8 ? -110.0f : 0.0f, static_cast<int>(i));
    Floor(s, 4, 0.0f);
    if (close)
        Camera(s, {0.3f, 1.2f, -1.3f}, {0.0f, 1.05f, 0}, 40, width, height);
    else
        Camera(s, {0.0f, 1.3f, -3.4f}, {0.0f, 1.1f, 0}, 40, width, height);
}

void RoomSheet(Sheet& s, int width, int height) {
    const RoomDef def;
    s.AddAll(MakeRoomShell(def), {Lit(Color::FromBytes(240, 200, 170)), Lit(Color::FromBytes(250, 220, 228)),
                                  Lit(Color::FromBytes(255, 250, 244)), Lit(kCream)}, Mat4(1.0f));
    const GlassDoorParts door = MakeGlassDoor();
    // The door is modelled in its own units and scaled here. Offsets multiplied after d are
    // therefore in those units: the panes' 1.5 becomes 1.5 times metresPerUnit in the room.
    const Mat4 d = Place({0, 0, -def.size.z * 0.5f - 0.06f}, {0, 0, 0}, Vec3(door.metresPerUnit));
    s.AddAll(door.frame, {Lit(kCream)}, d);
    s.AddAll(door.leftPane, {Glass(), Lit(kGold, 0.4f)}, d * Place({door.closedX + 1.5f, 0, 0}));
    s.AddAll(door.rightPane, {Glass(), Lit(kGold, 0.4f)}, d * Place({-door.closedX - 1.5f, 0, 0}));
    const ShelfWallParts wall = MakeShelfWall(6, 4);
    s.AddAll(wall.frame, {Lit(kCream), Lit(kMint)}, Place({0, 0, def.size.z * 0.5f}));
    const DisplayHolderParts h = MakeDisplayHolder();
    // Slot places are relative to the shelf wall, so they need the same half-depth shift as its
    // frame above.
    for (std::size_t i = 0; i < wall.slots.size(); ++i)
        Holder(s, h, Place({0, 0, def.size.z * 0.5f}) * Place(wall.slots[i]), 0.0f, static_cast<int>(i));
    s.AddAll(MakeCounter(), {Lit(kMint), Lit(kWood), Lit(kCream)}, Place({-1.5f, 0, 0.3f}, {0, 180, 0}));
    s.AddAll(MakeWorkTable(), {Lit(kWood), Lit(kCream), Lit(kMint)}, Place({1.8f, 0, 1.6f}));
    const DrawerChestParts chest = MakeDrawerChest();
    s.AddAll(chest.chest, {Lit(kLilac), Lit(kWood)}, Place({3.2f, 0, 0.5f}, {0, -90, 0}));
    for (const Vec3& place : chest.drawerPlaces)
        s.AddAll(chest.drawer, {Lit(kWood), Lit(kLilac), Lit(kGold, 0.5f), Lit(kPink)}, Place({3.2f, 0, 0.5f}, {0, -90, 0}) * Place(place));
    Camera(s, {0.5f, 1.7f, -3.2f}, {0.0f, 1.1f, 2.0f}, 60, width, height);
}
void TurntableSheet(Sheet& s, int width, int height, bool stones) {
    // Columns: the kinds; rows: the same piece turned and tilted.
    const float yaw[4] = {0, 45, 90, 150};
    // Paired with yaw by row: the first three rows share a tilt and differ in yaw, and the last
    // tips the other way.
    const float tilt[4] = {-30, -30, -30, 60};
    for (int i = 0; i < kGemKindCount; ++i) {
        const StoneSet set = MakeStoneSet(kAllGemKinds[i], 3, 0.2f);
        for (int r = 0; r < 4; ++r) {
            // Centres ten columns on x = 0, from -1.35 to 1.35. Rows go down from 1.15 to 0.25,
            // whose middle, 0.7, is the height of the camera and its target.
            const Vec3 at((static_cast<float>(i) - 4.5f) * 0.3f, 1.15f - 0.3f * r, 0.0f);
            const Mat4 m = Place(at, {tilt[r], yaw[r], 0});
            if (stones) {
                // Even rows show the stone and odd rows the ideal cut, so neighbouring rows differ
                // in pose as well as in shape.
                s.Add(r % 2 == 0 ? set.stone : set.ideal,
                      r % 2 == 0 ? Lit(Color::FromBytes(205, 195, 190), 0.2f) : Gem(kGemColours[i]), m);
            } else {
                s.Add(MakeGem(kAllGemKinds[i], 0.2f), Gem(kGemColours[i]), m);
            }
        }
    }
    // This sheet has no floor for shadows to fall on.
    s.view.drawShadows = false;
    Camera(s, {0, 0.7f, -3.6f}, {0, 0.7f, 0}, 40, width, height);
}

void GuidesSheet(Sheet& s, int width, int height) {
    auto glassStone = Material::Create(ShaderKind::Transparent, Color(0.85f, 0.8f, 0.78f, 0.35f));
    auto bar = Material::Create(ShaderKind::Unlit, Color::FromBytes(255, 90, 150));
    for (int i = 0; i < 5; ++i) {
        // Picks a spread of kinds, 0, 3, 4, 7 and 8, so the table must hold at least nine.
        const StoneSet set = MakeStoneSet(kAllGemKinds[i * 2 + (i % 2)], 4, 0.2f);
        const Mat4 m = Place({(static_cast<float>(i) - 2.0f) * 0.36f, 0.2f, 0}, {-25, 35, 0});
        s.Add(set.ideal, Gem(kGemColours[i]), m);
        // Shares m with the ideal, so the cut gem is seen in place through the see-through stone.
        s.Add(set.stone, glassStone, m);
        for (GuidePair pair : {GuidePair::Height, GuidePair::Width, GuidePair::Depth}) {
            const GuideMesh g = MakeGuideMesh(set, pair, 0.003f);
            // The guide's own rotation applies first and the stone's pose after it, so the bars
            // stay lined up with the tilted stone.
            s.Add(g.mesh, bar, m * glm::mat4_cast(g.rotation));
        }
    }
    Floor(s, 3, 0.0f);
    Camera(s, {0, 0.75f, -1.5f}, {0, 0.15f, 0}, 40, width, height);
}
}  // namespace

// Returns false for an unknown name. The frame then already has its size and light but has gained
// no view, so the caller should not render it.
bool BuildSheet(const std::string& sheet, int width, int height, plat::RenderFrame& frame) {
    SetUp(frame, width, height);
    Sheet s{frame, {}};
    if (sheet == "gems")
        GemsSheet(s, width, height);
    else if (sheet == "stones")
        StonesSheet(s, width, height);
    else if (sheet == "turntable")
        TurntableSheet(s, width, height, false);
    else if (sheet == "turntable_stones")
        TurntableSheet(s, width, height, true);
    else if (sheet == "guides")
        GuidesSheet(s, width, height);
    else if (sheet == "pieces")
        PiecesSheet(s, width, height);
    else if (sheet == "shelf")
        ShelfSheet(s, width, height, false);
    else if (sheet == "shelf_close")
        ShelfSheet(s, width, height, true);
    else if (sheet == "room")
        RoomSheet(s, width, height);
    else
        return false;
    // The view is moved, not copied, so s must not be used after this.
    frame.views.push_back(std::move(s.view));
    return true;
}

}  // namespace art::preview
