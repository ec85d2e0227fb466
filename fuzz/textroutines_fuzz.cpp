// SPCDEL and KASCNG on the whole input, each against its oracle, the routine carried out literally
// on a list of whole characters (KASCNG with every "replace every" done by replacing the first
// until none is left); and the properties of the half-width conversion's table that KASCNG relies
// on. KASCNG also runs on the input cut in two with one table, as a copy converts its titles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "globals.h"
#include "property.h"
#include "sjistext.h"
#include "textoracles.h"
#include "textroutines.h"

namespace {

bool isHiragana(const std::string& c)
{
    return c.size() == 2 && c[0] == '\x82' && static_cast<unsigned char>(c[1]) >= 0x9F &&
           static_cast<unsigned char>(c[1]) <= 0xF4;
}

void checkSPCDEL(const std::string& s)
{
    std::string out = "kept";
    SPCDEL(out, s);
    require(out.starts_with("kept"), "SPCDEL changes what its buffer held");
    out.erase(0, 4);
    require(out == oracle::SPCDEL(s), "SPCDEL differs from its oracle");
    const oracle::Chars chars = oracle::toChars(out);
    for (std::size_t i = 0; i + 1 < chars.size(); ++i)
        require(chars[i] != " " || chars[i + 1] != " ", "SPCDEL leaves two blanks together");
}

void checkKASCNG(const std::string& s, const KascngTable& table)
{
    const std::string half = oracle::halfWidthConversion(s);
    require(half.size() <= s.size(), "the half-width conversion makes a text longer");
    require(oracle::halfWidthConversion(half) == half,
            "the half-width conversion leaves something to convert");

    std::string out;
    KASCNG(out, s, table);
    require(out == oracle::KASCNG(s), "KASCNG differs from its oracle");
    require(out.size() <= s.size(), "KASCNG makes a text longer");
    for (const std::string& c : oracle::toChars(out)) {
        require(!isHiragana(c), "KASCNG leaves a hiragana");
        require(c != "\x81\x60" && c != "\xA5" && c != "\xB0", "KASCNG leaves a ～, ･ or ｰ");
    }

    // One table for several texts: each converts on its own, its first brackets included.
    const std::size_t cut = s.size() / 2;
    std::string both;
    KASCNG(both, std::string_view(s).substr(0, cut), table);
    KASCNG(both, std::string_view(s).substr(cut), table);
    require(both == oracle::KASCNG(s.substr(0, cut)) + oracle::KASCNG(s.substr(cut)),
            "KASCNG of one text depends on the text before it");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fillTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const KascngTable table;
    const std::string s(reinterpret_cast<const char*>(data), size);
    checkSPCDEL(s);
    checkKASCNG(s, table);
    return 0;
}
