/*
 * Creates the overlay canvas and hangs three groups on it: the dark overlay with its text, the
 * colour panel, and the hint hand with its arrows and bubble. BuildChoosingInterface leaves the
 * overlay, the panel, the hand image, the bubble and the arrow groups inactive, so nothing of them
 * shows until other code switches them on. The pointers it returns are then passed to
 * WireChoosingInterface, which needs a finished ChoosingInterface. The hand and check mark are
 * drawn in code when SpriteLibrary lacks them, while the swatch and arrow images are looked up
 * there directly.
 */
#include "scene/choosing_interface.h"

#include <string>

#include "art/pictures/picture_canvas.h"
#include "core/SpriteLibrary.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "presentation/HintAnimateCanvas.h"
#include "scene/interface_style.h"
#include "screens/UIManager.h"
#include "steps/holder/ColorSelectButton.h"

namespace scene {
namespace {

using plat::Color;
using plat::Vec2;

// The hint hand: a soft white glove pointing up-left, drawn once per run.
plat::SpritePtr HandSprite() {
    // The static keeps the sprite for later calls, and a drawn texture is also registered under
    // its name, so other users of the library find the same picture.
    static plat::SpritePtr sprite;
    if (sprite) return sprite;
    plat::TexturePtr texture = SpriteLibrary::Has("hint_hand") ? SpriteLibrary::Find("hint_hand") : nullptr;
    if (!texture) {
        art::PictureCanvas c(160, 200);
        const Color outline(0.30f, 0.22f, 0.30f, 1), glove(1, 1, 1, 1);
        // The whole hand is laid down in outline ink first, each shape 7 larger, and then again at
        // its true size in white. Outlining shape by shape instead would leave dark seams where
        // the finger, palm and thumb overlap. The finger's corner radius, for example, goes from
        // 22 to 15.
        for (int pass = 0; pass < 2; ++pass) {
            const float grow = pass == 0 ? 7.0f : 0.0f;
            const Color ink = pass == 0 ? outline : glove;
            c.RoundRect({62, 170}, {15 + grow, 34 + grow}, 15 + grow, ink);   // finger
            c.RoundRect({88, 92}, {46 + grow, 52 + grow}, 30 + grow, ink);    // palm
            c.RoundRect({100, 128}, {13 + grow, 22 + grow}, 12 + grow, ink);  // knuckles
            c.RoundRect({126, 118}, {12 + grow, 20 + grow}, 11 + grow, ink);
            c.Ellipse({40, 96}, {16 + grow, 28 + grow}, ink);                // thumb
            c.RoundRect({90, 30}, {34 + grow, 20 + grow}, 10 + grow, ink);    // cuff
        }
        // The blue band goes on after both passes, or the white cuff would cover it.
        c.RoundRect({90, 30}, {30, 16}, 8, Color(0.62f, 0.84f, 0.98f, 1));
        texture = c.ToTexture("hint_hand");
        SpriteLibrary::Register("hint_hand", texture);
    }
    sprite = plat::MakeSprite(texture, plat::Vec4(0.0f), "hint_hand");
    return sprite;
}

plat::SpritePtr CheckSprite() {
    static plat::SpritePtr sprite;
    if (sprite) return sprite;
    plat::TexturePtr texture = SpriteLibrary::Has("check_mark") ? SpriteLibrary::Find("check_mark") : nullptr;
    if (!texture) {
        art::PictureCanvas c(64, 64);
        c.Circle({32, 32}, 30, Color(0.36f, 0.78f, 0.52f, 1));
        // Y grows upwards on this canvas, so the two strokes meet at the low point {28, 22} and
        // form a tick.
        c.Line({18, 33}, {28, 22}, 7, Color(1, 1, 1, 1));
        c.Line({28, 22}, {47, 43}, 7, Color(1, 1, 1, 1));
        texture = c.ToTexture("check_mark");
        SpriteLibrary::Register("check_mark", texture);
    }
    sprite = plat::MakeSprite(texture, plat::Vec4(0.0f), "check_mark");
    return sprite;
}

// Makes a left and right arrow pair that is shown or hidden through its group. Side -1 puts
// "arrow_close" at x -250 and side 1 puts "arrow_open" at x 250.
plat::GameObject* Arrows(plat::GameObject& parent, const char* name, Vec2 at) {
    plat::RectTransform* group = plat::CreateElement(parent, name, {600, 120}, at);
    for (float side : {-1.0f, 1.0f}) {
        plat::UiImage* a = plat::CreateImage(group->gameObject(), "Arrow", {90, 90},
                                             plat::MakeSprite(SpriteLibrary::Find(side > 0 ? "arrow_open" : "arrow_close")),
                                             Color(1, 1, 1, 0.9f), {side * 250, 0});
        a->raycastTarget = false;
    }
    group->gameObject().SetActive(false);
    return &group->gameObject();
}

}  // namespace

ChoosingInterface BuildChoosingInterface(plat::Engine& e, int colourCount) {
    ChoosingInterface out;
    plat::Canvas* canvas = plat::CreateCanvas(e, "ChoosingCanvas", 30);
    plat::GameObject& root = canvas->gameObject();
    out.canvas = &root;

    // The dark first-level overlay: full screen, its edges moved by the step.
    plat::UiImage* dark = plat::CreateImage(root, "TutorialBlackImage", {100, 100}, nullptr,
                                            Color(0.10f, 0.06f, 0.14f, 0.55f));
    dark->raycastTarget = false;
    // Anchors in opposite corners with a zero size delta make the overlay exactly as large as its
    // parent, replacing the 100 by 100 given at creation.
    dark->rectTransform().SetAnchors({0, 0}, {1, 1});
    dark->rectTransform().SetSizeDelta({0, 0});
    out.tutorialBlackImage = &dark->rectTransform();
    out.tutorialBlackText = plat::CreateText(dark->gameObject(), "TutorialBlackText",
                                             "Pick this stone!", 64, {900, 160}, {0, 600});
    out.tutorialBlackText->color = Color(1, 1, 1, 1);
    out.tutorialBlackText->raycastTarget = false;
    dark->gameObject().SetActive(false);

    // The colour panel at the bottom: a rounded card with the swatches in a row, narrow enough
    // for the narrowest layout (a 20:9 phone's is 966 wide), its rounded ends in view.
    plat::UiImage* panel = plat::CreatePanel(root, "ColorFlowersPanel", {920, 240},
                                             Color(1.0f, 0.97f, 0.94f, 0.96f), {0, 560});
    // Both anchors sit at the bottom centre, so the panel keeps its fixed width on any screen and
    // its height is measured from the bottom edge.
    panel->rectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
    panel->shadow.enabled = true;
    uistyle::PopIn(panel->gameObject(), 0.26f);
    constexpr float kRow = 880.0f;
    plat::RectTransform* row = plat::CreateElement(panel->gameObject(), "ColorsSelectHolder", {kRow, 200});
    auto* holder = row->gameObject().AddComponent<ColorsSelectHolder>();
    const plat::SpritePtr swatch = plat::MakeSprite(SpriteLibrary::Find("swatch"));
    // Splits the row into equal cells with a swatch in the middle of each. Eight colours give a
    // pitch of 110 and centres from -385 to 385, leaving 12 between the 98 wide rings. Nine would
    // give about 97.8, so the rings would touch. With zero colours the loop does not run and the
    // pitch goes unused.
    const float pitch = kRow / float(colourCount);
    for (int i = 0; i < colourCount; ++i) {
        const float x = -kRow * 0.5f + pitch * (float(i) + 0.5f);
        plat::UiImage* ring = plat::CreateImage(row->gameObject(), "ColorButton_" + std::to_string(i),
                                                {98, 98}, swatch, Color(1, 1, 1, 1), {x, 0});
        ring->shadow.enabled = true;
        ring->gameObject().AddComponent<plat::Button>();
        plat::UiImage* fill = plat::CreateImage(ring->gameObject(), "Swatch", {82, 82}, swatch);
        // The fill and the check mark lie over the ring, so they ignore raycasts and let the press
        // reach the ring's button.
        fill->raycastTarget = false;
        holder->buttonColors.push_back(fill);
        plat::UiImage* check = plat::CreateImage(ring->gameObject(), "CheckMark", {44, 44},
                                                 CheckSprite(), Color(1, 1, 1, 1), {32, 32});
        check->raycastTarget = false;
        check->gameObject().SetActive(false);
        auto* button = ring->gameObject().AddComponent<ColorSelectButton>();
        // The id equals the index of this swatch's fill in buttonColors, so both must be filled in
        // the same order.
        button->id = i;
        button->checkMarkImage = &check->gameObject();
    }
    panel->gameObject().SetActive(false);
    out.colorFlowersPanel = &panel->gameObject();
    out.colorsHolder = holder;

    // The hint hand on top of everything.
    plat::RectTransform* handRoot = plat::CreateElement(root, "SwipeHintImage", {180, 220}, {0, -200});
    plat::GameObject& handObject = handRoot->gameObject();
    // Lets touches pass through the hand and its children to whatever lies below.
    handObject.AddComponent<plat::CanvasGroup>()->blocksRaycasts = false;
    handObject.AddComponent<HintAnimateCanvas>();
    plat::UiImage* hand = plat::CreateImage(handObject, "Hand", {150, 188}, HandSprite(),
                                            Color(1, 1, 1, 0.75f), {25, -50});
    hand->raycastTarget = false;
    // Only the picture is hidden: the object carrying SwipeHintImage stays active.
    hand->gameObject().SetActive(false);
    plat::UiImage* bubble = plat::CreatePanel(root, "HintHolder", {700, 140}, Color(1, 1, 1, 0.95f), {0, 520});
    bubble->raycastTarget = false;
    plat::UiText* text = plat::CreateText(bubble->gameObject(), "HintText", "", 52, {660, 120});
    text->color = Color(0.35f, 0.25f, 0.40f, 1);
    bubble->gameObject().SetActive(false);
    auto* swipe = handObject.AddComponent<SwipeHintImage>();
    swipe->targetImgRect = hand;
    swipe->hintText = text;
    swipe->hintHolder = &bubble->gameObject();
    // The arrow groups are children of the canvas, not of the hand, so they stay put while the
    // hand moves. The hand's canvas group does not cover them either, which is why Arrows turns
    // off raycasts on its own images.
    swipe->horizontalArrows = Arrows(root, "HorizontalArrows", {0, -150});
    swipe->cutArrows = Arrows(root, "CutArrows", {0, 0});
    swipe->loopingArrows = Arrows(root, "LoopingArrows", {0, 0});
    swipe->dragArrows = Arrows(root, "DragArrows", {0, 0});
    swipe->tutorialHolders = plat::CreateElement(root, "TutorialHolders", {10, 10});
    out.hand = swipe;
    return out;
}

// Copies pointers only, so the HUD refers to the same objects as the ChoosingInterface. The hand
// and the swatch holder are not passed on here.
void WireChoosingInterface(UIManager& hud, const ChoosingInterface& ui) {
    hud.colorFlowersPanel = ui.colorFlowersPanel;
    hud.tutorialBlackImage = ui.tutorialBlackImage;
    hud.tutorialBlackText = ui.tutorialBlackText;
}

}  // namespace scene
