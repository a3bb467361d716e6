/*
 * Both forms of Play go through ShowHolder, which shows the holder at a random place and sets a
 * timer to hide it. The form with text sets the words first, the other adds a random burst.
 */
#include "presentation/effects/TextEffect.h"

#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

plat::InstanceSlot<TextEffect> TextEffect::instance;

void TextEffect::Setup() {
    plat::Canvas* c = canvas.get();
    plat::Camera* camera = plat::Camera::main();
    if (!c || !camera) return;
    c->renderMode = plat::CanvasRenderMode::ScreenSpaceCamera;
    c->cameraObject = &camera->gameObject();
    c->planeDistance = 0.1f;
}

void TextEffect::ShowHolder() {
    plat::GameObject* h = holder.get();
    if (!h) return;
    h->SetActive(true);
    plat::EnsureRectTransform(*h).SetAnchoredPosition(
        {float(plat::Random::Range(-250, 250)), float(plat::Random::Range(-325, 400))});
    // A hide still pending from an earlier word would cut the new one short: shown at 0 s and
    // again at 1.5 s, the holder now hides at 3.5 s, not at 2 s.
    CancelInvoke("HideHolder");
    Invoke("HideHolder", 2.0, [this] {
        if (plat::GameObject* o = holder.get()) o->SetActive(false);
    });
}

void TextEffect::Play() {
    ShowHolder();
    if (wordsBgParticles.empty()) return;
    const auto& pick = wordsBgParticles[size_t(plat::Random::Range(0, int(wordsBgParticles.size())))];
    if (plat::ParticleSystem* p = pick.get()) p->Play();
}

void TextEffect::Play(const std::string& text) {
    if (plat::UiText* t = effectText.get()) t->SetText(text);
    ShowHolder();
}
