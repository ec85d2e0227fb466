/*
 * Converts UTF-8 text to CP932 in one iconv call and throws if the converter is missing or the
 * text is rejected.
 */
#include "sjis_literal.h"

#include <iconv.h>

#include <stdexcept>

std::string sjis(std::string_view utf8)
{
    iconv_t converter = iconv_open("CP932", "UTF-8");
    // iconv_open answers (iconv_t)-1 when it has no such converter.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
    std::string in(utf8);
    // A CP932 character takes at most two bytes, so the output cannot run out of room.
    std::string out(in.size() * 2 + 1, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the check, so the throw below leaks nothing.
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        throw std::runtime_error("not convertible to CP932: " + in);
    // For あ, 3 bytes in give 7 of room; 5 stay unused, leaving 2.
    out.resize(out.size() - outLeft);
    return out;
}
