// The parsed nodes of a passage: plain text, set macros, read macros and if blocks.
#pragma once

#include "src/state/Token.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class ScriptNodeKind { Text, SetVariable, ReadVariable, Conditional, Other };

class IScriptNode {
public:
    virtual ~IScriptNode() = default;
    // A one-line debug text of the node.
    virtual std::string PrintNode() const = 0;
    // How a passage runs the node; a kind it does not know is a run-time error.
    virtual ScriptNodeKind Kind() const { return ScriptNodeKind::Other; }

    // 1-based line of the node within its passage's code (0 when not known), for error messages.
    int line = 0;
};

// Nodes are owned by the list that holds them.
using ScriptNodeList = std::vector<std::unique_ptr<IScriptNode>>;

class TextScriptNode : public IScriptNode {
public:
    explicit TextScriptNode(std::string_view text);

    std::string PrintNode() const override { return "TextNode: " + TextWithoutComments(); }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::Text; }

    // The text with every "//" comment removed up to its line's end; the line feed stays.
    const std::string& TextWithoutComments() const {
        return hasComments ? textWithoutComments : NodeTextWithComments;
    }
    static std::string RemoveComments(std::string_view text);

    std::string NodeTextWithComments;

private:
    // Kept only when the text has comments; most text has none.
    std::string textWithoutComments;
    bool hasComments = false;
};

class VariableNode : public IScriptNode {
public:
    virtual void RunNode() = 0;

    std::string CommandLine;
    std::vector<Token> TargetList;
    bool Valid = false;
};

// <<set $name = expression>>: evaluates and writes the variable; prints nothing.
class SetVariableScriptNode : public VariableNode {
public:
    // Raises ScriptParseException when the macro names no "$" target before an "=" or the
    // expression does not tokenise.
    explicit SetVariableScriptNode(std::string_view segment);

    void RunNode() override;
    std::string PrintNode() const override {
        return "SET Variable: TARGET: " + Target + " ~ VALUE: " + _tValue;
    }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::SetVariable; }

    std::string _tValue;
    std::string Target;
};

// <<expression>>: prints the expression's value, one pair of surrounding quote runs stripped.
class ReadVariableScriptNode : public VariableNode {
public:
    explicit ReadVariableScriptNode(std::string_view segment);

    void RunNode() override;
    std::string PrintNode() const override { return "Read Variable Script Node: " + CommandLine; }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::ReadVariable; }

    std::string FinalText;
};

// <<if a op b AND c op d ...>> main <<else>> other <<endif>>. Clauses join strictly from left to
// right: a failing AND ends the evaluation at once.
class ConditionalScriptNode : public IScriptNode {
public:
    std::string PrintNode() const override { return "Conditional Node "; }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::Conditional; }

    // Whether the condition holds for the current store. Raises ScriptParseException for an unknown
    // comparison word and ScriptFormatException for a non-number in a numeric comparison.
    bool InMain() const;
    // Evaluates the condition and runs the chosen branch into FinalText.
    void RunNode();

    std::vector<std::string> _leftC;
    std::vector<std::string> _operatorC;
    std::vector<std::string> _rightC;
    std::vector<std::string> _blockOperator;
    ScriptNodeList _mainBlock;
    std::optional<ScriptNodeList> _elseBlock;
    std::string FinalText;
};

// The most text one run of a passage may print; beyond it the run fails with ScriptFormatException.
inline constexpr std::size_t MaxPassageTextBytes = 16 << 20;

// Runs the nodes in order and appends their text, as a passage and a chosen branch do.
void RunScriptNodes(const ScriptNodeList& nodes, std::string& out);

} // namespace game
