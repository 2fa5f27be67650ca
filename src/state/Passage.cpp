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

void Passage::ParseCode() {
    try {
        _nodeChain = Parser3::ParsePassageBlock(Code, arena);
    } catch (ScriptError& error) {
        error.SetPassage(Name);
        if (!fileName.empty()) {
            error.SetFile(fileName);
            error.SetLine(firstLine + std::max(error.Line(), 1) - 1);
        }
        throw;
    }
}

void Passage::SetSource(std::string_view file, int line) {
    fileName = file;
    firstLine = line;
}

std::string Passage::RunLogic() {
    std::string out;
    try {
        RunScriptNodes(_nodeChain, out);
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
