// The bytes of the input, in memory of their own that can be given back as the conversion goes
// past them: the time list made of a large list then takes the place of the list instead of
// coming on top of it.
#pragma once

#include <cstddef>
#include <string_view>

class InputBytes {
public:
    InputBytes() = default;
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;
    ~InputBytes();

    std::string_view view() const { return {data_, size_}; }
    std::size_t size() const { return size_; }

    // Room for at least bytes more after the bytes held; nullptr when there is no memory for it.
    char* room(std::size_t bytes);
    // Bytes of room after the bytes held.
    std::size_t spare() const { return capacity_ - size_; }
    // The next bytes of the room hold input.
    void grew(std::size_t bytes) { size_ += bytes; }

    // Gives back the whole pages before offset. The bytes there must never be looked at again.
    void release(std::size_t offset);

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t released_ = 0;
};
