// Markup tags on any text: the matcher walks the text as a printer does, over a table with each
// matcher kind and identifiers that share beginnings, and every tag it accepts is split into its
// fields and numbers as the handlers read them. Each step must move forward and stay in the text.
#include "fuzz/FuzzSupport.h"
#include "tests/support/GameState.h"

#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"
#include "src/state/TagFieldResult.h"

#include <memory>

namespace {

game::TagTable BuildTable() {
    using game::Tag;
    using v = game::TagValidation;
    game::TagTable table;
    for (const char* id : {"end", "endDialog", "cap", "upper", "lower", "p"}) {
        table.push_back(std::make_shared<Tag>(id, "Open", "Close", v::STANDARD));
    }
    for (const char* id : {"set", "setText", "color", "glyph", "maze", "speed", "wait", "sound", "chase"}) {
        table.push_back(std::make_shared<Tag>(id, "Open", "Close", v::PARAMETERIZED));
    }
    for (const char* id : {"$", "@"}) {
        table.push_back(std::make_shared<Tag>(id, "Open", "", v::TOKEN));
    }
    table.push_back(nullptr);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceAndSeal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::ResetGameState();
    static game::TagTable table = BuildTable();
    const auto text = fuzz::Text(data, size);
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] != '<') {
            continue;
        }
        const std::size_t start = index;
        game::TagCheckResult result;
        if (!game::Tag::CheckTags(table, index, text, result)) {
            fuzz::Expect(index == start, "a refused tag moved the index");
            continue;
        }
        fuzz::Expect(index > start && index < text.size() && text[index] == '>',
                     "an accepted tag does not end on its '>'");
        if (result.CheckedTag == nullptr) {
            continue;
        }
        const auto fields = result.CheckedTag->GetFieldsFromTag(result.TagString);
        for (const auto& key : fields.Keys) {
            fuzz::Expect(fields.Has(key), "a field key without its value");
            (void)fields.Resolved(key);
            (void)fields.Float(key, 0.0f);
            (void)fields.Int(key, 0);
        }
        (void)game::Tag::GetSingleParameterFromTag(result.TagString);
    }
    return 0;
}
