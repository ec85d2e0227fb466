// SPCDEL, KASCNG and the half-width conversion on the whole input, and MOJCNG on the input cut
// into a text, a search and a replacement: the first byte is the separator, the pieces follow it.
// Each routine must agree with the same rule carried out on a list of whole characters; KASCNG
// with its steps done literally, every "replace every" by replacing the first until none is left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "globals.h"
#include "property.h"
#include "sjischars.h"
#include "sjistext.h"
#include "textroutines.h"

namespace {

// Replacing the first occurrence until none is left. After each replacement the search may go on
// a little before it instead of at the start: the text in front is unchanged and held no
// occurrence, so a new one can only begin where it would still reach the replacement.
std::string replaceAll(const std::string& s, std::string_view find, std::string_view replacement)
{
    if (s.find(find) == std::string::npos) return s;  // no occurrence, on a boundary or not
    Chars chars = toChars(s);
    std::size_t from = 0;
    for (std::size_t rounds = 0;; ++rounds) {
        const std::size_t at = replaceFirstIn(chars, find, replacement, from);
        if (at == std::string::npos) return join(chars);
        require(rounds < s.size(), "replacing every occurrence never ends");
        from = at - std::min(at, find.size() - 1);
    }
}

std::string halfWidthByItsSteps(const std::string& s)
{
    std::string a = toHalfWidth(s);
    a = replaceFirst(a, "\xA2", "(");
    a = replaceFirst(a, "\xA3", ")");
    a = replaceAll(a, "\xA5", ".");
    a = replaceAll(a, "\xB0", "-");
    for (std::size_t i = 0; i < halfWidthKana.size(); ++i) {
        const char hiragana[] = {'\x82', static_cast<char>(0x9F + i)};
        a = replaceAll(a, std::string_view(hiragana, 2), halfWidthKana[i]);
    }
    return replaceAll(a, "\x81\x60", "-");
}

bool isHiragana(const std::string& c)
{
    return c.size() == 2 && c[0] == '\x82' && static_cast<unsigned char>(c[1]) >= 0x9F &&
           static_cast<unsigned char>(c[1]) <= 0xF4;
}

void checkSPCDEL(const std::string& s)
{
    const std::string out = SPCDEL(s);
    require(out == spaceCut(s), "SPCDEL differs from its rule");
    const Chars chars = toChars(out);
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
        require(chars[i] != " " || chars[i + 1] != " ", "SPCDEL leaves two blanks together");
}

void checkHalfWidth(const std::string& s)
{
    const std::string half = toHalfWidth(s);
    require(half.size() <= s.size(), "the half-width conversion makes a text longer");
    require(toHalfWidth(half) == half, "the half-width conversion leaves something to convert");

    const std::string out = KASCNG(s);
    require(out == halfWidthByItsSteps(s), "KASCNG differs from its steps");
    require(out.size() <= s.size(), "KASCNG makes a text longer");
    for (const std::string& c : toChars(out)) {
        require(!isHiragana(c), "KASCNG leaves a hiragana");
        require(c != "\x81\x60" && c != "\xA5" && c != "\xB0", "KASCNG leaves a ～, ･ or ｰ");
    }
}

void checkMOJCNG(const std::string& s, const std::string& find, const std::string& replacement)
{
    const std::string out = MOJCNG(s, find, replacement);
    bool found = false;
    require(out == replaceFirst(s, find, replacement, &found), "MOJCNG differs from its rule");

    const Chars chars = toChars(s);
    const CharRange run = findRun(chars, find);
    const std::size_t at = findChars(s, find);
    require(found ? at == join(chars, 0, run.begin).size() : at == std::string::npos,
            "findChars finds another place");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fillTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string s(reinterpret_cast<const char*>(data), size);
    checkSPCDEL(s);
    checkHalfWidth(s);

    if (s.empty()) return 0;
    const char separator = s[0];
    std::string pieces[3];
    std::size_t piece = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == separator && piece < 2)
            ++piece;
        else
            pieces[piece] += s[i];
    }
    checkMOJCNG(pieces[0], pieces[1], pieces[2]);
    return 0;
}
