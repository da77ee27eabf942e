#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UserData;

// Loads, writes and deletes the save file (private folder + "/data.dat").
//
// A save never destroys the previous file: the record is written to a temporary file in the
// same folder, flushed and synced, renamed over data.dat and the folder synced, so a crash or a
// power loss leaves the old or the new file. The record is turned into text in the frame that
// asks for the save; the file work runs on a writer thread (SaveWriter), one write at a time,
// and its outcome is reported in a later frame. Load, export, import, Clean and Flush wait for
// the writer first, so the private folder and file_path change only while no write runs. A file that does not parse is kept beside it
// (data.dat.corrupt, then data.dat.corrupt.2, ...: every such file is kept) before the
// new-player record takes its place. A file that exists but cannot be read (no permission, a
// folder in its place, an I/O error) is left alone and never saved over in this run.
//
// Before a save replaces a good data.dat, that file is kept as data.dat.bak.1; the file leaving
// .bak.1 moves to .bak.2 at most once an hour and the one leaving .bak.2 to .bak.3 at most
// once a day (else it goes), so many short runs keep the progress of an hour and of a day ago.
// A save that would replace far more progress by what looks like a new player's record keeps
// the old file as data.dat.keep, which no rotation touches. A corrupt, refused or unreadable
// data.dat is recovered from the newest backup that loads, before a new player is made.
//
// Every save text is read through the bounded JSON reader and put right against the balance
// tables (SaveRules): a text beyond the limits, or an inventory beyond what it can hold, is no
// save and takes the corrupt-file path.
class SaveGame {
public:
    // Why progress is not being kept, in the classes the player is told about.
    enum class Problem { None, NoSpace, NoPermission, Unreadable, Failed };

    // One step of the file work, for tests that inject an error at it.
    enum class Step { OpenRead, Read, OpenWrite, Write, Sync, Rename };

    static inline std::string file_path;

    // Reads or creates UserData::Instance. Writes nothing; the first save creates the file.
    static void Load();
    // Saves UserData::Instance: the record as it is now is written by the writer thread; while
    // a write runs, the newest asked-for record waits and is written after it (older ones are
    // dropped). False when the save is refused at once (no record, or an unreadable file is in
    // place); otherwise true, and the outcome comes in a later frame: an error in the log when
    // the file could not be replaced (the previous file is then untouched) and the problem hook,
    // once, until a save succeeds or the reason changes; the next save point retries.
    static bool Save();
    // Waits for the write in flight, writes the waiting record on this thread and reports both
    // at once: every way out calls this after its last Save. True when the last save kept the
    // progress (LastProblem() is None).
    static bool Flush();
    // The engine runs this at the start of every frame: reports the writes finished since.
    static void Poll();
    // A write is running or waiting.
    static bool Writing();
    // Deletes the save file (a development operation); the record in memory stays.
    static void Clean();

    static constexpr int kBackups = 3;
    // The largest file read as a save (or a backup, or an import): far above any the game writes.
    static constexpr std::uint64_t kMaxFileBytes = 1u << 20;
    // The keys of the record every save has had; an import needs all of them. Keys a later
    // version added come after them and may be missing.
    static constexpr int kRequiredKeys = 21;
    static constexpr std::int64_t kHour = 3600;
    static constexpr std::int64_t kDay = 86400;
    // The progress below which a record is never kept aside (a game of a few minutes).
    static constexpr std::int64_t kKeepProgress = 20;
    static std::string KeepPath() { return file_path + ".keep"; }
    // Whether writing `path` would write over the save file, its temporary file, a backup or
    // the kept file (also a name of theirs in the private folder not yet taken). Every output
    // path of the program is checked with this.
    static bool IsSaveFile(const std::string& path);
    // A number that grows with a record's progress (levels, items, skills, balances).
    static std::int64_t Progress(const UserData& record);
    // Whether a record of progress `replacing` is far less than one of `replaced`, as a new
    // player's is.
    static bool FarLess(std::int64_t replacing, std::int64_t replaced);
    // The clock of the backup generations (Unix seconds); tests set another.
    static inline std::function<std::int64_t()> file_clock;
    // Backup n (1 = newest) of the save file.
    static std::string BackupPath(int n) { return file_path + ".bak." + std::to_string(n); }
    // The backup the last load took the record from, when data.dat could not be used; "" else.
    static const std::string& RecoveredFrom() { return recovered_from_; }

    // Copies the save file of the private folder to `destination` byte for byte, after checking
    // it like a load. False with `error` set (and nothing written) when there is no good file.
    static bool ExportTo(const std::string& destination, std::string& error);
    // Makes the file at `source` the save file, byte for byte, when it loads as a save without a
    // refused or repaired value; the previous save file is kept as a backup. False with `error`
    // set and nothing changed when the file is not a good save.
    static bool ImportFrom(const std::string& source, std::string& error);
    // How a save text is read. Load: beyond the limits or an inventory past its capacity is no
    // save; out-of-range values are put right with an error line each. Quiet: the same without
    // the lines. Strict (export): any value put right refuses the text. Whole (import): Strict,
    // and every original key is present, no key is unknown, no item level is below 1 and the
    // user number is one a new player draws.
    enum class Reading { Load, Quiet, Strict, Whole };
    static std::unique_ptr<UserData> ReadRecord(const std::string& text, Reading how, std::string& error);
    // A save text as a record, when it is one a load takes as it is; else nullptr and `error`.
    static std::unique_ptr<UserData> ParseStrict(const std::string& text, std::string& error);

    // The clock that stamps UserData::last_save_time at each save (Unix seconds). The game
    // installs it; without one (nullptr) the record is written as it stands.
    static void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    // The installed clock's time; 0 without one.
    static std::int64_t Now();

    // The problem of the last save (or of the load, for an unreadable file); None after a good
    // save.
    static Problem LastProblem() { return last_problem_; }
    // The player-facing text of a problem ("" for None).
    static std::string ProblemText(Problem problem);
    // Called on the main thread when a problem starts or changes (core sits below the message
    // panel, so the game installs this; nothing is shown without it).
    static void SetProblemHook(std::function<void(Problem)> hook) { problem_hook_ = std::move(hook); }

    // Where the next unparsable file would be kept: the first free of data.dat.corrupt,
    // data.dat.corrupt.2, ...; empty when all are taken.
    static std::string CorruptPath();
    static std::string TempPath() { return file_path + ".tmp"; }

    // Tests: an errno to fail a step with (0 = none), and a call made after a save's data is
    // written and synced and before the rename (the crash test counts kills landing there).
    // A save takes both as they are when it is asked for and calls them on the writer thread.
    static inline std::function<int(Step)> inject_fault;
    static inline void (*before_rename)() = nullptr;

private:
    struct Outcome;
    static void SetFilePath();
    static void Report(Problem problem);
    // Writes `text` as the save file (temporary file, backup, rename, folder sync). Runs on
    // the writer thread: it logs nothing itself, the outcome carries the lines.
    static Outcome Commit(const std::string& text, std::int64_t progress, const std::function<int(Step)>& fault,
                          void (*beforeRename)());
    // Logs an outcome's lines and reports its problem (main thread).
    static bool Deliver(const Outcome& outcome);
    static void KeepBackup(std::int64_t progress, Outcome& outcome);
    static std::int64_t FileNow() { return file_clock ? file_clock() : static_cast<std::int64_t>(std::time(nullptr)); }
    // The order backups are tried in at recovery: newest first, the kept file last.
    static std::vector<std::string> RecoveryOrder() {
        return {BackupPath(1), BackupPath(2), BackupPath(3), KeepPath()};
    }
    static bool RecoverFromBackup();

    static inline Problem last_problem_ = Problem::None;
    static inline Problem reported_ = Problem::None;
    static inline bool blocked_ = false;  // an unreadable file is in place: never save over it
    static inline std::function<void(Problem)> problem_hook_;
    // data.dat loaded fine or was written by this run (set by the writer thread too)
    static inline std::atomic<bool> good_on_disk_{false};
    // Progress of the record in data.dat, as loaded or last written
    static inline std::atomic<std::int64_t> disk_progress_{0};
    static inline std::string recovered_from_;
    static inline std::function<std::int64_t()> clock_;
};
