#include "core/Vibration.h"

namespace {
std::function<void(int)>& Device() {
    static std::function<void(int)> device;
    return device;
}
}  // namespace

void Vibration::Vibrate(int milliseconds) {
    if (auto& d = Device()) d(milliseconds);
}

void Vibration::SetDevice(std::function<void(int)> device) { Device() = std::move(device); }
