// Shift-JIS (code page 932) to and from Qt's Unicode strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace fr {

QString decodeSjis(std::string_view bytes);  // undecodable bytes become U+FFFD, one per character
std::string encodeSjis(const QString& text);

}  // namespace fr
