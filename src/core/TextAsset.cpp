#include "core/TextAsset.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// Whether a file name ends in the extension ".json" as std::filesystem reads extensions: from
// the last dot, where a dot that starts the name (".json", a hidden file) is none.
bool IsJsonName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 && name.substr(dot) == ".json";
}

}  // namespace

// Both run for every balance file as the game starts (a few hundred files before the first
// scene): the folder is listed with readdir (a file's type from the listing, a stat only for
// links and unknown types, which are followed as std::filesystem's is_regular_file does), names
// are sorted as plain strings (one folder, so the order of paths) and files read with one
// buffered read each, not through streams.
std::vector<TextAsset> TextAsset::LoadFolder(const std::string& folder) {
    std::vector<TextAsset> assets;
    std::vector<std::string> files;
    if (DIR* dir = folder.empty() ? nullptr : opendir(folder.c_str())) {
        const std::string prefix = folder.back() == '/' ? folder : folder + "/";
        while (const dirent* entry = readdir(dir)) {
            if (!IsJsonName(entry->d_name)) continue;
            std::string path = prefix + entry->d_name;
            bool regular = entry->d_type == DT_REG;
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                struct stat info {};
                regular = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
            }
            if (regular) files.push_back(std::move(path));
        }
        closedir(dir);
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
