/*
 * Takes a level to its end screen and photographs it against computed pixels, so a photo can be
 * checked without real drawing. The constructor hands a fake share sheet and the pattern renderer
 * to the engine's services and keeps plain pointers to both. LoadLevel has to come before the
 * finishing, pressing and waiting helpers, because they reach into the loaded scene;
 * FinishAndPhotograph chains those helpers. Each Render stores the frame's size and whether the
 * interface was up, and ReadPixels answers from what was stored.
 */
#include "tests/screens/end_screen_fixture.h"

#include <chrono>
#include <thread>

#include "core/PlayerPrefs.h"
#include "platform/render/render_service.h"
#include "platform/storage/file_io.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace endtest {

// The interface is checked at draw time, so hiding or showing it between the draw and the read
// cannot change the count. With no callback set it counts as not shown.
void PatternRenderer::Render(const plat::RenderFrame& frame) {
    width_ = frame.width;
    height_ = frame.height;
    ++frames_;
    interfaceInFrame_ = interfaceShown ? interfaceShown() : false;
}

// Before the first frame, or for an empty rectangle, it returns false and leaves both `out` and
// the counters untouched.
bool PatternRenderer::ReadPixels(plat::RectInt rect, std::vector<plat::Color32>& out) {
    if (frames_ == 0 || rect.width <= 0 || rect.height <= 0) return false;
    ++reads;
    if (interfaceInFrame_) ++readsWithInterface;
    // Opaque black stays wherever the rectangle reaches outside the frame. With rect.x = -2,
    // columns 0 and 1 stay black and column 2 gets Pattern(0, sy).
    out.assign(size_t(rect.width) * size_t(rect.height), plat::Color32{0, 0, 0, 255});
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const int sx = rect.x + x, sy = rect.y + y;
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_)
                out[size_t(y) * size_t(rect.width) + size_t(x)] = Pattern(sx, sy);
        }
    return true;
}

EndScreenFixture::EndScreenFixture() {
    auto sheet = std::make_unique<plat::FakeShareSheet>();
    // The pointer is taken before the move, which empties the unique_ptr.
    share_ = sheet.get();
    engine().Service<plat::PlatformServices>().Use(std::move(sheet));
    auto backend = std::make_unique<PatternRenderer>();
    renderer_ = backend.get();
    engine().Service<plat::RenderService>().SetBackend(std::move(backend));
    // The photo must never show the game's interface or the frame.
    renderer_->interfaceShown = [] {
        UIManager* hud = UIManager::instance.get();
        ScreenShareEndPanel* end = ScreenShareEndPanel::ins.get();
        return (hud && hud->gameObject().activeInHierarchy()) ||
               (end && end->screenRect && end->screenRect->gameObject().activeInHierarchy());
    };
    // `withAds` is read when this hook runs, not here, so a test can still set it after
    // construction.
    extraBuild = [this](plat::Engine& e) {
        if (withAds) ads_ = e.CreateObject("AdsManager")->AddComponent<FakeAds>();
        // As the game's scene does: the level's score goes to the end screen.
        if (LevelManager* level = e.FindObjectOfType<LevelManager>(true))
            level->screenShareEndPanel = parts.endScreen;
    };
}

void EndScreenFixture::UseScreen(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

void EndScreenFixture::LoadLevel() {
    // The size is applied before loading, so the scene is built for that screen; UseScreen by
    // itself just stores the numbers.
    engine().Service<plat::RenderService>().SetScreenSize(screenWidth, screenHeight);
    Load();
    RunFrames(2);
}

void EndScreenFixture::FinishLevel(float) {
    // As the order panel's Go does: the home screen gives way to the level's interface.
    ui().OnStartGamePressed(false);
    RunSeconds(0.15);
    for (int i = 0; i < 4; ++i) level().OnNextButtonPressed();
    // 1.5 s after the last step, then 0.5 s of celebration: the end screen opens.
    RunSeconds(2.1);
}

void EndScreenFixture::FinishAndPhotograph() {
    FinishLevel();
    Press("PhotoButton");
    RunFrames(2);
    WaitForWriters();
    RunSeconds(0.2);  // the capture takes four frames, the final part opens 0.1 s later
    RunSeconds(1.0);  // the keep question is asked a second after the final part opened
}

// Depth first, starting with the root itself; where names repeat, the first match wins.
plat::GameObject* EndScreenFixture::FindIn(plat::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (plat::GameObject* child : root.children())
        if (plat::GameObject* hit = FindIn(*child, name)) return hit;
    return nullptr;
}

// The end screen is searched before the sell panel. A failed assertion leaves this function but
// not the calling test, which carries on.
void EndScreenFixture::Press(const char* buttonName) {
    for (plat::GameObject* root : {&end().gameObject(), &sellPanel().gameObject()}) {
        if (plat::GameObject* o = FindIn(*root, buttonName)) {
            ASSERT_TRUE(o->activeInHierarchy()) << buttonName << " is not on screen";
            plat::Button* button = o->GetComponent<plat::Button>();
            ASSERT_NE(button, nullptr) << buttonName;
            button->Press();
            return;
        }
    }
    FAIL() << "no button " << buttonName;
}

void EndScreenFixture::WaitForWriters() {
    // The limit makes a stuck writer fail the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (end().writesPending() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(end().writesPending());
}

std::optional<plat::Image> EndScreenFixture::ReadPhoto(const std::string& path) {
    auto bytes = plat::ReadFile(path);
    if (!bytes) return std::nullopt;
    return plat::DecodePng(*bytes);
}

}  // namespace endtest
