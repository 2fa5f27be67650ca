// The parsed nodes of a passage: plain text, set macros, read macros and if blocks.
#pragma once

#include "src/state/Token.h"

#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// Frees a node as it was made: a node in an arena (a Tale's) is only destroyed, since its memory
// goes with the arena; any other node is deleted. Converts from std::default_delete, so nodes made
// with std::make_unique fit into node lists too.
struct ScriptNodeDeleter {
    bool inArena = false;
    // A node in an arena whose every part is in the arena too (a text node) is not even destroyed:
    // its destructor would only hand memory back to the arena, which ignores it.
    bool dropWithArena = false;
    ScriptNodeDeleter() = default;
    explicit ScriptNodeDeleter(bool arena, bool dropWithArena = false)
        : inArena(arena), dropWithArena(arena && dropWithArena) {}
    template <class T>
    ScriptNodeDeleter(const std::default_delete<T>&) noexcept {}
    void operator()(IScriptNode* node) const noexcept;
};
using ScriptNodePtr = std::unique_ptr<IScriptNode, ScriptNodeDeleter>;

// Nodes are owned by the list that holds them. A list, its nodes and their parsed texts use one
// memory resource: the Tale's arena, or the heap for a passage parsed on its own.
using ScriptNodeList = std::pmr::vector<ScriptNodePtr>;

// The memory a list or text of a parse uses: the arena, or the heap when there is none.
inline std::pmr::memory_resource* ScriptMemory(std::pmr::memory_resource* arena) {
    return arena != nullptr ? arena : std::pmr::get_default_resource();
}

class TextScriptNode;

// Makes a node of type T in `arena`, or on the heap when it is null. The node's own lists and texts
// use the same memory (T's constructor takes it as its last argument).
template <class T, class... Args>
ScriptNodePtr MakeScriptNode(std::pmr::memory_resource* arena, Args&&... args) {
    if (arena == nullptr) {
        return ScriptNodePtr(new T(std::forward<Args>(args)..., std::pmr::get_default_resource()),
                             ScriptNodeDeleter(false));
    }
    void* place = arena->allocate(sizeof(T), alignof(T));
    // A constructor that throws leaves its block to the arena, which takes it back on release.
    return ScriptNodePtr(new (place) T(std::forward<Args>(args)..., arena),
                         ScriptNodeDeleter(true, std::is_same_v<T, TextScriptNode>));
}

class TextScriptNode : public IScriptNode {
public:
    explicit TextScriptNode(std::string_view text,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    std::string PrintNode() const override { return "TextNode: " + std::string(TextWithoutComments()); }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::Text; }

    // The text with every "//" comment removed up to its line's end; the line feed stays.
    const std::pmr::string& TextWithoutComments() const {
        return hasComments ? textWithoutComments : NodeTextWithComments;
    }
    static std::string RemoveComments(std::string_view text);

    std::pmr::string NodeTextWithComments;

private:
    // Kept only when the text has comments; most text has none.
    std::pmr::string textWithoutComments;
    bool hasComments = false;
};

class VariableNode : public IScriptNode {
public:
    explicit VariableNode(std::pmr::memory_resource* memory) : CommandLine(memory), TargetList(memory) {}
    virtual void RunNode() = 0;

    std::pmr::string CommandLine;
    std::pmr::vector<Token> TargetList;
    bool Valid = false;
};

// <<set $name = expression>>: evaluates and writes the variable; prints nothing.
class SetVariableScriptNode : public VariableNode {
public:
    // Raises ScriptParseException when the macro names no "$" target before an "=" or the
    // expression does not tokenise.
    explicit SetVariableScriptNode(std::string_view segment,
                                   std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    // Raises the errors the constructor would, building nothing.
    static void CheckMacro(std::string_view segment);

    void RunNode() override;
    std::string PrintNode() const override {
        return "SET Variable: TARGET: " + std::string(Target) + " ~ VALUE: " + std::string(_tValue);
    }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::SetVariable; }

    std::pmr::string _tValue;
    std::pmr::string Target;
};

// <<expression>>: prints the expression's value, one pair of surrounding quote runs stripped.
class ReadVariableScriptNode : public VariableNode {
public:
    explicit ReadVariableScriptNode(std::string_view segment,
                                    std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    // Raises the errors the constructor would, building nothing.
    static void CheckMacro(std::string_view segment);

    void RunNode() override;
    std::string PrintNode() const override {
        return "Read Variable Script Node: " + std::string(CommandLine);
    }
    ScriptNodeKind Kind() const override { return ScriptNodeKind::ReadVariable; }

    std::string FinalText;
};

// <<if a op b AND c op d ...>> main <<else>> other <<endif>>. Clauses join strictly from left to
// right: a failing AND ends the evaluation at once.
class ConditionalScriptNode : public IScriptNode {
public:
    explicit ConditionalScriptNode(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : _mainBlock(memory) {}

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
    // Made with the main block's memory.
    std::optional<ScriptNodeList> _elseBlock;
    std::string FinalText; // run-time text: on the heap, never in an arena
};

// The most text one run of a passage may print; beyond it the run fails with ScriptFormatException.
inline constexpr std::size_t MaxPassageTextBytes = 16 << 20;

// Runs the nodes in order and appends their text, as a passage and a chosen branch do.
void RunScriptNodes(const ScriptNodeList& nodes, std::string& out);

} // namespace game
