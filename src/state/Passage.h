// One named passage of a story script: its code and the node chain parsed from it.
#pragma once

#include "src/state/ScriptNode.h"

#include <string>
#include <string_view>

namespace game {

class Passage {
public:
    // Stores name and code and parses the code. Raises ScriptParseException naming the passage and
    // the line within the code.
    static Passage CreatePassage(std::string_view name, std::string_view code);

    // Parses `Code` again into a fresh node chain.
    void ParseCode();
    const ScriptNodeList& getNodeChain() const { return _nodeChain; }

    // Runs the node chain against the variable store and returns the passage's text, markup kept.
    // Set macros run as they are met, so a failure leaves earlier writes of this run in place.
    // Script errors name the file, the passage and the line.
    std::string RunLogic();

    // Where the passage came from, for error messages: the file and the line its code starts on.
    void SetSource(std::string_view fileName, int firstLine);
    const std::string& FileName() const { return fileName; }

    std::string Name;
    std::string Code;

private:
    ScriptNodeList _nodeChain;
    std::string fileName;
    int firstLine = 1;
};

} // namespace game
