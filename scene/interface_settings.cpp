// The corner of the screen and what hangs from it: the gear button and its drop-down with the
// sound, music and vibration switches and the reload button; the exit panel the back key
// opens; and the white fade over everything.
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/PanelEase.h"
#include "scene/interface.h"
#include "scene/interface_art.h"
#include "scene/interface_style.h"
#include "screens/Canvas_ScreenSpaceManager.h"
#include "screens/SettingsHolder.h"
#include "screens/UIManager.h"
#include "screens/WaitExitPanel.h"

namespace scene {

using namespace uistyle;
using plat::Color;
using plat::GameObject;
using plat::Vec2;

namespace {

// Makes one captioned button of the drop-down and returns its icon's image, so that the caller can
// keep it for changing the picture. The gear is only what the icon starts with.
plat::UiImage* Switch(GameObject& parent, const char* name, const char* caption, Color color,
                      float y, SettingsHolder* settings, void (SettingsHolder::*press)()) {
    plat::Button* b = IconButton(parent, name, "gear", 132, color, {0, y});
    b->AddListener(plat::Ref<SettingsHolder>(settings), press);
    Label(b->gameObject(), "Caption", caption, 28, {200, 40}, {0, -92});
    // Relies on IconButton creating the icon before anything else: the caption is added
    // afterwards, so the front child is still the icon. A child put in ahead of it would make this
    // return the wrong image or null.
    return b->gameObject().children().front()->GetComponent<plat::UiImage>();  // the icon
}

}  // namespace

// Gives its results back three ways: the returned settings component, the corner manager through
// the reference, and the gear object stored in both that manager and the UI manager.
SettingsHolder* BuildSettings(plat::Engine& e, UIManager& ui, Canvas_ScreenSpaceManager*& corner) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "CornerCanvas", 30);
    GameObject& root = canvas->gameObject();
    corner = root.AddComponent<Canvas_ScreenSpaceManager>();

    GameObject& holderObject = plat::CreateElement(root, "SettingsHolder", {0, 0})->gameObject();
    // Created with no size and then stretched over the canvas, so that children anchored at {1, 1}
    // hang from the screen's top right corner at any resolution.
    plat::EnsureRectTransform(holderObject).StretchToParent();
    auto* settings = holderObject.AddComponent<SettingsHolder>();

    // The drop-down first, so that the gear draws over its top.
    plat::UiImage* drop = plat::CreatePanel(holderObject, "ButtonsHolder", {200, 880}, kCream, {-110, -560});
    Anchor(drop->gameObject(), {1, 1});
    drop->shadow.enabled = true;
    drop->shadow.offset = {0, -12};
    drop->shadow.color = Color(0.45f, 0.32f, 0.42f, 0.30f);
    GameObject& d = drop->gameObject();
    settings->buttonsHolder = &d;
    settings->cv = d.AddComponent<plat::CanvasGroup>();
    // The drop-down grows from under the gear and shrinks back into it.
    drop->rectTransform().SetPivot({0.75f, 1.0f});
    // Moving the pivot alone would shift the rectangle, so the position is moved by the same share
    // of its size: x is -110 + 50 = -60 and y is -560 + 440 = -120. A change to the drop-down's
    // size or place must be repeated here.
    drop->rectTransform().SetAnchoredPosition({-110 + 0.25f * 200, -560 + 0.5f * 880});  // where it stood
    d.AddComponent<PanelEase>()->fade = false;  // its close fades the group itself
    // The three switches and the reload button go down in steps of 170: 320, 150, -20, -190.
    settings->volumeStateImage = Switch(d, "SoundButton", "Sound", kSky, 320, settings,
                                        &SettingsHolder::OnSFXSoundButtonPressed);
    settings->musicStateImage = Switch(d, "MusicButton", "Music", kRose, 150, settings,
                                       &SettingsHolder::OnMusicButtonPressed);
    settings->vibrateStateImage = Switch(d, "VibrateButton", "Vibration", kMint, -20, settings,
                                         &SettingsHolder::OnVibrateButtonPressed);
    plat::Button* reload = IconButton(d, "ReloadButton", "reload", 132, kButter, {0, -190});
    reload->AddListener(plat::Ref<SettingsHolder>(settings), &SettingsHolder::OnReloadButtonPressed);
    Label(reload->gameObject(), "Caption", "Restart", 28, {200, 40}, {0, -92});
    plat::Button* close = IconButton(d, "CloseButton", "close", 80, Color::FromBytes(196, 182, 214), {0, -362});
    close->AddListener(plat::Ref<SettingsHolder>(settings), &SettingsHolder::CloseSettings);
    settings->volumeOnS = uiart::Icon("sound_on");
    settings->volumeOffS = uiart::Icon("sound_off");
    settings->musicOnS = uiart::Icon("music_on");
    settings->musicOffS = uiart::Icon("music_off");
    settings->vibrationOnS = uiart::Icon("vibrate_on");
    settings->vibrationOffS = uiart::Icon("vibrate_off");
    // Only the drop-down is hidden. The gear is its sibling, so it stays on screen to open it.
    d.SetActive(false);

    // At 130 across and 100 in from both edges, the gear keeps a margin of 35 and reaches down to
    // -165. The drop-down's top is at -120, so the two overlap by 45 and their drawing order
    // matters.
    plat::Button* gear = IconButton(holderObject, "SettingsButton", "gear", 130, kLavender, {-100, -100}, {1, 1});
    gear->AddListener(plat::Ref<SettingsHolder>(settings), &SettingsHolder::OnSettingsButtonPressed);
    // The shop and the calendar hide the gear; it grows back in when they close.
    PopIn(gear->gameObject(), 0.22f);
    corner->settingsButton = &gear->gameObject();
    ui.settingsButton = &gear->gameObject();

    return settings;
}

// Order 40 puts this canvas over the corner (30) and the sell panel (20).
WaitExitPanel* BuildExitPanel(plat::Engine& e) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "ExitCanvas", 40);
    GameObject& root = canvas->gameObject();
    // The component sits on the canvas object, not on the panel it shows, so it stays active while
    // the panel is switched off.
    auto* exit = root.AddComponent<WaitExitPanel>();
    plat::UiImage* dim = plat::CreateImage(root, "ExitPanel", {0, 0}, nullptr, Color(0.22f, 0.14f, 0.26f, 0.55f));
    dim->rectTransform().StretchToParent();
    GameObject& panel = dim->gameObject();
    plat::UiImage* card = plat::CreatePanel(panel, "Card", {840, 620}, kCream, {0, 40});
    card->shadow.enabled = true;
    card->shadow.offset = {0, -14};
    card->shadow.color = Color(0.30f, 0.18f, 0.30f, 0.35f);
    GameObject& c = card->gameObject();
    // The ease keeps its default fade here, since no other fade is added to this panel.
    panel.AddComponent<PanelEase>()->card = &c;
    // As wide as the card and spanning 140 to 310, so its top is flush with the card's upper edge.
    plat::UiImage* header = plat::CreatePanel(c, "Header", {840, 170}, kRose, {0, 225});
    Label(header->gameObject(), "Title", "Leaving already?", 66, {780, 110}, {0, 4}, Color::White());
    Label(c, "Text", "Your customers will be waiting for you!", 46, {740, 160}, {0, 40});
    plat::Button* stay = LabelButton(c, "StayButton", "Stay", {340, 140}, kMint, {-190, -200});
    stay->AddListener(plat::Ref<WaitExitPanel>(exit), &WaitExitPanel::OnStayButtonPressed);
    plat::Button* quit = LabelButton(c, "ExitButton", "Exit", {340, 140}, kPeach, {190, -200});
    quit->AddListener(plat::Ref<WaitExitPanel>(exit), &WaitExitPanel::OnExitButtonPressed);
    panel.SetActive(false);
    exit->exitPanel = &panel;
    return exit;
}

}  // namespace scene
