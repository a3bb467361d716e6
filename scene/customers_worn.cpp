// The hand-item templates: the pieces customers wear, each with its settings' drop colliders on
// the worn-attach layer (hidden until the fitting step shows them), its finishing sparkle and
// the poses it takes on the table and on the customer.
#include <memory>

#include "art/meshes/worn_pieces.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "scene/customers.h"
#include "scene/scene_kit.h"
#include "steps/holder/AttachmentHolder.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;

// A ring is worn at 0.2025 of the size it is made at: the fitting step scales it by 4 on the
// table (0.81) and by a quarter back on the finger, where it ends at the size it came in with. There
// its band (0.0565 inside) is a little wider than the fingers where it sits (about 0.01), snug
// on the thumb and not loose on the little finger.
constexpr float kRingWornScale = 0.2025f;
// The ideal shape is 0.12 m across and is shown at 0.4 of targetScale: a setting of size s
// takes targetScale s / (0.12 * 0.4).
constexpr float kDiamondSize = 0.12f * 0.4f;

art::WornKind KindOf(const std::string& shape) {
    if (shape == "ring") return art::WornKind::Ring;
    if (shape == "watch") return art::WornKind::Watch;
    return art::WornKind::Bracelet;
}

plat::MaterialPtr Metal(Color color) {
    auto m = plat::Material::Create(plat::ShaderKind::Lit, color);
    m->SetSpecular(0.7f);
    return m;
}

plat::ParticleSystem* Sparkle(plat::Engine& e, GameObject* parent, float size) {
    GameObject* o = e.CreateObject("Particles", parent);
    o->transform().SetLocalEulerAngles({-90, 0, 0});
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.5f, 1.0f};
    ps->main.startSpeed = {size * 1.5f, size * 4.0f};
    ps->main.startSize = {size * 0.06f, size * 0.16f};
    ps->main.gravityModifier = 0.02f;
    ps->main.startColor = {Color(1.0f, 0.95f, 0.70f, 1), Color(0.80f, 0.92f, 1.0f, 1)};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {plat::ParticleBurst{0, 40, 60, 1, 0.01f}};
    ps->shape.type = plat::ParticleShapeType::Sphere;
    ps->shape.radius = size * 0.5f;
    return ps;
}

}  // namespace

std::vector<plat::Ref<plat::GameObject>> BuildHandItemTemplates(
    plat::Engine& e, const std::vector<HandItemRecipe>& recipes) {
    std::vector<plat::Ref<plat::GameObject>> out;
    for (size_t i = 0; i < recipes.size(); ++i) {
        const HandItemRecipe& r = recipes[i];
        const art::WornKind kind = KindOf(r.shape);
        const art::WornPiece made = art::MakeWornPiece(kind, r.attachPositions);
        GameObject* root = e.CreateTemplate("HandItem " + r.name);
        const bool ring = kind == art::WornKind::Ring;
        if (ring) root->transform().SetLocalScale(Vec3(kRingWornScale));

        GameObject* band = e.CreateObject("Piece", root);
        band->AddComponent<plat::MeshFilter>(std::make_shared<plat::Mesh>(made.mesh));
        band->AddComponent<plat::MeshRenderer>()->SetSharedMaterials(
            {Metal(r.metal), SharedMaterial(plat::ShaderKind::Lit, kind == art::WornKind::Watch
                                                                       ? Color(0.98f, 0.97f, 0.94f, 1)
                                                                       : r.metal)});

        // The drop colliders, one per setting; a diamond let go on one becomes the piece's.
        GameObject* group = e.CreateObject("AttachmentsHolder", root);
        auto* holder = root->AddComponent<AttachmentHolder>();
        for (size_t k = 0; k < made.settings.size(); ++k) {
            const art::WornSetting& s = made.settings[k];
            GameObject* at = e.CreateObject("AttachPosition" + std::to_string(k), group);
            at->SetLayer(kWornAttachLayer);
            at->transform().SetLocalPosition(s.position);
            auto* sphere = at->AddComponent<plat::SphereCollider>();
            // Generous, as a finger is: the step takes a diamond dropped anywhere near.
            sphere->SetRadius(s.gemSize * 0.9f);
            holder->attachPositions.push_back(at);
        }
        group->SetActive(false);

        holder->attachmenttype = r.attachmenttype;
        holder->bodyAttachmentType = r.bodyAttachmentType;
        holder->charcterSex = r.charcterSex;
        holder->id = int(i);
        holder->localPosition = r.localPosition;
        holder->localRotation = r.localRotation;
        holder->attachmentsHolder = group;
        holder->targetScale = Vec3(made.settings.front().gemSize / kDiamondSize);
        holder->cameraFOV = kWornCameraFOV;
        holder->particles = Sparkle(e, root, ring ? 0.2f : 0.25f);
        // On the table, facing the fitting camera (which looks down toward -Z): a ring stands
        // with its hole to the camera, a bracelet or watch shows its stones and face.
        holder->attachTableRotationOfsset = ring ? Vec3(-40, 0, 0) : Vec3(38, 180, 0);
        // Resting on the table: a ring's band touches it; a bracelet or watch is taller.
        holder->attachTableOfsset = ring ? Vec3(0.0f) : Vec3(0, 0.05f, 0);
        holder->attachDiamondRotation = Vec3(0.0f);
        out.push_back(root);
    }
    return out;
}

}  // namespace scene
