// What a failed system call says, in Japanese like every other message of korvane-convert (the C
// library speaks English outside a Japanese locale, and Debian ships no Japanese catalogue).
#pragma once

#include <string>

std::string errnoText(int error);
