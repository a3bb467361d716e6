#pragma once
// Runs independent jobs side by side and returns when all are done: on worker threads natively,
// one after another in the browser build (no threads there). Jobs must not touch the scene.
#include <functional>
#include <vector>

namespace plat {

void RunInParallel(std::vector<std::function<void()>> jobs);

}  // namespace plat
