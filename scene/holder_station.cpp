#include "scene/holder_station.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "art/meshes/jewellery.h"
#include "art/meshes/mesh_builder.h"
#include "art/meshes/workshop.h"
#include "art/pictures/game_pictures.h"
#include "core/LevelManager.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "scene/scene_kit.h"
#include "steps/choosing/DrawerHolder.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;
using MeshPtr = std::shared_ptr<const plat::Mesh>;

// ---- layout (world metres): the cabinet stands against the left wall (inner face x = -3.9)
constexpr float kWallX = -3.9f;
constexpr float kCabinetStartZ = -3.35f;
constexpr int kChests = 4;
constexpr Vec3 kChestSize{0.95f, 0.84f, 0.48f};
constexpr float kBoxInDrawerZ = 0.07f;           // drawer-local z of the boxes' middles
constexpr std::array<float, 4> kBoxInDrawerX = {-0.315f, -0.105f, 0.105f, 0.315f};
constexpr Vec3 kBoxSize{0.2f, 0.13f, 0.2f};
constexpr float kShelfStartZ = -0.85f, kShelfEndZ = 0.45f;
constexpr float kShelfDepth = 0.36f;
constexpr std::array<float, 4> kColumnZ = {-0.66f, -0.34f, -0.02f, 0.30f};
constexpr std::array<float, 3> kRowY = {1.635f, 1.255f, 0.845f};  // top row first
constexpr float kPieceX = -3.70f;
constexpr float kCameraMountZ = -1.40f;  // camera local z = world z - this
// Where the camera may stand while choosing a piece (the step's default range, in world z).
constexpr float kPieceViewMinZ = 0.88f + kCameraMountZ, kPieceViewMaxZ = 1.55f + kCameraMountZ;
constexpr float kStoneWidth = 0.08f;  // a diamond cut to its ideal shape, shown at 0.65, nearly fills its setting

// The metals of the order pictures, so that the piece mounted is the colour the order showed.
const Color kGold = art::ItemMetal("item_ring_solitaire");
const Color kSilver = art::ItemMetal("item_ring_halo");
const Color kRose = art::ItemMetal("item_watch_rose");
const Color kSteel = art::ItemMetal("item_watch_steel");

struct PieceDef {
    const char* name;
    art::JewelleryKind kind;
    int id;  // the shelf item number of the order (Requirements_Data.requestItems)
    ShelfItemType type;
    Attachmenttype attachmenttype;
    int column, row;
    float scale;
    Vec3 displayEuler;  // turn on the shelf, before the quarter turn that faces it to the room
    Color metal, accent;
};

// Two of most kinds, one fitted by a tap and one by dragging.
const std::array<PieceDef, 10> kPieces = {{
    {"EarringsDrop", art::JewelleryKind::Earring, 0, ShelfItemType::earings, Attachmenttype::attach, 0, 0, 1.3f, {0, 0, 0}, kGold, {0.98f, 0.96f, 0.92f, 1}},
    {"EarringsPearl", art::JewelleryKind::Earring, 0, ShelfItemType::earings, Attachmenttype::drag, 0, 1, 1.3f, {0, 0, 0}, kSilver, {0.92f, 0.86f, 0.96f, 1}},
    {"BellyRing", art::JewelleryKind::Ring, 1, ShelfItemType::bellyEarings, Attachmenttype::attach, 0, 2, 0.8f, {0, 0, 0}, kRose, kRose},
    {"NecklaceChain", art::JewelleryKind::Necklace, 2, ShelfItemType::neackles, Attachmenttype::drag, 1, 0, 0.72f, {0, 0, 0}, kGold, {0.96f, 0.52f, 0.62f, 1}},
    {"NecklacePendant", art::JewelleryKind::Necklace, 2, ShelfItemType::neackles, Attachmenttype::attach, 1, 1, 0.72f, {0, 0, 0}, kSilver, {0.55f, 0.72f, 0.96f, 1}},
    {"WatchSteel", art::JewelleryKind::Watch, 3, ShelfItemType::maleWatch, Attachmenttype::attach, 2, 0, 0.82f, {0, 0, 0}, kSteel, {0.20f, 0.24f, 0.32f, 1}},
    {"WatchRose", art::JewelleryKind::Watch, 4, ShelfItemType::femaleWatch, Attachmenttype::drag, 2, 1, 0.76f, {0, 0, 0}, kRose, {0.98f, 0.84f, 0.86f, 1}},
    {"BraceletTennis", art::JewelleryKind::Bracelet, 6, ShelfItemType::bracelet, Attachmenttype::attach, 2, 2, 1.0f, {-70, 0, 0}, kGold, kGold},
    {"RingSolitaire", art::JewelleryKind::Ring, 5, ShelfItemType::ring, Attachmenttype::attach, 3, 0, 1.0f, {0, 0, 0}, kGold, kGold},
    {"RingHalo", art::JewelleryKind::Ring, 5, ShelfItemType::ring, Attachmenttype::drag, 3, 1, 1.0f, {0, 0, 0}, kSilver, kSilver},
}};

MeshPtr Shared(plat::Mesh mesh) { return std::make_shared<plat::Mesh>(std::move(mesh)); }

GameObject* Point(plat::Engine& e, GameObject* parent, const char* name, Vec3 position,
                  Vec3 euler = Vec3(0.0f)) {
    GameObject* p = e.CreateObject(name, parent);
    p->transform().SetPosition(position);
    p->transform().SetEulerAngles(euler);
    return p;
}

plat::MaterialPtr Metal(Color c) {
    static std::vector<std::pair<Color, plat::MaterialPtr>> cache;
    for (auto& [colour, m] : cache)
        if (colour == c) return m;
    auto m = plat::Material::Create(plat::ShaderKind::Lit, c);
    m->SetSpecular(0.9f);
    m->SetEmissionColor(c * 0.12f);
    cache.emplace_back(c, m);
    return m;
}

plat::ParticleSystem* Sparkles(plat::Engine& e, GameObject* parent) {
    GameObject* o = e.CreateObject("Sparkles", parent);
    o->transform().SetLocalEulerAngles({-90, 0, 0});  // the cone opens upward
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {0.3f, 0.8f};
    ps->main.startSize = {0.012f, 0.03f};
    ps->main.gravityModifier = 0.05f;
    ps->main.startColor = {Color(1.0f, 0.92f, 0.55f, 1), Color(1, 1, 1, 1)};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {plat::ParticleBurst{0, 40, 60, 1, 0.01f}};
    ps->shape.type = plat::ParticleShapeType::Cone;
    ps->shape.angle = 55;
    ps->shape.radius = 0.08f;
    return ps;
}

// One piece on the shelf: its mesh and outline on its own object, a collider around it on the
// piece layer, one attach position per setting, the drop markers (hidden) and its sparkles.
AttachmentHolder* BuildPiece(plat::Engine& e, GameObject* shelf, const PieceDef& def) {
    const art::JewelleryPiece art = art::MakeJewellery(def.kind);
    GameObject* root = e.CreateObject(def.name, shelf);
    root->SetLayer(kAttachmentLayer);
    MeshPtr mesh = Shared(art.mesh);
    root->AddComponent<plat::MeshFilter>(mesh);
    auto* renderer = root->AddComponent<plat::MeshRenderer>();
    renderer->SetSharedMaterials({Metal(def.metal), SharedMaterial(plat::ShaderKind::Lit, def.accent)});
    auto* outline = root->AddComponent<plat::Outline>();
    outline->SetColor(Color(1.0f, 0.86f, 0.30f, 1));
    outline->SetWidth(7);
    outline->SetEnabled(false);
    auto* box = root->AddComponent<plat::BoxCollider>();
    box->SetCenter(mesh->bounds.center);
    box->SetSize(mesh->bounds.size() + Vec3(0.02f));

    // Standing on its board, facing the room (+X).
    const plat::Quat turn = plat::Euler(0, -90, 0) * plat::Euler(def.displayEuler);
    root->transform().SetRotation(turn);
    root->transform().SetLocalScale(Vec3(def.scale));
    float lowest = 1e9f;
    for (const Vec3& p : mesh->positions) lowest = std::min(lowest, (turn * (p * def.scale)).y);
    root->transform().SetPosition({kPieceX, kRowY[size_t(def.row)] - lowest + 0.004f,
                                   kColumnZ[size_t(def.column)]});

    auto* holder = root->AddComponent<AttachmentHolder>();
    holder->attachmenttype = def.attachmenttype;
    holder->id = def.id;
    holder->outline = outline;
    GameObject* positions = e.CreateObject("AttachPositions", root);
    GameObject* markers = e.CreateObject("AttachmentsHolder", root);
    static MeshPtr markerMesh = Shared(art::MakeBall(1.0f, 12, 8));
    float gemSize = 0.0f;
    for (const art::AttachPoint& ap : art.attachPoints) {
        GameObject* at = e.CreateObject("AttachPosition_" + ap.name, positions);
        at->transform().SetLocalPosition(ap.position);
        at->transform().SetLocalRotation(plat::FromToRotation(plat::kUp, ap.up));
        holder->attachPositions.push_back(at);
        gemSize = std::max(gemSize, ap.gemSize);
        // A soft glowing dot where a dragged diamond may be dropped; its collider is larger
        // than it looks, so that a fingertip finds it.
        GameObject* marker = MeshObject(e, markers, "Marker_" + ap.name, markerMesh,
                                        Color(0.55f, 1.0f, 0.85f, 0.55f), ap.position,
                                        plat::ShaderKind::Transparent);
        const float look = ap.gemSize * 0.45f;
        marker->transform().SetLocalScale(Vec3(look));
        marker->SetLayer(kDragLayer);
        // At least 3 cm across the world, whatever the setting's size.
        const float reach = std::max(ap.gemSize * 0.7f, 0.03f / def.scale);
        marker->AddComponent<plat::SphereCollider>()->SetRadius(reach / look);
        marker->GetComponent<plat::MeshRenderer>()->SetCastShadows(false);
    }
    markers->SetActive(false);
    holder->attachmentsHolder = markers;
    // The diamond takes the size of the piece's largest setting.
    holder->targetScale = Vec3(gemSize * def.scale / kStoneWidth);
    holder->particles = Sparkles(e, root);
    // In its box it lies tipped back, its face up to the viewer. A ring's stone sits on its top
    // instead, and lying back its band was seen edge-on as a flat bar: a ring stands nearly
    // upright in the box's slot, leaning a little towards the viewer, so that the band reads as
    // a ring and the stone's face still shows.
    const bool stoneOnTop = !art.attachPoints.empty() && art.attachPoints.front().up.y > 0.7f;
    holder->boxAttachRotation = {stoneOnTop ? -20.0f : -62.0f, 0, 0};
    holder->boxAttachOffset = {0, 0.03f, 0};
    return holder;
}

// A jewellery box in a drawer, its lid hinged at the back (toward the wall); the base and lid
// shells show the box colour.
BoxContainerHolder* BuildBox(plat::Engine& e, GameObject* drawer, Vec3 at, int colorId,
                             const ColorData& colors, DrawerHolder& drawers, int number) {
    static const art::LidBoxParts parts = art::MakeJewelleryBox(kBoxSize);
    static MeshPtr base = Shared(parts.base), lid = Shared(parts.lid);
    const plat::MaterialPtr velvet = SharedMaterial(plat::ShaderKind::Lit, Color(0.97f, 0.90f, 0.93f, 1));
    const plat::MaterialPtr paint =
        colorId >= 0 && size_t(colorId) < colors.containersMaterials.size() && colors.containersMaterials[size_t(colorId)]
            ? colors.containersMaterials[size_t(colorId)]
            : SharedMaterial(plat::ShaderKind::Lit, palette::lilac);

    // The box's own object carries the collider and is what turns and jumps; its shell is
    // turned half round inside it, so the lid's hinge is at the back of the box whether it
    // stands in a drawer (toward the wall) or on the table (away from the camera).
    GameObject* root = e.CreateObject("GiftBox_" + std::to_string(number), drawer);
    root->SetLayer(kBoxLayer);
    root->transform().SetLocalPosition(at);
    auto* collider = root->AddComponent<plat::BoxCollider>();
    collider->SetCenter({0, kBoxSize.y * 0.5f, 0});
    collider->SetSize(kBoxSize + Vec3(0.01f));
    GameObject* shell = MeshObject(e, root, "Shell", base, Color::White());
    shell->transform().SetLocalEulerAngles({0, 180, 0});
    auto* baseRenderer = shell->GetComponent<plat::MeshRenderer>();
    baseRenderer->SetSharedMaterials({paint, velvet});
    auto* outline = shell->AddComponent<plat::Outline>();
    outline->SetColor(Color(1.0f, 0.86f, 0.30f, 1));
    outline->SetWidth(7);
    outline->SetEnabled(false);
    GameObject* lidObject = MeshObject(e, shell, "Lid", lid, Color::White(), parts.lidHinge);
    auto* lidRenderer = lidObject->GetComponent<plat::MeshRenderer>();
    lidRenderer->SetSharedMaterials({paint, velvet});
    drawers.boxOpeners.push_back(Openers{lidObject, parts.openAngle});

    auto* box = root->AddComponent<BoxContainerHolder>();
    GameObject* point = e.CreateObject("AttachPoint", shell);
    point->transform().SetLocalPosition(parts.contentPos);
    box->attachPoint = point;
    box->outline = outline;
    box->colorId = colorId;
    box->rendererItems = {{baseRenderer, 0}, {lidRenderer, 0}};
    return box;
}

// A wrapped present for the shelf top (not a box the step uses).
void Present(plat::Engine& e, GameObject* parent, Vec3 at, Vec3 size, Color paper, Color ribbon,
             float yaw) {
    const art::GiftBoxParts parts = art::MakeGiftBox(size);
    GameObject* o = MeshObject(e, parent, "Present", Shared(parts.base), Color::White(), at);
    o->transform().SetEulerAngles({0, yaw, 0});
    o->GetComponent<plat::MeshRenderer>()->SetSharedMaterials(
        {SharedMaterial(plat::ShaderKind::Lit, paper), SharedMaterial(plat::ShaderKind::Lit, ribbon)});
    GameObject* lid = MeshObject(e, o, "PresentLid", Shared(parts.lid), Color::White(), parts.lidClosedPos);
    lid->GetComponent<plat::MeshRenderer>()->SetSharedMaterials(
        {SharedMaterial(plat::ShaderKind::Lit, paper), SharedMaterial(plat::ShaderKind::Lit, ribbon)});
}

GameObject* BuildShelves(plat::Engine& e, GameObject* cabinet) {
    GameObject* shelf = e.CreateObject("PieceShelves", cabinet);
    const float length = kShelfEndZ - kShelfStartZ, midZ = (kShelfStartZ + kShelfEndZ) * 0.5f;
    const float midX = kWallX + kShelfDepth * 0.5f, top = 2.03f, bottom = kChestSize.y;
    GameObject* back = BoxObject(e, shelf, "ShelfBack", {0.02f, top - bottom, length}, Color::White(),
                                 {kWallX + 0.012f, (top + bottom) * 0.5f, midZ});
    // A pale velvet back that stays light in the shelf's shade.
    static plat::MaterialPtr velvet = [] {
        auto m = plat::Material::Create(plat::ShaderKind::Lit, Color(0.98f, 0.88f, 0.92f, 1));
        m->SetEmissionColor(Color(0.30f, 0.24f, 0.27f, 1));
        return m;
    }();
    back->GetComponent<plat::MeshRenderer>()->SetSharedMaterial(velvet);
    for (float z : {kShelfStartZ + 0.02f, kShelfEndZ - 0.02f})
        BoxObject(e, shelf, "ShelfSide", {kShelfDepth, top - bottom, 0.04f}, palette::wood,
                  {midX, (top + bottom) * 0.5f, z});
    for (float y : {kRowY[1] - 0.015f, kRowY[0] - 0.015f})
        BoxObject(e, shelf, "ShelfBoard", {kShelfDepth, 0.03f, length - 0.06f}, palette::wood,
                  {midX, y, midZ});
    BoxObject(e, shelf, "ShelfCrown", {kShelfDepth + 0.05f, 0.06f, length + 0.06f}, palette::woodDark,
              {midX + 0.02f, top, midZ});
    // Little velvet pads under the pieces.
    for (float z : kColumnZ)
        for (float y : kRowY)
            BoxObject(e, shelf, "Pad", {0.2f, 0.008f, 0.24f}, Color(0.96f, 0.82f, 0.88f, 1),
                      {kPieceX + 0.02f, y + 0.004f, z});
    return shelf;
}

void BuildDecor(plat::Engine& e, GameObject* cabinet) {
    GameObject* decor = e.CreateObject("CabinetDecor", cabinet);
    // A tall mirror in a gold frame over the first two chests.
    const float mirrorZ = kCabinetStartZ + kChestSize.x, y = 1.5f;
    BoxObject(e, decor, "MirrorFrame", {0.05f, 1.1f, 1.3f}, palette::gold, {kWallX + 0.03f, y, mirrorZ});
    BoxObject(e, decor, "Mirror", {0.05f, 1.0f, 1.2f}, Color(0.84f, 0.93f, 0.98f, 1),
              {kWallX + 0.045f, y, mirrorZ}, plat::ShaderKind::Unlit);
    const float topY = kChestSize.y;
    Present(e, decor, {-3.62f, topY, -2.95f}, {0.26f, 0.2f, 0.26f}, palette::mint, palette::gold, 15);
    Present(e, decor, {-3.66f, topY, -2.6f}, {0.2f, 0.16f, 0.2f}, Color(0.98f, 0.64f, 0.72f, 1),
            Color(1, 1, 1, 1), -20);
    Present(e, decor, {-3.62f, topY, -1.2f}, {0.22f, 0.28f, 0.22f}, palette::sky, Color(0.96f, 0.52f, 0.62f, 1), 8);
    SphereObject(e, decor, "Plant", 0.16f, palette::mint, {-3.66f, topY + 0.3f, -1.75f}, 10, 7);
    BoxObject(e, decor, "PlantPot", {0.2f, 0.2f, 0.2f}, Color(0.95f, 0.72f, 0.66f, 1), {-3.66f, topY + 0.1f, -1.75f});
}

void AddView(CameraRig& rig, plat::Engine& e, GameObject* parent, CamView view, Vec3 position,
             Vec3 euler) {
    CameraShopLocation location;
    location.camView = view;
    location.camPos = Point(e, parent, CamViewName(view), position, euler);
    // The light stays as the other views leave it.
    if (!rig.cameraShopLocations.empty()) location.lightPos = rig.cameraShopLocations.front().lightPos;
    rig.cameraShopLocations.push_back(location);
}

}  // namespace

HolderStation BuildHolderStation(plat::Engine& e, GameObject* root, const ChoosingStation& station,
                                 GameObject* light, const ColorData& colors) {
    HolderStation out;
    GameObject* corner = e.CreateObject("HolderStation", root);
    GameObject* cabinet = e.CreateObject("HolderCabinet", corner);

    // ---- the drawer chests, each with one drawer of four boxes at its top
    const art::DrawerChestParts chestParts = art::MakeDrawerChest(3, kChestSize);
    MeshPtr chestMesh = Shared(chestParts.chest), drawerMesh = Shared(chestParts.drawer);
    auto* drawers = cabinet->AddComponent<DrawerHolder>();
    std::vector<std::pair<float, BoxContainerHolder*>> boxesByZ;
    int boxNumber = 0;
    for (int i = 0; i < kChests; ++i) {
        const float z = kCabinetStartZ + kChestSize.x * (float(i) + 0.5f);
        GameObject* chest = MeshObject(e, cabinet, "DrawerChest", chestMesh, Color::White());
        chest->transform().SetPosition({kWallX + kChestSize.z * 0.5f, 0, z});
        chest->transform().SetEulerAngles({0, 90, 0});  // its front toward the room (+X)
        chest->GetComponent<plat::MeshRenderer>()->SetSharedMaterials(
            {SharedMaterial(plat::ShaderKind::Lit, palette::wood),
             SharedMaterial(plat::ShaderKind::Lit, palette::counterTop)});
        for (size_t k = 0; k < chestParts.drawerPlaces.size(); ++k) {
            GameObject* place = e.CreateObject("DrawerPlace", chest);
            place->transform().SetLocalPosition(chestParts.drawerPlaces[k]);
            GameObject* drawer = MeshObject(e, place, "Drawer", drawerMesh, Color::White());
            drawer->GetComponent<plat::MeshRenderer>()->SetSharedMaterials(
                {SharedMaterial(plat::ShaderKind::Lit, palette::woodDark),
                 SharedMaterial(plat::ShaderKind::Lit, Color(0.99f, 0.93f, 0.86f, 1)),
                 SharedMaterial(plat::ShaderKind::Lit, palette::gold),
                 SharedMaterial(plat::ShaderKind::Lit, Color(0.55f, 0.30f, 0.45f, 1))});
            if (k + 1 != chestParts.drawerPlaces.size()) continue;
            drawers->drawers.push_back(drawer);
            for (float x : kBoxInDrawerX) {
                const int colour = int((boxNumber * 3 + 1) % std::max<size_t>(1, colors.containersMaterials.size()));
                BoxContainerHolder* box = BuildBox(e, drawer, {x, 0.028f, kBoxInDrawerZ}, colour,
                                                   colors, *drawers, boxNumber++);
                boxesByZ.emplace_back(z - x, box);  // the chest's local x runs along world -z
                out.boxes.push_back(box);
            }
        }
    }
    out.drawers = drawers;
    GameObject* shelf = BuildShelves(e, cabinet);
    BuildDecor(e, cabinet);

    // ---- the pieces, each given the nearest box below its shelf that the box pan reaches
    std::sort(boxesByZ.begin(), boxesByZ.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const PieceDef*> order;
    for (const PieceDef& def : kPieces) order.push_back(&def);
    std::stable_sort(order.begin(), order.end(), [](const PieceDef* a, const PieceDef* b) {
        return kColumnZ[size_t(a->column)] > kColumnZ[size_t(b->column)];
    });
    const float boxReachMax = 1.628f + kCameraMountZ + 0.01f;
    size_t nextBox = 0;
    while (nextBox < boxesByZ.size() && boxesByZ[nextBox].first > boxReachMax) ++nextBox;
    for (const PieceDef* def : order) {
        AttachmentHolder* piece = BuildPiece(e, shelf, *def);
        if (nextBox < boxesByZ.size()) piece->boxContainerHolder = boxesByZ[nextBox++].second;
        out.pieces.push_back(piece);
    }

    // ---- the table, the camera and the views
    GameObject* points = e.CreateObject("HolderPoints", corner);
    GameObject* boxAttach = Point(e, points, "BoxAttachPoint", {3.0f, 0.82f, -1.12f});
    GameObject* wait = Point(e, points, "DiamondWaitPoint", {3.0f, 0.96f, -0.95f});
    GameObject* zoom = Point(e, points, "CamZoomPos", {3.0f, 1.98f, 0.11f}, {40, 180, 0});
    GameObject* drawerTrans = Point(e, points, "DrawerTrans", {-3.66f, 1.2f, -0.2f});
    GameObject* mount = Point(e, corner, "HolderCameraMount", {0, 0, kCameraMountZ});
    if (CameraRig* rig = station.rig) {
        GameObject* views = e.CreateObject("HolderViews", corner);
        AddView(*rig, e, views, CamView::pickshape2, {-1.85f, 1.64f, -0.2f}, {4, -90, 0});
        AddView(*rig, e, views, CamView::pickshape, {-2.1f, 1.85f, -0.6f}, {46, -90, 0});
        AddView(*rig, e, views, CamView::boxPos, {3.0f, 1.45f, -0.28f}, {22, 180, 0});
    }

    // ---- the step
    GameObject* stepObject = e.CreateObject("SelectingHolder", corner);
    auto* step = stepObject->AddComponent<SelectingHolder_LevelStep>();
    step->gameStep = GameSteps::selectingHolder;
    step->drawerTrans = drawerTrans;
    step->drawerHolder = drawers;
    step->colorData = colors;
    step->attachmentLayer = plat::LayerBit(kAttachmentLayer);
    step->dragLayer = plat::LayerBit(kDragLayer);
    step->boxHolderLayer = plat::LayerBit(kBoxLayer);
    step->boxAttachPoint = boxAttach;
    step->tempHolder = e.CreateObject("TempHolder", stepObject);
    step->diamondWaitPoint = wait;
    step->camZoomPos = zoom;
    step->mainLight = light;
    step->cameraHolder = mount;
    for (int t = 0; t <= int(ShelfItemType::bracelet); ++t) {
        const auto type = static_cast<ShelfItemType>(t);
        float z = kColumnZ[0];
        for (const PieceDef& def : kPieces)
            if (def.type == type) z = kColumnZ[size_t(def.column)];
        z = std::clamp(z, kPieceViewMinZ, kPieceViewMaxZ);
        GameObject* pos = Point(e, points, ("ShelfItemPos_" + std::to_string(t)).c_str(), {-1.85f, 1.64f, z});
        step->shelfItemPositions.push_back({type, pos});
    }
    out.step = step;
    return out;
}

}  // namespace scene
