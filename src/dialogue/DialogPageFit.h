// Page fitting of wrapped dialogue text: a page that wraps into more lines than the dialogue box
// shows is split, so no line is typed below the box's bottom edge.
#pragma once

#include <string>
#include <string_view>

namespace game {

class DialogPageFit {
public:
    // Lines of the pixel font the dialogue box shows at once.
    static constexpr int BOX_LINES = 3;

    // `wrapped` (DialogWordWrap's output: line feeds where lines break) with every page of more than
    // `linesPerPage` lines split: the line feed that would open one line too many becomes a page
    // break that turns over as the page itself does: after the same delay for a timed page (one that
    // ends "<add delay=N>", as a cutscene's do: "<add delay=N><setText>"), otherwise held for the
    // reader ("<setText hold>"). Pages start at "<setText" and after a
    // keyboard tag; the choices block ("<menu>" on) is left as it is, as are line feeds inside tags
    // and a line feed after which nothing more is printed on its page. Indexes are UTF-8 bytes.
    static std::string Fit(std::string_view wrapped, int linesPerPage = BOX_LINES);
};

} // namespace game
