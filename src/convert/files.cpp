#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "errortexts.h"
#include "fileaccess.h"
#include "replacement.h"

namespace {

std::string reason()
{
    return errnoText(errno);
}

bool readAll(int fd, InputBytes& content, std::string& error)
{
    for (;;) {
        char* const room = content.room(1);  // all the room there is, grown when there is none
        if (room == nullptr) {
            error = "メモリーが足りません";
            return false;
        }
        const ssize_t n = ::read(fd, room, content.spare());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = reason();
            return false;
        }
        if (n == 0) return true;
        content.grew(static_cast<std::size_t>(n));
        if (content.view().size() > maxFileBytes) {
            error = std::to_string(maxFileBytes / (std::uint64_t{1024} * 1024)) +
                    " MiB より大きいものは読みません";
            return false;
        }
    }
}

// The descriptor a path names when it is one of this process's own open files (/dev/stdout, or
// /dev/fd/N as a shell's >(...) gives), or -1: written to as it stands, sharing its offset.
int ownDescriptor(const std::string& path)
{
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view number = std::string_view(path).substr(folder.size());
        int fd = -1;
        const auto [end, failed] =
            std::from_chars(number.data(), number.data() + number.size(), fd);
        if (failed == std::errc() && end == number.data() + number.size()) return fd;
    }
    return -1;
}

// A device, a FIFO or a socket takes the bytes as a stream: there is nothing to replace.
bool writeStream(const std::string& path, std::string_view bytes, std::string& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    bool ok = fd >= 0 && writeAll(fd, bytes);
    if (!ok) error = reason();
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        error = reason();
        ok = false;
    }
    return ok;
}

// The text of errno value e.
std::string reasonOf(int e)
{
    errno = e;
    return reason();
}

// Why a replacement could not be made, for the message.
std::string whyNot(const FileReplacement& output)
{
    using Failure = FileReplacement::Failure;
    const int e = output.errorNumber();
    switch (output.failure()) {
        case Failure::NoFileName:
            return "ファイル名がありません";
        case Failure::NotRegularFile:
            return e == EISDIR ? "フォルダーです" : "普通のファイルではありません";
        case Failure::Unfollowable:
            return "リンクをたどれません: " + reasonOf(e);
        case Failure::ForeignLink:
            return "ほかのユーザーが共有のフォルダーに置いたリンクなので、たどりません";
        case Failure::Folder: {
            const std::string& target = output.target();
            const std::size_t slash = target.rfind('/');
            const std::string folder = slash == std::string::npos ? "."
                                       : slash == 0               ? "/"
                                                                  : target.substr(0, slash);
            if (e == EACCES || e == EPERM)
                return "フォルダー " + folder + " に書き込む権限がありません";
            if (e == ENOENT) return "フォルダー " + folder + " がありません";
            return "フォルダー " + folder + " に新しいファイルを作れません: " + reasonOf(e);
        }
        case Failure::Write:
        case Failure::None:
            break;
    }
    return reasonOf(e);
}

}  // namespace

bool readInput(const std::string& path, InputBytes& content, std::string& error)
{
    if (path == "-") return readAll(STDIN_FILENO, content, error);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = reason();
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (::fstat(fd, &st) != 0)
        error = reason();
    else if (S_ISDIR(st.st_mode))
        error = "フォルダーです";
    else {
        // Room for the whole file at once, and the end seen without a further piece.
        if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= maxFileBytes)
            content.room(static_cast<std::size_t>(st.st_size) + 1);
        ok = readAll(fd, content, error);
    }
    ::close(fd);
    return ok;
}

bool writeOutput(const std::string& path, std::string_view bytes, std::string& error)
{
    if (const int own = path == "-" ? STDOUT_FILENO : ownDescriptor(path); own >= 0) {
        if (writeAll(own, bytes)) return true;
        error = reason();
        return false;
    }
    struct stat st {};
    // As a redirection would, a file the user may not write is refused, not replaced.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = errno == EACCES ? "書き込みが許可されていないファイルです" : reason();
        return false;
    }
    FileReplacement output;
    if (output.begin(path, FileReplacement::Permissions::Kept) && output.write(bytes) &&
        output.finish())
        return true;
    // Links followed as a save follows them, another user's in a shared folder refused, end at
    // what takes the bytes as a stream.
    if (output.failure() == FileReplacement::Failure::NotRegularFile &&
        ::stat(output.target().c_str(), &st) == 0 &&
        (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return writeStream(output.target(), bytes, error);
    error = whyNot(output);
    return false;
}
