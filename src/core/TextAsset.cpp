#include "core/TextAsset.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

// Both run for every balance file as the game starts (a few hundred files before the first
// scene): names are kept and sorted as plain strings (one folder, so the order of paths) and
// files read with one buffered read each, not through streams.
std::vector<TextAsset> TextAsset::LoadFolder(const std::string& folder) {
    std::vector<TextAsset> assets;
    std::error_code error;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    assets.reserve(files.size());
    for (const auto& file : files) {
        bool ok = false;
        TextAsset asset = LoadFile(file, &ok);
        if (ok) assets.push_back(std::move(asset));
    }
    return assets;
}

TextAsset TextAsset::LoadFile(const std::string& path, bool* ok) {
    TextAsset asset;
    // The file name without its last extension, as std::filesystem's stem (".hidden" keeps its
    // dot), taken from the string itself.
    std::string_view name = path;
    if (std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0 && name != "..")
        name = name.substr(0, dot);
    asset.name = std::string(name);
    bool read = false;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[16384];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) asset.text.append(chunk, got);
        read = !std::ferror(file);
        std::fclose(file);
    }
    if (!read) asset.text.clear();
    if (ok) *ok = read;
    return asset;
}
