// tessary-sim: plays the game headless with a bot player for hours of game time and writes what
// happened. Each run is the game itself (the executable's modules, scenes, tables and battle)
// in a process of its own; several runs go in parallel, one seed each.
//
//   tessary-sim --hours 2 --runs 8 --policy cheapest --out sim-out
//
// Writes, per run, OUT/seed-N.csv (a row every game minute), OUT/seed-N.json (the run's summary)
// and OUT/seed-N.log (the game's log); then OUT/summary.json (every run) and OUT/plot.png.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "AppModule.h"
#include "SimBot.h"
#include "SimPlot.h"
#include "engine/Storage.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    double hours = 1.0;
    uint32_t seed = 1;
    std::string policy = "cheapest";
    double bossAt = 0.0;
    std::string save;
    int runs = 1;
    int jobs = 0;  // 0: one per core
    std::string out = "sim-out";
    bool worker = false;
    int progressFd = -1;
    int fps = 60;
};

// The worker's run: the bot is a module of the game, started after the scenes module has read
// the save data and stopped before the game's own modules.
SimRunOptions g_run;
bool g_workerActive = false;
int g_fps = 60;

const bool registered = app::RegisterModule({
    "sim-bot",
    90,
    nullptr,
    [](app::Context&) {
        if (g_workerActive) SimBot::Install(g_run);
        return true;
    },
    [](app::Context&) {
        if (g_workerActive) SimBot::Finish();
    },
    // The frame step: the game's 60 frames a second unless --fps asks for another rate.
    [](app::Context& ctx) {
        if (g_workerActive) ctx.engine.fixedStep = 1.f / static_cast<float>(g_fps);
    },
});

std::string RunName(uint32_t seed) { return "seed-" + std::to_string(seed); }

// The run's save folder, thrown away at its end. It lives in memory when the system has a
// shared-memory folder: the game writes its save every few seconds with an fsync, which costs
// a disk flush each time and buys nothing for a folder nobody keeps.
fs::path DataFolder(const fs::path& out, uint32_t seed) {
    const fs::path shm("/dev/shm");
    if (::access(shm.c_str(), W_OK | X_OK) == 0)
        return shm / ("tessary-sim-" + std::to_string(::getpid()) + "-" + RunName(seed));
    return out / (RunName(seed) + "-data");
}

int RunWorker(const Options& o) {
    const BuyStrategy strategy = *ParseBuyStrategy(o.policy);
    const fs::path out(o.out);
    const fs::path data = DataFolder(out, o.seed);
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(out, ec);
    fs::create_directories(data, ec);
    if (!o.save.empty()) {
        fs::copy_file(o.save, data / "data.dat", fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "tessary-sim: cannot copy %s: %s\n", o.save.c_str(), ec.message().c_str());
            return 1;
        }
    }
    // The game's log goes to the run's log file, the terminal keeps the progress bar.
    const std::string logPath = (out / (RunName(o.seed) + ".log")).string();
    const int logFd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (logFd >= 0) {
        ::dup2(logFd, STDERR_FILENO);
        ::dup2(logFd, STDOUT_FILENO);
        ::close(logFd);
    }
    g_run.hours = o.hours;
    g_run.seed = o.seed;
    g_run.strategy = strategy;
    g_run.bossAt = o.bossAt;
    g_run.csvPath = (out / (RunName(o.seed) + ".csv")).string();
    g_run.summaryPath = (out / (RunName(o.seed) + ".json")).string();
    g_run.progressFd = o.progressFd;
    g_workerActive = true;
    g_fps = o.fps;
    std::vector<std::string> args = {"tessary-sim", "--headless", "--seed", std::to_string(o.seed), "--data-dir",
                                     data.string(), "--seconds", std::to_string(o.hours * 3600.0)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int code = app::Main(static_cast<int>(args.size()), argv.data());
    fs::remove_all(data, ec);
    return code;
}

struct Child {
    pid_t pid = -1;
    int fd = -1;
    uint32_t seed = 0;
    double progress = 0.0;
    int level = 0;
    bool done = false;
    int code = 0;
    std::string pending;
};

void DrawBar(const std::vector<Child>& children, int total, std::chrono::steady_clock::time_point start) {
    double sum = 0.0;
    int best = 0;
    for (const Child& c : children) {
        sum += c.done ? 1.0 : c.progress;
        best = std::max(best, c.level);
    }
    const double fraction = total > 0 ? sum / total : 1.0;
    constexpr int kCells = 40;
    const int filled = static_cast<int>(std::lround(fraction * kCells));
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kCells - filled), '-');
    int finished = 0;
    for (const Child& c : children) finished += c.done ? 1 : 0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\r[%s] %3.0f%%  runs %d/%d  best level %d  %.0f s", bar.c_str(), fraction * 100.0, finished,
                 total, best, wall);
    std::fflush(stderr);
}

// A run is a child process: a fork of this one (the tool is the game, already loaded and
// linked), which plays one seed as `--worker` would and reports on the pipe.
pid_t Spawn(const Options& o, uint32_t seed, int& readFd) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Options run = o;
        run.worker = true;
        run.seed = seed;
        run.progressFd = fds[1];
        std::exit(RunWorker(run));
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

int RunAll(const Options& o) {
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "tessary-sim: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
        return 1;
    }
    const int jobs = o.jobs > 0 ? o.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<Child> children(static_cast<size_t>(o.runs));
    for (int i = 0; i < o.runs; ++i) children[static_cast<size_t>(i)].seed = o.seed + static_cast<uint32_t>(i);
    const auto start = std::chrono::steady_clock::now();
    size_t next = 0;
    int running = 0;
    while (true) {
        while (running < jobs && next < children.size()) {
            Child& c = children[next++];
            c.pid = Spawn(o, c.seed, c.fd);
            if (c.pid < 0) {
                c.done = true;
                c.code = 1;
                continue;
            }
            ++running;
        }
        if (running == 0) break;
        std::vector<pollfd> polls;
        std::vector<Child*> owners;
        for (Child& c : children)
            if (c.fd >= 0) {
                polls.push_back({c.fd, POLLIN, 0});
                owners.push_back(&c);
            }
        ::poll(polls.data(), polls.size(), 500);
        for (size_t i = 0; i < polls.size(); ++i) {
            Child& c = *owners[i];
            if ((polls[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            char buffer[512];
            const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
            if (n > 0) {
                c.pending.append(buffer, static_cast<size_t>(n));
                size_t nl;
                while ((nl = c.pending.find('\n')) != std::string::npos) {
                    double f = 0.0;
                    int level = 0;
                    if (std::sscanf(c.pending.c_str(), "progress %lf %d", &f, &level) == 2) {
                        c.progress = f;
                        c.level = level;
                    }
                    c.pending.erase(0, nl + 1);
                }
                continue;
            }
            // The pipe closed: the run is over.
            ::close(c.fd);
            c.fd = -1;
            int status = 0;
            ::waitpid(c.pid, &status, 0);
            c.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            c.done = true;
            --running;
        }
        DrawBar(children, o.runs, start);
    }
    DrawBar(children, o.runs, start);
    std::fprintf(stderr, "\n");

    // Every run's summary in one file, and the plot.
    nlohmann::json all = {{"policy", o.policy}, {"boss_at", o.bossAt}, {"hours", o.hours}, {"runs", nlohmann::json::array()}};
    std::vector<SimSeries> series;
    int failures = 0;
    for (const Child& c : children) {
        const fs::path base = fs::path(o.out) / RunName(c.seed);
        std::ifstream in(base.string() + ".json");
        nlohmann::json run = nlohmann::json::parse(in, nullptr, false);
        if (c.code != 0 || run.is_discarded()) {
            std::fprintf(stderr, "tessary-sim: run with seed %u failed (exit %d, see %s.log)\n", c.seed, c.code,
                         base.string().c_str());
            ++failures;
            continue;
        }
        all["runs"].push_back(run);
        SimSeries s;
        if (ReadSimSeries(base.string() + ".csv", c.seed, s)) {
            if (run.contains("levels") && run["levels"].is_object())
                for (const auto& [level, mark] : run["levels"].items())
                    s.levelSteps.emplace_back(mark.value("seconds", 0.0) / 60.0, std::stoi(level));
            std::sort(s.levelSteps.begin(), s.levelSteps.end());
            series.push_back(std::move(s));
        }
        const nlohmann::json& first = run["first_boss_seconds"];
        std::fprintf(stderr, "seed %u: level %d, first boss %s, coins earned %lld, deaths %d, %.2f s wall\n", c.seed,
                     run.value("level", 0), first.is_number() ? (std::to_string(first.get<int>()) + " s").c_str() : "-",
                     run.value("coins_earned", 0LL), run.value("deaths", 0), run.value("wall_seconds", 0.0));
    }
    {
        std::ofstream out((fs::path(o.out) / "summary.json").string(), std::ios::binary | std::ios::trunc);
        out << all.dump(2) << '\n';
    }
    if (!series.empty()) {
        char title[160];
        const std::string boss = o.bossAt > 0.0 ? ", boss at " + std::to_string(static_cast<int>(std::lround(o.bossAt * 100.0))) + " %" : "";
        std::snprintf(title, sizeof title, "tessary-sim: policy %s%s, %d run%s, %.3g h of game time", o.policy.c_str(),
                      boss.c_str(), static_cast<int>(series.size()), series.size() == 1 ? "" : "s", o.hours);
        std::string error;
        const std::string font = engine::Storage::AssetDir() + "/fonts/OpenSans-Regular.ttf";
        const std::string png = (fs::path(o.out) / "plot.png").string();
        if (!WriteSimPlot(png, series, title, font, error)) {
            std::fprintf(stderr, "tessary-sim: plot: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "wrote %s, %s/summary.json and the runs' CSV files\n", png.c_str(), o.out.c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App cli{"tessary-sim: the game played headless by a bot, with its figures and a plot"};
    cli.add_option("--hours", o.hours, "Game hours per run (default 1)")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the first run; run i has seed + i (default 1)");
    cli.add_option("--policy", o.policy, "How the bot buys skill and gear levels: cheapest, damage-first, slots-first, none")
        ->check(CLI::IsMember({"cheapest", "damage-first", "slots-first", "none"}));
    cli.add_option("--boss-at", o.bossAt,
                   "Call the boss only when the forecast gives at least this win chance, 0..1 (default 0: whenever offered)")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--save", o.save, "Start every run from this save file")->check(CLI::ExistingFile);
    cli.add_option("--runs", o.runs, "Number of runs (seeds), in parallel (default 1)")->check(CLI::PositiveNumber);
    cli.add_option("--jobs", o.jobs, "Runs at the same time (default: one per core)")->check(CLI::NonNegativeNumber);
    cli.add_option("--out", o.out, "Output folder (default sim-out)");
    cli.add_option("--fps", o.fps, "Frames per game second (default 60, the game's own rate; 30 plays like a slow device in about 70 % of the CPU time)")
        ->check(CLI::Range(10, 240));
    cli.add_flag("--worker", o.worker, "One run in this process (used by the runs' parent)")->group("");
    cli.add_option("--progress-fd", o.progressFd, "Where a worker reports its progress")->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);  // CLI11 reports parse errors by exception; this is its one boundary
    }
    return o.worker ? RunWorker(o) : RunAll(o);
}
