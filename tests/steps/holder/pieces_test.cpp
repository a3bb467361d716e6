// Jewellery pieces and gift boxes: a box colour goes into exactly the listed material slots and
// is remembered; a copied piece keeps its attach positions and box pointing into the copy.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "steps/holder/AttachmentHolder.h"
#include "steps/holder/BoxContainerHolder.h"
#include "tests/harness/engine_fixture.h"

namespace {

using plat::Color;
using plat::Material;
using plat::MaterialPtr;
using plat::ShaderKind;

// Checks the two components on small objects built by hand, with no scene loaded. For a box,
// ChangeColor must replace the material in each listed renderer slot and keep the colour id. For a
// piece, Instantiate must redirect references that pointed inside the original so that they point
// at the matching objects inside the copy. Otherwise, seating diamonds on a copy would reach into
// the template.
class PiecesTest : public plat::test::EngineFixture {};

TEST_F(PiecesTest, BoxColourFillsTheListedSlotsOnly) {
    plat::GameObject* box = engine().CreateObject("Box");
    MaterialPtr velvet = Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1));
    MaterialPtr paint = Material::Create(ShaderKind::Lit, Color(0.5f, 0.5f, 0.5f, 1));
    auto* base = box->AddComponent<plat::MeshRenderer>();
    base->SetSharedMaterials({paint, velvet});
    plat::GameObject* lid = engine().CreateObject("Lid", box);
    auto* lidRend = lid->AddComponent<plat::MeshRenderer>();
    // The lid holds the materials in the opposite order to the base, so painting the same slot on
    // both would spoil the velvet and fail.
    lidRend->SetSharedMaterials({velvet, paint});

    auto* holder = box->AddComponent<BoxContainerHolder>();
    holder->rendererItems = {{base, 0}, {lidRend, 1}, {lidRend, 5}};
    MaterialPtr red = Material::Create(ShaderKind::Lit, Color(1, 0, 0, 1));
    holder->ChangeColor(3, red);

    EXPECT_EQ(holder->colorId, 3);
    EXPECT_EQ(base->sharedMaterials()[0], red);
    // Painted slots are compared with `red` itself, untouched ones by colour, so a renderer may
    // hold its own copy of an untouched material.
    EXPECT_EQ(base->sharedMaterials()[1]->color(), velvet->color());
    EXPECT_EQ(lidRend->sharedMaterials()[0]->color(), velvet->color());
    EXPECT_EQ(lidRend->sharedMaterials()[1], red);
    EXPECT_EQ(lidRend->sharedMaterials().size(), 2u);  // slot 5 does not exist: skipped
    EXPECT_EQ(log.CountContaining("has no material slot 5"), 1);
}

// Positions, marker parent, outline and box all lie under the root, so each has a counterpart in
// the copy to point to.
TEST_F(PiecesTest, CopiedPieceRefersToItsOwnPositionsAndBox) {
    plat::GameObject* root = engine().CreateTemplate("Ring");
    auto* piece = root->AddComponent<AttachmentHolder>();
    plat::GameObject* slots = engine().CreateObject("Slots", root);
    for (int i = 0; i < 3; ++i) piece->attachPositions.push_back(engine().CreateObject("P", slots));
    piece->attachmentsHolder = slots;
    piece->outline = root->AddComponent<plat::Outline>();
    plat::GameObject* boxObject = engine().CreateObject("Box", root);
    piece->boxContainerHolder = boxObject->AddComponent<BoxContainerHolder>();
    piece->attachmenttype = Attachmenttype::drag;
    piece->id = 4;

    plat::GameObject* copy = engine().Instantiate(*root, nullptr);
    auto* copied = copy->GetComponent<AttachmentHolder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->id, 4);
    EXPECT_EQ(copied->attachmenttype, Attachmenttype::drag);
    ASSERT_EQ(copied->attachPositions.size(), 3u);
    // Comparing with the copy's own attachmentsHolder catches positions that still belong to the
    // template.
    for (const auto& p : copied->attachPositions) EXPECT_EQ(p->parent(), copied->attachmentsHolder.get());
    EXPECT_EQ(copied->attachmentsHolder->parent(), copy);
    EXPECT_EQ(copied->boxContainerHolder->gameObject().parent(), copy);
    EXPECT_EQ(copied->outline.get(), copy->GetComponent<plat::Outline>());
    // The level sees the same piece through the base it knows.
    EXPECT_EQ(copy->GetComponent<AttachmentHolderBase>(), copied);
}

}  // namespace
