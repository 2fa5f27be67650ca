#include "src/state/detail/StateStorage.h"

#include "engine/storage/DataFolder.h"

// Stand-in until the engine's MS-NRBF codec lands: a length-prefixed encoding with the same checks
// (every length within the input, counts the input can hold, nothing left over).

namespace game::detail {
namespace {

FileStatus ToStatus(const engine::Status& status) {
    return status.Ok() ? FileStatus{} : FileStatus{status.Error()};
}

FileStatus WriteBytes(std::string_view name, const Bytes& bytes) {
    return ToStatus(engine::DataFolder::Write(name, bytes));
}

FileRead<Bytes> ReadBytes(std::string_view name) {
    auto bytes = engine::DataFolder::Read(name);
    if (!bytes.Ok()) {
        return {std::nullopt, bytes.Error()};
    }
    return {std::move(bytes).Value(), {}};
}

void PutU32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}
void PutText(Bytes& out, std::string_view text) {
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

struct Reader {
    std::span<const std::uint8_t> bytes;
    size_t at = 0;
    std::string error;

    bool U32(std::uint32_t& v) {
        if (bytes.size() - at < 4) {
            error = "truncated at offset " + std::to_string(at);
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        }
        at += 4;
        return true;
    }
    bool Text(std::string& text) {
        std::uint32_t length = 0;
        if (!U32(length)) {
            return false;
        }
        if (bytes.size() - at < length) {
            error = "text length " + std::to_string(length) + " runs past the end at offset " +
                    std::to_string(at);
            return false;
        }
        text.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return true;
    }
    bool Magic(std::string_view magic) {
        if (bytes.size() < magic.size() ||
            std::string_view(reinterpret_cast<const char*>(bytes.data()), magic.size()) != magic) {
            error = "not a " + std::string(magic) + " stream";
            return false;
        }
        at = magic.size();
        return true;
    }
    bool End() {
        if (at != bytes.size()) {
            error = "unexpected data after offset " + std::to_string(at);
            return false;
        }
        return true;
    }
};

constexpr std::string_view TableMagic = "VYNT1";
constexpr std::string_view InfoMagic = "VYND1";

} // namespace

bool StateStorage::FolderExists() {
    return engine::DataFolder::Exists();
}

FileStatus StateStorage::CreateFolder() {
    return ToStatus(engine::DataFolder::Create());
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

FileStatus StateStorage::Copy(std::string_view from, std::string_view to) {
    return ToStatus(engine::DataFolder::Copy(from, to));
}

FileStatus StateStorage::Delete(std::string_view name) {
    return ToStatus(engine::DataFolder::Delete(name));
}

std::string StateStorage::PathOf(std::string_view name) {
    auto path = engine::DataFolder::PathOf(name);
    return path.Ok() ? path.Value().string() : std::string(name);
}

FileStatus StateStorage::WriteTable(std::string_view name, const StringTable& table) {
    return WriteBytes(name, EncodeTable(table));
}

FileRead<StringTable> StateStorage::ReadTable(std::string_view name) {
    auto bytes = ReadBytes(name);
    if (!bytes.Ok()) {
        return {std::nullopt, bytes.error};
    }
    return DecodeTable(*bytes.value, name);
}

FileStatus StateStorage::WriteDisplayInfo(std::string_view name, const SaveDisplayInfo& info) {
    return WriteBytes(name, EncodeDisplayInfo(info));
}

FileRead<SaveDisplayInfo> StateStorage::ReadDisplayInfo(std::string_view name) {
    auto bytes = ReadBytes(name);
    if (!bytes.Ok()) {
        return {std::nullopt, bytes.error};
    }
    return DecodeDisplayInfo(*bytes.value, name);
}

Bytes StateStorage::EncodeTable(const StringTable& table) {
    Bytes out(TableMagic.begin(), TableMagic.end());
    PutU32(out, static_cast<std::uint32_t>(table.size()));
    for (const auto& [key, value] : table) {
        PutText(out, key);
        PutText(out, value);
    }
    return out;
}

FileRead<StringTable> StateStorage::DecodeTable(std::span<const std::uint8_t> bytes, std::string_view name) {
    Reader reader{bytes, 0, {}};
    StringTable table;
    std::uint32_t count = 0;
    bool ok = reader.Magic(TableMagic) && reader.U32(count);
    if (ok && count > bytes.size() / 8) {
        reader.error = "entry count " + std::to_string(count) + " is larger than the file can hold";
        ok = false;
    }
    if (ok) {
        table.reserve(count);
    }
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        std::string key;
        std::string value;
        ok = reader.Text(key) && reader.Text(value);
        if (ok && !table.emplace(std::move(key), std::move(value)).second) {
            reader.error = "a key is repeated at offset " + std::to_string(reader.at);
            ok = false;
        }
    }
    if (!ok || !reader.End()) {
        return {std::nullopt, std::string(name) + ": " + reader.error};
    }
    return {std::move(table), {}};
}

Bytes StateStorage::EncodeDisplayInfo(const SaveDisplayInfo& info) {
    Bytes out(InfoMagic.begin(), InfoMagic.end());
    PutText(out, info.DescriptiveName);
    PutText(out, info.Set);
    PutText(out, info.Chapter);
    PutU32(out, static_cast<std::uint32_t>(info.Date.ticks));
    PutU32(out, static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.Date.ticks) >> 32));
    PutU32(out, static_cast<std::uint32_t>(info.ActiveObjects.size()));
    for (const auto& object : info.ActiveObjects) {
        PutText(out, object);
    }
    return out;
}

FileRead<SaveDisplayInfo> StateStorage::DecodeDisplayInfo(std::span<const std::uint8_t> bytes,
                                                          std::string_view name) {
    Reader reader{bytes, 0, {}};
    SaveDisplayInfo info;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::uint32_t count = 0;
    bool ok = reader.Magic(InfoMagic) && reader.Text(info.DescriptiveName) && reader.Text(info.Set) &&
              reader.Text(info.Chapter) && reader.U32(low) && reader.U32(high) && reader.U32(count);
    if (ok && count > bytes.size() / 4) {
        reader.error = "object count " + std::to_string(count) + " is larger than the file can hold";
        ok = false;
    }
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        ok = reader.Text(info.ActiveObjects.emplace_back());
    }
    if (!ok || !reader.End()) {
        return {std::nullopt, std::string(name) + ": " + reader.error};
    }
    info.Date.ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
    return {std::move(info), {}};
}

} // namespace game::detail
