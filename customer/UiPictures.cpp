/*
 * Wraps library pictures as interface sprites and stamps out tinted copies of a template.
 */
#include "customer/UiPictures.h"

#include "core/SpriteLibrary.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

namespace uipictures {

plat::SpritePtr Sprite(const std::string& name) {
    plat::TexturePtr picture = SpriteLibrary::Find(name);
    return picture ? plat::MakeSprite(picture, plat::Vec4(0.0f), name) : nullptr;
}

void AddSwatches(plat::GameObject* swatch, plat::GameObject* holder,
                 const std::vector<plat::Color>& colors) {
    if (!swatch || !holder) return;
    // Copies are added to whatever the holder already has; nothing is removed first.
    for (const plat::Color& c : colors) {
        plat::GameObject* copy = holder->engine().Instantiate(*swatch, holder);
        // Activated here, so the template itself can stay hidden.
        copy->SetActive(true);
        if (auto* image = copy->GetComponent<plat::UiImage>()) image->color = c;
    }
}

}  // namespace uipictures
