// Text assets as the balance tables read them: every "*.json" file of a folder in name order,
// named by its stem, with its whole text (bytes as they are).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/TextAsset.h"

namespace {

namespace fs = std::filesystem;

TEST(TextAssetTest, AFolderGivesItsJsonFilesInNameOrder) {
    const fs::path dir = fs::temp_directory_path() / ("tessary-text-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub.json");  // a folder, not a file
    const std::string big(40000, 'x');       // past one read buffer
    const std::vector<std::pair<std::string, std::string>> files = {
        {"b.json", "{\"b\":1}"}, {"a.json", std::string("{\"a\":\0}\n", 8)}, {"notes.txt", "skip"},
        {"10.json", big},        {"empty.json", ""},                         {"v1.2.json", "[]"}};
    for (const auto& [name, text] : files) std::ofstream(dir / name, std::ios::binary) << text;
    // A link to a file counts as that file, a link to a folder or to nothing does not, and a
    // name that only starts with a dot has no extension.
    fs::create_symlink(dir / "b.json", dir / "c.json");
    fs::create_symlink(dir / "sub.json", dir / "d.json");
    fs::create_symlink(dir / "gone", dir / "e.json");
    std::ofstream(dir / ".json") << "{}";
    std::ofstream(dir / "..json") << "{}";

    const std::vector<TextAsset> assets = TextAsset::LoadFolder(dir.string());
    std::vector<std::string> names;
    for (const TextAsset& a : assets) names.push_back(a.name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "10", "a", "b", "c", "empty", "v1.2"}));
    ASSERT_EQ(assets.size(), 7u);
    EXPECT_EQ(assets[1].text, big);
    EXPECT_EQ(assets[2].text, std::string("{\"a\":\0}\n", 8));
    EXPECT_EQ(assets[4].text, "{\"b\":1}");  // through the link
    EXPECT_EQ(assets[5].text, "");
    EXPECT_EQ(TextAsset::LoadFolder(dir.string() + "/").size(), 7u);

    bool ok = true;
    const TextAsset missing = TextAsset::LoadFile((dir / "none.json").string(), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(missing.name, "none");
    EXPECT_TRUE(missing.text.empty());
    EXPECT_TRUE(TextAsset::LoadFolder((dir / "no-such-folder").string()).empty());
    fs::remove_all(dir);
}

}  // namespace
