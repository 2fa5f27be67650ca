// Builds MS-NRBF test streams field by field, independently of the writer under test.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace nrbftest {

class StreamBuilder {
public:
    StreamBuilder& Bytes(std::initializer_list<std::uint8_t> bytes) {
        data_.insert(data_.end(), bytes);
        return *this;
    }
    StreamBuilder& U8(std::uint8_t value) {
        data_.push_back(value);
        return *this;
    }
    StreamBuilder& I32(std::int32_t value) {
        auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            data_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    StreamBuilder& U64(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            data_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
    StreamBuilder& U32Float(float value) { return I32(std::bit_cast<std::int32_t>(value)); }
    StreamBuilder& F64(double value) { return U64(std::bit_cast<std::uint64_t>(value)); }
    // LengthPrefixedString: 7-bit length groups, low first, then the UTF-8 bytes.
    StreamBuilder& Text(std::string_view text) {
        std::size_t length = text.size();
        do {
            std::uint8_t group = length & 0x7f;
            length >>= 7;
            data_.push_back(length ? (group | 0x80) : group);
        } while (length);
        data_.insert(data_.end(), text.begin(), text.end());
        return *this;
    }
    // `count` null elements the way .NET writes them.
    StreamBuilder& Nulls(std::int32_t count) {
        if (count == 1) {
            return U8(0x0A); // ObjectNull
        }
        if (count > 1 && count < 256) {
            return U8(0x0D).U8(static_cast<std::uint8_t>(count)); // ObjectNullMultiple256
        }
        if (count >= 256) {
            return U8(0x0E).I32(count); // ObjectNullMultiple
        }
        return *this;
    }
    // The SerializedStreamHeader record with the values every .NET stream carries.
    StreamBuilder& Header(std::int32_t rootId) {
        U8(0x00);      // SerializedStreamHeader
        I32(rootId);   // RootId
        I32(-1);       // HeaderId
        I32(1);        // MajorVersion
        return I32(0); // MinorVersion
    }

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::size_t Size() const { return data_.size(); }

private:
    std::vector<std::uint8_t> data_;
};

} // namespace nrbftest
