#include "inputbytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace {

std::size_t pageSize()
{
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

InputBytes::~InputBytes()
{
    if (data_ != nullptr) ::munmap(data_, capacity_);
}

char* InputBytes::room(std::size_t bytes)
{
    if (capacity_ - size_ >= bytes) return data_ + size_;
    // A mapping of its own, grown by remapping: the pages move without a copy, so a large input
    // is never held twice while it grows.
    const std::size_t page = pageSize();
    std::size_t capacity = std::max({capacity_ * 2, size_ + bytes, std::size_t{1} << 20});
    capacity = (capacity + page - 1) / page * page;
    void* grown = data_ == nullptr ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                   : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) return nullptr;
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
    return data_ + size_;
}

void InputBytes::release(std::size_t offset)
{
    const std::size_t end = std::min(offset, size_) / pageSize() * pageSize();
    if (end <= released_) return;
    ::madvise(data_ + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}
