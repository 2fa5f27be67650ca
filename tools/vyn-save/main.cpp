// vyn-save: shows what a settings, working-state, save or display-record file holds.
//   vyn-save dump FILE    prints the file as JSON
//   vyn-save check FILE   says whether the file reads
// Both exit with 1 and the reader's error (file and byte offset) when the file does not read.
#include "engine/nrbf/DisplayRecord.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/StringDictionary.h"
#include "tools/vyn-save/SaveJson.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fputs("usage: vyn-save dump FILE | vyn-save check FILE\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::puts("usage: vyn-save dump FILE   print a settings, state, save or display-record file as JSON");
        std::puts("       vyn-save check FILE  say whether the file reads");
        return 0;
    }
    if (argc != 3) {
        return Usage();
    }
    const std::string command = argv[1];
    const std::string path = argv[2];
    if (command != "dump" && command != "check") {
        return Usage();
    }

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vyn-save: cannot open %s\n", path.c_str());
        return 1;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::fprintf(stderr, "vyn-save: cannot read %s\n", path.c_str());
        return 1;
    }

    auto document = engine::nrbf::Read(bytes, path);
    if (!document) {
        std::fprintf(stderr, "vyn-save: %s\n", document.Error().c_str());
        return 1;
    }
    const engine::nrbf::Document& doc = document.Value();

    // A file that claims to be one of our kinds must also hold a sound one.
    std::string kind = "an object stream";
    if (engine::nrbf::IsStringDictionary(doc)) {
        auto pairs = engine::nrbf::StringDictionaryFromTree(doc, path);
        if (!pairs) {
            std::fprintf(stderr, "vyn-save: %s\n", pairs.Error().c_str());
            return 1;
        }
        kind = "a text dictionary of " + std::to_string(pairs.Value().size()) + " entries";
    } else if (engine::nrbf::IsDisplayRecord(doc)) {
        auto record = engine::nrbf::DisplayRecordFromTree(doc, path);
        if (!record) {
            std::fprintf(stderr, "vyn-save: %s\n", record.Error().c_str());
            return 1;
        }
        kind = "a display record";
    }

    if (command == "check") {
        std::printf("%s: reads: %s", path.c_str(), kind.c_str());
        if (doc.TrailingBytes() != 0) {
            std::printf(" (%zu bytes after its end ignored)", doc.TrailingBytes());
        }
        std::printf("\n");
        return 0;
    }
    std::cout << vynsave::DocumentJson(doc).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
              << "\n";
    return 0;
}
