#pragma once

#include <cstdint>
#include <string>

// The payment framework's shared helpers: order ids, money text, user id, compression, random
// ids, Base64 and the input-character and e-mail checks of the card form.
class HelperFuncs {
public:
    static inline const char* mailPattern = "^([0-9A-Za-z\\-_\\.]+)@([0-9a-z]+\\.[a-z]{2,3}(\\.[a-z]{2})?)$";
    static inline std::string _strCash_;
    static inline std::string _strCashSplit_;

    static std::int32_t GetUserId();
    static std::string GenerateOrderId(std::int32_t userId);
    // Milliseconds from 1970-01-01 to the local date and time, both read without a time zone.
    static std::string GetTimeStamp();
    static std::string AutoDoubleCash(double cash);
    // Reports a payment failure to the player: a log line, nothing on screen.
    static void ShowNotification(const std::string& text);
    static std::string ZipCompress(const std::string& text);
    static std::string ZipDecompress(const std::string& text);
    static std::string CreateRandomIds(int count);
    static std::string StringToBase64String(const std::string& text);
    static std::string Base64StringToString(const std::string& text);
    static bool IsEmailString(const std::string& email);

    static bool IsAccountChar(char c);
    static bool IsLetterNumberChar(char c);
    static bool IsEnNameChar(char c);
    static bool IsCountryCodeChar(char c);
    static bool IsNumberChar(char c);
    static bool IsPhoneNumberChar(char c);
    static bool IsCardNumberChar(char c);
    static bool IsCardDateChar(char c);
    static bool IsCreditDateChar(char c);
    static bool IsLetterNameChar(char c);
    static bool IsEmailChar(char c);
    static bool IsStateChar(char c);
    static bool IsCityChar(char c);
    static bool IsCashChar(const std::string& text, char c);
    static bool IsCashCharNoMark(const std::string& text, char c);
};
