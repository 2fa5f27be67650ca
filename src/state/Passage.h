// One named passage of a story script: its code and the node chain parsed from it.
#pragma once

#include "src/state/ScriptNode.h"

#include <memory_resource>
#include <string>
#include <string_view>

namespace game {

class Passage {
public:
    // A passage whose code, node chain and source name live on the heap.
    Passage() = default;
    // A passage whose code, node chain and source name live in `arena` (its Tale's); it must not
    // outlive the arena.
    explicit Passage(std::pmr::memory_resource* arena);

    // Stores name and code and parses the code. Raises ScriptParseException naming the passage and
    // the line within the code.
    static Passage CreatePassage(std::string_view name, std::string_view code);

    // Parses `Code` again into a fresh node chain.
    void ParseCode();
    // Checks `Code` as ParseCode does, with the same errors, and leaves the node chain to be built
    // when it is first asked for. A story file holds many passages and a scene runs few of them, so a
    // Tale reads every passage this way: a syntax error anywhere still stops the file's parse.
    // Answers the number of line feeds in `Code`.
    std::size_t CheckCode();
    // The node chain, built here first when CheckCode left it unbuilt.
    const ScriptNodeList& getNodeChain() const;

    // Runs the node chain against the variable store and returns the passage's text, markup kept.
    // Set macros run as they are met, so a failure leaves earlier writes of this run in place.
    // Script errors name the file, the passage and the line.
    std::string RunLogic();

    // Where the passage came from, for error messages: the file and the line its code starts on.
    void SetSource(std::string_view fileName, int firstLine);
    std::string_view FileName() const { return fileName; }
    // The line of the file the passage's code starts on (its header's next line).
    int FirstLine() const { return firstLine; }

    std::string Name;
    std::pmr::string Code;

private:
    // Parses `Code` into the node chain.
    void BuildNodeChain() const;

    std::pmr::memory_resource* arena = nullptr;
    // Built on first use after CheckCode; a checked code builds without errors.
    mutable ScriptNodeList _nodeChain;
    mutable bool nodesBuilt = true;
    std::pmr::string fileName;
    int firstLine = 1;
};

} // namespace game
