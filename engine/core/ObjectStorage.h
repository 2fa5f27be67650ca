// Memory for scene objects. A set, a menu or a text's click regions make and drop objects by the
// hundred; each was an aligned allocation of its own (slow in the C library's allocator, and its
// leftovers fragment the heap). Here they are cut from blocks of many objects, and a freed object's
// memory is handed to the next one made. The memory is kept for the run, as much as the most
// objects alive at once took.
//
// Under the address sanitizer every object gets an allocation of its own again, so that a use after
// its freeing is still caught.
#pragma once

#include <cstddef>

namespace engine::detail {

// Room for one object of `size` bytes aligned to `alignment` (the same pair on every call).
void* TakeObjectMemory(std::size_t size, std::size_t alignment);
// Gives back room taken with the same size and alignment, once the object in it is destroyed.
void GiveObjectMemory(void* memory, std::size_t size, std::size_t alignment);

// Destroys an object made with placement new in room taken above and gives the room back; every
// object made so is freed with this, never with delete.
template <class T>
void FreeStored(T* object) {
    if (object != nullptr) {
        object->~T();
        GiveObjectMemory(object, sizeof(T), alignof(T));
    }
}

} // namespace engine::detail
