// Shift-JIS bytes of UTF-8 text, so that test cases can be written as readable Japanese.
#pragma once

#include <string>
#include <string_view>

std::string sjis(std::string_view utf8);
