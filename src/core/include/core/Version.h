/*
 * Holds two compile-time strings, a version and a bundle version.
 */
#pragma once

struct Version {
    static constexpr const char* version = "1.0";
    static constexpr const char* bundleVersion = "2019052801";
};
