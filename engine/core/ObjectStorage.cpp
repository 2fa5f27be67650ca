#include "engine/core/ObjectStorage.h"

#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VYN_OBJECT_STORAGE_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYN_OBJECT_STORAGE_PLAIN 1
#endif
#endif

namespace engine::detail {

#if defined(VYN_OBJECT_STORAGE_PLAIN)

void* TakeObjectMemory(std::size_t size, std::size_t alignment) {
    return ::operator new(size, std::align_val_t(alignment));
}

void GiveObjectMemory(void* memory, std::size_t, std::size_t alignment) {
    ::operator delete(memory, std::align_val_t(alignment));
}

#else

namespace {

// Objects cut from each block.
constexpr std::size_t kObjectsPerBlock = 64;

struct Storage {
    std::mutex mutex;
    std::vector<void*> freed;
    // Every block, kept for the run.
    std::vector<void*> blocks;
    // The unused end of the newest block.
    char* next = nullptr;
    char* end = nullptr;
};

// Never destroyed: objects of scenes that outlive static destruction may still be freed into it.
Storage& TheStorage() {
    static Storage* storage = new Storage;
    return *storage;
}

} // namespace

void* TakeObjectMemory(std::size_t size, std::size_t alignment) {
    const std::size_t stride = (size + alignment - 1) / alignment * alignment;
    Storage& storage = TheStorage();
    std::lock_guard lock(storage.mutex);
    if (!storage.freed.empty()) {
        void* memory = storage.freed.back();
        storage.freed.pop_back();
        return memory;
    }
    if (storage.next == storage.end) {
        // Room first, so that keeping the new block cannot fail once it is taken; the room grows by
        // half, not by one, or every new block would copy the whole list.
        if (storage.blocks.size() == storage.blocks.capacity()) {
            storage.blocks.reserve(storage.blocks.size() + storage.blocks.size() / 2 + 8);
        }
        const std::size_t blockSize = stride * kObjectsPerBlock;
        storage.next = static_cast<char*>(::operator new(blockSize, std::align_val_t(alignment)));
        storage.blocks.push_back(storage.next);
        storage.end = storage.next + blockSize;
    }
    void* memory = storage.next;
    storage.next += stride;
    return memory;
}

void GiveObjectMemory(void* memory, std::size_t, std::size_t) {
    if (memory == nullptr) {
        return;
    }
    Storage& storage = TheStorage();
    std::lock_guard lock(storage.mutex);
    storage.freed.push_back(memory);
}

#endif

} // namespace engine::detail
