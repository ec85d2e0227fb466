#include "replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>

namespace {

constexpr std::string_view tempPrefix = ".korvane-save-";
constexpr std::size_t tempDigits = 16;
constexpr const char* accessAcl = "system.posix_acl_access";

std::string uniqueSuffix()
{
    static std::mt19937_64 generator{std::random_device{}()};
    char text[tempDigits + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != tempPrefix.size() + tempDigits || !name.starts_with(tempPrefix))
        return false;
    for (const char c : name.substr(tempPrefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char* folderArgument(const std::string& folder)
{
    return folder.empty() ? "." : folder.c_str();
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The kernel's rule for links in shared folders: a link in a sticky folder that anyone may write
// is followed only when it belongs to the user or to the folder's owner.
bool mayFollow(const std::string& link, const struct stat& st)
{
    if (st.st_uid == ::geteuid()) return true;
    struct stat folder {};
    if (::stat(folderArgument(folderOf(link)), &folder) != 0) return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || folder.st_uid == st.st_uid;
}

// The file a save writes: the path itself, or the end of its chain of links. exists tells whether
// that file is there. For a chain that cannot be followed, or a folder on the way that cannot be
// entered or is none, errno says why.
FileReplacement::Failure followLinks(std::string& path, struct stat& st, bool& exists)
{
    for (int links = 0; links <= 40; ++links) {
        if (::lstat(path.c_str(), &st) != 0) {
            exists = false;
            if (errno == ENOENT) return FileReplacement::Failure::None;
            // What stands in the way is the folder the file would go into, not a link.
            if (errno == EACCES || errno == ENOTDIR) return FileReplacement::Failure::Folder;
            return FileReplacement::Failure::Unfollowable;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return FileReplacement::Failure::None;
        }
        if (!mayFollow(path, st)) return FileReplacement::Failure::ForeignLink;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (static_cast<std::size_t>(n) == target.size()) errno = ENAMETOOLONG;
        if (n <= 0 || static_cast<std::size_t>(n) == target.size())
            return FileReplacement::Failure::Unfollowable;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') target.insert(0, folderOf(path));
        path = std::move(target);
    }
    errno = ELOOP;
    return FileReplacement::Failure::Unfollowable;
}

// A folder where files can be made but never renamed or removed: a save there could only leave
// its new file behind.
bool appendOnly(const std::string& folder)
{
    const int fd = ::open(folderArgument(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool result = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    ::close(fd);
    return result;
}

// Removes the new files of earlier saves into the folder that were killed before they ended:
// files of the user's under the saves' own name that no running save holds locked.
void removeStrayTemporaries(const std::string& folder)
{
    DIR* const dir = ::opendir(folderArgument(folder));
    if (dir == nullptr) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name)) continue;
        struct stat named {};
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode) || named.st_uid != ::geteuid())
            continue;
        const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(dirFd, entry->d_name, O_RDONLY | flags);
        if (fd < 0) fd = ::openat(dirFd, entry->d_name, O_WRONLY | flags);
        if (fd < 0) continue;
        struct stat opened {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
            sameFile(opened, named))
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The old file's extended attributes onto the new one. Setting the access ACL sets the group bits
// to its mask, as they were on the old file, and the owner's bits to its owner entry: it comes
// last, as a read-only file's would take away the write access that setting the others needs.
// Where the new file did not get the old one's ACL, none that the folder passes on stays on it.
void copyAttributes(const std::string& from, int to)
{
    const ssize_t listed = ::listxattr(from.c_str(), nullptr, 0);
    std::string names(listed > 0 ? static_cast<std::size_t>(listed) : 0, '\0');
    const ssize_t got = names.empty() ? 0 : ::listxattr(from.c_str(), names.data(), names.size());
    names.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::string value;
    std::optional<std::string> acl;
    // The names stand one after the other, each ended by a NUL.
    for (std::size_t at = 0, end; (end = names.find('\0', at)) != std::string::npos; at = end + 1) {
        const char* const name = names.c_str() + at;
        const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0) continue;
        value.resize(static_cast<std::size_t>(size));
        const ssize_t read = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (read < 0) continue;
        value.resize(static_cast<std::size_t>(read));
        if (std::string_view(name) == accessAcl)
            acl = value;
        else
            ::fsetxattr(to, name, value.data(), value.size(), 0);
    }
    if (!acl || ::fsetxattr(to, accessAcl, acl->data(), acl->size(), 0) != 0)
        ::fremovexattr(to, accessAcl);
}

// The new file is as the old one was: its owner and group where the saving user may give them
// (root any, an owner the groups it belongs to), its extended attributes, and its permission
// bits, with the owner's write bit where asked. Not being allowed to give them is no reason to
// refuse the save.
bool takeOver(int fd, const std::string& old, const struct stat& st,
              FileReplacement::Permissions permissions)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    bool given = now.st_uid == st.st_uid && now.st_gid == st.st_gid;
    if (!given && now.st_uid != st.st_uid) given = ::fchown(fd, st.st_uid, st.st_gid) == 0;
    if (!given && now.st_gid != st.st_gid)
        given = ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
    if (!given && errno != EPERM && errno != EINVAL) return false;
    copyAttributes(old, fd);
    const bool writable = permissions == FileReplacement::Permissions::WritableByOwner;
    return ::fchmod(fd, (st.st_mode & 0777) | (writable ? S_IWUSR : 0)) == 0;
}

// Syncs the folder, so that the new name survives a power cut. The file is complete and in place
// by now; a folder that cannot be synced takes nothing from that.
void syncFolder(const std::string& path)
{
    const int fd = ::open(folderArgument(folderOf(path)), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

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

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      tempPath_(std::move(other.tempPath_)),
      target_(std::move(other.target_)),
      failure_(std::exchange(other.failure_, Failure::None)),
      error_(std::exchange(other.error_, 0))
{
}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept
{
    if (this != &other) {
        drop();
        fd_ = std::exchange(other.fd_, -1);
        tempPath_ = std::move(other.tempPath_);
        target_ = std::move(other.target_);
        failure_ = std::exchange(other.failure_, Failure::None);
        error_ = std::exchange(other.error_, 0);
    }
    return *this;
}

bool FileReplacement::fail(Failure failure, int error)
{
    failure_ = failure;
    error_ = error;
    return false;
}

// A file without a name in the folder, where the file system has them (and /proc, through which
// it is named in the end); otherwise a hidden named one. Either is locked from the start, where
// the file system has locks; where it has none, no other save can take one for a stray file.
bool FileReplacement::openTemporary(const std::string& folder)
{
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(folderArgument(folder), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX | LOCK_NB);
            return true;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(Failure::Folder, errno);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder + std::string(tempPrefix) + uniqueSuffix();
        fd_ = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ < 0) {
            if (errno == EEXIST) continue;
            return fail(Failure::Folder, errno);
        }
        // Between the open and the lock another save may have taken the file for a stray one (it
        // holds the lock then) and removed it: then another name serves.
        struct stat opened {};
        struct stat named {};
        const bool taken = ::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!taken && ::fstat(fd_, &opened) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
            sameFile(opened, named)) {
            tempPath_ = std::move(temp);
            return true;
        }
        ::close(fd_);
        fd_ = -1;
    }
    return fail(Failure::Folder, EEXIST);
}

// Gives the unnamed file a hidden name beside the target, for the rename to move over it.
bool FileReplacement::nameTemporary()
{
    const std::string folder = folderOf(target_);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = folder + std::string(tempPrefix) + uniqueSuffix();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            tempPath_ = std::move(temp);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool FileReplacement::begin(const std::string& path, Permissions permissions)
{
    drop();
    failure_ = Failure::None;
    error_ = 0;
    target_ = path;
    if (path.empty() || path.back() == '/') return fail(Failure::NoFileName, EISDIR);
    struct stat st {};
    bool replacing = false;
    if (const Failure f = followLinks(target_, st, replacing); f != Failure::None)
        return fail(f, f == Failure::ForeignLink ? EACCES : errno);
    if (replacing && !S_ISREG(st.st_mode))
        return fail(Failure::NotRegularFile, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

    const std::string folder = folderOf(target_);
    if (appendOnly(folder)) return fail(Failure::Folder, EPERM);
    removeStrayTemporaries(folder);
    if (!openTemporary(folder)) {
        const Failure f = failure_;
        const int e = error_;
        drop();
        return fail(f, e);
    }
    if (replacing && !takeOver(fd_, target_, st, permissions)) {
        const int e = errno;
        drop();
        return fail(Failure::Write, e);
    }
    return true;
}

bool FileReplacement::write(std::string_view bytes)
{
    if (fd_ < 0 || failure_ != Failure::None) return false;
    return writeAll(fd_, bytes) || fail(Failure::Write, errno);
}

bool FileReplacement::finish()
{
    if (fd_ < 0) return false;
    bool ok = failure_ == Failure::None;
    // The lock holds until the rename: a named file must not be taken for a stray one before.
    ok = ok && (::fdatasync(fd_) == 0 || fail(Failure::Write, errno));
    ok = ok && (!tempPath_.empty() || nameTemporary() || fail(Failure::Write, errno));
    ok = ok && (::rename(tempPath_.c_str(), target_.c_str()) == 0 || fail(Failure::Write, errno));
    if (ok) {
        tempPath_.clear();
        syncFolder(target_);
    }
    drop();
    return ok;
}

void FileReplacement::drop()
{
    if (fd_ < 0) return;
    if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
    ::close(fd_);
    fd_ = -1;
    tempPath_.clear();
}
