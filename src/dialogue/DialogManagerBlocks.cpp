// The dialogue text blocks: cycle, sequence and random options, the choices block and the Japanese
// punctuation spacing.
#include "src/dialogue/DialogManager.h"

#include "src/dialogue/detail/PrintText.h"

#include "src/state/ArgumentError.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::size_t npos = std::string::npos;

// The bracketed options of a block, each "[" to the next "]".
std::vector<std::string> BlockOptions(std::string_view block) {
    // An empty pair "[]" still counts as an option, with empty text. An unclosed "[" ends the scan
    // but keeps what came before it, so "[a][b" gives just "a".
    std::vector<std::string> options;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = block.find('[', at);
        if (open == npos) {
            break;
        }
        const std::size_t close = block.find(']', open + 1);
        if (close == npos) {
            break;
        }
        options.emplace_back(block.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return options;
}

// The span from the first opening tag to the last closing tag after it, as one block: several blocks
// of one kind in a node count as one.
std::optional<std::pair<std::size_t, std::size_t>> GreedyBlock(std::string_view text, std::string_view open,
                                                               std::string_view close) {
    const std::size_t begin = text.find(open);
    if (begin == npos) {
        return std::nullopt;
    }
    // Searching from the back makes the span greedy: in "<cycle>[a]</cycle> x <cycle>[b]</cycle>"
    // the " x " belongs to the block too and goes when the block is replaced.
    const std::size_t end = text.rfind(close);
    if (end == npos || end < begin + open.size()) {
        return std::nullopt;
    }
    return std::make_pair(begin, end + close.size());
}

// Matches whole lines, so a word inside an option's text does not count unless it stands alone on
// its line. Blanks around the word prevent a match.
bool HasLine(std::string_view block, std::string_view word) {
    std::size_t at = 0;
    while (at <= block.size()) {
        std::size_t end = block.find('\n', at);
        if (end == npos) {
            end = block.size();
        }
        std::string_view line = block.substr(at, end - at);
        // Files written with carriage returns keep them at the line ends.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line == word) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

std::string FirstWord(std::string_view option) {
    return std::string(option.substr(0, option.find(' ')));
}

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty()) {
        // An empty search text is found at every position, so the loop below would not end.
        return;
    }
    std::size_t at = 0;
    while ((at = text.find(search, at)) != npos) {
        text.replace(at, search.size(), replacement);
        // Going on behind the inserted text keeps a replacement that contains the search text from
        // being replaced again without end.
        at += replacement.size();
    }
}

// A counter as a whole number; 0 when undefined or emptied (a cleared local). A value that is no
// number (written by other means) counts as 0 and is said in the log.
int ReadCounter(const std::string& key) {
    const ScriptValue value = Memory::Get(key, 0);
    if (value.Text().empty()) {
        return 0;
    }
    try {
        return value.ToInt();
    } catch (const ArgumentError& error) {
        engine::LogWarning("--- dialogue counter " + key + " holds no whole number; counting from 0 (" +
                           error.what() + ")");
        return 0;
    }
}

// The counter key stays empty when the block has no options, so callers check the options before
// they read or write the counter.
struct CountedBlock {
    std::string blockText;
    std::vector<std::string> options;
    std::string counter;
};

std::optional<CountedBlock> FindCountedBlock(const std::string& text, std::string_view open,
                                             std::string_view close, std::string_view prefix,
                                             const std::string& file,
                                             const std::optional<std::string>& node) {
    const auto span = GreedyBlock(text, open, close);
    if (!span) {
        return std::nullopt;
    }
    CountedBlock block;
    block.blockText = text.substr(span->first, span->second - span->first);
    block.options = BlockOptions(block.blockText);
    if (!block.options.empty()) {
        std::string counter;
        if (HasLine(block.blockText, "scene")) {
            counter += Memory::SCENE_LOCAL_PREFIX;
        }
        if (HasLine(block.blockText, "dialog")) {
            counter += Memory::DIALOG_LOCAL_PREFIX;
        }
        // The key depends on the first word of the first option: with no scope lines, "[Hello
        // there]" in file "intro", node "start" counts under "CYC_Hellointrostart". Rewording that
        // first word, or renaming the file or node, starts a new count.
        block.counter =
            counter + std::string(prefix) + FirstWord(block.options.front()) + file + node.value_or("");
    }
    return block;
}

} // namespace

void DialogManager::ParseCycleString(std::string& text) const {
    const auto block = FindCountedBlock(text, "<cycle>", "</cycle>", "CYC_", _currDialog, _currNode);
    if (!block) {
        return;
    }
    // A block without options is cut out, tags included, before any counter is touched; this also
    // keeps the remainder below from dividing by zero.
    if (block->options.empty()) {
        ReplaceAll(text, block->blockText, "");
        return;
    }
    const int count = static_cast<int>(block->options.size());
    // A counter outside the options (written by other means) is walked back into range the way the
    // visits would have counted it.
    int a = 0;
    // The next value is stored before the range test, which is what moves the loop on. With three
    // options, a counter of 7 stores 2 and goes round again; the second pass reads 2, stores 0 and
    // shows the third option.
    do {
        a = ReadCounter(block->counter);
        Memory::Set(block->counter, (a + 1) % count);
    } while (a < 0 || a >= count);
    ReplaceAll(text, block->blockText, block->options[static_cast<std::size_t>(a)]);
}

void DialogManager::ParseSequenceString(std::string& text) const {
    const auto block = FindCountedBlock(text, "<sequence>", "</sequence>", "SEQ_", _currDialog, _currNode);
    if (!block) {
        return;
    }
    if (block->options.empty()) {
        ReplaceAll(text, block->blockText, "");
        return;
    }
    const int last = static_cast<int>(block->options.size()) - 1;
    const int a = ReadCounter(block->counter);
    // Stops at the last option instead of wrapping: three options show as 0, 1, 2, 2 and so on.
    // Both the stored and the shown index are clamped, so a counter of 7 stores and shows 2.
    Memory::Set(block->counter, std::clamp(a + 1, 0, last));
    ReplaceAll(text, block->blockText, block->options[static_cast<std::size_t>(std::clamp(a, 0, last))]);
}

void DialogManager::ParseRandomString(std::string& text) {
    constexpr std::string_view open = "<random>";
    constexpr std::string_view close = "</random>";
    std::size_t at = 0;
    while (true) {
        const std::size_t begin = text.find(open, at);
        if (begin == npos) {
            return;
        }
        // Takes the nearest closing tag, so each random block draws on its own, unlike the cycle
        // and sequence blocks. An unclosed block stays in the text, and earlier replacements
        // stand.
        const std::size_t end = text.find(close, begin + open.size());
        if (end == npos) {
            return;
        }
        const std::size_t blockEnd = end + close.size();
        const auto options = BlockOptions(std::string_view(text).substr(begin, blockEnd - begin));
        std::string chosen;
        if (!options.empty()) {
            chosen = options[engine::Random::Shared().Pick(options.size())];
        }
        text.replace(begin, blockEnd - begin, chosen);
        // The scan resumes behind the chosen option, so its own text is not searched for blocks.
        at = begin + chosen.size();
    }
}

bool DialogManager::ParseMenuFromDialog(std::string& text) {
    // Runs before the split, so the choices get the spacing as well as the printed text.
    if (LanguageManager::IsJapanese()) {
        text = printtext::SpaceJapanesePunctuation(text);
    }
    // Emptied before the first return, so a node without choices does not keep those of the node
    // before.
    _menuOptions.clear();
    const std::size_t menu = text.find("<menu>");
    if (menu == npos) {
        return false;
    }
    const std::string menuPart = text.substr(menu);
    // Everything from "<menu>" on leaves the printed text, even when the closing tag is absent and
    // the result is false.
    text.erase(menu);
    if (menuPart.find("</menu>", std::string_view("<menu>").size()) == npos) {
        return false;
    }
    std::size_t at = 0;
    while (true) {
        const std::size_t open = menuPart.find("[[", at);
        if (open == npos) {
            break;
        }
        const std::size_t close = menuPart.find("]]", open + 2);
        if (close == npos) {
            break;
        }
        // Stored whole, target included: "[[Yes|yesNode]]" becomes "Yes|yesNode", and ChoiceNode
        // takes the target out once the line is chosen.
        _menuOptions.push_back(menuPart.substr(open + 2, close - open - 2));
        at = close + 2;
    }
    return true;
}

// The node is the part between the first and second bar: "Yes|yesNode|x" gives "yesNode". Without
// a bar the whole text names the node, and "Yes|" gives an empty name.
std::string DialogManager::ChoiceNode(std::string_view optionText) {
    const std::size_t bar = optionText.find('|');
    if (bar == npos) {
        return std::string(optionText);
    }
    const std::size_t second = optionText.find('|', bar + 1);
    return std::string(optionText.substr(bar + 1, second == npos ? npos : second - bar - 1));
}

} // namespace game
