// More of the small effects by cases: the scaled glint and flash colours, the praise word's
// placement and timing, the billboard, the random picks of looks, particle lists and the
// self-removing coin.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/mesh/mesh.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "presentation/effects/BillBoard.h"
#include "presentation/effects/RandomMaterial.h"
#include "presentation/effects/RandomMesh.h"
#include "presentation/effects/TextEffect.h"
#include "presentation/effects/DestroyMeAfter.h"
#include "presentation/effects/PlayParticles.h"
#include "presentation/effects/RandomSprite.h"
#include "presentation/effects/SpriteFlashDisappear.h"
#include "presentation/effects/UIAnimateAlpha.h"
#include "presentation/effects/UIPulsingEffect.h"
#include "tests/harness/engine_fixture.h"

namespace {

class EffectBehaviourTest : public plat::test::EngineFixture {};

TEST_F(EffectBehaviourTest, TheGlintTurnsToAWholeAngleFadesInOneToThreeSecondsAndFollowsGameTime) {
    plat::GameObject* o = engine().CreateObject("Glint");
    // The object stays inactive until the image is assigned, so the effect already has its image
    // when it is enabled.
    o->SetActive(false);
    auto* image = o->AddComponent<plat::UiImage>();
    o->AddComponent<UIAnimateAlpha>()->image = image;
    o->SetActive(true);
    RunFrames(1);
    const float angle = o->transform().localEulerAngles().z;
    // The angle has passed through a rotation and back, so both the whole-number check and the
    // lower bound allow a small float error.
    EXPECT_NEAR(angle, std::round(angle), 1e-3f);
    EXPECT_GE(angle, -1e-3f);
    EXPECT_LT(angle, 360.0f);
    EXPECT_LT(image->color.a, 0.1f) << "starts clear";
    EXPECT_EQ(image->color.r, 1.0f);
    // At 0.9 s the slowest fade, 3 s, has reached about 0.3 and the fastest, 1 s, about 0.9. The
    // bounds of 0.25 and 1 therefore hold whatever length was drawn.
    RunSeconds(0.9);
    EXPECT_GT(image->color.a, 0.25f) << "a fade of at most 3 s is a third in after 1 s";
    EXPECT_LT(image->color.a, 1.0f) << "a fade of at least 1 s is not done before it";
    // Game time, not real time: a paused game holds the glint where it is.
    engine().SetTimeScale(0);
    // Time stops partway through the fade, so an effect running on real time would move alpha away
    // from this value during the next second.
    const float held = image->color.a;
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(image->color.a, held);
    engine().SetTimeScale(1);
    // Disabling stops it for good.
    o->SetActive(false);
    const float stopped = image->color.a;
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(image->color.a, stopped);
}

// A cycle rises to 1.15 and returns to 1 within the duration, then rests for the delay. The test
// changes both values in the middle of a rise and checks that the running cycle and its rest keep
// the old ones.
TEST_F(EffectBehaviourTest, ANewPulseTimingTakesOverAtTheNextCycle) {
    plat::GameObject* o = engine().CreateObject("Pulse");
    auto* pulse = o->AddComponent<UIPulsingEffect>();
    pulse->duration = 1.0f;
    pulse->delay = 1.0f;
    pulse->StartEffect();
    RunSeconds(0.25);
    pulse->ChangeDuration(2.0f, 0.0f);  // halfway up: this cycle ends in its own time
    RunSeconds(0.75);
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 0.02f) << "the first cycle ends at 1 s";
    RunSeconds(0.2);  // resting after the first cycle, still for the old delay
    struct Moment {
        double seconds;  // from the start
        float scale;
    };
    // The rest ends at 2 s; the new cycle tops out a second later and ends at 4 s, and the next
    // follows at once.
    const Moment moments[] = {{1.9, 1.0f}, {3.0, 1.15f}, {4.0, 1.0f}, {5.0, 1.15f}};
    // The steps so far add up to 0.25 + 0.75 + 0.2 = 1.2 s. Each pass runs only the difference to
    // the next moment, so this must be changed along with any step above.
    double at = 1.2;
    for (const Moment& m : moments) {
        RunSeconds(m.seconds - at);
        at = m.seconds;
        EXPECT_NEAR(o->transform().localScale().x, m.scale, 0.02f) << "at " << m.seconds;
    }
}

TEST_F(EffectBehaviourTest, TheFlashStaysWhiteAndEndsInClearBlack) {
    plat::GameObject* o = engine().CreateObject("Blink");
    o->SetActive(false);
    auto* sprite = o->AddComponent<plat::SpriteRenderer>();
    // A single flash keeps the timeline short: white at half alpha at 0.4 s, fully opaque at 0.8
    // s, then a last blend of about half a second to clear black.
    o->AddComponent<SpriteFlashDisappear>()->flashesCount = 1;
    o->SetActive(true);
    struct Moment {
        double seconds;
        plat::Color color;
    };
    // Between the moments the blends are eased; halfway through the last one the colour is grey
    // as much as it is clear.
    const Moment moments[] = {{0.4, {1, 1, 1, 0.5f}}, {0.8, {1, 1, 1, 1}}, {1.35, {0, 0, 0, 0}}};
    double at = 0;
    for (const Moment& m : moments) {
        RunSeconds(m.seconds - at);
        at = m.seconds;
        const plat::Color c = sprite->color();
        EXPECT_NEAR(c.r, m.color.r, 0.04f) << "at " << m.seconds;
        EXPECT_NEAR(c.g, m.color.g, 0.04f) << "at " << m.seconds;
        EXPECT_NEAR(c.b, m.color.b, 0.04f) << "at " << m.seconds;
        EXPECT_NEAR(c.a, m.color.a, 0.04f) << "at " << m.seconds;
    }
    // Switching the object off and on starts the effect again from the beginning, so the times
    // below count from here.
    o->SetActive(false);
    o->SetActive(true);
    RunSeconds(0.8 + 0.25);
    const plat::Color mid = sprite->color();
    // Red equals alpha at both ends of the last blend, in opaque white and in clear black. These
    // two bounds make sure the sample lies between them, where the equality shows that colour and
    // alpha fall together.
    EXPECT_GT(mid.a, 0.05f);
    EXPECT_LT(mid.a, 0.95f);
    EXPECT_NEAR(mid.r, mid.a, 0.01f);
    EXPECT_NEAR(mid.b, mid.a, 0.01f);
}

TEST_F(EffectBehaviourTest, TheBillboardShowsItsFrontToTheMainCamera) {
    plat::GameObject* cameraObject = engine().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<plat::Camera>();
    cameraObject->transform().SetPosition({3, 2, -5});
    plat::GameObject* board = engine().CreateObject("Board");
    board->AddComponent<BillBoard>();
    // The positions put the board on both sides of the camera and at different heights, so a fixed
    // rotation could not pass. The board is moved first and needs a frame to turn.
    for (plat::Vec3 at : {plat::Vec3(0, 0, 0), plat::Vec3(-4, 1, 6), plat::Vec3(2, 2, 10)}) {
        board->transform().SetPosition(at);
        RunFrames(1);
        const plat::Vec3 toCamera = glm::normalize(cameraObject->transform().position() - at);
        // A dot product of -1 means that forward points directly away from the camera.
        EXPECT_NEAR(glm::dot(board->transform().forward(), toCamera), -1.0f, 1e-3f) << "its back faces away";
        EXPECT_GT(board->transform().up().y, 0.0f) << "kept upright";
    }
}

TEST_F(EffectBehaviourTest, RandomPicksAndParticlesAndTheCoinsEnd) {
    // A random picture of the list each time the object is enabled; every one of them shows up.
    std::vector<plat::SpritePtr> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(std::make_shared<plat::Sprite>());
    plat::GameObject* o = engine().CreateObject("Sticker");
    auto* renderer = o->AddComponent<plat::SpriteRenderer>();
    o->SetActive(false);
    // The object is already inactive here, so the list is filled before the first enable that
    // picks from it.
    o->AddComponent<RandomSprite>()->images = pictures;
    std::set<const plat::Sprite*> seen;
    // If the three pictures are equally likely, the chance that 40 draws miss one of them is about
    // 3 x (2/3)^40, less than one in a million.
    for (int i = 0; i < 40; ++i) {
        o->SetActive(true);
        // The sprite is read with no frame in between, so the pick has to happen during the enable
        // itself.
        seen.insert(renderer->sprite().get());
        o->SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<const plat::Sprite*>{pictures[0].get(), pictures[1].get(), pictures[2].get()}));

    // Every effect of the list plays; one that is gone is passed over.
    plat::GameObject* burst = engine().CreateObject("Burst");
    auto* play = burst->AddComponent<PlayParticles>();
    std::vector<plat::ParticleSystem*> systems;
    for (int i = 0; i < 3; ++i) {
        systems.push_back(engine().CreateObject("Sparks", burst)->AddComponent<plat::ParticleSystem>());
        // Each system is stopped so that isPlaying can later be true only because of Play.
        systems.back()->Stop();
        play->particles.push_back(systems.back());
    }
    // The list entry for the middle system stays in place while its object goes. After the frame
    // below, systems[1] is a stale pointer and must not be used.
    engine().Destroy(&systems[1]->gameObject());
    RunFrames(1);
    play->Play();
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_TRUE(systems[2]->isPlaying());

    // A flying coin without a spawner goes after the spawner's own 1.6 s.
    plat::GameObject* coin = engine().CreateObject("Coin");
    coin->AddComponent<DestroyMeAfter>();
    // The reference turns false once the object is gone, which a raw pointer could not show. The
    // checks at 1.5 s and 1.7 s lie on either side of the 1.6 s lifetime.
    plat::Ref<plat::GameObject> ref = coin;
    RunSeconds(1.5);
    EXPECT_TRUE(ref);
    RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(EffectBehaviourTest, APraiseWordShowsSomewhereOnScreenForTwoGameSeconds) {
    plat::GameObject* o = engine().CreateObject("Words");
    auto* effect = o->AddComponent<TextEffect>();
    ASSERT_EQ(TextEffect::instance.get(), effect);
    engine().CreateObject("Second")->AddComponent<TextEffect>();
    EXPECT_EQ(TextEffect::instance.get(), effect) << "the first one keeps the slot";
    // The holder is a child, so hiding it leaves the object with the effect active and able to
    // show the next word.
    plat::GameObject* holder = engine().CreateObject("Holder", o);
    holder->SetActive(false);
    effect->holder = holder;
    auto* text = holder->AddComponent<plat::UiText>();
    effect->effectText = text;
    auto* burst = engine().CreateObject("Burst", o)->AddComponent<plat::ParticleSystem>();
    burst->Stop();
    effect->wordsBgParticles.push_back(burst);

    // Thirty plays without a frame between them check that each one lands inside the bounds, and
    // that a word can be replaced while it is still showing. The uneven limits, such as -250 and
    // 249, fit whole-number draws whose upper end is left out.
    for (int i = 0; i < 30; ++i) {
        effect->Play();
        const plat::Vec2 p = plat::EnsureRectTransform(*holder).anchoredPosition();
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_GE(p.x, -250);
        EXPECT_LE(p.x, 249);
        EXPECT_GE(p.y, -325);
        EXPECT_LE(p.y, 399);
    }
    EXPECT_TRUE(burst->isPlaying());
    // The burst still runs from the random plays. Stopping it here means that only the worded play
    // could start it again.
    burst->Stop();
    effect->Play("Perfect!");
    EXPECT_EQ(text->GetText(), "Perfect!");
    EXPECT_FALSE(burst->isPlaying()) << "a given word comes without a burst";
    // The count runs from the last Play: 1.9 s still shows the word, the frozen second adds
    // nothing, and another 0.2 s makes 2.1 s, past the limit.
    RunSeconds(1.9);
    EXPECT_TRUE(holder->activeSelf()) << "the last play counts its two seconds afresh";
    engine().SetTimeScale(0);
    RunSeconds(1.0);
    EXPECT_TRUE(holder->activeSelf()) << "game time";
    engine().SetTimeScale(1);
    RunSeconds(0.2);
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(EffectBehaviourTest, AtTheFirstFrameTheLookIsOneOfTheList) {
    std::vector<plat::MaterialPtr> materials = {std::make_shared<plat::Material>(), std::make_shared<plat::Material>()};
    std::vector<std::shared_ptr<const plat::Mesh>> meshes = {std::make_shared<plat::Mesh>(), std::make_shared<plat::Mesh>()};
    std::set<const void*> seenMaterials, seenMeshes;
    for (int i = 0; i < 30; ++i) {
        // The look is chosen at an object's first frame, so every draw needs a new object. With
        // two equally likely entries, 30 draws miss one with a chance of about two in a billion.
        plat::GameObject* o = engine().CreateObject("Pebble");
        auto* renderer = o->AddComponent<plat::MeshRenderer>();
        auto* filter = o->AddComponent<plat::MeshFilter>();
        // Filling the lists after adding the components is early enough, because nothing is picked
        // until a frame runs.
        o->AddComponent<RandomMaterial>()->materials = materials;
        o->AddComponent<RandomMesh>()->meshes = meshes;
        EXPECT_EQ(filter->sharedMesh(), nullptr) << "nothing before the first frame";
        RunFrames(1);
        seenMaterials.insert(renderer->sharedMaterial().get());
        seenMeshes.insert(filter->sharedMesh().get());
    }
    EXPECT_EQ(seenMaterials, (std::set<const void*>{materials[0].get(), materials[1].get()}));
    EXPECT_EQ(seenMeshes, (std::set<const void*>{meshes[0].get(), meshes[1].get()}));

    // An empty list leaves the look alone.
    plat::GameObject* o = engine().CreateObject("Plain");
    auto* renderer = o->AddComponent<plat::MeshRenderer>();
    const plat::MaterialPtr own = std::make_shared<plat::Material>();
    renderer->SetSharedMaterial(own);
    o->AddComponent<RandomMaterial>();
    RunFrames(1);
    EXPECT_EQ(renderer->sharedMaterial(), own);
}

}  // namespace
