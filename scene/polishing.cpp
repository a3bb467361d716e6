#include "scene/polishing.h"

#include <memory>

#include "art/meshes/workshop.h"
#include "scene/sound_bank.h"
#include "art/textures/textures.h"
#include "core/LevelManager.h"
#include "platform/audio/audio_source.h"
#include "platform/mesh/painting/paint_brush.h"
#include "platform/particles/particle_system.h"
#include "platform/render/later_picture.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_cache.h"
#include "scene/scene_kit.h"
#include "steps/choosing/DiamondHolder.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "steps/polishing/PolishingDiamond_LevelStep.h"
#include "steps/polishing/PolishingHeadSpin.h"
#include "steps/polishing/PolishingTool.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;

// The unpolished look: soft dust over the gem, see-through where it has been rubbed away
// (the brush paints (1, 1, 1, 0)).
plat::MaterialPtr DustMaterial() {
    static const plat::MaterialPtr m = [] {
        auto mat = plat::Material::Create(plat::ShaderKind::Transparent, Color::White());
        mat->SetName("PaintCoverDust");
        // Polishing comes long after the first screen.
        mat->SetMainTexture(plat::PaintedLater(512, 512, [] {
            auto dust = plat::CachedPicture("dust:512:7", [] { return art::MakeDustTexture(512, 7); });
            if (dust) dust->SetWrapMode(plat::WrapMode::Clamp);
            return dust;
        }));
        mat->SetSpecular(0.05f);
        return mat;
    }();
    return m;
}

plat::ParticleSystem* Dust(plat::Engine& e, GameObject* parent) {
    GameObject* o = e.CreateObject("PolishingParticles", parent);
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.startLifetime = {0.3f, 0.7f};
    ps->main.startSpeed = {0.05f, 0.25f};
    ps->main.startSize = {0.006f, 0.018f};
    ps->main.gravityModifier = 0.05f;
    ps->main.startColor = {Color(0.86f, 0.80f, 0.74f, 0.9f), Color(1.0f, 0.97f, 0.92f, 0.8f)};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 90;
    ps->shape.type = plat::ParticleShapeType::Sphere;
    ps->shape.radius = 0.01f;
    return ps;
}

// The tool: the body stands on the head, whose felt faces down its local -Y; the object's
// origin is the felt's centre, so placing the object at a contact point sets the felt there.
PolishingTool* Tool(plat::Engine& e, GameObject* parent, Vec3 restAt) {
    static const art::PolisherParts parts = art::MakePolisher();
    static const auto body = std::make_shared<plat::Mesh>(parts.body);
    static const auto head = std::make_shared<plat::Mesh>(parts.head);
    const auto casing = SharedMaterial(plat::ShaderKind::Lit, Color(0.62f, 0.80f, 0.98f, 1));
    const auto grip = SharedMaterial(plat::ShaderKind::Lit, Color(0.98f, 0.72f, 0.80f, 1));
    const auto metal = SharedMaterial(plat::ShaderKind::Lit, Color(0.86f, 0.88f, 0.92f, 1));
    const auto felt = SharedMaterial(plat::ShaderKind::Lit, Color(1.0f, 0.96f, 0.90f, 1));

    GameObject* toolObject = e.CreateObject("PolishingTool", parent);
    toolObject->transform().SetPosition(restAt);
    GameObject* model = e.CreateObject("Model", toolObject);
    model->transform().SetLocalScale(Vec3(0.3f));
    // Held like a pen: the handle leans away from the contact toward the lower right of the
    // view (world -X and -Z), so from above the tool reads as a tool and the felt stays in sight.
    model->transform().SetLocalRotation(
        plat::FromToRotation(plat::kUp, glm::normalize(Vec3(-0.55f, 0.75f, -0.55f))));
    const float feltDepth = head->bounds.min().y;  // the felt's face, below the head's origin
    GameObject* b = MeshObject(e, model, "Body", body, Color::White(),
                               Vec3(0.0f) - parts.headPivot - Vec3(0, feltDepth, 0));
    b->GetComponent<plat::MeshRenderer>()->SetSharedMaterials({casing, grip, metal});
    GameObject* h = MeshObject(e, b, "Head", head, Color::White(), parts.headPivot);
    h->GetComponent<plat::MeshRenderer>()->SetSharedMaterials({felt, metal});
    auto* spin = h->AddComponent<PolishingHeadSpin>();
    spin->axis = -parts.spinAxis;
    spin->SetEnabled(false);

    auto* tool = toolObject->AddComponent<PolishingTool>();
    tool->rotate = spin;
    auto* sound = toolObject->AddComponent<plat::AudioSource>();
    SoundBank::Game().WhenMade(e, "polish", [source = plat::Ref<plat::AudioSource>(sound)](const plat::ClipPtr& clip) {
        if (source) source->SetClip(clip);
    });
    sound->SetLoop(true);
    sound->SetPlayOnAwake(false);
    sound->SetVolume(0.7f);
    tool->polishingSound = sound;
    toolObject->SetActive(false);
    return tool;
}

}  // namespace

PolishingStation BuildPolishing(plat::Engine& e, GameObject* root, const ChoosingStation& choosing,
                                LevelManager& level) {
    PolishingStation out;
    // The cover's material travels with the cutting step's hand-over.
    if (auto* cutting = dynamic_cast<CuttingDiamond_LevelStep*>(level.cuttingDiamond.get()))
        cutting->paintMaterial = DustMaterial();

    // Where the chosen holder's diamond stands on the table (as the cutting station finds it).
    Vec3 diamondAt = choosing.tablePoint ? choosing.tablePoint->transform().position() : Vec3(0.0f);
    if (!choosing.holders.empty() && choosing.holders.front()->diamondPos) {
        const DiamondHolder& h = *choosing.holders.front();
        diamondAt += plat::Euler(0, 90, 0) *
                     h.transform().InverseTransformPoint(h.diamondPos->transform().position());
    }

    GameObject* station = e.CreateObject("PolishingStation", root);
    GameObject* manager = e.CreateObject("PaintManager", station);
    auto* brush = manager->AddComponent<plat::PaintBrush>();
    brush->hardness = 0.55f;
    brush->opacity = 1.0f;
    brush->color = {1.0f, 1.0f, 1.0f, 0.0f};
    brush->layers = plat::LayerBit(kPaintLayer);
    brush->maxDistance = 25;
    brush->clipToFace = true;  // the cover gives every face a chart of its own
    manager->SetActive(false);
    out.paintManager = manager;

    // At rest the tool lies at the lower right of the view, clear of the stone (screen right is
    // world -Z, screen down world -X in the cutting view).
    PolishingTool* tool = Tool(e, station, diamondAt + Vec3(-0.13f, 0.04f, -0.1f));

    GameObject* stepObject = e.CreateObject("PolishingDiamond", station);
    // The step's axes name the diamond's own axes it turns about at the screen's edges: -up and
    // right for the ideal gem, forward and right for a cut stone. The gem stands upright (its
    // own up is the view's axis), so these axes make both of its turns tilt it toward the
    // camera rather than spin it flat: up is world +X, right world -Z, forward world down.
    stepObject->transform().SetEulerAngles({90, 90, 0});
    auto* step = stepObject->AddComponent<PolishingDiamond_LevelStep>();
    step->gameStep = GameSteps::polishingDiamond;
    step->polishingPArticles = Dust(e, station);
    step->polishingTool = tool;
    step->paintManager = manager;
    step->paintLayer = plat::LayerBit(kPaintLayer);
    // Our cutting view stands 0.75 above the stone: the tool floats between camera and stone.
    step->toolMissDepth = 0.45f;
    out.step = step;
    level.polishing = step;
    return out;
}

}  // namespace scene
