/*
 * Passes log text to the engine log, either plain at one of three levels or wrapped in a colour
 * tag.
 */
#include "net/DebugLog.h"

#include <string>

#include "engine/Log.h"

namespace {
// Builds the whole line before logging it, so that "ok" in green becomes
// "<color=green>ok</color>". The result goes to engine::Log whatever the colour, so Red and Yellow
// change the look but do not raise the level to error or warning.
void Colored(const char* colour, std::string_view text) {
    std::string line = std::string("<color=") + colour + ">";
    line += text;
    line += "</color>";
    engine::Log(line);
}
}  // namespace

void DebugLog::Log(std::string_view text) { engine::Log(text); }
void DebugLog::LogWarning(std::string_view text) { engine::LogWarning(text); }
void DebugLog::LogError(std::string_view text) { engine::LogError(text); }

void DebugLog::Red(std::string_view text) { Colored("red", text); }
void DebugLog::Yellow(std::string_view text) { Colored("yellow", text); }
void DebugLog::Green(std::string_view text) { Colored("green", text); }
void DebugLog::Blue(std::string_view text) { Colored("blue", text); }
void DebugLog::Orange(std::string_view text) { Colored("orange", text); }
void DebugLog::Purple(std::string_view text) { Colored("purple", text); }
void DebugLog::Black(std::string_view text) { Colored("black", text); }
void DebugLog::Grey(std::string_view text) { Colored("grey", text); }
