// A set object that a screen adds in code to an object it offers as a menu item (a traffic light, a
// lamp, the taxi chase's stop button): it names the object for the caption and lists action keys
// whose lines the screen itself acts on, so triggering it runs nothing. It may carry a hand-made
// neighbour layout.
#pragma once

#include "src/ui/SetObject.h"

#include <map>
#include <string>
#include <vector>

namespace game {

class PlainSetObject : public SetObject {
public:
    std::string descriptiveName;
    // Action key to its lines; the lines are kept for whoever reads them, never run here.
    std::map<std::string, std::vector<std::string>> actions;
    Layout layout;

    const std::string& DescriptiveName() const override { return descriptiveName; }
    bool HasAction(const std::string& tag) const override { return actions.contains(tag); }
    void Trigger(const std::string&) override {}
    bool TriggerClip(const std::string&) override { return false; }
    bool AlwaysActive() const override { return false; }
    bool CombineHighlights() const override { return false; }
    bool NoChildHighlights() const override { return false; }
    Layout ManualLayout() const override { return layout; }

    static void Register();
};

} // namespace game
