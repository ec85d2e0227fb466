// Numbered file channels (1..255) for the time list, and the read-only flag of a path.
//
//   "I": FOPEN opens the file and reads its first byte, which shows that it can be read and is all
//        a test open needs; takeLines reads it whole and splits it into rows, once.
//   "B": the whole file as bytes, read at FOPEN; readBytes hands them over.
//   "O": printLine and printLines write into a new file beside the target (replacement.h); FCLOSE
//        ends it with the byte 26 and moves it over the target, so the old file stays whole
//        until the new one is complete. Links, owner, group, permissions, ACLs and extended
//        attributes are taken care of as replacement.h says.
//
// Paths are the platform's own bytes (usually UTF-8) and taken literally: "*" and "?" are
// characters of the name, never patterns.
// Using a channel for something it is not open for is a programming error: it is reported on
// stderr and ends the program with status 70.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "linereader.h"
#include "wholefile.h"  // maxFileBytes, the largest file "I" and "B" read

// 0 when the file is open on the channel, -1 when it is not: a missing path for "I" and "B", a
// file larger than maxFileBytes for them, a folder for any mode, anything else that is not a
// regular file (a FIFO, a device; for "O" after following links), a file that cannot be read, a
// new file that cannot be created, a link "O" may not follow. A channel that is already open is
// closed first; an unfinished "O" file is then dropped.
std::int16_t FOPEN(const std::string& path, const std::string& mode, std::int16_t channel);

// Closes the channel. For "O" the answer is -1 when the new file could not be written (a write
// error, no memory for a line) or moved over the target (the target then stays exactly as it
// was), otherwise 0. A channel that is not open gives 0.
std::int16_t FCLOSE(std::int16_t channel);

// -1 when nothing exists under the path; otherwise 16 for a folder plus 1 when it is read-only.
std::int16_t GETFA(const std::string& path);

// 1 makes the path read-only, -2 writable; 32 and -33 (the archive flag) change nothing.
void CHGFA(const std::string& path, std::int16_t code);

// For "I" and "B" channels: true when nothing is left to read.
bool channelAtEnd(std::int16_t channel);
// All rows of an "I" channel nothing was read from yet, in one block; the channel is then at its
// end. A file of more than maxListRows rows is split only up to the row after them: the block then
// holds maxListRows + 1 rows, enough to refuse it. Nothing when the file cannot be read whole (a
// read error, no memory for it).
std::optional<RowBlock> takeLines(std::int16_t channel);
// All bytes of a "B" channel.
std::string readBytes(std::int16_t channel);
// Writes bytes and CR LF to an "O" channel.
void printLine(std::int16_t channel, const std::string& bytes);
// Writes lines that already end in CR LF to an "O" channel, all at once when the file is closed.
void printLines(std::int16_t channel, std::string&& lines);
