#include "engine/PlayerPrefs.h"

#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/BoundedJson.h"

namespace engine {

namespace {
// {"key": value, ...}: ints as integers, floats as floating-point numbers, strings as strings.
struct Prefs {
  bool loaded = false;
  std::string path;
  Json values = Json::object();
  bool dirty = false;  // values holds changes the file does not
  double due = 0.0;    // when they are written (real time)
  int writes = 0;
};
Prefs g;

void Write() {
  Storage::WriteFileAtomic(g.path, DumpJson(g.values));
  g.dirty = false;
  ++g.writes;
}

Json& Values() {
  std::string path = Storage::PrivatePath("prefs.json");
  if (g.loaded && g.path == path) return g.values;
  if (g.loaded && g.dirty) Write();  // the changes belong to the folder they were made in
  g.loaded = true;
  g.path = path;
  g.values = Json::object();
  if (auto text = Storage::ReadFile(path)) {
    Json j = ParseJsonBounded(*text, kSmallFileLimits);
    if (j.is_object())
      g.values = std::move(j);
    else
      LogWarning("preferences in " + path + " are unreadable; starting from defaults");
  }
  return g.values;
}

// The first change after a write starts the delay; later ones ride along with it.
void Changed() {
  if (g.dirty) return;
  g.dirty = true;
  g.due = Time::realtimeAsDouble() + PlayerPrefs::kWriteDelay;
}

const Json* Find(std::string_view key) {
  Json& v = Values();
  auto it = v.find(std::string(key));
  return it == v.end() ? nullptr : &*it;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const Json* j = Find(key);
  int value = defaultValue;
  // A number the int cannot hold (a hand-edited 1e12) is no stored int.
  return j && j->is_number_integer() && NumberFits(*j, value) ? value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Json* j = Find(key);
  float value = defaultValue;
  // 1e300 does not fit a float; it is no stored float (nor an infinite volume).
  return j && j->is_number_float() && NumberFits(*j, value) ? value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* j = Find(key);
  return j && j->is_string() ? j->get<std::string>() : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Values()[std::string(key)] = value;
  Changed();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // Stored by its shortest decimal, so 0.1f is written as 0.1 and not as 0.10000000149011612.
  Values()[std::string(key)] = ShortestFloatAsDouble(value);
  Changed();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = std::string(value);
  Changed();
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  // Deleting an absent key changes nothing, so no write is scheduled.
  if (Values().erase(std::string(key)) > 0) Changed();
}

void PlayerPrefs::DeleteAll() {
  Values() = Json::object();
  Changed();
}

void PlayerPrefs::Save() {
  if (g.loaded && g.dirty) Write();
}

void PlayerPrefs::Reload() {
  Save();
  g.loaded = false;
}

void PlayerPrefs::EndFrame() {
  if (g.dirty && Time::realtimeAsDouble() >= g.due) Write();
}

int PlayerPrefs::Writes() { return g.writes; }

}  // namespace engine
