// The growable buffer of the portable private-profile functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace profile {

// A growable buffer on the C heap. Every size is checked before it is
// computed, so no request can wrap; a request that cannot be met marks the
// buffer failed and changes nothing else.
template <typename T>
struct Buffer {
    T* data = nullptr;
    size_t length = 0;
    size_t capacity = 0;
    bool failed = false;

    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (data != nullptr)
            std::free(data);  // a free of null still costs a sanitizer's stack walk
    }

    void Clear() {
        length = 0;
        failed = false;
    }
    void Release() {
        std::free(data);
        data = nullptr;
        length = capacity = 0;
        failed = false;
    }
    void Swap(Buffer* other) {
        Buffer<T> keep;
        Move(this, &keep);
        Move(other, this);
        Move(&keep, other);
    }
    static void Move(Buffer* from, Buffer* to) {
        to->Release();
        to->data = from->data, to->length = from->length, to->capacity = from->capacity;
        to->failed = from->failed;
        from->data = nullptr, from->length = from->capacity = 0, from->failed = false;
    }
    bool Reserve(size_t wanted) {
        if (wanted <= capacity) return true;
        constexpr size_t kMost = SIZE_MAX / sizeof(T);
        if (wanted > kMost) {
            failed = true;
            return false;
        }
        size_t grown = capacity < 64 ? 64 : capacity;
        while (grown < wanted) grown = grown > kMost / 2 ? wanted : grown * 2;
        T* bigger = static_cast<T*>(std::realloc(data, grown * sizeof(T)));
        if (bigger == nullptr) {
            failed = true;
            return false;
        }
        data = bigger;
        capacity = grown;
        return true;
    }
    // Room for count more elements.
    bool Room(size_t count) {
        if (count > SIZE_MAX - length) {
            failed = true;
            return false;
        }
        return Reserve(length + count);
    }
    void Append(T value) {
        if (length == capacity && !Room(1)) return;
        data[length++] = value;
    }
    void AppendMany(const T* values, size_t count) {
        if (count == 0 || !Room(count)) return;
        std::memcpy(data + length, values, count * sizeof(T));
        length += count;
    }
};

}  // namespace profile
