#pragma once
// Connects the slicer, the painter and mesh colliders (platform/mesh's MeshAccess) to the
// renderer's components: meshes live in MeshFilter, materials in MeshRenderer, textures in the
// materials. Objects without them fall back to the MeshSlot stand-in. The render service
// installs this when it is made; calling it again is harmless.
namespace plat {

void InstallRenderMeshAccess();

}  // namespace plat
