#pragma once

#include <any>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

// A reusable text builder for texts rebuilt every second or every tap (boost clocks, the item
// card's ability list): characters go into one growing buffer, numbers are written digit by
// digit, and a string is created only when asked for, then cached until the buffer changes.
// The buffer holds UTF-8 bytes, the encoding of every string in the game.
class StringFast {
public:
    explicit StringFast(int initialCapacity = 32);

    StringFast& Clear();
    bool IsEmpty() const;
    // The cached string while it still matches the buffer, else a new one (then cached).
    const std::string& ToString();

    StringFast& Append(std::string_view text);
    StringFast& Append(const char* text) { return Append(std::string_view(text ? text : "")); }
    StringFast& Append(const std::string& text) { return Append(std::string_view(text)); }
    StringFast& Append(char c) { return Append(std::string_view(&c, 1)); }
    StringFast& Append(int value);
    // Rounded to a whole number, ties to even; no decimals.
    StringFast& Append(float value);
    StringFast& Append(double value);
    // Up to `unit` decimals, trailing zeros of the fraction left out; a million or more has none.
    StringFast& Append(double value, int unit);
    // Any other value by its own text form.
    template <class T>
    StringFast& AppendObject(const T& value) { return Append(TextOf(value)); }

    // Clears and takes `text` as the buffer; ToString then answers this very string.
    StringFast& Set(std::string text);
    StringFast& Set(const char* text) { return Set(std::string(text ? text : "")); }
    // Any other value: its text form, cached the same way.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    StringFast& Set(const T& value) {
        return Set(TextOf(value));
    }
    // Clears and appends the text form of every argument in order (no caching).
    template <class A, class B, class... Rest>
    StringFast& Set(const A& a, const B& b, const Rest&... rest) {
        Clear();
        Append(TextOf(a));
        Append(TextOf(b));
        (Append(TextOf(rest)), ...);
        return *this;
    }
    template <class T>
    StringFast& SetAll(const std::vector<T>& values) {
        Clear();
        for (const T& v : values) Append(TextOf(v));
        return *this;
    }

    // True when `value` differs from the one given last time (and remembers it).
    bool IsModified(int value);
    template <class T>
    bool IsModified(const T& value) {
        if (const T* last = std::any_cast<T>(&m_valueControl); last && *last == value) return false;
        m_valueControl = value;
        return true;
    }

    // Replaces every occurrence of `oldStr`, left to right, without overlaps.
    StringFast& Replace(std::string_view oldStr, std::string_view newStr);

    int Capacity() const { return m_charsCapacity; }
    int Length() const { return m_bufferPos; }

private:
    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            return fmt::format("{}", value);
        }
    }

    void ReallocateIFN(int nbCharsToAdd);
    void AppendRounded(double value);
    void PutChar(char c) { m_buffer[static_cast<size_t>(m_bufferPos++)] = c; }
    void ReverseFrom(int start);

    std::string m_stringGenerated;
    bool m_isStringGenerated = false;
    std::vector<char> m_buffer;
    int m_charsCapacity = 0;
    int m_bufferPos = 0;
    std::vector<char> m_replacement;
    std::any m_valueControl;
    int m_valueControlInt = INT_MIN;
};
