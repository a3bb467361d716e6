/*
 * Builds interface objects by stacking small helpers: elements carry images and texts, an image
 * with a rounded sprite makes a panel, and a panel or image with a control on it makes a button or
 * joystick. Each helper returns the component it added, or the rectangle for a plain element, so
 * callers can go on adjusting it.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_style.h"

namespace plat {

Canvas* CreateCanvas(Engine& engine, std::string name, int sortingOrder) {
    GameObject* o = engine.CreateObject(std::move(name));
    EnsureRectTransform(*o);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

RectTransform* CreateElement(GameObject& parent, std::string name, Vec2 size,
                             Vec2 anchoredPosition, Vec2 anchorMin, Vec2 anchorMax) {
    GameObject* o = parent.engine().CreateObject(std::move(name), &parent);
    RectTransform& r = EnsureRectTransform(*o);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(anchoredPosition);
    return &r;
}

UiImage* CreatePanel(GameObject& parent, std::string name, Vec2 size, Color color,
                     Vec2 anchoredPosition) {
    UiImage* i = CreateImage(parent, std::move(name), size,
                             RoundedRectSprite(ui_style::kCornerRadius, ui_style::kEdgeSoftness),
                             color, anchoredPosition);
    // Slicing makes the sprite's border count, so the corners keep their shape when the panel is
    // stretched.
    i->type = ImageType::Sliced;
    return i;
}

UiImage* CreateImage(GameObject& parent, std::string name, Vec2 size, SpritePtr sprite,
                     Color color, Vec2 anchoredPosition) {
    RectTransform* r = CreateElement(parent, std::move(name), size, anchoredPosition);
    auto* i = r->gameObject().AddComponent<UiImage>();
    i->sprite = std::move(sprite);
    i->color = color;
    return i;
}

UiText* CreateText(GameObject& parent, std::string name, std::string text, float fontSize,
                   Vec2 size, Vec2 anchoredPosition, TextAnchor alignment) {
    RectTransform* r = CreateElement(parent, std::move(name), size, anchoredPosition);
    auto* t = r->gameObject().AddComponent<UiText>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    // The colour is no parameter; a caller who wants another one sets it on the returned text.
    t->color = ui_style::kInk;
    return t;
}

Button* CreateButton(GameObject& parent, std::string name, std::string label, Vec2 size,
                     Color color, Vec2 anchoredPosition) {
    UiImage* bg = CreatePanel(parent, std::move(name), size, color, anchoredPosition);
    // The image and the Button share this object, and the label becomes its child.
    GameObject& o = bg->gameObject();
    // A darker lip under the button: it reads as something to press.
    bg->shadow.enabled = true;
    bg->shadow.offset = Vec2(0, -10);
    // Each channel is darkened by its own factor: (1, 0.5, 0.5) becomes (0.88, 0.4, 0.42). Alpha
    // is fixed at 1, even for a translucent button.
    bg->shadow.color = Color(color.r * 0.88f, color.g * 0.8f, color.b * 0.84f, 1.0f);
    auto* b = o.AddComponent<Button>();
    b->targetGraphic = Ref<Graphic>(bg);
    if (!label.empty()) {
        // A button 100 high gets a label of size 42. This is worked out once, so resizing the
        // button later leaves the font size as it is. An empty label creates no child at all.
        UiText* t = CreateText(o, "Label", std::move(label), size.y * 0.42f, size);
        t->rectTransform().StretchToParent(16, 8, 16, 8);
        t->wrap = false;
        t->font = Font::Default(true);
    }
    return b;
}

Joystick* CreateJoystick(GameObject& parent, std::string name, float diameter,
                         Vec2 anchoredPosition) {
    // Background and handle ask for the same radius and softness, so they share one cached sprite,
    // whatever the diameter.
    UiImage* bg = CreateImage(parent, std::move(name), Vec2(diameter),
                              CircleSprite(64, ui_style::kEdgeSoftness),
                              Color(1, 1, 1, 0.55f), anchoredPosition);
    auto* j = bg->gameObject().AddComponent<Joystick>();
    // A diameter of 200 gives a handle of 90.
    UiImage* handle = CreateImage(bg->gameObject(), "Handle", Vec2(diameter * 0.45f),
                                  CircleSprite(64, ui_style::kEdgeSoftness), ui_style::kLavender);
    // Presses on the handle must reach the background, which carries the Joystick.
    handle->raycastTarget = false;
    j->handle = Ref<RectTransform>(&handle->rectTransform());
    return j;
}

}  // namespace plat
