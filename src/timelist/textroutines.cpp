#include "textroutines.h"

#include <cstddef>
#include <string_view>

#include "globals.h"
#include "sjistext.h"
#include "timevalue.h"

namespace {

constexpr std::string_view twoBlanks = "  ";

// SPCDEL's result appended to out. Without the first two blanks the text is its part in front of
// them followed by the rest; that part ends in no blank (a blank there would have started the
// first run, and no second byte is a blank), so the next run lies wholly inside the rest.
void appendSpcdel(std::string& out, std::string_view s)
{
    const std::size_t first = findChars(s, twoBlanks);
    if (first == std::string::npos) {
        out.append(s);
        return;
    }
    out.append(s.substr(0, first));
    const std::string_view rest = s.substr(first + twoBlanks.size());
    out.append(rest.substr(0, findChars(rest, twoBlanks)));
}

}  // namespace

std::string SPCDEL(const std::string& s)
{
    std::string out;
    appendSpcdel(out, s);
    return out;
}

std::string MOJCNG(const std::string& s, const std::string& find, const std::string& replacement)
{
    const std::size_t at = findChars(s, find);
    if (at == std::string::npos) return s;
    return s.substr(0, at) + replacement + s.substr(at + find.size());
}

std::string KASCNG(const std::string& s)
{
    // All steps in one pass, character by character. Each replacement swaps whole characters for
    // characters that are no lead bytes and that no later step looks for, so every step sees the
    // characters it would see on its own and one look at each replaces every occurrence: the
    // bytes of a half-width form go on through the bracket, dot and long-vowel replacements like
    // the single bytes of s, while a hiragana or ～ is a double-byte character that the half-width
    // conversion leaves as it is.
    std::string out(s.size(), '\0');  // grown only if a kana text were longer than its hiragana
    std::size_t n = 0;
    bool openingDone = false;
    bool closingDone = false;
    const auto halfWidthStep = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0xA2 && !openingDone) {  // the first ｢
            c = '(';
            openingDone = true;
        } else if (byte == 0xA3 && !closingDone) {  // the first ｣
            c = ')';
            closingDone = true;
        } else if (byte == 0xA5) {  // ･
            c = '.';
        } else if (byte == 0xB0) {  // ｰ
            c = '-';
        }
        out[n++] = c;
    };
    for (std::size_t i = 0; i < s.size();) {
        if (charLength(s, i) == 1) {
            halfWidthStep(s[i++]);
            continue;
        }
        const auto lead = static_cast<unsigned char>(s[i]);
        const auto trail = static_cast<unsigned char>(s[i + 1]);
        i += 2;
        const std::string_view half = halfWidthForm(lead, trail);
        if (!half.empty()) {
            for (const char c : half) halfWidthStep(c);
        } else if (lead == 0x82 && trail >= 0x9F && trail - 0x9FU < halfWidthKana.size()) {
            const std::string& kana = halfWidthKana[trail - 0x9F];  // hiragana
            // What is left of s needs at most a byte for each of its bytes.
            if (n + kana.size() + (s.size() - i) > out.size())
                out.resize(n + kana.size() + (s.size() - i));
            n += kana.copy(out.data() + n, kana.size());
        } else if (lead == 0x81 && trail == 0x60) {  // ～
            out[n++] = '-';
        } else {
            out[n++] = static_cast<char>(lead);
            out[n++] = static_cast<char>(trail);
        }
    }
    out.resize(n);
    return out;
}

std::string rowTitle(std::string_view row)
{
    std::string title;
    appendRowTitle(title, row);
    return title;
}

void appendRowTitle(std::string& out, std::string_view row)
{
    if (TIMSEC(row) == -1) {
        out.append(row);
        return;
    }
    const std::string_view afterTime = row.size() > 8 ? row.substr(8) : std::string_view();
    appendSpcdel(out, trimmedBlanks(afterTime));
}
