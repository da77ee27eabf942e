#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/ChargeRecords.h"
#include "platform/HttpClient.h"

// The deployment values of the payment framework, read from a settings file whose keys are the
// field names below (the configuration component FunctionDefine carries the same fields: it is
// a PaymentSettings). Nothing secret is written in code: the desktop defaults live in
// assets/config/payment.json and `--payment-config FILE` replaces them.
struct PaymentSettings {
    std::string payCenterUrl;        // the payment center's address; the game server's API is under it too
    std::string payCenterAppKey;     // the app's key at the payment center
    std::string payCenterAppSecret;  // signs payment-center requests
    bool isOpenMessageEncrypt = false;  // game-server JSON bodies go in the encrypted envelope
    std::string messageEncryptKey;   // the envelope's key
    std::string authKey;             // signs game-server requests
    std::string buildCode;           // the build's code in every game-server request
    bool isPayCenter = true;         // payments go through the payment center (else the game server)
    std::string serverEmail;         // the support address shown to the player
    std::string cardCallbackUrl;     // where the card check page returns to
    // Where payment pages open: "inapp" (the in-app web view when the build and the display
    // allow one, else the development path) or "browser" (always the development path: the
    // system browser and the desktop form that commits by hand).
    std::string webView = "inapp";
    // The largest answer body accepted (after decompression); longer answers end as an error.
    std::size_t maxResponseBytes = platform::HttpClient::kDefaultMaxBodyBytes;

    // Every field by its key in the settings file: the one list reading and copying go by.
    using StringField = std::string PaymentSettings::*;
    using BoolField = bool PaymentSettings::*;
    struct Field {
        const char* key;
        std::variant<StringField, BoolField> member;
    };
    static const std::array<Field, 11> kFields;  // maxResponseBytes is read on its own

    // Reads one settings file; nothing (with `error` set) when it is missing or malformed.
    // Keys missing from the file keep the defaults above.
    static std::optional<PaymentSettings> LoadFile(const std::string& path, std::string* error = nullptr);

    // The file the next Current() load reads: the `--payment-config` flag sets it; without it
    // the asset folder's config/payment.json.
    static void SetConfigPath(std::string path);
    static std::string ConfigPath();

    // The process-wide settings, loaded on first use (an unreadable file logs an error and gives
    // empty settings, so every request then fails visibly instead of going somewhere unintended).
    static const PaymentSettings& Current();
    // Replaces the process-wide settings (tests, tools).
    static void SetCurrent(PaymentSettings settings);
};
