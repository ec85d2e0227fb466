// The two arguments the program answers itself, before it looks for a display. Every other
// argument is left to the toolkit: the program opens no file from its command line.
#pragma once

#include <optional>

// After --help or --version (the first of them counts): its text is on stdout, and the answer is
// the exit status (0, or 1 when stdout could not take the text). Otherwise nothing.
std::optional<int> answerInformationArgument(int argc, char** argv);
