// A primitive value of an MS-NRBF stream: numbers, booleans, characters, decimals, times.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

// PrimitiveTypeEnumeration of [MS-NRBF] 2.1.2.3 (4 is unused by the format).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The .NET name of a primitive type ("Int32", "DateTime"); "unknown" for other numbers.
std::string_view PrimitiveTypeName(PrimitiveType type);

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET DateTime as the stream stores it: 100 ns ticks since 0001-01-01 and the kind in the
// top two bits of the 64-bit value.
struct DateTime {
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    std::uint64_t ToRaw() const {
        return static_cast<std::uint64_t>(ticks) | (static_cast<std::uint64_t>(kind) << 62);
    }
    // Kind bits 3 mark a local time in the repeated hour when summer time ends; that is Local too.
    static DateTime FromRaw(std::uint64_t raw) {
        std::uint64_t kindBits = raw >> 62;
        return DateTime{static_cast<std::int64_t>(raw & 0x3FFF'FFFF'FFFF'FFFFull),
                        kindBits == 0   ? DateTimeKind::Unspecified
                        : kindBits == 1 ? DateTimeKind::Utc
                                        : DateTimeKind::Local};
    }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

std::string_view DateTimeKindName(DateTimeKind kind);

// One primitive. `bits` holds the value: 0 or 1 for Boolean; integers as 64-bit two's complement
// (signed types sign-extended); Single and Double as their IEEE bits; Char as its code point;
// TimeSpan as its ticks; DateTime as the raw 64-bit value. A Decimal keeps its text in `text`,
// as the format stores it.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0;
    std::string text;

    bool AsBool() const { return bits != 0; }
    std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
    std::uint64_t AsUInt64() const { return bits; }
    float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
    double AsDouble() const { return std::bit_cast<double>(bits); }
    DateTime AsDateTime() const { return DateTime::FromRaw(bits); }
    std::int64_t TimeSpanTicks() const { return static_cast<std::int64_t>(bits); }

    static Primitive Int32(std::int32_t value) {
        return {PrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)), {}};
    }
    static Primitive FromDateTime(DateTime value) { return {PrimitiveType::DateTime, value.ToRaw(), {}}; }

    friend bool operator==(const Primitive&, const Primitive&) = default;
};

} // namespace engine::nrbf
