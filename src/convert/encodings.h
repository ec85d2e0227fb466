// The two encodings korvane-convert reads and writes, through the program's own Shift-JIS
// converter (code page 932).
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class Encoding { Utf8, ShiftJis };

struct DecodedText {
    std::string utf8;  // without a byte-order mark
    Encoding encoding = Encoding::Utf8;
    bool replaced = false;  // some bytes did not decode and stand as U+FFFD
};

// The bytes as UTF-8. Without an encoding given: UTF-8 when they start with its byte-order mark or
// are UTF-8 throughout, Shift-JIS otherwise.
DecodedText decodeText(std::string_view bytes, std::optional<Encoding> from);

// Seven characters of JIS X 0208 that code page 932 knows under other Unicode names (〜 U+301C is
// its ～ U+FF5E, − U+2212 its － U+FF0D, and so on): written with those names, so that text from
// systems that use the JIS names keeps them.
std::string withCodePage932Names(std::string_view utf8);

// Whether the Shift-JIS converter writes utf8 so that it reads back the same.
bool hasShiftJisForm(std::string_view utf8);

std::string toShiftJis(std::string_view utf8);
