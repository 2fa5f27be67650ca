// A saved game's display record (what a save slot shows) as an MS-NRBF stream.
#pragma once

#include "engine/nrbf/Document.h"
#include "engine/nrbf/Primitive.h"
#include "engine/platform/Bytes.h"
#include "engine/platform/Result.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The stored class and the library it is written under (see docs/save-files.md). Readers accept
// the class from any library.
inline constexpr std::string_view kDisplayRecordClass = "SaveDisplayInfo";
inline constexpr std::string_view kGameLibrary = "Vyn, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

struct DisplayRecord {
    std::string descriptiveName;
    std::string set;
    std::string chapter;
    DateTime date; // the local time of saving: DateTimeKind::Local
    std::vector<std::string> activeObjects;

    friend bool operator==(const DisplayRecord&, const DisplayRecord&) = default;
};

// Writes the record as the class kDisplayRecordClass of kGameLibrary with the members
// DescriptiveName, Set, Chapter (texts), Date (DateTime) and ActiveObjects (the .NET class
// library's List<string>, its capacity grown as repeated additions grow it).
Bytes WriteDisplayRecord(const DisplayRecord& record);

// Reads such a stream, whichever library and member order it was written with. Null texts read
// as empty texts and a null list as an empty one. Errors start with `source` and name the offset.
[[nodiscard]] Result<DisplayRecord> ReadDisplayRecord(std::span<const std::uint8_t> stream,
                                                      std::string_view source = "stream");
[[nodiscard]] Result<DisplayRecord> DisplayRecordFromTree(const Document& document,
                                                          std::string_view source = "stream");
// True when the document's root is a display record by its class name.
bool IsDisplayRecord(const Document& document);

} // namespace engine::nrbf
