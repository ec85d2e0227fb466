// A second, deliberately simple reading of Shift-JIS text for the fuzz targets: the text as a list
// of whole characters. The routines under test search bytes and step over characters; checking
// them against plain list operations catches a search that lands inside a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

inline bool contains(const Chars& chars, std::string_view c)
{
    for (const std::string& each : chars)
        if (each == c) return true;
    return false;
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
    chars.erase(chars.begin() + run.begin, chars.begin() + rest);
    chars.insert(chars.begin() + run.begin, middle.begin(), middle.end());
    return run.begin;
}

inline std::string replaceFirst(const std::string& s, std::string_view find,
                                std::string_view replacement, bool* found = nullptr)
{
    Chars chars = toChars(s);
    const bool replaced = replaceFirstIn(chars, find, replacement) != std::string::npos;
    if (found != nullptr) *found = replaced;
    return replaced ? join(chars) : s;
}

// Two neighbouring half-width blanks out, then the text cut at the next two.
inline std::string spaceCut(const std::string& s)
{
    Chars chars = toChars(s);
    const auto doubleBlank = [&chars]() -> std::size_t {
        for (std::size_t i = 0; i + 1 < chars.size(); ++i)
            if (chars[i] == " " && chars[i + 1] == " ") return i;
        return std::string::npos;
    };
    const std::size_t first = doubleBlank();
    if (first == std::string::npos) return s;
    chars.erase(chars.begin() + first, chars.begin() + first + 2);
    return join(chars, 0, doubleBlank());
}
