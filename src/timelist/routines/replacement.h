// Replacing a file whole, for the program's saves and for korvane-convert's output.
//
// The new content goes into a new file in the target's folder (an unnamed one where the file
// system has them), which is named and moved over the target only once it is complete and on the
// disk: the target holds its old content or all of the new one. A save that is killed leaves
// nothing behind, or, where the file system has no unnamed files, a hidden named one
// (".korvane-save-" and 16 hex digits) that the next save into that folder removes; a running save
// holds a lock on its file, so that no other save takes it for a stray one.
//
// A symbolic link is written through: the file at the end of its links is replaced and the link
// stays. As the kernel follows links, a link in a sticky folder that anyone may write (the shared
// temporary folder) is followed only when it is the user's or the folder owner's: another user's
// link there cannot send a save to a file of the user's choosing.
//
// The new file keeps the old one's owner and group where the user may give them, its permission
// bits (made writable by its owner where asked), and its extended attributes, the access ACL among
// them, where the file system and the user's rights allow; one that is refused is left out and the
// save goes on.
#pragma once

#include <string>
#include <string_view>

// Writes all of bytes to fd (again where a signal cut a write short). False, with errno set, when
// a write failed.
bool writeAll(int fd, std::string_view bytes);

class FileReplacement {
public:
    enum class Failure {
        None,
        NoFileName,      // an empty path, or one that ends in a slash
        NotRegularFile,  // a folder, a FIFO, a device (after following links)
        Unfollowable,    // links that loop, or that cannot be read
        ForeignLink,     // another user's link in a sticky folder that anyone may write
        Folder,          // no new file could be made in the target's folder
        Write,           // writing, syncing, naming or moving the new file failed
    };

    FileReplacement() = default;
    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    ~FileReplacement() { drop(); }

    // The permission bits of a replaced file: as they were, or with the owner's write bit set
    // too (a read-only file that is saved over becomes writable).
    enum class Permissions { Kept, WritableByOwner };

    // Starts the new file for path, creating it where nothing is there. False when it cannot be
    // started; failure() and errorNumber() say why, and nothing was changed.
    bool begin(const std::string& path, Permissions permissions);
    // Appends to the new file. After a failed write nothing more is written, and finish fails.
    bool write(std::string_view bytes);
    // Syncs the new file, moves it over the target and syncs the folder. False when the new file
    // could not be completed or moved: the target is then as it was, and nothing is left beside it.
    bool finish();
    // Gives up the new file; the target stays as it was.
    void drop();

    bool active() const { return fd_ >= 0; }
    Failure failure() const { return failure_; }
    int errorNumber() const { return error_; }  // the errno of the step that failed, or 0
    // The file replaced, at the end of the path's links; its folder for Failure::Folder.
    const std::string& target() const { return target_; }

private:
    bool fail(Failure failure, int error);
    bool openTemporary(const std::string& folder);
    bool nameTemporary();

    int fd_ = -1;
    std::string tempPath_;  // empty while the new file has no name
    std::string target_;
    Failure failure_ = Failure::None;
    int error_ = 0;
};
