// Oracles of the text routines for the fuzz targets and the unit tests: each routine carried out
// literally, step by step, on a second, deliberately simple reading of Shift-JIS text, the text as
// a list of whole characters. The routines under test search bytes and step over characters;
// checking them against plain list operations catches a search that lands inside a character.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "globals.h"
#include "sjistext.h"
#include "timevalue.h"

namespace oracle {

using Chars = std::vector<std::string>;

inline bool isLead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A lead byte takes the byte after it; a lead byte with nothing after it stands alone.
inline Chars toChars(std::string_view s)
{
    Chars chars;
    chars.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length =
            isLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
        chars.emplace_back(s.substr(i, length));
        i += length;
    }
    return chars;
}

inline std::string join(const Chars& chars, std::size_t begin = 0,
                        std::size_t end = std::string::npos)
{
    std::string s;
    s.reserve(chars.size() * 2);
    for (std::size_t i = begin; i < chars.size() && i < end; ++i) s += chars[i];
    return s;
}

// First occurrence of what, from the character at index from on, as a run of whole characters:
// the index of its first character and the index after its last; {npos, npos} when there is none.
// An empty what is never found.
struct CharRange {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
};

inline CharRange findRun(const Chars& chars, std::string_view what, std::size_t from = 0)
{
    if (what.empty()) return {};
    for (std::size_t begin = from; begin < chars.size(); ++begin) {
        std::size_t matched = 0;
        for (std::size_t end = begin; end < chars.size(); ++end) {
            if (what.compare(matched, chars[end].size(), chars[end]) != 0) break;
            matched += chars[end].size();
            if (matched == what.size()) return {begin, end + 1};
        }
    }
    return {};
}

// Replaces the first run from index from on that spells find; answers the index of the first
// character put in, npos when there is nothing to replace. The characters in front keep their
// boundaries; those behind keep theirs unless the replacement ends in a lead byte, which takes the
// next byte with it, and then they are read again.
inline std::size_t replaceFirstIn(Chars& chars, std::string_view find, std::string_view replacement,
                                  std::size_t from = 0)
{
    const CharRange run = findRun(chars, find, from);
    if (run.begin == std::string::npos) return std::string::npos;
    Chars middle = toChars(replacement);
    std::size_t rest = run.end;
    const bool endsInLead = !middle.empty() && middle.back().size() == 1 &&
                            isLead(static_cast<unsigned char>(middle.back()[0]));
    if (endsInLead && rest < chars.size()) {
        middle = toChars(std::string(replacement) + join(chars, rest));
        rest = chars.size();
    }
    const auto at = chars.begin() + static_cast<std::ptrdiff_t>(run.begin);
    chars.erase(at, chars.begin() + static_cast<std::ptrdiff_t>(rest));
    chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(run.begin), middle.begin(),
                 middle.end());
    return run.begin;
}

// MOJCNG: the first occurrence of find, on character boundaries, replaced.
inline std::string MOJCNG(const std::string& s, std::string_view find, std::string_view replacement)
{
    Chars chars = toChars(s);
    return replaceFirstIn(chars, find, replacement) == std::string::npos ? s : join(chars);
}

// Every occurrence replaced: MOJCNG again and again for as long as one is left. After each
// replacement the search may go on a little before it instead of at the start: the text in front
// is unchanged and held no occurrence, so a new one can only begin where it would still reach the
// replacement.
inline std::string replaceEvery(const std::string& s, std::string_view find,
                                std::string_view replacement)
{
    if (s.find(find) == std::string::npos) return s;  // no occurrence, on a boundary or not
    Chars chars = toChars(s);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = replaceFirstIn(chars, find, replacement, from);
        if (at == std::string::npos) return join(chars);
        from = at - std::min(at, find.size() - 1);
    }
}

// SPCDEL: two neighbouring half-width blanks out, then the text cut at the next two.
inline std::string SPCDEL(const std::string& s)
{
    Chars chars = toChars(s);
    const auto doubleBlank = [&chars]() -> std::size_t {
        for (std::size_t i = 0; i + 1 < chars.size(); ++i)
            if (chars[i] == " " && chars[i + 1] == " ") return i;
        return std::string::npos;
    };
    const std::size_t first = doubleBlank();
    if (first == std::string::npos) return s;
    const auto at = chars.begin() + static_cast<std::ptrdiff_t>(first);
    chars.erase(at, at + 2);
    return join(chars, 0, doubleBlank());
}

// The half-width conversion, character by character from the left, by the program's table.
inline std::string halfWidthConversion(const std::string& s)
{
    std::string out;
    for (const std::string& c : toChars(s)) {
        const std::string_view half =
            c.size() == 2
                ? halfWidthForm(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]))
                : std::string_view();
        out += half.empty() ? std::string_view(c) : half;
    }
    return out;
}

// KASCNG in its steps, each "replace every" by MOJCNG until none is left.
inline std::string KASCNG(const std::string& s)
{
    std::string a = halfWidthConversion(s);
    a = MOJCNG(a, "\xA2", "(");
    a = MOJCNG(a, "\xA3", ")");
    a = replaceEvery(a, "\xA5", ".");
    a = replaceEvery(a, "\xB0", "-");
    for (std::size_t i = 0; i < halfWidthKana.size(); ++i) {
        const char hiragana[] = {'\x82', static_cast<char>(0x9F + i)};
        a = replaceEvery(a, std::string_view(hiragana, 2), halfWidthKana[i]);
    }
    return replaceEvery(a, "\x81\x60", "-");
}

// The row title: an untimed row itself; a timed row's bytes after its first eight, without blank
// characters at both ends, through SPCDEL.
inline std::string rowTitle(const std::string& row)
{
    if (TIMSEC(row) == -1) return row;
    const Chars chars = toChars(row.size() > 8 ? row.substr(8) : std::string());
    const auto isBlank = [](const std::string& c) { return c == " " || c == "\x81\x40"; };
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && isBlank(chars[begin])) ++begin;
    while (end > begin && isBlank(chars[end - 1])) --end;
    return SPCDEL(join(chars, begin, end));
}

}  // namespace oracle
