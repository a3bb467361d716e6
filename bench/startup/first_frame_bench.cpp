// Cold start: a fresh game process draws one frame off screen and exits. The time is the
// whole process's wall-clock life: loading, scene build, sounds, pictures, GL set-up and the
// first frame. Its output goes to /dev/null.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the game with `args`; false when it could not be started or did not exit cleanly.
bool RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(FACETTA_GAME_BINARY));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, FACETTA_GAME_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Run(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = RunGame(args);
        const auto end = std::chrono::steady_clock::now();
        if (!ok) {
            state.SkipWithError("the game did not start or exit cleanly");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_FirstFrame(benchmark::State& state) {
    Run(state, {"--offscreen", "--frames", "1", "--size", "540x1170"});
}
BENCHMARK(BM_FirstFrame)->Name("startup/first_frame/ours/540x1170")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_SceneOnly(benchmark::State& state) { Run(state, {"--headless", "--frames", "0"}); }
BENCHMARK(BM_SceneOnly)->Name("startup/scene_built/ours/headless")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_NoFrame(benchmark::State& state) {
    Run(state, {"--offscreen", "--frames", "0", "--size", "540x1170"});
}
BENCHMARK(BM_NoFrame)->Name("startup/gl_ready/ours/540x1170")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
