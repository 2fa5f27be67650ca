#include "src/state/Tale.h"

#include "engine/text/Utf8.h"
#include "src/state/ScriptParseException.h"
#include "src/state/detail/LineFeeds.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {
namespace {

std::shared_ptr<Passage> Find(const PassageTable& table, std::string_view name, const std::string& fileName) {
    const auto found = table.find(name);
    if (found == table.end()) {
        std::string message = "No passage named \"" + ScriptError::Excerpt(name) + "\"";
        if (!fileName.empty()) {
            message += " in \"" + fileName + "\"";
        }
        throw std::out_of_range(message);
    }
    return found->second;
}

} // namespace

Tale::~Tale() {
    // The passages go before the arenas that hold them.
    PassageDict.clear();
    retired.clear();
}

std::unique_ptr<Tale> Tale::ParseTaleFile(std::string_view text, std::string_view fileName) {
    auto tale = std::make_unique<Tale>();
    tale->_raw = text;
    tale->fileName = fileName;
    tale->Parse();
    return tale;
}

std::unique_ptr<Tale> Tale::ParseTaleFile(std::string_view text, bool& isFinishedParsing,
                                          std::string_view fileName) {
    std::unique_ptr<Tale> tale = ParseTaleFile(text, fileName);
    isFinishedParsing = true;
    return tale;
}

void Tale::Parse() {
    const std::string_view text = _raw;
    const std::size_t start = text.find("::");
    if (start == std::string_view::npos) {
        ScriptParseException error("No passage: a story script needs a \":: name\" line");
        error.SetFile(fileName.empty() ? "<text>" : fileName);
        error.SetLine(1);
        throw error;
    }
    // Lines are counted once, in file order: up to each passage's code here, through the code by the
    // passage's check.
    std::size_t counted = 0;
    int line = 1;
    auto lineAt = [&](std::size_t offset) {
        line += static_cast<int>(detail::CountLineFeeds(text.substr(counted, offset - counted)));
        counted = offset;
        return line;
    };

    // The segments first, so the table is sized once instead of growing passage by passage.
    std::vector<std::pair<std::size_t, std::size_t>> segments;
    for (std::size_t cursor = start; cursor < text.size();) {
        std::size_t next = text.find(":: ", cursor);
        if (next == std::string_view::npos) {
            next = text.size();
        }
        if (next > cursor) {
            segments.emplace_back(cursor, next);
        }
        cursor = next + 3;
    }
    PassageDict.reserve(segments.size());
    // The codes take the script's size and the nodes built later up to twice as much again, so a story
    // whose every passage runs still fits the first block; the arena grows beyond it when needed. The
    // part no node has been built in yet is never touched.
    arena = std::make_unique<Arena>(std::max<std::size_t>(4096, 3 * text.size()));
    const std::string_view sourceName = fileName.empty() ? std::string_view("<text>") : fileName;

    for (const auto& [cursor, next] : segments) {
        const std::string_view segment = text.substr(cursor, next - cursor);
        const std::size_t lineFeed = segment.find('\n');
        std::string_view name = segment;
        std::string_view code = segment;
        std::size_t codeOffset = cursor;
        if (lineFeed != std::string_view::npos) {
            name = segment.substr(0, lineFeed);
            code = segment.substr(lineFeed + 1);
            codeOffset = cursor + lineFeed + 1;
        }
        name = engine::TrimWhiteSpace(name);
        // Made in place and checked there; its nodes are built on first use. A repeated name is
        // checked (its errors count) and dropped.
        std::shared_ptr<Passage> passage =
            std::allocate_shared<Passage>(std::pmr::polymorphic_allocator<Passage>(arena.get()), arena.get());
        passage->Name = name;
        passage->Code = code;
        passage->SetSource(sourceName, lineAt(codeOffset));
        line += static_cast<int>(passage->CheckCode());
        counted = codeOffset + code.size();
        std::string key = passage->Name;
        PassageDict.try_emplace(std::move(key), std::move(passage));
    }
}

bool Tale::HasPassage(std::string_view name) const {
    return PassageDict.find(name) != PassageDict.end();
}

Passage& Tale::GetPassageNamed(std::string_view name) const {
    return *Find(PassageDict, name, fileName);
}

TalePointer Tale::CreatePointer(std::string_view name) {
    return TalePointer(*this, Find(PassageDict, name, fileName));
}

void Tale::Refresh() {
    // A parse's arena may go once no pointer holds any of its passages (its table holds one each).
    auto unheld = [](const PassageTable& table) {
        return std::all_of(table.begin(), table.end(),
                           [](const auto& entry) { return entry.second.use_count() == 1; });
    };
    std::erase_if(retired, [&](const Retired& old) { return unheld(old.passages); });
    if (arena != nullptr) {
        if (unheld(PassageDict)) {
            PassageDict.clear();
            arena.reset();
        } else {
            retired.push_back({std::move(arena), std::move(PassageDict)});
        }
    }
    PassageDict = PassageTable();
    Parse();
}

Passage& TalePointer::MovePointerTo(std::string_view name) {
    _currentPassage = Find(_theTale->PassageDict, name, _theTale->FileName());
    return *_currentPassage;
}

} // namespace game
