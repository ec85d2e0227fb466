#include "fileaccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "linereader.h"
#include "replacement.h"

namespace {

constexpr std::size_t writeChunk = std::size_t{64} * 1024;
constexpr char endOfFile = 26;

struct Channel {
    enum class Mode { Closed, Input, Binary, Output } mode = Mode::Closed;
    // Input: the file stays open until its rows are taken
    int inputFd = -1;
    bool linesTaken = false;
    // Binary
    std::string bytes;
    bool bytesTaken = false;
    // Output
    FileReplacement output;
    std::string pending;  // written in chunks
};

std::array<Channel, 256> channels;  // index = channel number; 0 is not a channel

[[noreturn]] void misuse(const char* what, int value)
{
    std::fprintf(stderr, "korvane: %s: %d\n", what, value);
    std::exit(70);
}

bool isChannel(std::int16_t channel)
{
    return channel >= 1 && channel <= 255;
}

Channel& channelFor(std::int16_t channel, Channel::Mode mode, const char* what)
{
    if (!isChannel(channel) || channels[channel].mode != mode) misuse(what, channel);
    return channels[channel];
}

void writePending(Channel& c)
{
    c.output.write(c.pending);
    c.pending.clear();
}

// A line that found no memory: the new file is given up, and FCLOSE fails.
void noMemory(Channel& c)
{
    c.output.drop();
    std::string().swap(c.pending);
}

// Closes the channel; an unfinished output file is dropped and its target left alone.
void drop(Channel& c)
{
    if (c.inputFd >= 0) ::close(c.inputFd);
    c = Channel();
}

// A regular file of at most maxFileBytes, open for reading, or -1. O_NONBLOCK keeps a FIFO from
// blocking the open; only regular files are read.
int openForReading(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > maxFileBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The whole content of an open file, or nothing when it cannot be read whole: a read error, a
// file that grew past maxFileBytes while it was read, no memory for it.
std::optional<std::string> readAll(int fd)
{
    WholeFileString content;
    if (readWholeFile(fd, content) != WholeRead::Read) return std::nullopt;
    return content.take();
}

// Opens the new file that is to replace the path; a missing file is created. A read-only file
// becomes writable.
std::int16_t openOutput(Channel& c, const std::string& path)
{
    if (!c.output.begin(path, FileReplacement::Permissions::WritableByOwner)) return -1;
    c.mode = Channel::Mode::Output;
    return 0;
}

std::int16_t finishOutput(Channel& c)
{
    // The end byte goes with the last lines, into room their buffer already has: a save that had
    // the memory for its lines is not refused for one byte more.
    if (c.pending.size() == c.pending.capacity()) writePending(c);
    c.pending += endOfFile;
    writePending(c);
    const bool ok = c.output.finish();
    c = Channel();
    return ok ? 0 : -1;
}

}  // namespace

std::int16_t FOPEN(const std::string& path, const std::string& mode, std::int16_t channel)
{
    if (!isChannel(channel)) misuse("FOPEN on a channel outside 1 to 255", channel);
    Channel& c = channels[channel];
    drop(c);

    if (mode == "I" || mode == "B") {
        const int fd = openForReading(path);
        if (fd < 0) return -1;
        if (mode == "I") {
            // A test open reads one byte, enough to show that the file can be read; the rows
            // are read and split once, when they are taken.
            char first;
            if (::pread(fd, &first, 1, 0) < 0) {
                ::close(fd);
                return -1;
            }
            c.inputFd = fd;
            c.mode = Channel::Mode::Input;
            return 0;
        }
        std::optional<std::string> content = readAll(fd);
        ::close(fd);
        if (!content) return -1;
        c.bytes = std::move(*content);
        c.mode = Channel::Mode::Binary;
        return 0;
    }
    if (mode == "O") return openOutput(c, path);
    // "A" (append) and "R" (records) are never used by the program and are not offered.
    return -1;
}

std::int16_t FCLOSE(std::int16_t channel)
{
    if (!isChannel(channel)) return 0;
    Channel& c = channels[channel];
    if (c.mode == Channel::Mode::Output) return finishOutput(c);
    drop(c);
    return 0;
}

std::int16_t GETFA(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    std::int16_t value = 0;
    if (S_ISDIR(st.st_mode)) value += 16;
    if ((st.st_mode & S_IWUSR) == 0) value += 1;
    return value;
}

void CHGFA(const std::string& path, std::int16_t code)
{
    if (code != 1 && code != -2 && code != 32 && code != -33)
        misuse("CHGFA with an unknown change code", code);
    // The archive flag has no counterpart on this platform: 32 and -33 leave the path as it is.
    if (code == 32 || code == -33) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    const mode_t permissions = st.st_mode & 07777;
    ::chmod(path.c_str(), code == 1 ? permissions & ~S_IWUSR : permissions | S_IWUSR);
}

bool channelAtEnd(std::int16_t channel)
{
    if (isChannel(channel) && channels[channel].mode == Channel::Mode::Binary)
        return channels[channel].bytesTaken;
    return channelFor(channel, Channel::Mode::Input, "end test on a channel not open for reading")
        .linesTaken;
}

std::optional<RowBlock> takeLines(std::int16_t channel)
{
    Channel& c = channelFor(channel, Channel::Mode::Input,
                            "lines taken from a channel not open for reading");
    if (c.linesTaken) misuse("lines taken from a channel already read from", channel);
    c.linesTaken = true;
    std::optional<std::string> content = readAll(c.inputFd);
    ::close(c.inputFd);
    c.inputFd = -1;
    if (!content) return std::nullopt;
    try {
        return splitTimeList(std::move(*content), maxListRows);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::string readBytes(std::int16_t channel)
{
    Channel& c =
        channelFor(channel, Channel::Mode::Binary, "byte read from a channel not open for bytes");
    if (c.bytesTaken) misuse("byte read past the end of channel", channel);
    c.bytesTaken = true;
    return std::move(c.bytes);
}

void printLine(std::int16_t channel, const std::string& bytes)
{
    Channel& c = channelFor(channel, Channel::Mode::Output,
                            "line written to a channel not open for writing");
    try {
        c.pending += bytes;
        c.pending += "\r\n";
    } catch (const std::bad_alloc&) {
        noMemory(c);
        return;
    }
    if (c.pending.size() >= writeChunk) writePending(c);
}

void printLines(std::int16_t channel, std::string&& lines)
{
    Channel& c = channelFor(channel, Channel::Mode::Output,
                            "lines written to a channel not open for writing");
    // Kept as it is: FCLOSE writes it with the end byte in one call.
    if (c.pending.empty()) {
        c.pending = std::move(lines);
        return;
    }
    try {
        c.pending += lines;
    } catch (const std::bad_alloc&) {
        noMemory(c);
    }
}
