/*
 * Start draws one mesh from the list for the mesh filter; with an empty list or no filter nothing
 * is changed.
 */
#include "presentation/effects/RandomMesh.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_filter.h"
#include "presentation/effects/RandomEntry.h"

void RandomMesh::Start() {
    auto* filter = gameObject().GetComponent<plat::MeshFilter>();
    if (const auto* pick = effects::RandomEntry(meshes); pick && filter) filter->SetSharedMesh(*pick);
}
