#pragma once

#include <string>
#include <string_view>

namespace engine {

// A key-value store of ints, floats and strings in "prefs.json" of the private folder.
// Every change is written at once and atomically. A key holds one type: reading it as another
// type gives the default.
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
  // Kept for code written against stores that batch writes; every Set already wrote.
  static void Save() {}
  // Forgets the cached values so the next read loads the file again (after the private folder
  // changes).
  static void Reload();
};

}  // namespace engine
