#include "problems.h"

#include <clocale>
#include <cwchar>

#include "encodings.h"

Problems withoutShiftJisForm(const std::vector<std::string>& lines)
{
    Problems found;
    std::string bytes;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        bytes.clear();
        appendShiftJis(bytes, lines[l], l + 1, 1, found);
    }
    return found;
}

char32_t codePoint(const std::string& character)
{
    return codePointAt(character, 0, character.size());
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
