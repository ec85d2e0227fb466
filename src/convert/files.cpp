#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "errortexts.h"
#include "fileaccess.h"

namespace {

std::string reason()
{
    return errnoText(errno);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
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

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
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
    if (path == "-") {
        if (writeAll(STDOUT_FILENO, bytes)) return true;
        error = reason();
        return false;
    }
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            error = "リンクの先がありません";
            return false;
        }
        target = resolved;
        std::free(resolved);
    }
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing && !S_ISREG(st.st_mode)) {
        error = "普通のファイルではありません";
        return false;
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = target.substr(folder.size());
    std::string temp = folder + "." + name + ".korvane-convert-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = reason();
        return false;
    }
    const mode_t mode = replacing ? st.st_mode & 07777 : 0666 & ~currentUmask();
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        error = reason();
        ::unlink(temp.c_str());
    }
    return ok;
}
