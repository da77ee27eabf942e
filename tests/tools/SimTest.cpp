#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// A fresh output folder per call, removed with the test's temporary folder.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tessary-sim-test-" + std::to_string(::getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

int RunSim(const std::string& args) {
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + TESSARY_SIM_PATH +
                                " " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

class SimTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("tessary-sim-test-" + std::to_string(::getpid())), ec);
    }
};

// The default policy, eight seeds of four game minutes: every run beats the first boss inside
// three minutes. The same runs show what a run writes.
TEST_F(SimTest, DefaultPolicyBeatsTheFirstBossInsideThreeMinutes) {
    const fs::path out = Scratch("first-boss");
    ASSERT_EQ(RunSim("--hours 0.0667 --runs 8 --jobs 4 --seed 1 --out " + out.string()), 0);
    const nlohmann::json all = ReadJson(out / "summary.json");
    ASSERT_FALSE(all.is_discarded());
    ASSERT_EQ(all["runs"].size(), 8u);
    for (const nlohmann::json& run : all["runs"]) {
        const unsigned seed = run["seed"].get<unsigned>();
        ASSERT_TRUE(run["first_boss_seconds"].is_number()) << "seed " << seed << " never beat the first boss";
        EXPECT_LT(run["first_boss_seconds"].get<double>(), 180.0) << "seed " << seed;
        EXPECT_GE(run["level"].get<int>(), 2);
        EXPECT_EQ(run["policy"], "cheapest");
        EXPECT_NEAR(run["levels"]["2"]["seconds"].get<double>(), run["first_boss_seconds"].get<double>(), 1e-6);
        EXPECT_GT(run["crafts"].get<int>(), 0);
        EXPECT_GT(run["merges"].get<int>(), 0);

        // A row a game minute (0 to 4) with the level and the coins of that moment.
        std::ifstream csv(out / ("seed-" + std::to_string(seed) + ".csv"));
        std::string header, line, last;
        ASSERT_TRUE(std::getline(csv, header));
        EXPECT_EQ(header.rfind("minute,seconds,level,kills,coins,diamonds,coins_earned,items_weapon", 0), 0u);
        int rows = 0;
        while (std::getline(csv, line)) {
            ++rows;
            last = line;
        }
        EXPECT_EQ(rows, 5) << "seed " << seed;
        std::stringstream cells(last);
        std::string minute, seconds, level;
        std::getline(cells, minute, ',');
        std::getline(cells, seconds, ',');
        std::getline(cells, level, ',');
        EXPECT_EQ(std::stoi(level), run["level"].get<int>());
    }
    // The plot: a PNG of 1600 x 1200.
    std::ifstream png(out / "plot.png", std::ios::binary);
    unsigned char head[24] = {};
    ASSERT_TRUE(png.read(reinterpret_cast<char*>(head), sizeof head));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 1600);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 1200);
}

// Each buying strategy spends where it says, and a run can start from a save.
TEST_F(SimTest, StrategiesAndStartingSave) {
    struct Case {
        const char* policy;
        bool buys;
        bool gearsFirst;  // more gear levels than skill levels bought
    };
    const Case cases[] = {{"none", false, false}, {"slots-first", true, true}, {"damage-first", true, false}};
    for (const Case& c : cases) {
        const fs::path out = Scratch(c.policy);
        ASSERT_EQ(RunSim(std::string("--hours 0.15 --seed 3 --policy ") + c.policy + " --out " + out.string()), 0);
        const nlohmann::json run = ReadJson(out / "seed-3.json");
        ASSERT_FALSE(run.is_discarded()) << c.policy;
        const int skills = run["skill_levels_bought"].get<int>(), gears = run["gear_levels_bought"].get<int>();
        EXPECT_EQ(run["policy"], c.policy);
        if (!c.buys) {
            EXPECT_EQ(skills + gears, 0) << c.policy;
            EXPECT_GT(run["coins"].get<int>(), 0) << c.policy;
        } else if (c.gearsFirst) {
            EXPECT_GT(gears, skills) << c.policy;
        } else {
            EXPECT_GT(skills, gears) << c.policy;
        }
    }

    // From a save at level 6 with equipment: the run starts there.
    const fs::path out = Scratch("save");
    const fs::path save = out / "start.dat";
    std::ofstream(save) << R"({"Coin":100,"UserId":12345,"level_process":6,"weapon_equipment_char_level":6,)"
                        << R"("armor_equipment_char_level":5,"tutorial_data":[{"id":1,"state":true}]})";
    ASSERT_EQ(RunSim("--hours 0.02 --seed 2 --save " + save.string() + " --out " + out.string()), 0);
    const nlohmann::json run = ReadJson(out / "seed-2.json");
    ASSERT_FALSE(run.is_discarded());
    EXPECT_TRUE(run["levels"].contains("6"));
    EXPECT_FALSE(run["levels"].contains("1"));
    EXPECT_GE(run["equipped"]["weapon"].get<int>(), 6);
}

// One run in the calling process, as profiling runs it: the output folder need not exist, and
// the run's save folder is gone afterwards.
TEST_F(SimTest, WorkerWritesIntoAFolderItCreates) {
    const fs::path out = Scratch("worker") / "not" / "yet";
    ASSERT_EQ(RunSim("--worker --hours 0.02 --seed 4 --out " + out.string()), 0);
    std::ifstream csv(out / "seed-4.csv");
    std::string header, row;
    ASSERT_TRUE(std::getline(csv, header));
    EXPECT_EQ(header.rfind("minute,seconds,level", 0), 0u);
    EXPECT_TRUE(std::getline(csv, row));
    const nlohmann::json run = ReadJson(out / "seed-4.json");
    ASSERT_FALSE(run.is_discarded());
    EXPECT_EQ(run["seed"], 4);
    for (const auto& entry : fs::directory_iterator(out)) EXPECT_FALSE(entry.is_directory()) << entry.path();
}

TEST_F(SimTest, RejectsAnUnknownPolicy) { EXPECT_NE(RunSim("--policy richest --out " + Scratch("bad").string()), 0); }

}  // namespace
