// The single-instance lock: an advisory lock on a file in a folder that only the user can write,
// so that no other user can hold the lock, plant a file in its place or point it elsewhere. A lock
// that cannot be taken safely never keeps the program from running.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "application.h"
#include "formruntime.h"

namespace fr {

namespace {

int instanceLock = -1;  // held until the process ends or lets it go

// The folder, opened, when it is the user's own and nobody else may write into it: not a link,
// owned by the user, no rights for the group or others. -1 otherwise.
int openPrivateFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// The session's runtime folder, or else a folder of the program's for the user in the temp folder
// (as under sudo, which leaves no runtime folder). folder names the one tried last.
int openLockFolder(std::string& folder)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = runtime;
        const int fd = openPrivateFolder(folder);
        if (fd >= 0) return fd;
    }
    folder = QFile::encodeName(QDir::tempPath()).toStdString() + "/korvane-" +
             std::to_string(::geteuid());
    ::mkdir(folder.c_str(), 0700);  // one that is there already is checked like a new one
    return openPrivateFolder(folder);
}

std::string programName()
{
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    const QString name = n > 0 ? QFileInfo(QFile::decodeName(exe)).completeBaseName()
                               : QCoreApplication::applicationName();
    return QFile::encodeName(name).toStdString();
}

void runWithoutLock(const std::string& place, const char* why)
{
    std::fprintf(stderr,
                 "korvane: 多重起動を確かめるロックを安全に取れないため、確かめずに起動します"
                 " (%s: %s)。\n",
                 place.c_str(), why);
}

}  // namespace

bool anotherInstanceRunning()
{
    std::string folder;
    const int folderFd = openLockFolder(folder);
    if (folderFd < 0) {
        runWithoutLock(folder, "自分だけが書き込めるフォルダーではありません");
        return false;
    }
    const std::string name =
        "korvane-instance-" + std::to_string(::geteuid()) + "-" + programName() + ".lock";
    const int fd =
        ::openat(folderFd, name.c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    const int openError = errno;
    ::close(folderFd);
    const std::string path = folder + "/" + name;
    if (fd < 0) {
        runWithoutLock(path, std::strerror(openError));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        runWithoutLock(path, "自分の通常のファイルではありません");
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        instanceLock = fd;
        return false;
    }
    const int lockError = errno;
    ::close(fd);
    if (lockError == EWOULDBLOCK) return true;
    runWithoutLock(path, std::strerror(lockError));
    return false;
}

void releaseInstanceLock()
{
    if (instanceLock < 0) return;
    ::close(instanceLock);
    instanceLock = -1;
}

}  // namespace fr
