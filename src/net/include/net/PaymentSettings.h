#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/ChargeRecords.h"
#include "platform/HttpClient.h"

// The deployment values of the payment framework, read from a settings file whose keys are the
// configuration component's field names. Nothing secret is written in code: the desktop
// defaults live in assets/config/payment.json and `--payment-config FILE` replaces them.
struct PaymentSettings {
    std::string payCenterUrl;
    std::string payCenterAppKey;
    std::string payCenterAppSecret;
    bool isOpenMessageEncrypt = false;
    std::string messageEncryptKey;
    std::string authKey;
    std::string buildCode;
    bool isPayCenter = true;
    std::string serverEmail;
    std::string cardCallbackUrl;
    // Where payment pages open: "inapp" (the in-app web view when the build and the display
    // allow one, else the development path) or "browser" (always the development path: the
    // system browser and the desktop form that commits by hand).
    std::string webView = "inapp";
    // The largest answer body accepted (after decompression); longer answers end as an error.
    std::size_t maxResponseBytes = platform::HttpClient::kDefaultMaxBodyBytes;
    // Packs the development entry `--open-deposit ID` can open without a game server's mall.
    std::vector<NetWork::ChargeMallResponse::Commodity> commodities;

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
