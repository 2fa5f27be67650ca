#include "src/state/detail/StateStorage.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

// Stand-in until the engine's data folder and MS-NRBF codec land: plain files under the folder and a
// length-prefixed encoding with the same checks (every length within the input, nothing left over).

namespace game::detail {
namespace {

std::filesystem::path& RootSlot() {
    static std::filesystem::path root;
    return root;
}

std::filesystem::path Root() {
    if (!RootSlot().empty()) {
        return RootSlot();
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "vyn";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/vyn";
}

std::filesystem::path Full(std::string_view name) { return Root() / std::string(name); }

FileStatus WriteBytes(std::string_view name, const Bytes& bytes) {
    const auto target = Full(name);
    auto temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return {"cannot write " + target.string()};
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        return {"cannot replace " + target.string() + ": " + error.message()};
    }
    return {};
}

FileRead<Bytes> ReadBytes(std::string_view name) {
    const auto path = Full(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, "cannot open " + path.string()};
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {std::move(bytes), {}};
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
            error = "text length " + std::to_string(length) + " runs past the end at offset " + std::to_string(at);
            return false;
        }
        text.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return true;
    }
    bool Magic(std::string_view magic) {
        if (bytes.size() < magic.size() || std::string_view(reinterpret_cast<const char*>(bytes.data()), magic.size()) != magic) {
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

bool StateStorage::FolderExists() { return std::filesystem::is_directory(Root()); }

FileStatus StateStorage::CreateFolder() {
    std::error_code error;
    std::filesystem::create_directories(Root(), error);
    if (error) {
        return {"cannot create " + Root().string() + ": " + error.message()};
    }
    return {};
}

bool StateStorage::FileExists(std::string_view name) { return std::filesystem::is_regular_file(Full(name)); }

FileRead<std::vector<std::string>> StateStorage::ListFiles() {
    std::vector<std::string> names;
    std::error_code error;
    if (!FolderExists()) {
        return {names, {}};
    }
    for (const auto& entry : std::filesystem::directory_iterator(Root(), error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.ends_with(".tmp")) {
            names.push_back(name);
        }
    }
    if (error) {
        return {std::nullopt, "cannot list " + Root().string() + ": " + error.message()};
    }
    std::sort(names.begin(), names.end());
    return {names, {}};
}

FileStatus StateStorage::Copy(std::string_view from, std::string_view to) {
    auto bytes = ReadBytes(from);
    if (!bytes.Ok()) {
        return {bytes.error};
    }
    return WriteBytes(to, *bytes.value);
}

FileStatus StateStorage::Delete(std::string_view name) {
    std::error_code error;
    std::filesystem::remove(Full(name), error);
    if (error) {
        return {"cannot delete " + Full(name).string() + ": " + error.message()};
    }
    return {};
}

std::string StateStorage::PathOf(std::string_view name) { return Full(name).string(); }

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

void StateStorage::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

} // namespace game::detail
