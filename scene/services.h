#pragma once
// The scene's service objects: the advertisement manager (filled from the build's settings),
// at the first build of a run the test-advertisement overlay of the local simulator, and the
// reminder notification with its texts.
namespace plat {
class Engine;
}

class AdsManager;

namespace scene {

struct ServiceObjects {
    AdsManager* ads = nullptr;
};

ServiceObjects BuildServices(plat::Engine& e);

}  // namespace scene
