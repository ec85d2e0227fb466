#include "textroutines.h"

#include <cstddef>
#include <string_view>

#include "globals.h"
#include "sjistext.h"
#include "timevalue.h"

namespace {

constexpr std::string_view twoBlanks = "  ";

// Every occurrence of find, in one pass from the left. This is what calling MOJCNG until nothing
// is left gives, because no replacement here holds or completes a match: each one swaps whole
// characters for characters that are neither lead bytes nor the searched character, so the
// character boundaries after it stay where they were.
std::string replaceEvery(const std::string& s, std::string_view find, std::string_view replacement)
{
    std::string out;
    out.reserve(s.size());
    std::size_t done = 0;
    for (std::size_t at = findChars(s, find); at != std::string::npos;
         at = findChars(s, find, done)) {
        out.append(s, done, at - done);
        out.append(replacement);
        done = at + find.size();
    }
    out.append(s, done);
    return out;
}

// The hiragana 0x829F..0x82F4 to their halfWidthKana texts. One pass does all 86 codes in turn:
// no entry of the table holds a hiragana, so no later code can appear through an earlier one.
std::string replaceHiragana(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = charLength(s, i);
        const std::size_t trail = length == 2 ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (s[i] == '\x82' && trail >= 0x9F && trail - 0x9F < halfWidthKana.size())
            out += halfWidthKana[trail - 0x9F];
        else
            out.append(s, i, length);
        i += length;
    }
    return out;
}

}  // namespace

std::string SPCDEL(const std::string& s)
{
    const std::size_t first = findChars(s, twoBlanks);
    if (first == std::string::npos) return s;
    std::string t = s;
    t.erase(first, twoBlanks.size());
    const std::size_t second = findChars(t, twoBlanks);
    if (second != std::string::npos) t.resize(second);
    return t;
}

std::string MOJCNG(const std::string& s, const std::string& find, const std::string& replacement)
{
    const std::size_t at = findChars(s, find);
    if (at == std::string::npos) return s;
    return s.substr(0, at) + replacement + s.substr(at + find.size());
}

std::string KASCNG(const std::string& s)
{
    std::string a = toHalfWidth(s);
    a = MOJCNG(a, "\xA2", "(");        // ｢
    a = MOJCNG(a, "\xA3", ")");        // ｣
    a = replaceEvery(a, "\xA5", ".");  // ･
    a = replaceEvery(a, "\xB0", "-");  // ｰ
    a = replaceHiragana(a);
    a = replaceEvery(a, "\x81\x60", "-");  // ～
    return a;
}

std::string rowTitle(const std::string& row)
{
    if (TIMSEC(row) == -1) return row;
    const std::string_view afterTime =
        row.size() > 8 ? std::string_view(row).substr(8) : std::string_view();
    return SPCDEL(trimBlanks(afterTime));
}
