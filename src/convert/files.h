// Reading the input, and writing the output without a moment in which a replaced file is partial.
#pragma once

#include <string>
#include <string_view>

#include "inputbytes.h"

// The whole input, "-" for stdin. False, with the reason in error, when it cannot be read whole
// (missing, a folder, no right to read, larger than the program reads).
bool readInput(const std::string& path, InputBytes& content, std::string& error);

// "-", /dev/stdout and /dev/fd/N (as >(...) gives): the bytes to that descriptor of this
// process. Otherwise links are followed as the program's save follows them (replacement.h); a
// device, a FIFO or a socket at their end takes the bytes as a stream, and a file is replaced
// whole as the save replaces it: the target holds its old content or all of the new one, never
// part; a missing file is created, a dangling link creates its target. A file the user may not
// write is refused, as a shell's redirection refuses it. False, with the reason in error, when
// the bytes could not be written (a replaced target is then as it was).
bool writeOutput(const std::string& path, std::string_view bytes, std::string& error);
