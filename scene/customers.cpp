#include "scene/customers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "art/meshes/mesh_builder.h"

#include "customer/CharcterAnimatorController.h"
#include "customer/CharcterHolder.h"
#include "platform/mesh/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "scene/scene_kit.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;

constexpr Color kInk{0.20f, 0.14f, 0.20f, 1};

const Color kNail{1.0f, 0.84f, 0.84f, 1};

// A glossy nail: a flattened oval shell on the back of a fingertip, following its curve.
void Nail(plat::Engine& e, GameObject* finger, float length, float tip) {
    static const auto shell = std::make_shared<const plat::Mesh>(art::MakeBall(1.0f, 12, 8));
    static const plat::MaterialPtr gloss = [] {
        auto m = plat::Material::Create(plat::ShaderKind::Lit, kNail);
        m->SetSpecular(0.8f);
        return m;
    }();
    GameObject* nail = MeshObject(e, finger, "Nail", shell, kNail, {0, -length + tip * 1.35f, -tip * 0.72f});
    nail->transform().SetLocalScale({tip * 0.82f, tip * 1.15f, tip * 0.36f});
    nail->transform().SetLocalEulerAngles({-8, 0, 0});  // lying along the tip's slope
    if (auto* r = nail->GetComponent<plat::MeshRenderer>()) r->SetSharedMaterial(gloss);
}

// A box with rounded edges (one mesh per size and rounding).
GameObject* Rounded(plat::Engine& e, GameObject* parent, const char* name, Vec3 size, float radius,
                    Color color, Vec3 at = Vec3(0.0f)) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<const plat::Mesh>> meshes;
    auto& mesh = meshes[{size.x, size.y, size.z, radius}];
    if (!mesh) mesh = std::make_shared<plat::Mesh>(art::MakeRoundedBox(size, radius, 2));
    return MeshObject(e, parent, name, mesh, color, at);
}

// A finger hanging down from its base at the origin: round in section, slightly fuller at the
// middle joint, tapering to a rounded tip at -length (one mesh per shape).
GameObject* FingerMesh(plat::Engine& e, GameObject* parent, float length, float base, float tip,
                       Color color) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<const plat::Mesh>> meshes;
    auto& mesh = meshes[{length, base, tip}];
    if (!mesh) {
        const float L = length;
        const float joint = std::max(base, tip) * 1.06f;
        mesh = std::make_shared<plat::Mesh>(art::MakeLathe(
            {{0, -L},
             {tip * 0.55f, -L + tip * 0.18f},
             {tip * 0.88f, -L + tip * 0.55f},
             {tip, -L + tip * 1.1f},
             {joint, -L * 0.52f},
             {base * 0.97f, -L * 0.22f},
             {base, 0},
             {base * 0.7f, base * 0.6f},
             {0, base * 0.8f}},
            10));
    }
    return MeshObject(e, parent, "Bone", mesh, color);
}

// A pivot (for the animator) with a limb box hanging below it.
GameObject* Limb(plat::Engine& e, GameObject* parent, const char* name, Vec3 pivot, Vec3 size,
                 Color color) {
    GameObject* joint = e.CreateObject(name, parent);
    joint->transform().SetLocalPosition(pivot);
    BoxObject(e, joint, std::string(name) + "Mesh", size, color, {0, -size.y * 0.5f, 0});
    return joint;
}

// An arm: a short sleeve over the shoulder in the top's colour, the bare forearm below it
// tapering to the wrist, the pivot (for the animator) at the shoulder.
GameObject* Arm(plat::Engine& e, GameObject* body, const char* name, Vec3 shoulder,
                const CharcterRecipe& r) {
    GameObject* joint = e.CreateObject(name, body);
    joint->transform().SetLocalPosition(shoulder);
    Rounded(e, joint, "Shoulder", {0.12f, 0.12f, 0.13f}, 0.055f, r.top, {0, -0.03f, 0});
    Rounded(e, joint, "Sleeve", {0.11f, 0.28f, 0.12f}, 0.045f, r.top * 0.9f, {0, -0.16f, 0});
    Rounded(e, joint, "Cuff", {0.112f, 0.035f, 0.122f}, 0.015f, r.top * 1.08f, {0, -0.3f, 0});
    Rounded(e, joint, "UpperArm", {0.085f, 0.14f, 0.09f}, 0.04f, r.skin, {0, -0.37f, 0});
    Rounded(e, joint, "Forearm", {0.075f, 0.2f, 0.08f}, 0.035f, r.skin, {0, -0.48f, 0});
    return joint;
}

// Hair by the customer's portrait, so that the figure and the face in the panels agree:
// curls, braids, a bun for grey hair, a beard; others get a side fringe.
void HairStyle(plat::Engine& e, GameObject* head, const CharcterRecipe& r) {
    const bool female = r.charcterSex == CharcterSex::female;
    const bool elder = r.charcterType == CharcterAgeGroup::elders;
    const std::string& look = r.avatar;
    if (look.find("curls") != std::string::npos) {
        for (int i = 0; i < 9; ++i) {
            const float a = -1.9f + float(i) * 0.475f;
            SphereObject(e, head, "Curl", 0.05f, r.hair,
                         {std::sin(a) * 0.14f, 0.06f - std::fabs(std::sin(a)) * 0.1f, std::cos(a) * 0.06f + 0.05f}, 8, 5);
        }
        for (float side : {-1.0f, 1.0f})
            SphereObject(e, head, "Curl", 0.055f, r.hair, {side * 0.12f, -0.1f, 0.05f}, 8, 5);
        return;
    }
    if (look.find("braids") != std::string::npos) {
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < 4; ++i)
                SphereObject(e, head, "Braid", 0.032f - float(i) * 0.003f, r.hair,
                             {side * 0.12f, -0.06f - float(i) * 0.05f, 0.03f}, 8, 5);
        Rounded(e, head, "Fringe", {0.22f, 0.05f, 0.06f}, 0.024f, r.hair, {0, 0.1f, -0.1f});
        return;
    }
    if (look.find("beard") != std::string::npos) {
        Rounded(e, head, "Beard", {0.19f, 0.065f, 0.1f}, 0.03f, r.hair, {0, -0.1f, -0.07f});  // under the mouth
        Rounded(e, head, "Fringe", {0.2f, 0.04f, 0.05f}, 0.02f, r.hair, {0.02f, 0.105f, -0.1f});
        return;
    }
    if (female && elder) {
        SphereObject(e, head, "Bun", 0.06f, r.hair, {0, 0.13f, 0.07f}, 10, 6);
        return;
    }
    if (female) Rounded(e, head, "LongHair", {0.28f, 0.26f, 0.08f}, 0.035f, r.hair, {0, -0.1f, 0.07f});
    GameObject* fringe = Rounded(e, head, "Fringe", {0.16f, 0.045f, 0.05f}, 0.02f, r.hair, {0.035f, 0.1f, -0.1f});
    fringe->transform().SetLocalEulerAngles({0, 0, -12});
}

GameObject* Face(plat::Engine& e, GameObject* head, const char* name, float mouthTilt,
                 float browTilt, bool brows) {
    GameObject* face = e.CreateObject(name, head);
    // Mouth: two short bars meeting in the middle, tilted up for a smile, down for a frown.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* bar = BoxObject(e, face, "Mouth", {0.05f, 0.014f, 0.01f}, kInk,
                                    {side * 0.022f, -0.045f, -0.128f});
        bar->transform().SetLocalEulerAngles({0, 0, side * mouthTilt});
    }
    if (brows)
        for (float side : {-1.0f, 1.0f}) {
            GameObject* brow = BoxObject(e, face, "Brow", {0.045f, 0.012f, 0.01f}, kInk,
                                         {side * 0.045f, 0.062f, -0.124f});
            brow->transform().SetLocalEulerAngles({0, 0, side * browTilt});
        }
    return face;
}

}  // namespace

CharctersPrefabs_Data BuildCustomerTemplates(plat::Engine& e,
                                             const std::vector<CharcterRecipe>& recipes) {
    CharctersPrefabs_Data data;
    for (const CharcterRecipe& r : recipes) {
        GameObject* root = e.CreateTemplate("Customer " + r.name);
        root->transform().SetLocalScale(Vec3(r.height));
        const bool elder = r.charcterType == CharcterAgeGroup::elders;
        const bool female = r.charcterSex == CharcterSex::female;

        GameObject* body = e.CreateObject("Body", root);
        body->transform().SetLocalPosition({0, 0, 0});
        GameObject* leftLeg = Limb(e, body, "LeftLeg", {-0.09f, 0.86f, 0}, {0.13f, 0.84f, 0.15f}, r.bottom);
        GameObject* rightLeg = Limb(e, body, "RightLeg", {0.09f, 0.86f, 0}, {0.13f, 0.84f, 0.15f}, r.bottom);
        for (GameObject* leg : {leftLeg, rightLeg})
            Rounded(e, leg, "Shoe", {0.14f, 0.08f, 0.22f}, 0.035f, Color(0.30f, 0.24f, 0.24f, 1), {0, -0.82f, -0.03f});
        // Torso: soft, rounded clothes; a flared skirt for dresses, a belt otherwise.
        Rounded(e, body, "Chest", {0.40f, 0.30f, 0.24f}, 0.07f, r.top, {0, 1.30f, 0});
        Rounded(e, body, "Belly", {0.35f, 0.30f, 0.22f}, 0.06f, r.top * 0.94f, {0, 1.02f, 0});
        Rounded(e, body, "Collar", {0.22f, 0.045f, 0.2f}, 0.02f, r.top * 1.08f, {0, 1.46f, -0.02f});
        if (female) {
            Rounded(e, body, "Skirt", {0.48f, 0.24f, 0.30f}, 0.05f, r.top * 0.92f, {0, 0.82f, 0});
            Rounded(e, body, "SkirtHem", {0.50f, 0.035f, 0.32f}, 0.015f, r.top * 1.08f, {0, 0.71f, 0});
        } else {
            Rounded(e, body, "Belt", {0.36f, 0.04f, 0.23f}, 0.015f, r.bottom * 0.7f, {0, 0.88f, 0});
            Rounded(e, body, "Buckle", {0.05f, 0.035f, 0.02f}, 0.006f, palette::gold, {0, 0.88f, -0.115f});
        }
        // Buttons down the front of the shirt or blouse.
        for (int i = 0; i < 3; ++i)
            SphereObject(e, body, "Button", 0.012f, palette::counterTop,
                         {0, 1.38f - float(i) * 0.12f, -0.118f}, 6, 4);
        Rounded(e, body, "Neck", {0.09f, 0.09f, 0.09f}, 0.03f, r.skin, {0, 1.48f, 0});

        GameObject* head = e.CreateObject("Head", body);
        head->transform().SetLocalPosition({0, 1.64f, 0});
        SphereObject(e, head, "Skull", 0.135f, r.skin, {0, 0, 0}, 14, 10);
        for (float side : {-1.0f, 1.0f})
            SphereObject(e, head, "Ear", 0.028f, r.skin * 0.96f, {side * 0.132f, -0.005f, 0.0f}, 8, 5);
        GameObject* hair = SphereObject(e, head, "Hair", 0.145f, r.hair, {0, 0.035f, 0.02f}, 14, 10);
        hair->transform().SetLocalScale({1.0f, elder ? 0.8f : 0.9f, 1.0f});
        HairStyle(e, head, r);
        for (float side : {-1.0f, 1.0f}) {
            SphereObject(e, head, "Eye", 0.018f, kInk, {side * 0.045f, 0.015f, -0.122f}, 6, 4);
            // A catch-light in each eye: the face looks back at the player.
            SphereObject(e, head, "EyeShine", 0.006f, Color(1, 1, 1, 1), {side * 0.045f + 0.006f, 0.022f, -0.138f}, 4, 3);
            SphereObject(e, head, "Cheek", 0.022f, Color(1.0f, 0.6f, 0.6f, 1), {side * 0.075f, -0.03f, -0.11f}, 6, 4);
        }
        SphereObject(e, head, "Nose", 0.016f, r.skin * 0.93f, {0, -0.01f, -0.133f}, 6, 4);
        if (elder) BoxObject(e, head, "Glasses", {0.17f, 0.012f, 0.01f}, kInk, {0, 0.018f, -0.132f});
        GameObject* neutral = Face(e, head, "NeutralFace", 14, 0, false);
        GameObject* sad = Face(e, head, "SadFace", -16, -14, true);
        GameObject* angry = Face(e, head, "AngryFace", -10, 22, true);

        GameObject* leftArm = Arm(e, body, "LeftArm", {-0.255f, 1.42f, 0}, r);
        GameObject* rightArm = Arm(e, body, "RightArm", {0.255f, 1.42f, 0}, r);
        // The left hand: a rounded mitten with its thumb, resting at the side.
        GameObject* leftHand = Rounded(e, leftArm, "LeftHand", {0.085f, 0.1f, 0.05f}, 0.022f, r.skin, {0, -0.64f, 0});
        GameObject* leftThumb = Rounded(e, leftHand, "Thumb", {0.022f, 0.05f, 0.024f}, 0.01f, r.skin, {0.045f, 0.01f, -0.006f});
        leftThumb->transform().SetLocalEulerAngles({0, 0, 25});
        // The right hand: a palm with a thumb and four spread fingers; items sit on the wrist
        // and on the fingers, their stones on the back of the hand (-Z, up while it is held out).
        GameObject* hand = e.CreateObject("RightHand", rightArm);
        hand->transform().SetLocalPosition({0, -0.63f, 0});
        // A palm as thick as the fingers are round, so that they grow out of it instead of
        // sticking out of a block, its edges fully round, so that its back is a soft curve of
        // its own (a dome laid over it showed its rim as an oval on the hand in the ring view);
        // a pad narrows it to the wrist.
        Rounded(e, hand, "Palm", {0.098f, 0.092f, 0.03f}, 0.0149f, r.skin, {0, -0.002f, 0});
        static const auto dome = std::make_shared<const plat::Mesh>(art::MakeBall(1.0f, 16, 10));
        GameObject* wristPad = MeshObject(e, hand, "WristPad", dome, r.skin, {0, 0.04f, 0});
        wristPad->transform().SetLocalScale({0.04f, 0.03f, 0.017f});
        GameObject* wrist = e.CreateObject("Wrist", rightArm);
        wrist->transform().SetLocalPosition({0, -0.54f, 0});
        GameObject* attachPoint = e.CreateObject("AttachPoint", wrist);
        std::vector<plat::Ref<GameObject>> fingerPoints;
        const float fingerX[5] = {-0.06f, -0.039f, -0.013f, 0.013f, 0.039f};
        const float fingerLen[5] = {0.052f, 0.074f, 0.082f, 0.076f, 0.062f};
        // Close in thickness where the rings go (a third of the way up, the thumb nearer its
        // joint), so that one ring size fits every finger: the fitting step puts a copy of the
        // piece on each.
        const float fingerBase[5] = {0.0104f, 0.0100f, 0.0102f, 0.0100f, 0.0093f};
        const float fingerSpread[5] = {-38, -8, -2, 3, 9};  // degrees about Z
        for (int i = 0; i < 5; ++i) {
            GameObject* finger = e.CreateObject("Finger" + std::to_string(i), hand);
            finger->transform().SetLocalPosition({fingerX[i], i == 0 ? -0.012f : -0.046f, 0});
            finger->transform().SetLocalEulerAngles({0, 0, fingerSpread[i]});
            const float tip = fingerBase[i] * 0.8f;
            FingerMesh(e, finger, fingerLen[i], fingerBase[i], tip, r.skin);
            // Its knuckle: a soft bump where it leaves the palm.
            if (i > 0)
                SphereObject(e, finger, "Knuckle", fingerBase[i] * 1.05f, r.skin * 0.97f,
                             {0, 0.004f, -0.002f}, 10, 6);
            Nail(e, finger, fingerLen[i], tip);
            // The ring's place: near the finger's root, so that a ring sits below the knuckle.
            GameObject* point = e.CreateObject("FingerPoint", finger);
            point->transform().SetLocalPosition({0, 0.008f, 0});
            fingerPoints.push_back(point);
        }
        // The main finger (ring finger) first.
        std::swap(fingerPoints[0], fingerPoints[3]);

        // The sad and angry faces rest folded away; the face layers scale them in.
        sad->transform().SetLocalScale(Vec3(0.0f));
        angry->transform().SetLocalScale(Vec3(0.0f));
        (void)neutral;
        (void)leftLeg;
        (void)rightLeg;
        (void)leftArm;
        auto* animator = root->AddComponent<plat::Animator>();
        animator->SetController(CharcterAnimatorController());

        auto* holder = root->AddComponent<CharcterHolder>();
        holder->charcterAnimator = animator;
        holder->charcterType = r.charcterType;
        holder->charcterSex = r.charcterSex;
        holder->avatarSprite = r.avatar;
        holder->attachPoint = attachPoint;
        holder->fingerPoint = fingerPoints[0];
        holder->fingersPoints = fingerPoints;
        data.charcterPrefabs.push_back(root);
    }
    return data;
}

}  // namespace scene
