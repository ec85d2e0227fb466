// Shift-JIS (code page 932) to and from Qt's Unicode strings and UTF-8: the program's one codec,
// which the form runtime, the program's own constant texts and korvane-convert share.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace fr {

QString decodeSjis(std::string_view bytes);  // undecodable bytes become U+FFFD, one per character
std::string encodeSjis(const QString& text);

std::string toSjis(std::string_view utf8);    // for the program's own constant texts
std::string fromSjis(std::string_view sjis);  // decoded UTF-8; undecodable bytes become U+FFFD

}  // namespace fr
