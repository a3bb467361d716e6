#pragma once
// The workshop's props as meshes in metres (Y up, fronts facing -Z toward the shop floor
// unless stated). Moving parts come as separate meshes modelled around their pivot, with the
// pivot's place in the parent's space, so the scene can parent and animate them directly.
// Sub-mesh numbers name material slots; each maker lists its slots.
#include <vector>

#include "platform/math/math.h"
#include "platform/mesh/mesh.h"

namespace art {

// ---- Room --------------------------------------------------------------------------------

struct RoomDef {
    plat::Vec3 size{8.0f, 3.2f, 7.0f};  // inner width (x), height (y), depth (z)
    float doorWidth = 2.0f;             // opening in the front wall (z = -depth/2)
    float doorHeight = 2.4f;
    float doorCentreX = 0.0f;
};
// The shell seen from inside (triangles face into the room): floor at y = 0 centred on the
// origin, ceiling at y = height, back wall at z = +depth/2, the front wall with the door
// opening. Slots: 0 floor, 1 walls, 2 ceiling, 3 trim (skirting, door frame, cornice).
// uv in metres (floor: x, z; walls: along the wall, height).
plat::Mesh MakeRoomShell(const RoomDef& def = {});

// The sliding glass door, in door units: panes are 7.1 units wide and sit at local x +3.55
// (left pane) and -3.55 (right pane) when closed, +6.5 and -6.5 when open. Give the door's
// root object a scale of `metresPerUnit` (default: a 2 m wide, 2.4 m high door).
struct GlassDoorParts {
    plat::Mesh frame;      // slots: 0 frame; origin at the bottom centre of the opening
    plat::Mesh leftPane;   // slots: 0 glass, 1 pane rim; origin at the pane's centre bottom
    plat::Mesh rightPane;
    float closedX = 3.55f;
    float openX = 6.5f;
    float metresPerUnit = 2.0f / 14.2f;
};
GlassDoorParts MakeGlassDoor(float heightMetres = 2.4f);

// ---- Furniture -----------------------------------------------------------------------------

// The shop counter, origin at its bottom centre, top at `size.y`.
// Slots: 0 body, 1 top, 2 plinth and trims.
plat::Mesh MakeCounter(const plat::Vec3& size = {2.4f, 1.0f, 0.6f});

// The work table: a top at `size.y` on four rounded legs, with a cutting mat.
// Slots: 0 top, 1 legs and rails, 2 mat.
plat::Mesh MakeWorkTable(const plat::Vec3& size = {1.4f, 0.8f, 0.8f});

// One display holder: a small glass-fronted box with a hinged door. Origin at the bottom
// centre, front at z = -depth/2. The door mesh is modelled in its hinge frame: the hinge is
// the door's vertical axis at `doorHinge` (the box's front right edge) and the door spans
// -X from it, so turning it to (0, -110, 0) swings it open toward the viewer.
struct DisplayHolderParts {
    plat::Mesh body;          // slots: 0 case, 1 glass walls, 2 cushion
    plat::Mesh door;          // slots: 0 door rim, 1 glass
    plat::Vec3 doorHinge{0};  // in body space
    plat::Vec3 diamondPos{0}; // where the stone's centre sits, body space
    plat::Vec3 size{0};
};
DisplayHolderParts MakeDisplayHolder(const plat::Vec3& size = {0.32f, 0.34f, 0.3f});

// The back wall of shelves: boards holding `columns` x `rows` holder places. Origin at the
// bottom centre of the back; the shelves face -Z. `slots` are the holder origins (bottom
// centre) in the wall's space, row by row from the bottom, left (-X) to right.
struct ShelfWallParts {
    plat::Mesh frame;  // slots: 0 frame and boards, 1 back panel
    std::vector<plat::Vec3> slots;
    plat::Vec3 slotSize{0};
};
ShelfWallParts MakeShelfWall(int columns = 6, int rows = 4,
                             const plat::Vec3& holderSize = {0.32f, 0.34f, 0.3f});

// A chest of drawers facing +Z: each drawer slides along local +Z, from its closed place
// (z = 0 in a parent placed at `drawerPlaces[i]`) to z = `openZ`.
struct DrawerChestParts {
    plat::Mesh chest;   // slots: 0 body, 1 top
    plat::Mesh drawer;  // slots: 0 drawer box, 1 front, 2 knob, 3 velvet lining
    std::vector<plat::Vec3> drawerPlaces;
    float openZ = 0.347f;
};
DrawerChestParts MakeDrawerChest(int drawers = 3, const plat::Vec3& size = {0.9f, 0.9f, 0.5f});

// A small box whose lid turns about its back hinge (local X axis); front at -Z.
struct LidBoxParts {
    plat::Mesh base;         // slots: 0 shell, 1 velvet
    plat::Mesh lid;          // slots: 0 shell, 1 velvet; modelled in its hinge frame
    plat::Vec3 lidHinge{0};  // base space
    plat::Vec3 openAngle{100.0f, 0.0f, 0.0f};  // the lid's open local rotation, degrees
    plat::Vec3 contentPos{0};                   // where a jewellery piece rests
};
LidBoxParts MakeJewelleryBox(const plat::Vec3& size = {0.2f, 0.12f, 0.2f});

// The gift box: a base and a loose lid with a bow. Origin at the bottom centre.
struct GiftBoxParts {
    plat::Mesh base;               // slots: 0 paper, 1 ribbon
    plat::Mesh lid;                // slots: 0 paper, 1 ribbon; origin at the lid's bottom centre
    plat::Vec3 lidClosedPos{0};    // base space
    plat::Vec3 contentPos{0};
};
GiftBoxParts MakeGiftBox(const plat::Vec3& size = {0.3f, 0.22f, 0.3f});

// ---- Tools --------------------------------------------------------------------------------

// The laser device: a body with an arm turning at `armPivot` (about its local X) and a
// nozzle at the arm's tip. At rest the nozzle points down (-Y); the beam leaves at
// `beamOrigin` (nozzle space) along `beamDirection`.
struct LaserDeviceParts {
    plat::Mesh body;    // slots: 0 casing, 1 metal, 2 glow
    plat::Mesh arm;     // slots: 0 casing, 1 metal; origin at the pivot
    plat::Mesh nozzle;  // slots: 0 metal, 1 glow; origin where it joins the arm
    plat::Vec3 armPivot{0};    // body space
    plat::Vec3 nozzlePivot{0}; // arm space
    plat::Vec3 beamOrigin{0};  // nozzle space
    plat::Vec3 beamDirection{0.0f, -1.0f, 0.0f};
};
LaserDeviceParts MakeLaserDevice();

// The polishing tool: a handle with a motor and a soft head spinning about its local Y.
struct PolisherParts {
    plat::Mesh body;  // slots: 0 casing, 1 grip, 2 metal
    plat::Mesh head;  // slots: 0 felt, 1 metal hub; origin on the spin axis
    plat::Vec3 headPivot{0};  // body space
    plat::Vec3 spinAxis{0.0f, -1.0f, 0.0f};  // head space: the felt faces this way
};
PolisherParts MakePolisher();

}  // namespace art
