// Object templates on any text: JSON with the game's component types, their fields and the object
// paths they refer to. A template is read whole or refused with the file named.
#include "fuzz/FuzzSupport.h"

#include "engine/templates/Template.h"
#include "src/flow/Game.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    game::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = engine::Template::Parse(fuzz::Text(data, size), "Fuzz/Template.json");
    if (!parsed.Ok()) {
        fuzz::Expect(parsed.Error().starts_with("Fuzz/Template.json"), "a refused template is not named");
        return 0;
    }
    fuzz::Expect(parsed.Value() != nullptr && !parsed.Value()->Roots().empty(), "a template without roots");
    return 0;
}
