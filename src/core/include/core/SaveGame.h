#pragma once

#include <string>

// Loads, writes and deletes the save file (private folder + "/data.dat").
//
// A save never destroys the previous file: the record is written to a temporary file in the
// same folder, flushed and synced, renamed over data.dat and the folder synced, so a crash or a
// power loss leaves the old or the new file. A file that does not parse is kept beside it as
// data.dat.corrupt before the new-player record takes its place.
class SaveGame {
public:
    static inline std::string file_path;

    // Reads or creates UserData::Instance. Writes nothing; the first save creates the file.
    static void Load();
    // Writes UserData::Instance. False (and an error in the log) when the file could not be
    // replaced; the previous file is then untouched.
    static bool Save();
    // Deletes the save file (a development operation); the record in memory stays.
    static void Clean();

    static std::string CorruptPath() { return file_path + ".corrupt"; }
    static std::string TempPath() { return file_path + ".tmp"; }

private:
    static void SetFilePath();
};
