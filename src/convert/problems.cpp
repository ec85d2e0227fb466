#include "problems.h"

#include <clocale>
#include <cwchar>
#include <string_view>

#include "encodings.h"

namespace {

bool startsCharacter(char byte)
{
    // Continuation bytes have the form 10xxxxxx: 0x81 masked gives 0x80, while 0xE3 gives 0xC0 and
    // so starts a character.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The length is at least 1 even when s[i] is itself a continuation byte, so the walks that add it
// keep moving on.
std::size_t characterLength(std::string_view s, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < s.size() && !startsCharacter(s[i + n])) ++n;
    return n;
}

// The characters of the lines for which keep answers false.
template <typename Keep>
std::vector<Problem> find(const std::vector<std::string>& lines, Keep keep)
{
    std::vector<Problem> found;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string& line = lines[l];
        if (keep(line)) continue;  // most lines carry over whole
        std::size_t column = 0;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t n = characterLength(line, i);
            ++column;
            const std::string character = line.substr(i, n);
            if (!keep(character)) found.push_back({l + 1, column, character});
            i += n;
        }
    }
    return found;
}

}  // namespace

std::vector<Problem> withoutShiftJisForm(const std::vector<std::string>& lines)
{
    return find(lines, [](std::string_view s) { return hasShiftJisForm(s); });
}

std::vector<Problem> replacementCharacters(const std::vector<std::string>& lines)
{
    return find(lines, [](std::string_view s) { return s.find("\uFFFD") == std::string::npos; });
}

char32_t codePoint(const std::string& character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    // Takes one whole character of one to four bytes. 〓 is E3 80 93: 0x3 << 12, 0x00 << 6 and 0x13
    // make U+3013.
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
    // wcwidth follows the thread's locale, so that is switched for this one call and put back
    // after it.
    const locale_t before = ::uselocale(utf8 != locale_t{} ? utf8 : LC_GLOBAL_LOCALE);
    const bool wide = ::wcwidth(static_cast<wchar_t>(codePoint(character))) == 2;
    ::uselocale(before);
    return wide ? "\u3013" : "?";
}

void replaceProblems(std::vector<std::string>& lines, const std::vector<Problem>& problems)
{
    // From the last to the first, so that the places found stay right.
    for (auto p = problems.rbegin(); p != problems.rend(); ++p) {
        std::string& line = lines[p->line - 1];
        std::size_t i = 0;
        // Turns the column into a byte offset: column 3 means stepping over two characters.
        for (std::size_t column = 1; column < p->column; ++column) i += characterLength(line, i);
        line.replace(i, p->character.size(), standIn(p->character));
    }
}
