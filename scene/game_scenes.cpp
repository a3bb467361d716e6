#include "scene/game_scenes.h"

#include <memory>

#include "art/pictures/game_pictures.h"
#include "core/ContentLoader.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "core/SpriteLibrary.h"
#include "customer/CharcterHolder.h"
#include "customer/InGame_CustomerRequirements.h"
#include "customer/SatsficationBar.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/parallel.h"
#include "platform/particles/particle_system.h"
#include "platform/render/later_picture.h"
#include "platform/render/picture_cache.h"
#include "platform/storage/app_folders.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_render_overlay.h"
#include "presentation/AudioManagerMain.h"
#include "steps/cutting/CuttingStepIntructions.h"
#include "scene/choosing.h"
#include "scene/content_error_screen.h"
#include "scene/saving_off_notice.h"
#include "scene/customer_interface.h"
#include "scene/customers.h"
#include "scene/effects.h"
#include "scene/cutting.h"
#include "scene/economy.h"
#include "scene/holder.h"
#include "scene/hand_station.h"
#include "scene/polishing.h"
#include "scene/interface.h"
#include "scene/scene_kit.h"
#include "scene/services.h"
#include "scene/audio.h"
#include "scene/sound_bank.h"
#include "scene/workshop_room.h"
#include "screens/ScreenShareEndPanel.h"
#include "screens/UIManager.h"

namespace scene {
namespace {

// The pictures are drawn once per run; every later build finds them in the library.
void RegisterPictures(const GameContent& content) {
    if (SpriteLibrary::Has("gem_round")) return;
    // Drawn on worker threads: they are given the cache folder found here. The order pictures,
    // pieces and portraits come after the home screen.
    const auto kept = [cache = plat::CacheFolder()](const std::string& name, int side,
                                                    const std::function<plat::TexturePtr()>& draw) {
        return plat::PaintedLater(side, side, [cache, name, draw] {
            return plat::CachedPicture(cache, "game_picture:" + name, draw);
        });
    };
    for (auto& [name, picture] : art::DrawGamePictures(kept)) SpriteLibrary::Register(name, picture);
    for (const EmojiRecipe& r : content.emojis)
        SpriteLibrary::Register("emoji_" + r.name, art::DrawEmojiFace(r.face, r.mouth, 128));
}

plat::ParticleSystem* Confetti(plat::Engine& e, plat::GameObject* parent) {
    plat::GameObject* o = e.CreateObject("Confetti", parent);
    o->transform().SetPosition({0, 2.6f, 0.8f});
    o->transform().SetEulerAngles({90, 0, 0});  // the cone opens downward
    auto* ps = o->AddComponent<plat::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.startLifetime = {1.6f, 2.4f};
    ps->main.startSpeed = {1.0f, 2.6f};
    ps->main.startSize = {0.04f, 0.08f};
    ps->main.gravityModifier = 0.25f;
    ps->main.startColor = {plat::Color(1.0f, 0.55f, 0.70f, 1), plat::Color(0.55f, 0.85f, 1.0f, 1)};
    ps->main.simulationSpace = plat::ParticleSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {plat::ParticleBurst{0, 80, 120, 1, 0.01f}};
    ps->shape.type = plat::ParticleShapeType::Cone;
    ps->shape.angle = 60;
    ps->shape.radius = 1.2f;
    return ps;
}

// The end screen receives the level's score; the in-game buttons go when it opens.
void WireEndScreen(LevelManager& level, const InterfaceParts& parts) {
    level.screenShareEndPanel = parts.endScreen;
    if (UIManager* hud = parts.ui)
        for (const auto& button : {hud->nextButton, hud->doneButton, hud->restartStepButton,
                                   hud->restartButton, hud->tapToOpenPanel})
            if (button) level.decativateButtons.push_back(button);
    // The order strip and the satisfaction bar have said what they had to say.
    if (UIManager* hud = parts.ui) {
        if (hud->inGame_CustomerRequirements)
            level.decativateButtons.push_back(&hud->inGame_CustomerRequirements->gameObject());
        if (hud->satsficationBar) level.decativateButtons.push_back(&hud->satsficationBar->gameObject());
    }
}

// The workshop scene, first version: the room, the door, the counter, the customer and the
// order, the home and in-game interface of the customer, sound, game state and level manager.
void BuildWorkshop(plat::Engine& e) {
    // Every content file is read and checked before anything is created: with a broken one
    // the player is told so, and no component runs (none may store a setting for a level that
    // cannot be played).
    const GameContent* content = GameContentStore::Get();
    if (!content) {
        BuildContentErrorScreen(e, GameContentStore::lastError());  // logged by the store
        return;
    }
    const EconomyContent* economy = GameEconomyContent();
    if (!economy) {
        BuildContentErrorScreen(e, GameEconomyContentError());  // logged by the loader
        return;
    }
    if (CuttingTutorialLoad tutorial = LoadCuttingTutorial(); !tutorial.script) {
        plat::LogError(tutorial.error);
        BuildContentErrorScreen(e, tutorial.error);
        return;
    }
    RegisterPictures(*content);
    e.Service<plat::UiRenderOverlay>().Install();

    WorkshopPoints room = BuildWorkshopRoom(e);
    GlassDoor* door = BuildGlassDoor(e, room.root);
    RequirmentWindow* bubble = BuildOrderBubble(e, room.customerSpawn, content->requirements);
    CustomerInterface ui = BuildCustomerInterface(e, room.camera, *content);
    BuildAudio(e, SoundBank::Game());

    plat::GameObject* game = e.CreateObject("GameManager");
    auto* gameManager = game->AddComponent<GameManager>();
    gameManager->avatars_Data = content->avatars;
    gameManager->avatarsNames = content->avatarsNames;

    plat::GameObject* levelObject = e.CreateObject("LevelManager");
    auto* level = levelObject->AddComponent<LevelManager>();
    level->requirements_Data = content->requirements;
    level->charctersPrefabs_Data = BuildCustomerTemplates(e, content->charcters);
    level->userHandedAttachmentsPrefabs = BuildHandItemTemplates(e, content->handItems);
    level->charcterSpawnPoint = room.customerSpawn;
    level->requirmentWindow = bubble;
    level->glassDoor = door;
    level->endParticles = {Confetti(e, room.root)};
    InterfaceParts interface = BuildInterface(e, {ui.homeRoot->parent(), ui.homeRoot,
                       ui.inGameRoot, ui.orderPanel, ui.sidePanel, ui.strip, ui.satisfactionBar});
    WireEndScreen(*level, interface);
    Choosing choosing = BuildChoosing(e, room.root, room.camera, *content, *level);
    BuildCutting(e, room.root, choosing.station, *level);
    BuildPolishing(e, room.root, choosing.station, *level);
    BuildServices(e);
    BuildEconomy(e, room, interface, *economy, choosing.station.rig);
    BuildHolder(e, room.root, choosing.station, *content, *level);
    BuildSavingOffNotice(e, PlayerPrefs::Store().savingOffReason());
    BuildHandStation(e, room.root, choosing.station, *level);
}

}  // namespace

void RegisterGameScenes(plat::Engine& engine) { engine.RegisterScene(0, BuildWorkshop); }

}  // namespace scene
