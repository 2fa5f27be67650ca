/*
 * Ties the test component types to the names and field names that templates use for them, and
 * defines the shared journal pointer, which starts null so that Widget records nothing until a
 * test sets it.
 */
#include "tests/engine/templates/TestComponents.h"

#include "engine/templates/ComponentRegistry.h"

namespace test {

std::vector<std::string>* Widget::sharedJournal = nullptr;

void RegisterTestComponents() {
    engine::RegisterComponent<Widget>("TestWidget")
        .Field("speed", &Widget::speed)
        .Field("count", &Widget::count)
        .Field("visible", &Widget::visible)
        .Field("label", &Widget::label)
        .Field("size", &Widget::size)
        .Field("offset", &Widget::offset)
        .Field("tint", &Widget::tint)
        .Field("lines", &Widget::lines)
        .Field("numbers", &Widget::numbers)
        .Field("mode", &Widget::mode)
        .Field("target", &Widget::target)
        .Field("partner", &Widget::partner)
        .Field("items", &Widget::items)
        .Field("script", &Widget::script)
        .Field("entries", &Widget::entries)
        .Field("actions", &Widget::actions);
    // Plain adds no members, so its name alone is enough.
    engine::RegisterComponent<Plain>("TestPlain");
}

} // namespace test
