/*
 * Builds the box panel as a card with two rows, one swatch per container material above three size
 * buttons, and returns pointers to the card and both rows. Each button carries its own index as id
 * and a hidden check mark. The card is left inactive, with the middle size already selected, and
 * the HUD receives it through a separate call once it is built.
 */
#include "scene/holder_interface.h"

#include <string>

#include "core/SpriteLibrary.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scene/interface_style.h"
#include "screens/UIManager.h"
#include "steps/holder/BoxColorSelectButton.h"
#include "steps/holder/BoxSizeSelectButton.h"
#include "steps/holder/ColorSizeSelectPanel.h"

namespace scene {
namespace {

using plat::Color;
using plat::Vec2;

// The mark ignores raycasts, so a tap on that corner still reaches the button beneath it.
plat::GameObject* CheckMark(plat::GameObject& parent, Vec2 at) {
    plat::UiImage* check = plat::CreateImage(parent, "CheckMark", {46, 46},
                                             plat::MakeSprite(SpriteLibrary::Find("check_mark")),
                                             Color(1, 1, 1, 1), at);
    check->raycastTarget = false;
    check->gameObject().SetActive(false);
    return &check->gameObject();
}

}  // namespace

HolderInterface BuildHolderInterface(plat::Engine& e, const ColorData& colors) {
    HolderInterface out;
    plat::Canvas* canvas = plat::CreateCanvas(e, "HolderCanvas", 31);
    plat::GameObject& root = canvas->gameObject();

    // A card above the Done button: the box colours in a row, the sizes below.
    plat::UiImage* panel = plat::CreatePanel(root, "ColorSizeSelectPanel", {1000, 330},
                                             Color(1.0f, 0.97f, 0.94f, 0.96f), {0, 600});
    // Anchored to the bottom centre, so the offset of 600 counts from the canvas's lower edge
    // whatever the screen height.
    panel->rectTransform().SetAnchors({0.5f, 0}, {0.5f, 0});
    panel->shadow.enabled = true;
    auto* sizesPanel = panel->gameObject().AddComponent<ColorSizeSelectPanel>();

    plat::RectTransform* row = plat::CreateElement(panel->gameObject(), "BoxColorSelectHolder", {960, 150}, {0, 70});
    auto* colours = row->gameObject().AddComponent<BoxColorSelectHolder>();
    const plat::SpritePtr swatch = plat::MakeSprite(SpriteLibrary::Find("swatch"));
    const int count = int(colors.containersMaterials.size());
    // Equal slots across the 960-wide row, each button in the middle of its slot: four colours
    // give a pitch of 240 and x = -360, -120, 120, 360. Ten or more would make the 100-wide
    // buttons overlap. With no colours the loop doesn't run and the row stays empty.
    const float pitch = count > 0 ? 960.0f / float(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        const float x = -480.0f + pitch * (float(i) + 0.5f);
        plat::UiImage* ring = plat::CreateImage(row->gameObject(), "BoxColorButton_" + std::to_string(i),
                                                {100, 100}, swatch, Color(1, 1, 1, 1), {x, 0});
        ring->shadow.enabled = true;
        ring->gameObject().AddComponent<plat::Button>();
        const plat::MaterialPtr& m = colors.containersMaterials[size_t(i)];
        // The smaller fill leaves a white rim of 9 units and lets taps through to the ring, which
        // holds the button. A null material shows as white.
        plat::UiImage* fill = plat::CreateImage(ring->gameObject(), "Swatch", {82, 82}, swatch,
                                                m ? m->color() : Color::White());
        fill->raycastTarget = false;
        auto* button = ring->gameObject().AddComponent<BoxColorSelectButton>();
        // Indexes containersMaterials, as the boxes' colorId does, so the list's order must stay
        // the same for both.
        button->id = i;
        button->checkMarkImage = CheckMark(ring->gameObject(), {32, 32});
    }
    sizesPanel->boxColorSelectHolder = colours;

    plat::RectTransform* sizeRow = plat::CreateElement(panel->gameObject(), "BoxSizeSelectHolder", {600, 110}, {0, -85});
    auto* sizes = sizeRow->gameObject().AddComponent<BoxSizeSelectHolder>();
    const char* labels[3] = {"S", "M", "L"};
    // Centres fall at x = -190, 0 and 190, leaving 40 units between the 150-wide buttons.
    for (int i = 0; i < 3; ++i) {
        plat::Button* b = uistyle::LabelButton(sizeRow->gameObject(), std::string("BoxSizeButton_") + labels[i],
                                               labels[i], {150, 96}, uistyle::kLavender,
                                               {-190.0f + 190.0f * float(i), 0});
        auto* button = b->gameObject().AddComponent<BoxSizeSelectButton>();
        button->id = i;
        button->checkMarkImage = CheckMark(b->gameObject(), {62, 34});
    }
    // Preselects M, so it has to follow the loop that creates the button with id 1.
    sizes->SelectObjectWithId(1);
    panel->gameObject().SetActive(false);
    uistyle::PopIn(panel->gameObject(), 0.26f);

    out.colorSizeSelectPanel = &panel->gameObject();
    out.colours = colours;
    out.sizes = sizes;
    return out;
}

void WireHolderInterface(UIManager& hud, const HolderInterface& ui) {
    hud.colorSizeSelectPanel = ui.colorSizeSelectPanel;
}

}  // namespace scene
