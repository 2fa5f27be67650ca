/*
 * Carries tables, display records and raw bytes between memory and the files of the data folder. A
 * typed write encodes first and then hands the whole byte block to DataFolder; a typed read
 * fetches the whole file and then decodes it, with the file name passed along to the decoder.
 * Failures are returned rather than logged: writes answer with a Status, reads with a FileRead.
 * The class keeps no state between calls.
 */
#include "src/state/detail/StateStorage.h"

#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/StringDictionary.h"
#include "engine/platform/Log.h"
#include "engine/storage/DataFolder.h"

#include <chrono>

// Every file is one MS-NRBF stream (docs/save-files.md): the tables as the class library's text
// dictionary, the display record as the game's SaveDisplayInfo class.

namespace game::detail {
namespace {

engine::Status WriteBytes(std::string_view name, const Bytes& bytes) {
    return engine::DataFolder::Write(name, bytes);
}

// Turns the engine's result into a FileRead: on success the value is set and the error empty, on
// failure the value is empty and the error holds the engine's text.
FileRead<Bytes> ReadBytes(std::string_view name) {
    auto bytes = engine::DataFolder::Read(name);
    if (!bytes.Ok()) {
        return {std::nullopt, bytes.Error()};
    }
    return {std::move(bytes).Value(), {}};
}

} // namespace

bool StateStorage::FolderExists() {
    return engine::DataFolder::Exists();
}

engine::Status StateStorage::CreateFolder() {
    return engine::DataFolder::Create();
}

bool StateStorage::FileExists(std::string_view name) {
    return engine::DataFolder::FileExists(name);
}

FileRead<std::vector<std::string>> StateStorage::ListFiles() {
    auto names = engine::DataFolder::ListFiles();
    if (!names.Ok()) {
        return {std::nullopt, names.Error()};
    }
    return {std::move(names).Value(), {}};
}

engine::Status StateStorage::Copy(std::string_view from, std::string_view to) {
    return engine::DataFolder::Copy(from, to);
}

engine::Status StateStorage::Delete(std::string_view name) {
    return engine::DataFolder::Delete(name);
}

engine::Status StateStorage::Rename(std::string_view from, std::string_view to) {
    return engine::DataFolder::Rename(from, to);
}

void StateStorage::RemoveStaleTemporaries() {
    // A minute: far longer than any write takes, so another copy of the game mid-write keeps its file.
    if (const int removed = engine::DataFolder::RemoveStaleTemporaries(std::chrono::minutes(1));
        removed > 0) {
        engine::Log("--- Removed " + std::to_string(removed) + " leftover temporary file" +
                    (removed == 1 ? "" : "s") + " of interrupted writes from " +
                    engine::DataFolder::Root().string());
    }
}

// For messages only: when DataFolder gives no path for the name, the bare name comes back with no
// sign of the failure, so the answer cannot be used to check a name.
std::string StateStorage::PathOf(std::string_view name) {
    auto path = engine::DataFolder::PathOf(name);
    return path.Ok() ? path.Value().string() : std::string(name);
}

FileRead<Bytes> StateStorage::ReadFile(std::string_view name) {
    return ReadBytes(name);
}

engine::Status StateStorage::WriteFile(std::string_view name, std::span<const std::uint8_t> bytes) {
    return engine::DataFolder::Write(name, bytes);
}

engine::Status StateStorage::WriteTable(std::string_view name, const StringTable& table) {
    return WriteBytes(name, EncodeTable(table));
}

// A file that cannot be read and one that cannot be decoded look alike to the caller, an empty
// value with an error text; only the text tells them apart.
FileRead<StringTable> StateStorage::ReadTable(std::string_view name) {
    auto bytes = ReadBytes(name);
    if (!bytes.Ok()) {
        return {std::nullopt, bytes.error};
    }
    return DecodeTable(*bytes.value, name);
}

engine::Status StateStorage::WriteDisplayInfo(std::string_view name, const SaveDisplayInfo& info) {
    return WriteBytes(name, EncodeDisplayInfo(info));
}

FileRead<SaveDisplayInfo> StateStorage::ReadDisplayInfo(std::string_view name) {
    auto bytes = ReadBytes(name);
    if (!bytes.Ok()) {
        return {std::nullopt, bytes.error};
    }
    return DecodeDisplayInfo(*bytes.value, name);
}

// The pairs are copied in the order the table yields them; nothing is sorted here.
Bytes StateStorage::EncodeTable(const StringTable& table) {
    engine::nrbf::StringPairs pairs;
    pairs.reserve(table.size());
    for (const auto& [key, value] : table) {
        pairs.emplace_back(key, value);
    }
    return engine::nrbf::WriteStringDictionary(pairs);
}

FileRead<StringTable> StateStorage::DecodeTable(std::span<const std::uint8_t> bytes, std::string_view name) {
    auto pairs = engine::nrbf::ReadStringDictionary(bytes, name);
    if (!pairs.Ok()) {
        return {std::nullopt, pairs.Error()};
    }
    StringTable table;
    table.reserve(pairs.Value().size());
    for (auto& [key, value] : pairs.Value()) {
        // The strings are moved out of the decoded pairs, which are not used again.
        table.emplace(std::move(key), std::move(value));
    }
    return {std::move(table), {}};
}

// Copies field by field, so a field added to SaveDisplayInfo is lost on saving unless it is added
// here and in DecodeDisplayInfo.
Bytes StateStorage::EncodeDisplayInfo(const SaveDisplayInfo& info) {
    engine::nrbf::DisplayRecord record;
    record.descriptiveName = info.DescriptiveName;
    record.set = info.Set;
    record.chapter = info.Chapter;
    // The ticks go out unchanged and are only labelled as local time; no time zone is applied.
    record.date = engine::nrbf::DateTime{info.Date.ticks, engine::nrbf::DateTimeKind::Local};
    record.activeObjects = info.ActiveObjects;
    return engine::nrbf::WriteDisplayRecord(record);
}

FileRead<SaveDisplayInfo> StateStorage::DecodeDisplayInfo(std::span<const std::uint8_t> bytes,
                                                          std::string_view name) {
    auto record = engine::nrbf::ReadDisplayRecord(bytes, name);
    if (!record.Ok()) {
        return {std::nullopt, record.Error()};
    }
    SaveDisplayInfo info;
    info.DescriptiveName = std::move(record.Value().descriptiveName);
    info.Set = std::move(record.Value().set);
    info.Chapter = std::move(record.Value().chapter);
    // Only the ticks are kept and the stored kind is dropped, so a date written by
    // EncodeDisplayInfo comes back with the same number.
    info.Date.ticks = record.Value().date.ticks;
    info.ActiveObjects = std::move(record.Value().activeObjects);
    return {std::move(info), {}};
}

} // namespace game::detail
