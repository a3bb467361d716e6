#include "scene/customers.h"

#include <map>
#include <memory>
#include <tuple>

#include "art/meshes/mesh_builder.h"

#include "customer/CharcterAnimatorController.h"
#include "customer/CharcterHolder.h"
#include "platform/mesh/mesh_builders.h"
#include "scene/scene_kit.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec3;

constexpr Color kInk{0.20f, 0.14f, 0.20f, 1};

const Color kNail{1.0f, 0.86f, 0.86f, 1};

// A box with rounded edges (one mesh per size and rounding).
GameObject* Rounded(plat::Engine& e, GameObject* parent, const char* name, Vec3 size, float radius,
                    Color color, Vec3 at = Vec3(0.0f)) {
    static std::map<std::tuple<float, float, float, float>, std::shared_ptr<const plat::Mesh>> meshes;
    auto& mesh = meshes[{size.x, size.y, size.z, radius}];
    if (!mesh) mesh = std::make_shared<plat::Mesh>(art::MakeRoundedBox(size, radius, 2));
    return MeshObject(e, parent, name, mesh, color, at);
}

// A pivot (for the animator) with a limb box hanging below it.
GameObject* Limb(plat::Engine& e, GameObject* parent, const char* name, Vec3 pivot, Vec3 size,
                 Color color) {
    GameObject* joint = e.CreateObject(name, parent);
    joint->transform().SetLocalPosition(pivot);
    BoxObject(e, joint, std::string(name) + "Mesh", size, color, {0, -size.y * 0.5f, 0});
    return joint;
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
            BoxObject(e, leg, "Shoe", {0.14f, 0.08f, 0.22f}, Color(0.30f, 0.24f, 0.24f, 1), {0, -0.82f, -0.03f});
        // Torso: a skirt-like flare for dresses, a straight one otherwise.
        BoxObject(e, body, "Chest", {0.40f, 0.30f, 0.24f}, r.top, {0, 1.30f, 0});
        BoxObject(e, body, "Belly", {0.34f, 0.30f, 0.21f}, r.top * 0.94f, {0, 1.02f, 0});
        BoxObject(e, body, "Collar", {0.22f, 0.04f, 0.2f}, r.top * 1.08f, {0, 1.46f, -0.02f});
        if (female) BoxObject(e, body, "Skirt", {0.46f, 0.22f, 0.28f}, r.top * 0.92f, {0, 0.82f, 0});
        BoxObject(e, body, "Neck", {0.09f, 0.08f, 0.09f}, r.skin, {0, 1.48f, 0});

        GameObject* head = e.CreateObject("Head", body);
        head->transform().SetLocalPosition({0, 1.64f, 0});
        SphereObject(e, head, "Skull", 0.135f, r.skin, {0, 0, 0}, 10, 7);
        GameObject* hair = SphereObject(e, head, "Hair", 0.145f, r.hair, {0, 0.035f, 0.02f}, 10, 7);
        hair->transform().SetLocalScale({1.0f, elder ? 0.8f : 0.9f, 1.0f});
        if (female && !elder) BoxObject(e, head, "LongHair", {0.28f, 0.26f, 0.08f}, r.hair, {0, -0.1f, 0.07f});
        if (elder && female) SphereObject(e, head, "Bun", 0.06f, r.hair, {0, 0.13f, 0.07f}, 8, 5);
        for (float side : {-1.0f, 1.0f}) {
            SphereObject(e, head, "Eye", 0.018f, kInk, {side * 0.045f, 0.015f, -0.122f}, 6, 4);
            SphereObject(e, head, "Cheek", 0.022f, Color(1.0f, 0.6f, 0.6f, 1), {side * 0.075f, -0.03f, -0.11f}, 6, 4);
        }
        if (elder) BoxObject(e, head, "Glasses", {0.17f, 0.012f, 0.01f}, kInk, {0, 0.018f, -0.132f});
        GameObject* neutral = Face(e, head, "NeutralFace", 14, 0, false);
        GameObject* sad = Face(e, head, "SadFace", -16, -14, true);
        GameObject* angry = Face(e, head, "AngryFace", -10, 22, true);

        GameObject* leftArm = Limb(e, body, "LeftArm", {-0.255f, 1.42f, 0}, {0.1f, 0.6f, 0.11f}, r.top * 0.82f);
        GameObject* rightArm = Limb(e, body, "RightArm", {0.255f, 1.42f, 0}, {0.1f, 0.6f, 0.11f}, r.top * 0.82f);
        BoxObject(e, leftArm, "LeftHand", {0.09f, 0.1f, 0.06f}, r.skin, {0, -0.64f, 0});
        // The right hand: a palm with a thumb and four spread fingers; items sit on the wrist
        // and on the fingers, their stones on the back of the hand (-Z, up while it is held out).
        GameObject* hand = e.CreateObject("RightHand", rightArm);
        hand->transform().SetLocalPosition({0, -0.63f, 0});
        Rounded(e, hand, "Palm", {0.11f, 0.105f, 0.046f}, 0.016f, r.skin);
        GameObject* wrist = e.CreateObject("Wrist", rightArm);
        wrist->transform().SetLocalPosition({0, -0.54f, 0});
        GameObject* attachPoint = e.CreateObject("AttachPoint", wrist);
        std::vector<plat::Ref<GameObject>> fingerPoints;
        const float fingerX[5] = {-0.066f, -0.042f, -0.014f, 0.014f, 0.042f};
        const float fingerLen[5] = {0.05f, 0.072f, 0.08f, 0.074f, 0.06f};
        const float fingerSpread[5] = {-40, -10, -3, 3, 10};  // degrees about Z
        for (int i = 0; i < 5; ++i) {
            GameObject* finger = e.CreateObject("Finger" + std::to_string(i), hand);
            finger->transform().SetLocalPosition({fingerX[i], i == 0 ? -0.005f : -0.048f, 0});
            finger->transform().SetLocalEulerAngles({0, 0, fingerSpread[i]});
            Rounded(e, finger, "Bone", {0.017f, fingerLen[i], 0.019f}, 0.0075f, r.skin,
                    {0, -fingerLen[i] * 0.5f + 0.004f, 0});
            // A nail on the back of the finger's tip.
            Rounded(e, finger, "Nail", {0.012f, 0.014f, 0.004f}, 0.0018f, kNail,
                    {0, -fingerLen[i] + 0.011f, -0.0085f});
            // The ring's place, a little below the knuckle.
            GameObject* point = e.CreateObject("FingerPoint", finger);
            point->transform().SetLocalPosition({0, -0.03f, 0});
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
