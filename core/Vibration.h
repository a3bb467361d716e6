#pragma once
// The game's way to the device's vibration. Every vibration of the game goes through here so
// that the player's setting (the haptics service's switch) and tests see all of them.
// The device is the platform's haptics service once the app installs it; until then requests
// are dropped.
#include <functional>

struct Vibration {
    static void Vibrate(int milliseconds);
    // Where requests go (the app: the haptics service; tests: a recorder). Empty drops them.
    static void SetDevice(std::function<void(int)> device);
};
