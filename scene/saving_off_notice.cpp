/*
 * Builds a canvas with one wide card whose whole face is the close control: a tap deactivates the
 * canvas root, so card and text go together.
 */
#include "scene/saving_off_notice.h"

#include "platform/ui/ui_factory.h"

namespace scene {

plat::GameObject* BuildSavingOffNotice(plat::Engine& e, const std::string& reason) {
    if (reason.empty()) return nullptr;
    plat::Canvas* canvas = plat::CreateCanvas(e, "SavingOffNotice", 90);
    plat::GameObject& root = canvas->gameObject();
    plat::Button* card = plat::CreateButton(root, "Card", "", {980, 250},
                                            plat::Color::FromBytes(255, 236, 214));
    plat::RectTransform& rect = plat::EnsureRectTransform(card->gameObject());
    // With anchor and pivot both at the top centre, -40 keeps the card's upper edge 40 units below
    // the canvas top on screens of differing height.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0, -40});
    plat::UiText* text = plat::CreateText(
        card->gameObject(), "Text",
        "Your progress will not be saved this time: " + reason + ". Tap to close.", 34,
        {900, 210});
    text->color = plat::Color::FromBytes(120, 70, 80);
    // Otherwise a tap on the words could stop at the label instead of the button.
    text->raycastTarget = false;
    plat::Ref<plat::GameObject> notice(&root);
    card->AddListener([notice] {
        if (plat::GameObject* o = notice.get()) o->SetActive(false);
    });
    return &root;
}

}  // namespace scene
