/*
 * Looks after one diamond on display: its lock, colour and guides, and its change from a cut stone
 * into something that can be polished. ChangeColor stores the colour id, and later lookups use it
 * to index the choosing step's table, reached through LevelManager. AddPaintableObj compares the
 * stone with the ideal shape, makes one of them the new `diamond` and lays a paint cover over it.
 * It reads the stone's current bounds, so it has to run after the last cut.
 */
#include "steps/choosing/DiamondHolder.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>
#include <string>

#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/mesh/slicing/slice_target.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/later_picture.h"
#include "platform/render/outline.h"
#include "platform/render/renderer.h"
#include "platform/mesh/paint_atlas.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "steps/choosing/ChoosingDiamond_LevelStep.h"
#include "steps/choosing/PaintableSetup.h"

namespace {

constexpr int kPaintLayer = 11;

void Show(const plat::Ref<plat::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Multiplies the present scale, so repeated calls add up: 0.5 with factor 1.2 becomes 0.6, and a
// second call makes it 0.72.
void ScaleBy(const plat::Ref<plat::GameObject>& object, float factor) {
    if (object) object->transform().SetLocalScale(object->transform().localScale() * factor);
}

// The renderer of an object, or of its first descendant that has one (inactive ones too).
plat::Renderer* RendererOf(plat::GameObject* object) {
    if (!object) return nullptr;
    if (plat::Renderer* r = object->GetComponent<plat::Renderer>()) return r;
    return object->GetComponentInChildren<plat::Renderer>(true);
}

// Puts the same material in every slot, so a mesh with three slots gets it three times and one
// with none gets a single slot. A null material leaves the old look.
void SetAllMaterials(plat::Renderer* renderer, const plat::MaterialPtr& material) {
    if (!renderer || !material) return;
    const size_t slots = std::max<size_t>(1, renderer->sharedMaterials().size());
    renderer->SetSharedMaterials(std::vector<plat::MaterialPtr>(slots, material));
}

}  // namespace

void DiamondHolder::Start() {
    ScaleBy(topGuid, targetScale);
    ScaleBy(upperGuid, targetScale);
    ScaleBy(sideGuid, targetScale);
    ScaleBy(originalDiamond, targetScale);
    // Only a level lock opens here; other lock states stay. With levelLockIndex 5 a saved level of
    // 5 or more opens it, and a player with nothing saved counts as level 1. The change is not
    // written back to the preferences.
    if (diamondLockState == DiamondLockState::lockedLevel &&
        PlayerPrefs::GetInt(LevelManager::levelSaveId, 1) >= levelLockIndex) {
        diamondLockState = DiamondLockState::none;
        Show(lockedObject, false);
    }
}

void DiamondHolder::ChangeColor(int id, const ColorComponent& component) {
    // Kept even if no renderer is found below, because GetCurrentColor and AddPaintableObj depend
    // on it.
    colorId = id;
    if (plat::SliceTarget* target = cuttableMeshTarget.get())
        SetAllMaterials(RendererOf(&target->gameObject()), component.mat);
    // The inner gem takes mat2, while the raw stone and the ideal shape share mat. Whichever shape
    // is polished later changes to mat2 in AddPaintableObj.
    SetAllMaterials(RendererOf(diamond.get()), component.mat2);
    SetAllMaterials(RendererOf(originalDiamond.get()), component.mat);
}

plat::Color DiamondHolder::GetCurrentColor() const {
    LevelManager* level = LevelManager::instance.get();
    auto* step = level ? dynamic_cast<ChoosingDiamond_LevelStep*>(level->choosingDiamond.get())
                       : nullptr;
    // The negative test comes before the cast, since -1 turned into size_t would be a huge index.
    // A missing level, another kind of step or an unset colour all end in white.
    if (!step || colorId < 0 || size_t(colorId) >= step->colorData.colorComponents.size()) {
        plat::LogWarning("DiamondHolder: no colour " + std::to_string(colorId));
        return plat::Color::White();
    }
    return step->colorData.colorComponents[size_t(colorId)].color;
}

// ---------------------------------------------------------------- guides

void DiamondHolder::CheckGuids() {
    // The order settles ties: if several guides qualify, the first in this list is shown and the
    // others are hidden.
    const plat::Ref<plat::GameObject>* order[] = {&topGuid, &sideGuid, &upperGuid};
    for (const auto* guide : order) {
        plat::GameObject* g = guide->get();
        if (!g) continue;
        // The absolute value accepts a guide facing up or down, within about 26 degrees of
        // vertical: a tilt of 20 degrees gives 0.94 and passes, 30 degrees gives 0.87 and fails.
        if (std::fabs(glm::dot(g->transform().forward(), plat::kUp)) >= 0.9f) {
            for (const auto* other : order) Show(*other, other == guide);
            return;
        }
    }
    DisableAllGuids();
}

void DiamondHolder::DisableAllGuids() {
    Show(topGuid, false);
    Show(upperGuid, false);
    Show(sideGuid, false);
}

// ---------------------------------------------------------------- the ideal shape

plat::Renderer* DiamondHolder::StoneRenderer() const {
    plat::GameObject* s = stone.get();
    if (!s) return nullptr;
    // Unlike RendererOf, this looks no deeper than the first child, the same object
    // AddPaintableObj falls back to for the stone.
    if (plat::Renderer* r = s->GetComponent<plat::Renderer>()) return r;
    if (s->children().empty()) return nullptr;
    return s->children().front()->GetComponent<plat::Renderer>();
}

// Despite its name, percentage is a distance in the units of the bounds. At 0.05, an ideal maximum
// of 1.00 accepts a stone at 1.04 and refuses one at 1.06; minimum, maximum and size must all
// agree on each axis.
bool DiamondHolder::CheckOriginalDiamondAppear(float percentage) const {
    plat::Renderer* ideal = RendererOf(originalDiamond.get());
    plat::Renderer* cut = StoneRenderer();
    if (!ideal || !cut) {
        plat::LogWarning("DiamondHolder: no stone or ideal shape to compare");
        return false;
    }
    const plat::Bounds o = ideal->bounds(), s = cut->bounds();
    const plat::Vec3 oMax = o.max(), sMax = s.max(), oMin = o.min(), sMin = s.min();
    const plat::Vec3 oSize = o.size(), sSize = s.size();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(oMax[axis] - sMax[axis]) > percentage) return false;
        if (std::fabs(oMin[axis] - sMin[axis]) > percentage) return false;
        if (std::fabs(oSize[axis] - sSize[axis]) > percentage) return false;
    }
    // Within the tolerance the stone must also be no smaller than the ideal shape: against an
    // ideal size of 2.00, a stone of 1.99 fails and one of exactly 2.00 passes.
    for (int axis = 0; axis < 3; ++axis)
        if (oSize[axis] > sSize[axis]) return false;
    return true;
}

plat::GameObject* DiamondHolder::MakePaintCover(plat::GameObject& target,
                                               const plat::MaterialPtr& paintMAt) {
    const auto* filter = target.GetComponent<plat::MeshFilter>();
    const std::shared_ptr<const plat::Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    // Without a mesh there is nothing to cover, and the caller receives null as its paintCover.
    if (!mesh) {
        plat::LogError("DiamondHolder: '" + target.name() + "' has no mesh to cover");
        return nullptr;
    }
    if (!paintMAt) plat::LogWarning("DiamondHolder: no paint material for the cover");
    const plat::MaterialPtr material =
        paintMAt ? paintMAt : plat::Material::Create(plat::ShaderKind::Transparent, plat::Color::White());
    const plat::TexturePtr texture = material->mainTexture();
    if (texture) plat::PaintIfLater(*texture);  // the cover copies its texels
    // Every face of the stone gets texels of its own, so rubbing one face counts for it alone.
    plat::PaintAtlasDef atlas;
    // The atlas follows the texture's width but never goes below 16: a width of 8 gives 16, and no
    // texture gives 512.
    atlas.textureSize = texture ? std::max(texture->width(), 16) : 512;
    auto coverMesh = std::make_shared<plat::Mesh>(plat::BuildPaintAtlas(*mesh, atlas).mesh);
    coverMesh->name = mesh->name + " cover";

    plat::GameObject* cover = engine().CreateObject(target.name() + " cover", &target);
    // One percent larger than its parent, so the cover lies just outside the surface instead of
    // coinciding with it. As a child, it follows the target's movements.
    cover->transform().SetLocalScale(plat::Vec3(1.01f));
    cover->AddComponent<plat::MeshFilter>()->SetSharedMesh(coverMesh);
    auto* renderer = cover->AddComponent<plat::MeshRenderer>();
    renderer->SetSharedMaterials({material});
    renderer->SetCastShadows(false);
    auto* collider = cover->AddComponent<plat::MeshCollider>();
    // A convex hull would bridge hollows; the collider uses the very mesh that is drawn, so hits
    // fall on the visible faces.
    collider->convex = false;
    collider->SetSharedMesh(coverMesh);
    cover->SetLayer(kPaintLayer);
    cover->SetActive(true);
    // Added last, when the mesh, material, collider and layer are already in place.
    cover->AddComponent<PaintableSetup>();
    return cover;
}

void DiamondHolder::AddPaintableObj(const plat::MaterialPtr& paintMAt, bool isFirstLevel) {
    plat::GameObject* target = nullptr;
    // The guided level always goes on with the ideal shape, whatever the cut looks like; otherwise
    // the stone must pass the comparison.
    if (isFirstLevel || CheckOriginalDiamondAppear(checkOriginalThreshold)) {
        plat::GameObject* ideal = originalDiamond.get();
        // The ideal shape may sit under an inactive parent, which would keep it hidden.
        if (ideal && ideal->parent()) ideal->parent()->SetActive(true);
        Show(stone, false);
        if (ideal && !ideal->GetComponent<plat::MeshCollider>())
            ideal->AddComponent<plat::MeshCollider>();
        isRealStoneSelected = true;
        target = ideal;
    } else {
        isRealStoneSelected = false;
        target = stone.get();
        // The cover needs the object that carries the mesh, so a stone that is only a container
        // gives way to its first child.
        if (target && !target->GetComponent<plat::Renderer>() && !target->children().empty())
            target = target->children().front();
    }
    // The holder's own box could catch rays meant for the cover.
    if (plat::BoxCollider* box = gameObject().GetComponent<plat::BoxCollider>())
        box->SetEnabled(false);
    if (plat::Outline* outline = diamondOutline.get()) outline->gameObject().SetActive(false);
    if (!target) {
        plat::LogError("DiamondHolder: nothing to prepare for polishing");
        return;
    }
    if (plat::SliceTarget* marker = target->GetComponent<plat::SliceTarget>())
        engine().Destroy(marker);

    paintCover = MakePaintCover(*target, paintMAt);

    // The gem that sat inside the raw stone is no longer the diamond: larger than the ideal
    // shape, it would poke through the cover.
    if (plat::GameObject* old = diamond.get(); old && old != target) old->SetActive(false);
    // Assigned only after the old gem has been hidden, because this overwrites the reference to
    // it.
    diamond = target;
    LevelManager* level = LevelManager::instance.get();
    auto* step = level ? dynamic_cast<ChoosingDiamond_LevelStep*>(level->choosingDiamond.get())
                       : nullptr;
    // RendererOf tries the target's own renderer first, so the cover beneath it keeps the paint
    // material.
    if (step && colorId >= 0 && size_t(colorId) < step->colorData.colorComponents.size())
        SetAllMaterials(RendererOf(target), step->colorData.colorComponents[size_t(colorId)].mat2);
}

void DiamondHolder::Fields(plat::FieldVisitor& f) {
    DiamondHolderBase::Fields(f);
    f("diamondLockState", diamondLockState)("lockedObject", lockedObject)(
        "levelLockIndex", levelLockIndex)("cuttableOuline", cuttableOuline)(
        "diamondOutline", diamondOutline)("diamondPos", diamondPos)("diamond", diamond)(
        "stone", stone)("originalDiamond", originalDiamond)("cuttableMeshTarget",
                                                             cuttableMeshTarget)(
        "topGuid", topGuid)("upperGuid", upperGuid)("sideGuid", sideGuid)(
        "targetScale", targetScale)("HolderDoor", HolderDoor)("checkOriginalThreshold",
                                                             checkOriginalThreshold)(
        "isRealStoneSelected", isRealStoneSelected)("paintCover", paintCover);
}
