#pragma once
// Frame time of the current engine. Game time is scaled by timeScale; unscaled time is not.
// Values are those of the frame being run; they change only between frames.

namespace plat {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();            // game seconds since the engine started
    static float unscaledTime();    // real seconds since the engine started
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedDeltaTime();  // 0.02 s
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

}  // namespace plat
