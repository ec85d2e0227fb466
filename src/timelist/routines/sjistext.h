// Shift-JIS (code page 932) character helpers. A lead byte 0x81-0x9F or 0xE0-0xFC and the byte
// after it form one character; every other byte is a character of its own. Searches start only at
// character boundaries, so a half-width kana byte that is the second byte of a double-byte
// character (the 0xB0 of げ, 0x82 0xB0) is never taken for ｰ.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Length in bytes (1 or 2) of the character that starts at pos. A lead byte at the very end of the
// text has no second byte and counts as a character of one byte.
inline std::size_t charLength(std::string_view s, std::size_t pos)
{
    return isLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() ? 2 : 1;
}

// Whether pos starts a character, given that from does. The byte in front of a run of bytes that
// could all be lead bytes ends a character (it is no lead byte), so the run pairs up from its
// start: pos starts a character when an even number of them stand in front of it.
inline bool startsCharacter(std::string_view s, std::size_t from, std::size_t pos)
{
    std::size_t run = 0;
    while (pos - run > from && isLeadByte(static_cast<unsigned char>(s[pos - run - 1]))) ++run;
    return run % 2 == 0;
}

// Byte position of the first two neighbouring half-width blanks that start on a character
// boundary; npos when there are none. The rows' titles are searched for them twice each.
std::size_t findBlankPair(std::string_view s);

// s without half-width (0x20) and full-width (0x81 0x40) blanks at its start.
inline std::string_view withoutLeadingBlanks(std::string_view s)
{
    std::size_t begin = 0;  // start of the first character that is not a blank
    for (;;) {
        if (begin < s.size() && s[begin] == ' ')
            begin += 1;
        else if (begin + 1 < s.size() && s[begin] == '\x81' && s[begin + 1] == '\x40')
            begin += 2;
        else
            return s.substr(begin);
    }
}

// s without half-width (0x20) and full-width (0x81 0x40) blanks at its end; s starts with a
// character.
std::string_view withoutTrailingBlanks(std::string_view s);

// s without half-width (0x20) and full-width (0x81 0x40) blanks at both ends.
inline std::string_view trimmedBlanks(std::string_view s)
{
    s = withoutLeadingBlanks(s);
    // Both blanks end in 0x20 or 0x40: a text that ends in another byte has none at its end.
    if (s.empty() || (s.back() != ' ' && s.back() != '\x40')) return s;
    return withoutTrailingBlanks(s);
}

// The half-width conversion, the first step of KASCNG: full-width ASCII forms to ASCII; full-width
// katakana and punctuation that JIS X 0201 has to their half-width forms; voiced and semi-voiced
// katakana to the half-width base and ﾞ or ﾟ; every other character kept as it is. Every code it
// changes lies in 0x8140..0x829A (ASCII forms) or 0x8140..0x8393 (kana and punctuation), so one
// table indexed from 0x8140 answers each character in one step.
inline constexpr std::uint16_t halfWidthFirstCode = 0x8140;
inline constexpr std::uint16_t halfWidthLastCode = 0x8393;

struct HalfWidth {
    char bytes[2] = {};
    std::uint8_t length = 0;  // 0: the character has no half-width form
};

extern const std::array<HalfWidth, halfWidthLastCode - halfWidthFirstCode + 1> halfWidthTable;

// The half-width form of the double-byte character lead, trail: one or two single bytes, or
// nothing when the character keeps its form.
inline std::string_view halfWidthForm(unsigned char lead, unsigned char trail)
{
    const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
    if (code < halfWidthFirstCode || code > halfWidthLastCode) return {};
    const HalfWidth& h = halfWidthTable[code - halfWidthFirstCode];
    return {h.bytes, h.length};
}
