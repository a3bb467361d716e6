/*
 * Each of the three switches moves four things together on a press: the flag, the picture, the
 * sound or vibration system, and the stored number; Start replays the stored numbers when the
 * scene begins. Opening and closing run through OnSettingsButtonPressed and CloseSettings, which
 * share isOpen as their guard and fade_ as the handle of a running close. Both ways of closing end
 * in ReturnStep, which tells UIManager a frame later which panel is in front again.
 */
#include "screens/SettingsHolder.h"

#include "core/GameManager.h"
#include "core/PlayerPrefs.h"
#include "core/Vibration.h"
#include "platform/input/input_system.h"
#include "platform/services/platform_services.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "presentation/AudioManagerMain.h"
#include "presentation/PanelEase.h"
#include "presentation/UnderPanelDim.h"
#include "screens/Canvas_ScreenSpaceManager.h"
#include "screens/UIManager.h"

namespace {

void ShowPicture(const plat::Ref<plat::UiImage>& image, const plat::SpritePtr& picture) {
    if (image) image->sprite = picture;
}

AudioManagerMain* Audio() { return AudioManagerMain::instance.get(); }

void PlayPop() {
    if (AudioManagerMain* audio = Audio()) audio->Play("pop");
}

// Saves straight after setting, so a switch does not depend on some later save to be kept.
void Store(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

}  // namespace

void SettingsHolder::SetHaptics(bool enabled) {
    engine().Service<plat::PlatformServices>().haptics().SetEnabled(enabled);
}

// A key that was never stored reads as 0, so on a first run all three switches come up on. Only
// the off state is passed on to the systems; the on branches just set the picture.
void SettingsHolder::Start() {
    if (PlayerPrefs::GetInt(volumeIdMuted, 0) == 1) {
        isVolumeOff = true;
        if (AudioManagerMain* audio = Audio()) audio->DisableSFX();
        ShowPicture(volumeStateImage, volumeOffS);
    } else {
        ShowPicture(volumeStateImage, volumeOnS);
    }
    if (PlayerPrefs::GetInt(musicIDMuted, 0) == 1) {
        ismusicOff = true;
        if (AudioManagerMain* audio = Audio()) audio->StopMainMusic();
        ShowPicture(musicStateImage, musicOffS);
    } else {
        ShowPicture(musicStateImage, musicOnS);
    }
    if (PlayerPrefs::GetInt(vibrateIdMuted, 0) == 1) {
        isVibrateOff = true;
        SetHaptics(false);
        ShowPicture(vibrateStateImage, vibrationOffS);
    } else {
        ShowPicture(vibrateStateImage, vibrationOnS);
    }
}

void SettingsHolder::Update() {
    if (!isOpen) return;
    if (engine().Service<plat::InputSystem>().backKeyDown()) {
        CloseSettings();
        // Leaves here because the drop-down is already closing, so the popup test below has
        // nothing left to do.
        return;
    }
    // A popup has come over the gear (the order popup, opened from the home screen beside the
    // drop-down): the drop-down goes, so that the popup is the one thing the player is in.
    if (Canvas_ScreenSpaceManager* corner = Canvas_ScreenSpaceManager::instance.get(); corner && corner->settingsButton)
        if (UnderPanelDim* under = corner->settingsButton->GetComponent<UnderPanelDim>(); under && under->covered())
            CloseSettings();
}

void SettingsHolder::OnSFXSoundButtonPressed() {
    if (isVolumeOff) {
        ShowPicture(volumeStateImage, volumeOnS);
        isVolumeOff = false;
        if (AudioManagerMain* audio = Audio()) audio->EnableSFX();
        Store(volumeIdMuted, 0);
    } else {
        ShowPicture(volumeStateImage, volumeOffS);
        isVolumeOff = true;
        if (AudioManagerMain* audio = Audio()) audio->DisableSFX();
        Store(volumeIdMuted, 1);
    }
}

void SettingsHolder::OnMusicButtonPressed() {
    if (ismusicOff) {
        ShowPicture(musicStateImage, musicOnS);
        ismusicOff = false;
        if (AudioManagerMain* audio = Audio()) audio->PlayMainMusic();
        Store(musicIDMuted, 0);
    } else {
        ShowPicture(musicStateImage, musicOffS);
        ismusicOff = true;
        if (AudioManagerMain* audio = Audio()) audio->StopMainMusic();
        Store(musicIDMuted, 1);
    }
}

// The haptics are switched on before the sample is asked for; in the other order the request would
// come while they are still off.
void SettingsHolder::OnVibrateButtonPressed() {
    if (isVibrateOff) {
        ShowPicture(vibrateStateImage, vibrationOnS);
        isVibrateOff = false;
        SetHaptics(true);
        Store(vibrateIdMuted, 0);
        Vibration::Vibrate(40);  // a sample of what was switched on
    } else {
        ShowPicture(vibrateStateImage, vibrationOffS);
        isVibrateOff = true;
        SetHaptics(false);
        Store(vibrateIdMuted, 1);
    }
}

void SettingsHolder::OnReloadButtonPressed() {
    if (GameManager* game = GameManager::instance.get()) game->OnRestartLevel();
}

// Works as a toggle. A press while open hides the holder through PanelEase at once, without the
// fade that CloseSettings uses.
void SettingsHolder::OnSettingsButtonPressed() {
    PlayPop();
    UIManager* ui = UIManager::instance.get();
    if (isOpen) {
        isOpen = false;
        fade_.Kill();
        PanelEase::Hide(buttonsHolder.get());
        StartSequence(ReturnStep());
        return;
    }
    isOpen = true;
    // Must be read before the next line, which overwrites openedPanel with settings and so loses
    // the fact that a level was being played.
    if (ui && ui->openedPanel == PanelType::game) wasInGame = true;
    if (ui) ui->OpenedPanel(PanelType::settings);
    // A close that is still fading must not hide the drop-down that opens now.
    fade_.Kill();
    PanelEase::Show(buttonsHolder.get());
    if (cv) {
        // Undoes what CloseSettings did to the group. If it is reopened 0.1 s into the 0.25 s
        // fade, the alpha is part way down and the buttons are dead until these two lines run.
        cv->interactable = true;
        cv->alpha = 1.0f;
    }
}

// The guard and the early clearing of isOpen let Update, the back key and other callers ask
// repeatedly: the vibration, the sound and the fade happen once per opening.
void SettingsHolder::CloseSettings() {
    if (!isOpen) return;
    Vibration::Vibrate(35);
    isOpen = false;
    PlayPop();
    StartSequence(ReturnStep());
    if (plat::CanvasGroup* group = cv.get()) {
        // The buttons stop reacting at once, though they stay visible while the fade runs.
        group->interactable = false;
        plat::Ref<plat::GameObject> holder = buttonsHolder;
        // Fades from the current alpha to 0 while the holder shrinks over the same 0.25 s, and
        // deactivates the holder only at the end. The callback keeps its own reference and tests
        // it, since the holder may be gone by then.
        fade_ = plat::TweenValueTo<float>(
                    group, [group] { return group->alpha; },
                    [group](float a) { group->alpha = a; }, 0.0f, 0.25f)
                    .OnComplete([holder] {
                        if (holder) holder->SetActive(false);
                    });
        PanelEase::ShrinkAway(buttonsHolder.get(), 0.25f);
    } else if (buttonsHolder) {
        buttonsHolder->SetActive(false);
    }
}

// Until the next frame UIManager still has settings as its open panel, so the press that closed
// the drop-down is over before the panel underneath counts as open.
plat::Sequence SettingsHolder::ReturnStep() {
    co_await plat::NextFrame();
    if (UIManager* ui = UIManager::instance.get())
        ui->OpenedPanel(wasInGame ? PanelType::game : PanelType::main);
}

// The three storage keys are fields too. Changing one makes Start look up a name with nothing
// stored, which reads as 0, so that switch comes back on.
void SettingsHolder::Fields(plat::FieldVisitor& f) {
    f("buttonsHolder", buttonsHolder)("isOpen", isOpen)("cv", cv)("volumeStateImage",
                                                                   volumeStateImage)(
        "isVolumeOff", isVolumeOff)("musicStateImage", musicStateImage)("ismusicOff", ismusicOff)(
        "vibrateStateImage", vibrateStateImage)("isVibrateOff", isVibrateOff)(
        "volumeIdMuted", volumeIdMuted)("musicIDMuted", musicIDMuted)("vibrateIdMuted",
                                                                       vibrateIdMuted)(
        "wasInGame", wasInGame);
}
