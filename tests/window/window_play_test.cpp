// The game in its desktop window, played with real X pointer events: the run is the game
// binary's own (RunApp in window mode, the GLFW backend, the workshop scene) on the X server
// that tests/window/run_under_xvfb.sh starts. A second X client moves and presses the pointer
// through the X test extension, so every press reaches the game the way a mouse's does: through
// the server, GLFW's callbacks and the input service. Where to press is read off the live scene,
// as a player reads the screen; what the window shows is read back from the server.
//
// It presses Start, lets the autoplay driver (its touches sent as X pointer events too) choose
// the diamond, makes one cut with a mouse drag, and checks both on the screen; before Start the
// window is resized, and a second run starts on a screen of twice the usual dots per inch.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/autoplay_cutting.h"
#include "app/autoplay_screen.h"
#include "core/LevelManager.h"
#include "core/PlayerPrefs.h"
#include "platform/app/app_loop.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_service.h"
#include "platform/storage/file_io.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scenes.h"
#include "scene/interface_style.h"
#include "steps/cutting/CuttingDiamond_LevelStep.h"
#include "tests/window/x_session.h"

namespace {

using windowtest::Box;
using windowtest::XSession;

// Where a point of the game's screen (framebuffer pixels, origin lower-left) is on the X
// screen: the window may have more or fewer pixels than screen units (a high-DPI framebuffer).
struct Mapping {
    Box window;
    int framebufferWidth = 1, framebufferHeight = 1;
    void ToRoot(plat::Vec2 p, int& x, int& y) const {
        x = window.x + int(p.x * float(window.width) / float(framebufferWidth));
        y = window.y + int((float(framebufferHeight) - p.y) * float(window.height) / float(framebufferHeight));
    }
};

// Share of pixels inside `box` (window coordinates) whose colour moved by more than 24 in any
// channel between two grabs of the same size.
double ChangedShare(const plat::Image& a, const plat::Image& b, Box box) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return -1;
    const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
    const int x1 = std::min(a.width, box.x + box.width), y1 = std::min(a.height, box.y + box.height);
    int changed = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
            ++total;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > 24) {
                    ++changed;
                    break;
                }
        }
    return total ? double(changed) / total : -1;
}

plat::Color PixelAt(const plat::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 3;
    return plat::Color::FromBytes(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]);
}

bool Near(plat::Color a, plat::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string OutputFolder() {
    const char* dir = std::getenv("FACETTA_WINDOW_TEST_OUTPUT");
    return dir && *dir ? dir : (std::filesystem::temp_directory_path() / "facetta-window-test").string();
}

void SavePicture(const plat::Image& image, const std::string& name) {
    if (image.pixels.empty()) return;
    std::filesystem::create_directories(OutputFolder());
    if (auto png = plat::EncodePng(image)) plat::WriteFile(OutputFolder() + "/" + name + ".png", *png);
}

// One run of the game in the window, driven frame by frame from an engine hook.
class WindowRun {
public:
    struct Plan {
        int width = 360, height = 640;   // asked for with --size
        int resizeTo[2] = {0, 0};        // resize the window before Start (0: leave it)
        bool cut = true;                 // go on to the cutting step and make one cut
        std::string name;                // of the pictures left in the output folder
    };

    WindowRun(XSession& x, Plan plan) : x_(x), plan_(std::move(plan)) {}

    // The exit code of the run.
    int Run(const std::string& dataFolder) {
        plat::AppOptions options;
        options.mode = plat::RunMode::Window;
        options.width = plan_.width;
        options.height = plan_.height;
        options.dataDir = dataFolder + "/data";
        options.cacheDir = dataFolder + "/cache";
        options.fixedFrameTime = 1.0 / 60.0;  // the driver's waits count frames
        options.seed = 7;
        options.frames = 60 * 150;  // a bound on a run that went astray
        return plat::RunApp(options, [this](plat::Engine& engine) {
            engine_ = &engine;
            scene::RegisterGameScenes(engine);
            engine.AddHook(plat::FramePhase::Update, [this] { Tick(); }, 100);
        });
    }

    std::string failure;
    std::vector<std::string> notes;
    Box createdWindow, finalWindow;
    int framebufferAtStart[2] = {0, 0};
    bool startLanded = false, orderPanelOpened = false, startChangedScreen = false;
    bool cutMade = false, cutChangedScreen = false, resized = false;
    double startChange = 0, cutChange = 0;

private:
    enum class Stage { FindWindow, Settle, Resize, PressStart, AfterStart, Choosing, Cut, AfterCut, Done };

    void Fail(const std::string& why) {
        failure = why;
        Quit();
    }
    void Quit() {
        stage_ = Stage::Done;
        engine_->RequestQuit();
    }
    void Go(Stage s, int wait = 0) {
        stage_ = s;
        wait_ = wait;
        stageFrames_ = 0;
    }

    Mapping Map() {
        auto& render = engine_->Service<plat::RenderService>();
        return {x_.Where(window_), render.screenWidth(), render.screenHeight()};
    }

    // The pointer to a point of the game's screen.
    void PointAt(plat::Vec2 p) {
        int x = 0, y = 0;
        Map().ToRoot(p, x, y);
        x_.MovePointer(x, y);
    }
    // The point of the game's screen in window coordinates (for reading the grabs).
    void InWindow(plat::Vec2 p, int& x, int& y) {
        Mapping m = Map();
        m.window.x = m.window.y = 0;
        m.ToRoot(p, x, y);
    }

    // Scripted touches (the autoplay driver's) become X pointer events.
    void Outlet(const plat::ScriptedPointerStep& s) {
        using Kind = plat::ScriptedPointerStep::Kind;
        switch (s.kind) {
            case Kind::Down: PointAt(s.position); x_.Button(true); break;
            case Kind::Move: PointAt(s.position); break;
            case Kind::Up: PointAt(s.position); x_.Button(false); break;
            case Kind::Cancel: x_.Button(false); break;
            case Kind::Back: notes.push_back("the driver asked for the back key"); break;
        }
    }

    void Tick() {
        if (stage_ == Stage::Done) return;
        ++stageFrames_;
        if (stageFrames_ > 60 * 60) return Fail("stuck at stage " + std::to_string(int(stage_)));
        if (wait_ > 0) {
            --wait_;
            return;
        }
        switch (stage_) {
            case Stage::FindWindow: return FindWindow();
            case Stage::Settle: return Go(Stage::Resize);
            case Stage::Resize: return Resize();
            case Stage::PressStart: return PressStart();
            case Stage::AfterStart: return AfterStart();
            case Stage::Choosing: return Choosing();
            case Stage::Cut: return Cut();
            case Stage::AfterCut: return AfterCut();
            case Stage::Done: return;
        }
    }

    void FindWindow() {
        window_ = x_.FindWindow("Facetta");
        if (!window_) {
            if (stageFrames_ > 300) Fail("no window called Facetta on the X server");
            return;
        }
        createdWindow = x_.Where(window_);
        auto& render = engine_->Service<plat::RenderService>();
        framebufferAtStart[0] = render.screenWidth();
        framebufferAtStart[1] = render.screenHeight();
        Go(Stage::Settle, 40);  // the white fade-in
    }

    void Resize() {
        if (plan_.resizeTo[0] > 0 && !resizeAsked_) {
            x_.Resize(window_, plan_.resizeTo[0], plan_.resizeTo[1]);
            resizeAsked_ = true;
            return;
        }
        if (resizeAsked_) {
            const Box now = x_.Where(window_);
            auto& render = engine_->Service<plat::RenderService>();
            if (now.width != plan_.resizeTo[0] || now.height != plan_.resizeTo[1] ||
                render.screenWidth() != now.width || render.screenHeight() != now.height) {
                if (stageFrames_ > 120)
                    Fail("the resize did not reach the game: window " + std::to_string(now.width) + "x" +
                         std::to_string(now.height) + ", game screen " + std::to_string(render.screenWidth()) +
                         "x" + std::to_string(render.screenHeight()));
                return;
            }
            resized = true;
        }
        Go(Stage::PressStart, 30);  // a few frames at the new size
    }

    void PressStart() {
        plat::GameObject* start = FindActive(*engine_, "StartGameButton");
        if (!start) {
            if (stageFrames_ > 300) Fail("no Start button on the home screen");
            return;
        }
        // Press the button where its face shows, left of the label: that spot must show the
        // button's colour in the window, which it only does where the press lands.
        const auto c = plat::EnsureRectTransform(*start).GetWorldCorners();
        const plat::Vec2 at{c[0].x + (c[3].x - c[0].x) * 0.12f, (c[0].y + c[1].y) * 0.5f};
        beforeStart_ = x_.Grab(window_);
        SavePicture(beforeStart_, plan_.name + "_home");
        int wx = 0, wy = 0;
        InWindow(at, wx, wy);
        const plat::Color seen = PixelAt(beforeStart_, wx, wy);
        startLanded = Near(seen, scene::uistyle::kMint, 0.2f);
        if (!startLanded)
            notes.push_back("at the press point the window shows " + std::to_string(int(seen.r * 255)) + "," +
                            std::to_string(int(seen.g * 255)) + "," + std::to_string(int(seen.b * 255)));
        PointAt(at);
        x_.Button(true);
        pressFrames_ = 0;
        Go(Stage::AfterStart, 3);  // held for a few frames, as a finger is
    }

    void AfterStart() {
        if (pressFrames_++ == 0) {
            x_.Button(false);
            return;
        }
        if (!FindActive(*engine_, "GoButton")) {
            if (stageFrames_ > 180) Fail("the order panel did not open after the press on Start");
            return;
        }
        if (stageFrames_ < 40) return;  // the panel's opening animation
        orderPanelOpened = true;
        const plat::Image after = x_.Grab(window_);
        SavePicture(after, plan_.name + "_order_panel");
        const Box whole{0, 0, after.width, after.height};
        startChange = ChangedShare(beforeStart_, after, whole);
        startChangedScreen = startChange > 0.2;
        if (!plan_.cut) return Quit();
        AutoplayOptions autoplay;
        autoplay.quitWhenDone = false;
        autoplay.playCutting = false;  // it stops when the cutting step starts; the cut is ours
        autoplay.print = [this](const std::string& line) { notes.push_back(line); };
        auto& scripted = engine_->Service<plat::ScriptedInput>();
        scripted.SetOutlet([this](const plat::ScriptedPointerStep& s) { Outlet(s); });
        InstallAutoplay(*engine_, autoplay);
        Go(Stage::Choosing);
    }

    void Choosing() {
        const AutoplayProgress& p = CurrentAutoplayProgress();
        if (p.failed) return Fail("the driver gave up: " + p.lastLine);
        if (!p.stoppedAtMissingStep) return;
        LevelManager* level = LevelManager::instance.get();
        if (!level || level->gameStep != GameSteps::cuttingDiamond)
            return Fail("the driver stopped before the cutting step: " + p.lastLine);
        Go(Stage::Cut);
    }

    CuttingDiamond_LevelStep* Step() {
        LevelManager* level = LevelManager::instance.get();
        return level ? dynamic_cast<CuttingDiamond_LevelStep*>(level->cuttingDiamond.get()) : nullptr;
    }

    void Cut() {
        CuttingDiamond_LevelStep* step = Step();
        if (!step) return Fail("no cutting step");
        const CutStroke stroke = HintStroke();  // the first level shows where to cut
        if (!step->playing() || stroke.from == stroke.to) {
            if (stageFrames_ > 600) Fail("the cutting step did not begin to play");
            return;
        }
        if (stroke_ == 0) {
            cutsBefore_ = step->cuttedRefrencesList.size();
            beforeCut_ = x_.Grab(window_);
            SavePicture(beforeCut_, plan_.name + "_before_cut");
            from_ = stroke.from;
            to_ = stroke.to;
            PointAt(from_);
            x_.Button(true);
        }
        // A drag over 20 frames, one pointer move a frame, then the release.
        constexpr int kMoves = 20;
        if (++stroke_ <= kMoves) return PointAt(from_ + (to_ - from_) * (float(stroke_) / kMoves));
        x_.Button(false);
        Go(Stage::AfterCut);
    }

    void AfterCut() {
        CuttingDiamond_LevelStep* step = Step();
        if (!step) return Fail("the cutting step went away");
        if (!cutMade && step->cuttedRefrencesList.size() > cutsBefore_) {
            cutMade = true;
            stageFrames_ = 0;
        }
        if (!cutMade) {
            if (stageFrames_ > 300) Fail("the drag made no cut");
            return;
        }
        if (stageFrames_ < 30) return;  // the cut-off piece falls away
        const plat::Image after = x_.Grab(window_);
        SavePicture(after, plan_.name + "_after_cut");
        // Around the stroke: where the piece was cut off.
        int ax = 0, ay = 0, bx = 0, by = 0;
        InWindow(from_, ax, ay);
        InWindow(to_, bx, by);
        const int pad = after.width / 6;
        const Box around{std::min(ax, bx) - pad, std::min(ay, by) - pad, std::abs(bx - ax) + 2 * pad,
                         std::abs(by - ay) + 2 * pad};
        cutChange = ChangedShare(beforeCut_, after, around);
        cutChangedScreen = cutChange > 0.02;
        finalWindow = x_.Where(window_);
        notes.push_back("frames: " + std::to_string(plat::Time::frameCount()) + " in " +
                        std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count()) + " s");
        Quit();
    }

    XSession& x_;
    Plan plan_;
    plat::Engine* engine_ = nullptr;
    unsigned long window_ = 0;
    Stage stage_ = Stage::FindWindow;
    int wait_ = 0, stageFrames_ = 0, pressFrames_ = 0, stroke_ = 0;
    bool resizeAsked_ = false;
    size_t cutsBefore_ = 0;
    plat::Vec2 from_{0.0f}, to_{0.0f};
    plat::Image beforeStart_, beforeCut_;
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

class WindowPlayTest : public testing::Test {
protected:
    void SetUp() override {
        std::string why;
        x_ = XSession::Connect(why);
        if (!x_) GTEST_SKIP() << why;
        folder_ = std::filesystem::temp_directory_path() /
                  ("facetta-window-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        if (x_) x_->SetDpi(0);
        std::filesystem::remove_all(folder_);
    }

    std::string Report(const WindowRun& run) {
        std::string out = run.failure;
        for (const std::string& n : run.notes) out += "\n  " + n;
        return out;
    }

    std::unique_ptr<XSession> x_;
    std::filesystem::path folder_;
};

TEST_F(WindowPlayTest, StartAndOneCutWithTheMouseAfterAResize) {
    WindowRun::Plan plan;
    plan.resizeTo[0] = 420;  // wider and shorter: another shape than the one asked for
    plan.resizeTo[1] = 600;
    plan.name = "resized";
    WindowRun run(*x_, plan);
    EXPECT_EQ(run.Run(folder_.string()), 0);
    ASSERT_TRUE(run.failure.empty()) << Report(run);
    std::printf("%s\n", Report(run).c_str());
    EXPECT_EQ(run.createdWindow.width, 360);
    EXPECT_EQ(run.createdWindow.height, 640);
    EXPECT_TRUE(run.resized);
    EXPECT_TRUE(run.startLanded) << "the press point shows no Start button" << Report(run);
    EXPECT_TRUE(run.orderPanelOpened);
    EXPECT_TRUE(run.startChangedScreen) << "share of the window that changed: " << run.startChange;
    EXPECT_TRUE(run.cutMade);
    EXPECT_TRUE(run.cutChangedScreen) << "share around the cut that changed: " << run.cutChange;
}

// Twice the dots per inch: GLFW scales the window to the screen's content scale, which must
// still fit the screen, and the press must land where Start is drawn.
TEST_F(WindowPlayTest, StartWithTheMouseOnAHighDpiScreen) {
    x_->SetDpi(192);
    WindowRun::Plan plan;
    plan.width = 360;
    plan.height = 640;
    plan.cut = false;
    plan.name = "high_dpi";
    WindowRun run(*x_, plan);
    EXPECT_EQ(run.Run(folder_.string()), 0);
    ASSERT_TRUE(run.failure.empty()) << Report(run);
    EXPECT_LE(run.createdWindow.height, x_->screenHeight());
    EXPECT_LE(run.createdWindow.width, x_->screenWidth());
    EXPECT_GT(run.createdWindow.height, 640) << "the window was not scaled for the screen";
    EXPECT_EQ(run.framebufferAtStart[0], run.createdWindow.width);
    EXPECT_EQ(run.framebufferAtStart[1], run.createdWindow.height);
    EXPECT_TRUE(run.startLanded) << Report(run);
    EXPECT_TRUE(run.orderPanelOpened);
    EXPECT_TRUE(run.startChangedScreen) << run.startChange;
}

}  // namespace
