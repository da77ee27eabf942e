#pragma once

#include <string>
#include <string_view>

namespace engine {

// A key-value store of ints, floats and strings in "prefs.json" of the private folder.
// A change is kept in memory and written atomically at the end of the frame in which
// kWriteDelay seconds have passed since the first change not yet written, so a slider dragged
// over many frames costs a write every kWriteDelay seconds instead of a synced write per frame.
// Pending changes are also written when the engine shuts down, when the private folder changes
// and on Save. A key holds one type: reading it as another type gives the default.
class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes pending changes now.
  static void Save();
  // Forgets the cached values so the next read loads the file again (after the private folder
  // changes); pending changes are written first.
  static void Reload();

  static constexpr double kWriteDelay = 0.5;  // seconds of real time
  // The engine calls this at the end of every frame: writes pending changes once they are due.
  static void EndFrame();
  // How many times this process wrote the file (diagnostics and tests).
  static int Writes();
};

}  // namespace engine
