#include "core/SaveGame.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "core/SaveRules.h"
#include "core/SaveWriter.h"
#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/BoundedJson.h"
#include "engine/JsonRecord.h"
#include "engine/Storage.h"
#include "texts/AppLanguages.h"

namespace {

using Problem = SaveGame::Problem;
using Step = SaveGame::Step;

using Fault = std::function<int(Step)>;

// The errno a test injects at this step, or 0.
int InjectedBy(const Fault& fault, Step step) { return fault ? fault(step) : 0; }
int Injected(Step step) { return InjectedBy(SaveGame::inject_fault, step); }

// One writer for the process; made on first use, so it goes before file_path at exit.
SaveWriter& Writer() {
    static SaveWriter writer;
    return writer;
}

// Every engine reports finished writes at the start of its frames and finishes the writes
// before it shuts down (a test's private folder is removed right after).
[[maybe_unused]] const bool g_hooked = [] {
    engine::Engine::AddInitHook([] { engine::Engine::AddSystem(engine::Phase::FrameStart, &SaveGame::Poll); });
    engine::Engine::AddShutdownHook([] { SaveGame::Flush(); });
    return true;
}();

std::string ErrnoText(int error) { return std::strerror(error); }

Problem ProblemOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return Problem::NoSpace;
        case EACCES:
        case EPERM:
        case EROFS: return Problem::NoPermission;
        default: return Problem::Failed;
    }
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

enum class ReadOutcome { Read, Unreadable, Refused };

// Reads the whole file; on failure `error` names the reason. Only a regular file of at most
// SaveGame::kMaxFileBytes is read: a FIFO would block the start for ever and a device such as
// /dev/zero never ends, so both are refused (opened without blocking, never read from), as is a
// file too large to be a save. A folder in its place is unreadable.
ReadOutcome ReadAll(const std::string& path, std::string& text, std::string& error) {
    int injected = Injected(Step::OpenRead);
    int fd = injected ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "open: " + ErrnoText(injected ? injected : errno);
        return ReadOutcome::Unreadable;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = "stat: " + ErrnoText(errno);
        ::close(fd);
        return ReadOutcome::Unreadable;
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "a folder is in its place";
        return ReadOutcome::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "it is not a regular file (a pipe, a device or a socket)";
        return ReadOutcome::Refused;
    }
    const auto tooLarge = [&] {
        ::close(fd);
        error = "it is larger than " + std::to_string(SaveGame::kMaxFileBytes) + " bytes";
        return ReadOutcome::Refused;
    };
    if (static_cast<std::uint64_t>(info.st_size) > SaveGame::kMaxFileBytes) return tooLarge();
    char buffer[16384];
    for (;;) {
        injected = Injected(Step::Read);
        ssize_t got = injected ? -1 : ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            int e = injected ? injected : errno;
            if (e == EINTR) continue;
            ::close(fd);
            error = "read: " + ErrnoText(e);
            return ReadOutcome::Unreadable;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > SaveGame::kMaxFileBytes) return tooLarge();
    }
    ::close(fd);
    return ReadOutcome::Read;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

struct WriteError {
    std::string text;
    int error = 0;
};

bool Fail(WriteError& out, const std::string& what, int error) {
    out.text = what + ": " + ErrnoText(error);
    out.error = error;
    return false;
}

// Writes `text` to `path` and syncs it to the device. On failure the partial file is removed.
bool WriteSynced(const std::string& path, const std::string& text, WriteError& out, const Fault& fault) {
    int injected = InjectedBy(fault, Step::OpenWrite);
    int fd = injected ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(out, "open " + path, injected ? injected : errno);
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        injected = InjectedBy(fault, Step::Write);
        ssize_t written = injected ? -1 : ::write(fd, data, left);
        if (written < 0) {
            int e = injected ? injected : errno;
            if (e == EINTR) continue;
            ::close(fd);
            ::unlink(path.c_str());
            return Fail(out, "write " + path, e);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    injected = InjectedBy(fault, Step::Sync);
    if (injected || ::fsync(fd) != 0) {
        int e = injected ? injected : errno;
        ::close(fd);
        ::unlink(path.c_str());
        return Fail(out, "fsync " + path, e);
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(path.c_str());
        return Fail(out, "close " + path, e);
    }
    return true;
}

// Makes a rename inside `folder` durable.
bool SyncFolder(const std::string& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "open folder " + folder + ": " + ErrnoText(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = "fsync folder " + folder + ": " + ErrnoText(errno);
    ::close(fd);
    return ok;
}

constexpr int kTempNames = 8;

// The temporary file names a save may use: a folder left at the first must not block every
// later save.
std::string TempName(int index) {
    return index == 0 ? SaveGame::TempPath() : SaveGame::TempPath() + "." + std::to_string(index + 1);
}

// The first temporary name not taken by a folder (an empty folder is removed).
std::string ChooseTemp() {
    for (int i = 0; i < kTempNames; ++i) {
        std::string name = TempName(i);
        if (!IsFolder(name)) return name;
        if (::rmdir(name.c_str()) == 0) return name;
    }
    return {};
}

void RemoveTempFiles() {
    for (int i = 0; i < kTempNames; ++i) {
        std::string name = TempName(i);
        if (PathExists(name) && !IsFolder(name)) ::unlink(name.c_str());
    }
    // Backup copies a kill cut short.
    for (int n = 1; n <= SaveGame::kBackups; ++n) ::unlink((SaveGame::BackupPath(n) + ".tmp").c_str());
    ::unlink((SaveGame::KeepPath() + ".tmp").c_str());
}

// Copies `from` to `to`. A copy, not a hard link: a hand edit or a tool that writes data.dat in
// place would change a linked backup with it. Not synced: the backup is a second line behind
// data.dat, which is; a copy a power loss cut short fails its check at recovery and is passed over.
// Plain system calls, so the fault injection of the save's own steps does not reach it.
bool CopyFile(const std::string& from, const std::string& final, std::string& error) {
    // Written under a temporary name and renamed into place: a kill leaves the old file or the
    // new one, never one cut short.
    const std::string to = final + ".tmp";
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = "open " + from + ": " + ErrnoText(errno);
        return false;
    }
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        error = "open " + to + ": " + ErrnoText(errno);
        ::close(in);
        return false;
    }
    char buffer[16384];
    bool ok = true;
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got < 0) error = "read " + from + ": " + ErrnoText(errno), ok = false;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                error = "write " + to + ": " + ErrnoText(errno);
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    ::close(in);
    if (::close(out) != 0 && ok) error = "close " + to + ": " + ErrnoText(errno), ok = false;
    if (ok && std::rename(to.c_str(), final.c_str()) != 0) error = "rename " + to + ": " + ErrnoText(errno), ok = false;
    if (!ok) ::unlink(to.c_str());
    return ok;
}

}  // namespace

struct SaveGame::Outcome {
    bool ok = false;
    Problem problem = Problem::None;
    std::vector<std::pair<engine::LogLevel, std::string>> lines;  // logged when reported

    Outcome& Add(engine::LogLevel level, std::string line) {
        lines.emplace_back(level, std::move(line));
        return *this;
    }
    Outcome& Fail(Problem why, std::string line) {
        problem = why;
        return Add(engine::LogLevel::Error, std::move(line));
    }
};

std::int64_t SaveGame::Now() { return clock_ ? clock_() : 0; }

std::unique_ptr<UserData> SaveGame::ReadRecord(const std::string& text, Reading how, std::string& error) {
    if (IsBlank(text)) {
        error = "the file is empty";
        return nullptr;
    }
    std::string why;
    engine::Json json = engine::ParseJsonBounded(text, engine::kSmallFileLimits, &why);
    if (json.is_discarded()) {
        error = "the file is refused: " + why;
        return nullptr;
    }
    if (!json.is_object()) {
        error = "the file is not a save record";
        return nullptr;
    }
    if (how == Reading::Whole) {
        // The keys of the record as this version writes them; the original ones must all be
        // there, those a later version added may be missing (they take their defaults).
        const engine::Json fresh = engine::ToJsonValue(UserData{});
        int index = 0;
        for (auto it = fresh.begin(); it != fresh.end(); ++it, ++index) {
            if (index < kRequiredKeys && !json.contains(it.key())) {
                error = "the key \"" + it.key() + "\" is missing";
                return nullptr;
            }
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (!fresh.contains(it.key())) {
                error = "the key \"" + it.key() + "\" is no key of a save";
                return nullptr;
            }
        }
    }
    // Field type errors are error lines; collected so that a strict reading can refuse them.
    std::string first;
    const bool strict = how == Reading::Strict || how == Reading::Whole;
    const int listener = strict ? engine::Log::AddListener([&first](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error && first.empty()) first = line;
    })
                                : 0;
    auto record = std::make_unique<UserData>();
    engine::FromJsonValue(json, *record);
    if (strict) engine::Log::RemoveListener(listener);
    const SaveRules::Findings found = SaveRules::Current().Check(*record, /*repair=*/true);
    if (!found.refusal.empty()) {
        error = "it is no save: " + found.refusal;
        return nullptr;
    }
    if (!strict) {
        if (how == Reading::Load)
            for (const std::string& line : found.problems) engine::LogError(line);
        return record;
    }
    if (how == Reading::Whole && first.empty() && found.problems.empty()) {
        // A load skips entries below level 1 and keeps them; a whole save has none, nor a user
        // number a new player never draws.
        const UserData& r = *record;
        for (const auto* list : {&r.weapons, &r.armor, &r.trinket, &r.shield, &r.weapons_box, &r.armor_box,
                                 &r.trinket_box, &r.shield_box}) {
            for (int level : *list)
                if (level < 1) first = "an item level " + std::to_string(level) + " below 1";
        }
        if (r.UserId < 10000 || r.UserId > 49999) first = "UserId " + std::to_string(r.UserId) + " is outside 10000..49999";
    }
    if (!first.empty() || !found.problems.empty()) {
        error = "it holds a value a save never has: " + (first.empty() ? found.problems.front() : first);
        return nullptr;
    }
    return record;
}

std::unique_ptr<UserData> SaveGame::ParseStrict(const std::string& text, std::string& error) {
    return ReadRecord(text, Reading::Strict, error);
}

std::int64_t SaveGame::Progress(const UserData& r) {
    // Weighted so that a boss level counts for more than an item level; the balances count a
    // little, since diamonds may have been bought.
    std::int64_t score = (static_cast<std::int64_t>(r.level_process) - 1) * 10;
    for (const auto* list : {&r.weapons, &r.armor, &r.trinket, &r.shield, &r.weapons_box, &r.armor_box,
                             &r.trinket_box, &r.shield_box}) {
        for (int level : *list) score += std::max(level, 0);
    }
    for (int level : {r.weapon_equipment_char_level, r.armor_equipment_char_level, r.shield_equipment_char_level,
                      r.trinket_equipment_char_level})
        score += std::max(level, 0);
    for (const auto* list : {&r.player_skill_data, &r.player_gear_data}) {
        for (const auto& d : *list) score += std::max(d.level, 0) * 5;
    }
    score += std::max(r.Diamond, 0) / 10 + std::max(r.Coin, 0) / 1000;
    return score;
}

bool SaveGame::FarLess(std::int64_t replacing, std::int64_t replaced) {
    return replaced >= kKeepProgress && replacing * 4 < replaced;
}

void SaveGame::KeepBackup(std::int64_t progress, Outcome& outcome) {
    const std::int64_t before = disk_progress_.exchange(progress);
    if (!good_on_disk_ || !PathExists(file_path)) return;
    std::string error;
    if (FarLess(progress, before)) {
        // Far more progress would be replaced by what looks like a new player's record (an
        // import of the wrong file, a record reset by a fault): that file is kept where no
        // rotation reaches it. A later such case replaces it only with as much progress.
        std::string kept, ignored;
        std::int64_t keptProgress = -1;
        if (PathExists(KeepPath()) && ReadAll(KeepPath(), kept, ignored) == ReadOutcome::Read) {
            if (auto record = ReadRecord(kept, Reading::Quiet, ignored)) keptProgress = Progress(*record);
        }
        if (before >= keptProgress) {
            if (CopyFile(file_path, KeepPath(), error)) {
                outcome.Add(engine::LogLevel::Warning, "The save about to be replaced holds far more progress; it is kept as " + KeepPath());
            } else {
                outcome.Add(engine::LogLevel::Warning, "Could not keep " + KeepPath() + ": " + error);
            }
        }
    }
    // Generations: .bak.1 is the file this save replaces; .bak.2 takes the file that leaves
    // .bak.1 at most once an hour and .bak.3 the file that leaves .bak.2 at most once a day, so
    // many short runs cannot rotate the progress of an hour or a day ago away. A slot file's
    // modification time is when it entered its slot. Oldest first, so a kill in between loses
    // at most a file on its way out.
    const std::int64_t now = FileNow();
    auto expired = [now](const std::string& path, std::int64_t gap) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return true;
        const std::int64_t age = now - static_cast<std::int64_t>(info.st_mtime);
        // A slot stamped far in the future (a clock set back) rotates rather than freezing.
        return age >= gap || age < -gap;
    };
    auto enter = [now](const std::string& path) {
        struct timespec times[2] = {{static_cast<time_t>(now), 0}, {static_cast<time_t>(now), 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    };
    const bool moveFirst = PathExists(BackupPath(1)) && expired(BackupPath(2), kHour);
    if (moveFirst) {
        if (PathExists(BackupPath(2)) && expired(BackupPath(3), kDay)) {
            if (std::rename(BackupPath(2).c_str(), BackupPath(3).c_str()) == 0) enter(BackupPath(3));
        }
        if (std::rename(BackupPath(1).c_str(), BackupPath(2).c_str()) == 0) enter(BackupPath(2));
    }
    const std::string newest = BackupPath(1);
    if (!CopyFile(file_path, newest, error)) {
        // The save itself goes on: a missing backup must not cost the player the new progress.
        outcome.Add(engine::LogLevel::Warning, "Could not keep a backup of the save file as " + newest + ": " + error);
    }
}

bool SaveGame::RecoverFromBackup() {
    for (const std::string& backup : RecoveryOrder()) {
        if (!PathExists(backup)) continue;
        std::string text, error;
        if (ReadAll(backup, text, error) != ReadOutcome::Read) {
            engine::LogWarning("Backup " + backup + " could not be read: " + error);
            continue;
        }
        auto record = ReadRecord(text, Reading::Load, error);
        if (!record) {
            engine::LogWarning("Backup " + backup + " is not a save record (" + error + "); it is skipped");
            continue;
        }
        UserData::Instance = std::move(record);
        recovered_from_ = backup;
        engine::LogWarning("The save file could not be used; progress was restored from " + backup);
        return true;
    }
    return false;
}

void SaveGame::SetFilePath() { file_path = engine::Storage::PrivateDir() + "/data.dat"; }

std::string SaveGame::CorruptPath() {
    const std::string first = file_path + ".corrupt";
    if (!PathExists(first)) return first;
    for (int n = 2; n <= 999; ++n) {
        std::string name = first + "." + std::to_string(n);
        if (!PathExists(name)) return name;
    }
    return {};
}

std::string SaveGame::ProblemText(Problem problem) {
    switch (problem) {
        case Problem::None: return {};
        case Problem::NoSpace: return AppLanguages::Text_Save_No_Space;
        case Problem::NoPermission: return AppLanguages::Text_Save_No_Permission;
        case Problem::Unreadable: return AppLanguages::Text_Save_Unreadable;
        case Problem::Failed: return AppLanguages::Text_Save_Failed;
    }
    return {};
}

void SaveGame::Report(Problem problem) {
    last_problem_ = problem;
    if (problem == reported_) return;
    reported_ = problem;
    if (problem != Problem::None && problem_hook_) problem_hook_(problem);
}

void SaveGame::Load() {
    Writer().Flush();
    SetFilePath();
    UserData::Instance.reset();
    blocked_ = false;
    good_on_disk_ = false;
    recovered_from_.clear();
    bool damaged = false;  // data.dat exists and could not be used
    last_problem_ = reported_ = Problem::None;
    // A temporary file left by a save that was cut short is never the record of truth.
    RemoveTempFiles();

    if (PathExists(file_path)) {
        std::string text, error;
        const ReadOutcome read = ReadAll(file_path, text, error);
        if (read == ReadOutcome::Unreadable) {
            // Not the same as corrupt: the progress may be intact behind a permission or a
            // passing I/O error, so it is neither moved nor overwritten.
            engine::LogError("The save file " + file_path + " exists but could not be read (" + error +
                             "); it is left as it is and this run does not save over it");
            blocked_ = true;
            damaged = true;
            Report(Problem::Unreadable);
        } else {
            std::string why = error;
            std::unique_ptr<UserData> record;
            const bool nothing = read == ReadOutcome::Read && (IsBlank(text) || text == "null");
            if (read == ReadOutcome::Read && !nothing) record = ReadRecord(text, Reading::Load, why);
            if (nothing) {
                // Parses to nothing: handled below like a missing file, except that a save never
                // writes such a file, so a backup is taken over it when there is one.
                damaged = true;
            } else if (record) {
                disk_progress_ = Progress(*record);
                UserData::Instance = std::move(record);
                good_on_disk_ = true;
            } else {
                engine::Log("Error Loading Data");
                engine::LogError("The save file " + file_path + " is refused: " + why);
                damaged = true;
                // Moves the refused file aside so the progress in it is not overwritten.
                const std::string corrupt = CorruptPath();
                if (!corrupt.empty() && std::rename(file_path.c_str(), corrupt.c_str()) == 0) {
                    engine::LogWarning("The unreadable save file was kept as " + corrupt);
                } else {
                    engine::LogError("Could not keep the unreadable save file" +
                                     (corrupt.empty() ? std::string(": every kept-copy name is taken")
                                                      : " as " + corrupt + ": " + ErrnoText(errno)) +
                                     "; this run does not save over it");
                    blocked_ = true;
                    Report(Problem::Unreadable);
                }
            }
        }
    }
    if (!UserData::Instance && damaged) RecoverFromBackup();
    if (!UserData::Instance) UserData::Instance = std::make_unique<UserData>();
}

bool SaveGame::Save() {
    if (file_path.empty()) SetFilePath();
    if (!UserData::Instance) {
        engine::LogError("Save skipped: no player record is loaded");
        return false;
    }
    if (blocked_) {
        engine::LogError("Save skipped: " + file_path + " could not be read at start and is not saved over");
        Report(Problem::Unreadable);
        return false;
    }
    if (clock_) UserData::Instance->last_save_time = Now();
    Writer().Request([text = UserData::Instance->ToJson(), progress = Progress(*UserData::Instance),
                      fault = inject_fault, beforeRename = before_rename] {
        return SaveWriter::Report([outcome = Commit(text, progress, fault, beforeRename)] { Deliver(outcome); });
    });
    return true;
}

bool SaveGame::Flush() {
    Writer().Flush();
    return last_problem_ == Problem::None;
}

void SaveGame::Poll() { Writer().Deliver(); }

bool SaveGame::Writing() { return Writer().Busy(); }

bool SaveGame::Deliver(const Outcome& outcome) {
    for (const auto& [level, line] : outcome.lines) {
        switch (level) {
            case engine::LogLevel::Error: engine::LogError(line); break;
            case engine::LogLevel::Warning: engine::LogWarning(line); break;
            case engine::LogLevel::Info: engine::Log(line); break;
        }
    }
    Report(outcome.problem);
    return outcome.ok;
}

SaveGame::Outcome SaveGame::Commit(const std::string& text, std::int64_t progress, const Fault& fault,
                                   void (*beforeRename)()) {
    Outcome outcome;
    const std::string temp = ChooseTemp();
    if (temp.empty()) {
        return outcome.Fail(Problem::Failed, "Save failed, the previous file is kept: folders are in the way of " + TempPath());
    }
    WriteError error;
    if (!WriteSynced(temp, text, error, fault)) {
        return outcome.Fail(ProblemOf(error.error), "Save failed, the previous file is kept: " + error.text);
    }
    KeepBackup(progress, outcome);
    if (beforeRename) beforeRename();
    int injected = InjectedBy(fault, Step::Rename);
    if (injected || std::rename(temp.c_str(), file_path.c_str()) != 0) {
        int e = injected ? injected : errno;
        ::unlink(temp.c_str());
        return outcome.Fail(ProblemOf(e), "Save failed, the previous file is kept: rename " + temp + ": " + ErrnoText(e));
    }
    std::string folderError;
    if (!SyncFolder(FolderOf(file_path), folderError)) {
        // The new file is in place; only its durability across a power loss is in doubt.
        outcome.Add(engine::LogLevel::Warning, "Saved, but the folder could not be synced: " + folderError);
    }
    good_on_disk_ = true;
    outcome.ok = true;
    return outcome;
}

bool SaveGame::IsSaveFile(const std::string& path) {
    if (file_path.empty()) SetFilePath();
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    auto same = [&](const std::string& other) {
        if (other == path) return true;
        struct stat info {};
        return exists && ::stat(other.c_str(), &info) == 0 && info.st_dev == target.st_dev && info.st_ino == target.st_ino;
    };
    if (same(file_path) || same(TempPath()) || same(KeepPath())) return true;
    for (int n = 1; n <= kBackups; ++n)
        if (same(BackupPath(n))) return true;
    // A new file in the private folder named like one of them (data.dat.bak.1 before the first
    // backup exists) is refused too.
    const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    char real[PATH_MAX];
    const std::string folder = FolderOf(path);
    char mine[PATH_MAX];
    if (::realpath(folder.c_str(), real) != nullptr && ::realpath(FolderOf(file_path).c_str(), mine) != nullptr &&
        std::string_view(real) == mine) {
        return name.rfind("data.dat", 0) == 0;
    }
    return false;
}

bool SaveGame::ExportTo(const std::string& destination, std::string& error) {
    Writer().Flush();
    SetFilePath();
    std::string text;
    if (!PathExists(file_path)) {
        error = "there is no save file at " + file_path;
        return false;
    }
    if (IsSaveFile(destination)) {
        error = destination + " is the save file or one of its backups; nothing was exported";
        return false;
    }
    if (ReadAll(file_path, text, error) != ReadOutcome::Read) {
        error = file_path + " could not be read: " + error;
        return false;
    }
    std::string why;
    if (!ParseStrict(text, why)) {
        error = file_path + " is not a good save (" + why + "); nothing was exported";
        return false;
    }
    if (!engine::Storage::WriteFileAtomic(destination, text)) {
        error = "could not write " + destination;
        return false;
    }
    return true;
}

bool SaveGame::ImportFrom(const std::string& source, std::string& error) {
    Writer().Flush();
    SetFilePath();
    std::string text;
    if (ReadAll(source, text, error) != ReadOutcome::Read) {
        error = source + " could not be read: " + error;
        return false;
    }
    std::string why;
    auto record = ReadRecord(text, Reading::Whole, why);
    if (!record) {
        error = source + " is not a whole save file (" + why + "); the save was not changed";
        return false;
    }
    // The save being replaced is kept as a backup when it is a good one.
    std::string current, ignored;
    std::unique_ptr<UserData> replaced;
    if (PathExists(file_path) && ReadAll(file_path, current, ignored) == ReadOutcome::Read)
        replaced = ReadRecord(current, Reading::Strict, ignored);
    good_on_disk_ = replaced != nullptr;
    disk_progress_ = replaced ? Progress(*replaced) : 0;
    blocked_ = false;
    if (!Deliver(Commit(text, Progress(*record), inject_fault, before_rename))) {
        error = "could not write " + file_path + " (see the log); the save was not changed";
        return false;
    }
    return true;
}

void SaveGame::Clean() {
    Writer().Flush();
    SetFilePath();
    if (!PathExists(file_path)) {
        engine::Log("Can Not Find Saved Data!");
        return;
    }
    if (std::remove(file_path.c_str()) != 0) {
        engine::LogError("Could not delete " + file_path + ": " + ErrnoText(errno));
        return;
    }
    engine::Log("Cleaned Saved Data Completed!");
}
