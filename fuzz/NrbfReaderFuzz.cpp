// The MS-NRBF reader on any bytes: every record kind, the value tree, the two dictionary readers
// (which must agree) and the display record, with the writers' round trips.
#include "fuzz/FuzzSupport.h"

#include "engine/nrbf/DirectDictionary.h"
#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/StringDictionary.h"

#include <unordered_set>

namespace {

namespace nrbf = engine::nrbf;

constexpr std::string_view kSource = "fuzz.nrbf";

// Every refusal names the stream and the byte offset.
template <class T>
void ExpectPlacedRefusal(const engine::Result<T>& result) {
    if (!result.Ok()) {
        const std::string& error = result.Error();
        fuzz::Expect(error.starts_with(std::string(kSource) + ": "), "a refusal without the stream's name");
        fuzz::Expect(error.find(" at offset ") != std::string::npos, "a refusal without a byte offset");
    }
}

// Reads every node once (a node the stream shares is one node), so that the sanitizers see any
// part of the tree the reader left half-built.
std::size_t Walk(const nrbf::Value& value, std::unordered_set<const void*>& seen) {
    std::size_t weight = 1;
    if (const auto* text = value.AsString()) {
        weight += text->size();
    } else if (const auto* primitive = value.AsPrimitive()) {
        weight += primitive->text.size();
    } else if (const auto* object = value.AsObject()) {
        if (seen.insert(object).second) {
            weight += object->Name().size() + object->Library().size();
            for (std::size_t i = 0; i < object->Size(); ++i) {
                weight += object->MemberName(i).size() + Walk(object->Member(i), seen);
            }
        }
    } else if (const auto* array = value.AsArray()) {
        if (seen.insert(array).second) {
            for (std::size_t i = 0; i < array->Size(); ++i) {
                weight +=
                    array->HoldsPrimitives() ? array->PrimitiveAt(i).text.size() : Walk(array->At(i), seen);
            }
        }
    }
    return weight;
}

void CheckDictionary(std::span<const std::uint8_t> bytes, const nrbf::Document& document) {
    const auto fromTree = nrbf::StringDictionaryFromTree(document, kSource);
    ExpectPlacedRefusal(fromTree);
    const auto direct = nrbf::detail::ReadStringDictionaryDirect(bytes);
    if (direct) {
        fuzz::Expect(fromTree.Ok() && fromTree.Value() == *direct,
                     "the direct dictionary reader answered other pairs than the generic one");
    }
    const auto whole = nrbf::ReadStringDictionary(bytes, kSource);
    fuzz::Expect(whole.Ok() == fromTree.Ok(), "ReadStringDictionary and the tree disagree on acceptance");
    if (!whole.Ok()) {
        fuzz::Expect(whole.Error() == fromTree.Error(), "the two dictionary paths refuse with other texts");
        return;
    }
    fuzz::Expect(whole.Value() == fromTree.Value(), "the two dictionary paths read other pairs");
    // What we write of the pairs reads back as the same pairs.
    const auto again = nrbf::ReadStringDictionary(nrbf::WriteStringDictionary(whole.Value()), kSource);
    fuzz::Expect(again.Ok() && again.Value() == whole.Value(), "a dictionary changed on a round trip");
}

void CheckDisplayRecord(std::span<const std::uint8_t> bytes, const nrbf::Document& document) {
    const auto fromTree = nrbf::DisplayRecordFromTree(document, kSource);
    ExpectPlacedRefusal(fromTree);
    const auto whole = nrbf::ReadDisplayRecord(bytes, kSource);
    fuzz::Expect(whole.Ok() == fromTree.Ok(), "ReadDisplayRecord and the tree disagree on acceptance");
    if (!whole.Ok()) {
        return;
    }
    const auto again = nrbf::ReadDisplayRecord(nrbf::WriteDisplayRecord(whole.Value()), kSource);
    fuzz::Expect(again.Ok() && again.Value() == whole.Value(), "a display record changed on a round trip");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = fuzz::Bytes(data, size);
    const auto document = nrbf::Read(bytes, kSource);
    ExpectPlacedRefusal(document);
    if (!document.Ok()) {
        // The layers above refuse what the reader refuses, with its text.
        fuzz::Expect(!nrbf::ReadStringDictionary(bytes, kSource).Ok(), "a dictionary read past a refusal");
        fuzz::Expect(!nrbf::ReadDisplayRecord(bytes, kSource).Ok(), "a display record read past a refusal");
        return 0;
    }
    std::unordered_set<const void*> seen;
    (void)Walk(document.Value().Root(), seen);
    CheckDictionary(bytes, document.Value());
    CheckDisplayRecord(bytes, document.Value());
    return 0;
}
