/*
 * Tints an element's pictures by the strongest backdrop showing over it and lets pointer input
 * through meanwhile. Start records each picture's own colours once. LateUpdate then picks the
 * backdrop and, when its strength changes, has Apply mix afresh from the recorded colours, so
 * tints do not pile up and strength 0 restores the originals.
 */
#include "presentation/UnderPanelDim.h"

#include <algorithm>

namespace {

// Alpha stays the base's, so a see-through picture keeps its shape: red 0.8 under black at amount
// 0.5 becomes 0.4.
plat::Color Over(const plat::Color& base, const plat::Color& over, float amount) {
    auto mix = [amount](float a, float b) { return a + (b - a) * amount; };
    return plat::Color(mix(base.r, over.r), mix(base.g, over.g), mix(base.b, over.b), base.a);
}

void Collect(plat::GameObject& object, std::vector<plat::UiImage*>& out) {
    object.ForEachComponent<plat::UiImage>([&](plat::UiImage& image) { out.push_back(&image); });
    for (plat::GameObject* child : object.children()) Collect(*child, out);
}

}  // namespace

void UnderPanelDim::Start() {
    group_ = gameObject().GetComponent<plat::CanvasGroup>();
    if (!group_) group_ = gameObject().AddComponent<plat::CanvasGroup>();
    std::vector<plat::UiImage*> images;
    Collect(gameObject(), images);
    for (plat::UiImage* image : images) looks_.push_back({image, image->color, image->shadow.color});
}

void UnderPanelDim::LateUpdate() {
    // The strongest backdrop shown: its colour's own alpha times the fade of its groups.
    float strongest = 0;
    plat::Color over = plat::Color::Black();
    bool covered = false;
    for (const plat::Ref<plat::UiImage>& ref : dims) {
        plat::UiImage* dim = ref.get();
        if (!dim || !dim->gameObject().activeInHierarchy() || !dim->enabled()) continue;
        covered = true;
        const float amount = std::clamp(dim->color.a * plat::EffectiveGroupState(dim->gameObject()).alpha, 0.0f, 1.0f);
        // On equal strength the later entry in dims wins.
        if (amount >= strongest) {
            strongest = amount;
            over = dim->color;
        }
    }
    // Every frame: the element's own easing may hand the pointer back to it as it shows.
    if (plat::CanvasGroup* group = group_.get()) group->blocksRaycasts = !covered;
    // Set before the early return, because a backdrop still at alpha 0 already covers the element
    // though the tint is unchanged.
    covered_ = covered;
    if (strongest == shown_) return;
    shown_ = strongest;
    Apply(over, strongest);
}

void UnderPanelDim::Apply(const plat::Color& over, float amount) {
    for (const Look& look : looks_) {
        plat::UiImage* image = look.image.get();
        if (!image) continue;
        image->color = Over(look.color, over, amount);
        image->shadow.color = Over(look.shadow, over, amount);
    }
}
