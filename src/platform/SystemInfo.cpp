/*
 * Describes the machine in plain strings: the platform name is fixed at compile time, the system
 * and model texts come from uname, and the language comes from the locale environment variables.
 * Each lookup that can fail has a fixed fallback text.
 */
#include "platform/SystemInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>

namespace platform {

std::string SystemInfo::PlatformName() {
#if defined(__ANDROID__)
    return "Android";
#else
    return "LinuxPlayer";
#endif
}

std::string SystemInfo::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string SystemInfo::DeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "PC";
    return std::string("PC ") + u.machine;
}

std::string SystemInfo::SystemLanguage() {
    // The first variable that is set and not empty wins, in the order LANGUAGE, LC_ALL, LANG.
    const char* lang = std::getenv("LANGUAGE");
    if (!lang || !*lang) lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (!lang || !*lang) return "English";
    struct Entry { const char* code; const char* name; };
    static const Entry table[] = {
        {"en", "English"}, {"zh", "Chinese"}, {"de", "German"}, {"fr", "French"}, {"es", "Spanish"},
        {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"nl", "Dutch"}, {"pl", "Polish"}, {"tr", "Turkish"}, {"vi", "Vietnamese"}, {"th", "Thai"},
        {"id", "Indonesian"}, {"ar", "Arabic"},
    };
    for (const auto& e : table) {
        // Only the first two characters count, so "de_AT.UTF-8" gives German and the list "fr:en"
        // gives French.
        if (std::strncmp(lang, e.code, 2) == 0) return e.name;
    }
    return "English";  // "C", "POSIX" and unknown codes
}

}  // namespace platform
