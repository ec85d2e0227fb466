// korvane-convert's arguments.
#pragma once

#include <string>
#include <vector>

#include "conversion.h"

struct CommandLine {
    enum class Action { Convert, Help, Version } action = Action::Convert;
    ConvertOptions options;
    std::string input, output;
    std::string error;  // what is wrong with the arguments; empty when nothing is
};

// Options may stand before, between and after the two operands (input and output, or the input
// alone with -o) until "--"; "-" is an operand.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
