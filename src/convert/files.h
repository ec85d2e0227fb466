// Reading the input, and writing the output without a moment in which a replaced file is partial.
#pragma once

#include <string>
#include <string_view>

#include "inputbytes.h"

// The whole input, "-" for stdin. False, with the reason in error, when it cannot be read whole
// (missing, a folder, no right to read, larger than the program reads).
bool readInput(const std::string& path, InputBytes& content, std::string& error);

// "-", /dev/stdout and /dev/fd/N (as >(...) gives): the bytes to that descriptor of this
// process; a device, a FIFO or a socket: the bytes to it, as a stream. Otherwise the file is
// replaced whole as the program's save replaces it (replacement.h): the target holds its old
// content or all of the new one, never part; a missing file is created, a dangling link creates
// its target. A file the user may not write is refused, as a shell's redirection refuses it.
// False, with the reason in error, when the bytes could not be written (a replaced target is then
// as it was).
bool writeOutput(const std::string& path, std::string_view bytes, std::string& error);
