/*
 * Builds text in a reusable character buffer, so repeated updates need few allocations. Appends
 * write at m_bufferPos after reserving room, and ToString copies the used part into a string that
 * is cached until the content changes. Code that changes the buffer must therefore reset
 * m_isStringGenerated, or ToString returns the old text.
 */
#include "services/StringFast.h"

#include <algorithm>
#include <cmath>

StringFast::StringFast(int initialCapacity)
    : m_buffer(static_cast<size_t>(std::max(initialCapacity, 0))),
      m_charsCapacity(std::max(initialCapacity, 0)) {}

// The buffer keeps its size, so the next text reuses the memory.
StringFast& StringFast::Clear() {
    m_bufferPos = 0;
    m_isStringGenerated = false;
    return *this;
}

bool StringFast::IsEmpty() const {
    if (m_isStringGenerated) return m_stringGenerated.empty();
    return m_bufferPos == 0;
}

const std::string& StringFast::ToString() {
    if (!m_isStringGenerated) {
        m_stringGenerated.assign(m_buffer.data(), static_cast<size_t>(m_bufferPos));
        m_isStringGenerated = true;
    }
    return m_stringGenerated;
}

void StringFast::ReallocateIFN(int nbCharsToAdd) {
    if (m_bufferPos + nbCharsToAdd <= m_charsCapacity) return;
    // Doubling keeps a text built piece by piece from copying its buffer on every append.
    m_charsCapacity = std::max(m_charsCapacity + nbCharsToAdd, m_charsCapacity * 2);
    m_buffer.resize(static_cast<size_t>(m_charsCapacity));
}

void StringFast::ReverseFrom(int start) {
    std::reverse(m_buffer.begin() + start, m_buffer.begin() + m_bufferPos);
}

StringFast& StringFast::Append(std::string_view text) {
    m_isStringGenerated = false;
    ReallocateIFN(static_cast<int>(text.size()));
    std::copy(text.begin(), text.end(), m_buffer.begin() + m_bufferPos);
    m_bufferPos += static_cast<int>(text.size());
    return *this;
}

StringFast& StringFast::Append(int value) {
    m_isStringGenerated = false;
    // Enough for a sign and the ten digits of a 32-bit int.
    ReallocateIFN(16);
    if (value == 0) {
        PutChar('0');
        return *this;
    }
    // Widen first so that the magnitude of the smallest int exists.
    long long magnitude = value;
    if (magnitude < 0) {
        PutChar('-');
        magnitude = -magnitude;
    }
    // Digits come out lowest first, so 120 is written as "021" and then reversed. Starting after
    // the sign keeps the "-" in front.
    const int start = m_bufferPos;
    while (magnitude > 0) {
        PutChar(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    }
    ReverseFrom(start);
    return *this;
}

// Writes |value| rounded to a whole number (ties to even) after a "-" for negatives.
void StringFast::AppendRounded(double value) {
    if (value == 0.0) {
        PutChar('0');
        return;
    }
    if (std::signbit(value)) PutChar('-');
    const double rounded = std::nearbyint(std::fabs(value));  // default mode: ties to even
    // The negated test also catches NaN, for which every comparison is false; the cast below needs
    // a value under 2^64.
    if (!(rounded < 18446744073709551616.0)) {
        // Beyond 64 bits (or not finite): let the formatter spell it out.
        const std::string big = fmt::format("{:.0f}", rounded);
        // A large double can have over 300 digits, more than the caller reserved.
        ReallocateIFN(static_cast<int>(big.size()));
        for (char c : big) PutChar(c);
        return;
    }
    unsigned long long n = static_cast<unsigned long long>(rounded);
    const int start = m_bufferPos;
    do {
        PutChar(static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n > 0);
    ReverseFrom(start);
}

StringFast& StringFast::Append(float value) {
    m_isStringGenerated = false;
    ReallocateIFN(32);
    AppendRounded(value);
    return *this;
}

StringFast& StringFast::Append(double value) {
    m_isStringGenerated = false;
    ReallocateIFN(64);
    AppendRounded(value);
    return *this;
}

// Writes at most unit decimals, and fewer once the scaled number reaches 1000000: 123456.789 with
// unit 3 stops after one step and gives "123456.8".
StringFast& StringFast::Append(double value, int unit) {
    m_isStringGenerated = false;
    ReallocateIFN(64);
    if (value == 0.0) {
        PutChar('0');
        return *this;
    }
    if (std::signbit(value)) PutChar('-');
    double magnitude = std::fabs(value);
    int decimals = 0;
    if (unit > 0 && magnitude < 1000000.0) {
        do {
            ++decimals;
            magnitude *= 10.0;
        } while (decimals != unit && magnitude < 1000000.0);
    }
    const double rounded = std::nearbyint(magnitude);
    if (!(rounded < 18446744073709551616.0)) {
        const std::string big = fmt::format("{:.0f}", rounded);
        ReallocateIFN(static_cast<int>(big.size()));
        for (char c : big) PutChar(c);
        return *this;
    }
    unsigned long long n = static_cast<unsigned long long>(rounded);
    // Trailing zeros of the fraction are not written.
    while (decimals > 0 && n != 0 && n % 10 == 0) {
        n /= 10;
        --decimals;
    }
    // A value that rounds to nothing is written without a fraction: 0.001 with unit 2 ends in "0".
    if (n == 0) decimals = 0;
    const int start = m_bufferPos;
    // The number is written backwards, fraction first: 314 with two decimals gives "41.3", which
    // reverses to "3.14".
    for (int i = 0; i < decimals; ++i) {
        PutChar(static_cast<char>('0' + n % 10));
        n /= 10;
    }
    // The loop after the point runs at least once, so 5 with two decimals gets its leading zero:
    // "0.05".
    if (decimals > 0) PutChar('.');
    do {
        PutChar(static_cast<char>('0' + n % 10));
        n /= 10;
    } while (n > 0);
    ReverseFrom(start);
    return *this;
}

StringFast& StringFast::Set(std::string text) {
    Clear();
    Append(std::string_view(text));
    // The move comes after Append, which reads from text, and the flag is set last because Append
    // clears it.
    m_stringGenerated = std::move(text);
    m_isStringGenerated = true;
    return *this;
}

// Remembers the value it is given, so asking twice with the same number returns false the second
// time.
bool StringFast::IsModified(int value) {
    if (value == m_valueControlInt) return false;
    m_valueControlInt = value;
    return true;
}

// Scans left to right without looking again at inserted text: replacing "aa" by "b" in "aaa" gives
// "ba". An empty oldStr changes nothing.
StringFast& StringFast::Replace(std::string_view oldStr, std::string_view newStr) {
    if (m_bufferPos == 0 || oldStr.empty()) return *this;
    const std::string_view used(m_buffer.data(), static_cast<size_t>(m_bufferPos));
    m_replacement.clear();
    size_t i = 0;
    while (i < used.size()) {
        if (used.compare(i, oldStr.size(), oldStr) == 0) {
            m_replacement.insert(m_replacement.end(), newStr.begin(), newStr.end());
            i += oldStr.size();
        } else {
            m_replacement.push_back(used[i]);
            ++i;
        }
    }
    // Growing may move the buffer that used points into, so this waits until the scan is over. A
    // shorter result passes a negative count and returns at once.
    ReallocateIFN(static_cast<int>(m_replacement.size()) - m_bufferPos);
    std::copy(m_replacement.begin(), m_replacement.end(), m_buffer.begin());
    m_bufferPos = static_cast<int>(m_replacement.size());
    m_replacement.clear();
    m_isStringGenerated = false;
    return *this;
}
