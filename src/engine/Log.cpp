/*
 * Sends each message to stderr, a log file and the registered listeners, counting warnings and
 * errors on the way. Log::Write does this under one recursive mutex, except for the listeners,
 * which run after it is released. The file is opened by the first message written once the engine
 * is initialized, and again by the next message after CloseFile.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <set>

#include "engine/Engine.h"
#include "engine/Storage.h"

namespace engine {

namespace {
struct LogState {
  std::recursive_mutex mutex;
  // True while the file is being opened, so a message logged on the same thread during that step
  // does not try to open it again.
  bool opening = false;
  int64_t errors = 0;
  int64_t warnings = 0;
  std::map<int, Log::Listener> listeners;
  int nextListener = 1;
  bool echo = true;
  std::FILE* file = nullptr;
  std::string filePath;
  std::set<std::string> openedThisRun;
};

LogState& L() {
  static LogState s;
  return s;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    case LogLevel::Info: break;
  }
  return "";
}

void OpenFileLocked(LogState& s) {
  // Only once the engine has settled the private folder, so no line lands in a real profile
  // before --data-dir or a test's folder is known.
  if (s.file || s.opening || !Engine::IsInitialized()) return;
  s.opening = true;
  s.filePath = Storage::PrivatePath("tessary.log");
  // A path is emptied the first time this process opens it and appended to afterwards, so closing
  // and reopening keeps the run's earlier lines.
  bool first = s.openedThisRun.insert(s.filePath).second;
  s.file = std::fopen(s.filePath.c_str(), first ? "w" : "a");
  s.opening = false;
}
}  // namespace

void Log(std::string_view message) { Log::Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Log::Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Log::Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::map<int, Listener> listeners;
  {
    LogState& s = L();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    const char* prefix = Prefix(level);
    // The length is passed because a string_view need not end in a null character.
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    OpenFileLocked(s);
    if (s.file) {
      std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
      // Flushed after each line, so the last messages have left the process even if it then
      // crashes.
      std::fflush(s.file);
    }
    // Copied so the callbacks run without the lock and may add or remove listeners. One removed
    // after this point can still get the message.
    listeners = s.listeners;
  }
  for (auto& [id, fn] : listeners) fn(level, message);
}

int64_t Log::ErrorCount() {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  return L().errors;
}

int64_t Log::WarningCount() {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  return L().warnings;
}

void Log::ResetCounts() {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  L().errors = L().warnings = 0;
}

int Log::AddListener(Listener listener) {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  int id = L().nextListener++;
  L().listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  L().listeners.erase(id);
}

void Log::SetEchoToStderr(bool echo) {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  L().echo = echo;
}

void Log::CloseFile() {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  if (L().file) std::fclose(L().file);
  L().file = nullptr;
}

std::string Log::FilePath() {
  std::lock_guard<std::recursive_mutex> lock(L().mutex);
  return L().filePath;
}

}  // namespace engine
