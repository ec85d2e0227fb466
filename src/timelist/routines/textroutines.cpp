#include "textroutines.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "globals.h"
#include "sjistext.h"
#include "timevalue.h"

namespace {

constexpr std::string_view twoBlanks = "  ";

}  // namespace

// Without the first two blanks the text is its part in front of them followed by the rest; that
// part ends in no blank (a blank there would have started the first run, and no second byte is a
// blank), so the next run lies wholly inside the rest.
void SPCDEL(std::string& out, std::string_view s)
{
    const std::size_t first = findBlankPair(s);
    if (first == std::string::npos) {
        out.append(s);
        return;
    }
    out.append(s.substr(0, first));
    const std::string_view rest = s.substr(first + twoBlanks.size());
    out.append(rest.substr(0, findBlankPair(rest)));
}

// KASCNG's steps, all in one pass, character by character. Each replacement swaps whole characters
// for characters that are no lead bytes and that no later step looks for, so every step sees the
// characters it would see on its own and one look at each replaces every occurrence: the bytes of
// a half-width form go on through the bracket, dot and long-vowel replacements like the single
// bytes of the text, while a hiragana or ～ is a double-byte character that the half-width
// conversion leaves as it is. The table holds each character's result with the dot and long-vowel
// replacements done; only ｢ and ｣, of which just the first of each change, are looked at on the
// way. No character's result is longer than the character (every kana text has one or two bytes).

namespace {

constexpr unsigned char openingBracket = 0xA2;  // ｢
constexpr unsigned char closingBracket = 0xA3;  // ｣

constexpr unsigned char firstLead = 0x81;
constexpr unsigned char lastTableLead = 0x83;  // no character after 0x83 0xFF changes

// A single byte after the dot and long-vowel replacements.
constexpr auto steppedByte = [] {
    std::array<char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b);
    table[0xA5] = '.';  // ･
    table[0xB0] = '-';  // ｰ
    return table;
}();

bool isBracket(unsigned char byte)
{
    return byte == openingBracket || byte == closingBracket;
}

}  // namespace

KascngTable::KascngTable()
{
    for (int lead = firstLead; lead <= lastTableLead; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            Form& form = forms_[(lead - firstLead) * 256 + trail];
            form = {{static_cast<char>(lead), static_cast<char>(trail)}, 2, false};
            const auto l = static_cast<unsigned char>(lead);
            const auto t = static_cast<unsigned char>(trail);
            if (const std::string_view half = halfWidthForm(l, t); !half.empty()) {
                form.length = static_cast<std::uint8_t>(half.size());
                for (std::size_t i = 0; i < half.size(); ++i) {
                    const auto byte = static_cast<unsigned char>(half[i]);
                    form.bytes[i] = steppedByte[byte];
                    form.brackets = form.brackets || isBracket(byte);
                }
            } else if (l == 0x82 && t >= 0x9F && t - 0x9FU < halfWidthKana.size()) {  // hiragana
                form.length =
                    static_cast<std::uint8_t>(halfWidthKana[t - 0x9F].copy(form.bytes, 2));
            } else if (l == 0x81 && t == 0x60) {  // ～
                form = {{'-', 0}, 1, false};
            }
        }
    }
}

void KASCNG(std::string& out, std::string_view s, const KascngTable& table)
{
    const std::size_t start = out.size();
    out.resize(start + s.size());
    char* to = out.data() + start;  // a pointer of its own, kept in a register
    bool openingDone = false;
    bool closingDone = false;
    const auto bracketStep = [&](unsigned char byte) {
        if (byte == openingBracket && !std::exchange(openingDone, true)) return '(';
        if (byte == closingBracket && !std::exchange(closingDone, true)) return ')';
        return static_cast<char>(byte);
    };
    for (std::size_t i = 0; i < s.size();) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (charLength(s, i) == 1) {
            *to++ = isBracket(byte) ? bracketStep(byte) : steppedByte[byte];
            ++i;
            continue;
        }
        const auto trail = static_cast<unsigned char>(s[i + 1]);
        i += 2;
        if (byte > lastTableLead) {  // kanji and the rest: kept
            to[0] = static_cast<char>(byte);
            to[1] = static_cast<char>(trail);
            to += 2;
            continue;
        }
        const KascngTable::Form& form = table.forms_[(byte - firstLead) * 256 + trail];
        if (form.brackets) {
            for (std::size_t k = 0; k < form.length; ++k) {
                const auto b = static_cast<unsigned char>(form.bytes[k]);
                *to++ = isBracket(b) ? bracketStep(b) : form.bytes[k];
            }
            continue;
        }
        to[0] = form.bytes[0];
        to[1] = form.bytes[1];
        to += form.length;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void rowTitle(std::string& out, std::string_view row)
{
    if (!readsAsClockTime(row)) {
        out.append(row);
        return;
    }
    const std::string_view afterTime = row.size() > 8 ? row.substr(8) : std::string_view();
    SPCDEL(out, trimmedBlanks(afterTime));
}
