// How the screens above the printer give it their tag handlers. The printer's tag table names every
// handler (TypewriterTags.cpp), but the handlers of the tags that open screens (keyboards, tuners,
// tunnels, chases, glyphs, the shooting grid, drinks, doors) live with those screens. Each screen
// folder lists its handlers and binds them once at start-up, before any dialogue runs:
//
//   constexpr PrinterTagBinding MenuTags[] = {{"JPKeyboard", &OpenKeyboard}, ...};
//   BindPrinterTags(MenuTags);
//
// A row whose handler is not bound runs nothing, as a row without a handler always has.
#pragma once

#include <span>
#include <string_view>

namespace game {

class TagCheckResult;
class Typewriter;

using PrinterTagHandler = void (*)(Typewriter& printer, const TagCheckResult& result);

// One handler of the printer's table: the handler name its rows name ("MaintenancePuzzle") and the
// function that runs it.
struct PrinterTagBinding {
    std::string_view handler;
    PrinterTagHandler call = nullptr;
};

// Binds one handler to a name of the printer's table; false (logged) for a name the table does not
// hold or that runs another handler.
bool BindPrinterTag(std::string_view handler, PrinterTagHandler call);
// Binds every entry; false when any was refused (the others are still bound).
bool BindPrinterTags(std::span<const PrinterTagBinding> bindings);

} // namespace game
