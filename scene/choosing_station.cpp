/*
 * Lays out the place where a stone is picked: a shelf wall full of holders, a work table, a chest
 * of drawers, a set of camera views and the level step that uses them. BuildChoosingStation poses
 * the wall, fills it through BuildHolder, and later reads the finished holders' world positions
 * for a camera view and the step, so that order matters. The slot number ties things together: it
 * selects the stone kind and the lock, and is also the holder's index in the result. Meshes are
 * cached in function statics and shared between holders. The camera must exist, while the light
 * may be null.
 */
#include "scene/choosing_station.h"

#include <array>
#include <map>
#include <memory>

#include "art/meshes/gems.h"
#include "scene/stone_look.h"
#include "art/meshes/mesh_builder.h"
#include "art/meshes/stones.h"
#include "art/meshes/workshop.h"
#include "core/GameTags.h"
#include "platform/mesh/slicing/slice_target.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "scene/scene_kit.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;
using MeshPtr = std::shared_ptr<const plat::Mesh>;

// Shelf layout: 8 columns x 3 rows on the front wall, facing the room (+Z).
constexpr int kColumns = 8, kRows = 3;
constexpr float kWallZ = -3.72f;
constexpr int kFirstLevelSlot = 12;  // middle row, middle: holds kind 6
// Sizes the wall's places and the holders alike, and also sets the height of the table point, so a
// change here moves all three together.
constexpr Vec3 kHolderSize{0.32f, 0.34f, 0.3f};
constexpr float kStoneSize = 0.15f;

// The content's diamond kinds (order pictures) as gem shapes.
art::GemKind KindOf(int diamondID) {
    static constexpr std::array<art::GemKind, 8> kinds = {
        art::GemKind::RoundBrilliant, art::GemKind::Oval,  art::GemKind::Princess,
        art::GemKind::Emerald,        art::GemKind::Pear,  art::GemKind::Heart,
        art::GemKind::Marquise,       art::GemKind::Cushion};
    // Wraps any id into 0 to 7. C++ keeps the sign in a remainder, so 8 is added before the second
    // one: -1 becomes 7, a Cushion, and 9 becomes 1, an Oval.
    return kinds[size_t(((diamondID % 8) + 8) % 8)];
}

// The level has a meaning only for lockedLevel; it stays -1 for open places and coin locks.
struct Lock {
    DiamondLockState state = DiamondLockState::none;
    int level = -1;
};
// Which places are locked: three pairs open at levels 2, 4 and 6; three stay locked for coins.
Lock LockOf(int slot) {
    switch (slot) {
        case 6: case 19: return {DiamondLockState::lockedLevel, 2};
        case 9: case 16: return {DiamondLockState::lockedLevel, 4};
        case 4: case 21: return {DiamondLockState::lockedLevel, 6};
        case 2: case 13: case 23: return {DiamondLockState::lockedCoins, -1};
        default: return {};
    }
}

// Since 5 and 8 share no factor, eight neighbouring slots get eight different kinds: slots 0, 1
// and 2 give 1, 6 and 3. The first-level slot breaks the pattern, as the formula would give it 5.
// The middle row therefore holds kind 6 twice, in slots 9 and 12, and has no kind 5.
int KindAt(int slot) { return slot == kFirstLevelSlot ? 6 : (slot * 5 + 1) % 8; }

// Meshes shared by every holder of a kind (read-only assets).
struct KindMeshes {
    MeshPtr stone, ideal, gem;
    std::array<MeshPtr, 3> guides;  // Width (seen from above), Height, Depth
    std::array<plat::Quat, 3> guideRotations;
};

// Builds a kind's meshes on first use and then returns the cached set. The reference stays valid
// while other kinds are added, because inserting into a std::map does not move its existing
// elements.
const KindMeshes& MeshesOf(int kind) {
    static std::map<int, KindMeshes> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    KindMeshes m;
    art::StoneSet set = art::MakeStoneSet(KindOf(kind), 1000 + uint64_t(kind), kStoneSize);
    m.stone = std::make_shared<plat::Mesh>(set.stone);
    m.ideal = std::make_shared<plat::Mesh>(set.ideal);
    // The gem is made at 0.62 of the stone's size, about 0.093 against 0.15, to fit inside it.
    m.gem = std::make_shared<plat::Mesh>(art::MakeGem(KindOf(kind), kStoneSize * 0.62f));
    const art::GuidePair pairs[3] = {art::GuidePair::Width, art::GuidePair::Height,
                                     art::GuidePair::Depth};
    // The order of the pairs is a contract with BuildHolder, whose names and holder fields use the
    // same index: 0 is the top guide, 1 the side guide and 2 the upper guide.
    for (int i = 0; i < 3; ++i) {
        art::GuideMesh g = art::MakeGuideMesh(set, pairs[i], 0.004f);
        m.guides[size_t(i)] = std::make_shared<plat::Mesh>(std::move(g.mesh));
        m.guideRotations[size_t(i)] = g.rotation;
    }
    return cache.emplace(kind, std::move(m)).first->second;
}

MeshPtr Shared(plat::Mesh mesh) { return std::make_shared<plat::Mesh>(std::move(mesh)); }

// Takes a world position and world angles, even though the object gets a parent, so callers need
// not account for where the station stands.
GameObject* Point(plat::Engine& e, GameObject* parent, const char* name, Vec3 position,
                  Vec3 euler) {
    GameObject* p = e.CreateObject(name, parent);
    p->transform().SetPosition(position);
    p->transform().SetEulerAngles(euler);
    return p;
}

// Replaces the renderer's materials with one per mesh slot, in the order the mesh defines them.
// Swapping two entries swaps the look of two parts, such as glass and body. The object must
// already have a MeshRenderer, since the result of the lookup is used directly.
plat::MeshRenderer* Slotted(GameObject* o, std::vector<plat::MaterialPtr> materials) {
    auto* r = o->GetComponent<plat::MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    return r;
}

// A padlock in front of a holder: gold body and shackle (or a coin for the coin locks).
GameObject* LockVisual(plat::Engine& e, GameObject* parent, bool coin, Vec3 at) {
    GameObject* lock = e.CreateObject(coin ? "CoinLock" : "LevelLock", parent);
    lock->transform().SetLocalPosition(at);
    if (coin) {
        // A glowing gold coin with a raised face, hung on a shackle: bought, not earned.
        static MeshPtr coinMesh = Shared(art::MakeRoundedCylinder(0.05f, 0.016f, 0.005f, 24));
        // The face is 0.004 thicker than the coin, so it stands out from the coin's flat side.
        static MeshPtr faceMesh = Shared(art::MakeRoundedCylinder(0.034f, 0.02f, 0.004f, 24));
        static MeshPtr shackle = Shared(art::MakeRing(0.022f, 0.005f, 16, 6));
        static plat::MaterialPtr shine = [] {
            auto m = plat::Material::Create(plat::ShaderKind::Lit, Color(1.0f, 0.80f, 0.30f, 1));
            m->SetEmissionColor(Color(0.45f, 0.30f, 0.05f, 1));
            m->SetSpecular(0.8f);
            return m;
        }();
        GameObject* c = MeshObject(e, lock, "Coin", coinMesh, palette::gold);
        // The quarter turn stands the coin up so that its flat side faces the front. The face is
        // its child and turns with it.
        c->transform().SetLocalEulerAngles({90, 0, 0});
        c->GetComponent<plat::MeshRenderer>()->SetSharedMaterial(shine);
        GameObject* face = MeshObject(e, c, "Face", faceMesh, Color(0.92f, 0.66f, 0.20f, 1));
        face->transform().SetLocalPosition({0, -0.002f, 0});
        face->GetComponent<plat::MeshRenderer>()->SetSharedMaterial(shine);
        GameObject* s = MeshObject(e, lock, "Shackle", shackle, Color(0.85f, 0.82f, 0.78f, 1),
                                   {0, 0.055f, 0});
        s->transform().SetLocalEulerAngles({90, 0, 0});
    } else {
        static MeshPtr body = Shared(art::MakeRoundedBox({0.07f, 0.06f, 0.03f}, 0.01f));
        static MeshPtr shackle = Shared(art::MakeRing(0.024f, 0.006f, 16, 6));
        MeshObject(e, lock, "Body", body, palette::gold);
        GameObject* s = MeshObject(e, lock, "Shackle", shackle, Color(0.85f, 0.82f, 0.78f, 1),
                                   {0, 0.035f, 0});
        s->transform().SetLocalEulerAngles({90, 0, 0});
    }
    return lock;
}

// Builds one complete holder at a place given in the parent's space, and fills the DiamondHolder's
// fields with the objects it makes. The guides, outlines and ideal shape start hidden or disabled.
DiamondHolder* BuildHolder(plat::Engine& e, GameObject* parent, int slot, Vec3 at,
                           const art::DisplayHolderParts& parts, GameObject* tutorialLocks) {
    // These statics take their meshes from the first call and ignore the parts of later calls, so
    // each call has to pass parts of the same shape.
    static MeshPtr bodyMesh = Shared(parts.body);
    static MeshPtr door = Shared(parts.door);
    const int kind = KindAt(slot);
    const KindMeshes& meshes = MeshesOf(kind);

    // The holder's own object sits at its middle (taps, the hint hand and the flight to the
    // table all use it); the case and everything in it hang below in "Case".
    GameObject* root = e.CreateObject("DiamondHolder_" + std::to_string(slot), parent);
    root->SetLayer(kHolderLayer);
    // Lifting the root by half the height and lowering the case by the same amount leaves the case
    // standing on its shelf place. With a height of 0.34 both shifts are 0.17, and the collider,
    // centred on the root, encloses the case.
    root->transform().SetLocalPosition(at + Vec3(0, parts.size.y * 0.5f, 0));
    auto* box = root->AddComponent<plat::BoxCollider>();
    box->SetSize(parts.size);
    GameObject* body = e.CreateObject("Case", root);
    body->transform().SetLocalPosition({0, -parts.size.y * 0.5f, 0});
    body->AddComponent<plat::MeshFilter>(bodyMesh);
    body->AddComponent<plat::MeshRenderer>();
    Slotted(body, {SharedMaterial(plat::ShaderKind::Lit, Color(0.97f, 0.93f, 0.90f, 1)),
                   SharedMaterial(plat::ShaderKind::Transparent, palette::glass),
                   SharedMaterial(plat::ShaderKind::Lit, Color(0.96f, 0.52f, 0.62f, 1))});
    auto* holder = root->AddComponent<DiamondHolder>();
    // Swatch ids start at 0, so -1 matches none of them: no colour is chosen yet.
    holder->colorId = -1;
    holder->diamondID = kind;
    // The first-level holder is open whatever LockOf says, so editing the lock table cannot block
    // the tutorial.
    const Lock lock = slot == kFirstLevelSlot ? Lock{} : LockOf(slot);
    // The ideal-shape tolerance is in world units; scaled to these small stones (0.125 of a
    // one-unit stone), or any cut at all would pass.
    holder->checkOriginalThreshold = 0.125f * kStoneSize;
    holder->diamondLockState = lock.state;
    holder->levelLockIndex = lock.level;

    // The door's origin lies on its hinge, so turning this object swings the door instead of
    // spinning it about its middle.
    GameObject* doorObject = MeshObject(e, body, "HolderDoor", door, Color::White(), parts.doorHinge);
    Slotted(doorObject, {SharedMaterial(plat::ShaderKind::Lit, palette::gold),
                         SharedMaterial(plat::ShaderKind::Transparent, palette::glass)});
    holder->HolderDoor = doorObject;

    GameObject* pos = e.CreateObject("DiamondPos", body);
    pos->transform().SetLocalPosition(parts.diamondPos);
    holder->diamondPos = pos;

    // The raw stone, cuttable and coloured by the chosen colour.
    GameObject* stone = MeshObject(e, pos, "Stone", meshes.stone,
                                   Color(0.86f, 0.86f, 0.90f, 1));
    stone->SetTag(GameTags::stone);
    stone->transform().SetLocalEulerAngles({0, 20, 0});
    holder->stone = stone;
    holder->cuttableMeshTarget = stone->AddComponent<plat::SliceTarget>();
    auto* outline = stone->AddComponent<plat::Outline>();
    outline->SetColor(Color(1.0f, 0.98f, 0.70f, 1));
    outline->SetWidth(4);
    outline->SetEnabled(false);
    holder->cuttableOuline = outline;

    // The finished diamond inside the stone, and its outline.
    GameObject* gem = MeshObject(e, stone, "Diamond", meshes.gem, Color(0.92f, 0.96f, 1.0f, 1),
                                 Vec3(0.0f), plat::ShaderKind::Gem);
    gem->SetTag(GameTags::diamond);
    holder->diamond = gem;
    GameObject* gemOutline = e.CreateObject("DiamondOutline", gem);
    auto* gemRing = gemOutline->AddComponent<plat::Outline>();
    gemRing->SetEnabled(false);
    holder->diamondOutline = gemRing;

    // The ideal shape, hidden through its parent until a good cut reveals it.
    GameObject* idealParent = e.CreateObject("IdealShape", stone);
    GameObject* ideal = MeshObject(e, idealParent, "OriginalDiamond", meshes.ideal,
                                   Color(0.86f, 0.86f, 0.90f, 1));
    ideal->SetTag(GameTags::stone);
    idealParent->SetActive(false);
    // The holder points at the shape itself, which is active already. Showing it means activating
    // its parent, as switching on the child alone changes nothing while the parent is off.
    holder->originalDiamond = ideal;

    // The three cut guides, each drawn for one viewing direction.
    const char* names[3] = {"TopGuid", "SideGuid", "UpperGuid"};
    // Pointers to the holder's fields let the loop fill three separate members by index, in step
    // with the names and with the guides from MeshesOf.
    plat::Ref<GameObject>* slots[3] = {&holder->topGuid, &holder->sideGuid, &holder->upperGuid};
    for (int i = 0; i < 3; ++i) {
        GameObject* g = MeshObject(e, stone, names[i], meshes.guides[size_t(i)],
                                   Color(0.45f, 0.95f, 0.80f, 1), Vec3(0.0f),
                                   plat::ShaderKind::Unlit);
        // Each guide mesh comes with its own rotation relative to the stone, and drawing it
        // without that would turn it out of line with the shape it marks.
        g->transform().SetLocalRotation(meshes.guideRotations[size_t(i)]);
        g->GetComponent<plat::MeshRenderer>()->SetCastShadows(false);
        g->SetActive(false);
        *slots[i] = g;
    }

    // Local -Z is the holder's front, because the wall is turned half round. At a size of 0.34 by
    // 0.3 the lock hangs at y 0.153 and z -0.18, which is 0.03 in front of the case.
    const Vec3 lockAt{0, parts.size.y * 0.45f, -parts.size.z * 0.5f - 0.03f};
    if (lock.state != DiamondLockState::none)
        holder->lockedObject = LockVisual(e, body, lock.state == DiamondLockState::lockedCoins, lockAt);
    // The first level shows a lock on every holder but its own.
    if (slot != kFirstLevelSlot && tutorialLocks && lock.state == DiamondLockState::none) {
        GameObject* l = LockVisual(e, tutorialLocks, false, Vec3(0.0f));
        // Tutorial locks live under a different, unturned parent so that they can be hidden
        // together. The pose is therefore copied in world space, and the lock does not follow if
        // the holder moves later. Holders with a lock of their own are left out to avoid two in
        // one spot: of 24 places, nine are locked and one is the first level's, leaving 14.
        l->transform().SetPosition(body->transform().TransformPoint(lockAt));
        l->transform().SetRotation(root->transform().rotation());
    }
    return holder;
}

// Adds one camera place to the rig, marked by a point object named after the view. The positions
// are in world space.
void AddView(CameraRig& rig, plat::Engine& e, GameObject* parent, CamView view, Vec3 position,
             Vec3 euler, GameObject* lightPose) {
    CameraShopLocation location;
    location.camView = view;
    location.camPos = Point(e, parent, CamViewName(view), position, euler);
    location.lightPos = lightPose;
    rig.cameraShopLocations.push_back(location);
}

}  // namespace

ChoosingStation BuildChoosingStation(plat::Engine& e, GameObject* root, GameObject* camera,
                                     GameObject* light, const ColorData& colors) {
    ChoosingStation out;
    DressStoneMaterials(colors);
    GameObject* station = e.CreateObject("ChoosingStation", root);

    // ---- the front wall and its shelves
    GameObject* shelfs = e.CreateObject("ShelfsParent", station);
    out.shelfsParent = shelfs;
    // The wall's front face ends up at z -3.87, which is 0.15 behind the shelf plane at -3.72, so
    // the two do not coincide. The floor box is centred at -0.05 with a height of 0.1, putting its
    // top at zero.
    BoxObject(e, shelfs, "FrontWall", {8.0f, 4.6f, 0.2f}, palette::wall, {0, 2.3f, kWallZ - 0.25f});
    BoxObject(e, shelfs, "FrontFloor", {8.0f, 0.1f, 1.2f}, palette::floorTile, {0, -0.05f, -3.6f});
    GameObject* wall = e.CreateObject("ShelfWall", shelfs);
    // The wall must have its final pose before any holder is built, because the tutorial locks
    // take world positions from the holders. The half turn makes the holders' local -Z face the
    // room.
    wall->transform().SetPosition({0, 0, kWallZ});
    wall->transform().SetEulerAngles({0, 180, 0});
    const art::ShelfWallParts wallParts = art::MakeShelfWall(kColumns, kRows, kHolderSize);
    GameObject* frame = MeshObject(e, wall, "Frame", Shared(wallParts.frame), Color::White());
    // The shelves are behind every holder: drawn after them.
    Slotted(frame, {BackdropMaterial(palette::wood), BackdropMaterial(palette::lilac)});
    GameObject* locks = e.CreateObject("LocksHolders", shelfs);
    const art::DisplayHolderParts holderParts = art::MakeDisplayHolder(kHolderSize);
    // Holders are added in slot order, so out.holders[kFirstLevelSlot] is the first-level holder.
    // The code below relies on this and on the wall having more than 12 places.
    for (size_t i = 0; i < wallParts.slots.size(); ++i)
        out.holders.push_back(
            BuildHolder(e, wall, int(i), wallParts.slots[i], holderParts, locks));
    locks->SetActive(false);
    GameObject* reference = e.CreateObject("ShelfsHolder", shelfs);
    reference->transform().SetPosition({0, 1.1f, kWallZ + 0.2f});

    // ---- the work table and the drawers beside it
    GameObject* table = e.CreateObject("WorkTable", station);
    table->transform().SetPosition({3.0f, 0, -1.6f});
    table->transform().SetEulerAngles({0, 90, 0});
    GameObject* tableMesh = MeshObject(e, table, "Table", Shared(art::MakeWorkTable()), Color::White());
    // Oiled wood round a leather mat: dark enough under the stone that its colour and its
    // facets stand out when seen from above.
    Slotted(tableMesh, {TableWoodMaterial(), TableFrameMaterial(), CuttingMatMaterial(0.77f, 0.48f)});
    out.workTable = table;
    // A holder's origin is at its middle, so the point lies half a holder above the table height
    // of 0.82, at 0.99. The quarter turn points the holder's front towards -X, where the table
    // cameras stand.
    out.tablePoint = Point(e, station, "DiamandTablePoint", {3.0f, 0.82f + kHolderSize.y * 0.5f, -1.6f},
                           {0, 90, 0});

    GameObject* chest = e.CreateObject("Drawers", station);
    chest->transform().SetPosition({3.62f, 0, -0.35f});
    chest->transform().SetEulerAngles({0, -90, 0});
    const art::DrawerChestParts chestParts = art::MakeDrawerChest(3);
    GameObject* chestMesh = MeshObject(e, chest, "Chest", Shared(chestParts.chest), Color::White());
    Slotted(chestMesh, {SharedMaterial(plat::ShaderKind::Lit, palette::wood),
                        SharedMaterial(plat::ShaderKind::Lit, palette::counterTop)});
    auto* drawers = chest->AddComponent<DrawerHolder>();
    MeshPtr drawerMesh = Shared(chestParts.drawer);
    const art::LidBoxParts boxParts = art::MakeJewelleryBox();
    MeshPtr boxBase = Shared(boxParts.base), boxLid = Shared(boxParts.lid);
    const Color boxColors[3] = {palette::lilac, palette::sky, Color(0.98f, 0.62f, 0.70f, 1)};
    for (size_t i = 0; i < chestParts.drawerPlaces.size(); ++i) {
        GameObject* place = e.CreateObject("DrawerPlace", chest);
        // The place carries the offset in the chest, so the drawer itself starts at local zero and
        // can slide relative to its closed position.
        place->transform().SetLocalPosition(chestParts.drawerPlaces[i]);
        GameObject* drawer = MeshObject(e, place, "Drawer", drawerMesh, Color::White());
        Slotted(drawer, {SharedMaterial(plat::ShaderKind::Lit, palette::woodDark),
                         SharedMaterial(plat::ShaderKind::Lit, palette::wood),
                         SharedMaterial(plat::ShaderKind::Lit, palette::gold),
                         SharedMaterial(plat::ShaderKind::Lit, Color(0.55f, 0.30f, 0.45f, 1))});
        // Each pass adds one drawer here and one opener below, so the same index in both lists
        // means the same drawer. Box colours repeat after three.
        drawers->drawers.push_back(drawer);
        GameObject* boxObject = MeshObject(e, drawer, "Box", boxBase, Color::White(), {0, 0.02f, -0.05f});
        const auto velvet = SharedMaterial(plat::ShaderKind::Lit, Color(0.96f, 0.90f, 0.92f, 1));
        Slotted(boxObject, {SharedMaterial(plat::ShaderKind::Lit, boxColors[i % 3]), velvet});
        GameObject* lid = MeshObject(e, boxObject, "BoxLid", boxLid, Color::White(), boxParts.lidHinge);
        Slotted(lid, {SharedMaterial(plat::ShaderKind::Lit, boxColors[i % 3]), velvet});
        drawers->boxOpeners.push_back(Openers{lid, boxParts.openAngle});
    }
    out.drawers = drawers;

    // ---- the camera rig: the camera under a pivot whose local z runs along the shelves
    GameObject* pivot = e.CreateObject("CameraPivot", camera->parent());
    // The pivot is turned before the camera is put under it; turning it afterwards would swing the
    // camera along. Its local z then points along world -X. Passing true keeps the camera's world
    // pose through the change of parent.
    pivot->transform().SetEulerAngles({0, -90, 0});
    camera->transform().SetParent(pivot, true);
    GameObject* rigObject = e.CreateObject("CameraRig", station);
    auto* rig = rigObject->AddComponent<CameraRig>();
    rig->mainCam = camera->GetComponent<plat::Camera>();
    rig->mainLight = light;
    GameObject* views = e.CreateObject("CameraViews", station);
    // Every view shares this one light pose, so changing views does not move the light. Without a
    // light, the pose falls back to the origin and fixed angles.
    GameObject* lightPose = Point(e, views, "LightPose",
                                  light ? light->transform().position() : Vec3(0.0f),
                                  light ? light->transform().eulerAngles() : Vec3(50, -30, 0));
    // Read after the holders are in place. Its x centres the tutorial view on the first-level
    // holder, wherever that slot falls on the wall.
    const Vec3 first = out.holders[kFirstLevelSlot]->transform().position();
    // The start and end views both record the camera's present pose, so the rig can return to
    // where it began. Moving the camera between here and the last view would make them differ.
    AddView(*rig, e, views, CamView::startPos, camera->transform().position(),
            camera->transform().eulerAngles(), lightPose);
    // The two picking views are identical: a yaw of 180 looks along -Z at the shelves from about
    // 2.8 away.
    AddView(*rig, e, views, CamView::pickingFlower1, {0.0f, 1.3f, -0.9f}, {3, 180, 0}, lightPose);
    AddView(*rig, e, views, CamView::pickingFlower2, {0.0f, 1.3f, -0.9f}, {3, 180, 0}, lightPose);
    AddView(*rig, e, views, CamView::pickFlowerTutorial, {first.x, 1.2f, -1.3f}, {4, 180, 0},
            lightPose);
    // The table views look along +X at the table point at x 3. The third has the steepest pitch,
    // 48 degrees, for a view from further above.
    AddView(*rig, e, views, CamView::tablePos1, {2.05f, 1.42f, -1.6f}, {30, 90, 0}, lightPose);
    AddView(*rig, e, views, CamView::tablePos2, {2.4f, 1.2f, -1.6f}, {28, 90, 0}, lightPose);
    AddView(*rig, e, views, CamView::tablePos3, {2.45f, 1.45f, -1.6f}, {48, 90, 0}, lightPose);
    AddView(*rig, e, views, CamView::endPos, camera->transform().position(),
            camera->transform().eulerAngles(), lightPose);
    out.rig = rig;

    // ---- the step
    GameObject* stepObject = e.CreateObject("ChoosingDiamond", station);
    auto* step = stepObject->AddComponent<ChoosingDiamond_LevelStep>();
    step->shelfsHolder = reference;
    // The step takes a bit mask, whereas SetLayer on the holders takes the layer's index; both
    // come from kHolderLayer and have to stay in agreement.
    step->holderLayer = plat::LayerBit(kHolderLayer);
    step->diamandTablePoint = out.tablePoint;
    step->shelfsParent = shelfs;
    // This is the holder's root object with the collider, not the gem or the stone inside it.
    step->firstLevelDiamond = &out.holders[kFirstLevelSlot]->gameObject();
    step->locksHolders = locks;
    step->colorData = colors;
    step->gameStep = GameSteps::chossingDiamond;
    out.step = step;
    return out;
}

}  // namespace scene
