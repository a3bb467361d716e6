// Settings drop-down, exit panel and store button.
#include <gtest/gtest.h>

#include "core/PlayerPrefs.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "presentation/AudioManagerMain.h"
#include "screens/Rateus_Button.h"
#include "tests/screens/interface_fixture.h"

namespace uitest {
namespace {

// Drives the settings drop-down, the exit panel, the reload button and the store button in a
// loaded interface scene, through their handlers or through scripted back-key and tap input. The
// results are read from stored preferences, recorded pulses and the opened panel. Closing runs in
// stages that the tests step through: input is cut at once, the opened panel changes a frame
// later, and the drop-down is hidden after its easing. Take empties the recorded pulses, so a bare
// call to it clears the way for the action that follows.
class SettingsTest : public InterfaceFixture {
protected:
    // The back key goes down in one frame and up in the next.
    void Back() {
        engine().Service<plat::ScriptedInput>().PressBack();
        RunFrames(2);
    }
    // Reads the holder's active state, not isOpen: while the drop-down eases out, isOpen is
    // already false but this is still true.
    bool DropDownShown() { return settings().buttonsHolder->activeSelf(); }
};

// The stored values mean "off" when they are 1, so a missing key read as 0 leaves its switch on.
TEST_F(SettingsTest, AFreshInstallHasEverySwitchOn) {
    Load();
    EXPECT_FALSE(settings().isVolumeOff);
    EXPECT_FALSE(settings().ismusicOff);
    EXPECT_FALSE(settings().isVibrateOff);
    EXPECT_EQ(settings().volumeStateImage->sprite, settings().volumeOnS);
    EXPECT_EQ(settings().musicStateImage->sprite, settings().musicOnS);
    EXPECT_EQ(settings().vibrateStateImage->sprite, settings().vibrationOnS);
    EXPECT_TRUE(haptics().enabled());
    EXPECT_FALSE(AudioManagerMain::instance->sfxDisabled);
}

TEST_F(SettingsTest, SwitchesAreStoredAndAppliedAtTheNextStart) {
    Load();
    settings().OnSFXSoundButtonPressed();
    settings().OnMusicButtonPressed();
    settings().OnVibrateButtonPressed();
    EXPECT_EQ(PlayerPrefs::GetInt("volumeSId"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("musicSId"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("vibrateSId"), 1);
    // The switch acts at once as well; the relaunch below checks only that the stored value is
    // applied again.
    EXPECT_TRUE(AudioManagerMain::instance->sfxDisabled);
    EXPECT_EQ(settings().volumeStateImage->sprite, settings().volumeOffS);

    Relaunch();  // the stored values come back from the file
    EXPECT_TRUE(settings().isVolumeOff);
    EXPECT_TRUE(settings().ismusicOff);
    EXPECT_TRUE(settings().isVibrateOff);
    EXPECT_EQ(settings().musicStateImage->sprite, settings().musicOffS);
    EXPECT_EQ(settings().vibrateStateImage->sprite, settings().vibrationOffS);
    EXPECT_FALSE(haptics().enabled());
    EXPECT_TRUE(AudioManagerMain::instance->sfxDisabled);

    settings().OnSFXSoundButtonPressed();
    EXPECT_FALSE(AudioManagerMain::instance->sfxDisabled);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("volumeSId", -1), 0);
}

TEST_F(SettingsTest, TurningVibrationOnGivesOneSampleAndTurningItOffNone) {
    Load();
    Take(haptics());
    settings().OnVibrateButtonPressed();  // off
    EXPECT_TRUE(Take(haptics()).empty());
    // An empty list alone would also fit a pulse that was requested and swallowed by the disabled
    // haptics. The count of 0 shows that none was requested.
    EXPECT_EQ(haptics().ignoredWhileDisabled(), 0);
    settings().OnVibrateButtonPressed();  // on
    EXPECT_EQ(Take(haptics()), std::vector<int>{40});
    EXPECT_EQ(PlayerPrefs::GetInt("vibrateSId", -1), 0);
}

TEST_F(SettingsTest, GearTogglesTheDropDownAndTheOpenedPanel) {
    Load();
    // Pops are compared as a difference, so whatever was counted before the first press does not
    // matter.
    const int pops = Pops();
    settings().OnSettingsButtonPressed();
    EXPECT_TRUE(settings().isOpen);
    EXPECT_TRUE(DropDownShown());
    EXPECT_TRUE(settings().cv->interactable);
    EXPECT_EQ(ui().openedPanel, PanelType::settings);
    settings().OnSettingsButtonPressed();
    EXPECT_FALSE(settings().isOpen);
    // It eases back into the gear: no input at once, hidden a moment later.
    EXPECT_FALSE(settings().cv->interactable);
    EXPECT_FALSE(settings().cv->blocksRaycasts);
    // The panel changes one frame after the close, so within the closing frame the settings still
    // count as open.
    EXPECT_EQ(ui().openedPanel, PanelType::settings);
    RunFrames(1);
    EXPECT_EQ(ui().openedPanel, PanelType::main);
    RunSeconds(0.25);
    EXPECT_FALSE(DropDownShown());
    EXPECT_EQ(Pops() - pops, 2);
}

TEST_F(SettingsTest, AClosingDropDownTakesNoTaps) {
    Load();
    RunSeconds(0.6);  // the scene's white fade-in is over
    settings().OnSettingsButtonPressed();
    RunSeconds(0.4);
    plat::Transform* sound = settings().buttonsHolder->transform().Find("SoundButton");
    ASSERT_NE(sound, nullptr);
    // The corners are taken while the drop-down stands fully open, before the closing ease can
    // move them. Corners 0 and 2 are opposite, so their mean is the centre: (100, 200) and (180,
    // 260) give (140, 230).
    const auto c = plat::EnsureRectTransform(sound->gameObject()).GetWorldCorners();
    settings().OnSettingsButtonPressed();  // it eases out
    engine().Service<plat::ScriptedInput>().Tap(plat::Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f));
    RunFrames(4);
    EXPECT_FALSE(settings().isVolumeOff);
    // The same tap on the open drop-down switches the sound off: the tap did reach the switch.
    RunSeconds(0.5);
    settings().OnSettingsButtonPressed();
    RunSeconds(0.4);
    engine().Service<plat::ScriptedInput>().Tap(plat::Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f));
    RunFrames(4);
    EXPECT_TRUE(settings().isVolumeOff);
}

TEST_F(SettingsTest, TheGearReopensADropDownThatIsStillClosing) {
    Load();
    settings().OnSettingsButtonPressed();
    RunSeconds(0.4);
    settings().OnSettingsButtonPressed();  // closing
    // Three frames are about 0.05 s, well before the closing ease would hide the holder.
    RunFrames(3);
    settings().OnSettingsButtonPressed();  // open again before it is gone
    // Waits longer than a close takes, so a hide left over from the interrupted close would show
    // up in the checks below.
    RunSeconds(0.5);
    EXPECT_TRUE(settings().isOpen);
    EXPECT_TRUE(DropDownShown());
    EXPECT_TRUE(settings().cv->interactable);
    EXPECT_TRUE(settings().cv->blocksRaycasts);
    EXPECT_FLOAT_EQ(settings().buttonsHolder->transform().localScale().x, 1.0f);
}

TEST_F(SettingsTest, ClosingWhileALevelIsPlayedReturnsToTheGameOneFrameLater) {
    Load();
    ui().OnStartGamePressed(false);
    // The level starts a tenth of a second after the press; this wait lets it begin before the
    // settings open.
    RunSeconds(0.2);
    settings().OnSettingsButtonPressed();
    // Opening notes that a level is being played, and closing uses it to return to the game panel
    // instead of the home panel.
    EXPECT_TRUE(settings().wasInGame);
    Take(haptics());
    settings().CloseSettings();
    EXPECT_EQ(Take(haptics()), std::vector<int>{35});
    EXPECT_FALSE(settings().cv->interactable);
    EXPECT_EQ(ui().openedPanel, PanelType::settings);
    RunFrames(1);
    EXPECT_EQ(ui().openedPanel, PanelType::game);
    EXPECT_TRUE(DropDownShown());  // fading out
    RunSeconds(0.3);
    EXPECT_FALSE(DropDownShown());
    EXPECT_NEAR(settings().cv->alpha, 0.0f, 1e-4f);

    // Opened again, the drop-down is fully visible.
    settings().OnSettingsButtonPressed();
    // CloseSettings fades the alpha to 0, so opening has to put it back; otherwise the drop-down
    // would be active but invisible.
    EXPECT_FLOAT_EQ(settings().cv->alpha, 1.0f);
}

TEST_F(SettingsTest, CloseWhileClosedDoesNothingAndReopeningDuringTheFadeKeepsItOpen) {
    Load();
    Take(haptics());
    // With nothing open the call must give no pulse and leave the home panel as it is.
    settings().CloseSettings();
    EXPECT_TRUE(Take(haptics()).empty());
    EXPECT_EQ(ui().openedPanel, PanelType::main);

    settings().OnSettingsButtonPressed();
    settings().CloseSettings();
    // The fade is still running at 0.1 s. The 0.4 s after reopening go past its end, where an
    // uncancelled fade would hide the holder.
    RunSeconds(0.1);
    settings().OnSettingsButtonPressed();
    RunSeconds(0.4);
    EXPECT_TRUE(settings().isOpen);
    EXPECT_TRUE(DropDownShown());
}

TEST_F(SettingsTest, BackKeyClosesTheDropDownAndTogglesTheExitPanelOnTheHomeScreenOnly) {
    Load();
    plat::GameObject& panel = *exitPanel().exitPanel;
    Back();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(exitPanel().panelOpen);
    Back();
    EXPECT_FALSE(panel.activeSelf());

    settings().OnSettingsButtonPressed();
    Back();  // closes the settings, the exit panel stays shut
    EXPECT_FALSE(settings().isOpen);
    EXPECT_FALSE(panel.activeSelf());
    // This already holds because Back() runs two frames: the settings close in the first, and the
    // panel returns to main one frame later.
    EXPECT_EQ(ui().openedPanel, PanelType::main);

    // With the game panel opened, the back key must not bring up the exit panel.
    ui().OnStartGamePressed(false);
    Back();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(SettingsTest, StayClosesTheExitPanelAndExitQuits) {
    Load();
    Back();
    Take(haptics());
    exitPanel().OnStayButtonPressed();
    // The flag drops at once, while the object stays active until its easing ends.
    EXPECT_FALSE(exitPanel().panelOpen);
    RunSeconds(0.25);  // it eases out
    EXPECT_FALSE(exitPanel().exitPanel->activeSelf());
    EXPECT_EQ(Take(haptics()), std::vector<int>{40});
    exitPanel().OnExitButtonPressed();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SettingsTest, ReloadRestartsTheLevel) {
    Load();
    // The reference turns false when its object is destroyed, so it can tell a rebuilt manager
    // from the old one still in place.
    plat::Ref<UIManager> before(&ui());
    settings().OnReloadButtonPressed();
    RunFrames(2);
    EXPECT_FALSE(before);
    EXPECT_TRUE(UIManager::instance);
}

TEST_F(SettingsTest, RateButtonOpensTheStorePageFromTheSettings) {
    PlayerPrefs::SetInt("levelSaveId", 4);  // the extra buttons are shown from level 3 on
    Load();
    auto* rate = engine().FindObjectOfType<Rateus_Button>(true);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->androidUrl, "https://example.org/store/android");
    EXPECT_EQ(rate->iosUrl, "https://example.org/store/ios");
    Take(haptics());
    rate->OnButtonPressed();
    EXPECT_EQ(browser().opened(), std::vector<std::string>{"https://example.org/store/android"});
    EXPECT_EQ(Take(haptics()), std::vector<int>{35});
}

}  // namespace
}  // namespace uitest
