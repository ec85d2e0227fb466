#include "fileaccess.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "linereader.h"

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
    int fd = -1;
    std::string tempPath;    // empty while the new file has no name
    std::string targetPath;  // the file replaced: the end of the chosen path's links
    std::string pending;     // written in chunks
    bool failed = false;     // a write failed: FCLOSE must not replace the target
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

bool writeAll(int fd, std::string_view data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void writePending(Channel& c)
{
    if (!c.failed && !writeAll(c.fd, c.pending)) c.failed = true;
    c.pending.clear();
}

// Closes the channel; an unfinished output file is removed and its target left alone.
void drop(Channel& c)
{
    if (c.mode == Channel::Mode::Output) {
        ::close(c.fd);
        if (!c.tempPath.empty()) ::unlink(c.tempPath.c_str());
    }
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
    struct stat st {};
    if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > maxFileBytes)
        return std::nullopt;
    try {
        std::string data;
        data.resize(static_cast<std::size_t>(st.st_size) + 1);  // one more to see the end at once
        std::size_t got = 0;
        for (;;) {
            if (got == data.size()) {
                if (got > maxFileBytes) return std::nullopt;  // it grew past the limit
                data.resize(std::min<std::size_t>(data.size() * 2, maxFileBytes + 1));
            }
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return std::nullopt;
            if (n == 0) {
                data.resize(got);
                return data;
            }
            got += static_cast<std::size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::string uniqueSuffix()
{
    static std::mt19937_64 generator{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a save writes: the path itself, or the end of its chain of symbolic links, so that a
// link stays a link and the file it names gets the content. exists tells whether that file is
// there; false for a chain that loops or cannot be followed.
bool followLinks(std::string& path, struct stat& st, bool& exists)
{
    for (int links = 0; links <= 40; ++links) {
        if (::lstat(path.c_str(), &st) != 0) {
            exists = false;
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return true;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return false;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') target.insert(0, folderOf(path));
        path = std::move(target);
    }
    return false;
}

// The new file is as the old one was: its owner and group where the saving user may give them
// (root any, an owner the groups it belongs to), and its permission bits, the read-only state
// aside. Not being allowed to give them is no reason to refuse the save.
bool takeOver(int fd, const struct stat& old)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    bool given = now.st_uid == old.st_uid && now.st_gid == old.st_gid;
    if (!given && now.st_uid != old.st_uid) given = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    if (!given && now.st_gid != old.st_gid)
        given = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    if (!given && errno != EPERM && errno != EINVAL) return false;
    return ::fchmod(fd, (old.st_mode & 0777) | S_IWUSR) == 0;
}

// A file without a name in the target's folder: a save that is killed leaves nothing behind. Where
// the file system has no such files (or /proc, through which it is named in the end), a hidden
// named one takes its place.
int openTemporary(Channel& c, const std::string& folder)
{
    if (::access("/proc/self/fd", X_OK) == 0) {
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder + ".korvane-save-" + uniqueSuffix();
        const int named =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (named >= 0) {
            c.tempPath = std::move(temp);
            return named;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Gives the unnamed file a hidden name beside the target, for the rename to move over it.
bool nameTemporary(Channel& c)
{
    const std::string folder = folderOf(c.targetPath);
    const std::string self = "/proc/self/fd/" + std::to_string(c.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder + ".korvane-save-" + uniqueSuffix();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            c.tempPath = std::move(temp);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// Opens the new file in the folder of the file it replaces, so that the final rename never
// crosses file systems. Only a regular file is replaced; a missing one is created.
std::int16_t openOutput(Channel& c, const std::string& path)
{
    if (path.empty() || path.back() == '/') return -1;  // no file name
    std::string target = path;
    struct stat st {};
    bool replacing = false;
    if (!followLinks(target, st, replacing)) return -1;
    if (replacing && !S_ISREG(st.st_mode)) return -1;  // a folder, a FIFO, a device

    const int fd = openTemporary(c, folderOf(target));
    if (fd < 0) return -1;
    c.mode = Channel::Mode::Output;
    c.fd = fd;
    c.targetPath = std::move(target);
    if (replacing && !takeOver(fd, st)) {
        drop(c);
        return -1;
    }
    return 0;
}

// Syncs the folder, so that the new name survives a power cut. The file is complete and in place
// by now; a folder that cannot be synced takes nothing from that.
void syncFolder(const std::string& path)
{
    const std::string folder = folderOf(path);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::int16_t finishOutput(Channel& c)
{
    c.pending += endOfFile;
    writePending(c);
    bool ok = !c.failed && ::fdatasync(c.fd) == 0;
    ok = ok && (!c.tempPath.empty() || nameTemporary(c));
    ok = ::close(c.fd) == 0 && ok;
    ok = ok && ::rename(c.tempPath.c_str(), c.targetPath.c_str()) == 0;
    if (!ok && !c.tempPath.empty()) ::unlink(c.tempPath.c_str());
    if (ok) syncFolder(c.targetPath);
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

std::optional<LineBlock> takeLines(std::int16_t channel)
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
    c.pending += bytes;
    c.pending += "\r\n";
    if (c.pending.size() >= writeChunk) writePending(c);
}

void printLines(std::int16_t channel, std::string&& lines)
{
    Channel& c = channelFor(channel, Channel::Mode::Output,
                            "lines written to a channel not open for writing");
    // Kept as it is: FCLOSE writes it with the end byte in one call.
    if (c.pending.empty())
        c.pending = std::move(lines);
    else
        c.pending += lines;
}
