#pragma once

#include <string>

namespace platform {

// Texts that describe the device and the run-time platform.
class SystemInfo {
public:
    static std::string PlatformName();     // "LinuxPlayer" on the desktop build, "Android" on phones
    static std::string OperatingSystem();  // e.g. "Linux 6.1.0 x86_64"
    static std::string DeviceModel();      // "PC x86_64" on the desktop (no host name: it may identify the user)
    static std::string SystemLanguage();   // the language's English name, e.g. "English"
};

}  // namespace platform
