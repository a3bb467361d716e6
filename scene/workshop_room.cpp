#include "scene/workshop_room.h"

#include "art/meshes/gems.h"
#include "art/meshes/mesh_builder.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_service.h"
#include "scene/scene_kit.h"
#include "scene/stone_look.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;

constexpr float kBackWallZ = 3.3f;
constexpr float kDoorHalfWidth = 1.45f;
constexpr float kDoorHeight = 2.4f;
constexpr float kWallHeight = 4.6f;

void Shelf(plat::Engine& e, GameObject* parent, float x, float side) {
    GameObject* shelf = e.CreateObject("SideShelf", parent);
    shelf->transform().SetLocalPosition({x, 0, 1.4f});
    BoxObject(e, shelf, "Back", {0.08f, 2.2f, 1.8f}, palette::woodDark, {side * 0.04f, 1.1f, 0});
    const Color jars[] = {palette::mint, palette::lilac, palette::sky, {1.0f, 0.80f, 0.62f, 1}};
    for (int level = 0; level < 4; ++level) {
        const float y = 0.35f + 0.55f * float(level);
        BoxObject(e, shelf, "Board", {0.36f, 0.05f, 1.8f}, palette::wood, {-side * 0.14f, y, 0});
        for (int k = 0; k < 3; ++k) {
            const float z = -0.6f + 0.6f * float(k);
            if ((level + k) % 2 == 0)
                BoxObject(e, shelf, "Box", {0.22f, 0.18f, 0.22f}, jars[(level + k) % 4], {-side * 0.14f, y + 0.115f, z});
            else
                SphereObject(e, shelf, "Jar", 0.1f, jars[(level * 3 + k) % 4], {-side * 0.14f, y + 0.12f, z}, 8, 6);
        }
    }
}

// Metres covered by one repeat of a floor or wallpaper texture.
constexpr float kFloorRepeat = 1.6f;
constexpr float kWallRepeat = 1.15f;

// A white box whose material shows the shop's floor or wallpaper texture, repeated over the face
// of `faceSize` metres (box faces carry uv 0..1 each).
plat::Renderer* SurfaceBox(plat::Engine& e, GameObject* parent, const char* name, Vec3 size, plat::Vec2 faceSize,
                           float repeat, Vec3 position) {
    GameObject* o = BoxObject(e, parent, name, size, Color::White(), position);
    auto* renderer = o->GetComponent<plat::MeshRenderer>();
    plat::MaterialPtr m = plat::Material::Create(plat::ShaderKind::Lit, Color::White());
    m->SetName(std::string(name) + "Surface");
    m->SetSpecular(0.08f);
    m->SetRenderQueue(plat::kQueueRoom);  // after everything standing in front of it
    m->SetTextureScale(plat::kMainTex, faceSize / repeat);
    m->SetTextureScale(plat::kEmissionMap, faceSize / repeat);
    renderer->SetSharedMaterial(m);
    return renderer;
}

}  // namespace

WorkshopPoints BuildWorkshopRoom(plat::Engine& e) {
    WorkshopPoints p;
    p.root = e.CreateObject("Workshop");
    GameObject* room = e.CreateObject("Room", p.root);

    // The floor and the papered walls show the shop's textures (ShopManager puts them on).
    p.floorRenderers.push_back(
        SurfaceBox(e, room, "Floor", {8.0f, 0.1f, 7.0f}, {8.0f, 7.0f}, kFloorRepeat, {0, -0.05f, 0.5f}));
    // Back wall around the door opening, with a trim line and a shop window on each side.
    const float sideWidth = 4.0f - kDoorHalfWidth;
    for (float side : {-1.0f, 1.0f}) {
        const float cx = side * (kDoorHalfWidth + sideWidth * 0.5f);
        p.wallRenderers.push_back(SurfaceBox(e, room, "BackWall", {sideWidth, kWallHeight, 0.2f}, {sideWidth, kWallHeight},
                                             kWallRepeat, {cx, kWallHeight * 0.5f, kBackWallZ + 0.1f}));
        BoxObject(e, room, "Trim", {sideWidth, 0.12f, 0.24f}, palette::wallTrim, {cx, 1.0f, kBackWallZ});
        BoxObject(e, room, "Window", {1.3f, 1.0f, 0.22f}, palette::sky, {cx, 1.9f, kBackWallZ + 0.08f}, plat::ShaderKind::Unlit);
        for (float wx : {-0.68f, 0.68f})
            BoxObject(e, room, "WindowFrame", {0.08f, 1.1f, 0.26f}, palette::gold, {cx + wx, 1.9f, kBackWallZ});
    }
    p.wallRenderers.push_back(SurfaceBox(e, room, "DoorHeader", {kDoorHalfWidth * 2, kWallHeight - kDoorHeight, 0.2f},
                                         {kDoorHalfWidth * 2, kWallHeight - kDoorHeight}, kWallRepeat,
                                         {0, (kWallHeight + kDoorHeight) * 0.5f, kBackWallZ + 0.1f}));
    BoxObject(e, room, "Ceiling", {8.2f, 0.2f, 8.2f}, palette::wall, {0, kWallHeight, 0});
    // Two pendant lamps behind the counter, low enough to be seen whole above the customer on
    // every phone: a bell shade with a warm bulb glowing under it.
    static const auto shade = std::make_shared<const plat::Mesh>(art::MakeLathe(
        {{0, 0}, {0.15f, 0}, {0.16f, 0.02f}, {0.135f, 0.09f}, {0.075f, 0.15f}, {0.03f, 0.18f}, {0, 0.19f}}, 18));
    constexpr float kLampLow = 2.74f;
    for (float x : {-0.78f, 0.78f}) {
        BoxObject(e, room, "LampCord", {0.015f, kWallHeight - kLampLow, 0.015f}, palette::woodDark,
                  {x, (kWallHeight + kLampLow) * 0.5f, 1.6f});
        MeshObject(e, room, "Lamp", shade, Color(0.99f, 0.86f, 0.78f, 1), {x, kLampLow, 1.6f});
        SphereObject(e, room, "Bulb", 0.055f, Color(1.0f, 0.93f, 0.66f, 1), {x, kLampLow + 0.005f, 1.6f}, 10, 6)
            ->GetComponent<plat::MeshRenderer>()
            ->SetSharedMaterial(SharedMaterial(plat::ShaderKind::Unlit, Color(1.0f, 0.93f, 0.66f, 1)));
    }
    for (float side : {-1.0f, 1.0f})
        BoxObject(e, room, "DoorPost", {0.1f, kDoorHeight, 0.28f}, palette::gold, {side * kDoorHalfWidth, kDoorHeight * 0.5f, kBackWallZ});
    // The street beyond the door: a soft sky and a pavement.
    BoxObject(e, room, "Street", {14.0f, 8.0f, 0.2f}, Color(0.74f, 0.90f, 0.98f, 1), {0, 3.0f, 7.5f}, plat::ShaderKind::Unlit);
    BoxObject(e, room, "Pavement", {14.0f, 0.1f, 4.0f}, Color(0.86f, 0.84f, 0.88f, 1), {0, -0.06f, 5.4f});
    for (float x : {-3.0f, 2.4f})
        SphereObject(e, room, "Bush", 0.7f, palette::mint, {x, 0.4f, 6.2f}, 10, 7);
    // Side walls with shelves.
    for (float side : {-1.0f, 1.0f}) {
        p.wallRenderers.push_back(SurfaceBox(e, room, "SideWall", {0.2f, kWallHeight, 8.0f}, {8.0f, kWallHeight},
                                             kWallRepeat, {side * 4.0f, kWallHeight * 0.5f, 0.0f}));
        Shelf(e, room, side * 3.75f, side);
    }

    // The counter: a wooden body with a pale top and a little gem display.
    p.counter = e.CreateObject("Counter", p.root);
    p.counter->transform().SetPosition({0, 0, 0.35f});
    BoxObject(e, p.counter, "CounterBody", {3.2f, 0.98f, 0.7f}, palette::wood, {0, 0.49f, 0});
    BoxObject(e, p.counter, "CounterPanel", {3.0f, 0.6f, 0.02f}, palette::woodDark, {0, 0.5f, -0.36f});
    BoxObject(e, p.counter, "CounterTop", {3.34f, 0.06f, 0.8f}, palette::counterTop, {0, 1.01f, 0});
    // The register and the gem on its cushion stand between the home gallery and the screen's
    // edge, seen whole on tall phones too (the view is narrowest there).
    // (The low cushion is on the side where the customer holds out a hand.)
    // A little cash register: a drawer body, a sloping keyboard, a display at the back.
    GameObject* till = BoxObject(e, p.counter, "Register", {0.24f, 0.11f, 0.22f}, palette::lilac, {-0.69f, 1.095f, 0.08f});
    BoxObject(e, till, "Drawer", {0.2f, 0.035f, 0.01f}, Color(0.68f, 0.61f, 0.82f, 1), {0, -0.015f, -0.112f});
    GameObject* keys = BoxObject(e, till, "Keys", {0.22f, 0.04f, 0.15f}, Color(0.85f, 0.77f, 0.99f, 1), {0, 0.065f, -0.01f});
    keys->transform().SetLocalEulerAngles({-18, 0, 0});
    BoxObject(e, till, "Display", {0.14f, 0.07f, 0.03f}, palette::mint, {0, 0.12f, 0.075f});
    BoxObject(e, p.counter, "Cushion", {0.22f, 0.05f, 0.22f}, Color(0.96f, 0.48f, 0.58f, 1), {0.68f, 1.065f, 0});
    // A polished round brilliant in a clear sky blue that stands out on the pink, its table
    // tipped a little: as it turns, its facets swing through the light and flash.
    GameObject* shown = e.CreateObject("DisplayGem", p.counter);
    shown->transform().SetLocalPosition({0.68f, 1.15f, 0});
    auto gem = std::make_shared<plat::Mesh>(art::MakeGem(art::GemKind::RoundBrilliant, 0.13f));
    GameObject* cut = MeshObject(e, shown, "Gem", gem, Color::White());
    cut->transform().SetLocalEulerAngles({-16, 0, 0});
    cut->GetComponent<plat::MeshRenderer>()->SetSharedMaterial(ShowcaseGemMaterial(Color(0.56f, 0.80f, 1.0f, 1)));

    p.customerSpawn = e.CreateObject("CharcterSpawnPoint", p.root);
    p.customerSpawn->transform().SetPosition({0, 0, 1.2f});

    p.camera = e.CreateObject("Main Camera", p.root);
    p.camera->SetTag("MainCamera");
    p.camera->transform().SetPosition({0, 2.3f, -3.4f});
    p.camera->transform().SetEulerAngles({12, 0, 0});
    auto* camera = p.camera->AddComponent<plat::Camera>();
    camera->SetFieldOfView(52);
    camera->SetBackgroundColor(Color::FromBytes(250, 228, 214));

    GameObject* light = e.CreateObject("Directional Light", p.root);
    light->transform().SetEulerAngles({48, 28, 0});
    auto* l = light->AddComponent<plat::Light>();
    // A warm key light from the window side and a cool fill from the room: shadows lean to
    // blue-grey and lit faces to honey, which gives the pastel room its depth.
    l->SetColor(Color(1.0f, 0.93f, 0.82f, 1));
    l->SetIntensity(1.08f);
    l->SetShadowStrength(0.55f);
    e.Service<plat::RenderService>().SetAmbient(Color(0.50f, 0.54f, 0.64f, 1), Color(0.42f, 0.32f, 0.27f, 1));
    return p;
}

GlassDoor* BuildGlassDoor(plat::Engine& e, plat::GameObject* parent) {
    GameObject* doorObject = e.CreateObject("GlassDoor", parent);
    doorObject->transform().SetPosition({0, 0, kBackWallZ - 0.05f});
    doorObject->transform().SetLocalScale(Vec3(0.2f));
    auto* door = doorObject->AddComponent<GlassDoor>();
    auto pane = [&](const char* name, float x) {
        GameObject* p = e.CreateObject(name, doorObject);
        p->transform().SetLocalPosition({x, 0, 0});
        BoxObject(e, p, "Glass", {7.1f, 11.6f, 0.15f}, palette::glass, {0, 5.9f, 0}, plat::ShaderKind::Transparent);
        for (float fx : {-3.45f, 3.45f}) BoxObject(e, p, "Frame", {0.3f, 11.8f, 0.4f}, palette::gold, {fx, 5.9f, 0});
        for (float fy : {0.1f, 11.7f}) BoxObject(e, p, "Frame", {7.1f, 0.3f, 0.4f}, palette::gold, {0, fy, 0});
        BoxObject(e, p, "Handle", {0.25f, 2.2f, 0.7f}, palette::gold, {x > 0 ? -2.9f : 2.9f, 5.6f, -0.3f});
        return p;
    };
    door->leftPart = pane("LeftPart", 6.5f);
    door->rightPart = pane("RightPart", -6.5f);
    GameObject* start = e.CreateObject("StartPoint", doorObject);
    start->transform().SetLocalPosition({0, 0, 2.5f});  // just outside, on the pavement
    door->startPoint = start;
    return door;
}

}  // namespace scene
