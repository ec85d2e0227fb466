// Text routines of the export: the row title of a list row and the half-width form of a text.
// They count Shift-JIS characters, not bytes (see sjistext.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Removes the first run of two half-width blanks, then cuts the text at the next such run.
std::string SPCDEL(const std::string& s);

// s with the first occurrence of find (on character boundaries) replaced by replacement.
std::string MOJCNG(const std::string& s, const std::string& find, const std::string& replacement);

// Half-width form of a text: the half-width conversion, the first ｢ and ｣ to parentheses, ･ to
// ".", ｰ and ～ to "-", and the hiragana to half-width katakana (halfWidthKana).
std::string KASCNG(const std::string& s);

// KASCNG for many texts in a row: what each character becomes is laid out once, from
// halfWidthKana as it stands when the converter is made.
class HalfWidthConverter {
public:
    HalfWidthConverter();
    void append(std::string& out, std::string_view s) const;  // KASCNG(s) appended to out

private:
    struct Form {
        char bytes[2];
        std::uint8_t length;  // bytes of the result
        bool brackets;        // the result holds ｢ or ｣, which change only the first time
    };
    std::array<Form, 3 * 256> forms_;  // the characters with the lead bytes 0x81 to 0x83
};

// What the export takes from a LIST2 row: an untimed row unchanged; a timed row without its
// clock time (the first eight bytes), its blanks trimmed at both ends, then through SPCDEL.
std::string rowTitle(std::string_view row);
void appendRowTitle(std::string& out, std::string_view row);  // the same, appended to out
