#include "core/SaveGame.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "core/UserData.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool ReadAll(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Writes `text` to `path` and syncs it to the device. On failure the partial file is removed.
bool WriteSynced(const std::string& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "open " + path + ": " + ErrnoText();
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = "write " + path + ": " + ErrnoText();
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        error = "fsync " + path + ": " + ErrnoText();
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = "close " + path + ": " + ErrnoText();
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

// Makes a rename inside `folder` durable.
bool SyncFolder(const std::string& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "open folder " + folder + ": " + ErrnoText();
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "fsync folder " + folder + ": " + ErrnoText();
    ::close(fd);
    return ok;
}

// Moves an unreadable save aside so the progress in it is not overwritten by the next save.
void KeepCorruptFile() {
    const std::string corrupt = SaveGame::CorruptPath();
    if (std::rename(SaveGame::file_path.c_str(), corrupt.c_str()) == 0) {
        engine::LogWarning("The unreadable save file was kept as " + corrupt);
    } else {
        engine::LogError("Could not keep the unreadable save file as " + corrupt + ": " + ErrnoText());
    }
}

}  // namespace

void SaveGame::SetFilePath() { file_path = engine::Storage::PrivateDir() + "/data.dat"; }

void SaveGame::Load() {
    SetFilePath();
    UserData::Instance.reset();
    // A temporary file left by a save that was cut short is never the record of truth.
    ::unlink(TempPath().c_str());

    if (FileExists(file_path)) {
        std::string text;
        bool read = ReadAll(file_path, text);
        engine::Json json;
        if (read && !IsBlank(text)) json = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (read && (IsBlank(text) || json.is_null())) {
            // Parses to nothing: handled below like a missing file.
        } else if (read && json.is_object()) {
            // Parsed over a new player, so keys an older file lacks take new-player values.
            auto record = std::make_unique<UserData>();
            engine::FromJsonValue(json, *record);
            record->RepairLoaded();
            UserData::Instance = std::move(record);
        } else {
            engine::Log("Error Loading Data");
            KeepCorruptFile();
        }
    }
    if (!UserData::Instance) UserData::Instance = std::make_unique<UserData>();
}

bool SaveGame::Save() {
    if (file_path.empty()) SetFilePath();
    if (!UserData::Instance) {
        engine::LogError("Save skipped: no player record is loaded");
        return false;
    }
    const std::string text = UserData::Instance->ToJson();
    const std::string temp = TempPath();
    std::string error;
    if (!WriteSynced(temp, text, error)) {
        engine::LogError("Save failed, the previous file is kept: " + error);
        return false;
    }
    if (std::rename(temp.c_str(), file_path.c_str()) != 0) {
        engine::LogError("Save failed, the previous file is kept: rename " + temp + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder(FolderOf(file_path), error)) {
        // The new file is in place; only its durability across a power loss is in doubt.
        engine::LogWarning("Saved, but the folder could not be synced: " + error);
    }
    return true;
}

void SaveGame::Clean() {
    SetFilePath();
    if (!FileExists(file_path)) {
        engine::Log("Can Not Find Saved Data!");
        return;
    }
    if (std::remove(file_path.c_str()) != 0) {
        engine::LogError("Could not delete " + file_path + ": " + ErrnoText());
        return;
    }
    engine::Log("Cleaned Saved Data Completed!");
}
