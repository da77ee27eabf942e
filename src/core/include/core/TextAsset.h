#pragma once

#include <string>
#include <vector>

// A text asset as the scene hands it to a loader: its name and its whole text.
struct TextAsset {
    std::string name;
    std::string text;

    // Every "*.json" file of `folder`, in name order (the asset order of the tables); empty when
    // the folder is missing.
    static std::vector<TextAsset> LoadFolder(const std::string& folder);
    // One file; `ok` false when it cannot be read.
    static TextAsset LoadFile(const std::string& path, bool* ok = nullptr);
};
