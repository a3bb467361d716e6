#include "scene/game_scenes.h"

#include "platform/core/engine.h"

namespace scene {
namespace {

// The workshop as it stands: the room's fixed points. Crafting stations, customers and the
// interface are added here as they are built.
void BuildWorkshop(plat::Engine& engine) {
    plat::GameObject* root = engine.CreateObject("Workshop");
    plat::GameObject* camera = engine.CreateObject("Main Camera", root);
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 1.6f, -3.0f});
    camera->transform().SetEulerAngles({12, 0, 0});
    plat::GameObject* light = engine.CreateObject("Directional Light", root);
    light->transform().SetEulerAngles({50, -30, 0});
}

}  // namespace

void RegisterGameScenes(plat::Engine& engine) { engine.RegisterScene(0, BuildWorkshop); }

}  // namespace scene
