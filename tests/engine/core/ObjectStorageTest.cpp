// The memory scene objects are made in: each object's room is aligned, whole and apart from every
// other live object's, across many blocks and after rooms are given back and taken again.
#include "engine/core/ObjectStorage.h"

#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::detail::GiveObjectMemory;
using engine::detail::TakeObjectMemory;

constexpr std::size_t kSize = sizeof(engine::Object);
constexpr std::size_t kAlignment = alignof(engine::Object);

// Fills each room with its own byte and checks that no room was written over by another.
void ExpectApart(const std::vector<void*>& rooms) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(rooms[i]) % kAlignment, 0u) << "room " << i;
        std::memset(rooms[i], static_cast<int>(i % 251), kSize);
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(rooms[i]);
        const auto expected = static_cast<unsigned char>(i % 251);
        EXPECT_TRUE(std::all_of(bytes, bytes + kSize, [&](unsigned char b) { return b == expected; }))
            << "room " << i << " overlaps another";
    }
}

TEST(ObjectStorageTest, RoomsStayAlignedAndApartAcrossBlocksAndReuse) {
    std::vector<void*> rooms;
    for (int i = 0; i < 300; ++i) { // several blocks' worth
        rooms.push_back(TakeObjectMemory(kSize, kAlignment));
    }
    ExpectApart(rooms);

    // Every other room given back and taken again: the new ones must not meet the kept ones.
    std::vector<void*> kept;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (i % 2 == 0) {
            GiveObjectMemory(rooms[i], kSize, kAlignment);
        } else {
            kept.push_back(rooms[i]);
        }
    }
    for (int i = 0; i < 200; ++i) {
        kept.push_back(TakeObjectMemory(kSize, kAlignment));
    }
    ExpectApart(kept);
    for (void* room : kept) {
        GiveObjectMemory(room, kSize, kAlignment);
    }
}

} // namespace
