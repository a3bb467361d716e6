// Cold start: a fresh game process draws one frame off screen and exits. first_frame is the
// wall-clock time from starting the process to its log line "First frame drawn" (loading, scene
// build, sounds, pictures, GL set-up and the first frame, waited for on the GPU);
// whole_run adds the shut-down until the process has exited. Every run uses one data folder and
// one cache folder of its own, made under $TMPDIR for this benchmark (the first run fills the
// cache; the others start as a player's second launch does). FACETTA_GAME names another game
// binary to time (an older build, for a comparison on the same machine).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const char* GameBinary() {
    const char* other = std::getenv("FACETTA_GAME");
    return other && *other ? other : FACETTA_GAME_BINARY;
}

// The benchmark's own data and cache folders, made at the first run and removed at the end.
struct Folders {
    std::filesystem::path root;
    std::vector<std::string> args;
    Folders() {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("facetta-first-frame-" + std::to_string(getpid()));
        fs::create_directories(root / "data");
        fs::create_directories(root / "cache");
        args = {"--data-dir", (root / "data").string(), "--cache-dir", (root / "cache").string()};
    }
    ~Folders() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

const std::vector<std::string>& FolderArgs() {
    static const Folders folders;
    return folders.args;
}

// Runs the game with `args`; false when it could not be started or did not exit cleanly.
// `firstFrame` gets the time its output said "First frame drawn" (empty if it never did).
bool RunGame(const std::vector<std::string>& args, std::optional<Clock::time_point>& firstFrame) {
    std::vector<char*> argv;
    const char* binary = GameBinary();
    argv.push_back(const_cast<char*>(binary));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& a : FolderArgs()) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    firstFrame.reset();
    const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    // Read everything it says; note when the first frame is reported.
    std::string seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (firstFrame) continue;
        seen.append(buffer, std::size_t(n));
        if (seen.find("First frame drawn") != std::string::npos) firstFrame = Clock::now();
    }
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times each run to its end, or (toFirstFrame) to its "First frame drawn" line. The first run
// of the process, untimed, fills the fresh cache folder (pictures, sounds, shaders).
void Run(benchmark::State& state, const std::vector<std::string>& args, bool toFirstFrame = false) {
    static const bool warmed = [] {
        std::optional<Clock::time_point> ignored;
        return RunGame({"--offscreen", "--frames", "1", "--size", "540x1170"}, ignored);
    }();
    if (!warmed) {
        state.SkipWithError("the game did not start or exit cleanly");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        std::optional<Clock::time_point> firstFrame;
        const bool ok = RunGame(args, firstFrame);
        const auto end = Clock::now();
        if (!ok || (toFirstFrame && !firstFrame)) {
            state.SkipWithError(ok ? "the game never said its first frame was drawn"
                                   : "the game did not start or exit cleanly");
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>((toFirstFrame ? *firstFrame : end) - start).count());
    }
}

void BM_FirstFrame(benchmark::State& state) {
    Run(state, {"--offscreen", "--frames", "1", "--size", "540x1170"}, true);
}
BENCHMARK(BM_FirstFrame)->Name("startup/first_frame/ours/540x1170")->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_WholeRun(benchmark::State& state) {
    Run(state, {"--offscreen", "--frames", "1", "--size", "540x1170"});
}
BENCHMARK(BM_WholeRun)->Name("startup/whole_run/ours/540x1170")->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_SceneOnly(benchmark::State& state) { Run(state, {"--headless", "--frames", "0"}); }
BENCHMARK(BM_SceneOnly)->Name("startup/scene_built/ours/headless")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_NoFrame(benchmark::State& state) {
    Run(state, {"--offscreen", "--frames", "0", "--size", "540x1170"});
}
BENCHMARK(BM_NoFrame)->Name("startup/gl_ready/ours/540x1170")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
