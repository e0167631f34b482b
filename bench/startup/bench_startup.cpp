// Start-up time of both programs against bare Qt programs doing the least
// that looks the same: from exec to the program's 1024 x 768 window mapped
// on the X server, seen by an X client that watches the root window. The
// programs run in turn, one at a time, on the server of $DISPLAY; each is
// killed once its window is mapped. Prints the medians and the ratios.
//
//   bench_startup [--rounds N] [--game PATH] [--editor PATH]
//                 [--also-game PATH] [--also-editor PATH] [--folder PATH]
//
// --also-* add another build of a program to the rounds (figures before and
// after a change, measured side by side). --folder starts them in another
// working folder than the demo's (a crowded folder, names in another case).
// TORVANE_STARTUP_ROUNDS sets the default number of rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "xserver.h"

namespace {

using benchx::Clock;
using benchx::Watcher;

struct Program {
    std::string label;
    std::string path;
    std::string anchor; // label of the yardstick it is held against; empty for one
    double goal = 0;
    std::vector<double> ms;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One start: exec to mapped window, in milliseconds; nothing on a failure.
std::optional<double> startOnce(Watcher& watcher, const Program& p, const std::string& folder)
{
    watcher.sync();
    const auto start = Clock::now();
    const pid_t child = benchx::start(p.path, folder);
    const auto mapped = watcher.waitForWindow(start + std::chrono::seconds(60), child, 1024, 768);
    benchx::stop(child);
    watcher.sync();
    if (!mapped)
        return std::nullopt;
    return std::chrono::duration<double, std::milli>(*mapped - start).count();
}

const Program* find(const std::vector<Program>& programs, const std::string& label)
{
    for (const Program& p : programs)
        if (p.label == label)
            return &p;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 10;
    if (const char* r = std::getenv("TORVANE_STARTUP_ROUNDS"))
        rounds = std::max(1, std::atoi(r));
    std::string game = TORVANE_GAME, editor = TORVANE_EDITOR;
    std::vector<std::string> alsoGame, alsoEditor;
    std::string folder = TORVANE_DEMO_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_startup: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--rounds")
            rounds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--game")
            game = value();
        else if (a == "--editor")
            editor = value();
        else if (a == "--also-game")
            alsoGame.push_back(value());
        else if (a == "--also-editor")
            alsoEditor.push_back(value());
        else if (a == "--folder")
            folder = value();
        else {
            std::fprintf(stderr, "bench_startup: unknown argument %s\n", a.c_str());
            return 2;
        }
    }

    std::vector<Program> programs;
    programs.push_back({"bare Qt + GL view", TORVANE_ANCHOR_VIEW, "", 0, {}});
    programs.push_back({"Torvane", game, "bare Qt + GL view", 1.2, {}});
    for (std::size_t i = 0; i < alsoGame.size(); ++i)
        programs.push_back({"Torvane (" + alsoGame[i] + ")", alsoGame[i], "bare Qt + GL view", 1.2, {}});
    programs.push_back({"bare Qt window", TORVANE_ANCHOR_WINDOW, "", 0, {}});
    programs.push_back({"Torvane-Editeur", editor, "bare Qt window", 1.2, {}});
    for (std::size_t i = 0; i < alsoEditor.size(); ++i)
        programs.push_back({"Torvane-Editeur (" + alsoEditor[i] + ")", alsoEditor[i], "bare Qt window", 1.2, {}});

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    Watcher watcher;

    // One round unmeasured: the first start of each reads its libraries from disk.
    for (Program& p : programs)
        if (!startOnce(watcher, p, folder)) {
            std::fprintf(stderr, "bench_startup: %s showed no 1024 x 768 window\n", p.label.c_str());
            return 1;
        }
    int failures = 0;
    for (int r = 0; r < rounds; ++r)
        for (Program& p : programs) {
            if (const auto ms = startOnce(watcher, p, folder))
                p.ms.push_back(*ms);
            else
                ++failures;
        }

    std::printf("Start-up, exec to the 1024 x 768 window mapped: %d rounds, programs in turn\n", rounds);
    std::printf("%-44s %9s %9s %9s %7s %7s  %s\n", "program", "median", "min", "max", "ratio",
                "goal", "");
    for (const Program& p : programs) {
        std::printf("%-44s %7.0fms %7.0fms %7.0fms", p.label.c_str(), median(p.ms),
                    p.ms.empty() ? 0 : *std::min_element(p.ms.begin(), p.ms.end()),
                    p.ms.empty() ? 0 : *std::max_element(p.ms.begin(), p.ms.end()));
        if (const Program* a = p.anchor.empty() ? nullptr : find(programs, p.anchor)) {
            // Each round's own ratio, then their median: the load of the
            // moment weighs on both programs of a round alike.
            std::vector<double> ratios;
            for (std::size_t i = 0; i < std::min(p.ms.size(), a->ms.size()); ++i)
                ratios.push_back(p.ms[i] / a->ms[i]);
            const double ratio = median(ratios);
            std::printf(" %7.2f %7s  %s", ratio, ("<= " + std::to_string(p.goal).substr(0, 3)).c_str(),
                        ratio <= p.goal ? "met" : "not met");
        }
        std::printf("\n");
    }
    if (failures)
        std::printf("%d starts showed no window within 60 s and are left out\n", failures);
    return 0;
}
