#pragma once
// The settings drop-down: switches for sound effects, music and vibration, each stored (1 means
// off), and a button that restarts the level. Opening it while a level is played remembers
// that, so closing it gives the level back its panel; the back key closes it.
#include <string>

#include "platform/sequence/behaviour.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"

namespace plat {
class UiImage;
class CanvasGroup;
}  // namespace plat

class SettingsHolder : public plat::Behaviour {
    PLAT_COMPONENT(SettingsHolder)
public:
    plat::Ref<plat::GameObject> buttonsHolder;
    bool isOpen = false;
    plat::Ref<plat::CanvasGroup> cv;
    plat::Ref<plat::UiImage> volumeStateImage;
    plat::SpritePtr volumeOnS, volumeOffS;
    bool isVolumeOff = false;
    plat::Ref<plat::UiImage> musicStateImage;
    plat::SpritePtr musicOnS, musicOffS;
    bool ismusicOff = false;
    plat::Ref<plat::UiImage> vibrateStateImage;
    plat::SpritePtr vibrationOnS, vibrationOffS;
    bool isVibrateOff = false;
    std::string volumeIdMuted = "volumeSId";
    std::string musicIDMuted = "musicSId";
    std::string vibrateIdMuted = "vibrateSId";
    bool wasInGame = false;

    void OnSettingsButtonPressed();
    void CloseSettings();
    void OnSFXSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnVibrateButtonPressed();
    void OnReloadButtonPressed();

    void Start() override;
    void Update() override;
    void Fields(plat::FieldVisitor& f) override;

private:
    plat::Sequence ReturnStep();
    void SetHaptics(bool enabled);
    plat::Tween fade_;
};
