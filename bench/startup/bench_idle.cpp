// The CPU a still game costs: the real game started in a folder on the X
// server of $DISPLAY, keys pressed through the server as a player would
// until the situation is on the screen, then left alone while the CPU
// time of all its threads read from /proc over a few seconds, as a share of
// one core.
//
//   bench_idle [--seconds N] [--game PATH] [--also-game PATH]
//
// --also-game adds another build of the game, measured in turn (figures
// before and after a change, side by side).
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "xserver.h"

namespace {

namespace fs = std::filesystem;
using benchx::Clock;

// Its window sizes, as the game makes them.
struct Size {
    int width, height;
};
constexpr Size missionDialog{472, 352}, questionDialog{640, 480};

// Every level starts with its mission dialog; a situation may close it
// (the space bar on its button), then walk (the up arrow held until the
// question shows).
struct Situation {
    const char* label;
    std::string level; // empty: the demo's own folder
    bool closesMission;
    bool walks;
    double goal; // in cores; 0: none
};

// User and system time of every thread of the process, in seconds.
std::optional<double> cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    // The name may hold blanks: the fields count from its closing bracket.
    const auto end = line.rfind(')');
    if (end == std::string::npos)
        return std::nullopt;
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
        }
    }
    return std::nullopt;
}

// A folder holding the level as the first one, with the demo's textures.
std::string levelFolder(const std::string& level, const fs::path& scratch)
{
    const fs::path folder = scratch / fs::path(level).stem();
    fs::create_directories(folder);
    for (const char* texture : {"Briques.bmp", "sol.bmp", "plafond.bmp"})
        fs::copy_file(fs::path(TORVANE_DEMO_DIR) / texture, folder / texture,
                      fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(TORVANE_IDLE_LEVELS) / level, folder / "monde_1.mzx",
                  fs::copy_options::overwrite_existing);
    return folder.string();
}

// Cores used while the situation stands; nothing when it never came.
std::optional<double> measure(benchx::Watcher& watcher, const std::string& game, const Situation& s,
                              const fs::path& scratch, double seconds)
{
    const std::string folder = s.level.empty() ? std::string(TORVANE_DEMO_DIR) : levelFolder(s.level, scratch);
    watcher.sync();
    const pid_t child = benchx::start(game, folder);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    constexpr uint32_t space = 0x20, upArrow = 0xff52;
    const auto tap = [&](uint32_t keysym) { return watcher.key(keysym, true) && watcher.key(keysym, false); };
    auto up = watcher.waitForWindow(deadline, child, missionDialog.width, missionDialog.height);
    if (up && s.closesMission) {
        // The dialog's button has the focus once it is painted.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!tap(space))
            up.reset();
    }
    if (up && s.walks) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        up.reset();
        if (watcher.key(upArrow, true)) {
            up = watcher.waitForWindow(deadline, child, questionDialog.width, questionDialog.height);
            watcher.key(upArrow, false);
        }
    }
    std::optional<double> cores;
    if (up) {
        // The first frames and the dialog's own painting left behind.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto t0 = Clock::now();
        const auto cpu0 = cpuSeconds(child);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const auto cpu1 = cpuSeconds(child);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        if (cpu0 && cpu1)
            cores = (*cpu1 - *cpu0) / wall;
    }
    benchx::stop(child);
    watcher.sync();
    return cores;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 5;
    std::vector<std::string> games{TORVANE_GAME};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "bench_idle: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[++i];
        if (a == "--seconds")
            seconds = std::max(1.0, std::atof(v.c_str()));
        else if (a == "--game")
            games[0] = v;
        else if (a == "--also-game")
            games.push_back(v);
        else {
            std::fprintf(stderr, "bench_idle: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);

    const Situation situations[] = {
        {"demo, the first mission dialog up", "", false, false, 0.03},
        {"a level without spheres, mission dialog up", "calme.mzx", false, false, 0.05},
        {"the same level, dialog closed, standing", "calme.mzx", true, false, 0.05},
        {"a chest's question dialog up", "question.mzx", true, true, 0.05},
    };
    char pattern[] = "/tmp/bench_idle.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path scratch = pattern;
    benchx::Watcher watcher;
    int failures = 0;
    std::printf("Idle CPU of the game, all its threads over %.0f s, in cores\n", seconds);
    std::printf("%-46s %8s %9s\n", "situation", "cores", "goal");
    for (const std::string& game : games) {
        if (games.size() > 1)
            std::printf("%s\n", game.c_str());
        for (const Situation& s : situations) {
            const auto cores = measure(watcher, game, s, scratch, seconds);
            std::printf("%-46s ", s.label);
            if (!cores) {
                ++failures;
                std::printf("%8s\n", "not seen");
                continue;
            }
            std::printf("%8.3f", *cores);
            if (s.goal > 0)
                std::printf("  <= %.2f %s", s.goal, *cores <= s.goal ? "met" : "not met");
            std::printf("\n");
        }
    }
    fs::remove_all(scratch);
    if (failures)
        std::fprintf(stderr, "bench_idle: %d situations never came on the screen\n", failures);
    return failures ? 1 : 0;
}
