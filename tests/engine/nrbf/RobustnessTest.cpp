// Mutates valid streams at random (fixed seed, bounded count) and checks that each result is
// either read whole or refused with an offset, and that no read allocates beyond its budget.
// Runs under the sanitizers with scripts/test, which turn any overrun into a failure.
#include "engine/nrbf/DirectDictionary.h"
#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/StringDictionary.h"
#include "tests/engine/nrbf/DictionaryStreams.h"
#include "tests/engine/nrbf/StreamBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <new>
#include <random>
#include <string>
#include <unordered_set>

// Counts live heap bytes so the test can see the peak of one read. Replaces the global
// allocation functions of this test binary only.
namespace {
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    std::size_t now = liveBytes += malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Release(void* block) {
    if (block != nullptr) {
        liveBytes -= malloc_usable_size(block);
        std::free(block);
    }
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}

namespace {

using engine::nrbf::Value;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::string& name) {
    std::ifstream in(std::string(VYN_NRBF_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads every node once (shared nodes are visited once, so a DAG cannot blow the walk up), so
// that the sanitizers see any node the reader left half-built. Answers the bytes of text seen.
std::size_t Walk(const Value& value, std::unordered_set<const void*>& seen) {
    std::size_t count = 1;
    if (const auto* text = value.AsString()) {
        count += text->size();
    } else if (const auto* object = value.AsObject()) {
        if (!seen.insert(object).second) {
            return count;
        }
        for (std::size_t i = 0; i < object->Size(); ++i) {
            count += object->MemberName(i).size() + Walk(object->Member(i), seen);
        }
    } else if (const auto* array = value.AsArray()) {
        if (!seen.insert(array).second) {
            return count;
        }
        for (std::size_t i = 0; i < array->Size(); ++i) {
            count += array->HoldsPrimitives() ? array->PrimitiveAt(i).text.size() : Walk(array->At(i), seen);
        }
    }
    return count;
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    Bytes Mutate(Bytes data) {
        int rounds = Pick(1, 3);
        for (int i = 0; i < rounds; ++i) {
            MutateOnce(data);
        }
        return data;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::size_t Position(const Bytes& data) {
        return data.empty() ? 0 : static_cast<std::size_t>(Pick(0, static_cast<int>(data.size()) - 1));
    }

    void MutateOnce(Bytes& data) {
        static const std::uint8_t interestingBytes[] = {0x00, 0x01, 0x06, 0x07, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                                                        0x0E, 0x0F, 0x10, 0x11, 0x15, 0x7F, 0x80, 0xFF};
        static const std::int32_t interestingInts[] = {
            0, 1, -1, 2, 255, 256, 65536, 0x7FFFFFFF, -0x7FFFFFFF - 1, 1000000, -4, 3};
        switch (Pick(0, 6)) {
        case 0: // flip a bit
            if (!data.empty()) {
                data[Position(data)] ^= static_cast<std::uint8_t>(1 << Pick(0, 7));
            }
            break;
        case 1: // set a byte to a record type or boundary value
            if (!data.empty()) {
                data[Position(data)] = interestingBytes[Pick(0, std::size(interestingBytes) - 1)];
            }
            break;
        case 2: // truncate
            data.resize(Position(data));
            break;
        case 3: { // insert random bytes
            std::size_t at = data.empty() ? 0 : Position(data);
            int count = Pick(1, 8);
            for (int i = 0; i < count; ++i) {
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(at),
                            static_cast<std::uint8_t>(Pick(0, 255)));
            }
            break;
        }
        case 4: { // delete a few bytes
            if (data.empty()) {
                break;
            }
            std::size_t at = Position(data);
            std::size_t count = std::min<std::size_t>(data.size() - at, static_cast<std::size_t>(Pick(1, 8)));
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + count));
            break;
        }
        case 5: { // overwrite what may be a length, count or id field
            if (data.size() < 4) {
                break;
            }
            std::size_t at = static_cast<std::size_t>(Pick(0, static_cast<int>(data.size()) - 4));
            auto value = static_cast<std::uint32_t>(interestingInts[Pick(0, std::size(interestingInts) - 1)]);
            for (int i = 0; i < 4; ++i) {
                data[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
            }
            break;
        }
        case 6: { // copy a chunk elsewhere (repeats records)
            if (data.size() < 2) {
                break;
            }
            std::size_t from = Position(data);
            std::size_t count =
                std::min<std::size_t>(data.size() - from, static_cast<std::size_t>(Pick(1, 32)));
            Bytes chunk(data.begin() + static_cast<std::ptrdiff_t>(from),
                        data.begin() + static_cast<std::ptrdiff_t>(from + count));
            std::size_t to = Position(data);
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(to), chunk.begin(), chunk.end());
            break;
        }
        }
    }

    std::mt19937_64 random_;
};

// The records the fixtures and our writers do not use: untyped class records, typed primitives,
// libraries in front of members, forward references, jagged and offset arrays.
Bytes MixedRecords() {
    nrbftest::StreamBuilder s;
    s.Header(1);
    s.U8(0x0C).I32(2).Text("Lib"); // BinaryLibrary
    s.U8(0x03)
        .I32(1)
        .Text("Lib.Root")
        .I32(4)
        .Text("a")
        .Text("b")
        .Text("c")
        .Text("d")
        .I32(2);                                   // ClassWithMembers
    s.U8(0x08).U8(0x03).Bytes({0xE3, 0x81, 0x82}); // a: MemberPrimitiveTyped Char
    s.U8(0x09).I32(3);                             // b: forward MemberReference
    s.U8(0x0C).I32(4).Text("Other");               // a library in front of c
    s.U8(0x05).I32(-5).Text("Other.P").I32(2).Text("x").Text("m").Bytes({0x00, 0x00, 0x08, 0x05}).I32(4);
    s.I32(7).Text("1.5");                                               //   x Int32, m Decimal
    s.U8(0x02).I32(6).Text("System.Box").I32(1).Text("v").U8(0x0A);     // d: SystemClassWithMembers
    s.U8(0x07).I32(3).U8(0x04).I32(1).I32(3).I32(-2).U8(0x07).U8(0x08); // BinaryArray JaggedOffset of Int32[]
    s.U8(0x0F).I32(7).I32(2).U8(0x08).I32(1).I32(2);                    //   ArraySinglePrimitive inline
    s.U8(0x0D).U8(2);                                                   //   two nulls
    s.U8(0x10).I32(8).I32(3).U8(0x01).I32(-6).I32(-5).I32(9).Text("2").U8(0x0A).U8(0x09).I32(
        6); // ArraySingleObject
    s.U8(0x0B);
    return s.Data();
}

std::vector<Bytes> Seeds() {
    std::vector<Bytes> seeds;
    seeds.push_back(MixedRecords());
    for (const char* name :
         {"tvarney_primitives.bin", "tvarney_primitive_arrays.bin", "tvarney_binary_arrays.bin",
          "tvarney_string_array.bin", "tvarney_empty_string.bin"}) {
        seeds.push_back(ReadFile(name));
    }
    seeds.push_back(engine::nrbf::WriteStringDictionary(
        {{"$chapter", "1"}, {"language", "EN"}, {"$jp", "\xe6\x97\xa5\xe6\x9c\xac"}, {"", ""}}));
    seeds.push_back(nrbftest::SharedTextStream());
    seeds.push_back(nrbftest::ObjectArrayStream());
    seeds.push_back(engine::nrbf::WriteDisplayRecord({"Slot",
                                                      "Harbour",
                                                      "2",
                                                      {639338670050000000, engine::nrbf::DateTimeKind::Local},
                                                      {"A", "B", "C", "D", "E"}}));
    return seeds;
}

TEST(RobustnessTest, MutatedStreamsAreReadOrRefusedWithinTheirBudget) {
    const engine::nrbf::ReadLimits limits;
    Mutator mutator(20261226);
    std::size_t accepted = 0;
    std::size_t refused = 0;
    std::size_t directlyRead = 0;
    const int iterationsPerSeed = 3000;
    for (const Bytes& seed : Seeds()) {
        ASSERT_FALSE(seed.empty());
        ASSERT_TRUE(engine::nrbf::Read(seed)) << "the unmutated seed must read";
        for (int i = 0; i < iterationsPerSeed; ++i) {
            Bytes stream = mutator.Mutate(seed);
            std::size_t before = liveBytes.load();
            peakBytes = before;
            {
                auto read = engine::nrbf::Read(stream, "mutant");
                if (read) {
                    ++accepted;
                    std::unordered_set<const void*> seen;
                    EXPECT_GE(Walk(read.Value().Root(), seen), 1u);
                } else {
                    ++refused;
                    const std::string& error = read.Error();
                    std::size_t at = error.rfind(" at offset ");
                    ASSERT_NE(at, std::string::npos) << error;
                    EXPECT_LE(std::stoull(error.substr(at + 11)), stream.size()) << error;
                }
                // The typed readers see the same streams. Whatever the dictionary's direct path
                // reads, the tree must read the same.
                auto pairs = engine::nrbf::ReadStringDictionary(stream);
                if (auto direct = engine::nrbf::detail::ReadStringDictionaryDirect(stream)) {
                    ++directlyRead;
                    ASSERT_TRUE(read) << "the direct path read a stream the tree refuses: " << read.Error();
                    auto fromTree = engine::nrbf::StringDictionaryFromTree(read.Value());
                    ASSERT_TRUE(fromTree)
                        << "the direct path read what is no dictionary: " << fromTree.Error();
                    ASSERT_EQ(*direct, fromTree.Value());
                    ASSERT_TRUE(pairs);
                    ASSERT_EQ(pairs.Value(), *direct);
                }
                (void)engine::nrbf::ReadDisplayRecord(stream);
            }
            std::size_t peak = peakBytes.load() - before;
            // The tree's budget plus the reader's own bookkeeping (maps, deque blocks).
            std::size_t allowed =
                2 * (stream.size() * limits.memoryPerInputByte + limits.memoryAllowance) + 65536;
            ASSERT_LE(peak, allowed) << "a read of " << stream.size() << " bytes allocated " << peak;
        }
    }
    // Both outcomes must occur, or the mutations are not reaching the reader's checks.
    EXPECT_GT(accepted, 100u);
    EXPECT_GT(refused, 1000u);
    EXPECT_GT(directlyRead, 100u);
}

} // namespace
