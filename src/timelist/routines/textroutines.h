// Text routines of the export: the row title of a list row (through SPCDEL) and its half-width
// form (KASCNG). They count Shift-JIS characters, not bytes (see sjistext.h), and append to the
// caller's buffer, so that a save or a copy builds every row's text in one string.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SPCDEL(s) appended to out: s without its first run of two half-width blanks, cut at the next
// such run.
void SPCDEL(std::string& out, std::string_view s);

// What KASCNG makes of each character, laid out from halfWidthKana as it stands when the table is
// made: a copy makes one and converts every title with it.
class KascngTable {
public:
    KascngTable();

private:
    friend void KASCNG(std::string& out, std::string_view s, const KascngTable& table);
    struct Form {
        char bytes[2];
        std::uint8_t length;  // bytes of the result
        bool brackets;        // the result holds ｢ or ｣, which change only the first time
    };
    // The characters with the lead bytes 0x81 to 0x83.
    std::array<Form, std::size_t{3} * 256> forms_;
};

// KASCNG(s) appended to out: the half-width conversion, the first ｢ and ｣ to parentheses, ･ to
// ".", ｰ and ～ to "-", and the hiragana to half-width katakana (halfWidthKana).
void KASCNG(std::string& out, std::string_view s, const KascngTable& table);

// The row title of a LIST2 row appended to out: an untimed row unchanged; a timed row without its
// clock time (the first eight bytes), its blanks trimmed at both ends, then through SPCDEL.
void rowTitle(std::string& out, std::string_view row);
