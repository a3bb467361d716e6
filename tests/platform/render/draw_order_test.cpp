// Draw order: opaque near to far, grouped by material at the same depth, blended far to near
// after every opaque item, sorting order before distance for blended items.
#include <gtest/gtest.h>

#include "platform/render/draw_order.h"

namespace plat {
namespace {

DrawItem At(float z, MaterialPtr material, int order = 0) {
    DrawItem item;
    item.material = std::move(material);
    item.sortPosition = {0, 0, z};
    item.sortingOrder = order;
    return item;
}

CameraFrame Camera() {
    CameraFrame c;
    c.pixelRect = {0, 0, 100, 100};
    return c;
}

TEST(DrawOrder, OpaqueNearToFarThenBlendedFarToNear) {
    auto lit = Material::Create(ShaderKind::Lit);
    auto glass = Material::Create(ShaderKind::Transparent);
    std::vector<DrawItem> items = {At(20, glass), At(30, lit), At(2, lit), At(5, glass),
                                   At(10, lit),   At(50, glass)};
    const std::vector<int> order = SortForDrawing(Camera(), items);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 5, 0, 3}));
}

TEST(DrawOrder, SameDepthStepGroupsByMaterial) {
    auto a = Material::Create(ShaderKind::Lit);
    auto b = Material::Create(ShaderKind::Lit);
    // All within one depth step: a and b alternate in the input but come out grouped.
    std::vector<DrawItem> items = {At(10.0f, a), At(10.1f, b), At(10.2f, a), At(10.3f, b)};
    ASSERT_EQ(DepthStep(10.0f), DepthStep(10.3f));
    const std::vector<int> order = SortForDrawing(Camera(), items);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(items[order[0]].material, items[order[1]].material);
    EXPECT_EQ(items[order[2]].material, items[order[3]].material);
    // Within a group, near first.
    EXPECT_LT(items[order[0]].sortPosition.z, items[order[1]].sortPosition.z);
}

TEST(DrawOrder, SortingOrderComesBeforeDistanceForBlended) {
    auto sprite = Material::Create(ShaderKind::Sprite);
    std::vector<DrawItem> items = {At(1, sprite, 5), At(40, sprite, 5), At(3, sprite, -1)};
    EXPECT_EQ(SortForDrawing(Camera(), items), (std::vector<int>{2, 1, 0}));
}

TEST(DrawOrder, RenderQueueOverridesKindAndItemsWithoutMaterialAreLeftOut) {
    auto late = Material::Create(ShaderKind::Lit);
    late->SetRenderQueue(3500);
    auto glass = Material::Create(ShaderKind::Transparent);
    std::vector<DrawItem> items = {At(1, late), At(100, glass), At(5, nullptr)};
    EXPECT_EQ(SortForDrawing(Camera(), items), (std::vector<int>{1, 0}));
}

TEST(DrawOrder, BigSurfacesComeAfterWhatIsInFrontOfThemAndStayOpaque) {
    auto thing = Material::Create(ShaderKind::Lit);
    auto table = Material::Create(ShaderKind::Lit);
    table->SetRenderQueue(kQueueSurface);
    auto floorLook = Material::Create(ShaderKind::Lit);
    floorLook->SetRenderQueue(kQueueRoom);
    // The floor's and the table's centres are nearer than the thing on the table: still last.
    std::vector<DrawItem> items = {At(1, floorLook), At(2, table), At(9, thing), At(30, floorLook), At(3, table)};
    EXPECT_EQ(SortForDrawing(Camera(), items), (std::vector<int>{2, 1, 4, 0, 3}));
    for (const MaterialPtr& m : {table, floorLook}) EXPECT_FALSE(m->isTransparent());
}

TEST(DrawOrder, DepthIsAlongTheCameraAxisNotWorldZ) {
    CameraFrame c = Camera();
    c.rotation = Euler(0, 90, 0);  // looking along +X
    auto lit = Material::Create(ShaderKind::Lit);
    std::vector<DrawItem> items = {At(0, lit), At(0, lit)};
    items[0].sortPosition = {30, 0, 0};
    items[1].sortPosition = {3, 0, 50};
    EXPECT_EQ(SortForDrawing(c, items), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace plat
