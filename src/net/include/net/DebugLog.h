#pragma once

#include <string_view>

// The payment framework's log facade: lines go to the engine's log at three levels, in release
// builds too; the colour helpers wrap the text in rich-text colour tags.
class DebugLog {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    static void Red(std::string_view text);
    static void Yellow(std::string_view text);
    static void Green(std::string_view text);
    static void Blue(std::string_view text);
    static void Orange(std::string_view text);
    static void Purple(std::string_view text);
    static void Black(std::string_view text);
    static void Grey(std::string_view text);
};
