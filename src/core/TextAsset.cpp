/*
 * Reads whole files into assets named after the file without its extension. LoadFolder takes the
 * .json files directly inside one folder and leaves out those LoadFile cannot read.
 */
#include "core/TextAsset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

std::vector<TextAsset> TextAsset::LoadFolder(const std::string& folder) {
    std::vector<TextAsset> assets;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting by path makes the asset order
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        bool ok = false;
        TextAsset asset = LoadFile(file.string(), &ok);
        if (ok) assets.push_back(std::move(asset));
    }
    return assets;
}

TextAsset TextAsset::LoadFile(const std::string& path, bool* ok) {
    TextAsset asset;
    asset.name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (in) buffer << in.rdbuf();
    // An empty file sets the fail bit on buffer, not on in, so it still counts as read, with empty
    // text.
    bool read = in && !in.bad();
    if (read) asset.text = buffer.str();
    if (ok) *ok = read;
    return asset;
}
