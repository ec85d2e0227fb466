#include "problems.h"

#include <clocale>
#include <cwchar>
#include <string_view>
#include <utility>

#include "encodings.h"

namespace {

bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::size_t characterLength(std::string_view s, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < s.size() && !startsCharacter(s[i + n])) ++n;
    return n;
}

}  // namespace

std::vector<Problem> withoutShiftJisForm(const std::vector<std::string>& lines)
{
    std::vector<Problem> found;
    std::string bytes;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        bytes.clear();
        appendShiftJis(bytes, lines[l], l + 1, 1, found);
    }
    return found;
}

char32_t codePoint(const std::string& character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    switch (character.size()) {
        case 1:
            return byte(0);
        case 2:
            return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        case 3:
            return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        default:
            return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
                   (byte(3) & 0x3Fu);
    }
}

std::string standIn(const std::string& character)
{
    // The C library knows which characters take two columns, in its UTF-8 locale (Debian always
    // has C.UTF-8; without it every character counts as half-width).
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    const locale_t before = ::uselocale(utf8 != locale_t{} ? utf8 : LC_GLOBAL_LOCALE);
    const bool wide = ::wcwidth(static_cast<wchar_t>(codePoint(character))) == 2;
    ::uselocale(before);
    return wide ? "\u3013" : "?";
}

void replaceProblems(std::vector<std::string>& lines, const std::vector<Problem>& problems)
{
    // Each line with problems is written anew once, walking its characters, so that a long line
    // of them takes as long as its length.
    for (auto p = problems.begin(); p != problems.end();) {
        std::string& line = lines[p->line - 1];
        std::string replaced;
        replaced.reserve(line.size());
        std::size_t column = 1;
        for (std::size_t i = 0; i < line.size(); ++column) {
            const std::size_t n = characterLength(line, i);
            if (p != problems.end() && &lines[p->line - 1] == &line && p->column == column) {
                replaced += standIn(p->character);
                ++p;
            } else {
                replaced.append(line, i, n);
            }
            i += n;
        }
        line = std::move(replaced);
        while (p != problems.end() && &lines[p->line - 1] == &line) ++p;  // past the line's end
    }
}
