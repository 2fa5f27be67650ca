/*
 * Keeps one passage's code and turns it into script nodes, either at once in ParseCode or at the
 * first getNodeChain after CheckCode, which only validates. RunLogic runs those nodes and gathers
 * their text. Script errors from parsing and running are rethrown with the passage's name and,
 * once SetSource has named a file, with the file and its line.
 */
#include "src/state/Passage.h"

#include "src/state/Parser3.h"
#include "src/state/ScriptParseException.h"

namespace game {

Passage::Passage(std::pmr::memory_resource* arena)
    : Code(ScriptMemory(arena)), arena(arena), _nodeChain(ScriptMemory(arena)),
      fileName(ScriptMemory(arena)) {}

Passage Passage::CreatePassage(std::string_view name, std::string_view code) {
    Passage passage;
    passage.Name = name;
    passage.Code = code;
    passage.ParseCode();
    return passage;
}

namespace {

// Runs one parsing step over a passage's code and places its script errors in the passage.
template <class Step>
void InPassage(const Passage& passage, Step step) {
    try {
        step();
    } catch (ScriptError& error) {
        error.SetPassage(passage.Name);
        if (!passage.FileName().empty()) {
            error.SetFile(passage.FileName());
            error.SetLine(passage.FirstLine() + std::max(error.Line(), 1) - 1);
        }
        throw;
    }
}

} // namespace

void Passage::ParseCode() {
    BuildNodeChain();
}

std::size_t Passage::CheckCode() {
    std::size_t lineFeeds = 0;
    InPassage(*this, [&] { lineFeeds = Parser3::CheckPassageBlock(Code); });
    // Reached only when the check passed; after an error the old chain and its flag stay as they
    // were.
    _nodeChain.clear();
    nodesBuilt = false;
    return lineFeeds;
}

const ScriptNodeList& Passage::getNodeChain() const {
    if (!nodesBuilt) {
        BuildNodeChain();
    }
    return _nodeChain;
}

void Passage::BuildNodeChain() const {
    InPassage(*this, [&] { _nodeChain = Parser3::ParsePassageBlock(Code, arena); });
    nodesBuilt = true;
}

void Passage::SetSource(std::string_view file, int line) {
    fileName = file;
    firstLine = line;
}

std::string Passage::RunLogic() {
    // Fetched outside the try: errors from a late build already carry the file's line, and the
    // handler below would shift it a second time.
    const ScriptNodeList& nodes = getNodeChain();
    std::string out;
    try {
        RunScriptNodes(nodes, out);
    } catch (ScriptError& error) {
        error.SetPassage(Name);
        if (!fileName.empty()) {
            error.SetFile(fileName);
        }
        if (error.Line() > 0) {
            error.SetLine(firstLine + error.Line() - 1);
        }
        throw;
    }
    return out;
}

} // namespace game
