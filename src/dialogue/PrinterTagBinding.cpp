#include "src/dialogue/PrinterTagBinding.h"

#include "src/dialogue/Typewriter.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/TagCheckResult.h"

#include <typeinfo>

namespace game {

bool BindPrinterTag(std::string_view handler, PrinterTagHandler call) {
    if (call == nullptr) {
        return false;
    }
    return HandlerDispatch::BindHandler(FixedTable::Typewriter, typeid(Typewriter), handler,
                                        [call](engine::Component& target, const TagCheckResult* result) {
                                            // Called without a tag (a closing tag's handler named in an
                                            // opening slot), the handler gets an empty INVALID result, as the
                                            // printer's own handlers do.
                                            static const TagCheckResult none;
                                            call(static_cast<Typewriter&>(target), result ? *result : none);
                                        });
}

bool BindPrinterTags(std::span<const PrinterTagBinding> bindings) {
    bool all = true;
    for (const PrinterTagBinding& binding : bindings) {
        all = BindPrinterTag(binding.handler, binding.call) && all;
    }
    return all;
}

} // namespace game
