// How a fuzz target reports a broken property: a message naming it, then abort, which libFuzzer
// records as a crash and keeps the input of.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void require(bool holds, const char* property)
{
    if (holds) return;
    std::fprintf(stderr, "broken property: %s\n", property);
    std::abort();
}
