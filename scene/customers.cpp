#include "scene/customers.h"

#include "core/AttachmentHolderBase.h"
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
        // The right hand: a palm with five fingers; items sit on it and on its ring finger.
        GameObject* hand = e.CreateObject("RightHand", rightArm);
        hand->transform().SetLocalPosition({0, -0.63f, 0});
        BoxObject(e, hand, "Palm", {0.1f, 0.1f, 0.05f}, r.skin);
        GameObject* wrist = e.CreateObject("Wrist", rightArm);
        wrist->transform().SetLocalPosition({0, -0.56f, 0});
        GameObject* attachPoint = e.CreateObject("AttachPoint", wrist);
        std::vector<plat::Ref<GameObject>> fingerPoints;
        GameObject* ringFinger = nullptr;
        const float fingerX[5] = {-0.058f, -0.03f, -0.01f, 0.012f, 0.034f};
        const float fingerLen[5] = {0.045f, 0.07f, 0.078f, 0.072f, 0.058f};
        for (int i = 0; i < 5; ++i) {
            GameObject* finger = e.CreateObject("Finger" + std::to_string(i), hand);
            finger->transform().SetLocalPosition({fingerX[i], i == 0 ? -0.01f : -0.05f, 0});
            if (i == 0) finger->transform().SetLocalEulerAngles({0, 0, -40});
            BoxObject(e, finger, "Bone", {0.018f, fingerLen[i], 0.022f}, r.skin, {0, -fingerLen[i] * 0.5f, 0});
            GameObject* point = e.CreateObject("FingerPoint", finger);
            point->transform().SetLocalPosition({0, -fingerLen[i] * 0.45f, 0});
            fingerPoints.push_back(point);
            if (i == 3) ringFinger = finger;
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
        holder->attachPoint = attachPoint;
        holder->fingerPoint = fingerPoints[0];
        holder->fingersPoints = fingerPoints;
        (void)ringFinger;
        data.charcterPrefabs.push_back(root);
    }
    return data;
}

std::vector<plat::Ref<plat::GameObject>> BuildHandItemTemplates(
    plat::Engine& e, const std::vector<HandItemRecipe>& recipes) {
    std::vector<plat::Ref<plat::GameObject>> out;
    auto ring = std::make_shared<plat::Mesh>(plat::MakeTorus(0.014f, 0.004f, 16, 6));
    auto bracelet = std::make_shared<plat::Mesh>(plat::MakeTorus(0.06f, 0.01f, 20, 6));
    for (size_t i = 0; i < recipes.size(); ++i) {
        const HandItemRecipe& r = recipes[i];
        GameObject* root = e.CreateTemplate("HandItem " + r.name);
        auto mesh = r.shape == "ring" ? ring : bracelet;
        MeshObject(e, root, "Band", mesh, r.metal);
        if (r.shape == "watch")
            BoxObject(e, root, "Face", {0.05f, 0.012f, 0.05f}, Color(0.98f, 0.97f, 0.94f, 1), {0, 0, -0.065f});
        for (int k = 0; k < r.attachPositions; ++k) {
            GameObject* slot = e.CreateObject("AttachPosition" + std::to_string(k), root);
            float a = float(k) / float(std::max(1, r.attachPositions)) * 2.0f * plat::kPi;
            float rad = r.shape == "ring" ? 0.016f : 0.066f;
            slot->transform().SetLocalPosition({std::sin(a) * rad, 0, -std::cos(a) * rad});
        }
        auto* holder = root->AddComponent<AttachmentHolderBase>();
        holder->attachmenttype = r.attachmenttype;
        holder->bodyAttachmentType = r.bodyAttachmentType;
        holder->charcterSex = r.charcterSex;
        holder->id = int(i);
        holder->localPosition = r.localPosition;
        holder->localRotation = r.localRotation;
        out.push_back(root);
    }
    return out;
}

}  // namespace scene
