#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Log lines go to stderr and to "tessary.log" in the private folder (truncated at the first
// line of each run), in release builds too.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Counters and listeners of the log (the free functions above write through it).
class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static int64_t ErrorCount();
  static int64_t WarningCount();
  static void ResetCounts();
  // Listeners see every line; tests use them to check what was logged.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // Silences stderr (the file and listeners still get every line).
  static void SetEchoToStderr(bool echo);
  // Closes the log file; the next line reopens it in the current private folder.
  static void CloseFile();
  static std::string FilePath();
};

}  // namespace engine
