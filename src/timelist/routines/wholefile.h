// Reading an open file to its end, whole or not at all: the program's loads and korvane-convert's
// input read through this one loop, each into a buffer of its own.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

// The largest file the program and korvane-convert read: far beyond any list of 32,767 rows, and
// a limit that keeps a mistaken pick of a disk image or a video from filling the memory (the list
// addresses its bytes with 32-bit offsets besides).
constexpr std::uint64_t maxFileBytes = std::uint64_t{256} * 1024 * 1024;

enum class WholeRead {
    Read,
    Failed,    // a read error; errno tells it
    TooLarge,  // more than maxFileBytes, or grown past them while it was read
    NoMemory,
};

// Reads fd from where it stands to its end into the buffer, which gives room for the bytes:
// room(n) at least n bytes after those held (nullptr when there is no memory for them), spare()
// how many there are, grew(n) the next n of them now held, size() the bytes held. A regular file
// gets room for all of it and one byte more at once, so that its end is seen without a further
// piece.
template <typename Buffer>
WholeRead readWholeFile(int fd, Buffer& buffer)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return WholeRead::Failed;
    if (S_ISREG(st.st_mode)) {
        if (static_cast<std::uint64_t>(st.st_size) > maxFileBytes) return WholeRead::TooLarge;
        if (buffer.room(static_cast<std::size_t>(st.st_size) + 1) == nullptr)
            return WholeRead::NoMemory;
    }
    for (;;) {
        char* const room = buffer.room(1);  // all the room there is, grown when there is none
        if (room == nullptr) return WholeRead::NoMemory;
        const ssize_t n = ::read(fd, room, buffer.spare());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return WholeRead::Failed;
        if (n == 0) return WholeRead::Read;
        buffer.grew(static_cast<std::size_t>(n));
        if (buffer.size() > maxFileBytes) return WholeRead::TooLarge;
    }
}

// A string as the buffer: doubled when full, never beyond one byte past maxFileBytes.
class WholeFileString {
public:
    char* room(std::size_t bytes)
    {
        try {
            if (data_.size() - size_ < bytes)
                data_.resize(std::min<std::size_t>(std::max(data_.size() * 2, size_ + bytes),
                                                   maxFileBytes + 1));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        return data_.size() - size_ < bytes ? nullptr : data_.data() + size_;
    }
    std::size_t spare() const { return data_.size() - size_; }
    void grew(std::size_t bytes) { size_ += bytes; }
    std::size_t size() const { return size_; }
    // The bytes read, the string cut to them.
    std::string take()
    {
        data_.resize(size_);
        return std::move(data_);
    }

private:
    std::string data_;
    std::size_t size_ = 0;
};
