#pragma once
// Customer templates and hand-item templates, built from the content's recipes: low-poly
// figures with a head, hair, a body, arms and legs on pivots, a right hand with five fingers,
// the attach and finger points, three faces (neutral, sad, angry) and the animator playing the
// customer's procedural clips.
#include <vector>

#include "core/ContentRecords.h"
#include "platform/core/engine.h"

namespace scene {

CharctersPrefabs_Data BuildCustomerTemplates(plat::Engine& engine,
                                             const std::vector<CharcterRecipe>& recipes);
// The layer of the worn pieces' drop colliders (the fitting step's attachmentLayer), and the
// field of view the fitting step takes for them.
inline constexpr int kWornAttachLayer = 15;
inline constexpr float kWornCameraFOV = 50.0f;

// One template per hand item, in content order, each with an AttachmentHolder whose id is its
// index (scene/customers_worn.cpp).
std::vector<plat::Ref<plat::GameObject>> BuildHandItemTemplates(
    plat::Engine& engine, const std::vector<HandItemRecipe>& recipes);

}  // namespace scene
