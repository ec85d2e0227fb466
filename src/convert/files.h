// Reading the input and replacing the output without a moment in which the output is partial.
#pragma once

#include <string>
#include <string_view>

#include "inputbytes.h"

// The whole input, "-" for stdin. False, with the reason in error, when it cannot be read whole
// (missing, a folder, no right to read, larger than the program reads).
bool readInput(const std::string& path, InputBytes& content, std::string& error);

// "-": the bytes to stdout. Otherwise a new file beside the target, written, synced and renamed
// over it: the target holds its old content or all of the new one, never part. A link is written
// through; a replaced file keeps its permission bits. False, with the reason in error, when the
// bytes could not be written (the target is then as it was).
bool writeOutput(const std::string& path, std::string_view bytes, std::string& error);
