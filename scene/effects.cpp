#include "scene/effects.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "presentation/CameraShake.h"
#include "presentation/MyObjectPool.h"
#include "presentation/effects/Rotate.h"
#include "presentation/effects/SinWaveMovment.h"
#include "presentation/effects/TextEffect.h"
#include "presentation/effects/UIAnimateAlpha.h"
#include "presentation/effects/UIPulsingEffect.h"
#include "presentation/effects/UIShaker.h"
#include "scene/interface_art.h"

namespace scene {
namespace {

using plat::Color;
using plat::GameObject;

// The pool's sparkle: a short burst of pale stars.
GameObject* SparkleTemplate(plat::Engine& e) {
    GameObject* o = e.CreateTemplate("Sparkle");
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.4f;
    ps->main.startLifetime = {0.4f, 0.7f};
    ps->main.startSpeed = {0.3f, 0.9f};
    ps->main.startSize = {0.02f, 0.05f};
    ps->main.startColor = {Color(1.0f, 0.97f, 0.80f, 1), Color(0.80f, 0.92f, 1.0f, 1)};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {plat::ParticleBurst{0, 14, 20, 1, 0.01f}};
    return o;
}

void BuildPool(plat::Engine& e) {
    GameObject* o = e.CreateObject("MyObjectPool");
    auto* pool = o->AddComponent<MyObjectPool>();
    pool->pools.push_back({0, SparkleTemplate(e), 6});
}

// The words of praise: a screen-space canvas of its own with one line of text.
void BuildTextEffect(plat::Engine& e) {
    plat::Canvas* canvas = plat::CreateCanvas(e, "TextEffectCanvas", 40);
    GameObject* holder = &plat::CreateElement(canvas->gameObject(), "Holder", {600, 160})->gameObject();
    plat::UiText* text = plat::CreateText(*holder, "EffectText", "Great!", 96, {600, 160});
    text->color = Color::FromBytes(255, 206, 84);
    holder->SetActive(false);
    auto* effect = canvas->gameObject().AddComponent<TextEffect>();
    effect->canvas = canvas;
    effect->effectText = text;
    effect->holder = holder;
}

void DecorateInterface(GameObject& canvas) {
    // The Start button breathes gently to invite the first tap.
    if (plat::Transform* start = canvas.transform().Find("HomeRoot/StartGameButton")) {
        auto* pulse = start->gameObject().AddComponent<UIPulsingEffect>();
        pulse->duration = 1.1f;
        pulse->delay = 0.5f;
        pulse->scaleMultiplier = 1.06f;
        pulse->startAutomaticly = true;
    } else {
        plat::LogWarning("Effects: no Start button to pulse");
    }
    // The gift of the daily rewards wobbles now and then.
    if (plat::Transform* gift = canvas.transform().Find("HomeRoot/MainUIExtraButtonsHolder/DailyRewardButton/Icon")) {
        auto* wobble = gift->gameObject().AddComponent<UIShaker>();
        wobble->duration = 0.7f;
        wobble->delay = 2.2f;
        wobble->fromAngle = -14;
        wobble->toAngle = 14;
        wobble->startAutomaticly = true;
    }
    // A glint comes and goes over the coin of the coin counter.
    if (plat::Transform* coin = canvas.transform().Find("HomeRoot/CoinsPill/Coin")) {
        plat::UiImage* glint = plat::CreateImage(coin->gameObject(), "Glint", {70, 70}, uiart::Icon("star"),
                                                 Color(1, 1, 1, 0), {22, 20});
        glint->raycastTarget = false;
        glint->gameObject().AddComponent<UIAnimateAlpha>()->image = glint;
    }
}

}  // namespace

void BuildSceneEffects(plat::Engine& e, const EffectAnchors& anchors) {
    if (anchors.camera) anchors.camera->AddComponent<CameraShake>();
    BuildPool(e);
    BuildTextEffect(e);
    if (anchors.counter)
        if (plat::Transform* gem = anchors.counter->transform().Find("DisplayGem")) {
            gem->gameObject().AddComponent<Rotate>()->speed = 45;
            // The bob adds up frame by frame: a small step gives a rise of about ten centimetres.
            gem->gameObject().AddComponent<SinWaveMovment>()->magnitude = 0.0005f;
        }
    if (anchors.canvas) DecorateInterface(*anchors.canvas);
}

}  // namespace scene
