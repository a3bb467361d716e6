#pragma once
// The haptics service: vibrate for a number of milliseconds, switched on and off by the
// player's setting. While switched off, Vibrate does nothing at all.
// Browser: the web's navigator.vibrate. Desktop: no motor; the request is logged at debug level.
#include <memory>
#include <vector>

namespace plat {

class Haptics {
public:
    virtual ~Haptics() = default;

    void Vibrate(int milliseconds);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

protected:
    virtual void DoVibrate(int milliseconds) = 0;
    virtual void Ignored(int /*milliseconds*/) {}  // asked while disabled

private:
    bool enabled_ = true;
};

std::unique_ptr<Haptics> CreateHaptics();

// Records every vibration that went through (and how many were swallowed while disabled).
class FakeHaptics : public Haptics {
public:
    const std::vector<int>& vibrations() const { return vibrations_; }
    int ignoredWhileDisabled() const { return ignored_; }
    void Clear() {
        vibrations_.clear();
        ignored_ = 0;
    }

protected:
    void DoVibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
    void Ignored(int) override { ++ignored_; }

private:
    std::vector<int> vibrations_;
    int ignored_ = 0;
};

}  // namespace plat
