#pragma once
// The small effects a designer puts about the workshop and its interface: the camera's shake, the
// object pool of sparkles, the floating, turning display gem, the pulsing Start button, the
// wobbling gift, the glint on the coin counter and the word pop-up.
namespace plat {
class Engine;
class GameObject;
}  // namespace plat

namespace scene {

struct EffectAnchors {
    plat::GameObject* camera = nullptr;     // the main camera
    plat::GameObject* counter = nullptr;    // the counter with the display gem
    plat::GameObject* canvas = nullptr;     // the screen-space interface
};

void BuildSceneEffects(plat::Engine& e, const EffectAnchors& anchors);

}  // namespace scene
