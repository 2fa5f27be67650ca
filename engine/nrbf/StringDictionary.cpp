#include "engine/nrbf/StringDictionary.h"

#include "engine/nrbf/DirectDictionary.h"
#include "engine/nrbf/KeySet.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/RecordWriter.h"
#include "engine/nrbf/TypeNames.h"

#include <optional>

namespace engine::nrbf {
namespace {

// The start of .NET's table of bucket-array sizes (HashHelpers.primes); beyond it the next prime
// of the form it would compute is found by trial division.
constexpr std::int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool IsPrime(std::int64_t candidate) {
    if (candidate % 2 == 0) {
        return candidate == 2;
    }
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) {
            return false;
        }
    }
    return true;
}

std::int64_t GetPrime(std::int64_t min) {
    for (std::int32_t prime : kPrimes) {
        if (prime >= min) {
            return prime;
        }
    }
    for (std::int64_t candidate = min | 1;; candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % 101 != 0) {
            return candidate;
        }
    }
}

std::string At(std::string_view source, const Value& value, const std::string& what) {
    return std::string(source) + ": " + what + " at offset " + std::to_string(value.Offset());
}

} // namespace

std::int32_t DictionaryHashSize(std::size_t count) {
    // A new dictionary makes 3 buckets on its first addition and, whenever an addition finds
    // every entry slot in use, grows to the first prime at or above twice the old size.
    std::int64_t size = 3;
    while (static_cast<std::int64_t>(count) > size) {
        size = GetPrime(2 * size);
    }
    return static_cast<std::int32_t>(size);
}

Bytes WriteStringDictionary(const StringPairs& pairs) {
    RecordWriter out;
    std::size_t textBytes = 0;
    for (const auto& [key, value] : pairs) {
        textBytes += key.size() + value.size();
    }
    out.Reserve(1024 + textBytes + pairs.size() * 24);
    const auto count = static_cast<std::int32_t>(pairs.size());
    // Ids as the .NET writer hands them out: the dictionary 1, its comparer 2, the entry array
    // 3; each entry, a value type written inline, takes the negated next id and its two texts
    // the two ids after that.
    out.Header(1);
    out.ClassHeader(
        1, typenames::kStringDictionary,
        {
            {"Version", {BinaryType::Primitive, PrimitiveType::Int32}},
            {"Comparer", {BinaryType::SystemClass, PrimitiveType::Null, typenames::kStringComparer}},
            {"HashSize", {BinaryType::Primitive, PrimitiveType::Int32}},
            {"KeyValuePairs", {BinaryType::SystemClass, PrimitiveType::Null, typenames::kStringPairArray}},
        },
        std::nullopt);
    out.I32(count); // Version: one change per addition
    out.Reference(2);
    out.I32(DictionaryHashSize(pairs.size()));
    out.Reference(3);
    out.ClassHeader(2, typenames::kStringComparer, {}, std::nullopt);
    out.SingleBinaryArray(3, count, {BinaryType::SystemClass, PrimitiveType::Null, typenames::kStringPair});
    std::int32_t next = 4;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i == 0) {
            out.ClassHeader(-next, typenames::kStringPair,
                            {{"key", {BinaryType::String}}, {"value", {BinaryType::String}}}, std::nullopt);
        } else {
            out.ClassWithId(-next, -4);
        }
        out.ObjectString(next + 1, pairs[i].first);
        out.ObjectString(next + 2, pairs[i].second);
        next += 3;
    }
    out.MessageEnd();
    return out.Take();
}

bool IsStringDictionary(const Document& document) {
    const Object* root = document.Root().AsObject();
    return root != nullptr && root->Name().starts_with(typenames::kDictionaryPrefix) &&
           root->Name().find(typenames::kSecondTextArgument) != std::string::npos;
}

Result<StringPairs> StringDictionaryFromTree(const Document& document, std::string_view source) {
    const Value& rootValue = document.Root();
    if (!IsStringDictionary(document)) {
        const Object* object = rootValue.AsObject();
        return Fail(At(source, rootValue,
                       "the root is " + (object ? "a " + object->Name() : std::string("no class record")) +
                           ", not a text-to-text dictionary"));
    }
    const Object& root = *rootValue.AsObject();
    StringPairs pairs;
    const Value* entries = root.Find("KeyValuePairs");
    // A dictionary that never held an entry has no bucket table, and .NET then writes no
    // KeyValuePairs member at all.
    if (entries == nullptr || entries->IsNull()) {
        return pairs;
    }
    const Array* array = entries->AsArray();
    if (array == nullptr || array->HoldsPrimitives()) {
        return Fail(At(source, *entries, "the dictionary's KeyValuePairs is not an array of entries"));
    }
    pairs.reserve(array->Size());
    // Duplicate keys are found with views into the tree, which outlives this call.
    detail::KeySet keys(array->Size());
    // Entries share their class record, so the member positions are looked up once per class.
    const ClassMetadata* knownClass = nullptr;
    std::size_t keyIndex = 0;
    std::size_t valueIndex = 0;
    for (std::size_t i = 0; i < array->Size(); ++i) {
        const Value& element = array->At(i);
        const Object* entry = element.AsObject();
        const Value* key = nullptr;
        const Value* value = nullptr;
        if (entry != nullptr && &entry->Class() == knownClass) {
            key = &entry->Member(keyIndex);
            value = &entry->Member(valueIndex);
        } else if (entry != nullptr) {
            key = entry->Find("key");
            value = entry->Find("value");
            if (key != nullptr && value != nullptr) {
                knownClass = &entry->Class();
                keyIndex = static_cast<std::size_t>(key - &entry->Member(0));
                valueIndex = static_cast<std::size_t>(value - &entry->Member(0));
            }
        }
        const Value& where = entry ? element : *entries;
        if (key == nullptr || value == nullptr) {
            return Fail(
                At(source, where, "dictionary entry " + std::to_string(i) + " is not a key and value"));
        }
        if (key->AsString() == nullptr) {
            return Fail(
                At(source, where, "the key of dictionary entry " + std::to_string(i) + " is not a text"));
        }
        if (value->AsString() == nullptr && !value->IsNull()) {
            return Fail(
                At(source, where, "the value of dictionary entry " + std::to_string(i) + " is not a text"));
        }
        std::string_view keyText = *key->AsString();
        if (!keys.Insert(keyText)) {
            return Fail(
                At(source, where, "the key \"" + std::string(keyText) + "\" occurs twice in the dictionary"));
        }
        pairs.emplace_back(std::string(keyText),
                           value->IsNull() ? std::string() : std::string(*value->AsString()));
    }
    return pairs;
}

Result<StringPairs> ReadStringDictionary(std::span<const std::uint8_t> stream, std::string_view source) {
    // Files in the usual shape take the direct path; any other stream, sound or not, goes through
    // the generic reader, which also words the error of a refused one.
    if (std::optional<StringPairs> pairs = detail::ReadStringDictionaryDirect(stream)) {
        return std::move(*pairs);
    }
    Result<Document> document = Read(stream, source);
    if (!document) {
        return std::move(document).TakeFailure();
    }
    return StringDictionaryFromTree(document.Value(), source);
}

} // namespace engine::nrbf
