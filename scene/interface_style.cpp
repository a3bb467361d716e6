/*
 * Makes the buttons and texts that the interface's builders share. Each maker adds a child under
 * the given parent, styles it and returns its main component, so the caller only has to place it
 * and attach a listener. Both button makers anchor the backing, give it a lip and add the click
 * animation. Nothing is remembered between calls.
 */
#include "scene/interface_style.h"

#include "platform/ui/rect_transform.h"
#include "presentation/ButtonClickAnim.h"
#include "presentation/PanelEase.h"
#include "scene/interface_art.h"

namespace scene::uistyle {

void Anchor(plat::GameObject& object, plat::Vec2 anchor) {
    plat::EnsureRectTransform(object).SetAnchors(anchor, anchor);
}

void PopIn(plat::GameObject& object, float seconds) {
    // Reuses an ease that is already there, since two on one object would both drive its scale;
    // its earlier settings are overwritten.
    PanelEase* ease = object.GetComponent<PanelEase>();
    if (!ease) ease = object.AddComponent<PanelEase>();
    ease->fade = false;
    ease->openTime = seconds;
    ease->closedScale = 0.7f;
}

namespace {
void Lip(plat::UiImage& image, plat::Color color) {
    image.shadow.enabled = true;
    image.shadow.offset = plat::Vec2(0, -9);
    // Green is cut more than red and blue, which tints the darker edge toward purple: mint (120,
    // 214, 172) gives about (96, 154, 138).
    image.shadow.color = plat::Color(color.r * 0.80f, color.g * 0.72f, color.b * 0.80f, 1.0f);
}
}  // namespace

plat::Button* IconButton(plat::GameObject& parent, std::string name, const std::string& icon,
                         float diameter, plat::Color color, plat::Vec2 position,
                         plat::Vec2 anchor) {
    plat::UiImage* disc = plat::CreateImage(parent, std::move(name), plat::Vec2(diameter),
                                            plat::CircleSprite(64), color, position);
    Lip(*disc, color);
    plat::GameObject& o = disc->gameObject();
    Anchor(o, anchor);
    // Must stay the first child, because the settings switches fetch the icon by that position.
    plat::UiImage* glyph = plat::CreateImage(o, "Icon", plat::Vec2(diameter * 0.6f),
                                             uiart::Icon(icon));
    glyph->raycastTarget = false;
    auto* button = o.AddComponent<plat::Button>();
    button->targetGraphic = plat::Ref<plat::Graphic>(disc);
    o.AddComponent<ButtonClickAnim>();
    return button;
}

plat::Button* LabelButton(plat::GameObject& parent, std::string name, std::string label,
                          plat::Vec2 size, plat::Color color, plat::Vec2 position,
                          plat::Vec2 anchor) {
    // Created with an empty caption; the visible text comes from Label below, which sets the bold
    // font.
    plat::Button* button = plat::CreateButton(parent, std::move(name), "", size, color, position);
    plat::GameObject& o = button->gameObject();
    Anchor(o, anchor);
    if (auto* bg = o.GetComponent<plat::UiImage>()) {
        bg->sprite = plat::RoundedRectSprite(48, 2.0f);
        Lip(*bg, color);
    }
    // The letters scale with the button: a height of 150 gives a size of 63.
    plat::UiText* text = Label(o, "Label", std::move(label), size.y * 0.42f, size, {0, 4},
                               plat::Color::White());
    text->wrap = false;
    o.AddComponent<ButtonClickAnim>();
    return button;
}

plat::UiText* Label(plat::GameObject& parent, std::string name, std::string text, float size,
                    plat::Vec2 box, plat::Vec2 position, plat::Color color) {
    plat::UiText* t = plat::CreateText(parent, std::move(name), std::move(text), size, box, position);
    t->font = plat::Font::Default(true);
    t->color = color;
    return t;
}

}  // namespace scene::uistyle
