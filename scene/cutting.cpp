#include "scene/cutting.h"

#include <algorithm>
#include <memory>

#include "art/meshes/workshop.h"
#include "scene/sound_bank.h"
#include "core/LevelManager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/mesh/slicing/slice_target.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/rect_transform.h"
#include "presentation/SwipeHintImage.h"
#include "scene/scene_kit.h"
#include "steps/cutting/CuttingCaseHider.h"
#include "steps/cutting/CutFaceTint.h"
#include "scene/stone_look.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "art/meshes/mesh_builder.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;

constexpr int kIgnoreLayer = 2;
constexpr float kViewDistance = 0.75f;  // the protection box: hit by no query of the game
const Color kBeam{1.0f, 0.36f, 0.52f, 1};
const Color kSpark{1.0f, 0.82f, 0.45f, 1};

// The stone alone under a parent of its own: every cut replaces the stone object, so what must
// outlive it (the diamond, the ideal shape, the guides) sits beside it, keeping its pose.
void LayOutForCutting(plat::Engine& e, DiamondHolder& h) {
    GameObject* stone = h.stone.get();
    GameObject* pos = stone ? stone->parent() : nullptr;
    if (!pos) return;
    // Square with its holder, so that every quarter turn stands one of the stone's axes (and
    // with it one guide) upright under the camera.
    stone->transform().SetLocalRotation(plat::Quat(1, 0, 0, 0));
    GameObject* parent = e.CreateObject("StoneParent", pos);
    const std::vector<GameObject*> children = stone->children();
    for (GameObject* child : children) child->transform().SetParent(pos, true);
    stone->transform().SetParent(parent, true);
    if (plat::SliceTarget* target = h.cuttableMeshTarget.get()) target->SetEnabled(false);
    // The diamond's core on the diamond layer: a cut through it is refused, one along the
    // guides (which graze the cut diamond's rim) is not.
    if (GameObject* gem = h.diamond.get())
        if (auto* filter = gem->GetComponent<plat::MeshFilter>(); filter && filter->sharedMesh()) {
            const plat::Bounds b = filter->sharedMesh()->bounds;  // the gem's own space
            GameObject* core = e.CreateObject("DiamondCore", gem);
            core->SetLayer(kDiamondLayer);
            auto* sphere = core->AddComponent<plat::SphereCollider>();
            sphere->SetCenter(b.center);
            const Vec3 half = b.size() * 0.5f;
            sphere->SetRadius(0.35f * std::min({half.x, half.y, half.z}));
        }
}

plat::ParticleSystem* Sparks(plat::Engine& e, GameObject* parent) {
    GameObject* o = e.CreateObject("HitParticle", parent);
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.startLifetime = {0.15f, 0.4f};
    ps->main.startSpeed = {0.3f, 0.9f};
    ps->main.startSize = {0.012f, 0.03f};
    ps->main.gravityModifier = 0.35f;
    ps->main.startColor = {kSpark, Color(1.0f, 0.55f, 0.70f, 1)};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 140;
    ps->shape.type = plat::ParticleShapeType::Cone;
    ps->shape.angle = 55;
    ps->shape.radius = 0.005f;
    o->transform().SetEulerAngles({-90, 0, 0});  // the cone opens upward
    return ps;
}

plat::ParticleSystem* DoneBurst(plat::Engine& e, GameObject* parent, Vec3 at) {
    GameObject* o = e.CreateObject("ExplosionParticles", parent);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({-90, 0, 0});
    auto make = [](GameObject* g, float speed, float size, int count) {
        auto* ps = g->AddComponent<plat::ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 0.8f;
        ps->main.startLifetime = {0.5f, 1.0f};
        ps->main.startSpeed = {speed * 0.5f, speed};
        ps->main.startSize = {size * 0.5f, size};
        ps->main.gravityModifier = 0.1f;
        ps->main.simulationSpace = plat::ParticleSpace::World;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {plat::ParticleBurst{0, count, count, 1, 0.01f}};
        ps->shape.type = plat::ParticleShapeType::Sphere;
        ps->shape.radius = 0.03f;
        return ps;
    };
    plat::ParticleSystem* burst = make(o, 0.9f, 0.03f, 60);
    GameObject* glitter = e.CreateObject("Glitter", o);
    make(glitter, 0.4f, 0.012f, 40);
    return burst;
}

// The laser device: the model sits upright (nozzle down) in the cutting pose, world (-90, 90, 0),
// and leans back at rest.
GameObject* LaserDevice(plat::Engine& e, GameObject* parent, Vec3 restAt, GameObject*& beamTip) {
    static const art::LaserDeviceParts parts = art::MakeLaserDevice();
    static const auto body = std::make_shared<plat::Mesh>(parts.body);
    static const auto arm = std::make_shared<plat::Mesh>(parts.arm);
    static const auto nozzle = std::make_shared<plat::Mesh>(parts.nozzle);
    const auto slots = [](GameObject* o, std::vector<plat::MaterialPtr> m) {
        o->GetComponent<plat::MeshRenderer>()->SetSharedMaterials(std::move(m));
    };
    const auto casing = SharedMaterial(plat::ShaderKind::Lit, Color(0.98f, 0.78f, 0.84f, 1));
    const auto metal = SharedMaterial(plat::ShaderKind::Lit, Color(0.86f, 0.88f, 0.92f, 1));
    const auto glow = SharedMaterial(plat::ShaderKind::Unlit, kBeam);

    GameObject* device = e.CreateObject("LaserDevice", parent);
    device->transform().SetPosition(restAt);
    device->transform().SetRotation(plat::Euler(-90, 90, 0) * plat::Euler(0, 0, -25));
    GameObject* model = e.CreateObject("Model", device);
    model->transform().SetLocalRotation(glm::inverse(plat::Euler(-90, 90, 0)));
    model->transform().SetLocalScale(Vec3(0.28f));
    GameObject* b = MeshObject(e, model, "Body", body, Color::White(), Vec3(0.0f));
    slots(b, {casing, metal, glow});
    GameObject* a = MeshObject(e, b, "Arm", arm, Color::White(), parts.armPivot);
    slots(a, {casing, metal});
    GameObject* n = MeshObject(e, a, "Nozzle", nozzle, Color::White(), parts.nozzlePivot);
    slots(n, {metal, glow});
    beamTip = e.CreateObject("Beam", n);
    beamTip->transform().SetLocalPosition(parts.beamOrigin);
    // It hovers high over the table: its shadow fell far off as a soft blotch on the board.
    for (GameObject* part : {b, a, n}) part->GetComponent<plat::MeshRenderer>()->SetCastShadows(false);
    return device;
}

// The hint's cut line: the cut arrows' rectangle thinned to the drawn line, so that its edge is
// where the finger must be lifted.
// The hint's cut line is drawn over the stone, whose size on the screen follows the screen's
// height (the camera's field of view is vertical). It gets a canvas of its own that scales
// with the height alone, so that the tutorial's line positions stay on the same parts of the
// stone on every screen shape (a canvas that also follows the width drifts off the stone on
// phones taller than 9:16).
void HintCutLine(plat::Engine& e, GameObject* arrows) {
    if (!arrows) return;
    const plat::Canvas* hud = arrows->GetComponentInParent<plat::Canvas>();
    plat::Canvas* canvas = plat::CreateCanvas(e, "CutHintCanvas", hud ? hud->sortingOrder : 30);
    canvas->matchWidthOrHeight = 1.0f;
    arrows->transform().SetParent(&canvas->gameObject(), false);
    plat::RectTransform& rect = plat::EnsureRectTransform(*arrows);
    rect.SetSizeDelta({rect.sizeDelta().x, 8});
    plat::UiImage* line = plat::CreateImage(*arrows, "CutLine", {420, 8}, nullptr,
                                            Color(1, 1, 1, 0.85f));
    line->raycastTarget = false;
    line->transform().SetAsFirstSibling();
}

}  // namespace

CuttingStation BuildCutting(plat::Engine& e, GameObject* root, const ChoosingStation& choosing,
                            LevelManager& level) {
    CuttingStation out;
    CuttingTutorialLoad tutorial = LoadCuttingTutorial();
    if (!tutorial.script) {
        plat::LogError(tutorial.error);
        e.FailRun(tutorial.error);  // the workshop reads it before building (game_scenes.cpp)
        return out;
    }

    for (DiamondHolder* h : choosing.holders) LayOutForCutting(e, *h);
    // The work table on the table layer: the beam lands on it and cut-off pieces land, bounce
    // and slide on it. A solid box over the top and its mat, not the table's mesh: the mat is a
    // plate a few millimetres thick on the top, and a falling piece's corner that sank into it
    // by more than half of that was pushed out through its underside and fell through the table.
    if (GameObject* table = choosing.workTable)
        if (plat::Transform* top = table->transform().Find("Table")) {
            top->gameObject().SetLayer(kTableLayer);
            if (auto* filter = top->gameObject().GetComponent<plat::MeshFilter>(); filter && filter->sharedMesh()) {
                const plat::Bounds local = filter->sharedMesh()->bounds;
                constexpr float kDepth = 0.12f;
                auto* box = top->gameObject().AddComponent<plat::BoxCollider>();
                box->SetSize({local.size().x, kDepth, local.size().z});
                box->SetCenter({local.center.x, local.max().y - kDepth * 0.5f, local.center.z});
            }
        }

    GameObject* station = e.CreateObject("CuttingStation", root);
    GameObject* floor = e.CreateObject("PiecesFloor", station);
    floor->transform().SetPosition({3.0f, -0.05f, -1.6f});
    floor->AddComponent<plat::BoxCollider>()->SetSize({3.0f, 0.1f, 3.0f});
    GameObject* pieces = e.CreateObject("CuttedPieces", station);
    out.cutPieces = pieces;

    // Where the chosen holder's diamond stands on the table: the table point turns holders
    // by (0, 90, 0).
    Vec3 diamondAt = choosing.tablePoint ? choosing.tablePoint->transform().position() : Vec3(0.0f);
    if (!choosing.holders.empty() && choosing.holders.front()->diamondPos) {
        const DiamondHolder& h = *choosing.holders.front();
        diamondAt += plat::Euler(0, 90, 0) *
                     h.transform().InverseTransformPoint(h.diamondPos->transform().position());
    }

    // The cutting view: straight down on the stone (the top of the screen is the far side of
    // the table). The guides shown are the ones whose planes stand upright, so from here they
    // are seen edge-on and a swipe along one cuts along its plane.
    if (CameraRig* rig = choosing.rig)
        for (CameraShopLocation& view : rig->cameraShopLocations)
            if (view.camView == CamView::tablePos2 && view.camPos) {
                view.camPos->transform().SetPosition(diamondAt + Vec3(0, kViewDistance, 0));
                view.camPos->transform().SetEulerAngles({90, 90, 0});
                // Seen from above, the room's slanted key light throws the stone's shadow far
                // off to one side; here the light stands high, a little towards the window, so
                // that the shadow gathers just beside the stone and grounds it.
                GameObject* high = e.CreateObject("OverheadLightPose", view.camPos->parent());
                high->transform().SetPosition(diamondAt + Vec3(0, 2, 0));
                high->transform().SetEulerAngles({78, 28, 0});
                view.lightPos = high;
            }

    // ---- the props shown while the step plays
    GameObject* props = e.CreateObject("CuttableManagersHolder", station);
    out.props = props;
    // Where the beam lands: the floor of the case and the table around it, as the finger points.
    GameObject* board = e.CreateObject("LaserBoard", props);
    board->SetLayer(kTableLayer);
    board->transform().SetPosition(diamondAt - Vec3(0, 0.07f, 0));
    auto* boardBox = board->AddComponent<plat::BoxCollider>();
    boardBox->SetSize({2.0f, 0.002f, 2.0f});
    boardBox->isTrigger = true;
    // Held by a kinematic body, so that falling pieces pass through it (bodies rest on static
    // colliders only) while the beam's ray still finds it.
    auto* boardBody = board->AddComponent<plat::Rigidbody>();
    boardBody->isKinematic = true;
    boardBody->useGravity = false;
    // The stand the stone rests on while its case is hidden (seen from above).
    GameObject* dressing = e.CreateObject("CuttingTableDressing", station);
    auto* hider = dressing->AddComponent<CuttingCaseHider>();
    if (GameObject* table = choosing.workTable)
        if (plat::Transform* top = table->transform().Find("Table")) {
            auto* topRenderer = top->gameObject().GetComponent<plat::MeshRenderer>();
            const float tableY = topRenderer ? topRenderer->bounds().max().y : diamondAt.y - 0.17f;
            const float standTop = diamondAt.y - 0.085f;
            const float height = std::max(0.02f, standTop - tableY);
            // Narrower than the smallest stone a cut can leave (cuts spare the ideal shape), so
            // that from above it stays hidden under the stone: a wider foot showed beside a cut
            // stone as a pale blob.
            const auto column =
                std::make_shared<plat::Mesh>(art::MakeRoundedCylinder(0.016f, height, 0.004f, 24));
            const auto base =
                std::make_shared<plat::Mesh>(art::MakeRoundedCylinder(0.034f, 0.012f, 0.005f, 32));
            GameObject* stand = e.CreateObject("StoneStand", dressing);
            stand->transform().SetPosition({diamondAt.x, tableY, diamondAt.z});
            MeshObject(e, stand, "Column", column, Color(0.97f, 0.62f, 0.72f, 1),
                       Vec3(0, height * 0.5f, 0));
            MeshObject(e, stand, "Base", base, Color(0.98f, 0.90f, 0.86f, 1), Vec3(0, 0.006f, 0));
            stand->SetActive(false);
            hider->stand = stand;
        }
    GameObject* point = e.CreateObject("DiamondPoint", props);
    point->transform().SetPosition(diamondAt);

    GameObject* beamTip = nullptr;
    GameObject* device = LaserDevice(e, props, diamondAt + Vec3(0.05f, 0.17f, -0.3f), beamTip);
    auto* beam = beamTip->AddComponent<plat::LineRenderer>();
    beam->SetUseWorldSpace(false);
    beam->SetPositions({Vec3(0.0f), Vec3(0.0f)});
    beam->SetWidth(0.007f, 0.004f);
    beam->SetColors(kBeam, Color(1.0f, 0.85f, 0.9f, 1));
    beam->SetEnabled(false);

    GameObject* cutter = e.CreateObject("LaserCutter", props);
    auto* line = cutter->AddComponent<plat::LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetWidth(0.005f);
    line->SetColors(Color(1, 1, 1, 0.95f), Color(1.0f, 0.7f, 0.82f, 0.95f));
    line->SetEnabled(false);
    GameObject* boxObject = e.CreateObject("ProtectionBox", props);
    boxObject->SetLayer(kIgnoreLayer);
    auto* box = boxObject->AddComponent<plat::BoxCollider>();
    box->isTrigger = true;
    box->SetSize({0.004f, 0.01f, 1.0f});
    auto* hum = cutter->AddComponent<plat::AudioSource>();
    SoundBank::Game().WhenMade(e, "laser", [source = plat::Ref<plat::AudioSource>(hum)](const plat::ClipPtr& clip) {
        if (source) source->SetClip(clip);
    });
    hum->SetLoop(true);
    hum->SetPlayOnAwake(false);
    hum->SetVolume(0.7f);

    auto* mouse = cutter->AddComponent<MouseBehaviour>();
    mouse->LR = line;
    mouse->diamondPoint = point;
    mouse->boxCollider = box;
    mouse->diamondLayer = plat::LayerBit(kDiamondLayer);
    mouse->tableLayer = plat::LayerBit(kTableLayer);
    mouse->lineRenderer = beam;
    mouse->hitParticle = Sparks(e, props);
    mouse->laserSound = hum;
    mouse->laserDevice = device;
    mouse->laserDeviceMoveSpeed = 1.5f;
    mouse->laserDeviceRotationtime = 0.2f;
    // Low over the stone, so that seen from above it does not hide what is being cut.
    mouse->laserDeviceYPos = diamondAt.y + 0.17f;
    mouse->laserDelay = 2.5f;
    const plat::MaterialPtr cutFaces = FreshCutMaterial();
    mouse->cutMaterial = cutFaces;
    cutter->AddComponent<CutFaceTint>()->cutMaterial = cutFaces;
    mouse->piecesAtSceneRoot = false;  // the stone keeps turning with its holder
    // Our stones are 15 cm across: pieces part by 3 mm, so the kept stone stays on its guides.
    mouse->separationDistance = 0.003f;
    props->SetActive(false);

    // ---- the step
    GameObject* stepObject = e.CreateObject("CuttingDiamond", station);
    stepObject->transform().SetEulerAngles({0, 90, 0});  // forward: the way the camera looks
    auto* step = stepObject->AddComponent<CuttingDiamond_LevelStep>();
    step->gameStep = GameSteps::cuttingDiamond;
    step->cuttingStepIntructions = std::move(*tutorial.script);
    step->cuttableManagersHolder = props;
    step->mouseBehaviour = mouse;
    step->cuttableHolders = pieces;
    step->paintMaterial = SharedMaterial(plat::ShaderKind::Lit, Color::White());
    step->explosionParticles = DoneBurst(e, station, diamondAt);
    // The first level's guide along the hint line: the green and thickness of the stones' own.
    GameObject* tutorialGuide = e.CreateObject("TutorialGuide", props);
    auto* guideLine = tutorialGuide->AddComponent<plat::LineRenderer>();
    guideLine->SetUseWorldSpace(true);
    guideLine->SetWidth(0.004f);
    guideLine->SetColors(Color(0.45f, 0.95f, 0.80f, 1), Color(0.45f, 0.95f, 0.80f, 1));
    guideLine->SetEnabled(false);
    step->tutorialGuide = guideLine;
    out.step = step;
    level.cuttingDiamond = step;

    if (SwipeHintImage* hand = e.FindObjectOfType<SwipeHintImage>(true))
        HintCutLine(e, hand->cutArrows.get());
    return out;
}

}  // namespace scene
