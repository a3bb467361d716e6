/*
 * Marks the run as failed, then sets up a camera with a flat background and a canvas with a card,
 * a title, the caller's message and a fixed hint; it makes no buttons, so the player can only read
 * it.
 */
#include "scene/content_error_screen.h"

#include "platform/render/camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_render_overlay.h"

namespace scene {

void BuildContentErrorScreen(plat::Engine& e, const std::string& message) {
    e.FailRun(message);
    e.Service<plat::UiRenderOverlay>().Install();
    plat::GameObject* cameraObject = e.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<plat::Camera>()->SetBackgroundColor(
        plat::Color::FromBytes(250, 228, 214));

    plat::Canvas* canvas = plat::CreateCanvas(e, "ContentErrorCanvas", 100);
    plat::GameObject& root = canvas->gameObject();
    plat::CreatePanel(root, "Card", {900, 1060}, plat::Color::FromBytes(255, 250, 246));
    // The texts are children of the root, like the card, and stack without overlapping: the title
    // covers 460 to 340, the message 290 to -330, the hint -340 to -500, within the card's 530 to
    // -530.
    plat::UiText* title = plat::CreateText(root, "Title", "The game cannot start", 68, {820, 120},
                                           {0, 400});
    title->color = plat::Color::FromBytes(120, 70, 90);
    plat::UiText* detail = plat::CreateText(root, "Message", message, 40, {800, 620}, {0, -20});
    detail->color = plat::Color::FromBytes(90, 70, 80);
    plat::UiText* hint = plat::CreateText(root, "Hint",
                                          "A content file of the game is damaged. "
                                          "Installing the game again will mend it.",
                                          34, {800, 160}, {0, -420});
    hint->color = plat::Color::FromBytes(150, 120, 130);
}

}  // namespace scene
